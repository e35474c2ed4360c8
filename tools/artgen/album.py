"""The album and gallery clips of the four sub-games:

    assets/album/album.clips     S0_Album .. S3_Album, their large views, dialogs and dummy images
    assets/social/social.clips   S0_Social .. S3_Social, their large views and dialogs

The four sub-games share one look but differ in picture sizes, cell counts and in which parts
their scenes have, so the clips are generated from one description.
"""
import math

import games
import ui

W, H = 768, 1024

# Per sub-game: colours (deep, main, light, pale), the sweet drawn for it and how far gallery cells
# are scaled; the sizes and the cell counts are those of games.py.
# fmt: off
LOOKS = [
    dict(n=0, sweet="cupcake", deep="#FFC2185B", main="#FFF06292", light="#FFF8BBD0", pale="#FFFFF0F5", cell_scale=0.8),
    dict(n=1, sweet="cake", deep="#FF00897B", main="#FF4DB6AC", light="#FFB2DFDB", pale="#FFF0FAF8", cell_scale=0.8),
    dict(n=2, sweet="puffs", deep="#FFE65100", main="#FFFFA040", light="#FFFFE0B2", pale="#FFFFF8EE", cell_scale=1.0),
    dict(n=3, sweet="chocolate", deep="#FF5D4037", main="#FF8D6E63", light="#FFD7CCC8", pale="#FFFFF7F2",
         cell_scale=0.8),
]
# fmt: on
GAMES = [
    dict(look, image=g["picture"], thumb=g["thumbnail"], cells=g["gallery_cells"], cell_size=g["gallery_cell"])
    for look, g in zip(LOOKS, games.GAMES)
]

WHITE = "#FFFFFFFF"
INK = "#FF5A3A2E"  # warm dark brown for texts on light ground
SHADOW = "#33000000"
GOLD = "#FFFFC83D"
GOLD_DEEP = "#FFE09A00"

out = []


def emit(*lines):
    out.extend(lines)


