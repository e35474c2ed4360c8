"""The cupcake game's clip library: assets/s0/s0_pieces.clips (cups, doughs, creams,
sprinkles, decorations, lap designs, confetti) and assets/s0/s0_main.clips (the scene "main" of the
sub-game with its sections, strips, menus, oven and buttons).
"""
import math

import s0_items as items
from drawing import Pen, Rand, alpha, darker, fmt, lighter, scaled_lines, shape_block

# The scene clip is placed at (0, 188) on the sub-game clip: its y runs from -188 (top of the stage)
# to 836 (bottom). The oven backdrop and the confetti use the same numbers.
TOP = -188
W = 768

BRUSH_COLORS = ["#FF8A3E21", "#FFFFEACE", "#FFED709E", "#FFFFA63C", "#FFA2D251", "#FF69A9F5", "#FFB470FF"]


def bitmap_block(name, pen, width, height):
    """A picture drawn once when the library is checked: large still art costs a copy a frame
    instead of being drawn again."""
    return "\n".join(
        ["bitmap %s width=%d height=%d smoothing=true" % (name, width, height)] + indent(pen.lines) + ["end"]
    )


def drawn(fn, *args):
    p = Pen()
    fn(p, *args)
    return p


def indent(lines, n=2):
    return [" " * n + line for line in lines]


def inline(pen, attrs=""):
    head = "shape" + (" " + attrs if attrs else "")
    return [head] + indent(pen.lines) + ["end"]


def picture(name, pens, s=1, ox=0, oy=0):
    """Drawings shown together, scaled by s and moved by (ox, oy), drawn once into a bitmap at the
    size they are shown: still art that appears or moves is then copied instead of rasterised.
    Returns the bitmap and its placement line."""
    x0, y0, x1, y1 = Union(pens).bounds()
    # whole pixels, one more each side for antialiasing, so that it lands as the vectors would
    left, top = math.floor(x0 * s + ox) - 1, math.floor(y0 * s + oy) - 1
    width, height = math.ceil(x1 * s + ox) + 1 - left, math.ceil(y1 * s + oy) + 1 - top
    p = Pen()
    p.lines = [line for q in pens for line in scaled_lines(q.lines, s, ox - left, oy - top)]
    return bitmap_block(name, p, width, height), "place symbol=%s x=%d y=%d" % (name, left, top)


def icon(name, pens, box, cx=0, cy=0):
    """A menu or strip icon: the drawings fitted into a box x box square centred on (cx, cy), as a
    picture; a menu opening would otherwise rasterise all of its vector art in one frame."""
    x0, y0, x1, y1 = Union(pens).bounds()
    s = min(box / (x1 - x0), box / (y1 - y0))
    return picture(name, pens, s, cx - (x0 + x1) / 2 * s, cy - (y0 + y1) / 2 * s)


# Drawings larger than this are drawn again every frame instead of being kept as a raster.
MAX_RASTER_PIXELS = 512 * 512


def picture_frames(name, prefix, fns, width, height, note):
    """A clip stopped on frame 1 that shows picture n (fns[n] drawn at width x height, its origin
    at the clip's) on frame n + 1."""
    out, lines = [], ["script 1 stop"]
    for n, fn in enumerate(fns):
        out += [bitmap_block("%s%d" % (prefix, n), drawn(fn), width, height), ""]
        lines.append("place symbol=%s%d frames=%d" % (prefix, n, n + 1))
    return out + ["# " + note, "clip %s frames=%d" % (name, len(fns))] + indent(lines) + ["end", ""]


def shape_symbol(name, pen):
    x0, y0, x1, y1 = pen.bounds()
    if pen.lines and (x1 - x0) * (y1 - y0) > MAX_RASTER_PIXELS:
        raise SystemExit("%s is %d x %d: split it or make it a bitmap" % (name, x1 - x0, y1 - y0))
    return shape_block(name, pen)


def catalogue(name, layers, frames_note):
    """A clip that shows piece n on frame n + 1, stopped: the game picks the frame. layers are
    (symbol prefix, drawings) drawn one over the other."""
    out = []
    for prefix, pens in layers:
        for n, pen in enumerate(pens):
            out.append(shape_symbol("%s%d" % (prefix, n), pen))
            out.append("")
    count = len(layers[0][1])
    out.append("# %s" % frames_note)
    out.append("clip %s frames=%d" % (name, count))
    out.append("  script 1 stop")
    for n in range(count):
        for prefix, _ in layers:
            out.append("  place symbol=%s%d frames=%d" % (prefix, n, n + 1))
    out.append("end")
    out.append("")
    return out


