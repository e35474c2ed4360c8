"""The moulded chocolate game's second half: assets/s3/s3_deco.clips (the 36 decorations, the
handle clip, the item strip, the pen's colour and size strips, the decorating backdrop, the
backgrounds of the finished picture and the buttons of choosing, decorating and placing) and
src/games/s3/S3_DecoArt.h (the counts and sizes the code shares with that art).
"""
import math

import s3_deco_items as items
from drawing import Pen, Rand, alpha, darker, fmt, lighter, pointing_hand
from s0_art import (bitmap_block, drawn, growing_in, icon, indent, inline, picture, picture_frames, round_button,
                    undo_icon)
from s1_art import bg_night

W, H = 768, 1024
PICTURE_H = 900
DECO_RECT = (134, 120, 500, 500)
PEN_COLORS = ["#FFFCF2C6", "#FFFF8282", "#FFFF5858", "#FFFF9F58", "#FFFFE156", "#FFB3E639", "#FF37CF27",
              "#FF52C8FF", "#FF5297FF", "#FFA67BFF", "#FFD28D34", "#FF7E4700", "#FFB4B4B4", "#FF434343"]
PEN_SIZES = [60, 40, 20, 10, 5]
GUIDE_REACH = 225  # the handles lie this far from the origin at full size

PEN_BAR_Y = 640      # top of the pen strips' bar
PEN_Y = 700          # middle of the pens
PEN_PITCH = 92
PEN_FIRST = 150      # the first pen's middle, clear of the strip button
ITEM_BAR_Y = 772     # top of the item strip's bar
ITEM_Y = 900         # middle of the item tiles
ITEM_TILE = 112
ITEM_PITCH = 124
PLACE_BAR_Y = PICTURE_H


# ---------------------------------------------------------------- the decorations


def letter_text(letter, colour, size, y=0):
    box = size * 1.5
    return ('text text="%s" size=%d bold=true color=%s align=center width=%s height=%s x=%s y=%s'
            % (letter, size, colour, fmt(box), fmt(box), fmt(-box / 2), fmt(y - size * 0.72)))


def decorations(decos):
    out = ["# The decorations, drawn about their origin: the game turns and scales them there."]
    places = []
    for j, (pen, letter, colour) in enumerate(decos):
        body, place = picture("S3_DecoArt%d" % j, [pen])
        out += [body, ""]
        lines = [place + " frames=%d" % (j + 1)]
        if letter:
            lines.append(letter_text(letter, darker(colour, 0.1), 80) + " frames=%d" % (j + 1))
        places += lines
    out += ["# Decoration j on frame j + 1, stopped.", "clip S3_Deco frames=%d" % len(decos)]
    out += indent(["script 1 stop"] + places) + ["end", ""]
    return out


# ---------------------------------------------------------------- the handle clip


def handle_pen():
    p = Pen()
    p.ball(28, "#FFFFB3CB", "#FFFF5C8A", drop=4, shade="#40603040")
    # a turning arrow
    p.nofill()
    p.stroke(5, "#FFFFFFFF")
    p.path([("M", -13, 6), ("C", -16, -12, 6, -20, 14, -6)])
    p.nostroke()
    p.fill("#FFFFFFFF")
    p.poly([(20, -16), (18, 2), (4, -4)])
    return p


