"""The moulded chocolate game's clip library, first half: assets/s3/s3_pieces.clips (the ready-made
shapes, the pour animation, the snow) and assets/s3/s3_main.clips (the scene "main" of the sub-game:
the shape screen with its strip and bubbles, the mould and its turning over, the colour strip, the
cooling), with the second half's parts placed by s3_deco_art; and src/games/s3/S3_Art.h, the facts
the code reads.
"""
import math

from drawing import Pen, Rand, alpha, darker, fmt, lighter, pointing_hand
from s0_art import bitmap_block, drawn, icon, indent, inline, picture, picture_frames, pill
import s3_deco_art

W, H = 768, 1024
SIZE = 500  # every shape, cavity and chocolate bitmap
SHAPE_COLOR = "#FFFFA687"

# Sections of the main clip: (label, first frame, last frame); each plays its entry and stops.
SECTIONS = [("shape", 1, 12), ("mold", 13, 24), ("cool", 25, 36), ("release", 37, 48), ("select", 49, 60),
            ("deco", 61, 72), ("place", 73, 84)]
SPAN = {name: (first, last) for name, first, last in SECTIONS}

# The chocolate colours, by number.
COLORS = ["#FFFCF2C6", "#FFFF8282", "#FFFF5858", "#FFFF9F58", "#FFFFE156", "#FFB3E639", "#FF37CF27", "#FF52C8FF",
          "#FF5297FF", "#FFA67BFF", "#FFD28D34", "#FF7E4700", "#FFB4B4B4", "#FF434343"]
SNOW_NUM = 6

# The shape screen: the shape being made, its thumbnails, the strip of ready-made shapes.
IMAGE_X, IMAGE_Y = 134, 214
THUMB_X, THUMB_Y, THUMB_PITCH, THUMB_SCALE = 262, 22, 124, 0.2
STRIP_Y = 918          # middle of the strips' tiles
STRIP_PITCH = 150
STRIP_TILE = 132
BAR_Y = 812            # top of the strips' bar
# The strip is dragged anywhere across its bar; its wedges stand above the bar's ends, outside it,
# since a touch on them must not start a drag.
MENU_AREA = (0, BAR_Y + 10, W, H - BAR_Y - 10)
WEDGE_Y = BAR_Y - 40

# The mould: cavities shown at this scale, their top left corners here; the chocolates come out
# at the same places.
CAVITY_SCALE = 0.42
CAVITY_Y = 340
CAVITY_X = [27, 279, 531]
MOLD_CX, MOLD_CY = 384, CAVITY_Y + SIZE * CAVITY_SCALE / 2
MOLD_STOPS = (1, 43, 71)
POUR_Y = 660
COLOR_PITCH = 104
COLOR_R = 40

INK = "#FF8A4A3A"
PINK = "#FFFF6B96"


def clip(name, lines, frames=None, comment=None, base=None):
    head = "clip %s" % name + (" base=%s" % base if base else "") + (" frames=%d" % frames if frames else "")
    return (["# " + comment] if comment else []) + [head] + indent(lines) + ["end", ""]


def text(t, size, colour, width, x, y, extra=""):
    return ('text text="%s" size=%d bold=true color=%s align=center width=%d height=%d x=%s y=%s%s'
            % (t, size, colour, width, size * 1.5, fmt(x - width / 2), fmt(y - size * 0.75), extra))


# ---------------------------------------------------------------- the ready-made shapes


def heart(p):
    p.path([("M", 250, 440), ("C", 120, 350, 30, 270, 40, 165), ("C", 50, 60, 190, 30, 250, 130),
            ("C", 310, 30, 450, 60, 460, 165), ("C", 470, 270, 380, 350, 250, 440), ("Z",)])


def star(p):
    p.rounded_star(250, 265, 235, 105)


def bear(p):
    p.circle(250, 285, 175)
    p.circle(110, 120, 75)
    p.circle(390, 120, 75)


def flower(p):
    for k in range(6):
        a = math.radians(k * 60 - 90)
        p.circle(250 + 140 * math.cos(a), 250 + 140 * math.sin(a), 95)
    p.circle(250, 250, 140)


def round_shape(p):
    p.circle(250, 250, 215)


def cat(p):
    p.ellipse(60, 130, 380, 320)
    p.poly([(80, 260), (95, 40), (230, 150)])
    p.poly([(420, 260), (405, 40), (270, 150)])


def fish(p):
    p.ellipse(20, 120, 360, 260)
    p.poly([(330, 250), (485, 120), (455, 250), (485, 380)])


def clover(p):
    # Four heart-shaped leaves with gaps between them, so that it does not read as a flower, and a
    # stem down the gap at the bottom.
    for k in range(4):
        with p.at(250, 240, rot=k * 90 + 45):
            p.path([("M", 0, 0), ("C", -12, -45, -88, -75, -84, -140), ("C", -80, -200, -14, -205, 0, -150),
                    ("C", 14, -205, 80, -200, 84, -140), ("C", 88, -75, 12, -45, 0, 0), ("Z",)])
    p.circle(250, 240, 40)
    p.path([("M", 234, 250), ("C", 236, 340, 252, 420, 290, 480), ("L", 318, 462), ("C", 284, 410, 270, 340, 268, 250),
            ("Z",)])


