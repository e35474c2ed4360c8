"""The puff tower game's scene "main": assets/s2/s2_main.clips (the main clip with its sections,
the pan and its two doughs, the blobs, the piping bag, the oven, the puffs, the creams and their
menu, the hints) and src/games/s2/S2_Art.h (the counts the code shares with the art). The
drawings are in s2_items.py.

The main clip is placed at (0, 0) on the sub-game clip, so its coordinates are the stage's.
The second half's parts are placed by later_parts(), at the end of the main clip.
"""
import math

import s2_items as items
import s2_tower_art
from drawing import Pen, fmt
from s0_art import bitmap_block, drawn, indent, picture, round_button

W, H = 768, 1024
PUFF_NUM = 3
CREAM_NUM = len(items.CREAMS)

# Sections of the main clip: label, first and last frame (each plays its entry and stops). The
# scene begins on the pan's section, which has no label of its own.
SECTIONS = [
    (None, 1, 12),
    ("squeeze", 13, 24),
    ("bake", 25, 36),
    ("baking", 37, 48),
    ("baked", 49, 60),
    ("cream", 61, 72),
    ("choco", 73, 84),
    ("place", 85, 96),
    ("deco", 97, 108),
    ("bg", 109, 120),
    ("finish", 121, 132),
]
FRAMES = SECTIONS[-1][2]

# The pan's sections, in the order of the dough's steps.
PAN_SECTIONS = [("first", 1, 12), ("butter", 13, 44), ("melt", 45, 56), ("powder", 57, 80), ("mixed", 81, 92),
                ("egg", 93, 116), ("mix2", 117, 128)]
PAN_AT = (384, 600)
BANNER_Y = 160
# A dough clip: its first stage, then stirring stages of STAGE_FRAMES each, each ending in a stop;
# the label "end" is on the one before the last, the last frame is the dough done.
DOUGH_STAGES = 6
STAGE_FRAMES = 6
END_STAGE = DOUGH_STAGES - 2

TRAY_AT = (384, 640)
BLOB_DX = 180  # from one blob to the next on the tray
OVEN_AT = (384, 600)
TRAY_IN_OVEN = (384, 640, 0.72)  # x, y, scale of the tray inside the oven
PUFF_SCALE = 0.4
PUFF_Y = 330
PUFF_XS = [60, 293, 526]
MENU_Y = 800
ITEM_PITCH = 160
ITEM_TILE = 140

HEADER = """#pragma once
// The counts of the puff tower game's art that its code works by.

namespace s2art {

inline constexpr int PUFF_NUM = %d;   // blobs, puffs and their tap guides
inline constexpr int CREAM_NUM = %d;  // creams in the cream menu

}  // namespace s2art
"""


def outputs():
    return {
        "assets/s2/s2_main.clips": "\n".join(scene()) + "\n",
        "src/games/s2/S2_Art.h": HEADER % (PUFF_NUM, CREAM_NUM),
    }


def section(label):
    return next((first, last) for name, first, last in SECTIONS if name == label)


def span(first_label, last_label):
    """Frames from the first section's start to the last one's end."""
    return "%d-%d" % (section(first_label)[0], section(last_label)[1])


def pan_section(label):
    return next((first, last) for name, first, last in PAN_SECTIONS if name == label)


def piece(name, fn, *args):
    """A still drawing as a clip about the drawing's own origin (so that keys move, turn and scale it
    about that point), showing it as a picture: the lines of both, and the clip's placement."""
    body, place = picture(name + "Art", [drawn(fn, *args)])
    return [body, ""] + clip(name, [place]), "place symbol=%s" % name


def clip(name, lines, note=None, frames=None):
    head = "clip %s" % name + (" frames=%d" % frames if frames else "")
    return (["# " + note] if note else []) + [head] + indent(lines) + ["end", ""]


# ---------------------------------------------------------------- hints and banners


BANNERS = {
    "butter": "タップして バターを いれよう",
    "powder": "タップして こなを いれよう",
    "stir": "ゆびで ぐるぐる まぜよう",
    "egg": "タップして たまごを いれよう",
    "stir2": "もっと ぐるぐる まぜよう!",
    "squeeze": "タップして たねを しぼろう",
    "bake": "オーブンで やいてみよう",
    "baking": "ふくらむかな?",
    "baked": "やけたよ! タップしてね",
    "cream": "クリームを えらんで シューに つめよう",
}