def guide():
    """The handle clip: the body `move` (the item's square at full size) and the four turning
    handles rot0..rot3 at its corners, GUIDE_REACH from the origin. The game scales the clip with
    the item and the handles back, so they stay a finger's size."""
    half = GUIDE_REACH / math.sqrt(2)
    body = Pen()
    body.fill("#1AFFFFFF")
    body.stroke(4, "#C0FFFFFF")
    body.roundrect(-half, -half, 2 * half, 2 * half, 24)
    body.nostroke()
    body.fill("#E0FF8FB1")
    n = 16
    for k in range(n):
        t = k / n
        for (x0, y0), (x1, y1) in (((-half, -half), (half, -half)), ((half, -half), (half, half)),
                                   ((half, half), (-half, half)), ((-half, half), (-half, -half))):
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            body.circle(x, y, 3.5)
    h_body, h_place = picture("S3_HandleArt", [handle_pen()])
    out = [h_body, "", "clip S3_Handle"] + indent([h_place]) + ["end", ""]
    out += ["clip S3_GuideBody"] + indent(inline(body)) + ["end", ""]
    lines = ["place name=move symbol=S3_GuideBody"]
    for k, angle in enumerate((-135, -45, 45, 135)):
        a = math.radians(angle)
        lines.append("place name=rot%d symbol=S3_Handle layer=1 x=%s y=%s"
                     % (k, fmt(GUIDE_REACH * math.cos(a)), fmt(GUIDE_REACH * math.sin(a))))
    return out + ["# The guide around the selected decoration.", "clip S3_Guide"] + indent(lines) + ["end", ""]


# ---------------------------------------------------------------- strips


def tile(w, h, edge):
    p = Pen()
    p.fill("#26603018")
    p.roundrect(-w / 2, -h / 2 + 5, w, h, 20)
    p.stroke(4, edge)
    p.linear(0, -h / 2, 0, h / 2, (0, "#FFFFFFFF"), (1, "#FFFFF3E8"))
    p.roundrect(-w / 2, -h / 2, w, h, 20)
    p.nostroke()
    return p


KIND_EDGES = {"nuts": "#FFD8A070", "pearls": "#FFF0C8E0", "gold leaf": "#FFF2C14E", "fruit": "#FFFF9FB0",
              "letters": "#FF9FD0F0", "figures": "#FFC8B0F0"}


def item_strip(decos):
    out = []
    kinds = [kind for kind, fns, _ in items.KINDS for _ in fns]
    lines = []
    for j, (pen, letter, colour) in enumerate(decos):
        x = 14 + ITEM_TILE / 2 + j * ITEM_PITCH
        body, place = icon("S3_DecoIcon%d" % j, [pen], 84)
        out += [body, ""]
        face = inline(tile(ITEM_TILE, ITEM_TILE, KIND_EDGES[kinds[j]]))
        text = [letter_text(letter, darker(colour, 0.1), 40)] if letter else []
        out += ["clip S3_DecoButton%d" % j] + indent(face + [place] + text) + ["end", ""]
        lines.append("place name=btnDeco%d symbol=S3_DecoButton%d x=%d" % (j, j, x))
    width = 28 + ITEM_TILE + (len(decos) - 1) * ITEM_PITCH
    edge = Pen()
    edge.fill("#00FFFFFF")
    edge.rect(0, -ITEM_TILE / 2, width, ITEM_TILE)
    return out + ["# The item strip: btnDeco j shows decoration j; its middle line is y 0.",
                  "clip S3_DecoMenu"] + indent(inline(edge) + lines) + ["end", ""]


def pen_pen(colour):
    p = Pen()
    p.stroke(3, darker(colour, 0.35))
    p.linear(-20, 0, 20, 0, (0, lighter(colour, 0.3)), (1, colour))
    p.path([("M", -20, -40), ("L", 20, -40), ("L", 20, 16), ("L", 0, 46), ("L", -20, 16), ("Z",)])
    p.nostroke()
    p.fill("#FFFFFFFF")
    p.roundrect(-20, -40, 40, 16, 6)
    p.fill(alpha("#FFFFFFFF", 0.5))
    p.roundrect(-12, -18, 6, 30, 3)
    return p