def rabbit(p):
    p.circle(250, 320, 160)
    for sx in (-1, 1):
        with p.at(250 + sx * 70, 150, rot=sx * 12):
            p.ellipse(-45, -140, 90, 230)


SHAPES = [heart, star, bear, flower, round_shape, cat, fish, clover, rabbit]


def shape_pen(fn, colour=SHAPE_COLOR):
    p = Pen()
    p.fill(colour)
    fn(p)
    return p


def shape_bitmaps():
    out = ["# The ready-made shapes: 500 x 500, a filled shape on transparency."]
    for n, fn in enumerate(SHAPES):
        out += [bitmap_block("S3_Shape%d" % n, shape_pen(fn), SIZE, SIZE), ""]
    return out


# ---------------------------------------------------------------- pieces


def pour_stream(p, colour):
    """The stream of one chocolate colour, its top fading in, a glint down its left side."""
    p.linear(0, 1, 0, 671, (0, alpha(colour, 0)), (0.3, alpha(colour, 0.9)), (1, colour))
    p.roundrect(1, 1, 56, 670, 28)
    p.linear(0, 1, 0, 661, (0, "#00FFFFFF"), (0.4, "#60FFFFFF"), (1, "#90FFFFFF"))
    p.roundrect(12, 1, 12, 660, 6)


def pour_anime():
    """One pour, in the cavity's own 500-pixel space: a glossy stream in the colour poured falls
    (the game shows the stream's frame 1 + the colour's number), the chocolate fills in, a ripple
    spreads."""
    ripple = Pen()
    ripple.nofill()
    ripple.stroke(14, "#C0FFFFFF")
    ripple.ellipse(-120, -50, 240, 100)
    drop = Pen()
    drop.fill("#E0FFFFFF")
    drop.circle(0, 0, 22)
    lines = ["script 24 stop",
             "place name=image symbol=S3_Layer alpha=0 key 4 tween key 16 alpha=1"]
    streams = picture_frames("S3_PourStreams", "S3_PourStream", [lambda p, c=c: pour_stream(p, c) for c in COLORS],
                             58, 672, "The pour's stream; frame n + 1 in colour n.")
    lines.append("place name=stream symbol=S3_PourStreams x=221 y=-421 frames=1-12 alpha=0 tween key 3 alpha=1 "
                 "key 9 tween key 12 alpha=0")
    r_body, r_place = picture("S3_PourRipple", [ripple])
    lines.append("place symbol=S3_PourRippleAt frames=8-22 x=250 y=250 scale=0.3 tween key 22 scale=1.6 alpha=0")
    d_body, d_place = picture("S3_PourDrop", [drop])
    for k, (dx, dy) in enumerate(((-60, -40), (70, -60), (10, -90))):
        lines.append("place symbol=S3_PourDropAt frames=%d-%d x=250 y=250 tween key %d x=%d y=%d alpha=0"
                     % (9 + k, 20 + k, 20 + k, 250 + dx * 2, 250 + dy * 2))
    out = streams + [r_body, "", d_body, ""]
    out += clip("S3_PourRippleAt", [r_place]) + clip("S3_PourDropAt", [d_place])
    return out + clip("S3_PourAnime", lines, frames=24, comment="One pour: the chocolate flows into the cavity.")


def snowflake(p, n):
    r = Rand(40 + n)
    if n < 3:
        p.nofill()
        p.stroke(2.6, "#FFFFFFFF")
        arm = 10 + 2 * n
        for k in range(6):
            a = math.radians(k * 60 + r.range(0, 10))
            x, y = 16 + arm * math.cos(a), 16 + arm * math.sin(a)
            p.path([("M", 16, 16), ("L", x, y)])
            bx, by = 16 + arm * 0.6 * math.cos(a), 16 + arm * 0.6 * math.sin(a)
            for s in (-1, 1):
                b = a + s * 0.7
                p.path([("M", bx, by), ("L", bx + 5 * math.cos(b), by + 5 * math.sin(b))])
        p.nostroke()
        p.fill("#FFFFFFFF")
        p.circle(16, 16, 3)
    else:
        p.radial(16, 16, 6 + 3 * (n - 3), (0, "#FFFFFFFF"), (0.6, "#E0F4FAFF"), (1, "#00FFFFFF"))
        p.circle(16, 16, 6 + 3 * (n - 3))


def snow():
    out = ["# Snow flakes for the cooling's particles."]
    for n in range(SNOW_NUM):
        out += [bitmap_block("P_Snow%d" % n, drawn(snowflake, n), 32, 32), ""]
    return out


def pieces():
    out = ["# The chocolate game's pieces.", ""]
    out += shape_bitmaps() + pour_anime() + snow()
    return out


# ---------------------------------------------------------------- buttons and bubbles


