"""The moulded chocolate game's clip library, first half: assets/s3/s3_pieces.clips (the ready-made
shapes, the pour animation, the snow) and assets/s3/s3_main.clips (the scene "main" of the sub-game:
the shape screen with its strip and bubbles, the mould and its turning over, the colour strip, the
cooling), with the second half's parts placed by s3_deco_art; and src/games/s3/S3_Art.h, the facts
the code reads.
"""
from drawing import Pen, alpha, darker, fmt, lighter
from s0_art import bitmap_block, drawn, indent, inline, picture
import s3_deco_art

W, H = 768, 1024
SIZE = 500  # every shape, cavity and chocolate bitmap

# Sections of the main clip: (label, first frame, last frame); each plays its entry and stops.
SECTIONS = [("shape", 1, 12), ("mold", 13, 24), ("cool", 25, 36), ("release", 37, 48), ("select", 49, 60),
            ("deco", 61, 72), ("place", 73, 84)]
SPAN = {name: (first, last) for name, first, last in SECTIONS}

# The chocolate colours, by number.
COLORS = ["#FFFCF2C6", "#FFFF8282", "#FFFF5858", "#FFFF9F58", "#FFFFE156", "#FFB3E639", "#FF37CF27", "#FF52C8FF",
          "#FF5297FF", "#FFA67BFF", "#FFD28D34", "#FF7E4700", "#FFB4B4B4", "#FF434343"]
SHAPE_NUM = 9
SNOW_NUM = 6

# The shape screen: the shape being made, its thumbnails, the strip of ready-made shapes.
IMAGE_X, IMAGE_Y = 134, 214
THUMB_X, THUMB_Y, THUMB_PITCH, THUMB_SCALE = 262, 22, 124, 0.2
STRIP_Y = 896          # middle of the strip's tiles
STRIP_PITCH = 150
STRIP_TILE = 132
MENU_AREA = (76, 806, W - 152, 180)

# The mould: cavities shown at this scale, their top left corners here; the chocolates come out
# at the same places.
CAVITY_SCALE = 0.42
CAVITY_Y = 330
CAVITY_X = [27, 279, 531]
MOLD_CX, MOLD_CY = 384, CAVITY_Y + SIZE * CAVITY_SCALE / 2
MOLD_STOPS = (1, 43, 71)
COLOR_PITCH = 104


def clip(name, lines, frames=None, comment=None, base=None):
    head = "clip %s" % name + (" base=%s" % base if base else "") + (" frames=%d" % frames if frames else "")
    return (["# " + comment] if comment else []) + [head] + indent(lines) + ["end", ""]


def layer_clip():
    return clip("S3_Layer", [], comment="An empty clip that code fills.")


def main_scene():
    lines = []
    for name, first, last in SECTIONS:
        lines += ["label %d %s" % (first, name), "script %d stop" % last]
    f, l = SPAN["shape"]
    lines.append("place name=shape symbol=S3_ShapeScreen frames=%d-%d layer=2" % (f, l))
    lines.append("place name=moldAnime symbol=S3_MoldAnime frames=%d-%d layer=4" % (SPAN["mold"][0], SPAN["release"][1]))
    lines.append("place name=moldDesc symbol=S3_Layer frames=%d-%d layer=6" % SPAN["mold"])
    lines.append("place name=moldMenu symbol=S3_MoldMenu frames=%d-%d layer=6 y=%d"
                 % (SPAN["mold"][0], SPAN["cool"][1], STRIP_Y))
    for n, x in enumerate(CAVITY_X):
        lines.append("place name=btnPour%d symbol=S3_BtnPour frames=%d-%d layer=6 x=%s y=%d"
                     % (n, SPAN["mold"][0], SPAN["mold"][1], fmt(x + SIZE * CAVITY_SCALE / 2), CAVITY_Y + 262))
    lines.append("place name=btnNext symbol=S3_BtnNext frames=%d-%d layer=6 x=700 y=66 visible=false" % SPAN["mold"])
    lines.append("place name=snow symbol=S3_Layer frames=%d-%d layer=9" % (SPAN["cool"][0], SPAN["select"][1]))
    for n, x in enumerate(CAVITY_X):
        lines.append("place name=choco%d symbol=S3_Layer frames=%d-%d layer=3 x=%d y=%d scale=%s"
                     % (n, SPAN["release"][0], SPAN["place"][1], x, CAVITY_Y, fmt(CAVITY_SCALE)))
    lines += s3_deco_art.placements(SPAN)
    return clip("S3_MainScene", lines, frames=SECTIONS[-1][2],
                comment='The scene "main" of the chocolate game, placed as `main` on the sub-game clip.')