def pieces():
    cups = [drawn(items.draw_cup, n) for n in range(len(items.CUPS))]
    doughs = [drawn(items.draw_dough, n) for n in range(len(items.DOUGHS))]
    baked = [drawn(items.draw_baked, n) for n in range(len(items.DOUGHS))]
    creams = [drawn(items.draw_cream, n) for n in range(len(items.CREAMS))]
    sprinkles = [drawn(f) for f in items.SPRINKLES]
    deco_drawings, upright = items.decorations()
    decos = [drawn(f) for f in deco_drawings]
    laps = [drawn(f) for f in items.LAPS]
    plates = [drawn(f) for f in items.LAP_PLATES]
    out = ["# The cupcake game's pieces.", ""]
    out += catalogue("S0_Cup", [("S0_CupArt", cups)], "Paper cups; the origin is the middle of the rim.")
    out += catalogue("S0_Dough", [("S0_DoughArt", doughs)], "Raw doughs, sitting on the rim of a cup.")
    out += catalogue("S0_Baked", [("S0_BakedArt", baked)], "Baked doughs, the risen tops of the cupcakes.")
    out += catalogue("S0_Cream", [("S0_CreamArt", creams)], "Creams; the origin is the middle of the swirl.")
    out += catalogue("S0_Sprinkle", [("S0_SprinkleArt", sprinkles)], "Sprinkles, a handful around the origin.")
    out += catalogue(
        "S0_Deco",
        [("S0_DecoArt", decos)],
        "Decorations; %s stand upright on the foot of their stick (the origin)."
        % " and ".join("%d to %d" % run for run in runs(upright)),
    )
    out += catalogue(
        "S0_Lap",
        [("S0_LapArt", laps), ("S0_LapPlate", plates)],
        "Lap designs, behind the cupcake in the picture's coordinates.",
    )
    out += confetti()
    return out, dict(
        cups=cups,
        doughs=doughs,
        baked=baked,
        creams=creams,
        sprinkles=sprinkles,
        decos=decos,
        upright=upright,
        laps=laps,
        plates=plates,
    )


def runs(numbers):
    """Sorted numbers as (first, last) of each run of consecutive ones."""
    out = []
    for n in sorted(numbers):
        if out and out[-1][1] == n - 1:
            out[-1] = (out[-1][0], n)
        else:
            out.append((n, n))
    return out


FACTS = """#pragma once
// What the cupcake game's art holds, for the code that must agree with it: the choices of each
// strip and menu (a button and a frame of the piece's clip each), the pen colours and the
// decorations that stand upright.
#include <array>
#include <cstdint>

namespace s0art {

inline constexpr int CUP_NUM = %(cups)d;
inline constexpr int DOUGH_NUM = %(doughs)d;
inline constexpr int LAP_NUM = %(laps)d;
inline constexpr int CREAM_NUM = %(creams)d;
inline constexpr int SPRINKLE_NUM = %(sprinkles)d;
inline constexpr int DECO_NUM = %(decos)d;

// ARGB, one pen button each.
inline constexpr std::array<std::uint32_t, %(pens)d> BRUSH_COLORS = {
    %(colours)s};

// Decorations that stand on the foot of their stick (candles, flags): placed unturned.
constexpr bool isUpright(int n) { return %(upright)s; }

}  // namespace s0art
"""


def facts(art):
    """The generated header the cupcake game's code reads."""
    return FACTS % dict(
        cups=len(art["cups"]),
        doughs=len(art["doughs"]),
        laps=len(art["laps"]),
        creams=len(art["creams"]),
        sprinkles=len(art["sprinkles"]),
        decos=len(art["decos"]),
        pens=len(BRUSH_COLORS),
        colours=", ".join("0x" + c[1:] for c in BRUSH_COLORS),
        upright=" || ".join("(n >= %d && n <= %d)" % run for run in runs(art["upright"])),
    )


def confetti():
    out = ["# Confetti pieces, drawn once into bitmaps for the particles."]
    p = Pen()
    p.linear(0, 0, 0, 10, (0, "#FFFF8FB1"), (1, "#FFFF5C8A"))
    p.roundrect(0, 0, 16, 10, 2)
    p.fill("#80FFFFFF")
    p.rect(2, 2, 8, 2)
    out += ["bitmap P_Paper0 width=16 height=10 smoothing=true"] + indent(p.lines) + ["end", ""]
    p = Pen()
    p.fill("#FFFFD23C")
    p.star(8, 8, 8, 3.6)
    p.fill("#FF7FC8F5")
    p.circle(8, 8, 2.2)
    out += ["bitmap P_Paper1 width=16 height=16 smoothing=true"] + indent(p.lines) + ["end", ""]
    return out


# ---------------------------------------------------------------- buttons


def tile_shape(w, h, face="#FFFFFFFF", edge="#FFFFC2D4"):
    p = Pen()
    p.fill("#26A0405A")
    p.roundrect(-w / 2, -h / 2 + 5, w, h, 18)
    p.stroke(4, edge)
    p.linear(0, -h / 2, 0, h / 2, (0, "#FFFFFFFF"), (1, face))
    p.roundrect(-w / 2, -h / 2, w, h, 18)
    p.nostroke()
    return p


def pill(p, w, h, shade, drop, edge, top, bottom):
    """A w x h capsule centred on the origin, white-edged, shaded from top to bottom colour, with
    its shadow drop pixels below."""
    p.fill(shade)
    p.roundrect(-w / 2, -h / 2 + drop, w, h, h / 2)
    p.stroke(edge, "#FFFFFFFF")
    p.linear(0, -h / 2, 0, h / 2, (0, top), (1, bottom))
    p.roundrect(-w / 2, -h / 2, w, h, h / 2)
    p.nostroke()


def button(name, body_lines, comment=None):
    out = ["# " + comment] if comment else []
    out += ["clip %s base=CButton" % name] + indent(body_lines) + ["end", ""]
    return out


