"""The drawings of the puff tower game's first half, each on a Pen about its own origin: the
kitchen, the pan and what goes into it, the stirring stages of the two doughs, the blobs and the
puffs they bake into, the piping bag, the oven, the creams and the hints. s2_art.py places them.
"""
import math

from drawing import Rand, alpha, darker, pointing_hand
from s0_art import pill

W, H = 768, 1024
PAN_R = 250      # the pan's inside, seen from above
PUFF_W, PUFF_H = 454, 437  # a puff's own box, its painting size

# name shown in the menu, body colour, shade
CREAMS = [
    ("カスタード", "#FFFFE49A", "#FFF2BE50"),
    ("ホイップ", "#FFFFFCF4", "#FFE6D8C8"),
    ("いちご", "#FFFFB3C8", "#FFF2809F"),
    ("チョコ", "#FFA8714C", "#FF7A4A2E"),
    ("まっちゃ", "#FFBEDD8E", "#FF86B456"),
    ("ブルーベリー", "#FFC7B3F0", "#FF9A80D8"),
    ("マンゴー", "#FFFFC27A", "#FFF29A3C"),
]

BUTTER = "#FFFFE27A"
POWDER = "#FFFFFBF2"
DOUGH = "#FFF9E2A8"
BATTER = "#FFFFD36A"
RAW = "#FFFFE9B8"
BAKED = "#FFE9A04A"


# ---------------------------------------------------------------- the kitchen