def button_face(w, h, top, bottom):
    p = Pen()
    p.fill("#33A0405A")
    p.roundrect(-w / 2, -h / 2 + 5, w, h, min(w, h) / 2)
    p.stroke(4, "#FFFFFFFF")
    p.linear(0, -h / 2, 0, h / 2, (0, top), (1, bottom))
    p.roundrect(-w / 2, -h / 2, w, h, min(w, h) / 2)
    p.nostroke()
    return p


def shape_screen():
    lines = ["place name=image symbol=S3_Layer x=%d y=%d layer=1" % (IMAGE_X, IMAGE_Y)]
    for n in range(3):
        lines.append("place name=thumbnail%d symbol=S3_Layer x=%d y=%d scale=%s layer=1"
                     % (n, THUMB_X + n * THUMB_PITCH, THUMB_Y, fmt(THUMB_SCALE)))
    lines.append("place name=thumbnailFrame symbol=S3_Layer layer=2")
    lines.append("place name=desc symbol=S3_Layer layer=3")
    area = Pen()
    area.fill("#00FFFFFF")
    area.rect(*MENU_AREA)
    lines += inline(area, "name=menuArea layer=1")
    lines.append("place name=menu symbol=S3_ShapeMenu y=%d layer=2" % STRIP_Y)
    lines.append("place name=rightWedge symbol=S3_BtnRightWedge x=%d y=%d layer=3" % (W - 38, STRIP_Y))
    lines.append("place name=leftWedge symbol=S3_BtnLeftWedge x=38 y=%d layer=3" % STRIP_Y)
    lines.append("place name=checkAnime symbol=S3_CheckAnime layer=5")
    lines.append("place name=errorAnime symbol=S3_ErrorAnime layer=5")
    return clip("S3_ShapeScreen", lines, comment="The shape screen: the shape being made and the ways to make it.")


def shape_menu():
    lines = []
    for n in range(SHAPE_NUM):
        lines.append("place name=item%d symbol=S3_BtnShape%d x=%d" % (n, n, 20 + STRIP_TILE / 2 + n * STRIP_PITCH))
    out = []
    for n in range(SHAPE_NUM):
        out += clip("S3_BtnShape%d" % n, inline(button_face(STRIP_TILE, STRIP_TILE, "#FFFFFFFF", "#FFFFF0E8")),
                    base="CButton")
    return out + clip("S3_ShapeMenu", lines, comment="The strip of ready-made shapes, item n for shape n.")


BUBBLE_CX, BUBBLE_CY = 384, 470
GROW = "scale=0 key 2 scale=0.3 tween key 6 scale=1.06 tween key 8 scale=1 key 9 tween key 14 scale=0"


def bubble(name, content, buttons):
    """A bubble that grows in on "appear" and shrinks away on "hide", empty at rest: its content
    about the bubble's middle, its buttons each about their own."""
    body = ["label 2 appear", "label 9 hide", "script 1 stop", "script 8 stop", "script 14 stop",
            "place name=content symbol=%s x=%d y=%d %s" % (content, BUBBLE_CX, BUBBLE_CY, GROW)]
    for button, symbol, x, y in buttons:
        body.append("place name=%s symbol=%s x=%d y=%d layer=1 %s" % (button, symbol, x, y, GROW))
    return clip(name, body, frames=14)


def bubbles():
    out = clip("S3_CheckContent", ["place name=image symbol=S3_Layer x=%d y=%d scale=0.7"
                                   % (209 - BUBBLE_CX, 250 - BUBBLE_CY)])
    out += bubble("S3_CheckAnime", "S3_CheckContent",
                  [("btnYes", "S3_BtnYes", 270, 700), ("btnNo", "S3_BtnNo", 498, 700)])
    out += clip("S3_ErrorContent", [])
    out += bubble("S3_ErrorAnime", "S3_ErrorContent", [("btnClose", "S3_BtnClose", 384, 640)])
    return out


