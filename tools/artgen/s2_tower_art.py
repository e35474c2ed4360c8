"""The puff tower game's second half: assets/s2/s2_tower.clips (the chocolate window with its
patterns and brush, the tower's slots per level, the six decoration menus and their tabs, the ten
backgrounds, the confirmation, the buttons and the hints) and src/games/s2/S2_TowerArt.h (what the
code shares with this art). placements() gives the lines that put these parts into the main clip
of s2_art.py, section by section.

Layout: the main clip's coordinates are the stage's. The tower picture (768 x 904) stands at
TOWER_Y in the main clip while the tower is built and decorated, so that its lower part shows above
the menus; the background and the finish show the whole picture from the top of the screen.
"""
import math

import s0_art as cup_art
import s0_items as cup
import s2_tower_items as items
import ui
from drawing import Pen, alpha, darker, fmt, lighter, scaled_lines
from s0_art import bitmap_block, drawn, growing_in, indent, inline, picture, pill

W, H = 768, 1024
TOWER_Y = -236  # the tower picture's top in the main clip: TOWER_RECT's y
PW, PH = items.PICTURE_W, items.PICTURE_H
PUFF_W, PUFF_H = 150, 144  # a puff's picture in the tower
ROWS = [5, 4, 3, 2, 1]  # puffs per tower level, bottom first
ROW_BOTTOM, ROW_PITCH, COL_PITCH = 856, 104, 136  # in the tower picture
MENU_BAR_Y = 668  # below TOWER_RECT: the decoration menus' bar
TAB_Y = 684
STRIP_Y = 804  # top of the decoration tiles
DECO_TILE, DECO_PITCH, DECO_BOX = 112, 124, 92
PEN_TILE, PEN_PITCH, PEN_Y = 108, 122, 664
# A strip's first item starts this far in and its last ends this far from its end, so that at
# either end of its scroll no item lies under an arrow button.
ARROW_ROOM = 88
IMAGE_X, IMAGE_Y = 157, 124  # where the open puff is painted (454 x 437)


def place_puffs():
    """Slots open per level: the running sums of ROWS."""
    out, total = [], 0
    for n in ROWS:
        total += n
        out.append(total)
    return out


def slot_positions():
    """Each slot's bottom middle in the tower picture, bottom row first, left to right."""
    out = []
    for r, n in enumerate(ROWS):
        for i in range(n):
            out.append((384 + (i - (n - 1) / 2) * COL_PITCH, ROW_BOTTOM - r * ROW_PITCH))
    return out


def shape(pen, attrs=""):
    return inline(pen, attrs)


def text(t, x, y, w, size, colour="#FFFFFFFF", attrs=""):
    rows = t.count("\n") + 1
    return ('text %stext="%s" size=%d bold=true color=%s align=center width=%d height=%d x=%s y=%s'
            % (attrs + " " if attrs else "", t.replace("\n", "\\n"), size, colour, w, rows * size * 1.4,
               fmt(x - w / 2), fmt(y - rows * size * 0.7)))


def clip(name, lines, frames=1, note=None, base=None):
    head = "clip %s" % name + (" base=%s" % base if base else "") + (" frames=%d" % frames if frames > 1 else "")
    return (["# " + note] if note else []) + [head] + indent(lines) + ["end", ""]


def fitted(name, pen, box, cx=0, cy=0):
    """The drawing as a picture fitted into a box x box square centred on (cx, cy)."""
    x0, y0, x1, y1 = pen.bounds()
    s = min(box / (x1 - x0), box / (y1 - y0))
    return picture(name, [pen], s, cx - (x0 + x1) / 2 * s, cy - (y0 + y1) / 2 * s)


def moved(place, dx, dy):
    """A picture's placement line moved by (dx, dy)."""
    words = place.split(" ")
    out = []
    for w in words:
        if w.startswith("x="):
            w = "x=%s" % fmt(float(w[2:]) + dx)
        elif w.startswith("y="):
            w = "y=%s" % fmt(float(w[2:]) + dy)
        out.append(w)
    return " ".join(out)