def round_face(p, r, colour):
    p.fill("#33A0405A")
    p.circle(0, 5, r)
    p.stroke(5, "#FFFFFFFF")
    p.radial(-r * 0.3, -r * 0.4, r * 1.5, (0, lighter(colour, 0.45)), (1, colour))
    p.circle(0, 0, r)
    p.nostroke()
    p.fill("#50FFFFFF")
    p.ellipse(-r * 0.55, -r * 0.8, r * 1.1, r * 0.45)


def button(name, pens, extra=()):
    body, place = picture(name + "Art", pens)
    return [body, ""] + clip(name, [place] + list(extra), base="CButton")


def yes_no():
    yes = Pen()
    round_face(yes, 52, "#FF5CC45A")
    yes.nofill()
    yes.stroke(11, "#FFFFFFFF")
    yes.circle(0, 0, 24)
    yes.nostroke()
    no = Pen()
    round_face(no, 52, "#FFFF6B6B")
    no.nofill()
    no.stroke(11, "#FFFFFFFF")
    no.path([("M", -18, -18), ("L", 18, 18)])
    no.path([("M", 18, -18), ("L", -18, 18)])
    no.nostroke()
    close = Pen()
    round_face(close, 46, PINK)
    close.nofill()
    close.stroke(10, "#FFFFFFFF")
    close.path([("M", -20, 0), ("L", -6, 14), ("L", 20, -14)])
    close.nostroke()
    return button("S3_BtnYes", [yes]) + button("S3_BtnNo", [no]) + button("S3_BtnClose", [close])


def wedge(direction):
    p = Pen()
    with p.at(0, 0, sx=direction, sy=1):
        p.fill("#33A0405A")
        p.path([("M", -16, -44), ("Q", 30, -10, 26, 4), ("Q", 30, 14, -16, 52), ("Z",)])
        p.stroke(4, "#FFFFFFFF")
        p.linear(0, -48, 0, 48, (0, "#FFFFB3C8"), (1, PINK))
        p.path([("M", -18, -48), ("Q", 30, -14, 24, 0), ("Q", 30, 10, -18, 48), ("Z",)])
        p.nostroke()
    return p


def next_button():
    p = Pen()
    round_face(p, 46, PINK)
    p.fill("#FFFFFFFF")
    p.poly([(-14, -22), (20, 0), (-14, 22)])
    return p


def jug(p, colour="#FF7E4700"):
    p.stroke(5, "#FFFFFFFF")
    p.linear(0, -40, 0, 40, (0, "#FFFFFFFF"), (1, "#FFE6E0F0"))
    p.path([("M", -30, -34), ("L", 26, -34), ("L", 22, 30), ("Q", 0, 40, -22, 30), ("Z",)])
    p.nofill()
    p.stroke(8, "#FFE6E0F0")
    p.path([("M", 24, -22), ("C", 50, -22, 50, 16, 22, 14)])
    p.nostroke()
    p.fill(colour)
    p.path([("M", -28, -30), ("L", 24, -30), ("Q", 0, -18, -28, -30), ("Z",)])
    p.path([("M", -30, -34), ("Q", -44, -40, -46, -28), ("Q", -40, -26, -30, -26), ("Z",)])
    p.path([("M", -44, -24), ("Q", -36, -6, -44, 4), ("Q", -52, -6, -44, -24), ("Z",)])


def pour_button():
    p = Pen()
    pill(p, 176, 92, "#33A0405A", 6, 5, "#FFFFD7A8", "#FFFFA25C")
    with p.at(-46, 6, s=0.62, rot=-25):
        jug(p)
    return button("S3_BtnPour", [p], [text("そそぐ", 28, "#FFFFFFFF", 100, 26, 0)])


def choco_drop(p, colour, r=COLOR_R):
    p.fill("#33603020")
    p.circle(0, 5, r)
    p.stroke(4, "#FFFFFFFF")
    p.radial(-r * 0.35, -r * 0.45, r * 1.6, (0, lighter(colour, 0.45)), (0.6, colour), (1, darker(colour, 0.18)))
    p.circle(0, 0, r)
    p.nostroke()
    p.fill("#A0FFFFFF")
    with p.at(-r * 0.35, -r * 0.42, rot=-35):
        p.ellipse(-r * 0.32, -r * 0.16, r * 0.64, r * 0.32)


def buttons():
    out = ["# ---- buttons (made by CButton; their ids come from the instance names) ----", ""]
    out += yes_no() + button("S3_BtnNext", [next_button()])
    out += button("S3_BtnRightWedge", [wedge(1)]) + button("S3_BtnLeftWedge", [wedge(-1)])
    out += pour_button()
    for n, colour in enumerate(COLORS):
        out += button("S3_BtnChoco%d" % n, [drawn(choco_drop, colour)])
    return out


BUBBLE_CX, BUBBLE_CY = 384, 470
GROW = "scale=0 key 2 scale=0.3 tween key 6 scale=1.06 tween key 8 scale=1 key 9 tween key 14 scale=0"


