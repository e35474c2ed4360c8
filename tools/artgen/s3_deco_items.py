"""The moulded chocolate game's 36 decorations, each drawn around its origin (the game turns and
scales them about it): nuts, sugar pearls, gold leaf, fruit, sugar letters and figures."""
import math

from drawing import Pen, Rand, alpha, darker, lighter, scaled_lines
import s0_items as cup_items


# ---------------------------------------------------------------- nuts


def almond(p):
    p.stroke(4, "#FF8A5430")
    p.linear(-30, -60, 30, 60, (0, "#FFE0A070"), (1, "#FFB06A3A"))
    p.path([("M", 0, -62), ("C", 40, -40, 40, 40, 0, 62), ("C", -40, 40, -40, -40, 0, -62), ("Z",)])
    p.nostroke()
    p.fill(alpha("#FF8A5430", 0.45))
    for y in (-30, -5, 20):
        p.ellipse(-14, y, 28, 6)
    p.shine(-12, -24, 10, 34, 0.5, 10)


def hazelnut(p):
    p.stroke(4, "#FF7A4A28")
    p.radial(-14, -4, 60, (0, "#FFD89A60"), (1, "#FFA0602E"))
    p.circle(0, 8, 44)
    p.fill("#FFE8C8A0")
    p.path([("M", -30, -22), ("Q", 0, -62, 30, -22), ("Q", 0, -30, -30, -22), ("Z",)])
    p.nostroke()
    p.shine(-18, 0, 12, 26, 0.5, 20)


def walnut(p):
    p.stroke(4, "#FF6E4424")
    p.fill("#FFC8925A")
    for sx in (-1, 1):
        p.path([("M", 0, -52), ("C", sx * 30, -60, sx * 56, -30, sx * 46, 0), ("C", sx * 56, 30, sx * 30, 60, 0, 52),
                ("Z",)])
    p.nofill()
    p.stroke(4, "#FF8E5E34")
    for sx in (-1, 1):
        p.path([("M", sx * 10, -36), ("Q", sx * 34, -26, sx * 22, -6), ("Q", sx * 40, 12, sx * 14, 34)])
    p.nostroke()
    p.shine(-26, -22, 10, 22, 0.45, -20)


def pistachio(p):
    p.stroke(4, "#FF9C8660")
    p.fill("#FFEAD9B0")
    p.ellipse(-36, -54, 72, 108)
    p.stroke(3, "#FF5E8A2A")
    p.linear(-20, -40, 20, 40, (0, "#FFB8E06A"), (1, "#FF6EAA34"))
    p.ellipse(-22, -40, 44, 80)
    p.nostroke()
    p.fill("#FFA070A8")
    p.ellipse(-22, 10, 44, 30)
    p.shine(-8, -18, 8, 26, 0.55, 0)


def cashew(p):
    p.stroke(4, "#FFB08850")
    p.linear(0, -60, 0, 60, (0, "#FFFFEAC0"), (1, "#FFE8C080"))
    p.path([("M", -20, -56), ("C", 30, -66, 60, -10, 40, 30), ("C", 26, 62, -16, 64, -30, 44),
            ("C", -38, 30, -20, 22, -6, 26), ("C", 16, 28, 22, -6, 4, -20), ("C", -10, -30, -40, -40, -20, -56), ("Z",)])
    p.nostroke()
    p.shine(22, -14, 10, 30, 0.5, -20)


def pecan(p):
    p.stroke(4, "#FF5E361C")
    p.linear(-40, 0, 40, 0, (0, "#FFB0683A"), (1, "#FF86461E"))
    p.ellipse(-40, -64, 80, 128)
    p.nostroke()
    p.fill("#FF5E361C")
    p.rect(-2, -58, 4, 116)
    p.fill(alpha("#FF5E361C", 0.6))
    for y in (-36, -8, 20, 44):
        for sx in (-1, 1):
            p.ellipse(sx * 20 - 12, y - 4, 24, 8)
    p.shine(-20, -26, 8, 24, 0.4, 0)


# ---------------------------------------------------------------- sugar pearls


def pearl(p, x, y, r, colour, shine=True):
    p.nostroke()
    p.radial(x - r * 0.35, y - r * 0.35, r * 1.4, (0, lighter(colour, 0.7)), (0.6, colour), (1, darker(colour, 0.25)))
    p.circle(x, y, r)
    if shine:
        p.fill(alpha("#FFFFFFFF", 0.8))
        p.circle(x - r * 0.35, y - r * 0.38, r * 0.22)


def pearl_cluster(colours, seed, count=9, size=(13, 22)):
    def draw(p):
        r = Rand(seed)
        placed = []
        while len(placed) < count:
            a, d = r.range(0, 2 * math.pi), r.range(0, 52)
            x, y, rr = d * math.cos(a), d * math.sin(a), r.range(*size)
            if all(math.hypot(x - px, y - py) > rr + pr - 2 for px, py, pr in placed):
                placed.append((x, y, rr))
        for k, (x, y, rr) in enumerate(placed):
            pearl(p, x, y, rr, colours[k % len(colours)])
    return draw


def pearl_ring(colour):
    def draw(p):
        for k in range(12):
            a = k * math.pi / 6
            pearl(p, 48 * math.cos(a), 48 * math.sin(a), 12, colour)
        pearl(p, 0, 0, 18, colour)
    return draw


def pearl_line(colours):
    def draw(p):
        for k in range(7):
            x = -66 + k * 22
            pearl(p, x, 14 * math.sin(k * 0.9), 11 + (k % 2) * 3, colours[k % len(colours)])
    return draw


