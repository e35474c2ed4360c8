"""assets/signs/signs.clips: the signs that tell a child how something went.

    Notice       pops in over a screen: frames 1-74 a sign that leaves by itself ("brief"),
                 75 nothing ("gone"), 76-81 a sign that stays until the code takes it away
                 ("lasting"); its child `card` shows the kind
    NoticeCard   one frame per kind, labelled with the kind's name

Each card says it twice: in a picture that a child who cannot read yet understands (a sad face
beside what did not work, struck through) and in a few words of hiragana. Kinds that tell of a
failure are warm red; those that only say a list is empty are sky blue and wonder; those that
tell of a picture kept or printed are green and smile.
"""
import album as mc  # the album's drawing pieces: shape, text, heart, star, panel

INK = mc.INK
WHITE = mc.WHITE
CARD_W, CARD_H = 712, 210
FACE_X, ICON_X = -272, -138  # centres of the face and of what it is about, in the card
ICON_SCALE = 1.3
TEXT_X, TEXT_W = -66, 416  # the words' box

SAD = dict(ground="#FFFFF4F1", edge="#FFFF8A80", ink="#FFC62828")
CALM = dict(ground="#FFF3FAFF", edge="#FF64B5F6", ink="#FF1565C0")
HAPPY = dict(ground="#FFF6FFF0", edge="#FF81C784", ink="#FF2E7D32")


def face(cx, cy, r, mood):
    """A round face: "sad" (brows up in the middle, a frown and a tear) or "wonder" (round eyes,
    a small open mouth)."""
    p = lambda dx, dy: f"{cx + dx * r:.1f} {cy + dy * r:.1f}"
    k = lambda f: f"{f * r:.1f}"
    lines = [
        "fill solid #33000000",
        f"circle {p(0, 0.08)} {k(1)}",
        f"fill radial {p(-0.3, -0.35)} {k(1.3)} 0:#FFFFF3C4 1:#FFFFCA6B",
        f"stroke {k(0.07)} #FFE59A3A",
        f"circle {cx:.1f} {cy:.1f} {k(1)}",
        "stroke none",
        "fill solid #66FF8A80",
        f"ellipse {p(-0.78, 0.12)} {k(0.36)} {k(0.22)}",
        f"ellipse {p(0.42, 0.12)} {k(0.36)} {k(0.22)}",
        "fill solid #FF5A3A2E",
    ]
    if mood == "sad":
        lines += [
            f"ellipse {p(-0.44, -0.2)} {k(0.2)} {k(0.26)}",
            f"ellipse {p(0.24, -0.2)} {k(0.2)} {k(0.26)}",
            "fill none",
            f"stroke {k(0.09)} #FF5A3A2E",
            f"path M {p(-0.62, -0.38)} L {p(-0.2, -0.56)}",
            f"path M {p(0.62, -0.38)} L {p(0.2, -0.56)}",
            f"path M {p(-0.34, 0.5)} Q {p(0, 0.22)} {p(0.34, 0.5)}",
            "stroke none",
            "fill solid #FF64B5F6",
            f"path M {p(0.36, 0.1)} Q {p(0.2, 0.36)} {p(0.36, 0.42)} Q {p(0.52, 0.36)} {p(0.36, 0.1)} Z",
        ]
    elif mood == "happy":
        lines += [
            "fill none",
            f"stroke {k(0.09)} #FF5A3A2E",
            f"path M {p(-0.5, -0.14)} Q {p(-0.34, -0.34)} {p(-0.18, -0.14)}",
            f"path M {p(0.18, -0.14)} Q {p(0.34, -0.34)} {p(0.5, -0.14)}",
            "stroke none",
            "fill solid #FFE57373",
            f"path M {p(-0.4, 0.16)} Q {p(0, 0.72)} {p(0.4, 0.16)} Z",
        ]
    else:
        lines += [
            f"circle {p(-0.34, -0.16)} {k(0.13)}",
            f"circle {p(0.34, -0.16)} {k(0.13)}",
            f"ellipse {p(-0.12, 0.26)} {k(0.24)} {k(0.22)}",
        ]
    return lines


def cross(cx, cy, r=22):
    """The red badge with a white cross: this did not work."""
    d = r * 0.42
    return [
        "fill solid #FFE53935",
        f"stroke 4 {WHITE}",
        f"circle {cx} {cy} {r}",
        "fill none",
        "stroke 6 #FFFFFFFF",
        f"path M {cx - d:.1f} {cy - d:.1f} L {cx + d:.1f} {cy + d:.1f}",
        f"path M {cx + d:.1f} {cy - d:.1f} L {cx - d:.1f} {cy + d:.1f}",
        "stroke none",
    ]