def kitchen(p):
    """The wall with its tiles at the top, then the table seen from above with its cloth."""
    p.fill("#FFFFF6DA")
    p.rect(0, 0, W, 230)
    p.fill("#FFFFEBB8")
    for y in range(0, 230, 58):
        for x in range(-29 if (y // 58) % 2 else 0, W, 58):
            p.roundrect(x + 3, y + 3, 52, 52, 8)
    p.fill("#FFE0A860")
    p.rect(0, 222, W, 16)
    p.fill("#FFFFFFFF")
    p.rect(0, 238, W, H - 238)
    p.fill(alpha("#FFFFC870", 0.45))
    for k in range(0, W, 64):
        p.rect(k, 238, 32, H - 238)
    for k in range(238, H, 64):
        p.rect(0, k, W, 32)
    p.fill(alpha("#FFFFFFFF", 0.35))
    p.rect(0, 238, W, 10)


# ---------------------------------------------------------------- the pan and what goes in


def pan(p):
    """A red enamel pan seen from above, its handle to the lower right."""
    with p.at(0, 0, rot=35):
        p.fill("#33603020")
        p.capsule(PAN_R + 10, 14, PAN_R + 210, 14, 58)
        p.linear(0, -30, 0, 30, (0, "#FFB07A4C"), (1, "#FF8A5630"))
        p.capsule(PAN_R + 10, 0, PAN_R + 200, 0, 54)
        p.fill("#FF6A3E22")
        p.circle(PAN_R + 176, 0, 9)
    p.fill("#33603020")
    p.circle(8, 14, PAN_R + 34)
    p.radial(-80, -100, PAN_R * 2.2, (0, "#FFFF8A8A"), (1, "#FFD84A56"))
    p.circle(0, 0, PAN_R + 30)
    p.radial(-60, -80, PAN_R * 1.6, (0, "#FFF4F6FA"), (1, "#FFC4CAD6"))
    p.circle(0, 0, PAN_R)
    p.shine(-120, -150, 90, 28, 0.55, -40)


def butter(p):
    """A pat of butter with a face."""
    p.fill("#30603020")
    p.roundrect(-62, -34, 128, 82, 14)
    p.linear(0, -44, 0, 40, (0, "#FFFFF3B0"), (1, "#FFFFD860"))
    p.stroke(4, "#FFE8B040")
    p.roundrect(-64, -44, 128, 80, 14)
    p.nostroke()
    p.fill("#FFFFF8D0")
    p.roundrect(-58, -40, 116, 18, 8)
    p.face(0, -2, 22, 6)


def pool(p, r=210):
    """Melted butter spread over the pan's bottom."""
    p.puffy([(0, 0, r), (r * 0.4, r * 0.3, r * 0.7), (-r * 0.4, r * 0.2, r * 0.75)],
            lambda: p.radial(-40, -50, r * 1.3, (0, "#FFFFF0A0"), (1, BUTTER)))
    p.fill(alpha("#FFFFFFFF", 0.5))
    for x, y, s in ((-60, -50, 18), (40, 30, 12), (90, -70, 10), (-20, 90, 14)):
        p.circle(x, y, s)


def bubbles(p, seed, count=10, r=200):
    rand = Rand(seed)
    p.stroke(3, alpha("#FFFFFFFF", 0.9))
    p.fill(alpha("#FFFFF8D0", 0.6))
    for _ in range(count):
        a, d = rand.range(0, 2 * math.pi), rand.range(0, r * 0.8)
        p.circle(math.cos(a) * d, math.sin(a) * d, rand.range(6, 14))
    p.nostroke()


def powder_bag(p):
    """A paper bag of flour, the powder that makes the dough."""
    p.fill("#30603020")
    p.roundrect(-66, -86, 136, 176, 16)
    p.linear(0, -90, 0, 90, (0, "#FFF8EEDC"), (1, "#FFE6D2B0"))
    p.stroke(4, "#FFC8A878")
    p.poly([(-62, -70), (-50, -96), (50, -96), (62, -70), (64, 86), (-64, 86)])
    p.nostroke()
    p.fill("#FFFF8FB1")
    p.roundrect(-44, -10, 88, 52, 12)
    p.fill(POWDER)
    p.puffy([(-24, -70, 16), (0, -80, 20), (24, -70, 16)], POWDER)
    p.face(0, 12, 18, 5, blush=None)


def powder_stream(p):
    p.linear(0, -220, 0, 0, (0, alpha(POWDER, 0.2)), (1, POWDER))
    p.poly([(-16, -220), (16, -220), (34, 0), (-34, 0)])
    rand = Rand(5)
    p.fill(POWDER)
    for _ in range(14):
        p.circle(rand.range(-40, 40), rand.range(-200, 10), rand.range(4, 9))


def heap(p):
    """The powder landed in the butter."""
    p.puffy([(-50, 10, 60), (40, 0, 70), (0, -40, 60), (-10, 50, 50)], POWDER, "#FFEAE2D4", 4)
    p.shine(-30, -60, 40, 14, 0.8)


def egg(p, face=True):
    p.fill("#30603020")
    p.ellipse(-54, -62, 116, 140)
    p.radial(-20, -30, 120, (0, "#FFFFFFFF"), (1, "#FFF2E2CC"))
    p.stroke(4, "#FFE0C8A8")
    p.ellipse(-56, -70, 112, 138)
    p.nostroke()
    p.shine(-24, -38, 26, 14, 0.9)
    if face:
        p.face(0, 6, 18, 5)


def shell_half(p, side):
    """Half an eggshell, cracked along a zigzag, opening to one side."""
    zig = [(-56 + 14 * k, -6 if k % 2 else 6) for k in range(9)]
    if side < 0:
        pts = zig + [(56, 10), (40, 50), (0, 66), (-40, 50), (-56, 10)]
    else:
        pts = zig + [(56, -10), (40, -50), (0, -70), (-40, -50), (-56, -10)]
    p.stroke(4, "#FFE0C8A8")
    p.fill("#FFFFFAF2")
    p.poly(pts)
    p.nostroke()


def yolk(p):
    p.puffy([(0, 0, 62), (22, 14, 50), (-20, 12, 48)], alpha("#FFFFFFFF", 0.85))
    p.radial(-10, -12, 50, (0, "#FFFFD060"), (1, "#FFFFA020"))
    p.circle(4, 4, 34)
    p.shine(-8, -8, 16, 9, 0.8)


# ---------------------------------------------------------------- the doughs


def swirl(p, r, colour, width=8, turns=1.6):
    """A spiral that shows the dough turning."""
    p.nofill()
    p.stroke(width, colour)
    segs, steps = [], 40
    for k in range(steps + 1):
        t = k / steps
        a = t * turns * 2 * math.pi
        d = r * (0.15 + 0.85 * t)
        segs.append(("M" if k == 0 else "L", math.cos(a) * d, math.sin(a) * d))
    p.path(segs)
    p.nostroke()


def blob_circles(r, lumpy, seed):
    """A round blob, lumpy at first and smoother as it is stirred."""
    rand = Rand(seed)
    circles = [(0, 0, r * (1 - 0.25 * lumpy))]
    n = 9
    for k in range(n):
        a = 2 * math.pi * k / n + rand.range(0, 0.4)
        d = r * (0.5 + 0.08 * lumpy)
        circles.append((math.cos(a) * d, math.sin(a) * d, r * (0.42 + rand.range(-0.08, 0.1) * lumpy)))
    return circles


def mix_stage(p, k, stages):
    """The first dough after k of its stages: butter and powder becoming one smooth dough. (The
    butter around it stays in the pan: the dough turns, and a smaller picture turns faster.)"""
    t = k / (stages - 1)
    colour = mix_colour(POWDER, DOUGH, min(1, t * 1.2))
    r = 120 + 40 * t
    p.puffy(blob_circles(r, 1 - t, 3 + k), colour, darker(colour, 0.08), 4)
    rand = Rand(11)
    lumps = int(12 * (1 - t))
    p.stroke(3, "#FFE6D8BE")
    p.fill(POWDER)
    for _ in range(lumps):
        a, d = rand.range(0, 2 * math.pi), rand.range(20, r * 0.9)
        p.circle(math.cos(a) * d, math.sin(a) * d, rand.range(10, 22))
    p.nostroke()
    swirl(p, r * 0.8, alpha(darker(colour, 0.12), 0.8))
    p.shine(-r * 0.35, -r * 0.45, r * 0.5, r * 0.16, 0.35 + 0.4 * t)
    if k == stages - 1:
        sparkle(p, r)


def mix2_stage(p, k, stages):
    """The second dough after k of its stages: the egg stirred in until the dough shines."""
    t = k / (stages - 1)
    colour = mix_colour(DOUGH, BATTER, min(1, t * 1.2))
    r = 150 + 10 * t
    p.puffy(blob_circles(r, 0.6 * (1 - t), 21 + k), colour, darker(colour, 0.1), 4)
    rand = Rand(17)
    p.stroke(3, darker(DOUGH, 0.12))
    p.fill(DOUGH)
    for _ in range(int(10 * (1 - t))):
        a, d = rand.range(0, 2 * math.pi), rand.range(20, r * 0.85)
        p.circle(math.cos(a) * d, math.sin(a) * d, rand.range(12, 26))
    p.nostroke()
    if t < 0.5:
        with p.at(20, -10, s=1 - 1.6 * t):
            yolk(p)
    swirl(p, r * 0.8, alpha(darker(colour, 0.15), 0.8), turns=2)
    p.shine(-r * 0.35, -r * 0.45, r * 0.55, r * 0.18, 0.4 + 0.5 * t)
    if k == stages - 1:
        sparkle(p, r)


def sparkle(p, r):
    for x, y, s in ((-r * 0.6, -r * 0.7, 22), (r * 0.7, -r * 0.4, 16), (r * 0.5, r * 0.7, 18)):
        p.fill("#FFFFFFFF")
        p.star(x, y, s, s * 0.35, n=4)


def mix_colour(c1, c2, t):
    a, b = int(c1[1:], 16), int(c2[1:], 16)
    ch = [round(((a >> s) & 255) * (1 - t) + ((b >> s) & 255) * t) for s in (24, 16, 8, 0)]
    return "#%02X%02X%02X%02X" % tuple(ch)


# ---------------------------------------------------------------- blobs, bag and puffs


def tray(p):
    """The baking sheet with its paper, seen from above."""
    p.fill("#33603020")
    p.roundrect(-318, -176, 644, 364, 30)
    p.linear(0, -180, 0, 180, (0, "#FFE8ECF2"), (1, "#FFB8C0CC"))
    p.stroke(5, "#FFA0A8B6")
    p.roundrect(-322, -182, 644, 364, 30)
    p.nostroke()
    p.fill("#FFFFF8EA")
    p.roundrect(-296, -158, 592, 316, 16)


def marker(p):
    """Where a blob goes: a dotted ring on the paper."""
    p.fill(alpha("#FFF0A030", 0.55))
    for k in range(12):
        a = 2 * math.pi * k / 12
        p.circle(math.cos(a) * 62, math.sin(a) * 52, 6)


def raw_blob(p):
    """A squeezed blob of dough: a soft round mound with the little peak the nozzle left."""
    p.fill("#30603020")
    p.ellipse(-64, -8, 132, 24)
    p.radial(-20, -50, 110, (0, "#FFFFF8E0"), (1, RAW))
    p.stroke(4, darker(RAW, 0.12))
    p.path([("M", -64, 0), ("C", -66, -60, -30, -78, -4, -80), ("Q", 4, -96, 10, -80),
            ("C", 36, -76, 66, -58, 64, 0), ("C", 40, 14, -40, 14, -64, 0), ("Z",)])
    p.nofill()
    p.stroke(3, alpha(darker(RAW, 0.15), 0.7))
    p.path([("M", -40, -20), ("Q", 0, -4, 40, -22)])
    p.nostroke()
    p.shine(-26, -50, 28, 12, 0.7)


def puff_shell(p, w, h, colour=BAKED):
    """A baked choux, golden and cracked, its box w x h about the origin's bottom middle."""
    p.fill("#30603020")
    p.ellipse(-w / 2, -h * 0.2, w, h * 0.3)
    p.puffy([(0, -h * 0.5, w * 0.42), (-w * 0.24, -h * 0.38, w * 0.28), (w * 0.24, -h * 0.38, w * 0.28),
             (0, -h * 0.74, w * 0.3)],
            lambda: p.radial(-w * 0.15, -h * 0.7, w * 0.9, (0, "#FFFFE0A0"), (0.6, colour), (1, darker(colour, 0.18))),
            darker(colour, 0.25), 4)
    p.nofill()
    p.stroke(4, alpha(darker(colour, 0.3), 0.7))
    for x0, y0, x1, y1, cx, cy in ((-0.2, -0.7, 0.05, -0.55, -0.02, -0.72), (0.1, -0.85, 0.28, -0.62, 0.25, -0.8),
                                   (-0.32, -0.45, -0.12, -0.3, -0.2, -0.44)):
        p.path([("M", w * x0, h * y0), ("Q", w * cx, h * cy, w * x1, h * y1)])
    p.nostroke()
    p.shine(-w * 0.18, -h * 0.72, w * 0.22, h * 0.08, 0.6)


def baked_blob(p):
    puff_shell(p, 136, 104, "#FFF2B050")


def puff_bottom(p):
    """The lower half of a cut puff, in the puff's box."""
    cx = PUFF_W / 2
    p.fill("#30603020")
    p.ellipse(cx - 210, 380, 420, 54)
    p.radial(cx - 60, 260, 300, (0, "#FFFFE0A0"), (0.6, BAKED), (1, darker(BAKED, 0.2)))
    p.stroke(6, darker(BAKED, 0.25))
    p.path([("M", cx - 205, 276), ("C", cx - 215, 350, cx - 160, 420, cx, 422), ("C", cx + 160, 420, cx + 215, 350,
                                                                                 cx + 205, 276), ("Z",)])
    p.nostroke()
    p.fill("#FFFFF0C8")
    p.ellipse(cx - 200, 252, 400, 52)


def puff_lid(p):
    """The top half of the puff, the part the chocolate goes on."""
    cx = PUFF_W / 2
    def fill():
        p.radial(cx - 70, 40, 330, (0, "#FFFFE6A8"), (0.6, BAKED), (1, darker(BAKED, 0.18)))

    p.puffy([(cx, 150, 150), (cx - 120, 180, 92), (cx + 120, 180, 92), (cx - 50, 90, 90), (cx + 60, 96, 86)],
            fill, darker(BAKED, 0.25), 5)
    fill()
    p.path([("M", cx - 208, 206), ("L", cx + 208, 206), ("L", cx + 200, 240), ("L", cx - 200, 240), ("Z",)])
    p.nofill()
    p.stroke(5, alpha(darker(BAKED, 0.3), 0.7))
    for x0, y0, cx1, cy1, x1, y1 in ((-90, 80, -60, 60, -40, 100), (30, 50, 60, 40, 80, 80), (-150, 170, -120, 150,
                                                                                            -100, 190)):
        p.path([("M", cx + x0, y0), ("Q", cx + cx1, cy1, cx + x1, y1)])
    p.nostroke()
    p.shine(cx - 80, 70, 90, 26, 0.55)


def cream(p, n):
    """Cream n piped between the halves: a ruffled band about the origin."""
    _, body, shade = CREAMS[n]
    p.fill(shade)
    for k in range(9):
        p.circle(-184 + k * 46, 14, 40)
    p.fill(body)
    for k in range(9):
        x = -184 + k * 46
        p.circle(x, 2, 38)
        p.circle(x + 23, -22, 30)
    p.fill(alpha("#FFFFFFFF", 0.55))
    for k in range(9):
        p.ellipse(-196 + k * 46, -24, 18, 9)


def cream_icon(p, n):
    """The menu's picture of cream n: a piped dollop of it on a little dish."""
    _, body, shade = CREAMS[n]
    p.fill("#30603020")
    p.ellipse(-54, 18, 108, 26)
    p.stroke(4, "#FFE8D8C8")
    p.fill("#FFFFFFFF")
    p.ellipse(-56, 8, 112, 30)
    p.nostroke()
    p.stroke(4, shade)
    p.fill(body)
    p.path([("M", -44, 20), ("C", -52, -10, -30, -30, -12, -40), ("C", -8, -56, 2, -70, 16, -74),
            ("C", 8, -60, 12, -48, 14, -40), ("C", 34, -30, 52, -10, 44, 20), ("C", 20, 30, -20, 30, -44, 20), ("Z",)])
    p.nofill()
    p.stroke(3, alpha(shade, 0.8))
    for x0, c0, x1 in ((-30, -34, -12), (-8, -12, 0), (14, 18, 8), (32, 36, 14)):
        p.path([("M", x0, 18), ("Q", c0, -10, x1, -34)])
    p.nostroke()
    p.shine(-20, -14, 18, 10, 0.7)


def piping_bag(p):
    """A striped piping bag, its nozzle's tip at the origin."""
    p.fill("#FFB8C0CC")
    p.poly([(-12, -30), (12, -30), (4, 0), (-4, 0)])
    p.linear(-60, 0, 60, 0, (0, "#FFFFFFFF"), (1, "#FFF0E8F8"))
    p.stroke(4, "#FFD8C8E0")
    p.path([("M", -14, -30), ("L", -70, -190), ("Q", 0, -226, 70, -190), ("L", 14, -30), ("Z",)])
    p.nostroke()
    p.fill(alpha("#FFFF8FB1", 0.8))
    for k in range(3):
        x = -40 + k * 40
        p.poly([(x - 10, -196 + abs(k - 1) * 6), (x + 10, -200 + abs(k - 1) * 6), (x * 0.25 + 3, -34),
                (x * 0.25 - 3, -34)])
    p.fill("#FFFFE27A")
    p.roundrect(-74, -214, 148, 26, 12)


# ---------------------------------------------------------------- the oven


OVEN_W, OVEN_H = 640, 560
WINDOW = (-250, -150, 500, 300)  # the door's window about the oven's middle


def oven_back(p):
    """The oven's inside, behind the tray."""
    x, y, w, h = WINDOW
    p.fill("#FF5A3A30")
    p.roundrect(x - 10, y - 10, w + 20, h + 20, 26)
    p.linear(0, y, 0, y + h, (0, "#FF7A5040"), (1, "#FF4A2E24"))
    p.roundrect(x, y, w, h, 20)
    p.stroke(4, "#FF8A6A5A")
    for k in range(1, 4):
        p.path([("M", x + 20, y + h * k / 4), ("L", x + w - 20, y + h * k / 4)])
    p.nostroke()


def oven_glow(p):
    x, y, w, h = WINDOW
    p.radial(0, 0, w * 0.6, (0, "#C0FFC040"), (1, "#00FF8020"))
    p.roundrect(x, y, w, h, 20)


def oven_front(p):
    """The oven's body and door; its window is cut out, so the tray inside shows."""
    x, y, w, h = WINDOW
    ox, oy = -OVEN_W / 2, -OVEN_H / 2 - 60
    p.fill("#33603020")
    p.roundrect(ox + 8, oy + 14, OVEN_W, OVEN_H + 60, 40)
    p.linear(0, oy, 0, oy + OVEN_H + 60, (0, "#FFFF9A9A"), (1, "#FFE8606A"))
    p.path(rounded(ox, oy, OVEN_W, OVEN_H + 60, 40) + rounded(x - 6, y - 6, w + 12, h + 12, 24, reverse=True))
    p.fill("#FFFFFFFF")
    p.path(rounded(x - 22, y - 22, w + 44, h + 44, 30) + rounded(x - 6, y - 6, w + 12, h + 12, 24, reverse=True))
    p.fill(alpha("#FFFFFFFF", 0.22))
    p.poly([(x + 30, y), (x + 130, y), (x + 40, y + h), (x - 60 + 60, y + h)])
    # the handle and the dials above the door
    p.fill("#FFFFFFFF")
    p.roundrect(-150, oy + 22, 300, 26, 13)
    for dx in (-230, 230):
        p.fill("#FFFFF3D0")
        p.circle(dx, oy + 36, 24)
        p.fill("#FFE8606A")
        p.rect(dx - 4, oy + 16, 8, 20)
    p.fill("#FF5A3A30")
    for dx in (-250, 250):
        p.roundrect(dx - 30, oy + OVEN_H + 52, 60, 26, 10)


def rounded(x, y, w, h, r, reverse=False):
    """A rounded rectangle as path segments (clockwise, or the other way to cut a hole)."""
    k = r * 0.45
    pts = [("M", x + r, y), ("L", x + w - r, y), ("C", x + w - k, y, x + w, y + k, x + w, y + r),
           ("L", x + w, y + h - r), ("C", x + w, y + h - k, x + w - k, y + h, x + w - r, y + h),
           ("L", x + r, y + h), ("C", x + k, y + h, x, y + h - k, x, y + h - r), ("L", x, y + r),
           ("C", x, y + k, x + k, y, x + r, y), ("Z",)]
    if not reverse:
        return pts
    return [("M", x + r, y), ("C", x + k, y, x, y + k, x, y + r), ("L", x, y + h - r),
            ("C", x, y + h - k, x + k, y + h, x + r, y + h), ("L", x + w - r, y + h),
            ("C", x + w - k, y + h, x + w, y + h - k, x + w, y + h - r), ("L", x + w, y + r),
            ("C", x + w, y + k, x + w - k, y, x + w - r, y), ("Z",)]


def heat(p):
    """Wavy heat over the tray."""
    p.nofill()
    p.stroke(6, alpha("#FFFFFFFF", 0.5))
    for dx in (-120, 0, 120):
        p.path([("M", dx, 40), ("Q", dx - 20, 20, dx, 0), ("Q", dx + 20, -20, dx, -40), ("Q", dx - 20, -60, dx, -80)])
    p.nostroke()


# ---------------------------------------------------------------- hints


def hand(p):
    """The hints' hand with a soft shadow, its fingertip at the origin."""
    p.fill("#30603020")
    p.roundrect(-10, -4, 28, 70, 14)
    pointing_hand(p)


def ring(p, r=36):
    p.nofill()
    p.stroke(6, "#FFFFFFFF")
    p.circle(0, 0, r)
    p.stroke(3, "#FFF0A030")
    p.circle(0, 0, r)
    p.nostroke()


def circle_arrow(p, r=130):
    """The way round that the finger stirs."""
    segs = [("M" if k == 0 else "L", math.cos(math.radians(a)) * r, math.sin(math.radians(a)) * r)
            for k, a in enumerate(range(-80, 240, 10))]
    a = math.radians(240)
    tip = (math.cos(a) * r, math.sin(a) * r)
    head = [(tip[0] - 30, tip[1] + 8), (tip[0] + 20, tip[1] + 26), (tip[0] + 4, tip[1] - 30)]
    p.nofill()
    for width, colour in ((22, "#FFFFFFFF"), (12, "#FFF0A030")):
        p.stroke(width, colour)
        p.path(segs)
        p.poly(head)
    p.nostroke()
    p.fill("#FFF0A030")
    p.poly(head)


def banner(p, w=560, h=76):
    pill(p, w, h, "#30A06020", 6, 5, "#FFFFC870", "#FFF0A030")


def plate(p):
    p.fill("#30603020")
    p.ellipse(-350, -60, 710, 150)
    p.stroke(5, "#FFE8D8C8")
    p.linear(0, -70, 0, 70, (0, "#FFFFFFFF"), (1, "#FFF4ECE4"))
    p.ellipse(-355, -70, 710, 140)
    p.nostroke()
    p.fill(alpha("#FFFFC870", 0.35))
    p.ellipse(-300, -48, 600, 96)