def button_lines(text_block):
    return text_block.rstrip("\n").split("\n")


# ---------------------------------------------------------------- buttons

def buttons():
    out = []
    out += button_lines(ui.round_button("S2_BtnOK", 44, *ui.MINT[:2], ui.check_icon()))
    out += button_lines(ui.round_button("S2_BtnYes", 48, *ui.MINT[:2], ui.check_icon(1.2), "はい"))
    out += button_lines(ui.round_button("S2_BtnNo", 48, *ui.PINK[:2], ui.cross_icon(1.2), "いいえ"))
    out += button_lines(ui.round_button("S2_BtnWindowOK", 54, *ui.MINT[:2], ui.check_icon(1.3), "できた"))
    undo = Pen()
    undo_icon(undo, 1)
    redo = Pen()
    undo_icon(redo, -1)
    out += button_lines(ui.round_button("S2_BtnUndo", 42, *ui.SKY[:2], undo.lines, "もどす"))
    out += button_lines(ui.round_button("S2_BtnRedo", 42, *ui.SKY[:2], redo.lines, "やりなおす"))
    out += button_lines(ui.pill_button("S2_BtnSave", 360, 92, "アルバムにほぞん", *ui.PINK, size=32))
    out += growing_in("S2_SaveIn", "a_btnSave", "S2_BtnSave")
    out.append("")
    return out


def undo_icon(p, mirror):
    with p.at(0, 0, s=0.8):
        cup_art.undo_icon(p, mirror)


# ---------------------------------------------------------------- hints

def hints():
    out = []  # the first half's hand, S2_Hand, its fingertip at the origin

    def guide(name, path, frames=36):
        keys = " tween ".join("key %d x=%d y=%d" % (f, x, y) for f, x, y in path[1:])
        return clip(name, ["script %d gotoAndPlay 1" % frames,
                           "place symbol=S2_Hand x=%d y=%d tween %s" % (path[0][1], path[0][2], keys)], frames)

    # over the open puff: a finger painting to and fro
    out += guide("S2_PaintGuide", [(1, 250, 300), (8, 470, 330), (16, 280, 420), (24, 480, 450), (36, 480, 450)])
    # from the puffs below up to the tower
    out += guide("S2_PlaceGuide", [(1, 384, 860), (22, 384, 470), (36, 384, 470)])
    # from the strip up onto the tower
    out += guide("S2_DecoGuide", [(1, 200, 830), (22, 300, 430), (36, 300, 430)])
    # sideways over the picture
    out += guide("S2_BgGuide", [(1, 560, 460), (18, 220, 460), (36, 220, 460)])
    return out


def banner(name, words, width=560):
    p = Pen()
    pill(p, width, 72, "#30A0405A", 6, 5, "#FFFFA8C4", "#FFFF6B96")
    return clip(name, shape(p) + [text(words, 0, 0, width - 40, 30)])


# ---------------------------------------------------------------- chocolate window

def patterns():
    out = ["# The chocolate patterns, drawn from the painting layer's origin over its 454 x 437 pixels."]
    for j, fn in enumerate(items.PATTERNS):
        out += [bitmap_block("S2_ChocoPattern%d" % j, drawn(fn), items.PAINT_W, items.PAINT_H), ""]
    out += ["# The chocolate pen's fingertip: only its alpha counts.",
            bitmap_block("S2_ChocoBrush", drawn(items.brush), items.BRUSH_SIZE, items.BRUSH_SIZE), ""]
    return out


def swatch(j):
    """Pattern j seen through a round window, for its tile."""
    p = Pen()
    s = 84 / items.PAINT_H
    p.lines = scaled_lines(drawn(items.PATTERNS[j]).lines, s, -items.PAINT_W * s / 2, -42)
    r = 36
    p.fill("#FFFFFFFF")
    k = 0.5523 * r
    p.path([("M", -52, -52), ("L", 52, -52), ("L", 52, 52), ("L", -52, 52), ("Z",),
            ("M", r, 0), ("C", r, k, k, r, 0, r), ("C", -k, r, -r, k, -r, 0), ("C", -r, -k, -k, -r, 0, -r),
            ("C", k, -r, r, -k, r, 0), ("Z",)])
    p.nofill()
    p.stroke(5, "#FF8A5634")
    p.circle(0, 0, r)
    p.nostroke()
    p.bb = [-46, -46, 46, 46]
    return p