def bubble(name, content, buttons_at):
    """A bubble that grows in on "appear" and shrinks away on "hide", empty at rest: its content
    about the bubble's middle, its buttons each about their own."""
    body = ["label 2 appear", "label 9 hide", "script 1 stop", "script 8 stop", "script 14 stop",
            "place name=content symbol=%s x=%d y=%d %s" % (content, BUBBLE_CX, BUBBLE_CY, GROW)]
    for name_, symbol, x, y in buttons_at:
        body.append("place name=%s symbol=%s x=%d y=%d layer=1 %s" % (name_, symbol, x, y, GROW))
    return clip(name, body, frames=14)


def panel(w, h, tail=True):
    p = Pen()
    p.fill("#30A0405A")
    p.roundrect(-w / 2, -h / 2 + 8, w, h, 48)
    p.stroke(8, "#FFFFC2D4")
    p.fill("#FFFFFFFF")
    p.roundrect(-w / 2, -h / 2, w, h, 48)
    p.nostroke()
    p.fill("#FFFFF4F7")
    p.roundrect(-w / 2 + 22, -h / 2 + 22, w - 44, h - 44, 30)
    return p


def sad_drop(p):
    choco_drop(p, "#FFD28D34", 54)
    p.face(0, 6, 18, eye=6, mouth=False)
    p.nofill()
    p.stroke(4, "#FF3B2A2A")
    p.path([("M", -10, 28), ("Q", 0, 20, 10, 28)])
    p.nostroke()


def bubbles():
    check_body, check_place = picture("S3_CheckPanel", [panel(560, 580)], 1, 0, 0)
    out = [check_body, ""]
    out += clip("S3_CheckContent", [check_place,
                                    text("これで いい？", 34, INK, 400, 0, 250 - 26 - BUBBLE_CY),
                                    "place name=image symbol=S3_Layer x=%d y=%d scale=0.7"
                                    % (209 - BUBBLE_CX, 262 - BUBBLE_CY)])
    out += bubble("S3_CheckAnime", "S3_CheckContent",
                  [("btnYes", "S3_BtnYes", 290, 682), ("btnNo", "S3_BtnNo", 478, 682)])
    err_body, err_place = picture("S3_ErrorPanel", [panel(520, 380)], 1, 0, 0)
    face_body, face_place = picture("S3_ErrorFace", [drawn(sad_drop)], 1, 0, -70)
    out += [err_body, "", face_body, ""]
    out += clip("S3_ErrorContent", [err_place, face_place,
                                    text("ちいさすぎるよ", 34, INK, 420, 0, 10),
                                    text("もっと おおきく かこうね", 26, "#FFB07A6A", 420, 0, 58)])
    out += bubble("S3_ErrorAnime", "S3_ErrorContent", [("btnClose", "S3_BtnClose", 384, 604)])
    return out


# ---------------------------------------------------------------- the shape screen


def board():
    p = Pen()
    p.fill("#30A0405A")
    p.roundrect(IMAGE_X - 14, IMAGE_Y - 6, SIZE + 28, SIZE + 28, 36)
    p.fill("#FFFFFFFF")
    p.roundrect(IMAGE_X - 14, IMAGE_Y - 14, SIZE + 28, SIZE + 28, 36)
    p.fill("#FFFFE4EC")
    for y in range(IMAGE_Y + 25, IMAGE_Y + SIZE, 50):
        for x in range(IMAGE_X + 25, IMAGE_X + SIZE, 50):
            p.circle(x, y, 3)
    p.nofill()
    p.stroke(4, "#FFFFC2D4")
    # A dashed line round the square where the shape is drawn, 20 dashes a side.
    x0, y0, x1, y1 = IMAGE_X - 4, IMAGE_Y - 4, IMAGE_X + SIZE + 4, IMAGE_Y + SIZE + 4
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)]
    for side in range(4):
        (ax, ay), (bx, by) = corners[side], corners[side + 1]
        for t in range(20):
            a, b = t / 20, (t + 0.55) / 20
            p.path([("M", ax + (bx - ax) * a, ay + (by - ay) * a), ("L", ax + (bx - ax) * b, ay + (by - ay) * b)])
    p.nostroke()
    return p


def thumbnails():
    p = Pen()
    for n in range(3):
        x = THUMB_X + n * THUMB_PITCH
        p.fill("#30A0405A")
        p.roundrect(x - 8, THUMB_Y - 4, 116, 116, 20)
        p.fill("#FFFFFFFF")
        p.roundrect(x - 8, THUMB_Y - 8, 116, 116, 20)
        p.fill("#FFFFF0F4")
        p.roundrect(x - 2, THUMB_Y - 2, 104, 104, 16)
    return p


def thumbnail_frame():
    lines = ["script 1 stop"]
    for n in range(3):
        x = THUMB_X + n * THUMB_PITCH
        p = Pen()
        p.nofill()
        p.stroke(7, PINK)
        p.roundrect(x - 12, THUMB_Y - 12, 124, 124, 24)
        p.nostroke()
        p.fill(PINK)
        p.poly([(x + 38, THUMB_Y + 124), (x + 62, THUMB_Y + 124), (x + 50, THUMB_Y + 138)])
        body, place = picture("S3_ThumbMark%d" % n, [p])
        lines.append(place + " frames=%d" % (n + 1))
        yield body
    yield "\n".join(clip("S3_ThumbnailFrame", lines, frames=3,
                         comment="Frame n + 1 marks shape n as the one being made."))