def banners():
    out = []
    for key, text in BANNERS.items():
        size = 32 if len(text) <= 14 else 28
        width = min(640, max(420, size * 1.1 * len(text) + 60))
        body, place = picture("S2_BannerArt_%s" % key, [drawn(items.banner, width)])
        out += [body, ""] + clip("S2_Banner_%s" % key, [place, (
            'text text="%s" size=%d bold=true color=#FFFFFFFF align=center width=%d height=46 x=%d y=-23'
            % (text, size, width - 20, -(width - 20) / 2))])
    return out


def banner_at(key, frames, x=W / 2, y=BANNER_Y, layer=9):
    """A banner that drops in at the start of its frames."""
    first = int(str(frames).split("-")[0])
    return ("place symbol=S2_Banner_%s layer=%d frames=%s x=%s y=%s scale=0.6 alpha=0 tween key %d y=%s scale=1 "
            "alpha=1" % (key, layer, frames, fmt(x), fmt(y - 40), first + 5, fmt(y)))


def guides():
    out, hand = piece("S2_Hand", items.hand)
    body, ring = piece("S2_Ring", items.ring)
    out += body
    # A tap: the hand comes down onto the point, presses, and a ring spreads from it.
    out += clip("S2_TapGuide", [
        "script 24 gotoAndPlay 1",
        ring + " frames=9-18 scale=0.3 tween key 18 scale=1.6 alpha=0",
        hand + " layer=1 y=24 alpha=0 tween key 6 y=0 alpha=1 key 8 scale=0.9 tween key 11 scale=1 key 20 tween "
        "key 24 alpha=0",
    ], "A finger that taps where it stands, over and over.", 24)
    body, arrow = piece("S2_CircleArrow", items.circle_arrow)
    out += body
    turn = []
    for k in range(9):
        a = math.radians(-80 + k * 40)
        turn.append("x=%s y=%s" % (fmt(math.cos(a) * 130), fmt(math.sin(a) * 130)))
    keys = " tween ".join("key %d %s" % (1 + 4 * k, xy) for k, xy in enumerate(turn))
    out += clip("S2_StirGuide", ["script 33 gotoAndPlay 1", arrow, hand + " layer=1 " + keys[len("key 1 "):]],
                "A finger that goes round and round: stir like this.", 33)
    out += clip("S2_SwipeGuide", [
        "script 30 gotoAndPlay 1",
        hand + " x=150 alpha=0 tween key 5 alpha=1 tween key 22 x=-150 tween key 30 x=-150 alpha=0",
    ], "A finger that drags sideways: the menu scrolls.", 30)
    return out


# ---------------------------------------------------------------- the dough phase


def dough(name, stage_fn, note):
    out, lines = [], []
    last = 1 + (DOUGH_STAGES - 1) * STAGE_FRAMES
    for k in range(DOUGH_STAGES):
        body, place = piece("%sStage%d" % (name, k), stage_fn, k, DOUGH_STAGES)
        out += body
        # one stage shown at a time, the new one swelling in: the dough turns, and every picture
        # turned costs a frame its whole area
        first = 1 if k == 0 else 2 + (k - 1) * STAGE_FRAMES
        until = last if k == DOUGH_STAGES - 1 else 1 + k * STAGE_FRAMES
        pop = "" if k == 0 else " scale=0.9 tween key %d scale=1.05 tween key %d scale=1" % (first + 3, first + 5)
        lines.append("%s frames=%d-%d%s" % (place, first, until, pop))
        lines.append("script %d stop" % (first if k == 0 else first + STAGE_FRAMES - 1))
    lines.append("label %d end" % (2 + (END_STAGE - 1) * STAGE_FRAMES))
    return out + clip(name, lines, note, last)