def tile(w, h, edge, face="#FFFFFFFF"):
    p = Pen()
    p.fill("#26A0405A")
    p.roundrect(-w / 2, -h / 2 + 5, w, h, 18)
    p.stroke(4, edge)
    p.fill(face)
    p.roundrect(-w / 2, -h / 2, w, h, 18)
    p.nostroke()
    return p


def pen_menu():
    out = []
    lines = ["script 1 stop"]
    n = len(items.PATTERNS)
    for j in range(n):
        x = ARROW_ROOM + PEN_TILE / 2 + j * PEN_PITCH
        mark = Pen()
        mark.fill("#FFFF6B96")
        mark.roundrect(x - PEN_TILE / 2 - 7, -7, PEN_TILE + 14, PEN_TILE + 14, 24)
        lines += shape(mark, "frames=%d" % (j + 1))
    out += [bitmap_block("S2_PenTile", tile_at_origin(PEN_TILE, "#FFFFC2D4"), PEN_TILE + 8, PEN_TILE + 12), ""]
    for j in range(n):
        x = ARROW_ROOM + PEN_TILE / 2 + j * PEN_PITCH
        lines.append("place name=item%d symbol=S2_PenTile layer=1 x=%s y=-4" % (j, fmt(x - PEN_TILE / 2 - 4)))
        body, place = picture("S2_PenSwatch%d" % j, [swatch(j)], 1, x, PEN_TILE / 2)
        out += [body, ""]
        lines.append(place + " layer=2")
    lines += strip_room(n, PEN_TILE, PEN_PITCH)
    out += clip("S2_PenMenu", lines, n, "The pattern strip: frame j + 1 marks pattern j.")
    return out


def strip_room(n, tile, pitch):
    """A box never drawn from the strip's start to ARROW_ROOM past its last of n tiles: the strip's
    width, that the arrows leave its ends alone."""
    room = Pen()
    room.fill("#00FFFFFF")
    room.rect(0, 0, 2 * ARROW_ROOM + (n - 1) * pitch + tile, tile)
    return shape(room, "visible=false")


def tile_at_origin(w, edge):
    """A tile drawn in a bitmap of its own, its top left corner 4 px in."""
    p = Pen()
    p.fill("#26A0405A")
    p.roundrect(4, 9, w, w, 18)
    p.stroke(4, edge)
    p.fill("#FFFFFFFF")
    p.roundrect(4, 4, w, w, 18)
    p.nostroke()
    return p


def panel(dim, x, y, w, h):
    """The screen dimmed and a white card over it, pink edged, with its shadow."""
    p = Pen()
    p.fill(dim)
    p.rect(0, 0, W, H)
    p.fill("#30402818")
    p.roundrect(x, y + 6, w, h, 40)
    p.stroke(6, "#FFFFC2D4")
    p.linear(0, y, 0, y + h, (0, "#FFFFFCF6"), (1, "#FFFFEEF2"))
    p.roundrect(x, y, w, h, 40)
    p.nostroke()
    return p