def cloud(cx, cy, s, colour="#FFFFFFFF", edge="#FF90CAF9"):
    """A cloud about 2s wide: its puffs drawn once a little larger in the edge colour, then filled."""

    def puffs(g):
        return [
            f"circle {cx - 0.55 * s:.1f} {cy + 0.1 * s:.1f} {0.42 * s + g:.1f}",
            f"circle {cx:.1f} {cy - 0.18 * s:.1f} {0.58 * s + g:.1f}",
            f"circle {cx + 0.55 * s:.1f} {cy + 0.1 * s:.1f} {0.42 * s + g:.1f}",
            f"roundrect {cx - 0.95 * s - g:.1f} {cy + 0.05 * s - g:.1f} {1.9 * s + 2 * g:.1f} {0.5 * s + 2 * g:.1f} "
            f"{0.25 * s + g:.1f}",
        ]

    return [f"fill solid {edge}"] + puffs(4) + [f"fill solid {colour}"] + puffs(0)


def photo(cx, cy):
    """A picture in a white frame: hills under a sun."""
    return [
        f"fill solid {mc.SHADOW}",
        f"roundrect {cx - 42} {cy - 34} 84 76 10",
        f"fill solid {WHITE}",
        "stroke 4 #FFB0BEC5",
        f"roundrect {cx - 42} {cy - 38} 84 76 10",
        "stroke none",
        "fill solid #FFBBDEFB",
        f"rect {cx - 34} {cy - 30} 68 60",
        "fill solid #FFFFD54F",
        f"circle {cx + 16} {cy - 14} 9",
        "fill solid #FF81C784",
        f"path M {cx - 34} {cy + 30} L {cx - 34} {cy + 10} Q {cx - 14} {cy - 10} "
        f"{cx + 6} {cy + 12} Q {cx + 20} {cy + 2} {cx + 34} {cy + 14} L {cx + 34} {cy + 30} Z",
    ]


def upload(cx, cy):
    """The cloud the pictures go up to, with its arrow."""
    return cloud(cx, cy + 4, 44) + [
        "fill solid #FF42A5F5",
        f"polygon {cx} {cy - 22} {cx + 18} {cy} {cx + 8} {cy} {cx + 8} {cy + 22} {cx - 8} {cy + 22} {cx - 8} {cy} "
        f"{cx - 18} {cy}",
    ]


def broken_link(cx, cy):
    """A sad cloud over a chain whose two links have come apart."""
    lines = cloud(cx, cy - 14, 42, colour="#FFECEFF1", edge="#FFB0BEC5")
    lines += [
        "fill solid #FF5A3A2E",
        f"circle {cx - 12} {cy - 20} 4",
        f"circle {cx + 12} {cy - 20} 4",
        "fill none",
        "stroke 4 #FF5A3A2E",
        f"path M {cx - 10} {cy - 2} Q {cx} {cy - 10} {cx + 10} {cy - 2}",
        "stroke 8 #FF78909C",
        f"roundrect {cx - 50} {cy + 26} 40 22 11",
        f"roundrect {cx + 10} {cy + 26} 40 22 11",
        "stroke 4 #FFFFB300",
        f"path M {cx - 4} {cy + 22} L {cx + 2} {cy + 32} L {cx - 4} {cy + 40} L {cx + 2} {cy + 52}",
        "stroke none",
    ]
    return lines


def name_tag(cx, cy):
    """A name tag, its name written as lines."""
    return [
        f"fill solid {mc.SHADOW}",
        f"roundrect {cx - 44} {cy - 22} 88 56 14",
        "fill solid #FFFFF59D",
        "stroke 4 #FFFFB300",
        f"roundrect {cx - 44} {cy - 28} 88 56 14",
        "stroke none",
        "fill solid #FFFFFFFF",
        f"circle {cx - 30} {cy} 6",
        "fill solid #FF8D6E63",
        f"roundrect {cx - 16} {cy - 12} 48 7 3",
        f"roundrect {cx - 16} {cy + 4} 34 7 3",
    ]


def empty_frame(cx, cy):
    """A picture frame with nothing in it yet."""
    return [
        f"fill solid {mc.SHADOW}",
        f"roundrect {cx - 42} {cy - 34} 84 76 10",
        f"fill solid {WHITE}",
        "stroke 4 #FF90CAF9",
        f"roundrect {cx - 42} {cy - 38} 84 76 10",
        "stroke 3 #FFBBDEFB",
        f"roundrect {cx - 30} {cy - 26} 60 52 6",
        "stroke none",
        "fill solid #FFFFC107",
        mc.star(cx + 34, cy - 34, 14),
    ]


def kept(cx, cy):
    """The picture, a star and a heart beside it: it is safe."""
    return photo(cx, cy) + [
        "fill solid #FFFFC107",
        mc.star(cx + 40, cy - 36, 14),
        "fill solid #FFFF80AB",
        mc.heart(cx - 44, cy + 30, 12),
    ]