def q(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def text(
    name=None,
    t="",
    size=28,
    color=INK,
    width=200,
    height=40,
    x=0,
    y=0,
    align="center",
    bold=True,
    extra="",
    indent="  ",
):
    nm = f"name={name} " if name else ""
    return (
        f"{indent}text {nm}text={q(t)} size={size} bold={'true' if bold else 'false'} "
        f"color={color} align={align} width={width} height={height} x={x:g} y={y:g}{extra}"
    )


# ---------------------------------------------------------------------------------------------
# Drawing pieces: lists of drawing lines for a shape block.


def heart(cx, cy, s):
    """A heart of width about 2s, its dip at (cx, cy - 0.45s)."""
    p = lambda dx, dy: f"{cx + dx * s:.1f} {cy + dy * s:.1f}"
    return (
        f"path M {p(0, -0.45)} C {p(0.35, -1.1)} {p(1.15, -0.75)} {p(1.0, -0.1)} "
        f"C {p(0.9, 0.35)} {p(0.3, 0.7)} {p(0, 1.0)} "
        f"C {p(-0.3, 0.7)} {p(-0.9, 0.35)} {p(-1.0, -0.1)} "
        f"C {p(-1.15, -0.75)} {p(-0.35, -1.1)} {p(0, -0.45)} Z"
    )


def star(cx, cy, r, inner=0.45, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(turn + i * 180 / points)
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return "polygon " + " ".join(pts)


def crown(cx, cy, s, fill=GOLD, edge=GOLD_DEEP):
    p = lambda dx, dy: f"{cx + dx * s:.1f} {cy + dy * s:.1f}"
    return [
        f"fill solid {fill}",
        f"stroke {max(2, s * 0.08):.1f} {edge}",
        f"polygon {p(-1, 0.6)} {p(-1.1, -0.55)} {p(-0.5, -0.05)} {p(0, -0.8)} {p(0.5, -0.05)} "
        f"{p(1.1, -0.55)} {p(1, 0.6)}",
        "stroke none",
        "fill solid #FFFF6F91",
        f"circle {p(0, 0.25)} {0.16 * s:.1f}",
        "fill solid #FF7FD1FF",
        f"circle {p(-0.55, 0.3)} {0.11 * s:.1f}",
        f"circle {p(0.55, 0.3)} {0.11 * s:.1f}",
        f"fill solid {fill}",
        f"circle {p(-1.1, -0.6)} {0.13 * s:.1f}",
        f"circle {p(0, -0.85)} {0.13 * s:.1f}",
        f"circle {p(1.1, -0.6)} {0.13 * s:.1f}",
    ]


def sweet(kind, cx, cy, s, faded=False):
    """The sub-game's sweet, about 2s wide and 2.2s tall, centred on (cx, cy)."""
    a = "66" if faded else "FF"
    c = lambda rgb: f"#{a}{rgb}"
    p = lambda dx, dy: f"{cx + dx * s:.1f} {cy + dy * s:.1f}"
    r = lambda k: f"{k * s:.1f}"
    L = []
    if kind == "cupcake":
        L += [
            f"fill solid {c('F48FB1')}",
            f"polygon {p(-0.8, 0.05)} {p(0.8, 0.05)} {p(0.6, 1.0)} {p(-0.6, 1.0)}",
            f"fill solid {c('F06292')}",
        ]
        for i in range(4):
            x0 = -0.62 + i * 0.36
            L.append(f"polygon {p(x0, 0.05)} {p(x0 + 0.14, 0.05)} {p(x0 + 0.11, 1.0)} {p(x0 + 0.02, 1.0)}")
        L += [
            f"fill solid {c('FFF3E0')}",
            f"ellipse {p(-0.95, -0.3)} {r(1.9)} {r(0.55)}",
            f"ellipse {p(-0.7, -0.7)} {r(1.4)} {r(0.55)}",
            f"ellipse {p(-0.42, -1.05)} {r(0.84)} {r(0.5)}",
            f"fill solid {c('E53935')}",
            f"circle {p(0, -1.1)} {r(0.2)}",
            f"fill solid {c('FFD54F')}",
            f"circle {p(-0.45, -0.45)} {r(0.06)}",
            f"circle {p(0.35, -0.6)} {r(0.06)}",
            f"fill solid {c('81D4FA')}",
            f"circle {p(0.55, -0.25)} {r(0.06)}",
            f"circle {p(-0.1, -0.2)} {r(0.06)}",
        ]
    elif kind == "cake":
        L += [
            f"fill solid {c('FFF8E1')}",
            f"roundrect {p(-1, 0.25)} {r(2)} {r(0.75)} {r(0.12)}",
            f"fill solid {c('FFCCBC')}",
            f"roundrect {p(-0.72, -0.4)} {r(1.44)} {r(0.7)} {r(0.1)}",
            f"fill solid {c('F8BBD0')}",
            f"roundrect {p(-1, 0.25)} {r(2)} {r(0.22)} {r(0.1)}",
            f"roundrect {p(-0.72, -0.4)} {r(1.44)} {r(0.2)} {r(0.1)}",
        ]
        for i in range(5):
            L.append(f"circle {p(-0.8 + i * 0.4, 0.48)} {r(0.1)}")
        L += [
            f"fill solid {c('E53935')}",
            f"circle {p(-0.35, -0.52)} {r(0.14)}",
            f"circle {p(0.35, -0.52)} {r(0.14)}",
            f"fill solid {c('90CAF9')}",
            f"rect {p(-0.05, -1.05)} {r(0.1)} {r(0.5)}",
            f"fill solid {c('FFB300')}",
            f"ellipse {p(-0.08, -1.25)} {r(0.16)} {r(0.22)}",
        ]
    elif kind == "puffs":
        L.append(f"fill solid {c('FFE0B2')}")
        L.append(f"ellipse {p(-1.05, 0.85)} {r(2.1)} {r(0.25)}")
        rows = [(4, 0.7), (3, 0.25), (2, -0.2), (1, -0.65)]
        for count, y in rows:
            for i in range(count):
                x = (i - (count - 1) / 2) * 0.46
                L += [
                    f"fill solid {c('E0A15A')}",
                    f"circle {p(x, y)} {r(0.25)}",
                    f"fill solid {c('F7C98B')}",
                    f"circle {p(x - 0.06, y - 0.07)} {r(0.13)}",
                ]
        L += [
            f"fill solid {c('FFFFFF')}",
            f"path M {p(-0.7, 0.05)} Q {p(0, 0.35)} {p(0.7, 0.02)} "
            f"L {p(0.68, 0.1)} Q {p(0, 0.45)} {p(-0.7, 0.13)} Z",
            f"fill solid {c('FFCA28')}",
            star(cx, cy - 1.05 * s, 0.28 * s),
        ]
    else:  # chocolate
        L += [
            f"fill solid {c('6D4C41')}",
            heart(cx - 0.35 * s, cy - 0.25 * s, 0.62 * s),
            f"fill solid {c('8D6E63')}",
            heart(cx - 0.4 * s, cy - 0.32 * s, 0.42 * s),
            f"fill solid {c('4E342E')}",
            f"roundrect {p(0.05, 0.05)} {r(0.9)} {r(0.9)} {r(0.22)}",
            f"fill solid {c('F8BBD0')}",
            f"path M {p(0.15, 0.4)} Q {p(0.35, 0.2)} {p(0.5, 0.4)} "
            f"Q {p(0.65, 0.6)} {p(0.85, 0.4)} L {p(0.85, 0.5)} Q {p(0.65, 0.7)} {p(0.5, 0.5)} "
            f"Q {p(0.35, 0.3)} {p(0.15, 0.5)} Z",
            f"fill solid {c('FFFFFF')}",
            f"circle {p(-0.55, -0.5)} {r(0.07)}",
        ]
    return L


def shape(lines, name=None, extra="", indent="  "):
    nm = f" name={name}" if name else ""
    res = [f"{indent}shape{nm}{extra}"]
    res += [indent + "  " + ln for ln in lines]
    res.append(indent + "end")
    return res


def pill(w, h, top, bottom, edge=WHITE, lift=6):
    """A rounded button face centred on the origin, with a soft shadow under it."""
    return [
        f"fill solid {SHADOW}",
        f"roundrect {-w / 2:g} {-h / 2 + lift:g} {w:g} {h:g} {h / 2:g}",
        f"fill linear 0 {-h / 2:g} 0 {h / 2:g} 0:{top} 1:{bottom}",
        f"stroke 4 {edge}",
        f"roundrect {-w / 2:g} {-h / 2:g} {w:g} {h:g} {h / 2:g}",
        "stroke none",
        "fill solid #55FFFFFF",
        f"roundrect {-w / 2 + h * 0.3:g} {-h / 2 + 6:g} {w - h * 0.6:g} {h * 0.22:g} {h * 0.11:g}",
    ]


def disc(r, top, bottom, lift=5):
    return [
        f"fill solid {SHADOW}",
        f"circle 0 {lift} {r}",
        f"fill linear 0 {-r} 0 {r} 0:{top} 1:{bottom}",
        f"stroke 4 {WHITE}",
        f"circle 0 0 {r}",
        "stroke none",
        "fill solid #55FFFFFF",
        f"ellipse {-r * 0.55:.1f} {-r * 0.8:.1f} {r * 1.1:.1f} {r * 0.45:.1f}",
    ]


def panel(w, h, ground, edge, radius=36):
    """A dialog card centred on the origin."""
    return [
        f"fill solid {SHADOW}",
        f"roundrect {-w / 2:g} {-h / 2 + 10:g} {w:g} {h:g} {radius}",
        f"fill solid {ground}",
        f"stroke 8 {edge}",
        f"roundrect {-w / 2:g} {-h / 2:g} {w:g} {h:g} {radius}",
        "stroke none",
    ]


def dots(colour, seed, count=18, area=(0, 0, W, H), rmin=8, rmax=26):
    """Scattered soft dots, the same every run."""
    x0, y0, w, h = area
    lines = [f"fill solid {colour}"]
    v = seed * 7919 + 13
    for _ in range(count):
        v = (v * 1103515245 + 12345) % 2147483648
        x = x0 + v % w
        v = (v * 1103515245 + 12345) % 2147483648
        y = y0 + v % h
        v = (v * 1103515245 + 12345) % 2147483648
        r = rmin + v % (rmax - rmin)
        lines.append(f"circle {x} {y} {r}")
    return lines


# ---------------------------------------------------------------------------------------------
# Buttons shared by the four sub-games. Every face is centred on its origin, so a button whose
# name asks for it ("a_...") grows about its middle while pressed.


def button(name, face, caption=None, size=30, cap_y=None, width=None, color=WHITE, icon=None, cap_x=0):
    emit(f"clip {name} base=CButton")
    emit(*shape(face))
    if icon:
        emit(*shape(icon))
    if caption:
        wd = width or 300
        cy = cap_y if cap_y is not None else -size * 0.72
        emit(text(None, caption, size=size, color=color, width=wd, height=size * 1.5, x=cap_x - wd / 2, y=cy))
    emit("end", "")


def shared_buttons():
    emit("# ---- buttons shared by every album and gallery (btnHome and checkHome are the sub-game clip's) ----", "")
    arrow_r = ["fill solid #FFFFFFFF", "polygon -10 -22 18 0 -10 22"]
    arrow_l = ["fill solid #FFFFFFFF", "polygon 10 -22 -18 0 10 22"]
    button("AlbumBtnRight", disc(40, "#FF81D4FA", "#FF29B6F6"), icon=arrow_r)
    button("AlbumBtnLeft", disc(40, "#FF81D4FA", "#FF29B6F6"), icon=arrow_l)
    cross = ["stroke 9 #FFFFFFFF", "path M -13 -13 L 13 13", "path M 13 -13 L -13 13"]
    button("AlbumBtnClose", disc(34, "#FFFF8A80", "#FFF4511E"), icon=cross)
    button("AlbumBtnYes", pill(220, 84, "#FF9CCC65", "#FF43A047"), "はい", size=34)
    button("AlbumBtnNo", pill(220, 84, "#FFB0BEC5", "#FF78909C"), "いいえ", size=34)
    button("AlbumBtnStop", pill(220, 84, "#FFB0BEC5", "#FF78909C"), "やめる", size=34)
    globe = ["fill solid #FFFFFFFF", "circle -136 0 26", "fill solid #FFFF7AA8", heart(-136, 4, 15)]
    button(
        "AlbumBtnGallery",
        pill(350, 96, "#FFFF8AB8", "#FFEC407A"),
        "みんなの ギャラリー",
        size=28,
        width=260,
        icon=globe,
        cap_y=-21,
        cap_x=30,
    )
    sparkle = ["fill solid #FFFFFFFF", star(-112, 0, 24, inner=0.4, points=4, turn=-90)]
    button(
        "AlbumBtnMakeMore",
        pill(300, 96, "#FFFFD54F", "#FFFFA000"),
        "もっと つくる",
        size=30,
        width=220,
        icon=sparkle,
        cap_y=-22,
        cap_x=20,
    )
    cloud = [
        "fill solid #FFFFFFFF",
        "circle -158 4 16",
        "circle -144 -8 18",
        "circle -128 4 15",
        "rect -158 4 30 15",
        "fill solid #FF42A5F5",
        "polygon -144 -6 -134 6 -140 6 -140 16 -148 16 -148 6 -154 6",
    ]
    button(
        "AlbumBtnUpload",
        pill(400, 100, "#FF64B5F6", "#FF1E88E5"),
        "ギャラリーに のせる",
        size=32,
        width=300,
        icon=cloud,
        cap_y=-23,
        cap_x=36,
    )
    button("AlbumBtnUploadNormal", pill(420, 100, "#FF64B5F6", "#FF1E88E5"), "ふつうに のせる", size=34, width=400, cap_y=-25)
    trophy = [
        "fill solid #FFFFFFFF",
        "path M -172 -20 L -140 -20 L -142 0 Q -156 14 -170 0 Z",
        "rect -160 4 8 10",
        "roundrect -168 14 24 7 3",
    ]
    button(
        "AlbumBtnUploadContest",
        pill(420, 100, "#FFFFD54F", "#FFFF8F00"),
        "コンテストに だす",
        size=34,
        width=320,
        icon=trophy,
        cap_y=-25,
        cap_x=24,
    )


# ---------------------------------------------------------------------------------------------
# Small clips of the album.


def shared_album_parts():
    emit("# ---- parts shared by the four albums ----", "")
    # The slot holders: the album empties them and adds a thumbnail, so they draw nothing of their own.
    emit(
        "# A slot of the album page: empty; the scene puts the thumbnail (or the dummy image) in it.",
        "clip AlbumSlot base=CButton",
        "end",
        "",
    )
    emit("# The large view's picture holder.", "clip AlbumImageHolder", "end", "")
    # A bouncing hand that points at an empty slot while a new picture waits to be saved.
    emit(
        "# Points at an empty slot while a new picture waits: a bouncing arrow over a glowing ring.",
        "clip AlbumEmptyMark frames=24",
        "script 24 gotoAndPlay 1",
    )
    emit(
        *shape(
            ["fill radial 0 0 70 0:#00FFFFFF 0.7:#66FFF59D 1:#00FFF59D", "circle 0 0 70"],
            extra=" scale=0.9 tween key 12 scale=1.1 tween key 24 scale=0.9",
        )
    )
    emit(
        *shape(
            ["fill solid #FFFFFFFF", "stroke 4 #FFFF7043", "polygon -18 -34 18 -34 18 -4 34 -4 0 30 -34 -4 -18 -4"],
            extra=" y=-20 tween key 12 y=0 tween key 24 y=-20",
        )
    )
    emit("end", "")
    # The "saved" banner: pops in on the album's 2nd frame, fades on its 3rd.
    banner = panel(540, 130, "#FFFFFDE7", "#FFFFB300", radius=65) + [
        "fill solid #FFFFC107",
        star(-212, 0, 34),
        star(212, 0, 34),
    ]
    emit(
        "# Pops in when a picture has been saved (the album's 2nd frame) and rests there.",
        "clip AlbumSavedIn frames=8",
        "script 8 stop",
    )
    saved_banner(banner, " scale=0.3 alpha=0 tween key 5 scale=1.12 alpha=1 tween key 8 scale=1")
    emit("# The same banner leaving (the album's 3rd frame).", "clip AlbumSavedOut frames=8", "script 8 stop")
    saved_banner(banner, " tween key 8 scale=0.8 alpha=0")


def saved_banner(banner, motion):
    """The banner and its words, moving together, closing the clip."""
    emit(*shape(banner, extra=motion))
    emit(text(None, "ほぞん したよ！", size=44, color=INK, width=340, height=66, x=-170, y=-33, extra=motion))
    emit("end", "")


def dialog_clip(name, w, h, ground, edge, parts, hidden_first=False, comment="", dim=True):
    """A dialog: frame 1 at rest, frames 2-8 the same card popping in (played from frame 2).
    With hidden_first the card is only on frames 2-8, so that frame 1 hides it."""
    emit(f"# {comment}" if comment else "#", f"clip {name} frames=8", "script 1 stop", "script 8 stop")
    span = "2-8" if hidden_first else "1-8"
    pop = " scale=1 alpha=1 key 2 scale=0.5 alpha=0 tween key 6 scale=1.06 alpha=1 tween key 8 scale=1"
    if hidden_first:
        pop = " scale=0.5 alpha=0 tween key 6 scale=1.06 alpha=1 tween key 8 scale=1"
    if dim:
        emit(*shape(["fill solid #66000000", f"rect {-W} {-H} {2 * W} {2 * H}"], extra=f" frames={span}"))
    emit(f"  place name=card symbol={name}Card frames={span}{pop}")
    emit("end", "")
    emit(f"clip {name}Card")
    emit(*shape(panel(w, h, ground, edge)))
    for ln in parts:
        emit(ln)
    emit("end", "")


# ---------------------------------------------------------------------------------------------
# One sub-game's album.


def slot_positions(g):
    tw, th = g["thumb"]
    gap_x = (W - 3 * tw) / 4
    top, bottom = 168, 800
    gap_y = (bottom - top - 2 * th) / 3
    return [
        (round(gap_x + (i % 3) * (tw + gap_x)), round(top + gap_y + (i // 3) * (th + gap_y)))
        for i in range(games.ALBUM_SLOTS)
    ]


def header(g, title):
    lines = [
        f"fill solid {SHADOW}",
        "roundrect 164 34 440 104 52",
        f"fill linear 0 26 0 126 0:{g['main']} 1:{g['deep']}",
        f"stroke 6 {WHITE}",
        "roundrect 164 26 440 104 52",
        "stroke none",
        "fill solid #EEFFFFFF",
        "circle 226 78 40",
    ]
    lines += sweet(g["sweet"], 226, 80, 26)
    return shape(lines) + [text(None, title, size=46, color=WHITE, width=300, height=66, x=270, y=44)]


def background(g, seed):
    lines = [f"fill linear 0 0 0 {H} 0:{g['light']} 1:{g['pale']}", f"rect 0 0 {W} {H}"]
    lines += dots("#44FFFFFF", seed, count=22)
    return shape(lines, name="ground")


def dummy_thumbnail(g):
    tw, th = g["thumb"]
    s = min(tw, th) * 0.28
    lines = [
        f"fill linear 0 0 0 {th} 0:#FFFFFFFF 1:{g['pale']}",
        f"rect 0 0 {tw} {th}",
        f"stroke 3 {g['light']}",
        f"roundrect 8 8 {tw - 16} {th - 16} 14",
        "stroke none",
    ]
    lines += sweet(g["sweet"], tw / 2, th / 2 - 8, s, faded=True)
    lines += [
        f"fill solid {g['light']}",
        f"circle {tw / 2 - 16} {th - 30} 5",
        f"circle {tw / 2} {th - 30} 5",
        f"circle {tw / 2 + 16} {th - 30} 5",
    ]
    emit("# The empty slot's picture.", f"bitmap S{g['n']}_DummyThumbnail width={tw} height={th} smoothing=true")
    emit(*["  " + ln for ln in lines])
    emit("end", "")


def album_detail(g):
    """The large view: the picture in a white frame, the close button, the upload button and,
    outside sub-game 0, the upload choice."""
    n = g["n"]
    iw, ih = g["image"]
    scale = min(560 / iw, 700 / ih)
    dw, dh = iw * scale, ih * scale
    ix, iy = (W - dw) / 2, 96
    emit(f"# Sub-game {n}'s large view (faded in and out by its alpha).", f"clip S{n}_AlbumDetail")
    emit(*shape(["fill solid #AA2B1B17", f"rect 0 0 {W} {H}"], name="dim"))
    emit(
        *shape(
            [
                f"fill solid {SHADOW}",
                f"roundrect {ix - 22:.0f} {iy - 12:.0f} {dw + 44:.0f} {dh + 44:.0f} 30",
                f"fill solid {WHITE}",
                f"stroke 6 {g['light']}",
                f"roundrect {ix - 22:.0f} {iy - 22:.0f} {dw + 44:.0f} {dh + 44:.0f} 30",
            ],
            name="frame",
        )
    )
    emit(f"  place name=image symbol=AlbumImageHolder x={ix:.1f} y={iy} scale={scale:.4f}")
    emit(f"  place name=btnClose symbol=AlbumBtnClose x={ix + dw + 10:.0f} y={iy - 10}")
    emit(f"  place name=a_btnUpload symbol=AlbumBtnUpload x=384 y={min(iy + dh + 92, 950):.0f}")
    # Small, on the frame's lower corner, away from where a child taps.
    emit(f"  place name=btnParents symbol=AlbumBtnParents x={ix - 4:.0f} y={iy + dh + 4:.0f}")
    if n != 0:
        emit("  place name=checkUpload symbol=AlbumCheckUpload x=384 y=560 visible=false")
    emit("  place name=parents symbol=AlbumParents x=384 y=500 visible=false")
    emit("end", "")


def album_scene(g):
    n = g["n"]
    tw, th = g["thumb"]
    pos = slot_positions(g)
    emit(f"# ==== sub-game {n}: the album ====", "")
    dummy_thumbnail(g)
    album_detail(g)
    if n == 0:
        emit("# Markers of the empty slots, one per position.", "clip S0_AlbumMat")
        for i, (x, y) in enumerate(pos):
            emit(f"  place name=mat{i} symbol=AlbumEmptyMark x={x + tw / 2:.0f} y={y + th / 2:.0f}")
        emit("end", "")
    emit(
        f"# The album page of sub-game {n}: frame 1 the page, 2 a picture just saved, 3 the banner leaving.",
        f"clip S{n}_Album frames=3",
        "script 1 stop",
        "script 2 stop",
        "script 3 stop",
    )
    emit(*background(g, n + 1))
    emit(*header(g, "アルバム"))
    # Photo frames behind the slots: taped white card with a soft shadow.
    frames = []
    for i, (x, y) in enumerate(pos):
        tilt = [-2, 1.5, -1, 1, -1.5, 2][i]
        frames += [
            f"fill solid {SHADOW}",
            f"roundrect {x - 14} {y - 6} {tw + 28} {th + 28} 16",
            f"fill solid {WHITE}",
            f"stroke 4 {g['light']}",
            f"roundrect {x - 14} {y - 14} {tw + 28} {th + 28} 16",
            "stroke none",
            "fill solid #88FFE082",
            f"polygon {x + tw / 2 - 34:.0f} {y - 26 + tilt:.0f} {x + tw / 2 + 34:.0f} {y - 26 - tilt:.0f} "
            f"{x + tw / 2 + 34:.0f} {y - 4 - tilt:.0f} {x + tw / 2 - 34:.0f} {y - 4 + tilt:.0f}",
        ]
    emit(*shape(frames, name="frames"))
    for i, (x, y) in enumerate(pos):
        emit(f"  place name=thumbnail{i} symbol=AlbumSlot x={x} y={y} layer=1")
    if n == 0:
        emit("  place name=mat symbol=S0_AlbumMat layer=2")
    if n == 2:
        for i, (x, y) in enumerate(pos):
            emit(
                f"  place name=saveIcon{i} symbol=AlbumEmptyMark x={x + tw / 2:.0f} "
                f"y={y + th / 2:.0f} layer=2 visible=false"
            )
    # Page turning under the slots.
    emit(*shape(["fill solid #CCFFFFFF", f"stroke 4 {g['light']}", "roundrect 304 812 160 64 32"], name="pageGround"))
    emit(text("page", "1 / 5", size=34, color=g["deep"], width=160, height=50, x=304, y=818))
    emit(
        "  place name=a_btnLeft symbol=AlbumBtnLeft x=230 y=844 layer=3",
        "  place name=a_btnRight symbol=AlbumBtnRight x=538 y=844 layer=3",
    )
    if n == 0:
        emit("  place name=a_btnSocial symbol=AlbumBtnGallery x=384 y=952 layer=3")
    else:
        emit(
            "  place name=a_btnMakeMore symbol=AlbumBtnMakeMore x=200 y=952 layer=3",
            "  place name=a_btnSocial symbol=AlbumBtnGallery x=560 y=952 layer=3",
        )
    if n == 0:
        emit("  place name=desc symbol=AlbumTip x=384 y=846 layer=4 visible=false")
    if n in (1, 3):
        emit("  place name=saveDesc symbol=AlbumTip x=384 y=846 layer=4 visible=false")
    emit(
        "  place symbol=AlbumSavedIn frames=2 x=384 y=478 layer=5",
        "  place symbol=AlbumSavedOut frames=3 x=384 y=478 layer=5",
    )
    emit(f"  place name=checkOver symbol=AlbumCheckOver{'0' if n == 0 else ''} x=384 y=512 layer=6 visible=false")
    emit(f"  place name=detail symbol=S{n}_AlbumDetail layer=7 alpha=0")
    if n == 0:
        emit("  place name=checkUpload symbol=AlbumCheckUpload0 x=384 y=560 layer=8 visible=false")
    if n in (1, 3):
        emit("  place name=uploaded symbol=AlbumUploaded x=384 y=880 layer=8 visible=false")
    emit("end", "")


def album_dialogs():
    emit("# ---- album dialogs ----", "")
    tip = [
        "fill solid #FFFFFFFF",
        "stroke 5 #FFFFB300",
        "roundrect -300 -44 600 88 44",
        "stroke none",
        "fill solid #FFFFFFFF",
        "polygon -18 -40 18 -40 0 -66",
        "fill solid #FFFFC107",
        star(-254, 0, 22),
    ]
    emit(
        "# The tip over the slots while a new picture waits to be saved.",
        "clip AlbumTip frames=24",
        "script 24 gotoAndPlay 1",
    )
    emit(*shape(tip, extra=" y=0 tween key 12 y=-6 tween key 24 y=0"))
    emit(
        text(
            None,
            "ほぞんする ばしょを タッチしてね",
            size=30,
            width=500,
            height=46,
            x=-226,
            y=-23,
            extra=" y=-23 tween key 12 y=-29 tween key 24 y=-23",
        )
    )
    emit("end", "")
    question = lambda t, y=-110: text(None, t, size=40, width=520, height=60, x=-260, y=y, indent="  ")
    over = [
        question("うわがき する？"),
        text(None, "まえの えは きえて しまうよ", size=26, color="#FF8D6E63", width=520, height=40, x=-260, y=-46),
        "  place name=a_btnYes symbol=AlbumBtnYes x=-128 y=90",
        "  place name=a_btnNo symbol=AlbumBtnNo x=128 y=90",
    ]
    dialog_clip("AlbumCheckOver0", 600, 340, "#FFFFFDF7", "#FFFFB74D", over, comment="Sub-game 0's overwrite question.")
    dialog_clip(
        "AlbumCheckOver",
        600,
        340,
        "#FFFFFDF7",
        "#FFFFB74D",
        over + ["  place name=a_btnCancel symbol=AlbumBtnClose x=280 y=-150"],
        comment="The overwrite question, with a close button.",
    )
    choice = [question("どうやって のせる？", y=-172), "  place name=a_btnUploadContest symbol=AlbumBtnUploadContest x=0 y=-40"]
    dialog_clip(
        "AlbumCheckUpload",
        600,
        420,
        "#FFFFFDF7",
        "#FF64B5F6",
        choice
        + [
            "  place name=a_btnUploadNormal symbol=AlbumBtnUploadNormal x=0 y=100",
            "  place name=a_btnUploadClose symbol=AlbumBtnClose x=280 y=-190",
        ],
        comment="The choice between a normal upload and a contest entry.",
    )
    dialog_clip(
        "AlbumCheckUpload0",
        600,
        520,
        "#FFFFFDF7",
        "#FF64B5F6",
        choice
        + [
            "  place name=a_btnYes symbol=AlbumBtnUploadNormal x=0 y=80",
            "  place name=a_btnNo symbol=AlbumBtnStop x=0 y=190",
        ],
        comment="Sub-game 0's upload choice: yes is the normal upload, no closes it.",
    )
    done = [
        text(None, "ギャラリーに のせたよ！", size=40, width=520, height=60, x=-260, y=-30),
        "  shape",
        "    fill solid #FFFFC107",
        "    " + star(-250, -50, 24),
        "    " + star(250, 40, 20),
        "    fill solid #FFFF80AB",
        "    " + heart(235, -40, 16),
        "    " + heart(-240, 40, 14),
        "  end",
    ]
    dialog_clip(
        "AlbumUploaded",
        580,
        140,
        "#FFFFFDE7",
        "#FFFFB300",
        done,
        comment="Told once the picture is in the gallery.",
        dim=False,
    )


# ---------------------------------------------------------------------------------------------
# For the grown-ups: the small gear in a corner of the large view, and the panel it opens once the
# parental gate is answered, to keep the picture in the user's pictures folder or to print it.


def photo_down(cx):
    """A framed picture with an arrow going into it: kept."""
    return [
        "fill solid #FFFFFFFF",
        f"roundrect {cx - 20} -18 40 36 6",
        "fill solid #FF81C784",
        f"path M {cx - 16} 14 L {cx - 16} 4 Q {cx - 6} -6 {cx + 2} 6 Q {cx + 8} 0 {cx + 16} 6 L {cx + 16} 14 Z",
        "fill solid #FFFFD54F",
        f"circle {cx + 8} -8 5",
        "fill solid #FF1E88E5",
        f"polygon {cx - 6} -30 {cx + 6} -30 {cx + 6} -20 {cx + 13} -20 {cx} -8 {cx - 13} -20 {cx - 6} -20",
    ]


def printer(cx, paper="#FFFFF8E1", body="#FFFFFFFF", ink="#FFEF6C00"):
    """A printer with a sheet going in at the top and the picture coming out below."""
    return [
        f"fill solid {paper}",
        f"stroke 2 {ink}",
        f"rect {cx - 12} -26 24 14",
        "stroke none",
        f"fill solid {body}",
        f"roundrect {cx - 24} -14 48 24 7",
        f"fill solid {ink}",
        f"rect {cx - 16} 2 32 4",
        f"circle {cx + 16} -6 3",
        f"fill solid {paper}",
        f"stroke 2 {ink}",
        f"rect {cx - 12} 4 24 20",
        "stroke none",
        "fill solid #FF81C784",
        f"path M {cx - 10} 22 L {cx - 10} 16 Q {cx - 3} 9 {cx + 2} 16 Q {cx + 6} 12 {cx + 10} 16 L {cx + 10} 22 Z",
    ]


def two_line_button(face, icon, words, small, frames="", icon_x=-150):
    """A pill with an icon, its words and, under them, the same in small letters for parents."""
    on = f" frames={frames}" if frames else ""
    lines = shape(face, extra=on) + shape(icon, extra=on + f" x={icon_x}")
    lines.append(text(None, words, size=32, color=WHITE, width=320, height=48, x=-140, y=-34, extra=on))
    lines.append(text(None, small, size=20, color="#E6FFFFFF", width=320, height=30, x=-140, y=8, bold=False, extra=on))
    return lines


def parents_parts():
    emit("# ---- for the grown-ups ----", "")
    gear = ui.gear_icon(0.62, "#FFFFFFFF")
    gear[-2] = "fill solid #FFB39DDB"
    button("AlbumBtnParents", disc(26, "#FFD1C4E9", "#FF9575CD", lift=4), icon=gear)
    emit("# Keeps the picture in the user's pictures folder.", "clip AlbumBtnKeep base=CButton")
    emit(*two_line_button(pill(440, 100, "#FF64B5F6", "#FF1E88E5"), photo_down(0), "がぞうを ほぞん",
                          "Save to Pictures"))
    emit("end", "")
    emit(
        "# Prints the picture: frame 1 a printer to hand, frame 2 none on this computer.",
        "clip AlbumBtnPrint base=CButton frames=2",
        "script 1 stop",
    )
    emit(*two_line_button(pill(440, 100, "#FFFFB74D", "#FFFB8C00"), printer(0), "いんさつ", "Print", frames="1"))
    emit(
        *two_line_button(
            pill(440, 100, "#FFE0E0E0", "#FFB0BEC5", edge="#FFF5F5F5"),
            printer(0, paper="#FFECEFF1", body="#FFF5F5F5", ink="#FF90A4AE"),
            "いんさつ できません",
            "No printer on this computer",
            frames="2",
        )
    )
    emit("end", "")
    card = [
        text(None, "おうちの かたへ", size=40, width=520, height=60, x=-260, y=-186),
        text(None, "この えを パソコンに のこします", size=24, color="#FF8D6E63", width=520, height=36, x=-260, y=-124),
        "  place name=btnKeep symbol=AlbumBtnKeep x=0 y=-26",
        "  place name=btnPrint symbol=AlbumBtnPrint x=0 y=110",
        "  place name=btnParentsClose symbol=AlbumBtnClose x=280 y=-216",
    ]
    dialog_clip(
        "AlbumParents", 600, 460, "#FFFFFDF7", "#FFB39DDB", card, comment="The grown-ups' panel: keep or print."
    )


# ---------------------------------------------------------------------------------------------
# The gallery.


def social_buttons():
    emit("# ---- gallery buttons ----", "")
    tab = lambda top, bottom: pill(138, 70, top, bottom, lift=5)
    button("SocialTabNew", tab("#FF81D4FA", "#FF039BE5"), "あたらしい", size=24, width=138)
    button("SocialTabPop", tab("#FFFF8AB8", "#FFEC407A"), "にんき", size=26, width=138)
    button("SocialTabUser", tab("#FFA5D6A7", "#FF43A047"), "じぶんの", size=26, width=138)
    button("SocialTabContest", tab("#FFFFCC80", "#FFFB8C00"), "コンテスト", size=24, width=138)
    button("SocialTabAward", tab("#FFFFE082", "#FFFFB300"), "じゅしょう", size=24, width=138)
    gift = [
        "fill solid #FFFF7AA8",
        "stroke 3 #FFFFFFFF",
        "rect -22 -8 44 32",
        "rect -26 -18 52 12",
        "stroke none",
        "fill solid #FFFFEB3B",
        "rect -4 -18 8 42",
        "path M 0 -18 Q -18 -40 -22 -22 Q -16 -14 0 -18 Z",
        "path M 0 -18 Q 18 -40 22 -22 Q 16 -14 0 -18 Z",
    ]
    button("SocialBtnPrize", disc(42, "#FFCE93D8", "#FF8E24AA"), icon=gift)
    button(
        "SocialBtnGood",
        pill(240, 92, "#FFFF8AB8", "#FFEC407A"),
        "いいね！",
        size=32,
        width=150,
        icon=["fill solid #FFFFFFFF", heart(-78, 4, 22)],
        cap_y=-24,
        cap_x=22,
    )
    flag = ["fill solid #FFFFFFFF", "rect -96 -22 6 46", "polygon -90 -22 -60 -14 -90 -4"]
    button(
        "SocialBtnReport",
        pill(240, 92, "#FFB0BEC5", "#FF78909C"),
        "おしらせ",
        size=30,
        width=150,
        icon=flag,
        cap_y=-22,
        cap_x=22,
    )
    bin_ = ["fill solid #FFFFFFFF", "rect -88 -14 28 34", "rect -92 -22 36 6", "rect -80 -28 12 6"]
    button(
        "SocialBtnDelete",
        pill(240, 92, "#FFFF8A80", "#FFE53935"),
        "けす",
        size=32,
        width=150,
        icon=bin_,
        cap_y=-24,
        cap_x=22,
    )
    for name, caption in (("SocialBtnYes", "はい"), ("SocialBtnNo", "いいえ")):
        top, bottom = ("#FF9CCC65", "#FF43A047") if name.endswith("Yes") else ("#FFB0BEC5", "#FF78909C")
        button(name, pill(220, 84, top, bottom), caption, size=34)


def social_parts(loading_colour):
    emit("# ---- gallery parts ----", "")
    emit(
        "# A gallery cell: empty; the gallery client puts the entry's thumbnail in it.",
        "clip SocialCell base=CButton",
        "end",
        "",
    )
    emit("# The good count under a cell.", "clip SocialGood")
    emit(
        *shape(
            [
                "fill solid #EEFFFFFF",
                "stroke 3 #FFFFC1D6",
                "roundrect -64 -20 128 40 20",
                "stroke none",
                "fill solid #FFFF5C8A",
                heart(-38, 2, 13),
            ]
        )
    )
    emit(text("num", "-", size=24, color=INK, width=80, height=34, x=-18, y=-17, align="left"))
    emit("end", "")
    emit("# The maker's name over a picture; the crown shows an award winner.", "clip SocialNameTag")
    emit(
        *shape(
            [
                "fill solid #33000000",
                "roundrect -200 -30 400 66 33",
                "fill solid #FFFFFFFF",
                "stroke 4 #FFFFB300",
                "roundrect -200 -36 400 66 33",
            ]
        )
    )
    emit("  shape name=crown x=-196 y=-40", *["    " + ln for ln in crown(0, 0, 34)], "  end")
    emit(text("tfName", "", size=30, color=INK, width=320, height=44, x=-160, y=-25))
    emit("end", "")
    emit("# The sticker on the child's own picture.", "clip SocialMineSticker")
    emit(
        *shape(
            [
                "fill solid #33000000",
                "roundrect -120 -22 240 52 26",
                "fill solid #FFFFF59D",
                "stroke 4 #FFFFFFFF",
                "roundrect -120 -28 240 52 26",
                "stroke none",
                "fill solid #FFFF7AA8",
                heart(-92, -2, 13),
            ]
        )
    )
    emit(text(None, "あなたの さくひん", size=24, color=INK, width=200, height=36, x=-78, y=-19))
    emit("end", "")
    emit(
        "# Turns while a picture or a list is on its way, on a card of its own that hides what lies under it.",
        "clip SocialLoading frames=24",
        "script 24 gotoAndPlay 1",
    )
    emit(
        *shape(
            [
                "fill solid #22000000",
                "roundrect -112 -58 224 166 40",
                "fill solid #F2FFFFFF",
                f"stroke 4 #66{loading_colour}",
                "roundrect -112 -62 224 166 40",
            ]
        )
    )
    spokes = []
    for i in range(8):
        a = math.radians(i * 45)
        alpha = 0x40 + i * 0x18
        spokes += [
            f"fill solid #{alpha:02X}{loading_colour}",
            f"circle {34 * math.cos(a):.1f} {34 * math.sin(a):.1f} 10",
        ]
    emit(*shape(spokes, extra=" rotation=0 tween key 24 rotation=345"))
    emit(text(None, "よみこみちゅう", size=26, color="#FF" + loading_colour, width=240, height=40, x=-120, y=56))
    emit("end", "")


def cell_positions(g, award=False):
    cols = 3 if g["cells"] == 6 else 4
    cw, ch = (c * g["cell_scale"] for c in g["cell_size"])
    gap_x = (W - cols * cw) / (cols + 1)
    top = 240 if not award else 212
    row_h = ch + (92 if not award else 104)
    return (
        [(round(gap_x + (i % cols) * (cw + gap_x)), round(top + (i // cols) * row_h)) for i in range(g["cells"])],
        cw,
        ch,
    )


def social_cells(g, award):
    pos, cw, ch = cell_positions(g, award)
    span = "2" if award else "1"
    frame_fill = "#FFFFF8E1" if award else WHITE
    edge = GOLD if award else g["light"]
    lines, placeholders = [], []
    for x, y in pos:
        lines += [
            f"fill solid {SHADOW}",
            f"roundrect {x - 10} {y - 4} {cw + 20:.0f} {ch + 20:.0f} 14",
            f"fill solid {frame_fill}",
            f"stroke {'6' if award else '4'} {edge}",
            f"roundrect {x - 10} {y - 10} {cw + 20:.0f} {ch + 20:.0f} 14",
            "stroke none",
        ]
        placeholders += sweet(g["sweet"], x + cw / 2, y + ch / 2, cw * 0.2, faded=True)
        if award:
            lines += crown(x + cw / 2, y - 14, 18)
    emit(*shape(lines, extra=f" frames={span}"))
    # The faded sweet of an empty cell; the scene hides them all when a sign tells why the page is empty.
    emit(*shape(placeholders, name="placeholders", extra=f" frames={span}"))
    for i, (x, y) in enumerate(pos):
        emit(
            f"  place name=thumbnail{i} symbol=SocialCell frames={span} x={x} y={y} scale={g['cell_scale']} layer=1",
            f"  place name=good{i} symbol=SocialGood frames={span} x={x + cw / 2:.0f} y={y + ch + 38:.0f} layer=1",
        )


def social_detail(g):
    n = g["n"]
    iw, ih = g["image"]
    scale = min(560 / iw, 690 / ih)
    dw, dh = iw * scale, ih * scale
    ix, iy = (W - dw) / 2, 150
    emit(
        f"# Sub-game {n}'s large gallery picture: frame 1 someone's entry, frame 2 the child's own.",
        f"clip S{n}_SocialDetail frames=2",
        "script 1 stop",
        "script 2 stop",
    )
    emit(*shape(["fill solid #AA2B1B17", f"rect 0 0 {W} {H}"], name="dim"))
    emit(
        *shape(
            [
                f"fill solid {SHADOW}",
                f"roundrect {ix - 22:.0f} {iy - 12:.0f} {dw + 44:.0f} {dh + 44:.0f} 30",
                f"fill solid {WHITE}",
                f"stroke 6 {g['light']}",
                f"roundrect {ix - 22:.0f} {iy - 22:.0f} {dw + 44:.0f} {dh + 44:.0f} 30",
            ],
            name="frame",
        )
    )
    emit(f"  place name=image symbol=AlbumImageHolder x={ix:.1f} y={iy} scale={scale:.4f}")
    if n != 2:  # sub-game 2 shows its processing indicator instead
        emit(f"  place name=loading symbol=SocialLoading x=384 y={iy + dh / 2 - 20:.0f} visible=false")
    emit(f"  place name=nameTag symbol=SocialNameTag x=384 y={iy - 40} visible=false")
    emit(f"  place name=btnClose symbol=AlbumBtnClose x={ix + dw + 10:.0f} y={iy - 10}")
    by = min(iy + dh + 90, 955)
    emit(
        f"  place name=a_btnGood symbol=SocialBtnGood frames=1-2 x=250 y={by:.0f}",
        f"  place name=a_btnReport symbol=SocialBtnReport frames=1 x=518 y={by:.0f}",
        f"  place name=a_btnDelete symbol=SocialBtnDelete frames=2 x=518 y={by:.0f}",
    )
    # A sticker on the frame's corner: this one is the child's own.
    emit(f"  place symbol=SocialMineSticker frames=2 x={ix + 70:.0f} y={iy + dh:.0f} rotation=-8")
    emit("end", "")


def social_dialogs():
    emit("# ---- gallery dialogs (sub-game 2 hides its report and delete questions on frame 1) ----", "")
    q2 = lambda t: text(None, t, size=38, width=540, height=60, x=-270, y=-110)
    note = lambda t: text(None, t, size=24, color="#FF8D6E63", width=540, height=38, x=-270, y=-46)
    report = [
        q2("この えを おしらせ する？"),
        note("いやな えを おうちのひとと おしらせしよう"),
        "  place name=a_btnReportYes symbol=SocialBtnYes x=-128 y=90",
        "  place name=a_btnReportNo symbol=SocialBtnNo x=128 y=90",
    ]
    delete = [
        q2("じぶんの えを けす？"),
        note("ギャラリーから なくなるよ"),
        "  place name=a_btnDeleteYes symbol=SocialBtnYes x=-128 y=90",
        "  place name=a_btnDeleteNo symbol=SocialBtnNo x=128 y=90",
    ]
    prize = [
        q2("プレゼントの ページを ひらく？"),
        note("おうちのひとと いっしょに みてね"),
        "  place name=a_btnPrizeYes symbol=SocialBtnYes x=-128 y=90",
        "  place name=a_btnPrizeNo symbol=SocialBtnNo x=128 y=90",
    ]
    for hidden, suffix in ((False, ""), (True, "2")):
        dialog_clip(
            f"SocialCheckReport{suffix}",
            620,
            340,
            "#FFFFFDF7",
            "#FF90A4AE",
            report,
            hidden_first=hidden,
            comment="Asks before a picture is reported.",
        )
        dialog_clip(
            f"SocialCheckDelete{suffix}",
            620,
            340,
            "#FFFFFDF7",
            "#FFFF8A80",
            delete,
            hidden_first=hidden,
            comment="Asks before the child's own picture is removed.",
        )
    dialog_clip(
        "SocialCheckPrize",
        620,
        340,
        "#FFFFFDF7",
        "#FFCE93D8",
        prize,
        comment="Asks before the prize page opens in the browser.",
    )


def social_scene(g):
    n = g["n"]
    emit(f"# ==== sub-game {n}: the gallery ====", "")
    social_detail(g)
    emit(
        f"# The gallery of sub-game {n}: frame 1 the lists, frame 2 the award winners.",
        f"clip S{n}_Social frames=2",
        "script 1 stop",
        "script 2 stop",
    )
    emit(
        *shape(
            [f"fill linear 0 0 0 {H} 0:{g['light']} 1:{g['pale']}", f"rect 0 0 {W} {H}"]
            + dots("#44FFFFFF", 10 + n, count=22),
            name="ground",
            extra=" frames=1",
        )
    )
    award_ground = ["fill linear 0 0 0 1024 0:#FFFFF3C4 1:#FFFFFBEA", f"rect 0 0 {W} {H}"]
    for i in range(12):
        a = math.radians(i * 30)
        award_ground += [
            "fill solid #33FFD54F",
            f"polygon 384 64 {384 + 1200 * math.cos(a):.0f} {64 + 1200 * math.sin(a):.0f} "
            f"{384 + 1200 * math.cos(a + 0.26):.0f} {64 + 1200 * math.sin(a + 0.26):.0f}",
        ]
    award_ground += dots("#66FFFFFF", 20 + n, count=16, rmin=4, rmax=12)
    emit(*shape(award_ground, name="awardGround", extra=" frames=2"))
    bar = [
        f"fill solid {SHADOW}",
        "roundrect 134 24 500 92 46",
        f"fill linear 0 18 0 108 0:{g['main']} 1:{g['deep']}",
        f"stroke 6 {WHITE}",
        "roundrect 134 18 500 92 46",
    ]
    emit(*shape(bar, name="bar", extra=" frames=1"))
    emit(
        *shape(
            [
                "fill solid #33000000",
                "roundrect 134 24 500 92 46",
                "fill linear 0 18 0 108 0:#FFFFD54F 1:#FFFFA000",
                f"stroke 6 {WHITE}",
                "roundrect 134 18 500 92 46",
            ]
            + crown(150, 24, 26),
            name="awardBar",
            extra=" frames=2",
        )
    )
    emit(
        text(
            "tfTitle", "みんなの ギャラリー", size=38, color=WHITE, width=460, height=56, x=154, y=36, extra=" frames=1 layer=1"
        )
    )
    emit(
        text(
            "tfTitle", "じゅしょう さくひん", size=38, color=WHITE, width=460, height=56, x=154, y=36, extra=" frames=2 layer=1"
        )
    )
    tabs = [
        ("a_btnNew", "SocialTabNew"),
        ("a_btnPop", "SocialTabPop"),
        ("a_btnUser", "SocialTabUser"),
        ("a_btnContest", "SocialTabContest"),
        ("a_btnAward", "SocialTabAward"),
    ]
    for i, (name, sym) in enumerate(tabs):
        name = "btnContest" if name == "a_btnContest" else name  # the scene shows it only while a contest runs
        emit(f"  place name={name} symbol={sym} frames=1 x={84 + i * 150} y=168 layer=1")
    social_cells(g, award=False)
    social_cells(g, award=True)
    emit(*shape(["fill solid #CCFFFFFF", f"stroke 4 {g['light']}", "roundrect 304 854 160 64 32"], name="pageGround"))
    emit(text("page", "", size=34, color=g["deep"], width=160, height=50, x=304, y=860, extra=" layer=1"))
    emit(
        "  place name=a_btnLeft symbol=AlbumBtnLeft x=230 y=886 layer=2",
        "  place name=a_btnRight symbol=AlbumBtnRight x=538 y=886 layer=2",
        "  place name=a_btnPrize symbol=SocialBtnPrize x=698 y=66 layer=2",
    )
    emit(f"  place name=detail symbol=S{n}_SocialDetail layer=3 alpha=0")
    s2 = "2" if n == 2 else ""
    hidden = "" if n == 2 else " visible=false"
    emit(
        f"  place name=checkReport symbol=SocialCheckReport{s2} x=384 y=512 layer=4{hidden}",
        f"  place name=checkDelete symbol=SocialCheckDelete{s2} x=384 y=512 layer=4{hidden}",
        "  place name=checkPrize symbol=SocialCheckPrize x=384 y=512 layer=4 visible=false",
    )
    emit("end", "")


def take(title):
    """The lines emitted so far, as one file under its title; the next file starts empty."""
    text = f"# {title}\n\n" + "\n".join(out) + "\n"
    out.clear()
    return text


def outputs():
    files = {}
    emit(
        "# Names the album scene relies on, per sub-game n: S<n>_Album (the scene's clip, frames 1-3),",
        "# its thumbnail0..5, page, a_btnLeft, a_btnRight, a_btnSocial, checkOver and detail",
        "# (image, a_btnUpload, btnClose, checkUpload, btnParents, parents with btnKeep, btnPrint and",
        "# btnParentsClose); sub-game 0 also desc, mat (mat0..5) and",
        "# checkUpload in the album itself; 1 and 3 saveDesc and uploaded; 2 saveIcon0..5; 1 to 3",
        "# a_btnMakeMore. S<n>_DummyThumbnail is the empty slot's picture.",
        "",
    )
    shared_buttons()
    shared_album_parts()
    album_dialogs()
    parents_parts()
    for g in GAMES:
        album_scene(g)
    files["assets/album/album.clips"] = take("The album scenes of the four sub-games.")
    emit(
        "# Names the gallery scene relies on, per sub-game n: S<n>_Social (frame 1 the lists, frame 2",
        "# the award layout with cells of its own), thumbnail<i> and good<i> (with num) per cell, page,",
        "# placeholders, tfTitle, the list buttons, a_btnLeft, a_btnRight, a_btnPrize, checkReport,",
        "# checkDelete, checkPrize and detail (image, btnClose, a_btnGood, a_btnReport on frame 1 and",
        "# a_btnDelete on frame 2, nameTag with crown and tfName; loading in sub-games 0, 1 and 3).",
        "",
    )
    social_buttons()
    social_parts("FF8A65")
    social_dialogs()
    for g in GAMES:
        social_scene(g)
    files["assets/social/social.clips"] = take("The gallery scenes of the four sub-games.")
    return files