def choco_window():
    back = panel("#99402818", 20, 28, 728, 966)
    back.fill("#FFFFE0EA")
    back.roundrect(IMAGE_X - 12, IMAGE_Y - 12, 478, 461, 30)
    back.fill("#E6FFFFFF")
    back.rect(20, PEN_Y - 12, 728, PEN_TILE + 28)
    area = Pen()
    area.fill("#00FFFFFF")
    area.rect(0, 0, items.PAINT_W, items.PAINT_H)
    lines = [
        "place symbol=S2_ChocoWindowBack",
        text("もようをえらんで ゆびでぬってね", 384, 80, 600, 30, "#FF8A5634"),
        "place name=image symbol=S2_Empty layer=1 x=%d y=%d" % (IMAGE_X, IMAGE_Y),
    ]
    # Only its box counts: it is never drawn.
    lines += shape(area, "name=paintArea layer=2 x=%d y=%d visible=false" % (IMAGE_X, IMAGE_Y))
    lines += [
        "place name=penMenu symbol=S2_PenMenu layer=3 y=%d" % PEN_Y,
        "place name=btnLeft symbol=S2_BtnLeft layer=4 x=34 y=%d" % (PEN_Y + PEN_TILE / 2),
        "place name=btnRight symbol=S2_BtnRight layer=4 x=734 y=%d" % (PEN_Y + PEN_TILE / 2),
        "place name=a_btnUndo symbol=S2_BtnUndo layer=4 x=130 y=880",
        "place name=a_btnRedo symbol=S2_BtnRedo layer=4 x=638 y=880",
        "place name=a_btnOK symbol=S2_BtnWindowOK layer=4 x=384 y=872",
        "place name=guide symbol=S2_PaintGuide layer=5",
    ]
    out = [bitmap_block("S2_ChocoWindowBack", back, W, H), ""]
    return out + clip("S2_ChocoWindow", lines, note="The chocolate window: the open puff, its patterns and its pen.")


def deco_check():
    lines = shape(panel("#80402818", 124, 360, 520, 320)) + [text("これで いいかな？", 384, 440, 460, 40, "#FFFF6B96"),
                        "place name=a_btnYes symbol=S2_BtnYes x=274 y=570",
                        "place name=a_btnNo symbol=S2_BtnNo x=494 y=570"]
    return clip("S2_DecoCheck", lines, note="The question before going on: yes or no.")


# ---------------------------------------------------------------- the tower

def place_puff():
    hit = Pen()
    hit.fill("#00FFFFFF")
    hit.rect(-PUFF_W / 2, -PUFF_H, PUFF_W, PUFF_H)
    lines = shape(hit, "visible=false") + ["place name=image symbol=S2_Empty x=%d y=%d" % (-PUFF_W / 2, -PUFF_H)]
    return clip("S2_PlacePuff", lines, note="A puff of the tower, its origin at its bottom middle: code shows its "
                                             "picture in `image`.")


def slot_mark(p):
    """An open slot, its origin at the slot's bottom middle."""
    p.fill(alpha("#FFFFFFFF", 0.55))
    p.ellipse(-62, -118, 124, 104)
    p.nofill()
    p.stroke(5, "#FFFF9FC0")
    p.ellipse(-62, -118, 124, 104)
    p.nostroke()
    p.fill("#FFFF9FC0")
    p.star(0, -66, 16, 7)


def place_image():
    """Still art as pictures: the tower is drawn every frame while the child builds it."""
    stand = Pen()
    with stand.at(-102, 264, sx=1.8, sy=0.9):
        cup.plate(stand, "#FFFFF4FA")
    stand_body, stand_place = picture("S2_TowerStandArt", [stand])
    mark_body, mark_place = picture("S2_SlotMarkArt", [drawn(slot_mark)])
    out = [stand_body, "", mark_body, ""]
    lines = ["script 1 stop", stand_place]
    slots = slot_positions()
    first = 0
    for level, last in enumerate(place_puffs()):
        for s in range(first, last):
            x, y = slots[s]
            lines.append(moved(mark_place, x, y) + " layer=1 frames=%d-%d" % (level + 1, len(ROWS)))
            lines.append("place name=item%d symbol=S2_PlacePuff layer=%d frames=%d-%d x=%s y=%s"
                         % (s, 2 + level, level + 1, len(ROWS) + 1, fmt(x), fmt(y)))
        first = last
    ribbon = Pen()
    ribbon.fill("#FFFFD23C")
    ribbon.star(384, 284, 40, 18)
    ribbon.fill(alpha("#FFFFFFFF", 0.7))
    ribbon.star(377, 277, 11, 5)
    lines += shape(ribbon, "layer=9 frames=%d" % (len(ROWS) + 1))
    return out + clip("S2_PlaceImage", lines, len(ROWS) + 1,
                "The tower in its picture's coordinates: frame k + 1 opens the slots up to level k, frame 6 "
                "is the finished tower with its star.")