def pan():
    out, pan_art = piece("S2_PanBody", items.pan)
    pieces = {}
    for name, fn in (("Butter", items.butter), ("Pool", items.pool), ("Heap", items.heap),
                     ("PowderBag", items.powder_bag), ("Stream", items.powder_stream), ("Egg", items.egg),
                     ("Yolk", items.yolk)):
        body, pieces[name] = piece("S2_%s" % name, fn)
        out += body
    for side, name in ((-1, "ShellL"), (1, "ShellR")):
        body, pieces[name] = piece("S2_%s" % name, items.shell_half, side)
        out += body
    bubbles = []
    for k in range(2):
        body, place = piece("S2_Bubbles%d" % k, items.bubbles, 3 + k)
        out += body
        bubbles.append(place)
    out += clip("S2_Sizzle", ["script 12 gotoAndPlay 1", bubbles[0] + " frames=1-6", bubbles[1] + " frames=7-12"],
                "The butter sizzling.", 12)

    def at(label):
        return pan_section(label)

    lines = []
    for name, first, last in PAN_SECTIONS:
        lines += ["label %d %s" % (first, name), "script %d stop" % last]
    ob = -BANNER_Y + PAN_AT[1]  # a banner's height above the pan's middle
    lines += [
        pan_art,
        # the butter waits above the pan, falls in and melts into a pool
        pieces["Butter"] + " layer=4 frames=1-30 y=-330 key 13 tween key 18 y=-10 key 19 tween key 30 scaleY=0.2 "
        "alpha=0",
        pieces["Pool"] + " layer=1 frames=19-92 scale=0.2 alpha=0 tween key 30 scale=1 alpha=1 key 81 tween key 88 "
        "alpha=0",
        "place symbol=S2_Sizzle layer=2 frames=24-56",
        # the bag of powder tips over the pan and a heap forms
        pieces["PowderBag"] + " layer=4 frames=45-80 x=170 y=-300 scale=0 tween key 50 scale=1 key 57 tween key 62 "
        "x=110 "
        "y=-250 rotation=-60 key 74 tween key 80 x=260 y=-380 alpha=0",
        pieces["Stream"] + " layer=3 frames=61-74 x=40 y=-40 alpha=0 tween key 63 alpha=1 key 72 tween key 74 alpha=0",
        pieces["Heap"] + " layer=2 frames=63-79 scale=0.2 tween key 74 scale=1",
        "place name=mixDough symbol=S2_MixDough layer=3 frames=74-116 alpha=0 tween key 80 alpha=1",
        # the egg comes over the pan, cracks, and its yolk drops onto the dough
        pieces["Egg"] + " layer=5 frames=81-100 x=170 y=-300 scale=0 tween key 86 scale=1 key 93 tween key 100 x=0 "
        "y=-150",
        pieces["ShellL"] + " layer=5 frames=101-110 x=-4 y=-150 tween key 110 x=-110 y=-220 rotation=-40 alpha=0",
        pieces["ShellR"] + " layer=5 frames=101-110 x=4 y=-150 tween key 110 x=110 y=-220 rotation=40 alpha=0",
        pieces["Yolk"] + " layer=5 frames=101-116 x=0 y=-130 scale=0.5 tween key 108 x=20 y=-10 scale=1",
        "place name=mixDough2 symbol=S2_MixDough2 layer=4 frames=117-128 alpha=0 tween key 122 alpha=1",
        # what to do next
        "place symbol=S2_TapGuide layer=7 frames=%d x=10 y=-310" % at("first")[1],
        "place symbol=S2_TapGuide layer=7 frames=%d x=196 y=-250" % at("melt")[1],
        "place symbol=S2_TapGuide layer=7 frames=%d x=196 y=-250" % at("mixed")[1],
        "place name=mixGuide symbol=S2_StirGuide layer=7 frames=%d" % at("powder")[1],
        "place name=mixGuide symbol=S2_StirGuide layer=7 frames=%d" % at("mix2")[1],
        banner_at("butter", "1-12", 0, -ob),
        banner_at("powder", "45-56", 0, -ob),
        banner_at("stir", "75-80", 0, -ob),
        banner_at("egg", "81-92", 0, -ob),
        banner_at("stir2", "117-128", 0, -ob),
    ]
    out += dough("S2_MixDough", items.mix_stage, "The first dough, stirred stage by stage; it turns about its middle.")
    out += dough("S2_MixDough2", items.mix2_stage, "The dough with the egg, stirred stage by stage.")
    return out + clip("S2_Pan", lines, "The pan, its middle at the origin, with what goes into it.",
                      PAN_SECTIONS[-1][2])


# ---------------------------------------------------------------- squeezing and baking