def printer(cx, cy):
    """A printer with the picture coming out of it."""
    return [
        f"fill solid {mc.SHADOW}",
        f"roundrect {cx - 46} {cy - 6} 92 46 12",
        f"fill solid {WHITE}",
        "stroke 3 #FFB0BEC5",
        f"rect {cx - 26} {cy - 44} 52 34",
        "stroke none",
        "fill solid #FF90CAF9",
        f"roundrect {cx - 46} {cy - 12} 92 46 12",
        "fill solid #FFFF8A65",
        f"circle {cx + 32} {cy} 5",
        f"fill solid {WHITE}",
        "stroke 3 #FFB0BEC5",
        f"rect {cx - 26} {cy + 16} 52 32",
        "stroke none",
        "fill solid #FF81C784",
        f"path M {cx - 22} {cy + 44} L {cx - 22} {cy + 34} Q {cx - 8} {cy + 22} {cx + 4} {cy + 36} "
        f"Q {cx + 12} {cy + 30} {cx + 22} {cy + 36} L {cx + 22} {cy + 44} Z",
    ]


# The kinds: the frame label, the look, the picture of what it is about (or none), whether that
# picture is struck through, and the words.
KINDS = [
    ("notSaved", SAD, photo, True, "ほぞん できなかったよ", "もう いちど やってみてね"),
    ("uploadFailed", SAD, upload, True, "のせられなかったよ", "あとで もう いちど やってみてね"),
    ("offline", SAD, broken_link, False, "つながらないよ", "ギャラリーに あとで また きてね"),
    ("failed", SAD, None, True, "うまく いかなかったよ", "あとで もう いちど やってみてね"),
    ("nameRefused", SAD, name_tag, True, "なまえが きまらなかったよ", "ほかの なまえに してみてね"),
    ("empty", CALM, empty_frame, False, "まだ えが ないよ", "ほかの ページも みてね"),
    ("emptyOwn", CALM, empty_frame, False, "まだ のせた えが ないよ", "アルバムから のせてみてね"),
    ("kept", HAPPY, kept, False, "とっておいたよ！", "パソコンの ピクチャに はいったよ"),
    ("printing", HAPPY, printer, False, "いんさつ するよ！", "プリンターを みてね"),
]


def card_clip():
    out = [f"clip NoticeCard frames={len(KINDS)}", "script 1 stop"]
    for i, (label, look, picture, struck, words, hint) in enumerate(KINDS, start=1):
        out.append(f"label {i} {label}")
    for i, (label, look, picture, struck, words, hint) in enumerate(KINDS, start=1):
        on = f" frames={i}"
        out += mc.shape(mc.panel(CARD_W, CARD_H, look["ground"], look["edge"], radius=48), extra=on)
        # The face, then what it is about: drawn about their own centres, placed and sized here.
        face_x = FACE_X if picture else (FACE_X + ICON_X) / 2
        mood = "sad" if look is SAD else "happy" if look is HAPPY else "wonder"
        out += mc.shape(face(0, 0, 50, mood), extra=f"{on} x={face_x:g} scale=1.2")
        if picture:
            out += mc.shape(picture(0, 0), extra=f"{on} x={ICON_X} scale={ICON_SCALE}")
        if struck:
            badge_x = ICON_X + 40 * ICON_SCALE if picture else face_x + 48
            out += mc.shape(cross(0, 0), extra=f"{on} x={badge_x:g} y=46 scale=1.2")
        out.append(mc.text(None, words, size=32, color=look["ink"], width=TEXT_W, height=52, x=TEXT_X, y=-58, extra=on))
        out.append(
            mc.text(None, hint, size=24, color=INK, width=TEXT_W, height=38, x=TEXT_X, y=12, bold=False, extra=on)
        )
    out.append("end")
    return out


def notice_clip():
    pop = "scale=0.4 alpha=0 tween key {a} scale=1.08 alpha=1 tween key {b} scale=1"
    return [
        "clip Notice frames=81",
        "label 1 brief",
        "label 75 gone",
        "label 76 lasting",
        "script 75 stop",
        "script 81 stop",
        "  place name=card symbol=NoticeCard frames=1-74 "
        + pop.format(a=5, b=7)
        + " key 66 tween key 74 alpha=0 scale=0.9",
        "  place name=card symbol=NoticeCard frames=76-81 " + pop.format(a=80, b=81),
        "end",
    ]


def outputs():
    lines = [
        "# Signs that tell the child how something went: a picture struck through beside a sad face,",
        "# and a few words of hiragana. The code puts a Notice over a screen and sends its card to a kind.",
        "",
    ]
    lines += card_clip() + [""] + notice_clip()
    return {"assets/signs/signs.clips": "\n".join(lines) + "\n"}