def tray():
    p = Pen()
    with p.at(384, 858):
        pill(p, 660, 176, "#30A0405A", 10, 6, "#FFFFF0C8", "#FFFFD8A0")
    return picture("S2_TrayArt", [p])


TRAY_BODY, TRAY_PLACE = tray()


# ---------------------------------------------------------------- decorations

def deco_pictures():
    """One picture per decoration, centred on its origin: the piece on the tower and the strip's icon."""
    out, places = [], []
    for k, (_, fn) in enumerate(items.MENUS):
        menu_places = []
        for j, draw in enumerate(fn()):
            body, place = fitted("S2_DecoArt%d_%d" % (k, j), drawn(draw), DECO_BOX)
            out += [body, ""]
            menu_places.append(place)
        places.append(menu_places)
        out += clip("S2_Deco%d" % k, ["script 1 stop"] + ["%s frames=%d" % (pl, j + 1) for j, pl in enumerate(menu_places)],
                    len(menu_places), "Menu %d's decorations: item j on frame j + 1, centred on the origin." % k)
    return out, places


MENU_COLOURS = ["#FFFF6B8E", "#FFFFB84A", "#FFFF9FC0", "#FF7FC8F5", "#FF8FC86A", "#FFC699E3"]


def deco_menus(places):
    out = []
    for k, menu_places in enumerate(places):
        edge = lighter(MENU_COLOURS[k], 0.4)
        out += [bitmap_block("S2_DecoTile%d" % k, tile_at_origin(DECO_TILE, edge), DECO_TILE + 8, DECO_TILE + 12), ""]
        lines = []
        for j, place in enumerate(menu_places):
            x = ARROW_ROOM + DECO_TILE / 2 + j * DECO_PITCH
            lines.append("place name=item%d symbol=S2_DecoTile%d x=%s y=-4" % (j, k, fmt(x - DECO_TILE / 2 - 4)))
            lines.append(moved(place, x, DECO_TILE / 2) + " layer=1")
        lines += strip_room(len(menu_places), DECO_TILE, DECO_PITCH)
        out += clip("S2_DecoMenu%d" % k, lines, note="Decoration menu %d's strip." % k)
    return out


def deco_tabs():
    bar = Pen()
    bar.fill("#00FFFFFF")
    bar.rect(0, 0, W, 96)
    lines = ["script 1 stop"] + shape(bar, "visible=false")  # the strip's width: the screen's
    out = []
    for k, (name, fn) in enumerate(items.MENUS):
        x = 8 + k * 126
        colour = MENU_COLOURS[k]
        face = Pen()
        face.fill("#30A0405A")
        face.roundrect(x, 8, 120, 84, 24)
        face.stroke(4, "#FFFFFFFF")
        face.linear(0, 0, 0, 84, (0, lighter(colour, 0.35)), (1, colour))
        face.roundrect(x, 0, 120, 84, 24)
        face.nostroke()
        lines += shape(face, "name=item%d" % k)
        body, icon = fitted("S2_TabIcon%d" % k, drawn(fn()[0]), 40, x + 60, 32)
        out += [body, ""]
        lines.append(icon + " layer=1")
        lines.append(text(name, x + 60, 68, 118, 19, "#FFFFFFFF", "layer=2"))
        mark = Pen()
        mark.nofill()
        mark.stroke(7, "#FFFFF36B")
        mark.roundrect(x - 2, -2, 124, 88, 26)
        mark.nostroke()
        lines += shape(mark, "layer=3 frames=%d" % (k + 1))
    return out + clip("S2_DecoTab", lines, len(items.MENUS), "The six tabs: frame k + 1 marks tab k.")


# ---------------------------------------------------------------- backgrounds and the picture