def numbers():
    return [text(str(n + 1), 22, "#FFFFB3C8", 40, THUMB_X + n * THUMB_PITCH + 50, THUMB_Y + 50) for n in range(3)]


def pencil(p):
    with p.at(0, 0, rot=40):
        p.fill("#FFFFD23C")
        p.rect(-9, -40, 18, 56)
        p.fill("#FFFFE2CC")
        p.poly([(-9, 16), (9, 16), (0, 34)])
        p.fill(INK)
        p.poly([(-3, 27), (3, 27), (0, 34)])
        p.fill("#FFFF8FB1")
        p.roundrect(-9, -50, 18, 12, 4)


def hand_symbol():
    body, place = picture("S3_HandArt", [drawn(pointing_hand)])
    return [body, ""] + clip("S3_Hand", [place], comment="A finger that shows where to touch; its tip at the origin.")


def draw_hint():
    """A finger drawing a round outline on the board, again and again."""
    cx, cy, r, steps = IMAGE_X + SIZE / 2, IMAGE_Y + SIZE / 2, 150, 12
    keys = []
    for k in range(steps + 1):
        a = math.radians(-90 + 360 * k / steps)
        keys.append("key %d x=%s y=%s tween" % (8 + 3 * k, fmt(cx + r * math.cos(a)), fmt(cy + r * math.sin(a))))
    last = 8 + 3 * steps
    trail = Pen()
    trail.nofill()
    trail.stroke(6, alpha(PINK, 0.5))
    trail.circle(cx, cy, r)
    trail.nostroke()
    body, place = picture("S3_DrawTrail", [trail])
    lines = ["place symbol=S3_Hand x=%s y=%s alpha=0 tween key 6 alpha=1 %s key %d alpha=0"
             % (fmt(cx), fmt(cy - r), " ".join(keys), last + 6),
             place + " frames=%d-%d alpha=0 tween key %d alpha=1" % (last - 8, last + 6, last)]
    return [body, ""] + clip("S3_DrawHint", lines, frames=last + 10,
                             comment="The hint of the shape screen: a finger draws a round outline.")


def desc():
    lines = ["script 1 stop", "place symbol=S3_DrawHint layer=1"]
    out = hand_symbol() + draw_hint()
    for n in range(3):
        p = Pen()
        pill(p, 560, 70, "#30A0405A", 6, 5, "#FFFFA8C4", PINK)
        with p.at(-240, 0, s=0.8):
            pencil(p)
        body, place = picture("S3_DescArt%d" % n, [p], 1, 384, 170)
        out += [body, ""]
        words = "%dこめの かたちを かこう" % (n + 1)
        lines += [place + " frames=%d" % (n + 1), text(words, 30, "#FFFFFFFF", 480, 404, 170, " frames=%d" % (n + 1))]
    return out + clip("S3_ShapeDesc", lines, frames=3, comment="The instruction for shape n on frame n + 1.")


def strip_bar(hint):
    p = Pen()
    p.fill("#30A0405A")
    p.rect(0, BAR_Y - 6, W, H - BAR_Y + 6)
    p.linear(0, BAR_Y, 0, H, (0, "#FFFFF6F0"), (1, "#FFFFE4D6"))
    p.rect(0, BAR_Y, W, H - BAR_Y)
    p.fill("#FFFFC2D4")
    for x in range(0, W + 32, 32):
        p.circle(x, BAR_Y, 10)
    body, place = picture("S3_BarArt_%s" % hint[0], [p])
    return [body, ""], [place, text(hint[1], 20, "#FFB07A6A", 400, 384, BAR_Y + 22)]


def shape_menu():
    out, lines = [], []
    backing = Pen()
    backing.fill("#00FFFFFF")
    backing.rect(0, -STRIP_TILE / 2, 40 + STRIP_PITCH * (len(SHAPES) - 1) + STRIP_TILE, STRIP_TILE)
    lines += inline(backing)
    for n, fn in enumerate(SHAPES):
        tile = Pen()
        tile.fill("#26A0405A")
        tile.roundrect(-STRIP_TILE / 2, -STRIP_TILE / 2 + 5, STRIP_TILE, STRIP_TILE, 24)
        tile.stroke(4, "#FFFFC2D4")
        tile.linear(0, -STRIP_TILE / 2, 0, STRIP_TILE / 2, (0, "#FFFFFFFF"), (1, "#FFFFF4F8"))
        tile.roundrect(-STRIP_TILE / 2, -STRIP_TILE / 2, STRIP_TILE, STRIP_TILE, 24)
        tile.nostroke()
        body, place = icon("S3_ShapeIcon%d" % n, [shape_pen(fn)], 96)
        tile_body, tile_place = picture("S3_ShapeTile%d" % n, [tile])
        out += [body, "", tile_body, ""]
        out += clip("S3_BtnShape%d" % n, [tile_place, place], base="CButton")
        lines.append("place name=item%d symbol=S3_BtnShape%d x=%d" % (n, n, 20 + STRIP_TILE / 2 + n * STRIP_PITCH))
    return out + clip("S3_ShapeMenu", lines, comment="The strip of ready-made shapes, item n for shape n.")


