"""The drawings of the puff tower game's second half: the thirteen chocolate patterns and their
brush, the six decoration menus (fruit, macarons, flowers, ribbons, sugar figures, sparkles) and the
ten backgrounds. Each drawing is a function of a Pen; s2_tower_art.py turns them into symbols.
"""
import math

import s0_items as cup
import s1_art as cake
from drawing import Rand, alpha, darker, lighter

WHITE = "#FFFFFFFF"
PAINT_W, PAINT_H = 454, 437  # a puff while it is painted, and each pattern's size
PICTURE_W, PICTURE_H = 768, 904  # the tower picture and the finished one

# ---------------------------------------------------------------- chocolate patterns


def coat(p, top, bottom):
    """A chocolate coat with its sheen: the ground every pattern starts from."""
    p.linear(0, 0, 0, PAINT_H, (0, top), (1, bottom))
    p.rect(0, 0, PAINT_W, PAINT_H)
    p.fill(alpha(WHITE, 0.18))
    for k in range(5):
        with p.at(60 + k * 90, 40 + (k % 2) * 30, rot=-25):
            p.ellipse(-40, -8, 80, 16)


def plain(top, bottom):
    return lambda p: coat(p, top, bottom)


def sprinkled(p):
    coat(p, "#FF7A4A2E", "#FF5A321E")
    r = Rand(5)
    colours = ["#FFFF6B8E", "#FFFFD23C", "#FF7FC8F5", "#FF8FD86A", WHITE, "#FFC3A8F5"]
    for _ in range(140):
        p.fill(r.pick(colours))
        with p.at(r.range(0, PAINT_W), r.range(0, PAINT_H), rot=r.range(0, 180)):
            p.roundrect(-9, -3, 18, 6, 3)


def stripes(p):
    coat(p, "#FFFFF3E4", "#FFF2DCC4")
    p.fill("#FF8A5634")
    for x in range(-PAINT_H, PAINT_W, 56):
        p.poly([(x, PAINT_H), (x + 28, PAINT_H), (x + 28 + PAINT_H, 0), (x + PAINT_H, 0)])


def dots(ground, top, dot):
    def draw(p):
        coat(p, ground, top)
        p.fill(dot)
        for j, y in enumerate(range(18, PAINT_H + 30, 46)):
            for x in range(22 if j % 2 else 0, PAINT_W + 30, 46):
                p.circle(x, y, 11)
    return draw


def hearts(p):
    coat(p, "#FFFFF6EC", "#FFF6E4D4")
    for j, y in enumerate(range(30, PAINT_H + 40, 60)):
        for k, x in enumerate(range(30 if j % 2 else 0, PAINT_W + 40, 60)):
            p.fill("#FFFF6B8E" if (j + k) % 2 else "#FFFF9FC0")
            p.heart(x, y, 34)


def stars(p):
    coat(p, "#FF4A2818", "#FF2E180E")
    r = Rand(11)
    for _ in range(46):
        p.fill(r.pick(["#FFFFD23C", "#FFFFE98A", WHITE]))
        p.star(r.range(0, PAINT_W), r.range(0, PAINT_H), r.range(10, 20), 5)