def backgrounds():
    out = []
    lines = ["script 1 stop"]
    for n, fn in enumerate(items.BACKGROUNDS):
        out += [bitmap_block("S2_BgArt%d" % n, drawn(fn), PW, PH), ""]
        lines.append("place symbol=S2_BgArt%d frames=%d" % (n, n + 1))
    out += clip("S2_Bg", lines, len(items.BACKGROUNDS), "The backgrounds of the picture, one a frame.")
    out += clip("S2_MainImage", ["place name=bg symbol=S2_Bg", "place name=towerImage symbol=S2_Empty layer=1"],
                note="The finished picture: a background and the decorated tower over it.")
    return out


def backdrops():
    wall = Pen()
    wall.linear(0, 0, 0, H, (0, "#FFFFF0F5"), (1, "#FFFFE0EA"))
    wall.rect(0, 0, W, H)
    wall.fill(alpha("#FFFFFFFF", 0.6))
    for j, y in enumerate(range(30, H, 80)):
        for x in range(40 if j % 2 else 0, W + 40, 80):
            wall.circle(x, y, 9)
    bar = Pen()
    bar.fill("#30A0405A")
    bar.rect(0, 0, W, 8)
    bar.linear(0, 6, 0, H - MENU_BAR_Y, (0, "#FFFFF8FA"), (1, "#FFFFE4EC"))
    bar.rect(0, 6, W, H - MENU_BAR_Y)
    bar.fill("#FFFFC2D4")
    for x in range(0, W + 32, 32):
        bar.circle(x, 6, 10)
    bottom = Pen()
    bottom.fill("#30A0405A")
    bottom.rect(0, 0, W, 8)
    bottom.linear(0, 6, 0, H - PH, (0, "#FFFFF8FA"), (1, "#FFFFE4EC"))
    bottom.rect(0, 6, W, H - PH)
    return [bitmap_block("S2_TowerWall", wall, W, H), "",
            bitmap_block("S2_MenuBar", bar, W, H - MENU_BAR_Y), "",
            bitmap_block("S2_PictureBar", bottom, W, H - PH), ""]


# ---------------------------------------------------------------- the main clip's parts