def mold_anime():
    mold = []
    for n, x in enumerate(CAVITY_X):
        mold.append("place name=image%d symbol=S3_Cavity x=%s y=%s scale=%s"
                    % (n, fmt(x - MOLD_CX), fmt(CAVITY_Y - MOLD_CY), fmt(CAVITY_SCALE)))
    body = ["label 1 none", "label 2 release"] + ["script %d stop" % f for f in MOLD_STOPS]
    body.append("place name=mold symbol=S3_Mold x=%s y=%s" % (fmt(MOLD_CX), fmt(MOLD_CY)))
    well = Pen()
    well.fill("#30FFFFFF")
    well.roundrect(-10, -10, SIZE + 20, SIZE + 20, 60)
    out = clip("S3_Cavity", inline(well), comment="A cavity's place in the mould: the game adds its picture and pours.")
    return out + clip("S3_Mold", mold) + clip("S3_MoldAnime", body, frames=MOLD_STOPS[-1],
                                        comment="The mould: still on frame 1; from \"release\" it turns over and lifts.")


def mold_menu():
    out, lines = [], []
    for n in range(len(COLORS)):
        out += clip("S3_BtnChoco%d" % n, inline(button_face(88, 88, lighter(COLORS[n], 0.3), COLORS[n])), base="CButton")
        lines.append("place name=btnChoco%d symbol=S3_BtnChoco%d x=%d" % (n, n, 20 + 44 + n * COLOR_PITCH))
    return out + clip("S3_MoldMenu", lines, frames=len(COLORS),
                      comment="The colour strip; frame n + 1 marks colour n.") 


def buttons():
    out = []
    for name, top in (("S3_BtnPour", "#FFFFB36B"), ("S3_BtnNext", "#FFFF8FB1"), ("S3_BtnYes", "#FF8FD86A"),
                      ("S3_BtnNo", "#FFFF8282"), ("S3_BtnClose", "#FFFF8FB1"), ("S3_BtnRightWedge", "#FFFFB36B"),
                      ("S3_BtnLeftWedge", "#FFFFB36B")):
        out += clip(name, inline(button_face(90, 90, lighter(top, 0.4), top)), base="CButton")
    return out


def pieces():
    out = ["# The chocolate game's pieces.", ""]
    for n in range(SHAPE_NUM):
        p = Pen()
        p.fill("#FFFFA687")
        p.circle(SIZE / 2, SIZE / 2, 200)
        out += [bitmap_block("S3_Shape%d" % n, p, SIZE, SIZE), ""]
    out += clip("S3_PourAnime", ["script 24 stop", "place name=image symbol=S3_Layer"], frames=24,
                comment="One pour: the chocolate flows into the cavity.")
    for n in range(SNOW_NUM):
        p = Pen()
        p.fill("#FFFFFFFF")
        p.circle(12, 12, 8)
        out += [bitmap_block("P_Snow%d" % n, p, 24, 24), ""]
    return out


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
    return FACTS % dict(shapes=SHAPE_NUM, last_shape=SHAPE_NUM - 1, snow=SNOW_NUM, last_snow=SNOW_NUM - 1,
                        stops=", ".join(str(f) for f in MOLD_STOPS), colours=len(COLORS),
                        last_colour=len(COLORS) - 1,
                        colour_list=", ".join("0x" + c[1:] for c in COLORS))


def scene():
    out = ['# The chocolate game\'s scene "main", first half, and where the second half\'s parts stand.', ""]
    out += layer_clip() + buttons() + shape_menu() + bubbles() + shape_screen()
    out += mold_anime() + mold_menu() + main_scene()
    return out


def outputs():
    return {
        "assets/s3/s3_pieces.clips": "\n".join(pieces()),
        "assets/s3/s3_main.clips": "\n".join(scene()),
        "src/games/s3/S3_Art.h": facts(),
    }