def shape_screen():
    out = []
    b_body, b_place = picture("S3_Board", [board()])
    t_body, t_place = picture("S3_Thumbs", [thumbnails()])
    out += [b_body, "", t_body, ""]
    frames = list(thumbnail_frame())
    out += [f for f in frames[:-1]] + ["", frames[-1]]
    out += desc()
    bar_lines, bar_places = strip_bar(("shape", "えらんでも いいよ"))
    out += bar_lines
    lines = [b_place, t_place] + numbers()
    lines.append("place name=image symbol=S3_Layer x=%d y=%d layer=1" % (IMAGE_X, IMAGE_Y))
    for n in range(3):
        lines.append("place name=thumbnail%d symbol=S3_Layer x=%d y=%d scale=%s layer=1"
                     % (n, THUMB_X + n * THUMB_PITCH, THUMB_Y, fmt(THUMB_SCALE)))
    lines.append("place name=thumbnailFrame symbol=S3_ThumbnailFrame layer=2")
    lines.append("place name=desc symbol=S3_ShapeDesc layer=3")
    lines += [line + " layer=1" for line in bar_places]
    area = Pen()
    area.fill("#00FFFFFF")
    area.rect(*MENU_AREA)
    lines += inline(area, "name=menuArea layer=1")
    lines.append("place name=menu symbol=S3_ShapeMenu y=%d layer=2" % STRIP_Y)
    lines.append("place name=rightWedge symbol=S3_BtnRightWedge x=%d y=%d scale=0.7 layer=3" % (W - 40, WEDGE_Y))
    lines.append("place name=leftWedge symbol=S3_BtnLeftWedge x=40 y=%d scale=0.7 layer=3" % WEDGE_Y)
    lines.append("place name=checkAnime symbol=S3_CheckAnime layer=5")
    lines.append("place name=errorAnime symbol=S3_ErrorAnime layer=5")
    return out + clip("S3_ShapeScreen", lines,
                      comment="The shape screen: the shape being made and the ways to make it.")


# ---------------------------------------------------------------- the mould


def tray(p, under=False):
    w, h = 744, 264
    top = "#FFFFB8CC" if not under else "#FFF59AB4"
    p.fill("#40A0405A")
    p.roundrect(-w / 2, -h / 2 + 12, w, h, 56)
    p.stroke(6, "#FFFFFFFF")
    p.linear(0, -h / 2, 0, h / 2, (0, lighter(top, 0.3)), (1, darker(top, 0.08)))
    p.roundrect(-w / 2, -h / 2, w, h, 56)
    p.nostroke()
    p.fill(alpha("#FFFFFFFF", 0.45))
    p.roundrect(-w / 2 + 30, -h / 2 + 12, w - 60, 18, 9)
    if under:
        p.fill(alpha(darker(top, 0.2), 0.5))
        for k in range(3):
            x = -252 + k * 252
            p.roundrect(x - 96, -96, 192, 192, 40)
        p.fill(alpha("#FFFFFFFF", 0.5))
        for k in range(3):
            p.circle(-252 + k * 252 - 50, -50, 14)