def pen_strip():
    out, lines = [], ["script 1 stop"]
    for j, colour in enumerate(PEN_COLORS):
        body, place = picture("S3_PenArt%d" % j, [pen_pen(colour)])
        out += [body, "", "clip S3_PenColor%d" % j] + indent([place]) + ["end", ""]
    ring = Pen()
    ring.fill("#FFFFFFFF")
    ring.roundrect(-40, -56, 80, 112, 24)
    ring.stroke(5, "#FFFF6B96")
    ring.nofill()
    ring.roundrect(-40, -56, 80, 112, 24)
    ring.nostroke()
    for j in range(len(PEN_COLORS)):
        x = PEN_FIRST + j * PEN_PITCH
        lines += inline(ring, "frames=%d x=%d" % (j + 2, x))
        lines.append("place name=btnPenColor%d symbol=S3_PenColor%d layer=1 x=%d" % (j, j, x))
    width = PEN_FIRST + (len(PEN_COLORS) - 1) * PEN_PITCH + 60
    edge = Pen()
    edge.fill("#00FFFFFF")
    edge.rect(0, -56, width, 112)
    return out + ["# The pen's colours: frame 1 none chosen, frame 2 + j colour j; its middle line is y 0.",
                  "clip S3_PenMenu frames=%d" % (len(PEN_COLORS) + 1)] + indent(inline(edge) + lines) + ["end", ""]


def size_strip():
    out, lines = [], ["script 1 stop"]
    ring = Pen()
    ring.fill("#FFFFFFFF")
    ring.circle(0, 0, 50)
    ring.stroke(5, "#FFFF6B96")
    ring.nofill()
    ring.circle(0, 0, 50)
    ring.nostroke()
    for k, size in enumerate(PEN_SIZES):
        face = Pen()
        face.fill("#30603018")
        face.circle(0, 4, 42)
        face.stroke(4, "#FFFFC2D4")
        face.fill("#FFFFFFFF")
        face.circle(0, 0, 42)
        face.nostroke()
        face.fill("#FF7B4A2E")
        face.circle(0, 0, size / 2 * 0.95 + 1)
        out += ["clip S3_BtnPenSize%d base=CButton" % k] + indent(inline(face)) + ["end", ""]
        x = PEN_FIRST + 10 + k * 116
        lines += inline(ring, "frames=%d x=%d" % (k + 1, x))
        lines.append("place name=a_btnPenSize%d symbol=S3_BtnPenSize%d layer=1 x=%d" % (k, k, x))
    return out + ["# The pen's sizes, biggest first: frame 1 + n shows size n chosen.",
                  "clip S3_PenSizeMenu frames=%d" % len(PEN_SIZES)] + indent(lines) + ["end", ""]


def pen_menu_button():
    """Frame 1 (the colours show) offers the sizes; frame 2 (the sizes show) offers the colours."""
    face = Pen()
    face.ball(46, "#FFFFD3E2", "#FFFF8FB1")
    sizes = Pen()
    sizes.fill("#FFFFFFFF")
    for x, r in ((-20, 12), (6, 8), (24, 4.5)):
        sizes.circle(x, 0, r)
    colours = Pen()
    for k, c in enumerate(["#FFFF5858", "#FFFFE156", "#FF37CF27", "#FF5297FF", "#FFA67BFF"]):
        a = math.radians(-90 + k * 72)
        colours.stroke(3, "#FFFFFFFF")
        colours.fill(c)
        colours.circle(18 * math.cos(a), 18 * math.sin(a), 10)
    colours.nostroke()
    lines = ["script 1 stop"] + inline(face) + inline(sizes, "frames=1") + inline(colours, "frames=2")
    return ["# Switches between the pen's colours and sizes.", "clip S3_BtnPenMenu base=CButton frames=2"] + \
        indent(lines) + ["end", ""]


def wedge(direction):
    p = Pen()
    s = 1 if direction == "right" else -1
    p.fill("#30603018")
    p.circle(0, 4, 26)
    p.fill("#FFFF8FB1")
    p.stroke(4, "#FFFFFFFF")
    p.circle(0, 0, 26)
    p.nostroke()
    p.fill("#FFFFFFFF")
    p.poly([(-8 * s, -13), (12 * s, 0), (-8 * s, 13)])
    return p


