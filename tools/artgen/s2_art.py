"""The puff tower game's scene "main": assets/s2/s2_main.clips (the main clip with its sections,
the pan and its two doughs, the blobs, the piping bag, the oven, the puffs, the creams and their
menu, the hints) and src/games/s2/S2_Art.h (the counts the code shares with the art).

The main clip is placed at (0, 0) on the sub-game clip, so its coordinates are the stage's.
The second half's parts are placed by later_parts(), at the end of the main clip.
"""
import s2_tower_art
from s0_art import indent

W, H = 768, 1024
PUFF_NUM = 3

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


def section(label):
    return next((first, last) for name, first, last in SECTIONS if name == label)


def span(first_label, last_label):
    """Frames from the first section's start to the last one's end."""
    return "%d-%d" % (section(first_label)[0], section(last_label)[1])


# ---------------------------------------------------------------- the creams

# name, body colour, shade
CREAMS = [
    ("custard", "#FFFFE49A", "#FFF2C25A"),
    ("whip", "#FFFFFCF4", "#FFEADFD2"),
    ("strawberry", "#FFFFB3C8", "#FFF2809F"),
    ("chocolate", "#FFA8714C", "#FF7A4A2E"),
    ("matcha", "#FFBEDD8E", "#FF8CB85A"),
    ("blueberry", "#FFC7B3F0", "#FF9A80D8"),
    ("mango", "#FFFFC27A", "#FFF29A3C"),
]
CREAM_NUM = len(CREAMS)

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


# ---------------------------------------------------------------- the main clip


def empty_clip(name, note):
    return ["# " + note, "clip %s" % name, "end", ""]


def later_parts():
    """The second half's parts, drawn by s2_tower_art."""
    return s2_tower_art.placements(span)


def main_scene():
    lines = []
    for name, first, last in SECTIONS:
        if name:
            lines.append("label %d %s" % (first, name))
        lines.append("script %d stop" % last)
    lines.append("place name=pan symbol=S2_Pan frames=1-12")
    for n in range(PUFF_NUM):
        lines.append("place name=bakeDough%d symbol=S2_BakeDough frames=%s" % (n, span("squeeze", "baked")))
        lines.append("place name=tapGuide%d symbol=S2_TapGuide frames=%s" % (n, span("squeeze", "squeeze")))
        lines.append("place name=tapGuide%d symbol=S2_TapGuide frames=%s" % (n, span("cream", "choco")))
    lines.append("place name=squeezeAnime symbol=S2_SqueezeAnime frames=%s" % span("squeeze", "squeeze"))
    lines.append("place name=puffs symbol=S2_Puffs frames=%s" % span("cream", "choco"))
    lines.append("place name=creamMenu symbol=S2_CreamMenu frames=%s" % span("cream", "cream"))
    lines.append("place name=swipeGuide2 symbol=S2_TapGuide frames=%s" % span("cream", "cream"))
    lines.append("place name=btnLeft symbol=S2_Empty frames=%s" % span("cream", "cream"))
    lines.append("place name=btnRight symbol=S2_Empty frames=%s" % span("cream", "cream"))
    lines += later_parts()
    return [
        '# The scene "main" of the puff tower game, placed as `main` on the sub-game clip.',
        "clip S2_MainScene frames=%d" % FRAMES,
    ] + indent(lines) + ["end", ""]


def pan():
    labels = [("first", 1, 12), ("butter", 13, 36), ("melt", 37, 48), ("powder", 49, 72), ("mixed", 73, 84),
              ("egg", 85, 108), ("mix2", 109, 120)]
    lines = []
    for name, first, last in labels:
        lines += ["label %d %s" % (first, name), "script %d stop" % last]
    lines.append("place name=mixDough symbol=S2_MixDough frames=61-108")
    lines.append("place name=mixDough2 symbol=S2_MixDough2 frames=109-120")
    lines.append("place name=mixGuide symbol=S2_TapGuide frames=72")
    lines.append("place name=mixGuide symbol=S2_TapGuide frames=120")
    return ["# The pan, its middle at the origin.", "clip S2_Pan frames=120"] + indent(lines) + ["end", ""]


def dough(name):
    lines = ["script 1 stop", "script 7 stop", "script 13 stop", "script 19 stop", "label 20 end", "script 25 stop",
             "script 31 stop"]
    return ["clip %s frames=31" % name] + indent(lines) + ["end", ""]


def bake_dough():
    lines = ["script 1 stop", "label 2 squeeze", "label 14 squeezed", "script 14 stop", "label 15 bake",
             "label 39 baked", "script 39 stop"]
    return ["clip S2_BakeDough frames=39"] + indent(lines) + ["end", ""]


def squeeze_anime():
    lines = ["script 1 stop"]
    for n in range(PUFF_NUM):
        first = 2 + n * 24
        lines += ["label %d act%d" % (first, n), "script %d stop" % (first + 23)]
    return ["clip S2_SqueezeAnime frames=%d" % (1 + PUFF_NUM * 24)] + indent(lines) + ["end", ""]


def puff():
    lines = ["script 1 stop", "label 2 squeeze", "label 14 full", "script 14 stop",
             "place name=cream symbol=S2_Cream", "place name=paint symbol=S2_Empty"]
    return ["clip S2_Puff frames=14"] + indent(lines) + ["end", ""]


def puffs():
    lines = ["place name=puff%d symbol=S2_Puff x=%d y=400 scale=0.4" % (n, 60 + n * 230) for n in range(PUFF_NUM)]
    return ["clip S2_Puffs"] + indent(lines) + ["end", ""]


def cream_clip():
    lines = ["script 1 stop"]
    return ["clip S2_Cream frames=%d" % CREAM_NUM] + indent(lines) + ["end", ""]


def cream_menu():
    lines = ["script 1 stop"]
    for n in range(CREAM_NUM):
        lines.append("shape name=item%d" % n)
        lines.append("  fill solid #FFFFFFFF")
        lines.append("  roundrect %d 0 140 140 20" % (24 + n * 160))
        lines.append("end")
    return ["clip S2_CreamMenu frames=%d" % CREAM_NUM] + indent(lines) + ["end", ""]


def tap_guide():
    return ["clip S2_TapGuide frames=24", "  script 24 gotoAndPlay 1", "end", ""]


def scene():
    out = ["# The puff tower game's scene \"main\".", ""]
    out += empty_clip("S2_Empty", "An empty clip: a container that code fills, or a part still to be drawn.")
    out += pan() + dough("S2_MixDough") + dough("S2_MixDough2")
    out += bake_dough() + squeeze_anime()
    out += cream_clip() + puff() + puffs() + cream_menu() + tap_guide()
    out += main_scene()
    return out