def growing_in(name, instance, symbol):
    """A clip that holds one button, for an entry animation that scales the button up from
    nothing: the animation scales this clip instead of the button, since a pressed button returns
    to the scale it had when pressed, and one pressed while still small would stay small."""
    return ["clip %s" % name, "  place name=%s symbol=%s" % (instance, symbol), "end", ""]


def icon_button(name, icon_name, pen, box, tile=84, face="#FFFFF7FA"):
    picture, place = icon(icon_name, [pen], box)
    return [picture, ""] + button(name, inline(tile_shape(tile, tile, face)) + [place])


def round_button(name, colour, draw_icon, r=46):
    p = Pen()
    p.ball(r, lighter(colour, 0.45), colour)
    draw_icon(p)
    return button(name, inline(p))


def undo_icon(p, mirror=1):
    with p.at(0, 0, sx=mirror, sy=1):
        p.nofill()
        p.stroke(9, "#FFFFFFFF")
        p.path([("M", -14, -10), ("C", 10, -24, 30, -4, 20, 14), ("C", 14, 24, 0, 26, -8, 20)])
        p.nostroke()
        p.fill("#FFFFFFFF")
        p.poly([(-30, -10), (-8, -28), (-6, 6)])


def arrow_icon(p, direction):
    p.fill("#FFFF6B8E")
    with p.at(0, 0, sx=direction, sy=1):
        p.poly([(-8, -14), (12, 0), (-8, 14)])


def pen_button(n):
    c = BRUSH_COLORS[n]
    p = tile_shape(78, 84)
    p.stroke(3, darker(c, 0.35))
    p.fill(c)
    p.path([("M", -16, -30), ("L", 16, -30), ("L", 12, 10), ("L", 0, 30), ("L", -12, 10), ("Z",)])
    p.nostroke()
    p.fill("#FFFFFFFF" if n != 1 else "#FFF2C8A0")
    p.roundrect(-18, -36, 36, 12, 5)
    p.fill(alpha("#FFFFFFFF", 0.55))
    p.roundrect(-10, -22, 5, 26, 2.5)
    return button("S0_BtnPen%d" % n, inline(p))


def tab_button(m, colour, art):
    p = Pen()
    p.fill("#30A0405A")
    p.roundrect(-82, -46, 164, 100, 28)
    p.stroke(5, "#FFFFFFFF")
    p.linear(0, -50, 0, 50, (0, lighter(colour, 0.4)), (1, colour))
    p.roundrect(-82, -50, 164, 100, 28)
    p.nostroke()
    picture, place = icon("S0_TabIcon%d" % m, [art], 76)
    return [picture, ""] + button("S0_BtnMenu%d" % m, inline(p) + [place])


def buttons(art):
    out = ["# ---- buttons (made by CButton; their ids come from the instance names) ----", ""]
    out += button(
        "S0_Tile",
        inline(tile_shape(116, 124)),
        "A strip tile: the strip's highlight takes its shape when it is the chosen one.",
    )
    for n, pen in enumerate(art["creams"]):
        out += icon_button("S0_BtnCream%d" % n, "S0_CreamIcon%d" % n, pen, 68)
    for n, pen in enumerate(art["sprinkles"]):
        out += icon_button("S0_BtnSprinkle%d" % n, "S0_SprinkleIcon%d" % n, pen, 64)
    for n, pen in enumerate(art["decos"]):
        out += icon_button("S0_BtnDeco%d" % n, "S0_DecoIcon%d" % n, pen, 66)
    for n in range(len(BRUSH_COLORS)):
        out += pen_button(n)
    tabs = [
        ("#FFFF9FC0", art["creams"][6]),
        ("#FFFFD86B", art["sprinkles"][0]),
        ("#FF8FDCB8", art["decos"][0]),
        ("#FFC3A8F5", pen_icon()),
    ]
    for m, (c, a) in enumerate(tabs):
        out += tab_button(m, c, a)
    out += round_button("S0_BtnUndo", "#FF7FC8F5", lambda p: undo_icon(p, 1))
    out += growing_in("S0_UndoIn", "a_btnUndo", "S0_BtnUndo")
    out += round_button("S0_BtnRedo", "#FF7FC8F5", lambda p: undo_icon(p, -1))
    out += growing_in("S0_RedoIn", "a_btnRedo", "S0_BtnRedo")
    out += round_button("S0_ArrowLeft", "#FFFFFFFF", lambda p: arrow_icon(p, -1), r=30)
    out += round_button("S0_ArrowRight", "#FFFFFFFF", lambda p: arrow_icon(p, 1), r=30)
    out += next_button()
    p = Pen()
    pill(p, 340, 100, "#33A0405A", 4, 6, "#FFFFA0BE", "#FFFF5C8A")
    p.fill("#FFFFFFFF")
    p.heart(-110, 0, 46)
    lines = inline(p) + [
        'text text="アルバムへ" size=40 bold=true color=#FFFFFFFF align=center width=250 height=56 x=-80 y=-28'
    ]
    out += button("S0_BtnSave", lines)
    out += growing_in("S0_SaveIn", "a_btnSave", "S0_BtnSave")
    return out