def check_icon(p):
    p.nofill()
    p.stroke(11, "#FFFFFFFF")
    p.path([("M", -20, 0), ("L", -5, 15), ("L", 22, -14)])
    p.nostroke()


def arrow_icon(direction):
    def draw(p):
        s = 1 if direction == "right" else -1
        p.fill("#FFFFFFFF")
        p.poly([(-10 * s, -20), (14 * s, 0), (-10 * s, 20)])
    return draw


def buttons():
    out = round_button("S3_BtnUndo", "#FF7FC8F5", lambda p: undo_icon(p, 1), r=40)
    out += round_button("S3_BtnRedo", "#FF7FC8F5", lambda p: undo_icon(p, -1), r=40)
    out += round_button("S3_BtnFinish", "#FF8FD86A", check_icon, r=44)
    out += growing_in("S3_FinishIn", "a_btnFinish", "S3_BtnFinish")
    out += round_button("S3_BtnOnward", "#FFFF8FB1", arrow_icon("right"), r=44)
    out += growing_in("S3_OnwardIn", "a_btnNext", "S3_BtnOnward")
    out += round_button("S3_BtnBgLeft", "#FFFF8FB1", arrow_icon("left"), r=40)
    out += round_button("S3_BtnBgRight", "#FFFF8FB1", arrow_icon("right"), r=40)
    out += pen_menu_button()
    for d in ("left", "right"):
        body, place = picture("S3_WedgeArt_%s" % d, [wedge(d)])
        out += [body, "", "clip S3_Wedge_%s" % d] + indent([place]) + ["end", ""]
    # a chocolate to be chosen: a clear disc over it that takes the touch
    spot = Pen()
    spot.fill("#01FFFFFF")
    spot.circle(0, 0, 110)
    out += ["# Over a chocolate of the choice: the touch that picks it.",
            "clip S3_BtnSelect base=CButton"] + indent(inline(spot)) + ["end", ""]
    return out


# ---------------------------------------------------------------- screens


def doily(p, cx, cy, r):
    p.fill("#30A07050")
    p.circle(cx, cy + 8, r + 6)
    p.fill("#FFFFFFFF")
    bumps = 28
    for k in range(bumps):
        a = 2 * math.pi * k / bumps
        p.circle(cx + r * math.cos(a), cy + r * math.sin(a), 2 * math.pi * r / bumps * 0.62)
    p.circle(cx, cy, r)
    p.fill("#FFF6ECF0")
    for k in range(bumps):
        a = 2 * math.pi * (k + 0.5) / bumps
        p.circle(cx + (r - 22) * math.cos(a), cy + (r - 22) * math.sin(a), 6)
    p.nofill()
    p.stroke(3, "#FFF2DCE4")
    p.circle(cx, cy, r - 40)
    p.nostroke()


def deco_backdrop(p):
    """Behind the chocolate being decorated: a pink table with a doily under the square."""
    p.linear(0, 0, 0, H, (0, "#FFFFE6EE"), (1, "#FFFFD0DE"))
    p.rect(0, 0, W, H)
    p.fill(alpha("#FFFFFFFF", 0.5))
    r = Rand(4)
    for _ in range(40):
        p.heart(r.range(0, W), r.range(0, PEN_BAR_Y), r.range(12, 24))
    x, y, w, h = DECO_RECT
    doily(p, x + w / 2, y + h / 2, 276)


def bars(p, y0, y1, dots):
    p.fill("#30A0405A")
    p.rect(0, y0 - 6, W, y1 - y0 + 6)
    p.fill("#F0FFFFFF")
    p.rect(0, y0, W, y1 - y0)
    p.fill(dots)
    for x in range(0, W + 32, 32):
        p.circle(x, y0, 9)


def deco_bars(p):
    bars(p, PEN_BAR_Y, ITEM_BAR_Y, "#FFFFC2D4")
    bars(p, ITEM_BAR_Y, H, "#FFF0B0C8")