def bake_dough():
    out = []
    places = {}
    for name, fn in (("Marker", items.marker), ("Raw", items.raw_blob), ("Baked", items.baked_blob)):
        body, places[name] = piece("S2_Blob%s" % name, fn)
        out += body
    lines = [
        "script 1 stop", "label 2 squeeze", "label 14 squeezed", "script 14 stop", "label 15 bake", "label 39 baked",
        "script 39 stop",
        places["Marker"] + " frames=1-8 tween key 8 alpha=0",
        places["Raw"] + " layer=1 frames=2-38 scale=0.1 tween key 13 scale=1 key 15 tween key 38 scale=1.2 alpha=0",
        places["Baked"] + " layer=2 frames=15-39 scale=0.9 alpha=0 tween key 38 scale=1.2 alpha=1",
    ]
    return out + clip("S2_BakeDough", lines,
                      "A blob of dough on the tray: waiting, squeezed out, rising in the oven.", 39)


def squeeze_anime():
    out, bag = piece("S2_PipingBag", items.piping_bag)
    rest = (190, -196)
    lines = ["script 1 stop", bag + " x=%d y=%d rotation=20" % rest]
    keys = []
    for n in range(PUFF_NUM):
        first = 2 + n * 24
        x = (n - 1) * BLOB_DX
        lines += ["label %d act%d" % (first, n), "script %d stop" % (first + 23)]
        keys.append("key %d x=%d y=%d rotation=20 tween key %d x=%d y=-40 rotation=0 key %d tween key %d scaleX=0.92 "
                    "scaleY=0.86 key %d tween key %d scaleX=1 scaleY=1 key %d tween key %d x=%d y=%d rotation=20"
                    % (first, rest[0], rest[1], first + 6, x, first + 8, first + 12, first + 13, first + 17,
                       first + 18, first + 23, rest[0], rest[1]))
    lines[1] += " " + " ".join(keys)
    return out + clip("S2_SqueezeAnime", lines,
                      "The piping bag, about the tray's middle: it squeezes out blob n on act n.",
                      1 + PUFF_NUM * 24)


def oven():
    out = []
    for name, fn in (("Back", items.oven_back), ("Glow", items.oven_glow), ("Front", items.oven_front),
                     ("Heat", items.heat), ("Tray", items.tray)):
        out += piece("S2_Oven%s" % name, fn)[0]
    return out


# ---------------------------------------------------------------- the puffs and creams


def creams():
    out, lines = [], ["script 1 stop"]
    for n in range(CREAM_NUM):
        body, place = piece("S2_Cream%d" % n, items.cream, n)
        out += body
        lines.append(place + " frames=%d" % (n + 1))
    return out + clip("S2_Cream", lines, "The creams in a puff: cream n on frame n + 1, about the origin.", CREAM_NUM)


def puff():
    out = []
    places = {}
    for name, fn in (("Bottom", items.puff_bottom), ("Lid", items.puff_lid)):
        body, places[name] = piece("S2_Puff%s" % name, fn)
        out += body
    lines = [
        "script 1 stop", "label 2 squeeze", "label 14 full", "script 14 stop",
        places["Bottom"],
        "place name=cream symbol=S2_Cream layer=1 x=%d y=262 scale=0 tween key 12 scale=1" % (items.PUFF_W / 2),
        places["Lid"] + " layer=2 y=70 key 2 tween key 12 y=0",
        "place name=paint symbol=S2_Empty layer=3",
    ]
    return out + clip("S2_Puff", lines, "A puff in its %d x %d box (origin top left): empty, filled, full."
                      % (items.PUFF_W, items.PUFF_H), 14)


def puffs():
    lines = ["place name=puff%d symbol=S2_Puff x=%d y=%d scale=%s" % (n, x, PUFF_Y, fmt(PUFF_SCALE))
             for n, x in enumerate(PUFF_XS)]
    return clip("S2_Puffs", lines, "The three baked puffs, shown small.")