# ---------------------------------------------------------------- gold leaf


def gold_leaf(seed, spikes):
    def draw(p):
        r = Rand(seed)
        pts = []
        for k in range(spikes):
            a = 2 * math.pi * k / spikes
            d = r.range(34, 64) if k % 2 == 0 else r.range(22, 40)
            pts.append((d * math.cos(a), d * math.sin(a) * 0.85))
        p.stroke(2, "#FFC08A1E")
        p.linear(-60, -50, 60, 50, (0, "#FFFFF0A0"), (0.45, "#FFF2C14E"), (1, "#FFD89A26"))
        p.poly(pts)
        p.nostroke()
        p.fill(alpha("#FFFFFFFF", 0.55))
        for _ in range(5):
            x, y = r.range(-26, 26), r.range(-22, 22)
            p.poly([(x, y), (x + r.range(6, 14), y + r.range(-4, 4)), (x + r.range(2, 8), y + r.range(5, 10))])
        p.fill("#FFFFFFFF")
        p.star(-14, -16, 9, 3, n=4)
    return draw


# ---------------------------------------------------------------- letters and figures


LETTER_COLOURS = ["#FFFF6B8E", "#FFFFA63C", "#FF52C8FF", "#FF8FC84A", "#FFA67BFF"]


def letter_plaque(colour):
    """A round white-chocolate plaque; the letter is the clip's text over it."""
    def draw(p):
        p.fill("#30603010")
        p.circle(0, 5, 56)
        p.stroke(5, colour)
        p.radial(-16, -18, 80, (0, "#FFFFFDF4"), (1, "#FFF4E6CC"))
        p.circle(0, 0, 54)
        p.nostroke()
        p.nofill()
        p.stroke(2, alpha(colour, 0.5))
        p.circle(0, 0, 44)
        p.nostroke()
        p.shine(-24, -30, 22, 10, 0.6, -30)
    return draw


def heart_figure(p):
    p.stroke(5, "#FFC2304E")
    p.linear(0, -60, 0, 60, (0, "#FFFF7F9E"), (1, "#FFE83C62"))
    p.heart(0, 4, 120)
    p.nostroke()
    p.shine(-26, -20, 14, 26, 0.6, 30)


def star_figure(p):
    p.stroke(5, "#FFD08A1E")
    p.linear(0, -60, 0, 60, (0, "#FFFFEA7A"), (1, "#FFFFC23C"))
    p.rounded_star(0, 4, 64, 30)
    p.nostroke()
    p.face(0, 10, 14, 6)


def bear_figure(p):
    cup_items.animal(p, "bear")


def bunny_figure(p):
    cup_items.animal(p, "bunny")


def flower_figure(p):
    cup_items.flower(p, "#FFFF9FC0", "#FFFFD23C")


def ribbon_figure(p):
    cup_items.bow(p, "#FFFF6B8E")


def crown_figure(p):
    cup_items.crown(p)


def butterfly_figure(p):
    cup_items.butterfly(p)


def centred(pen, size):
    """A drawing scaled to fit a size x size box centred on the origin."""
    x0, y0, x1, y1 = pen.bounds()
    s = min(size / (x1 - x0), size / (y1 - y0))
    out = Pen()
    out.lines = scaled_lines(pen.lines, s, -(x0 + x1) / 2 * s, -(y0 + y1) / 2 * s)
    w, h = (x1 - x0) * s, (y1 - y0) * s
    out.bb = [-w / 2, -h / 2, w / 2, h / 2]
    return out


def drawn(fn):
    p = Pen()
    fn(p)
    return p


LETTERS = list("LOVEありがとう")

# (kind, drawing, size on the chocolate at full scale, text over it); the strip keeps this order.
KINDS = [
    ("nuts", [almond, hazelnut, walnut, pistachio, cashew, pecan], 150),
    ("pearls", [pearl_cluster(["#FFFFFFFF", "#FFF6F0F4"], 3), pearl_cluster(["#FFFF9FC0", "#FFFFFFFF"], 5),
                pearl_cluster(["#FFF2C14E", "#FFFFE27A"], 7), pearl_cluster(["#FFD8D8E4", "#FFFFFFFF"], 11),
                pearl_ring("#FFFFFFFF"), pearl_line(["#FFFF8FB1", "#FFFFD23C", "#FF7FC8F5", "#FF8FDC8A", "#FFC3A8F5"])],
     180),
    ("gold leaf", [gold_leaf(2, 14), gold_leaf(9, 18), gold_leaf(13, 10)], 170),
    ("fruit", [cup_items.strawberry, cup_items.strawberry_half, cup_items.cherry, cup_items.raspberry,
               cup_items.blueberries, lambda p: cup_items.citrus(p, "#FFFF9A2E", "#FFFFB84A", "#FFFFE0A0")], 180),
    ("letters", [letter_plaque(LETTER_COLOURS[k % len(LETTER_COLOURS)]) for k in range(len(LETTERS))], 150),
    ("figures", [heart_figure, star_figure, bear_figure, bunny_figure, flower_figure, butterfly_figure], 210),
]


def decorations():
    """The 36 decorations in strip order: (drawing centred on the origin, letter or None, colour)."""
    out = []
    for kind, fns, size in KINDS:
        for k, fn in enumerate(fns):
            letter = LETTERS[k] if kind == "letters" else None
            colour = LETTER_COLOURS[k % len(LETTER_COLOURS)] if letter else None
            out.append((centred(drawn(fn), size), letter, colour))
    return out