def place_bar(p):
    bars(p, PLACE_BAR_Y, H, "#FFFFC2D4")


def bg_box(p):
    """A gift box of chocolates: cocoa paper and gold."""
    p.linear(0, 0, 0, PICTURE_H, (0, "#FF8A5634"), (1, "#FF5E361C"))
    p.rect(0, 0, W, PICTURE_H)
    p.fill("#FFF2C14E")
    p.rect(0, 0, W, 26)
    p.rect(0, PICTURE_H - 26, W, 26)
    p.rect(0, 0, 26, PICTURE_H)
    p.rect(W - 26, 0, 26, PICTURE_H)
    p.fill(alpha("#FFFFFFFF", 0.12))
    for row in range(3):
        for col in range(3):
            p.roundrect(70 + col * 220, 80 + row * 260, 190, 220, 40)


def bg_dots(colour, dot):
    def draw(p):
        p.linear(0, 0, 0, PICTURE_H, (0, lighter(colour, 0.4)), (1, colour))
        p.rect(0, 0, W, PICTURE_H)
        p.fill(alpha(dot, 0.7))
        for j, y in enumerate(range(30, PICTURE_H + 40, 76)):
            for x in range(38 if j % 2 else 0, W + 40, 76):
                p.circle(x, y, 12)
    return draw


def bg_stripes(p):
    p.fill("#FFE8F6FF")
    p.rect(0, 0, W, PICTURE_H)
    p.fill("#FFBFE3FF")
    for x in range(-PICTURE_H, W, 80):
        p.poly([(x, PICTURE_H), (x + 40, PICTURE_H), (x + 40 + PICTURE_H, 0), (x + PICTURE_H, 0)])


def bg_hearts(p):
    p.fill("#FFFFF0F4")
    p.rect(0, 0, W, PICTURE_H)
    for j, y in enumerate(range(40, PICTURE_H + 60, 110)):
        for k, x in enumerate(range(55 if j % 2 else 0, W + 60, 110)):
            p.fill(["#FFFFC2D4", "#FFFFB0C4", "#FFFFD6E2"][(j + k) % 3])
            p.heart(x, y, 44)


def bg_meadow(p):
    p.linear(0, 0, 0, PICTURE_H, (0, "#FFA8DEFF"), (0.6, "#FFE8F8FF"), (0.6, "#FFB8E68A"), (1, "#FF8CCB5E"))
    p.rect(0, 0, W, PICTURE_H)
    for x, y, s in ((110, 120, 1.2), (560, 80, 1.0), (380, 230, 0.8)):
        with p.at(x, y, s=s):
            p.puffy([(-40, 0, 30), (0, -14, 40), (40, 0, 30)], "#FFFFFFFF")
    r = Rand(5)
    for _ in range(30):
        x, y = r.range(0, W), r.range(PICTURE_H * 0.62, PICTURE_H - 10)
        p.fill(r.pick(["#FFFFFFFF", "#FFFFD23C", "#FFFF9FC0"]))
        for k in range(5):
            a = 2 * math.pi * k / 5
            p.circle(x + 7 * math.cos(a), y + 7 * math.sin(a), 5)
        p.fill("#FFFFA63C")
        p.circle(x, y, 4)


BACKGROUNDS = [bg_dots("#FFFFC8D8", "#FFFFFFFF"), bg_box, bg_stripes, bg_night, bg_hearts, bg_meadow,
               bg_dots("#FFC8EAD8", "#FFFFFFFF")]


def backgrounds():
    return picture_frames("S3_Bg", "S3_BgArt", BACKGROUNDS, W, PICTURE_H,
                          "Backgrounds of the finished picture, one a frame, at the picture's origin.")