def mold_anime():
    well = Pen()
    well.fill("#38A0405A")
    well.roundrect(-6, -6, SIZE + 12, SIZE + 12, 70)
    out = clip("S3_Cavity", inline(well), comment="A cavity's place in the mould: the game adds its picture and pours.")
    mold = []
    t_body, t_place = picture("S3_TrayArt", [drawn(tray)])
    u_body, u_place = picture("S3_TrayUnderArt", [drawn(tray, True)])
    out += [t_body, "", u_body, ""]
    mold.append(t_place)
    for n, x in enumerate(CAVITY_X):
        mold.append("place name=image%d symbol=S3_Cavity x=%s y=%s scale=%s"
                    % (n, fmt(x - MOLD_CX), fmt(CAVITY_Y - MOLD_CY), fmt(CAVITY_SCALE)))
    out += clip("S3_Mold", mold) + clip("S3_TrayUnder", [u_place])
    shake = " ".join("key %d x=%s tween" % (f, fmt(MOLD_CX + (12 if k % 2 else -12)))
                     for k, f in enumerate(range(24, 41, 3)))
    body = ["label 1 none", "label 2 release"] + ["script %d stop" % f for f in MOLD_STOPS]
    body.append("place name=mold symbol=S3_Mold x=%s y=%s key 2 tween key 10 rotationX=90"
                % (fmt(MOLD_CX), fmt(MOLD_CY)))
    body.append("place symbol=S3_TrayUnder frames=10-71 layer=1 x=%s y=%s rotationX=90 tween key 20 rotationX=0 %s "
                "key 42 x=%s key 43 tween key 71 y=%s scale=1.35 alpha=0"
                % (fmt(MOLD_CX), fmt(MOLD_CY), shake, fmt(MOLD_CX), fmt(MOLD_CY - 330)))
    twinkle = Pen()
    twinkle.fill("#FFFFFFFF")
    twinkle.star(0, 0, 26, 7, n=4)
    twinkle.fill("#FFFFF3A0")
    twinkle.circle(0, 0, 6)
    tw_body, tw_place = picture("S3_TwinkleArt", [twinkle])
    out += [tw_body, ""] + clip("S3_Twinkle", [tw_place])
    # The chocolates come out twinkling.
    r = Rand(11)
    for k in range(9):
        x = CAVITY_X[k % 3] + r.range(10, SIZE * CAVITY_SCALE - 10)
        y = CAVITY_Y + r.range(0, SIZE * CAVITY_SCALE)
        first = 44 + 3 * (k // 3) + k % 3
        body.append("place symbol=S3_Twinkle frames=%d-%d layer=2 x=%s y=%s scale=0 tween key %d scale=1.2 tween "
                    "key %d scale=0" % (first, first + 14, fmt(x), fmt(y), first + 6, first + 14))
    return out + clip("S3_MoldAnime", body, frames=MOLD_STOPS[-1],
                      comment="The mould: still on frame 1; from \"release\" it turns over, shakes and lifts.")


def mold_menu():
    lines = []
    width = 40 + COLOR_PITCH * (len(COLORS) - 1) + 2 * COLOR_R
    backing = Pen()
    backing.fill("#00FFFFFF")
    backing.rect(0, -60, width, 120)
    lines += inline(backing)
    for n in range(len(COLORS)):
        lines.append("place name=btnChoco%d symbol=S3_BtnChoco%d x=%d layer=1" % (n, n, 20 + COLOR_R + n * COLOR_PITCH))
    lines.append("script 1 stop")
    for n in range(len(COLORS)):
        x = 20 + COLOR_R + n * COLOR_PITCH
        mark = Pen()
        mark.fill("#FFFFFFFF")
        mark.circle(x, 0, COLOR_R + 12)
        mark.nofill()
        mark.stroke(5, PINK)
        mark.circle(x, 0, COLOR_R + 12)
        mark.nostroke()
        mark.fill(PINK)
        mark.poly([(x - 12, -COLOR_R - 30), (x + 12, -COLOR_R - 30), (x, -COLOR_R - 16)])
        lines += inline(mark, "frames=%d" % (n + 1))
    return clip("S3_MoldMenu", lines, frames=len(COLORS), comment="The colour strip; frame n + 1 marks colour n.")


def banner(name, words, colour=PINK, extra=()):
    p = Pen()
    pill(p, 560, 70, "#30A0405A", 6, 5, lighter(colour, 0.45), colour)
    body, place = picture(name + "Art", [p], 1, 384, 200)
    return [body, ""] + clip(name, [place, text(words, 30, "#FFFFFFFF", 520, 384, 200)] + list(extra),
                             frames=48 if extra else None)


def pour_hint():
    """A finger taps a colour, then a cavity's pour button, again and again."""
    colour = (20 + COLOR_R + COLOR_PITCH, STRIP_Y + 8)
    pour = (CAVITY_X[0] + SIZE * CAVITY_SCALE / 2, POUR_Y)
    def press(x, y, first):
        return "key %d x=%s y=%s tween key %d y=%s tween key %d y=%s" % (
            first, fmt(x), fmt(y), first + 3, fmt(y + 12), first + 6, fmt(y))

    return ["place symbol=S3_Hand layer=1 x=%s y=%s alpha=0 tween key 6 alpha=1 %s key 20 tween %s key 44 tween "
            "key 48 alpha=0" % (fmt(colour[0]), fmt(colour[1]), press(colour[0], colour[1], 10),
                                press(pour[0], pour[1], 32))]


def cold():
    p = Pen()
    p.linear(0, 0, 0, H, (0, "#A0BFE6FF"), (1, "#40DFF2FF"))
    p.rect(0, 0, W, H)
    return bitmap_block("S3_ColdArt", p, W, H)


def backdrop():
    p = Pen()
    p.linear(0, 0, 0, H, (0, "#FFFFF3E6"), (1, "#FFFFE2D0"))
    p.rect(0, 0, W, H)
    r = Rand(3)
    for k in range(26):
        x, y = r.range(0, W), r.range(0, 800)
        p.fill(alpha(r.pick(["#FFFFC2D4", "#FFD9B08A", "#FFFFE08A"]), 0.35))
        p.heart(x, y, r.range(14, 26)) if k % 2 else p.circle(x, y, r.range(6, 12))
    return bitmap_block("S3_BackdropArt", p, W, H)


def main_scene():
    lines = []
    for name, first, last in SECTIONS:
        lines += ["label %d %s" % (first, name), "script %d stop" % last]
    lines.append("place symbol=S3_BackdropArt")
    f, l = SPAN["shape"]
    lines.append("place name=shape symbol=S3_ShapeScreen frames=%d-%d layer=2" % (f, l))
    mold_from, mold_to = SPAN["mold"][0], SPAN["release"][1]
    lines.append("place name=moldAnime symbol=S3_MoldAnime frames=%d-%d layer=4 y=40 tween key %d y=0"
                 % (mold_from, mold_to, mold_from + 5))
    lines.append("place name=moldDesc symbol=S3_MoldDesc frames=%d-%d layer=7" % SPAN["mold"])
    bar_lines, (bar, hint) = strip_bar(("mold", "いろを えらんでね"))
    lines.append("%s frames=%d-%d layer=5" % (bar, SPAN["mold"][0], SPAN["cool"][1]))
    lines.append("%s frames=%d-%d layer=5" % (hint, SPAN["mold"][0], SPAN["mold"][1]))
    tap_hint = text("タップすると とりだせるよ", 34, "#FF6AABDB", 600, 384, 930)
    lines.append("%s frames=%d-%d layer=5" % ((tap_hint,) + SPAN["cool"]))
    lines.append("place name=moldMenu symbol=S3_MoldMenu frames=%d-%d layer=6 y=%d"
                 % (SPAN["mold"][0], SPAN["cool"][1], STRIP_Y + 8))
    for n, x in enumerate(CAVITY_X):
        lines.append("place name=btnPour%d symbol=S3_BtnPour frames=%d-%d layer=6 x=%s y=%d"
                     % (n, SPAN["mold"][0], SPAN["mold"][1], fmt(x + SIZE * CAVITY_SCALE / 2), POUR_Y))
    lines.append("place name=btnNext symbol=S3_BtnNext frames=%d-%d layer=6 x=700 y=66 visible=false" % SPAN["mold"])
    lines.append("place symbol=S3_ColdArt frames=%d-%d layer=8 alpha=0 tween key %d alpha=1 key %d tween key %d alpha=0"
                 % (SPAN["cool"][0], SPAN["release"][1], SPAN["cool"][0] + 8, SPAN["release"][0] + 2,
                    SPAN["release"][0] + 10))
    lines.append("place symbol=S3_CoolDesc frames=%d-%d layer=10" % SPAN["cool"])
    lines.append("place name=snow symbol=S3_Layer frames=%d-%d layer=9 y=188" % (SPAN["cool"][0], SPAN["select"][1]))
    for n, x in enumerate(CAVITY_X):
        lines.append("place name=choco%d symbol=S3_Layer frames=%d-%d layer=3 x=%d y=%d scale=%s"
                     % (n, SPAN["release"][0], SPAN["place"][1], x, CAVITY_Y, fmt(CAVITY_SCALE)))
    lines += s3_deco_art.placements(SPAN)
    return bar_lines + clip("S3_MainScene", lines, frames=SECTIONS[-1][2],
                comment='The scene "main" of the chocolate game, placed as `main` on the sub-game clip.')


# ---------------------------------------------------------------- the facts


FACTS = """#pragma once
// What the chocolate game's art holds, for the code that must agree with it.
#include <array>
#include <cstdint>

namespace s3art {

// Ready-made shapes: buttons item0 to item%(last_shape)d, bitmaps S3_Shape0 to S3_Shape%(last_shape)d.
inline constexpr int SHAPE_NUM = %(shapes)d;
// Snow flake images P_Snow0 to P_Snow%(last_snow)d.
inline constexpr int SNOW_NUM = %(snow)d;
// The mould animation stops on these frames: at rest, turned over, lifted.
inline constexpr std::array<int, 3> MOLD_STOPS = {%(stops)s};

// The chocolate colours, ARGB, by number (buttons btnChoco0 to btnChoco%(last_colour)d).
inline constexpr std::array<std::uint32_t, %(colours)d> COLORS = {
    %(colour_list)s};

}  // namespace s3art
"""


def facts():
    return FACTS % dict(shapes=len(SHAPES), last_shape=len(SHAPES) - 1, snow=SNOW_NUM, last_snow=SNOW_NUM - 1,
                        stops=", ".join(str(f) for f in MOLD_STOPS), colours=len(COLORS),
                        last_colour=len(COLORS) - 1,
                        colour_list=", ".join("0x" + c[1:] for c in COLORS))


def scene():
    out = ['# The chocolate game\'s scene "main", first half, and where the second half\'s parts stand.', "",
           "# An empty clip that code fills.", "clip S3_Layer", "end", ""]
    out += [backdrop(), "", cold(), ""]
    out += buttons() + shape_menu() + bubbles() + shape_screen()
    out += mold_anime() + mold_menu()
    out += banner("S3_MoldDesc", "いろを えらんで ながしこもう", extra=pour_hint())
    out += banner("S3_CoolDesc", "ゆきで ひやして かためよう", "#FF6AABDB")
    out += main_scene()
    return out


def outputs():
    return {
        "assets/s3/s3_pieces.clips": "\n".join(pieces()),
        "assets/s3/s3_main.clips": "\n".join(scene()),
        "src/games/s3/S3_Art.h": facts(),
    }