def next_button():
    """On to the next step: a big round arrow in the top right corner."""
    p = Pen()
    p.fill("#33A0405A")
    p.circle(0, 6, 56)
    p.stroke(6, "#FFFFFFFF")
    p.radial(-16, -20, 80, (0, "#FFFFB0C8"), (1, "#FFFF5C8A"))
    p.circle(0, 0, 56)
    p.nostroke()
    p.fill("#FFFFFFFF")
    p.poly([(-26, -12), (4, -12), (4, -30), (32, 0), (4, 30), (4, 12), (-26, 12)])
    return button(
        "S0_BtnNext",
        inline(p) + ['text text="つぎへ" size=22 bold=true color=#FFFF5C8A align=center width=120 height=30 x=-60 y=60'],
    )


def pen_icon():
    p = Pen()
    with p.at(0, 0, rot=35):
        p.stroke(4, "#FF7A4AC0")
        p.fill("#FFB470FF")
        p.path([("M", -22, -44), ("L", 22, -44), ("L", 16, 14), ("L", 0, 44), ("L", -16, 14), ("Z",)])
        p.nostroke()
        p.fill("#FFFFFFFF")
        p.roundrect(-24, -52, 48, 14, 6)
    p.fill("#FFED709E")
    p.circle(-30, 40, 8)
    p.fill("#FFFFA63C")
    p.circle(-12, 48, 6)
    return p


# ---------------------------------------------------------------- strips


class Union:
    """The bounds of several drawings shown together."""

    def __init__(self, pens):
        bs = [p.bounds() for p in pens]
        self.bb = (min(b[0] for b in bs), min(b[1] for b in bs), max(b[2] for b in bs), max(b[3] for b in bs))

    def bounds(self):
        return self.bb


def strip(name, icon_name, count, layers, box, select_colour, comment):
    """A strip of tiles, one a choice, with the choice's picture (layers of drawings) on each."""
    pitch = 136
    width = 12 + count * pitch
    lines = []
    sel = Pen()
    sel.linear(0, -64, 0, 64, (0, lighter(select_colour, 0.5)), (1, select_colour))
    sel.rect(0, -66, width, 132)
    lines += inline(sel, "name=select layer=1")
    for n in range(count):
        x = 12 + pitch / 2 + n * pitch - 4
        lines.append("place name=%s%d symbol=S0_Tile x=%s y=0" % (name, n, fmt(x)))
    pictures = []
    for n in range(count):
        x = 12 + pitch / 2 + n * pitch - 4
        picture, place = icon("%s%d" % (icon_name, n), [pens[n] for pens in layers], box, x, 0)
        pictures += [picture, ""]
        lines.append(place + " layer=2")
    return pictures + ["# " + comment, "clip S0_%sMenu" % name[3:]] + indent(lines) + ["end", ""]


# ---------------------------------------------------------------- decoration menu


def deco_list(art):
    """The list: frame 1 closed, frames 2 to 5 the creams, sprinkles, decorations and pens."""
    lines = ["script 1 stop", "script 2 stop", "script 3 stop", "script 4 stop", "script 5 stop"]
    menus = [
        ("S0_BtnCream", len(art["creams"])),
        ("S0_BtnSprinkle", len(art["sprinkles"])),
        ("S0_BtnDeco", len(art["decos"])),
    ]
    for m, (sym, count) in enumerate(menus):
        for k in range(count):
            col, row = k // 2, k % 2
            lines.append(
                "place name=btnDeco%d symbol=%s%d frames=%d x=%d y=%d"
                % (k, sym, k, m + 2, 48 + col * 96, 262 + row * 96)
            )
    for k in range(len(BRUSH_COLORS)):
        lines.append("place name=btnDeco%d symbol=S0_BtnPen%d frames=5 x=%d y=484" % (k, k, 48 + k * 90))
    return ["clip S0_DecoList frames=5"] + indent(lines) + ["end", ""]


def deco_bg():
    lines = ["script 1 stop", "script 2 stop", "script 3 stop", "script 4 stop", "script 5 stop"]
    colours = ["#FFFFD6E4", "#FFFFF0BE", "#FFD2F3E4", "#FFE6DCFF"]
    pictures = []
    for m, c in enumerate(colours):
        p = Pen()
        top, bottom = (196, 424) if m < 3 else (426, 542)
        p.fill("#30A0405A")
        p.roundrect(-60, top + 6, W, bottom - top, 30)
        p.stroke(5, "#FFFFFFFF")
        p.linear(0, top, 0, bottom, (0, lighter(c, 0.5)), (1, c))
        p.roundrect(-60, top, W, bottom - top, 30)
        p.nostroke()
        p.fill(alpha("#FFFFFFFF", 0.5))
        for x in range(-40, 700, 48):
            p.circle(x, top + 12, 5)
        panel, place = picture("S0_DecoPanel%d" % m, [p])  # drawn in full the frame a menu opens
        pictures += [panel, ""]
        lines.append("%s frames=%d" % (place, m + 2))
    return pictures + ["clip S0_DecoBG frames=5"] + indent(lines) + ["end", ""]