def desc_banner(name, text, width, size=28):
    p = Pen()
    p.fill("#30A0405A")
    p.roundrect(-width / 2, -30, width, 66, 33)
    p.stroke(5, "#FFFFFFFF")
    p.linear(0, -34, 0, 34, (0, "#FFFFA8C4"), (1, "#FFFF6B96"))
    p.roundrect(-width / 2, -34, width, 66, 33)
    p.nostroke()
    body, place = picture(name + "Art", [p])
    return [body, "", "clip %s" % name] + indent([
        place, 'text text="%s" size=%d bold=true color=#FFFFFFFF align=center width=%d height=44 x=%d y=%s'
        % (text, size, width - 20, -(width - 20) / 2, fmt(-size * 0.8))]) + ["end", ""]


def screens():
    out = [bitmap_block("S3_DecoBackdrop", drawn(deco_backdrop), W, H), ""]
    out += ["shape S3_DecoBars"] + indent(drawn(deco_bars).lines) + ["end", ""]
    out += ["shape S3_PlaceBar"] + indent(drawn(place_bar).lines) + ["end", ""]
    out += desc_banner("S3_DecoDesc", "ペンやかざりでかざろう", 370, 26)
    out += desc_banner("S3_PlaceDesc", "チョコをならべよう", 370, 26)
    out += desc_banner("S3_NextHint", "ならべる", 120, 22)
    ui = ["place name=a_btnUndo symbol=S3_BtnUndo x=60 y=60", "place name=a_btnRedo symbol=S3_BtnRedo x=150 y=60",
          "place name=a_btnPenMenu symbol=S3_BtnPenMenu layer=1 x=56 y=%d" % PEN_Y]
    out += ["# The buttons of decorating that stay put.", "clip S3_DecoUI"] + indent(ui) + ["end", ""]
    return out


def select_guide(points):
    """The hint of the choice: a finger taps each chocolate in turn, under a banner."""
    body, place = picture("S3_SelectHandArt", [drawn(pointing_hand)])
    out = [body, ""] + desc_banner("S3_SelectDesc", "かざるチョコをえらんでね", 420, 26)
    lines = ["place symbol=S3_SelectDesc x=384 y=200"]
    # over each chocolate: down onto it in half a second, resting the other half
    keys = []
    for k, (x, y) in enumerate(points):
        keys.append("%sx=%d y=%d tween key %d y=%d" % ("" if k == 0 else "key %d " % (1 + 24 * k), x, y + 60,
                                                       13 + 24 * k, y))
    lines.append("place symbol=S3_SelectHand frames=1-%d %s" % (24 * len(points), " ".join(keys)))
    out += ["clip S3_SelectHand"] + indent([place]) + ["end", ""]
    return out + ["# Choose a chocolate: the finger goes from one to the next.",
                  "clip S3_SelectGuide frames=%d" % (24 * len(points))] + indent(lines) + ["end", ""]


def chocolate_spots():
    """The middles of the three chocolates as they come out of the mould."""
    import s3_art  # it places this module's parts: ask for its numbers only once both are loaded
    half = s3_art.SIZE * s3_art.CAVITY_SCALE / 2
    return [(x + half, s3_art.CAVITY_Y + half) for x in s3_art.CAVITY_X]