def placements(span):
    """The lines that place this half's parts into the main clip, given span(first, last), the
    frames from one section's start to another's end."""
    choco, place, deco, bg, finish = (span(s, s) for s in ("choco", "place", "deco", "bg", "finish"))
    pictures = span("bg", "finish")

    def at(section, k):
        return int(section.split("-")[0]) + k
    lines = [
        # the first half's kitchen stays behind the puffs while they are painted
        "place symbol=S2_KitchenArt frames=%s" % choco,
        "place symbol=S2_ChocoBanner layer=20 frames=%s x=384 y=-60 tween key %d y=170" % (choco, at(choco, 6)),
        "place name=a_btnOK symbol=S2_BtnOK layer=21 frames=%s x=696 y=70" % choco,
        "place name=decoCheck symbol=S2_DecoCheck layer=24 frames=%s visible=false" % choco,
        "place name=chocoWindow symbol=S2_ChocoWindow layer=23 frames=%s visible=false" % choco,
        # the tower
        "place symbol=S2_TowerWall layer=20 frames=%s" % span("place", "deco"),
        "place name=placeImage symbol=S2_PlaceImage layer=21 frames=%s y=%d" % (place, TOWER_Y),
    ]
    lines.append(TRAY_PLACE + " layer=21 frames=%s" % place)
    for n in range(3):
        lines.append("place name=placePuff%d symbol=S2_PlacePuff layer=22 frames=%s x=%d y=930"
                     % (n, place, 192 + n * 192))
    lines += [
        "place name=swipeGuide3 symbol=S2_PlaceGuide layer=24 frames=%s" % place,
        "place name=a_btnOK symbol=S2_BtnOK layer=25 frames=%s x=696 y=70 visible=false" % place,
        # decorating
        "place name=towerImage symbol=S2_Empty layer=21 frames=%s y=%d" % (deco, TOWER_Y),
        "place symbol=S2_MenuBar layer=22 frames=%s y=%d" % (deco, MENU_BAR_Y),
        "place name=decoMenuTab symbol=S2_DecoTab layer=23 frames=%s y=%d" % (deco, TAB_Y),
    ]
    for k in range(len(items.MENUS)):
        lines.append("place name=decoMenu%d symbol=S2_DecoMenu%d layer=23 frames=%s y=%d%s"
                     % (k, k, deco, STRIP_Y, "" if k == 0 else " visible=false"))
    lines += [
        "place name=btnLeft symbol=S2_BtnLeft layer=24 frames=%s x=30 y=%d" % (deco, STRIP_Y + DECO_TILE / 2),
        "place name=btnRight symbol=S2_BtnRight layer=24 frames=%s x=738 y=%d" % (deco, STRIP_Y + DECO_TILE / 2),
        "place name=decoGuide symbol=S2_DecoGuide layer=25 frames=%s" % deco,
        "place name=a_btnOK symbol=S2_BtnOK layer=25 frames=%s x=696 y=70" % deco,
        "place name=decoCheck symbol=S2_DecoCheck layer=26 frames=%s visible=false" % deco,
        # the background and the finish
        "place name=mainImage symbol=S2_MainImage layer=21 frames=%s" % pictures,
        "place symbol=S2_PictureBar layer=22 frames=%s y=%d" % (pictures, PH),
        "place name=bgGuide symbol=S2_BgGuide layer=24 frames=%s" % bg,
        "place name=a_btnLeft symbol=S2_BtnLeft layer=24 frames=%s x=90 y=964" % bg,
        "place name=a_btnRight symbol=S2_BtnRight layer=24 frames=%s x=678 y=964" % bg,
        "place name=a_btnOK symbol=S2_BtnOK layer=24 frames=%s x=384 y=964" % bg,
        "place symbol=S2_BgBanner layer=25 frames=%s x=384 y=-60 tween key %d y=70" % (bg, at(bg, 6)),
        "place symbol=S2_FinishBanner layer=25 frames=%s x=384 y=-60 tween key %d y=70" % (finish, at(finish, 6)),
        "place name=saveButton symbol=S2_SaveIn layer=24 frames=%s x=384 y=964 scale=0 tween key %d scale=1" % (finish, at(finish, 6)),
    ]
    return lines


HEADER = """#pragma once
// What the puff tower game's second half shares with its art: the counts of its menus and the
// tower's levels.
#include <array>

namespace s2towerart {

inline constexpr int CHOCO_NUM = %d;  // chocolate patterns
inline constexpr std::array<int, %d> DECOS = {%s};  // items per decoration menu
inline constexpr int BG_NUM = %d;  // backgrounds
// Slots open once tower level k is reached.
inline constexpr std::array<int, %d> PLACE_PUFFS = {%s};

}  // namespace s2towerart
"""


def library():
    out = ["# The puff tower game from the chocolate on: the window, the tower, the decorations and the",
           "# backgrounds. Placed into the main clip by s2_art.py.", ""]
    out += buttons()
    out += banner("S2_ChocoBanner", "チョコをぬるシューをタッチ！")
    out += banner("S2_BgBanner", "はいけいをえらんでね", 460)
    out += banner("S2_FinishBanner", "できあがり！", 400)
    out += hints()
    out += patterns() + pen_menu() + choco_window() + deco_check()
    out += place_puff() + place_image() + [TRAY_BODY, ""]
    pictures, places = deco_pictures()
    out += pictures + deco_menus(places) + deco_tabs()
    out += backgrounds() + backdrops()
    return out


def outputs():
    decos = [len(fn()) for _, fn in items.MENUS]
    levels = place_puffs()
    return {
        "assets/s2/s2_tower.clips": "\n".join(library()) + "\n",
        "src/games/s2/S2_TowerArt.h": HEADER % (len(items.PATTERNS), len(decos), ", ".join(map(str, decos)),
                                                len(items.BACKGROUNDS), len(levels), ", ".join(map(str, levels))),
    }