def zigzag(p):
    coat(p, "#FFA8714C", "#FF8A5634")
    p.nofill()
    p.stroke(12, "#FFFFF3E4")
    for y in range(20, PAINT_H + 40, 52):
        p.path([("M", -20, y)] + [("L", x, y + (18 if (x // 36) % 2 else -18)) for x in range(16, PAINT_W + 60, 36)])
    p.nostroke()


def checker(p):
    coat(p, "#FFFFE9CC", "#FFF6D8B0")
    p.fill("#FF7A4A2E")
    for j, y in enumerate(range(0, PAINT_H, 48)):
        for x in range(48 if j % 2 else 0, PAINT_W, 96):
            p.rect(x, y, 48, 48)


def rainbow(p):
    bands = ["#FFFF8A8A", "#FFFFB86B", "#FFFFE27A", "#FF9EE08E", "#FF7FD3F0", "#FF9FA8FF", "#FFD8A0FF"]
    h = PAINT_H / len(bands)
    for k, c in enumerate(bands):
        p.fill(c)
        p.rect(0, k * h, PAINT_W, h + 1)
    p.fill(alpha(WHITE, 0.25))
    for k in range(5):
        with p.at(60 + k * 90, 40 + (k % 2) * 30, rot=-25):
            p.ellipse(-40, -8, 80, 16)


PATTERNS = [
    plain("#FF8A5634", "#FF6A3E22"),   # milk chocolate
    plain("#FF4A2818", "#FF2E180E"),   # dark chocolate
    plain("#FFFFF6E6", "#FFF0DEC6"),   # white chocolate
    plain("#FFFFB3C8", "#FFF28AA6"),   # strawberry
    plain("#FFBEDD8E", "#FF96C060"),   # matcha
    sprinkled,
    stripes,
    dots("#FFFFB3C8", "#FFF28AA6", WHITE),
    hearts,
    stars,
    zigzag,
    checker,
    rainbow,
]


BRUSH_SIZE = 56


def brush(p):
    """A soft round fingertip: full inside, fading at its rim."""
    r = BRUSH_SIZE / 2
    p.radial(r, r, r, (0, "#FF000000"), (0.7, "#FF000000"), (1, "#00000000"))
    p.circle(r, r, r)

# ---------------------------------------------------------------- decorations


def citrus(rind, flesh, light):
    return lambda p: cup.citrus(p, rind, flesh, light)


def berry(c):
    def draw(p):
        for x, y in ((-16, 10), (16, 12), (0, -14)):
            p.stroke(4, darker(c, 0.45))
            p.radial(x - 6, y - 6, 30, (0, lighter(c, 0.5)), (1, c))
            p.circle(x, y, 20)
            p.nostroke()
            p.shine(x - 7, y - 4, 6, 10, 0.6, rot=20)
        leaf(p, 0, -36)
    return draw


def leaf(p, x, y, rot=-20):
    p.fill("#FF4FB04A")
    with p.at(x, y, rot=rot):
        p.ellipse(-4, -8, 28, 14)
    p.fill("#FF3D8A35")
    p.roundrect(x - 3, y - 8, 6, 16, 3)


def round_fruit(c, dimples=False):
    def draw(p):
        p.stroke(4, darker(c, 0.4))
        p.radial(-14, -14, 60, (0, lighter(c, 0.45)), (1, c))
        p.circle(0, 4, 40)
        p.nostroke()
        if dimples:
            p.fill(alpha(darker(c, 0.2), 0.5))
            for k in range(14):
                a = k * 2.4
                rr = 10 + (k * 7) % 26
                p.circle(rr * math.cos(a), 4 + rr * math.sin(a), 2.5)
        leaf(p, 0, -36)
        p.shine(-18, -8, 10, 20, 0.7, rot=20)
    return draw


def pear(c):
    def draw(p):
        p.stroke(4, darker(c, 0.4))
        p.radial(-10, 0, 60, (0, lighter(c, 0.45)), (1, c))
        p.path([("M", 0, -38), ("C", 18, -38, 16, -10, 30, 8), ("C", 44, 30, 24, 48, 0, 48),
                ("C", -24, 48, -44, 30, -30, 8), ("C", -16, -10, -18, -38, 0, -38), ("Z",)])
        p.nostroke()
        leaf(p, 0, -46)
        p.shine(-14, 14, 10, 20, 0.7, rot=20)
    return draw


def melon(rind, flesh, seeds):
    def draw(p):
        p.stroke(4, darker(rind, 0.4))
        p.fill(rind)
        p.path([("M", -48, -20), ("Q", 0, 70, 48, -20), ("Z",)])
        p.nostroke()
        p.fill(flesh)
        p.path([("M", -40, -20), ("Q", 0, 56, 40, -20), ("Z",)])
        if seeds:
            p.fill(seeds)
            for x, y in ((-20, -6), (0, 2), (20, -6), (-8, 16), (10, 16)):
                p.ellipse(x - 3, y - 4, 6, 9)
        p.fill(alpha(WHITE, 0.5))
        p.ellipse(-30, -18, 30, 6)
    return draw


def pineapple(p):
    p.fill("#FF4FB04A")
    for rot in (-30, 0, 30):
        with p.at(0, -26, rot=rot):
            p.ellipse(-7, -34, 14, 36)
    p.stroke(4, "#FFB07A10")
    p.fill("#FFFFC93C")
    p.ellipse(-30, -28, 60, 76)
    p.nostroke()
    p.nofill()
    p.stroke(2.5, "#FFD0901C")
    for k in range(-3, 4):
        p.path([("M", -30 + k * 16, -20), ("L", 10 + k * 16, 44)])
        p.path([("M", 30 + k * 16, -20), ("L", -10 + k * 16, 44)])
    p.nostroke()
    p.shine(-14, -6, 8, 18, 0.6, rot=20)


def mango(p):
    p.stroke(4, "#FFC0701C")
    p.linear(-30, -30, 30, 40, (0, "#FFFFD23C"), (1, "#FFFF8A3C"))
    p.path([("M", -10, -40), ("C", 30, -44, 46, 10, 26, 34), ("C", 10, 50, -36, 46, -38, 14),
            ("C", -40, -14, -30, -36, -10, -40), ("Z",)])
    p.nostroke()
    leaf(p, -6, -44)
    p.shine(-20, 0, 10, 20, 0.6, rot=20)


def star_fruit(p):
    p.stroke(4, "#FFC09A10")
    p.fill("#FFFFE25A")
    p.rounded_star(0, 0, 44, 24)
    p.nostroke()
    p.fill("#FFFFF3A8")
    p.rounded_star(0, 0, 30, 16)
    p.fill("#FFB07A10")
    for k in range(5):
        a = math.radians(-90 + k * 72)
        p.ellipse(12 * math.cos(a) - 2, 12 * math.sin(a) - 3, 4, 6)


def wedge(rind, flesh, light):
    def draw(p):
        p.stroke(4, darker(rind, 0.4))
        p.fill(rind)
        p.path([("M", -46, -6), ("C", -46, 50, 46, 50, 46, -6), ("Z",)])
        p.nostroke()
        p.fill(flesh)
        p.path([("M", -38, -6), ("C", -38, 38, 38, 38, 38, -6), ("Z",)])
        p.nofill()
        p.stroke(3, light)
        for k in range(1, 5):
            a = math.pi * k / 5
            p.path([("M", 0, -4), ("L", -34 * math.cos(a), -4 + 30 * math.sin(a))])
        p.nostroke()
    return draw


def fruit_slice(rind, flesh, seeds):
    def draw(p):
        p.stroke(4, darker(rind, 0.4))
        p.fill(rind)
        p.circle(0, 0, 40)
        p.nostroke()
        p.fill(flesh)
        p.circle(0, 0, 32)
        p.fill(seeds)
        for k in range(12):
            a = k * math.pi / 6
            rr = 14 + (k % 3) * 5
            p.ellipse(rr * math.cos(a) - 2, rr * math.sin(a) - 2, 4, 5)
        p.shine(-16, -16, 8, 14, 0.6)
    return draw


def fruit():
    return [
        cup.strawberry, cup.strawberry_half, cup.cherry, cup.blueberries, cup.raspberry,
        citrus("#FFFF9A2E", "#FFFFB84A", "#FFFFE0A0"), cup.kiwi, citrus("#FFF5D63A", "#FFFFEE78", "#FFFFFFD0"),
        cup.banana, cup.grapes, cup.peach, cup.apple,
        citrus("#FF8CC63F", "#FFB5E07A", "#FFE6F7C8"), citrus("#FFFF8A6A", "#FFFFB0A0", "#FFFFE0D8"),
        citrus("#FFE0503C", "#FFC8283C", "#FFFF9AA0"),
        berry("#FFE0283C"), berry("#FF5A2A6A"), berry("#FF9CCB5A"), berry("#FFFF8A3C"),
        melon("#FF4FB04A", "#FFFF5C6A", "#FF3B2A2A"), melon("#FF8CC63F", "#FFFFA85A", None),
        melon("#FFB8D870", "#FFE0F5B0", None),
        pear("#FFB8D85A"), pear("#FFFFE25A"), pear("#FFE87A5A"),
        round_fruit("#FF8A4AB0"), round_fruit("#FFA86A8A"), round_fruit("#FFFFA83C", dimples=True),
        round_fruit("#FFFFC27A"), round_fruit("#FFFF9FB0", dimples=True),
        pineapple, mango, star_fruit,
        wedge("#FFFF9A2E", "#FFFFC25A", "#FFFFE8B0"), wedge("#FFF5D63A", "#FFFFF08A", "#FFFFFFD8"),
        wedge("#FF6FB02E", "#FFB5E07A", "#FFE6F7C8"),
        fruit_slice("#FFFF5C9A", WHITE, "#FF3B2A2A"), fruit_slice("#FFF5E6B0", "#FFFFF8DC", "#FFD8C08A"),
        fruit_slice("#FF8A5A2E", "#FFA8D84A", "#FF3B2A2A"),
    ]


MACARON_COLOURS = ["#FFFFB3C8", "#FFB8E6A8", "#FFFFE08A", "#FFD4C2F5", "#FFA8D8F5", "#FFFFC29A", "#FFFFFFFF",
                   "#FFC8A07A", "#FFFF8A9A", "#FF9ADCC8", "#FFE0B0F0", "#FFF5E6B0", "#FFFF9FD0"]


def macaron_top(c):
    """A macaron seen from above, with its frilly foot and a heart of icing."""
    def draw(p):
        p.stroke(4, darker(c, 0.4))
        p.fill(lighter(c, 0.2))
        for k in range(18):
            a = k * math.pi / 9
            p.circle(36 * math.cos(a), 36 * math.sin(a), 8)
        p.fill(c)
        p.circle(0, 0, 36)
        p.nostroke()
        p.fill(WHITE if c != "#FFFFFFFF" else "#FFFF9FC0")
        p.heart(0, 2, 26)
        p.shine(-16, -18, 18, 8, 0.6, rot=-30)
    return draw


def macarons():
    side = [lambda p, c=c: cup.macaron(p, c) for c in MACARON_COLOURS]
    return side + [macaron_top(c) for c in MACARON_COLOURS]


PETALS = ["#FFFFFFFF", "#FFFF9FC0", "#FFFFE27A", "#FFFFC8DC", "#FFC8A8F5", "#FFA8D8F5", "#FFFF8A6A", "#FFFFB86B"]
CENTRES = ["#FFFFD23C", "#FFFFE27A", "#FFFF9A2E", "#FFFF6B8E", "#FFFFF3A0", "#FFFFD23C", "#FFFFE27A", "#FFFF6B8E"]


def flowers():
    out = []
    for n, shape in ((6, "round"), (5, "round"), (5, "sakura"), (8, "round")):
        out += [lambda p, c=c, m=m, n=n, s=shape: cup.flower(p, c, m, n, s) for c, m in zip(PETALS, CENTRES)]
    return out + [cup.rose, cup.tulip]


BOWS = ["#FFFF6B8E", "#FFFF9FC0", "#FF7FC8F5", "#FF5DA9F0", "#FFFFD23C", "#FF8FD86A", "#FFC3A8F5", "#FFFFA84A",
        "#FFE0283C", "#FFFFFFFF", "#FF9ADCC8", "#FFE0B0F0", "#FF8A5634", "#FFFF8A6A"]


def dotted_bow(c):
    def draw(p):
        cup.bow(p, c)
        p.fill(WHITE if c != "#FFFFFFFF" else "#FFFF9FC0")
        for x, y in ((-34, -4), (-24, 8), (-30, -16), (34, -4), (24, 8), (30, -16)):
            p.circle(x, y, 3.5)
    return draw


def ribbon_band(c):
    """A ribbon curling across, with forked tails."""
    def draw(p):
        p.stroke(4, darker(c, 0.4))
        p.fill(darker(c, 0.15))
        p.poly([(-56, -4), (-40, -14), (-40, 16), (-56, 20), (-48, 8)])
        p.poly([(56, -4), (40, -14), (40, 16), (56, 20), (48, 8)])
        p.fill(c)
        p.path([("M", -42, -16), ("Q", 0, -40, 42, -16), ("L", 42, 14), ("Q", 0, -10, -42, 14), ("Z",)])
        p.nostroke()
        p.fill(alpha(WHITE, 0.5))
        p.path([("M", -34, -12), ("Q", 0, -30, 34, -12), ("L", 34, -8), ("Q", 0, -26, -34, -8), ("Z",)])
    return draw


def ribbons():
    out = [lambda p, c=c: cup.bow(p, c) for c in BOWS]
    out += [dotted_bow(c) for c in BOWS[:7]]
    return out + [ribbon_band(c) for c in BOWS[:7]]


def figures():
    kinds = ("bear", "cat", "bunny", "panda", "chick", "pig", "mouse", "dog", "frog", "penguin", "fox", "koala")
    return [lambda p, k=k: cup.animal(p, k) for k in kinds] + [cup.crown, cup.butterfly, cup.cloud, cup.mushroom]


def twinkle(c):
    def draw(p):
        p.stroke(3, darker(c, 0.35))
        p.fill(c)
        p.star(0, 0, 40, 9, n=4)
        p.nostroke()
        p.fill(WHITE)
        p.star(26, -24, 12, 3, n=4)
        p.star(-24, 26, 8, 2, n=4)
    return draw


def sparkles():
    out = [lambda p, c=c, s=s: cup.star_item(p, c, s)
           for c, s in (("#FFFFD23C", "plain"), ("#FFFF9FC0", "plain"), ("#FF7FC8F5", "plain"),
                        ("#FFFFD23C", "face"), ("#FFFFE27A", "shooting"), ("#FFFFD23C", "cluster"),
                        ("#FFFFC23F", "moon"), ("#FFFFFFFF", "rainbow"))]
    out += [lambda p, c=c, s=s: cup.heart_item(p, c, s)
            for c, s in (("#FFFF4D6A", "plain"), ("#FFFF9FC0", "plain"), ("#FFF2C14E", "sparkle"),
                         ("#FFC8A8F5", "plain"), ("#FFFF6B8E", "double"), ("#FFFF8FB1", "stripe"),
                         ("#FF7FC8F5", "sparkle"), ("#FFFF9FC0", "face"))]
    out += [lambda p, c=c: cup.gem(p, c) for c in ("#FF7FD3F5", "#FFFF8FB1", "#FFB8F0A0", "#FFD4C2F5")]
    return out + [twinkle(c) for c in ("#FFFFE27A", "#FFFFFFFF", "#FFFFC8DC")]


# The menus in tab order: their names on the tabs and their drawings.
MENUS = [("くだもの", fruit), ("マカロン", macarons), ("おはな", flowers), ("リボン", ribbons),
         ("シュガー", figures), ("キラキラ", sparkles)]

# ---------------------------------------------------------------- backgrounds


def ground(p, top, bottom):
    p.linear(0, 0, 0, PICTURE_H, (0, top), (1, bottom))
    p.rect(0, 0, PICTURE_W, PICTURE_H)


def table(p, c):
    """The table the tower stands on, at the foot of every background."""
    p.fill(c)
    p.rect(0, 780, PICTURE_W, PICTURE_H - 780)
    p.fill(alpha(WHITE, 0.35))
    p.rect(0, 780, PICTURE_W, 10)


def bg_dots(top, bottom, dot, tablec):
    def draw(p):
        ground(p, top, bottom)
        p.fill(alpha(dot, 0.7))
        for j, y in enumerate(range(30, 780, 70)):
            for x in range(35 if j % 2 else 0, PICTURE_W + 35, 70):
                p.circle(x, y, 11)
        table(p, tablec)
    return draw


def bg_sky(p):
    ground(p, "#FF8FD0FF", "#FFE8F6FF")
    for x, y, s in ((110, 140, 1.2), (600, 90, 1.0), (420, 250, 0.8), (80, 480, 0.9), (690, 420, 1.1)):
        with p.at(x, y, s=s):
            p.puffy([(-40, 0, 30), (0, -14, 40), (40, 0, 30)], WHITE)
    table(p, "#FFB8E0A0")


def bg_sunset(p):
    ground(p, "#FFFFB86B", "#FFFF8FB1")
    p.fill(alpha("#FFFFF3A0", 0.9))
    p.circle(384, 560, 150)
    for k, y in enumerate((140, 260)):
        with p.at(160 + k * 420, y, s=0.9):
            p.puffy([(-40, 0, 26), (0, -12, 34), (40, 0, 26)], alpha(WHITE, 0.8))
    table(p, "#FFE08A5A")


def bg_night(p):
    """The cake game's starry night, on a table."""
    cake.bg_night(p)
    table(p, "#FF8A6AC0")


def bg_stripes(c1, c2, tablec):
    def draw(p):
        p.fill(c1)
        p.rect(0, 0, PICTURE_W, PICTURE_H)
        p.fill(c2)
        for x in range(0, PICTURE_W, 64):
            p.rect(x, 0, 32, PICTURE_H)
        table(p, tablec)
    return draw


def bg_checks(p):
    ground(p, "#FFF0F8FF", "#FFE0F0FF")
    p.fill(alpha("#FF7FB8F5", 0.35))
    for j, y in enumerate(range(0, 780, 64)):
        for x in range((j % 2) * 64, PICTURE_W, 128):
            p.roundrect(x + 4, y + 4, 56, 56, 12)
    table(p, "#FFA8C8F0")


def bg_party(p):
    """The cake game's bunting and balloons, on a table (their picture is 4 px shorter)."""
    cake.bg_party(p)
    table(p, "#FFFFB8C8")


def bg_garden(p):
    ground(p, "#FFB8E4FF", "#FFE8F8FF")
    p.fill("#FFA8DC8A")
    p.ellipse(-200, 560, 700, 400)
    p.fill("#FF8FD070")
    p.ellipse(300, 600, 700, 400)
    for x, y, c in ((80, 700, "#FFFF9FC0"), (200, 660, "#FFFFE27A"), (560, 690, WHITE), (680, 650, "#FFFF8A6A"),
                    (360, 720, "#FFC8A8F5")):
        with p.at(x, y, s=0.5):
            cup.flower(p, c, "#FFFFD23C")
    table(p, "#FFD8B08A")


def bg_rainbow(p):
    ground(p, "#FFE8F6FF", "#FFFFF4FA")
    p.nofill()
    colours = ["#FFFF8A8A", "#FFFFB86B", "#FFFFE27A", "#FF9EE08E", "#FF7FD3F0", "#FF9FA8FF"]
    for k, c in enumerate(colours):
        p.stroke(34, alpha(c, 0.8))
        r = 360 - k * 34
        p.path([("M", 384 - r, 780), ("C", 384 - r, 780 - r * 1.33, 384 + r, 780 - r * 1.33, 384 + r, 780)])
    p.nostroke()
    table(p, "#FFFFC8DC")


def bg_candy(p):
    ground(p, "#FFE8D8FF", "#FFF8E8FF")
    r = Rand(3)
    for _ in range(40):
        c = r.pick(["#FFFF9FC0", "#FFFFE27A", "#FFA8D8F5", WHITE])
        p.fill(alpha(c, 0.8))
        p.heart(r.range(20, PICTURE_W - 20), r.range(20, 760), r.range(24, 46))
    table(p, "#FFD4B8F0")


BACKGROUNDS = [
    bg_dots("#FFFFD6E2", "#FFFFF0F4", WHITE, "#FFFFB3C8"),
    bg_sky,
    bg_sunset,
    bg_night,
    bg_stripes("#FFE4F8EC", "#FFC8EED8", "#FF9ADCB8"),
    bg_checks,
    bg_party,
    bg_garden,
    bg_rainbow,
    bg_candy,
]