def deco_menu():
    p = Pen()
    p.fill("#40FFFFFF")
    p.roundrect(-52, 712, W - 16, 116, 40)
    lines = inline(p)
    lines += ["place name=bg symbol=S0_DecoBG", "place name=list symbol=S0_DecoList layer=1"]
    for m in range(4):
        lines.append("place name=a_btnMenu%d symbol=S0_BtnMenu%d layer=2 x=%d y=770" % (m, m, 36 + m * 192))
    lines += [
        "place name=left symbol=S0_ArrowLeft layer=3 x=-30 y=310",
        "place name=right symbol=S0_ArrowRight layer=3 x=678 y=310",
    ]
    return (
        ["# The decoration menu: tabs along the bottom, the open menu's panel and list above them.", "clip S0_DecoMenu"]
        + indent(lines)
        + ["end", ""]
    )


# ---------------------------------------------------------------- oven and baking


def oven():
    p = Pen()
    # kitchen wall and floor, from the top of the stage to the bottom
    p.linear(0, 0, 0, 960, (0, "#FFFFF4E6"), (1, "#FFFFE6D2"))
    p.rect(0, 0, W, 1212)
    p.fill("#FFFFE2EC")
    for y in range(0, 960, 64):
        for x in range(0 if (y // 64) % 2 == 0 else 32, W, 64):
            p.rect(x, y, 32, 32)
    p.linear(0, 960, 0, 1212, (0, "#FFE8B07A"), (1, "#FFC88A58"))
    p.rect(0, 960, W, 252)
    p.fill(alpha("#FFFFFFFF", 0.25))
    for y in (990, 1060, 1130):
        p.rect(0, y, W, 6)
    # the oven
    p.fill("#30602A20")
    p.roundrect(30, 182, 708, 770, 44)
    p.stroke(6, "#FFB8443E")
    p.linear(0, 170, 0, 930, (0, "#FFFF8A7A"), (1, "#FFF0625A"))
    p.roundrect(36, 170, 696, 760, 44)
    p.nostroke()
    p.fill("#FFFFF4E6")
    p.roundrect(60, 190, 648, 96, 24)
    for x, c in ((130, "#FFFFD23C"), (230, "#FF7FC8F5"), (638, "#FF8FDCB8")):
        p.stroke(4, "#FFB8443E")
        p.fill(c)
        p.circle(x, 238, 30)
        p.nostroke()
        p.fill("#FFFFFFFF")
        p.roundrect(x - 4, 214, 8, 22, 4)
    p.fill("#FF4A3A46")
    p.roundrect(330, 212, 210, 52, 14)
    p.fill("#FFFF9F6B")
    for k in range(4):
        p.roundrect(348 + k * 48, 222, 34, 32, 6)
    # the door and its window
    p.stroke(5, "#FFB8443E")
    p.fill("#FFFF9A8A")
    p.roundrect(60, 300, 648, 580, 36)
    p.nostroke()
    p.fill("#FFFFF4E6")
    p.roundrect(200, 306, 368, 22, 11)
    p.stroke(8, "#FFFFF4E6")
    p.linear(0, 340, 0, 840, (0, "#F03A2A30"), (1, "#F0603A2E"))
    p.roundrect(84, 340, 600, 500, 26)
    p.nostroke()
    p.fill("#30FFFFFF")
    p.poly([(140, 340), (240, 340), (110, 840), (84, 840), (84, 560)])
    p.poly([(300, 340), (340, 340), (190, 840), (150, 840)])
    # feet
    p.fill("#FF8A4A40")
    p.roundrect(80, 926, 70, 34, 10)
    p.roundrect(618, 926, 70, 34, 10)
    # a heart on the door for the little bakers
    p.fill("#FFFFFFFF")
    p.heart(384, 862, 30)
    return bitmap_block("S0_OvenArt", p, W, 1212)


def bake_cup():
    """The cupcake in the oven: stopped until the bake animation plays it from "action"."""
    lines = [
        "label 1 idle",
        "label 2 action",
        "script 1 stop",
        "script 96 stop",
        "place name=cup symbol=S0_Cup",
        "place name=dough symbol=S0_Dough layer=1 key 2 tween key 40 "
        "scaleY=1.35 y=-8 tween key 64 scaleY=1.6 y=-16 alpha=0",
        "place name=baked symbol=S0_Baked layer=2 alpha=0 scale=0.55 key 30 "
        "tween key 70 alpha=1 scale=1.08 tween key 80 scale=0.97 tween key 88 scale=1",
    ]
    return ["clip S0_BakeCup frames=96"] + indent(lines) + ["end", ""]


def bake_scene():
    """175 frames inside the oven window (600 x 500): the oven warms up, the dough rises from frame
    68 (the game plays the cup's "action" there), steam puffs, and a ding when it is done."""
    lines = ["script 68 call S0_BakeScene.rise", "script 175 stop"]
    inside = Pen()
    inside.linear(0, 0, 0, 500, (0, "#FF5A2A22"), (1, "#FF8A4A2E"))
    inside.roundrect(0, 0, 600, 500, 26)
    inside.fill("#40FFC080")
    for y in (120, 250):
        inside.rect(20, y, 560, 4)
    glow = Pen()
    glow.radial(300, 300, 320, (0, "#C0FFC060"), (0.6, "#50FF8A3A"), (1, "#00FF8A3A"))
    glow.roundrect(0, 0, 600, 500, 26)
    symbols = [
        bitmap_block("S0_OvenInsideArt", inside, 600, 500),
        "",
        bitmap_block("S0_OvenGlowArt", glow, 600, 500),
        "",
    ]
    lines.append("place symbol=S0_OvenInsideArt")
    lines.append(
        "place name=glow symbol=S0_OvenGlowArt alpha=0.15 tween key 68 alpha=0.85 tween key 90 alpha=0.65 "
        "tween key 110 alpha=0.9 tween key 140 alpha=0.7 tween key 175 alpha=0.8"
    )
    for y, name in ((24, "heaterTop"), (470, "heaterBottom")):
        h = Pen()
        h.nofill()
        h.stroke(10, "#FFFF5A3A")
        segs = [("M", 40, y)]
        for k in range(1, 15):
            segs.append(("L", 40 + k * 37, y + (10 if k % 2 else -10)))
        h.path(segs)
        h.stroke(4, "#FFFFD08A")
        h.path(segs)
        keys = " ".join("key %d alpha=%s tween" % (f, "1" if (f // 12) % 2 else "0.45") for f in range(12, 175, 12))
        art, place = picture("S0_Oven%sArt" % (name[0].upper() + name[1:]), [h])  # the scene fades in with them
        symbols += [art, ""]
        lines.append("%s name=%s alpha=0.2 tween %s key 175 alpha=1" % (place, name, keys))
    rack = Pen()
    rack.fill("#FFB8B0B8")
    rack.roundrect(40, 428, 520, 10, 5)
    for x in range(60, 560, 40):
        rack.rect(x, 432, 4, 22)
    art, place = picture("S0_OvenRackArt", [rack])
    symbols += [art, ""]
    lines.append(place)
    lines.append("place name=cup symbol=S0_BakeCup layer=1 x=300 y=250 scale=0.68")
    r = Rand(9)
    for k in range(6):
        x = 180 + k * 48
        start = 96 + k * 11
        s = Pen()
        s.fill("#B0FFFFFF")
        s.circle(0, 0, 22)
        s.circle(16, -10, 16)
        s.circle(-14, -8, 14)
        lines += inline(
            s,
            "layer=2 frames=%d-%d x=%d y=150 alpha=0 scale=0.5 tween key %d y=90 alpha=0.8 scale=1 tween "
            "key %d y=20 alpha=0 scale=1.4" % (start, min(175, start + 40), x, start + 12, min(175, start + 40)),
        )
        r.next()
    for k, (x, y) in enumerate(((120, 90), (480, 110), (90, 300), (520, 320), (300, 40))):
        st = Pen()
        st.fill("#FFFFF6A0")
        st.rounded_star(0, 0, 26, 11)
        st.fill("#FFFFFFFF")
        st.circle(0, 0, 6)
        lines += inline(
            st,
            "layer=3 frames=%d-175 x=%d y=%d scale=0 tween key %d scale=1.2 rotation=30 tween key %d scale=1 "
            "rotation=0" % (150 + k * 2, x, y, 156 + k * 2, 162 + k * 2),
        )
    ding = Pen()
    ding.stroke(6, "#FFFFFFFF")
    ding.fill("#FFFF6B8E")
    ding.roundrect(-150, -40, 300, 80, 40)
    ding.nostroke()
    lines += inline(ding, "layer=4 frames=152-175 x=300 y=70 scale=0.2 tween key 158 scale=1.1 tween key 162 scale=1")
    lines.append(
        'text layer=5 frames=152-175 text="やけたよ！" size=44 bold=true color=#FFFFFFFF align=center width=300 '
        "height=60 x=150 y=40 alpha=0 tween key 158 alpha=1"
    )
    return symbols + ["clip S0_BakeScene frames=175"] + indent(lines) + ["end", ""]


# ---------------------------------------------------------------- the cupcake being decorated


# The area in which a touch places decorations, in the picture's coordinates.
GUIDE = (24, 30, 516, 700)
GUIDE_EDGE = 3  # the dots stand this far out of the area


def guide():
    """The dotted frame of the area: four thin bitmaps, one an edge, cheap to copy every frame.
    Together their bounds are the area's, which is what a touch is tested against."""
    x0, y0, x1, y1 = GUIDE
    e = GUIDE_EDGE
    w, h = x1 - x0 + 2 * e, y1 - y0 + 2 * e
    edges = [
        ("Top", 0, 0, w, 2 * e),
        ("Bottom", 0, h - 2 * e, w, 2 * e),
        ("Left", 0, 0, 2 * e, h),
        ("Right", w - 2 * e, 0, 2 * e, h),
    ]
    out, lines = [], []
    step = 26
    for side, ex, ey, ew, eh in edges:
        p = Pen()
        p.fill("#C0FFFFFF")
        with p.at(-ex, -ey):
            if side in ("Top", "Bottom"):
                for x in range(40, w - 40, step):
                    p.roundrect(x, ey, 14, 2 * e, e)
            else:
                for y in range(40, h - 40, step):
                    p.roundrect(ex, y, 2 * e, 14, e)
        out += [bitmap_block("S0_Guide%sArt" % side, p, ew, eh), ""]
        lines.append("place symbol=S0_Guide%sArt x=%d y=%d" % (side, ex, ey))
    return out + ["clip S0_Guide"] + indent(lines) + ["end", ""]


def cake():
    lines = [
        "place name=lap symbol=S0_Lap",
        "place name=cup symbol=S0_Cup layer=1 x=270 y=400",
        "place name=dough symbol=S0_Baked layer=2 x=270 y=400",
        "place name=deco symbol=S0_Layer layer=3",
        "place name=guide symbol=S0_Guide layer=4 x=%d y=%d" % (GUIDE[0] - GUIDE_EDGE, GUIDE[1] - GUIDE_EDGE),
    ]
    return (
        ["# The cupcake being decorated, in the picture's coordinates (540 x 720).", "clip S0_Cake"]
        + indent(lines)
        + ["end", ""]
    )


# ---------------------------------------------------------------- the scene


SECTIONS = [("cup", 1, 12), ("dough", 13, 24), ("bake", 25, 30), ("deco", 31, 42), ("lap", 43, 54), ("finish", 55, 72)]
BANNERS = {
    "cup": "カップをえらんでね",
    "dough": "きじをえらんでね",
    "bake": "オーブンでやこう",
    "deco": "すきにかざろう！",
    "lap": "おさらをえらんでね",
    "finish": "できあがり！",
}


def background():
    p = Pen()
    with p.at(0, -TOP):
        draw_background(p)
    return bitmap_block("S0_BackgroundArt", p, W, 1024)


def draw_background(p):
    p.linear(0, TOP, 0, 612, (0, "#FFFFEAF1"), (1, "#FFFFF6EA"))
    p.rect(0, TOP, W, 800)
    p.fill("#FFFFF9FB")
    for x in range(0, W, 96):
        p.rect(x, TOP, 48, 800)
    p.fill(alpha("#FFFFC2D4", 0.55))
    for k, y in enumerate(range(TOP + 60, 600, 110)):
        for x in range(48 if k % 2 else 0, W + 48, 96):
            p.circle(x, y, 9)
    # the counter the cupcake stands on
    p.fill("#FFF2B888")
    p.rect(0, 600, W, 236)
    p.fill("#FFFFD3A8")
    p.rect(0, 600, W, 22)
    p.fill(alpha("#FFFFFFFF", 0.3))
    for y in (660, 720, 780):
        p.rect(0, y, W, 5)
    # a string of little flags along the top
    p.nofill()
    p.stroke(3, "#FFE0A0B0")
    p.path([("M", 0, TOP + 112), ("Q", W / 2, TOP + 170, W, TOP + 112)])
    p.nostroke()
    colours = ["#FFFF8FB1", "#FFFFD86B", "#FF8FDCB8", "#FF9FCBFF", "#FFC3A8F5"]
    for k in range(13):
        x = 30 + k * 59
        t = x / W
        y = TOP + 112 + 58 * 2 * t * (1 - t)
        p.fill(colours[k % len(colours)])
        p.poly([(x - 16, y - 2), (x + 16, y - 2), (x, y + 30)])


def banner_symbols():
    p = Pen()
    pill(p, 420, 76, "#30A0405A", 6, 5, "#FFFFA8C4", "#FFFF6B96")
    p.fill("#FFFFFFFF")
    p.heart(-178, 0, 24)
    p.heart(178, 0, 24)
    body, place = picture("S0_BannerArt", [p])  # a banner drops in at every section's start
    out = [body, ""]
    for section, text in BANNERS.items():
        text_line = (
            'text text="%s" size=36 bold=true color=#FFFFFFFF align=center width=340 height=52 x=-170 y=-26' % text
        )
        out += ["clip S0_Banner_%s" % section] + indent([place, text_line]) + ["end", ""]
    return out


def strip_bar():
    p = Pen()
    p.fill("#30A0405A")
    p.rect(0, 662, W, 174)
    p.fill("#E6FFFFFF")
    p.rect(0, 668, W, 168)
    p.fill("#FFFFC2D4")
    for x in range(0, W + 32, 32):
        p.circle(x, 668, 12)
    p.fill("#E6FFFFFF")
    p.rect(0, 668, W, 6)
    return shape_block("S0_StripBarArt", p)


def sparkles():
    lines = []
    for k, (x, y, c) in enumerate(
        (
            (90, 40, "#FFFFD23C"),
            (680, 80, "#FFFF8FB1"),
            (60, 420, "#FF7FC8F5"),
            (700, 380, "#FFFFD23C"),
            (120, 560, "#FFFF8FB1"),
            (650, 540, "#FF8FDCB8"),
        )
    ):
        p = Pen()
        p.fill(c)
        p.star(0, 0, 30, 8, n=4)
        p.fill("#FFFFFFFF")
        p.circle(0, 0, 6)
        lines += inline(
            p,
            "x=%d y=%d scale=0 tween key %d scale=1.3 tween key %d scale=0.8 tween key %d scale=1.1 tween "
            "key 40 scale=0.9 rotation=45" % (x, y, 4 + k, 10 + k, 16 + k),
        )
    return ["clip S0_Sparkles frames=40", "  script 40 gotoAndPlay 18"] + indent(lines) + ["end", ""]


def main_scene():
    lines = []
    for name, first, last in SECTIONS:
        lines.append("label %d %s" % (first, name))
        lines.append("script %d stop" % last)
    lines.append("place symbol=S0_BackgroundArt y=%d" % TOP)
    for name, first, last in SECTIONS:
        drop, settle = (first + 6, first + 9) if last - first >= 9 else (first + 3, last)
        lines.append(
            "place symbol=S0_Banner_%s layer=8 frames=%d-%d x=384 y=-240 tween key %d y=-130 tween key %d y=-140"
            % (name, first, last, drop, settle)
        )
    # cup and dough: the preview drops in, the strip rises from below
    lines.append("place symbol=S0_StripBarArt layer=4 frames=1-24 y=200 tween key 6 y=0")
    lines.append("place symbol=S0_StripBarArt layer=4 frames=43-54 y=200 tween key 48 y=0")
    lines.append(
        "place name=cup symbol=S0_Cup layer=3 frames=1-24 x=384 y=-300 tween key 7 y=250 scaleX=1.12 scaleY=0.9 "
        "tween key 10 y=240 scale=1 key 13 tween key 18 y=270 tween key 24 y=270"
    )
    lines.append(
        "place name=dough symbol=S0_Dough layer=3 frames=13-24 x=384 y=-120 alpha=0 scale=0.7 tween key 18 y=270 "
        "alpha=1 scaleX=1.15 scaleY=0.8 tween key 21 scaleX=0.95 scaleY=1.1 tween key 24 scale=1"
    )
    lines.append("place name=cupMenu symbol=S0_CupMenu layer=5 frames=1-12 y=940 tween key 8 y=750")
    lines.append("place name=doughMenu symbol=S0_DoughMenu layer=5 frames=13-24 y=940 tween key 20 y=750")
    # baking: the oven backdrop waits off the stage until the game slides it in
    lines.append("place name=bakeBG symbol=S0_OvenArt layer=20 x=800 y=%d" % TOP)
    lines.append("place name=bake symbol=S0_BakeScene layer=21 frames=25-30 x=84 y=152 alpha=0 tween key 28 alpha=1")
    # decorating, lap and finish share one cupcake
    lines.append(
        "place name=cake symbol=S0_Cake layer=3 frames=31-72 x=114 y=-110 key 55 tween key 60 y=-136 tween "
        "key 64 y=-104 tween key 68 y=-114"
    )
    lines.append("place name=decoMenu symbol=S0_DecoMenu layer=6 frames=31-42 x=60 y=260 tween key 38 y=0")
    lines.append(
        "place name=undoButton symbol=S0_UndoIn layer=7 frames=31-42 x=57 y=30 scale=0 tween key 37 scale=1.15 "
        "tween key 40 scale=1"
    )
    lines.append(
        "place name=redoButton symbol=S0_RedoIn layer=7 frames=31-42 x=57 y=136 scale=0 tween key 39 scale=1.15 "
        "tween key 42 scale=1"
    )
    lines.append("place name=lapMenu symbol=S0_LapMenu layer=5 frames=43-54 y=940 tween key 50 y=750")
    lines.append("place symbol=S0_Sparkles layer=9 frames=55-72")
    lines.append(
        "place name=saveButton symbol=S0_SaveIn layer=8 frames=60-72 x=384 y=760 scale=0 tween key 66 "
        "scale=1.12 tween key 70 scale=1"
    )
    lines.append("place name=paper symbol=S0_Layer layer=30 frames=55-72")
    # on to the next step, above the oven so that it can cut the baking short
    lines.append("place name=a_btnNext symbol=S0_BtnNext layer=25 frames=1-54 x=690 y=-122")
    return (
        [
            '# The scene "main" of the cupcake game, placed as `main` at (0, 188) on the sub-game clip.',
            "# Sections: cup, dough, bake, deco, lap, finish; each plays its entry and stops.",
            "clip S0_MainScene frames=72",
        ]
        + indent(lines)
        + ["end", ""]
    )


def scene(art):
    out = [
        '# The cupcake game\'s scene "main".',
        "",
        "# An empty layer that code fills (decorations, confetti).",
        "clip S0_Layer",
        "end",
        "",
    ]
    out += [background(), "", strip_bar(), ""]
    out += banner_symbols()
    out += sparkles()
    out += buttons(art)
    out += strip("btnCup", "S0_CupIcon", len(art["cups"]), [art["cups"]], 96, "#FFFFD23C", "The cup strip.")
    out += strip("btnDough", "S0_DoughIcon", len(art["doughs"]), [art["baked"]], 100, "#FFFFD23C", "The dough strip.")
    out += strip(
        "btnLap", "S0_LapIcon", len(art["laps"]), [art["laps"], art["plates"]], 100, "#FFFFD23C", "The lap strip."
    )
    out += deco_bg() + deco_list(art) + deco_menu()
    out += [oven(), ""] + bake_cup() + bake_scene()
    out += guide() + cake()
    out += main_scene()
    return out


def outputs():
    piece_lines, art = pieces()
    return {
        "assets/s0/s0_pieces.clips": "\n".join(piece_lines),
        "assets/s0/s0_main.clips": "\n".join(scene(art)),
        "src/games/s0/S0_Art.h": facts(art),
    }