def cream_menu():
    out = []
    first = s2_tower_art.ARROW_ROOM
    width = 2 * first + (CREAM_NUM - 1) * ITEM_PITCH + ITEM_TILE
    bar = Pen()
    bar.fill("#30A06020")
    bar.roundrect(0, -14, width + 8, ITEM_TILE + 40, 30)
    bar.fill("#E6FFFFFF")
    bar.roundrect(0, -20, width, ITEM_TILE + 40, 30)
    body, bar_place = picture("S2_CreamBarArt", [bar])
    out += [body, ""]
    tile = Pen()  # the tile's box is the item's: its top left at the origin
    tile.fill("#26A0405A")
    tile.roundrect(0, 5, ITEM_TILE, ITEM_TILE, 22)
    tile.stroke(4, "#FFFFD9A0")
    tile.fill("#FFFFFFFF")
    tile.roundrect(0, 0, ITEM_TILE, ITEM_TILE, 22)
    body, tile_place = picture("S2_CreamTileArt", [tile])
    out += [body, ""] + clip("S2_CreamTile", [tile_place])
    mark = Pen()
    mark.fill("#FFF0A030")
    mark.roundrect(-8, -8, ITEM_TILE + 16, ITEM_TILE + 16, 28)
    body, mark_place = picture("S2_CreamMarkArt", [mark])
    out += [body, ""] + clip("S2_CreamMark", [mark_place])
    lines = ["script 1 stop", bar_place]
    for n in range(CREAM_NUM):
        x = first + n * ITEM_PITCH
        lines.append("place symbol=S2_CreamMark layer=1 frames=%d x=%d" % (n + 1, x))
        lines.append("place name=item%d symbol=S2_CreamTile layer=2 x=%d" % (n, x))
        body, place = picture("S2_CreamIcon%d" % n, [drawn(items.cream_icon, n)], 0.8, x + ITEM_TILE / 2, 72)
        out += [body, ""]
        lines.append(place + " layer=3")
        lines.append('text layer=3 text="%s" size=18 bold=true color=#FF8A5A30 align=center width=%d height=26 '
                     'x=%d y=%d'
                     % (items.CREAMS[n][0], ITEM_TILE, x, ITEM_TILE - 34))
    return out + clip("S2_CreamMenu", lines, "The strip of creams; frame n + 1 marks cream n.", CREAM_NUM)


def arrow_icon(direction):
    def draw(p):
        p.fill("#FFFFFFFF")
        p.poly([(-10 * direction, -20), (14 * direction, 0), (-10 * direction, 20)])
    return draw


# ---------------------------------------------------------------- the main clip


def empty_clip(name, note):
    return ["# " + note, "clip %s" % name, "end", ""]


def later_parts():
    """The second half's parts, drawn by s2_tower_art."""
    return s2_tower_art.placements(span)