def placements(sections):
    """The main clip's lines that place the second half's parts, given {section: (first, last)}.
    The chocolates lie on layer 3: backdrops go below, the rest above."""
    spots = chocolate_spots()
    f, l = sections["select"]
    lines = ["place name=selectGuide symbol=S3_SelectGuide frames=%d-%d layer=20 visible=false" % (f, l)]
    for n, (x, y) in enumerate(spots):
        lines.append("place name=btnSelect%d symbol=S3_BtnSelect frames=%d-%d layer=21 x=%s y=%s"
                     % (n, f, l, fmt(x), fmt(y)))
    lines.append("place symbol=S3_NextHint frames=%d-%d layer=21 x=700 y=150 alpha=0 key %d tween key %d alpha=1"
                 % (f, l, f + 4, f + 10))
    lines.append("place name=nextButton symbol=S3_OnwardIn frames=%d-%d layer=21 x=700 y=66 scale=0 tween key %d scale=1"
                 % (f, l, f + 6))
    f, l = sections["deco"]
    x, y, w, h = DECO_RECT
    lines += [
        "place symbol=S3_DecoBackdrop frames=%d-%d layer=1" % (f, l),
        "place symbol=S3_DecoBars frames=%d-%d layer=20 y=200 tween key %d y=0" % (f, l, f + 6),
        "place name=decoMenu symbol=S3_DecoMenu frames=%d-%d layer=21 y=%d" % (f, l, ITEM_Y),
        "place name=penMenu symbol=S3_PenMenu frames=%d-%d layer=21 y=%d" % (f, l, PEN_Y),
        "place name=penSizeMenu symbol=S3_PenSizeMenu frames=%d-%d layer=21 y=%d visible=false" % (f, l, PEN_Y),
        "place name=leftWedge symbol=S3_Wedge_left frames=%d-%d layer=22 x=30 y=%d" % (f, l, ITEM_Y),
        "place name=rightWedge symbol=S3_Wedge_right frames=%d-%d layer=22 x=738 y=%d" % (f, l, ITEM_Y),
        "place name=decoUI symbol=S3_DecoUI frames=%d-%d layer=23" % (f, l),
        "place name=finishButton symbol=S3_FinishIn frames=%d-%d layer=23 x=704 y=60 scale=0 tween key %d scale=1"
        % (f, l, f + 6),
        "place name=guide symbol=S3_Guide frames=%d-%d layer=24 visible=false" % (f, l),
        "place name=decoDesc symbol=S3_DecoDesc frames=%d-%d layer=25 x=384 y=60" % (f, l),
    ]
    f, l = sections["place"]
    lines += [
        "place name=bg symbol=S3_Bg frames=%d-%d layer=1" % (f, l),
        "place symbol=S3_PlaceBar frames=%d-%d layer=20" % (f, l),
        "place symbol=S3_PlaceDesc frames=%d-%d layer=20 x=384 y=%d" % (f, l, PLACE_BAR_Y + 62),
        "place name=a_leftWedge symbol=S3_BtnBgLeft frames=%d-%d layer=21 x=60 y=%d" % (f, l, PLACE_BAR_Y + 62),
        "place name=a_rightWedge symbol=S3_BtnBgRight frames=%d-%d layer=21 x=708 y=%d" % (f, l, PLACE_BAR_Y + 62),
        "place name=finishButton symbol=S3_FinishIn frames=%d-%d layer=21 x=704 y=60 scale=0 tween key %d scale=1"
        % (f, l, f + 6),
    ]
    return lines


def header():
    return "\n".join([
        "#pragma once",
        "// What the chocolate game's decorating and placing share with their art.",
        "namespace s3decoart {",
        "",
        "inline constexpr int DECO_NUM = %d;  // decorations: frames of S3_Deco, btnDeco in the strip" % len(items.decorations()),
        "inline constexpr int PEN_COLOR_NUM = %d;" % len(PEN_COLORS),
        "inline constexpr int PEN_SIZE_NUM = %d;" % len(PEN_SIZES),
        "inline constexpr int BG_NUM = %d;  // frames of S3_Bg" % len(BACKGROUNDS),
        "// The guide's handles lie this far from its origin, at the item's full size.",
        "inline constexpr double GUIDE_REACH = %d;" % GUIDE_REACH,
        "",
        "}  // namespace s3decoart",
        "",
    ])


def clips():
    decos = items.decorations()
    out = ["# The moulded chocolate game: decorating, placing and the picture.", ""]
    out += decorations(decos)
    out += guide()
    out += item_strip(decos)
    out += pen_strip()
    out += size_strip()
    out += buttons()
    out += backgrounds()
    out += screens()
    out += select_guide(chocolate_spots())
    return "\n".join(out)


def outputs():
    return {"assets/s3/s3_deco.clips": clips(), "src/games/s3/S3_DecoArt.h": header()}