def main_scene():
    sq, bk, bg, bd, cr = (section(s) for s in ("squeeze", "bake", "baking", "baked", "cream"))
    tx, ty = TRAY_AT
    ix, iy, iscale = TRAY_IN_OVEN
    ox, oy = OVEN_AT

    def tray_ride(dx):
        """In from the right onto the counter, then into the oven."""
        return "x=%s y=%d tween key %d x=%s key %d tween key %d x=%s y=%d scale=%s" % (
            fmt(tx + 800 + dx), ty, sq[0] + 7, fmt(tx + dx), bk[0], bk[0] + 7, fmt(ix + dx * iscale), iy, fmt(iscale))

    lines = []
    for name, first, last in SECTIONS:
        if name:
            lines.append("label %d %s" % (first, name))
        lines.append("script %d stop" % last)
    lines += [
        "place symbol=S2_KitchenArt frames=1-%d" % cr[1],
        "place name=pan symbol=S2_Pan layer=2 frames=1-12 x=%d y=1300 tween key 8 y=%d" % (PAN_AT[0], PAN_AT[1]),
        # the tray slides in, the bag squeezes three blobs onto it, and it goes into the oven
        "place symbol=S2_OvenTray layer=3 frames=%d-%d %s" % (sq[0], bd[1], tray_ride(0)),
        "place name=squeezeAnime symbol=S2_SqueezeAnime layer=6 frames=%d-%d x=%d y=%d tween key %d y=%d" % (
            sq[0], sq[1], tx, ty - 600, sq[0] + 9, ty),
        banner_at("squeeze", "%d-%d" % sq),
        # the oven comes down over the tray, glows, and the puffs rise
        "place symbol=S2_OvenBack layer=2 frames=%d-%d x=%d y=%d tween key %d y=%d" % (
            bk[0], bd[1], ox, oy - 1000, bk[0] + 7, oy),
        "place symbol=S2_OvenGlow layer=5 frames=%d-%d x=%d y=%d alpha=0 tween key %d alpha=1 tween key %d alpha=0.7 "
        "tween key %d alpha=1 key %d tween key %d alpha=0" % (bg[0], bd[0] + 6, ox, oy, bg[0] + 6, bg[0] + 9, bg[1],
                                                              bd[0], bd[0] + 6),
        "place symbol=S2_OvenHeat layer=5 frames=%d-%d x=%d y=%d alpha=0 tween key %d y=%d alpha=1 tween key %d y=%d "
        "alpha=0" % (bg[0], bg[1], ox, iy, bg[0] + 5, iy - 20, bg[1], iy - 40),
        "place symbol=S2_OvenFront layer=6 frames=%d-%d x=%d y=%d tween key %d y=%d" % (
            bk[0], bd[1], ox, oy - 1000, bk[0] + 7, oy),
        banner_at("bake", "%d-%d" % bk),
        banner_at("baking", "%d-%d" % bg),
        banner_at("baked", "%d-%d" % bd),
        "place symbol=S2_TapGuide layer=8 frames=%d x=%d y=%d" % (bd[1], ox, oy + 40),
        # the puffs on their plate, and the creams to fill them with
        "place symbol=S2_Plate layer=1 frames=%s x=%d y=%d alpha=0 tween key %d alpha=1" % (
            span("cream", "choco"), W / 2, PUFF_Y + 200, cr[0] + 5),
        "place name=puffs symbol=S2_Puffs layer=2 frames=%s alpha=0 tween key %d alpha=1" % (
            span("cream", "choco"), cr[0] + 5),
        "place name=creamMenu symbol=S2_CreamMenu layer=4 frames=%d-%d y=%d tween key %d y=%d" % (
            cr[0], cr[1], H + 40, cr[0] + 7, MENU_Y),
        "place name=btnLeft symbol=S2_BtnLeft layer=5 frames=%d-%d x=44 y=%d scale=0 tween key %d scale=1" % (
            cr[0] + 4, cr[1], MENU_Y + ITEM_TILE / 2, cr[0] + 8),
        "place name=btnRight symbol=S2_BtnRight layer=5 frames=%d-%d x=%d y=%d scale=0 tween key %d scale=1" % (
            cr[0] + 4, cr[1], W - 44, MENU_Y + ITEM_TILE / 2, cr[0] + 8),
        "place name=swipeGuide2 symbol=S2_SwipeGuide layer=6 frames=%d-%d x=%d y=%d" % (
            cr[0] + 6, cr[1], W / 2, MENU_Y + 60),
        banner_at("cream", "%d-%d" % cr),
    ]
    for n in range(PUFF_NUM):
        dx = (n - 1) * BLOB_DX
        lines.append("place name=bakeDough%d symbol=S2_BakeDough layer=4 frames=%d-%d %s" % (
            n, sq[0], bd[1], tray_ride(dx)))
        lines.append("place name=tapGuide%d symbol=S2_TapGuide layer=8 frames=%d-%d x=%d y=%d" % (
            n, sq[0] + 8, sq[1], tx + dx, ty - 10))
        cx = PUFF_XS[n] + items.PUFF_W * PUFF_SCALE / 2
        cy = PUFF_Y + items.PUFF_H * PUFF_SCALE / 2
        lines.append("place name=tapGuide%d symbol=S2_TapGuide layer=8 frames=%d-%d x=%d y=%d" % (
            n, cr[0] + 6, section("choco")[1], cx, cy))
    lines += later_parts()
    return clip("S2_MainScene", lines,
                'The scene "main" of the puff tower game, placed as `main` on the sub-game clip.',
                FRAMES)


def scene():
    out = ["# The puff tower game's scene \"main\".", ""]
    out += empty_clip("S2_Empty", "An empty clip: a container that code fills, or a part still to be drawn.")
    out += [bitmap_block("S2_KitchenArt", drawn(items.kitchen), W, H), ""]
    plate, _ = piece("S2_Plate", items.plate)
    out += plate
    out += banners() + guides()
    out += round_button("S2_BtnLeft", "#FFF0A030", arrow_icon(-1), r=36)
    out += round_button("S2_BtnRight", "#FFF0A030", arrow_icon(1), r=36)
    out += pan()
    out += bake_dough() + squeeze_anime()
    out += oven()
    out += creams() + puff() + puffs() + cream_menu()
    out += main_scene()
    return out
