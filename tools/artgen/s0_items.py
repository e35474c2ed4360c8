"""The cupcake game's pieces: paper cups, doughs (raw and baked), creams, sprinkles, decorations,
lap designs and confetti. Each function draws one piece with a Pen around the piece's origin:

- cups and doughs: the origin is the middle of the cup's rim, the cup hangs below it (y 0 to 262)
  and the dough sits on it;
- creams: the origin is the middle of the swirl (the game puts it at the middle of the picture);
- sprinkles and rotated decorations: the origin is the middle, so that turning keeps them in place;
- upright decorations (candles, flags): the origin is the foot of the stick, so they stand where
  the finger touched;
- lap designs: drawn in the picture's own coordinates (540 x 720), behind the cupcake, leaving the
  corners clear.
"""
import math

from drawing import Rand, alpha, darker, lighter

WHITE = "#FFFFFFFF"
INK = "#FF4A2C2A"

# ---------------------------------------------------------------- paper cups

TW, BW, CH = 190, 150, 250  # half width at the rim and at the foot, height


def cup_pt(u, v):
    x = (-TW + 2 * TW * u) * (1 - v) + (-BW + 2 * BW * u) * v
    y = CH * v + 11 * v * (1 - (2 * u - 1) ** 2)
    return x, y


def cup_quad(p, u0, u1, v0, v1):
    p.poly([cup_pt(u0, v0), cup_pt(u1, v0), cup_pt(u1, v1), cup_pt(u0, v1)])


def cup_size(u, v):
    """How wide the paper is at (u, v) compared with the rim, for sizing printed motifs."""
    return ((1 - v) * TW + v * BW) / TW


PLEATS = 14

# (pattern, paper, print, rim)
CUPS = [
    ("stripes", "#FFFFD3DE", "#FFFF7FA3", "#FFFFFFFF"),
    ("stripes", "#FFD5EEFF", "#FF5FB4F0", "#FFFFFFFF"),
    ("stripes", "#FFFFF1C2", "#FFFFB938", "#FFFFFFFF"),
    ("dots", "#FFFF8FB1", "#FFFFFFFF", "#FFFFE4EE"),
    ("dots", "#FF7FD6C2", "#FFFFFFFF", "#FFE6FFF8"),
    ("dots", "#FF9A6BD8", "#FFFFE27A", "#FFF1E6FF"),
    ("hearts", "#FFFFFFFF", "#FFFF5C8A", "#FFFFC2D4"),
    ("hearts", "#FFFFD9E6", "#FFE8336B", "#FFFFFFFF"),
    ("hearts", "#FFE3F4D4", "#FFFF8AAE", "#FFFFFFFF"),
    ("stars", "#FF3C5DB8", "#FFFFE36B", "#FFFFE36B"),
    ("stars", "#FFFFF4D6", "#FFFFA62E", "#FFFFFFFF"),
    ("stars", "#FFFFB8D2", "#FFFFFFFF", "#FFFFE8F0"),
    ("zigzag", "#FFB8F0E0", "#FFFF7FA3", "#FFFFFFFF"),
    ("zigzag", "#FFFFE9A8", "#FF4FB0E8", "#FFFFFFFF"),
    ("zigzag", "#FFE0D4FF", "#FFFFB23F", "#FFFFFFFF"),
    ("check", "#FFFFFFFF", "#FFFF6B8E", "#FFFF6B8E"),
    ("check", "#FFFFFFFF", "#FF5DBB7A", "#FF5DBB7A"),
    ("check", "#FFFFFFFF", "#FF6E9BF0", "#FF6E9BF0"),
    ("bands", "#FFFFC9A0", "#FFFF7F50", "#FFFFFFFF"),
    ("bands", "#FF8ED4F0", "#FFFFFFFF", "#FFFFF3A0"),
    ("bands", "#FFC8A27A", "#FFFFF0DC", "#FFFFE6C8"),
    ("rainbow", "#FFFF9AA2", None, "#FFFFFFFF"),
    ("gold", "#FFF2C14E", "#FFFFF2B0", "#FFFFF2B0"),
    ("lace", "#FFFFC0D6", "#FFFFFFFF", "#FFFFFFFF"),
]

RAINBOW = ["#FFFF8A8A", "#FFFFB86B", "#FFFFE27A", "#FF9EE08E", "#FF7FD3F0", "#FF9FA8FF", "#FFD8A0FF"]


def motif_grid(rows=4, cols=5):
    for r in range(rows):
        v = 0.16 + r * (0.74 / (rows - 1))
        shift = 0.5 if r % 2 else 0
        for c in range(cols + 1):
            u = (c + shift) / cols
            if 0.08 < u < 0.92:
                yield u, v


def draw_cup(p, n):
    kind, paper, ink, rim = CUPS[n]
    edge = darker(paper if kind != "rainbow" else "#FFFF9AA2", 0.45)
    p.nostroke()
    p.fill(alpha("#FF5A3A30", 0.16))
    p.ellipse(-175, 238, 350, 44)
    body = [("M", -TW, 0), ("L", TW, 0), ("L", BW, CH), ("Q", 0, CH + 22, -BW, CH), ("Z",)]
    p.fill(paper)
    p.path(body)
    for i in range(PLEATS):
        u0, u1 = i / PLEATS, (i + 1) / PLEATS
        if kind == "rainbow":
            p.fill(RAINBOW[i % len(RAINBOW)])
            cup_quad(p, u0, u1, 0, 1)
        elif kind == "stripes" and i % 2 == 0:
            p.fill(ink)
            cup_quad(p, u0, u1, 0, 1)
        elif kind == "check" and i % 2 == 0:
            p.fill(alpha(ink, 0.45))
            cup_quad(p, u0, u1, 0, 1)
    if kind == "check":
        p.fill(alpha(ink, 0.45))
        for v0 in (0, 0.28, 0.56, 0.84):
            cup_quad(p, 0, 1, v0, v0 + 0.14)
    elif kind == "bands":
        p.fill(ink)
        for v0 in (0.2, 0.62):
            cup_quad(p, 0, 1, v0, v0 + 0.16)
        p.fill(alpha(WHITE, 0.9))
        for v0 in (0.41, 0.83):
            cup_quad(p, 0, 1, v0, v0 + 0.03)
    elif kind == "zigzag":
        p.fill(ink)
        for vc in (0.3, 0.7):
            top, bottom = [], []
            steps = 12
            for k in range(steps + 1):
                u = k / steps
                dv = 0.07 if k % 2 else -0.07
                top.append(cup_pt(u, vc + dv - 0.06))
                bottom.append(cup_pt(u, vc + dv + 0.06))
            p.poly(top + bottom[::-1])
    elif kind in ("dots", "hearts", "stars"):
        p.fill(ink)
        for u, v in motif_grid():
            x, y = cup_pt(u, v)
            s = cup_size(u, v)
            if kind == "dots":
                p.circle(x, y, 15 * s)
            elif kind == "hearts":
                p.heart(x, y, 34 * s)
            else:
                p.rounded_star(x, y, 19 * s, 9 * s, rot=-90 + (u * 60 - 30))
    elif kind == "gold":
        p.fill(ink)
        for u, v in motif_grid(3, 4):
            x, y = cup_pt(u, v)
            p.star(x, y, 12 * cup_size(u, v), 4 * cup_size(u, v), n=4)
    elif kind == "lace":
        p.fill(ink)
        for k in range(9):
            u = (k + 0.5) / 9
            x, y = cup_pt(u, 0.0)
            p.circle(x, y + 44, 17 * cup_size(u, 0.2))
            x, y = cup_pt(u, 1.0)
            p.circle(x, y - 30, 13 * cup_size(u, 1))
        p.fill(alpha(ink, 0.9))
        for k in range(5):
            u = (k + 0.5) / 5
            x, y = cup_pt(u, 0.52)
            p.heart(x, y, 30 * cup_size(u, 0.52))
    # pleat folds: fine shadows and lights so the paper reads as paper
    for i in range(1, PLEATS):
        u = i / PLEATS
        p.fill(alpha("#FF000000", 0.09))
        p.poly([cup_pt(u - 0.012, 0), cup_pt(u, 0), cup_pt(u, 1), cup_pt(u - 0.012, 1)])
        p.fill(alpha(WHITE, 0.22))
        p.poly([cup_pt(u, 0), cup_pt(u + 0.01, 0), cup_pt(u + 0.01, 1), cup_pt(u, 1)])
    p.fill(alpha(WHITE, 0.28))
    p.poly([cup_pt(0.08, 0), cup_pt(0.16, 0), cup_pt(0.16, 1), cup_pt(0.08, 1)])
    p.fill(alpha("#FF000000", 0.10))
    p.poly([cup_pt(0.84, 0), cup_pt(1, 0), cup_pt(1, 1), cup_pt(0.84, 1)])
    p.nofill()
    p.stroke(5, edge)
    p.path(body)
    p.nostroke()
    # the rolled rim
    p.fill(darker(rim, 0.35))
    p.roundrect(-TW - 12, -15, 2 * TW + 24, 30, 15)
    p.linear(0, -12, 0, 12, (0, lighter(rim, 0.5)), (1, rim))
    p.roundrect(-TW - 9, -12, 2 * TW + 18, 24, 12)
    p.fill(alpha(WHITE, 0.6))
    p.roundrect(-TW + 10, -9, 120, 6, 3)


# ---------------------------------------------------------------- doughs

# (name, raw batter, baked, extra)
DOUGHS = [
    ("vanilla", "#FFFFE7A8", "#FFF2BE6A", None),
    ("chocolate", "#FF9C6446", "#FF7A4A30", None),
    ("strawberry", "#FFFFC4D2", "#FFF59AB0", None),
    ("matcha", "#FFC8E29A", "#FF9DC466", None),
    ("chips", "#FFFFE4B0", "#FFEDB870", "chips"),
    ("blueberry", "#FFD9CCF2", "#FFB9A0DE", "berries"),
    ("marble", "#FFFFE7A8", "#FFF2BE6A", "marble"),
    ("rainbow", "#FFFFF3E0", "#FFFFE2C8", "rainbow"),
]

BATTER = [
    ("M", -188, 10),
    ("C", -176, -38, -100, -56, -46, -54),
    ("C", -26, -80, 4, -96, 16, -74),
    ("C", 30, -58, 10, -52, 4, -56),
    ("C", 70, -58, 170, -44, 188, 10),
    ("Q", 0, 30, -188, 10),
    ("Z",),
]


def draw_dough(p, n):
    _, raw, baked, extra = DOUGHS[n]
    p.stroke(5, darker(raw, 0.4))
    p.linear(0, -80, 0, 20, (0, lighter(raw, 0.45)), (1, raw))
    p.path(BATTER)
    p.nostroke()
    r = Rand(n + 11)
    if extra == "chips":
        p.fill("#FF5A3422")
        for _ in range(9):
            p.circle(r.range(-150, 150), r.range(-30, 6), r.range(6, 9))
    elif extra == "berries":
        p.fill("#FF5B4FC4")
        for _ in range(8):
            p.circle(r.range(-150, 150), r.range(-30, 6), r.range(7, 10))
    elif extra == "marble":
        p.nofill()
        p.stroke(10, alpha("#FF8A5234", 0.85))
        p.path([("M", -150, -6), ("C", -100, -40, -40, 10, 10, -30), ("C", 50, -60, 110, 0, 150, -14)])
        p.nostroke()
    elif extra == "rainbow":
        p.nofill()
        for k, c in enumerate(RAINBOW[:5]):
            p.stroke(7, c)
            y = -34 + k * 9
            p.path([("M", -150 + k * 4, y + 10), ("Q", 0, y - 26, 150 - k * 4, y + 10)])
        p.nostroke()
    p.shine(-80, -34, 70, 16, 0.75, rot=-12)
    p.shine(-20, -58, 16, 9, 0.8, rot=-30)


DOME = [
    (-150, -46, 68),
    (-95, -108, 82),
    (-20, -140, 90),
    (58, -128, 88),
    (128, -80, 76),
    (160, -40, 60),
    (-175, -24, 46),
    (0, -70, 110),
    (-60, -50, 96),
    (70, -50, 96),
    (182, -18, 40),
]


def draw_baked(p, n):
    _, raw, baked, extra = DOUGHS[n]
    edge = darker(baked, 0.45)
    p.puffy(DOME, baked, edge, 5)
    top = lighter(baked, 0.28)
    p.fill(top)
    for cx, cy, rr in DOME:
        if cy < -60:
            p.circle(cx - rr * 0.12, cy - rr * 0.16, rr * 0.74)
    r = Rand(n + 3)
    if extra == "chips":
        p.fill("#FF4E2C1A")
        for _ in range(14):
            x, y = r.range(-160, 160), r.range(-170, -10)
            if inside_dome(x, y, 14):
                with p.at(x, y, rot=r.range(0, 360)):
                    p.poly([(-8, 6), (0, -9), (9, 5)])
    elif extra == "berries":
        for _ in range(12):
            x, y = r.range(-160, 160), r.range(-170, -10)
            if inside_dome(x, y, 14):
                p.fill("#FF4C3FA8")
                p.circle(x, y, 10)
                p.fill(alpha(WHITE, 0.5))
                p.circle(x - 3, y - 3, 3)
    elif extra == "marble":
        p.nofill()
        p.stroke(13, alpha("#FF7A4A30", 0.9))
        p.path([("M", -170, -40), ("C", -120, -120, -60, -10, -10, -90), ("C", 30, -150, 90, -60, 160, -100)])
        p.stroke(9, alpha("#FF7A4A30", 0.8))
        p.path([("M", -120, -150), ("Q", -40, -200, 30, -160)])
        p.nostroke()
    elif extra == "rainbow":
        p.nofill()
        for k, c in enumerate(RAINBOW):
            p.stroke(11, alpha(c, 0.95))
            rr = 150 - k * 18
            p.path([("M", -rr, -20), ("Q", 0, -20 - rr * 1.3, rr, -20)])
        p.nostroke()
    # crumbs of a fresh bake
    p.fill(alpha(darker(baked, 0.3), 0.55))
    for _ in range(22):
        x, y = r.range(-170, 170), r.range(-190, 0)
        if inside_dome(x, y, 8):
            p.circle(x, y, r.range(2, 3.5))
    p.shine(-70, -150, 60, 20, 0.55, rot=-25)
    p.shine(-120, -100, 20, 10, 0.55, rot=-40)


def inside_dome(x, y, margin):
    return any(math.hypot(x - cx, y - cy) < rr - margin for cx, cy, rr in DOME)


# ---------------------------------------------------------------- creams

# tiers from the bottom: (centre y, radius, half width)
TIERS = [(20, 42, 150), (-30, 38, 110), (-76, 33, 72), (-114, 27, 36)]

CREAMS = [
    ("vanilla", ["#FFFFF8EC"]),
    ("strawberry", ["#FFFFB6CB"]),
    ("chocolate", ["#FF9B603E"]),
    ("matcha", ["#FFB7D98C"]),
    ("lemon", ["#FFFFEC8C"]),
    ("lavender", ["#FFD4C2F5"]),
    ("twotone", ["#FFFFFFFF", "#FFFF9FBC"]),
    ("rainbow", ["#FFFF9FB0", "#FFFFD38A", "#FFA9E6A0", "#FF9FCBFF"]),
]


def draw_cream(p, n):
    _, colours = CREAMS[n]
    for k, (cy, rr, hw) in enumerate(TIERS):
        c = colours[k % len(colours)]
        count = max(2, int(hw * 2 / (rr * 0.95)) + 1)
        circles = [(-hw + i * (2 * hw) / (count - 1), cy + (3 if i % 2 else 0), rr) for i in range(count)]
        p.puffy(circles, c, darker(c, 0.4 if c != "#FFFFFFFF" else 0.2), 4)
        p.fill(lighter(c, 0.5))
        for cx, cyy, r in circles:
            p.circle(cx - r * 0.18, cyy - r * 0.22, r * 0.62)
        p.shine(-hw * 0.45, cy - rr * 0.45, rr * 0.8, rr * 0.28, 0.65, rot=-10)
    c = colours[-1]
    tip = [("M", -30, -112), ("C", -28, -150, 4, -150, 6, -178), ("C", 20, -160, 34, -136, 30, -112), ("Z",)]
    p.stroke(4, darker(c, 0.4 if c != "#FFFFFFFF" else 0.2))
    p.fill(c)
    p.path(tip)
    p.nostroke()
    p.shine(-6, -138, 10, 22, 0.7, rot=20)


# ---------------------------------------------------------------- sprinkles


def scatter(seed, count, radius, min_gap):
    r = Rand(seed)
    pts = []
    tries = 0
    while len(pts) < count and tries < 2000:
        tries += 1
        a, d = r.range(0, 2 * math.pi), radius * math.sqrt(r.next())
        x, y = d * math.cos(a), d * math.sin(a)
        if all(math.hypot(x - px, y - py) >= min_gap for px, py, _ in pts):
            pts.append((x, y, r.range(0, 180)))
    return pts, r


def jimmies(p, seed, colours):
    pts, r = scatter(seed, 16, 40, 13)
    for i, (x, y, a) in enumerate(pts):
        c = colours[i % len(colours)]
        dx, dy = 9 * math.cos(math.radians(a)), 9 * math.sin(math.radians(a))
        p.fill(darker(c, 0.3))
        p.capsule(x - dx, y - dy + 1.5, x + dx, y + dy + 1.5, 7)
        p.fill(c)
        p.capsule(x - dx, y - dy, x + dx, y + dy, 6)


def pearls(p, seed, colours, size, count, shine=True):
    pts, r = scatter(seed, count, 40, size * 2.1)
    for i, (x, y, _) in enumerate(pts):
        c = colours[i % len(colours)]
        p.fill(darker(c, 0.3))
        p.circle(x + 1, y + 1.5, size)
        p.radial(x - size * 0.3, y - size * 0.3, size * 1.2, (0, lighter(c, 0.7)), (1, c))
        p.circle(x, y, size)
        if shine:
            p.fill(alpha(WHITE, 0.85))
            p.circle(x - size * 0.35, y - size * 0.35, size * 0.3)


def tiny_shapes(p, seed, colours, kind, size, count):
    pts, r = scatter(seed, count, 40, size * 1.6)
    for i, (x, y, a) in enumerate(pts):
        c = colours[i % len(colours)]
        with p.at(x, y, rot=a - 90):
            p.fill(darker(c, 0.25))
            draw_tiny(p, kind if kind != "mixed" else ("heart" if i % 2 else "star"), 0, 1.5, size)
            p.fill(c)
            draw_tiny(p, kind if kind != "mixed" else ("heart" if i % 2 else "star"), 0, 0, size)


def draw_tiny(p, kind, x, y, size):
    if kind == "heart":
        p.heart(x, y, size)
    elif kind == "star":
        p.rounded_star(x, y, size * 0.6, size * 0.28)
    else:
        p.poly(
            [
                (x - size / 2, y - size / 3),
                (x + size / 2, y - size / 2),
                (x + size / 3, y + size / 2),
                (x - size / 2, y + size / 3),
            ]
        )


SPRINKLES = [
    lambda p: jimmies(p, 1, ["#FFFF6B8E", "#FFFFC23F", "#FF6FCB7C", "#FF5DA9F0", "#FFB57BF0", WHITE]),
    lambda p: jimmies(p, 2, ["#FF5C3521", "#FF7A4A30", "#FF4A2A18"]),
    lambda p: jimmies(p, 3, ["#FFFFC0D6", "#FFBDE8FF", "#FFFFF0A8", "#FFD2F5C4"]),
    lambda p: pearls(p, 4, ["#FFFF6B8E", "#FFFFC23F", "#FF6FCB7C", "#FF5DA9F0", "#FFB57BF0"], 4.5, 22, False),
    lambda p: pearls(p, 5, ["#FFD9DEE6"], 7, 10),
    lambda p: pearls(p, 6, ["#FFF2C14E"], 7, 10),
    lambda p: tiny_shapes(p, 7, ["#FFFF5C8A", "#FFFF8FB1"], "heart", 16, 9),
    lambda p: tiny_shapes(p, 8, ["#FFFFD23C", "#FFFFB02E"], "star", 20, 9),
    lambda p: tiny_shapes(p, 9, ["#FFFF6B8E", "#FFFFD23C", "#FF5DA9F0", "#FF6FCB7C"], "mixed", 17, 11),
    lambda p: pearls(p, 10, [WHITE, "#FFFFB8D0"], 6.5, 12),
    lambda p: jimmies(p, 11, ["#FFE8334A", "#FF3FA65A", WHITE]),
    lambda p: tiny_shapes(p, 12, ["#FFFFFFFF", "#FFFFE9A8", "#FFFFC8DD", "#FFCDEBFF"], "flake", 14, 12),
]


# ---------------------------------------------------------------- decorations


def berry_seeds(p, pts, col="#FFFFF2A8"):
    p.fill(col)
    for x, y in pts:
        p.ellipse(x - 2, y - 3, 4, 6)


def strawberry(p):
    p.stroke(4, "#FFB01E3C")
    p.linear(0, -30, 0, 44, (0, "#FFFF5470"), (1, "#FFE0284A"))
    p.path(
        [
            ("M", 0, 46),
            ("C", -30, 30, -44, 0, -40, -18),
            ("C", -36, -36, -12, -34, 0, -28),
            ("C", 12, -34, 36, -36, 40, -18),
            ("C", 44, 0, 30, 30, 0, 46),
            ("Z",),
        ]
    )
    p.nostroke()
    berry_seeds(p, [(-20, -10), (0, -8), (20, -10), (-26, 6), (-8, 8), (10, 8), (26, 6), (-14, 24), (6, 24), (0, 36)])
    p.stroke(3, "#FF2F7A2F")
    p.fill("#FF4FB04A")
    p.poly([(0, -26), (-26, -34), (-10, -38), (-14, -50), (0, -40), (14, -50), (10, -38), (26, -34)])
    p.nostroke()
    p.fill("#FF3D8A35")
    p.roundrect(-3, -58, 6, 18, 3)
    p.shine(-20, -12, 10, 18, 0.7, rot=20)


def strawberry_half(p):
    p.stroke(4, "#FFB01E3C")
    p.fill("#FFFF4D6A")
    p.path(
        [("M", 0, 44), ("C", -34, 26, -44, -8, -38, -24), ("Q", 0, -44, 38, -24), ("C", 44, -8, 34, 26, 0, 44), ("Z",)]
    )
    p.nostroke()
    p.fill("#FFFFB0BE")
    p.path(
        [("M", 0, 32), ("C", -22, 18, -30, -6, -26, -16), ("Q", 0, -30, 26, -16), ("C", 30, -6, 22, 18, 0, 32), ("Z",)]
    )
    p.fill("#FFFFF0F2")
    p.path([("M", 0, 18), ("C", -8, 8, -10, -6, 0, -16), ("C", 10, -6, 8, 8, 0, 18), ("Z",)])
    p.fill("#FF4FB04A")
    p.poly([(-30, -24), (-14, -40), (0, -30), (14, -40), (30, -24), (0, -32)])


def cherry(p):
    p.nofill()
    p.stroke(5, "#FF3D8A35")
    p.path([("M", -6, -4), ("Q", -2, -34, 22, -48)])
    p.nostroke()
    p.fill("#FF4FB04A")
    with p.at(28, -48, rot=-20):
        p.ellipse(-4, -8, 26, 14)
    p.stroke(4, "#FF8C0F2A")
    p.radial(-14, 8, 40, (0, "#FFFF6A7E"), (1, "#FFD0153A"))
    p.path(
        [
            ("M", -6, 0),
            ("C", -30, -12, -44, 14, -32, 32),
            ("C", -22, 46, 10, 46, 18, 30),
            ("C", 28, 10, 14, -10, -6, 0),
            ("Z",),
        ]
    )
    p.nostroke()
    p.shine(-22, 10, 10, 16, 0.8, rot=30)


def blueberries(p):
    for x, y, r in ((-20, 12, 24), (20, 14, 24), (0, -20, 24)):
        p.stroke(4, "#FF2B2F6E")
        p.radial(x - 6, y - 6, r * 1.4, (0, "#FF8A92E8"), (1, "#FF3C44A8"))
        p.circle(x, y, r)
        p.nostroke()
        p.fill("#FF2B2F6E")
        p.star(x + 4, y - 6, 7, 3, n=5)
        p.shine(x - 9, y - 2, 6, 12, 0.55, rot=20)


def raspberry(p):
    circles = [
        (x, y, 12)
        for x, y in (
            (-16, -18),
            (0, -22),
            (16, -18),
            (-22, -2),
            (-6, -4),
            (10, -4),
            (24, -2),
            (-16, 14),
            (0, 12),
            (16, 14),
            (-6, 28),
            (8, 28),
        )
    ]
    p.puffy(circles, "#FFF04870", "#FFA8193E", 3)
    p.fill(alpha(WHITE, 0.55))
    for x, y, _ in circles:
        p.circle(x - 4, y - 4, 3)
    p.fill("#FF4FB04A")
    p.poly([(-14, -30), (0, -44), (14, -30), (0, -34)])


def citrus(p, rind, flesh, seg_light):
    p.stroke(4, darker(rind, 0.35))
    p.fill(rind)
    p.circle(0, 0, 44)
    p.nostroke()
    p.fill("#FFFFFBEA")
    p.circle(0, 0, 38)
    p.fill(flesh)
    for k in range(8):
        a0, a1 = math.radians(k * 45 + 4), math.radians(k * 45 + 41)
        p.path(
            [
                ("M", 0, 0),
                ("L", 33 * math.cos(a0), 33 * math.sin(a0)),
                ("Q", 36 * math.cos((a0 + a1) / 2), 36 * math.sin((a0 + a1) / 2), 33 * math.cos(a1), 33 * math.sin(a1)),
                ("Z",),
            ]
        )
    p.fill(alpha(seg_light, 0.6))
    for k in range(8):
        a = math.radians(k * 45 + 22)
        p.ellipse(20 * math.cos(a) - 3, 20 * math.sin(a) - 6, 6, 12)
    p.fill("#FFFFFBEA")
    p.circle(0, 0, 5)


def kiwi(p):
    p.stroke(4, "#FF6B4A2A")
    p.fill("#FF8C6A3E")
    p.circle(0, 0, 44)
    p.nostroke()
    p.radial(0, 0, 40, (0, "#FFE6F5A0"), (0.4, "#FF9ED24A"), (1, "#FF6FB52E"))
    p.circle(0, 0, 39)
    p.fill("#FFFAFFE0")
    p.ellipse(-12, -9, 24, 18)
    p.fill("#FF2A2418")
    for k in range(14):
        a = math.radians(k * 360 / 14)
        with p.at(19 * math.cos(a), 19 * math.sin(a), rot=k * 360 / 14):
            p.ellipse(-4, -2, 8, 4)


def banana(p):
    for x, y in ((-18, -8), (20, 10)):
        p.stroke(4, "#FFC9A64A")
        p.fill("#FFFFF2C2")
        p.circle(x, y, 26)
        p.nostroke()
        p.fill(alpha("#FFC9A64A", 0.7))
        for k in range(3):
            a = math.radians(k * 120 + 90)
            p.circle(x + 7 * math.cos(a), y + 7 * math.sin(a), 3)
        p.shine(x - 10, y - 10, 8, 12, 0.6)


def grapes(p):
    circles = [(-18, -16, 15), (0, -18, 15), (18, -16, 15), (-10, 4, 15), (10, 4, 15), (0, 24, 15)]
    for x, y, r in circles:
        p.stroke(3, "#FF55216E")
        p.radial(x - 5, y - 5, r * 1.4, (0, "#FFD08AF0"), (1, "#FF8A3CB8"))
        p.circle(x, y, r)
        p.nostroke()
        p.fill(alpha(WHITE, 0.7))
        p.circle(x - 5, y - 6, 4)
    p.fill("#FF4FB04A")
    with p.at(10, -36, rot=-20):
        p.ellipse(-14, -7, 28, 14)
    p.fill("#FF7A5230")
    p.roundrect(-3, -42, 6, 14, 3)


def peach(p):
    p.stroke(4, "#FFE07A6A")
    p.radial(-10, -6, 50, (0, "#FFFFF0D0"), (0.6, "#FFFFB8A0"), (1, "#FFFF8A90"))
    p.path(
        [
            ("M", 0, -30),
            ("C", -30, -46, -48, -14, -42, 10),
            ("C", -36, 36, -12, 44, 0, 44),
            ("C", 12, 44, 36, 36, 42, 10),
            ("C", 48, -14, 30, -46, 0, -30),
            ("Z",),
        ]
    )
    p.nofill()
    p.stroke(3, alpha("#FFE07A6A", 0.8))
    p.path([("M", 0, -28), ("Q", -8, 8, 0, 40)])
    p.nostroke()
    p.fill("#FF5DB04A")
    with p.at(12, -36, rot=-30):
        p.ellipse(-4, -9, 30, 16)


def apple(p):
    p.stroke(4, "#FFA01E2E")
    p.radial(-12, -10, 56, (0, "#FFFF8A8A"), (1, "#FFE0283E"))
    p.path(
        [
            ("M", 0, -26),
            ("C", -30, -44, -50, -16, -44, 8),
            ("C", -38, 36, -16, 46, 0, 40),
            ("C", 16, 46, 38, 36, 44, 8),
            ("C", 50, -16, 30, -44, 0, -26),
            ("Z",),
        ]
    )
    p.nostroke()
    p.fill("#FF7A5230")
    p.roundrect(-3, -44, 6, 20, 3)
    p.fill("#FF5DB04A")
    with p.at(6, -38, rot=-25):
        p.ellipse(0, -8, 26, 14)
    p.shine(-24, -8, 10, 20, 0.75, rot=20)


def macaron(p, c):
    edge = darker(c, 0.4)
    p.stroke(4, edge)
    p.fill(c)
    p.roundrect(-40, -30, 80, 26, 13)
    p.roundrect(-40, 4, 80, 26, 13)
    p.fill("#FFFFFBF0")
    p.roundrect(-36, -8, 72, 16, 8)
    p.nostroke()
    p.fill(alpha(darker(c, 0.15), 0.9))
    for x in range(-32, 36, 8):
        p.circle(x, -4, 3.5)
        p.circle(x, 4, 3.5)
    p.shine(-16, -22, 26, 7, 0.7, rot=0)


def candy(p, c, c2):
    p.stroke(3, darker(c, 0.4))
    p.fill(c)
    p.poly([(-26, 0), (-50, -18), (-46, 0), (-50, 18)])
    p.poly([(26, 0), (50, -18), (46, 0), (50, 18)])
    p.circle(0, 0, 26)
    p.nostroke()
    p.fill(c2)
    for k in range(3):
        with p.at(0, 0, rot=k * 60 - 60):
            p.rect(-4, -24, 8, 48)
    p.shine(-10, -10, 10, 16, 0.7)


def lollipop(p, colours):
    p.fill("#FFFFFFFF")
    p.stroke(3, "#FFC8B8A8")
    p.roundrect(-4, 10, 8, 46, 4)
    p.stroke(4, darker(colours[0], 0.4))
    p.fill(colours[1])
    p.circle(0, -10, 34)
    p.nostroke()
    p.nofill()
    p.stroke(7, colours[0])
    segs = [("M", 0, -10)]
    for k in range(1, 24):
        a = k * 0.55
        rr = k * 1.3
        segs.append(("L", rr * math.cos(a), -10 + rr * math.sin(a)))
    p.path(segs)
    p.nostroke()
    p.shine(-14, -24, 10, 16, 0.7)


def chocolate(p):
    p.stroke(4, "#FF3E2214")
    p.fill("#FF6E3E24")
    p.roundrect(-38, -30, 76, 60, 8)
    p.nostroke()
    p.fill("#FF8A5234")
    for x in (-32, 2):
        for y in (-24, 2):
            p.roundrect(x, y, 30, 22, 5)
    p.fill(alpha(WHITE, 0.3))
    for x in (-32, 2):
        for y in (-24, 2):
            p.roundrect(x + 3, y + 3, 20, 5, 2)


def cookie(p):
    edge = [
        (
            48 * math.cos(math.radians(a)) * (1 + 0.05 * math.sin(a * 7)),
            48 * math.sin(math.radians(a)) * (1 + 0.05 * math.cos(a * 5)),
        )
        for a in range(0, 360, 15)
    ]
    p.stroke(4, "#FFA06A30")
    p.radial(-8, -8, 56, (0, "#FFFFD79A"), (1, "#FFE8A852"))
    p.poly(edge)
    p.nostroke()
    p.fill("#FF4E2C1A")
    for x, y in ((-20, -18), (14, -22), (24, 8), (-4, 4), (-26, 16), (6, 26)):
        with p.at(x, y, rot=x * 7):
            p.poly([(-7, 5), (0, -8), (8, 4)])


def donut(p, glaze):
    p.stroke(4, "#FFB07A40")
    p.fill("#FFF2C07A")
    p.path(
        [
            ("M", 46, 0),
            ("C", 46, 26, 26, 46, 0, 46),
            ("C", -26, 46, -46, 26, -46, 0),
            ("C", -46, -26, -26, -46, 0, -46),
            ("C", 26, -46, 46, -26, 46, 0),
            ("Z",),
            ("M", 14, 0),
            ("C", 14, -8, 8, -14, 0, -14),
            ("C", -8, -14, -14, -8, -14, 0),
            ("C", -14, 8, -8, 14, 0, 14),
            ("C", 8, 14, 14, 8, 14, 0),
            ("Z",),
        ]
    )
    p.stroke(3, darker(glaze, 0.3))
    p.fill(glaze)
    segs = []
    for k in range(13):
        a = math.radians(k * 30)
        rr = 40 + (5 if k % 2 else -1)
        segs.append(("M" if k == 0 else "L", rr * math.cos(a), rr * math.sin(a)))
    segs += [
        ("Z",),
        ("M", 19, 0),
        ("C", 19, -11, 11, -19, 0, -19),
        ("C", -11, -19, -19, -11, -19, 0),
        ("C", -19, 11, -11, 19, 0, 19),
        ("C", 11, 19, 19, 11, 19, 0),
        ("Z",),
    ]
    p.path(segs)
    p.nostroke()
    r = Rand(5)
    for k in range(14):
        a = math.radians(k * 360 / 14 + 10)
        rr = 29 + r.range(-4, 4)
        with p.at(rr * math.cos(a), rr * math.sin(a), rot=r.range(0, 180)):
            p.fill(RAINBOW[k % len(RAINBOW)])
            p.roundrect(-5, -2, 10, 4, 2)


def marshmallow(p):
    for x, y, c in ((-16, 6, "#FFFFFFFF"), (16, -6, "#FFFFC4D8")):
        p.stroke(4, darker(c, 0.25))
        p.fill(c)
        p.roundrect(x - 24, y - 22, 48, 44, 16)
        p.nostroke()
        p.fill(alpha(WHITE, 0.7))
        p.roundrect(x - 16, y - 16, 18, 8, 4)


def gummy_bear(p, c):
    circles = [
        (0, -22, 17),
        (-14, -36, 8),
        (14, -36, 8),
        (0, 8, 22),
        (-22, -2, 9),
        (22, -2, 9),
        (-14, 28, 10),
        (14, 28, 10),
    ]
    p.puffy(circles, alpha(c, 0.92), darker(c, 0.35), 3)
    p.fill(alpha(WHITE, 0.5))
    p.ellipse(-10, -30, 8, 12)
    p.ellipse(-12, 0, 8, 16)
    p.face(0, -22, 7, eye=3.5, blush=None, mouth=False)


def jelly_beans(p):
    for x, y, a, c in (
        (-22, -10, 30, "#FFFF6B8E"),
        (10, -18, -20, "#FFFFC23F"),
        (18, 14, 60, "#FF6FCB7C"),
        (-12, 18, -40, "#FF9F7BF0"),
    ):
        with p.at(x, y, rot=a):
            p.stroke(3, darker(c, 0.35))
            p.fill(c)
            p.path(
                [
                    ("M", -18, 0),
                    ("C", -18, -14, -4, -12, 0, -8),
                    ("C", 4, -12, 18, -14, 18, 0),
                    ("C", 18, 12, -18, 12, -18, 0),
                    ("Z",),
                ]
            )
            p.nostroke()
            p.shine(-8, -4, 8, 4, 0.7, rot=0)


def truffle(p):
    p.stroke(4, "#FF3E2214")
    p.radial(-10, -12, 56, (0, "#FF9A6446"), (1, "#FF5A3222"))
    p.circle(0, 0, 40)
    p.nofill()
    p.stroke(5, "#FFFFF4E4")
    p.path([("M", -30, -10), ("L", -18, -24), ("L", -6, -6), ("L", 6, -26), ("L", 18, -8), ("L", 30, -20)])
    p.stroke(5, "#FFFF9FBC")
    p.path([("M", -30, 8), ("L", -16, -4), ("L", -2, 12), ("L", 12, -2), ("L", 28, 10)])
    p.nostroke()


def heart_cookie(p):
    p.stroke(4, "#FFA06A30")
    p.fill("#FFF2C07A")
    p.heart(0, 4, 96)
    p.nostroke()
    p.fill("#FFFF8FB1")
    p.heart(0, 2, 72)
    p.fill(alpha(WHITE, 0.8))
    for x, y in ((-14, -12), (12, -10), (0, 12), (-20, 4), (20, 4)):
        p.circle(x, y, 3)


def candy_cane(p):
    p.nofill()
    p.stroke(18, "#FFC8283E")
    p.path([("M", 10, 46), ("L", 10, -18), ("C", 10, -46, -34, -46, -34, -18)])
    p.stroke(14, "#FFFFFFFF")
    p.path([("M", 10, 46), ("L", 10, -18), ("C", 10, -46, -34, -46, -34, -18)])
    p.nostroke()
    p.fill("#FFE8334A")
    for y in range(-10, 46, 14):
        p.poly([(3, y), (17, y - 8), (17, y - 2), (3, y + 6)])
    for a in (150, 200, 250):
        with p.at(-12 + 22 * math.cos(math.radians(a)), -18 + 22 * math.sin(math.radians(a)), rot=a):
            p.rect(-3, -7, 6, 14)


def heart_item(p, c, style):
    p.stroke(5, darker(c, 0.4))
    p.radial(-14, -18, 70, (0, lighter(c, 0.5)), (1, c))
    p.heart(0, 4, 92)
    p.nostroke()
    if style == "double":
        p.stroke(4, darker("#FFFFFFFF", 0.2))
        p.fill("#FFFFFFFF")
        p.heart(20, 20, 40)
        p.nostroke()
    elif style == "stripe":
        p.fill(alpha(WHITE, 0.55))
        for k in range(3):
            with p.at(0, -6 + k * 16, rot=-20):
                p.rect(-34, -3, 68, 6)
    elif style == "sparkle":
        p.fill("#FFFFFFFF")
        p.star(22, -20, 12, 3, n=4)
        p.star(-24, 18, 7, 2, n=4)
    elif style == "face":
        p.face(0, 0, 14, eye=5)
    p.shine(-20, -16, 14, 22, 0.75, rot=35)


def star_item(p, c, style):
    if style == "shooting":
        for k, cc in enumerate(("#FFFF8FB1", "#FF8FD3FF", "#FFB8F0A0")):
            p.fill(alpha(cc, 0.9))
            with p.at(-4, 0, rot=30):
                p.roundrect(-60, -14 + k * 10, 50, 8, 4)
    if style == "moon":
        p.stroke(4, darker("#FFFFE27A", 0.4))
        p.fill("#FFFFE27A")
        p.path(
            [
                ("M", -4, -44),
                ("C", -40, -36, -48, 20, -12, 40),
                ("C", 14, 52, 40, 36, 44, 20),
                ("C", 16, 30, -20, 10, -4, -44),
                ("Z",),
            ]
        )
        p.nostroke()
        p.face(0, 8, 10, eye=4, mouth=True)
        p.stroke(3, darker(c, 0.4))
        p.fill(c)
        p.rounded_star(30, -24, 20, 9)
        p.nostroke()
        return
    if style == "cluster":
        for x, y, s, cc in ((-18, 10, 30, c), (22, -16, 22, "#FFFF8FB1"), (22, 22, 16, "#FF8FD3FF")):
            p.stroke(3, darker(cc, 0.4))
            p.fill(cc)
            p.rounded_star(x, y, s, s * 0.48)
            p.nostroke()
        return
    p.stroke(5, darker(c, 0.4))
    if style == "rainbow":
        p.linear(0, -44, 0, 44, *[(i / 6, RAINBOW[i]) for i in range(7)])
    else:
        p.radial(-10, -14, 60, (0, lighter(c, 0.5)), (1, c))
    p.rounded_star(0, 4, 48, 23)
    p.nostroke()
    if style == "face":
        p.face(0, 6, 11, eye=4.5)
    p.shine(-14, -10, 10, 18, 0.7, rot=30)


def animal(p, kind):
    pink = "#FFFFB8C8"
    body = {
        "bear": "#FFC89064",
        "cat": "#FFFFD6A0",
        "bunny": "#FFFFFFFF",
        "panda": "#FFFFFFFF",
        "chick": "#FFFFE36B",
        "pig": "#FFFFC2CE",
        "mouse": "#FFD8D4DE",
        "dog": "#FFF2DCC0",
        "frog": "#FF9EDB7A",
        "penguin": "#FF4A5470",
        "fox": "#FFFFA65C",
        "koala": "#FFB8BCC8",
    }[kind]
    edge = darker(body, 0.4) if body != "#FFFFFFFF" else "#FF9A8E8E"
    p.stroke(4, edge)
    p.fill(body)
    if kind in ("bear", "panda", "koala"):
        ear = "#FF3A3434" if kind == "panda" else body
        p.fill(ear)
        r = 18 if kind == "koala" else 14
        p.circle(-30, -30, r)
        p.circle(30, -30, r)
        p.nostroke()
        p.fill(pink if kind != "panda" else "#FF6A6060")
        p.circle(-30, -30, r * 0.5)
        p.circle(30, -30, r * 0.5)
        p.stroke(4, edge)
        p.fill(body)
    elif kind in ("cat", "fox"):
        p.poly([(-38, -8), (-30, -48), (-8, -30)])
        p.poly([(38, -8), (30, -48), (8, -30)])
        p.nostroke()
        p.fill(pink if kind == "cat" else "#FFFFF0E0")
        p.poly([(-30, -16), (-27, -38), (-14, -28)])
        p.poly([(30, -16), (27, -38), (14, -28)])
        p.stroke(4, edge)
        p.fill(body)
    elif kind == "bunny":
        p.ellipse(-28, -76, 20, 56)
        p.ellipse(8, -76, 20, 56)
        p.nostroke()
        p.fill(pink)
        p.ellipse(-23, -68, 10, 40)
        p.ellipse(13, -68, 10, 40)
        p.stroke(4, edge)
        p.fill(body)
    elif kind == "mouse":
        p.circle(-32, -26, 20)
        p.circle(32, -26, 20)
        p.nostroke()
        p.fill(pink)
        p.circle(-32, -26, 11)
        p.circle(32, -26, 11)
        p.stroke(4, edge)
        p.fill(body)
    elif kind == "dog":
        p.fill("#FFB07A50")
        with p.at(-34, -6, rot=20):
            p.ellipse(-10, -24, 22, 44)
        with p.at(34, -6, rot=-20):
            p.ellipse(-12, -24, 22, 44)
        p.fill(body)
    elif kind == "frog":
        p.circle(-20, -30, 15)
        p.circle(20, -30, 15)
    elif kind == "pig":
        p.poly([(-34, -18), (-32, -44), (-12, -34)])
        p.poly([(34, -18), (32, -44), (12, -34)])
    elif kind == "chick":
        p.nofill()
        p.path([("M", 0, -36), ("Q", -4, -50, 6, -52)])
        p.fill(body)
    if kind == "chick":
        p.circle(0, 2, 38)
    elif kind == "frog":
        p.ellipse(-40, -26, 80, 62)
    else:
        p.ellipse(-38, -34, 76, 68)
    p.nostroke()
    if kind == "panda":
        p.fill("#FF3A3434")
        with p.at(-15, -4, rot=-25):
            p.ellipse(-9, -12, 18, 24)
        with p.at(15, -4, rot=25):
            p.ellipse(-9, -12, 18, 24)
        p.fill("#FFFFFFFF")
        p.circle(-14, -6, 4.5)
        p.circle(14, -6, 4.5)
        p.fill("#FF3A3434")
        p.circle(-14, -6, 2.8)
        p.circle(14, -6, 2.8)
        p.ellipse(-5, 6, 10, 7)
        p.fill(alpha("#FFFF8FA8", 0.8))
        p.ellipse(-32, 8, 14, 8)
        p.ellipse(18, 8, 14, 8)
        return
    if kind == "penguin":
        p.fill("#FFFFFFFF")
        p.ellipse(-28, -18, 56, 50)
        p.face(0, -2, 12, eye=5, mouth=False)
        p.fill("#FFFFB23F")
        p.poly([(-8, 8), (8, 8), (0, 18)])
        return
    if kind == "fox":
        p.fill("#FFFFF4E8")
        p.path([("M", -36, 4), ("Q", -20, 34, 0, 32), ("Q", 20, 34, 36, 4), ("Q", 0, 20, -36, 4), ("Z",)])
    if kind == "frog":
        p.fill("#FFFFFFFF")
        p.circle(-20, -30, 10)
        p.circle(20, -30, 10)
        p.fill("#FF3B2A2A")
        p.circle(-20, -29, 6)
        p.circle(20, -29, 6)
        p.fill(alpha("#FFFF8FA8", 0.8))
        p.ellipse(-34, 4, 14, 8)
        p.ellipse(20, 4, 14, 8)
        p.nofill()
        p.stroke(3.5, "#FF3B6A2A")
        p.path([("M", -14, 10), ("Q", 0, 22, 14, 10)])
        p.nostroke()
        return
    p.face(0, -4, 15, eye=5.5, mouth=kind not in ("pig", "chick", "mouse", "bear", "koala", "dog"))
    if kind == "pig":
        p.fill("#FFFF9AAE")
        p.ellipse(-12, 4, 24, 16)
        p.fill("#FFC85A70")
        p.circle(-5, 12, 3)
        p.circle(5, 12, 3)
    elif kind == "chick":
        p.fill("#FFFF9A2E")
        p.poly([(-7, 6), (7, 6), (0, 15)])
    elif kind in ("bear", "koala", "dog", "mouse"):
        if kind != "mouse":
            p.fill("#FFFFF0DC" if kind != "koala" else "#FFE6E8EE")
            p.ellipse(-14, 2, 28, 20)
        p.fill("#FF3A2A2A")
        p.ellipse(-6, 4, 12, 9)
        p.nofill()
        p.stroke(3, "#FF3A2A2A")
        p.path([("M", -6, 16), ("Q", 0, 20, 6, 16)])
        p.nostroke()


def candle(p, c, stripe, pattern):
    """Upright: the foot of the candle is the origin."""
    edge = darker(c, 0.4)
    p.stroke(4, edge)
    p.fill(c)
    p.roundrect(-11, -120, 22, 122, 6)
    p.nostroke()
    p.fill(stripe)
    if pattern == "stripes":
        for y in range(-110, 0, 22):
            p.poly([(-11, y + 6), (11, y - 4), (11, y + 6), (-11, y + 16)])
    elif pattern == "dots":
        for k, y in enumerate(range(-108, -4, 18)):
            p.circle(-4 if k % 2 else 4, y, 4)
    elif pattern == "spiral":
        for y in range(-116, -4, 14):
            p.poly([(-11, y + 10), (11, y), (11, y + 5), (-11, y + 15)])
    p.fill(alpha(WHITE, 0.5))
    p.roundrect(-7, -114, 5, 104, 2.5)
    p.fill("#FF4A3A30")
    p.roundrect(-2, -134, 4, 16, 2)
    flame(p, 0, -150)


def flame(p, x, y):
    p.fill(alpha("#FFFFE27A", 0.35))
    p.circle(x, y, 26)
    p.stroke(3, "#FFFF8A2E")
    p.fill("#FFFFC23F")
    p.path(
        [
            ("M", x, y - 26),
            ("C", x + 14, y - 6, x + 14, y + 14, x, y + 16),
            ("C", x - 14, y + 14, x - 14, y - 6, x, y - 26),
            ("Z",),
        ]
    )
    p.nostroke()
    p.fill("#FFFFF8D0")
    p.ellipse(x - 5, y - 2, 10, 14)


def sparkler(p):
    p.fill("#FF9AA0AA")
    p.stroke(3, "#FF6A707A")
    p.roundrect(-3, -110, 6, 112, 3)
    p.nostroke()
    p.fill("#FFFFE27A")
    for k in range(12):
        with p.at(0, -140, rot=k * 30):
            p.poly([(0, -3), (38 if k % 2 else 26, 0), (0, 3)])
    p.fill("#FFFFFFFF")
    p.star(0, -140, 14, 5, n=4)
    for x, y in ((-30, -168), (28, -110), (34, -172), (-36, -120)):
        p.fill("#FFFF8FB1" if x > 0 else "#FF8FD3FF")
        p.star(x, y, 8, 2.5, n=4)


def flower(p, petal, centre, n=6, shape="round"):
    p.stroke(3.5, darker(petal, 0.35))
    p.fill(petal)
    for k in range(n):
        with p.at(0, 0, rot=k * 360 / n):
            if shape == "round":
                p.circle(0, -24, 19)
            else:
                p.path(
                    [
                        ("M", 0, -2),
                        ("C", -18, -18, -14, -40, -5, -44),
                        ("L", 0, -38),
                        ("L", 5, -44),
                        ("C", 14, -40, 18, -18, 0, -2),
                        ("Z",),
                    ]
                )
    p.nostroke()
    p.fill(lighter(petal, 0.5))
    for k in range(n):
        with p.at(0, 0, rot=k * 360 / n):
            p.circle(-3, -28, 6)
    p.stroke(3, darker(centre, 0.35))
    p.fill(centre)
    p.circle(0, 0, 15)
    p.nostroke()
    p.fill(alpha(WHITE, 0.6))
    p.circle(-5, -5, 4)


def rose(p):
    p.fill("#FF5DB04A")
    for a in (200, 330):
        with p.at(0, 0, rot=a):
            p.ellipse(22, -10, 36, 20)
    p.stroke(4, "#FFB0284A")
    p.fill("#FFFF6A8E")
    p.circle(0, 0, 36)
    p.nofill()
    p.stroke(4, "#FFC8385A")
    for rr, a0 in ((26, 0), (17, 120), (9, 240)):
        p.path(
            [
                ("M", rr * math.cos(math.radians(a0)), rr * math.sin(math.radians(a0))),
                (
                    "Q",
                    rr * 1.3 * math.cos(math.radians(a0 + 90)),
                    rr * 1.3 * math.sin(math.radians(a0 + 90)),
                    rr * math.cos(math.radians(a0 + 200)),
                    rr * math.sin(math.radians(a0 + 200)),
                ),
            ]
        )
    p.nostroke()


def tulip(p):
    p.fill("#FF4FA84A")
    p.roundrect(-3, 0, 6, 46, 3)
    with p.at(6, 28, rot=-35):
        p.ellipse(0, -7, 28, 14)
    p.stroke(4, "#FFC0284A")
    p.fill("#FFFF5C7A")
    p.path(
        [
            ("M", -26, -30),
            ("L", -13, -16),
            ("L", 0, -34),
            ("L", 13, -16),
            ("L", 26, -30),
            ("C", 30, 0, 16, 10, 0, 10),
            ("C", -16, 10, -30, 0, -26, -30),
            ("Z",),
        ]
    )
    p.nostroke()
    p.shine(-10, -10, 8, 16, 0.6, rot=10)


def bow(p, c):
    edge = darker(c, 0.4)
    p.stroke(4, edge)
    p.fill(c)
    p.poly([(-6, 6), (-20, 42), (-8, 36), (0, 46), (2, 8)])
    p.poly([(6, 6), (22, 40), (10, 36), (4, 46), (-2, 8)])
    p.path([("M", 0, 0), ("C", -20, -30, -52, -26, -48, 0), ("C", -46, 22, -20, 22, 0, 0), ("Z",)])
    p.path([("M", 0, 0), ("C", 20, -30, 52, -26, 48, 0), ("C", 46, 22, 20, 22, 0, 0), ("Z",)])
    p.roundrect(-10, -11, 20, 22, 7)
    p.nostroke()
    p.fill(alpha(WHITE, 0.5))
    p.ellipse(-38, -12, 16, 8)
    p.ellipse(22, -12, 16, 8)


def crown(p):
    p.stroke(4, "#FFB07A10")
    p.linear(0, -40, 0, 30, (0, "#FFFFF0A0"), (1, "#FFF2B83A"))
    p.poly([(-44, 30), (-48, -22), (-24, 0), (0, -38), (24, 0), (48, -22), (44, 30)])
    p.nostroke()
    for x, y, c in ((-48, -26, "#FFFF5C8A"), (0, -42, "#FF5DA9F0"), (48, -26, "#FF6FCB7C")):
        p.fill(c)
        p.circle(x, y, 7)
    p.fill("#FFFF5C8A")
    p.heart(0, 12, 18)
    p.fill(alpha(WHITE, 0.6))
    p.rect(-40, 18, 80, 4)


def butterfly(p):
    for sx in (-1, 1):
        with p.at(0, 0, sx=sx, sy=1):
            p.stroke(3.5, "#FFB04A8A")
            p.fill("#FFFF9FD0")
            p.path([("M", 2, -4), ("C", 20, -48, 56, -40, 48, -8), ("C", 44, 8, 20, 6, 2, -2), ("Z",)])
            p.fill("#FFB8D8FF")
            p.path([("M", 2, 2), ("C", 26, 4, 44, 22, 30, 38), ("C", 18, 48, 6, 30, 2, 4), ("Z",)])
            p.nostroke()
            p.fill(alpha(WHITE, 0.8))
            p.circle(30, -20, 6)
            p.circle(24, 22, 5)
    p.fill("#FF5A3A4A")
    p.roundrect(-5, -22, 10, 52, 5)
    p.nofill()
    p.stroke(2.5, "#FF5A3A4A")
    p.path([("M", -2, -20), ("Q", -10, -36, -18, -38)])
    p.path([("M", 2, -20), ("Q", 10, -36, 18, -38)])
    p.nostroke()


def rainbow_item(p):
    p.nofill()
    for k, c in enumerate(RAINBOW[:6]):
        p.stroke(8, c)
        rr = 46 - k * 7
        p.path([("M", -rr, 16), ("C", -rr, -rr * 1.3 + 16, rr, -rr * 1.3 + 16, rr, 16)])
    p.nostroke()
    for x in (-36, 36):
        p.puffy([(x - 10, 18, 11), (x, 12, 13), (x + 10, 18, 11)], WHITE, "#FFC8D4E6", 3)


def cloud(p):
    p.puffy([(-26, 6, 20), (-6, -10, 24), (18, -4, 22), (32, 10, 16), (0, 12, 20)], WHITE, "#FFB8C8E0", 4)
    p.face(2, 4, 12, eye=4)


def gem(p, c):
    p.stroke(4, darker(c, 0.45))
    p.fill(c)
    p.poly([(-40, -12), (-22, -34), (22, -34), (40, -12), (0, 40)])
    p.nostroke()
    p.fill(lighter(c, 0.45))
    p.poly([(-22, -34), (22, -34), (12, -12), (-12, -12)])
    p.fill(darker(c, 0.15))
    p.poly([(12, -12), (40, -12), (0, 40)])
    p.fill(alpha(WHITE, 0.8))
    p.star(-16, -22, 7, 2, n=4)


def mushroom(p):
    p.stroke(4, "#FFC8A888")
    p.fill("#FFFFF4E4")
    p.roundrect(-14, -4, 28, 40, 10)
    p.stroke(4, "#FFB01E3C")
    p.fill("#FFFF4D6A")
    p.path([("M", -44, 4), ("C", -44, -46, 44, -46, 44, 4), ("Q", 0, 14, -44, 4), ("Z",)])
    p.nostroke()
    p.fill(WHITE)
    for x, y, r in ((-22, -16, 8), (8, -28, 7), (26, -8, 6), (-2, -6, 5)):
        p.circle(x, y, r)


def clover(p):
    p.fill("#FF3D8A35")
    p.roundrect(-2, 8, 5, 36, 2.5)
    p.stroke(3.5, "#FF2F7A2F")
    p.fill("#FF6FCB5C")
    for k in range(4):
        with p.at(0, 0, rot=k * 90 + 45):
            p.heart(0, -18, 34)
    p.nostroke()
    p.fill(alpha(WHITE, 0.5))
    p.circle(-12, -12, 4)


def flag(p, c, c2, shape):
    """Upright: a pick with a flag; the foot of the pick is the origin."""
    p.fill("#FFE8D2B0")
    p.stroke(3, "#FFB89870")
    p.roundrect(-3, -150, 6, 152, 3)
    p.nostroke()
    p.fill("#FFFFD23C")
    p.circle(0, -152, 7)
    p.stroke(4, darker(c, 0.4))
    p.fill(c)
    if shape == "pennant":
        p.poly([(3, -142), (70, -120), (3, -98)])
        p.nostroke()
        p.fill(c2)
        p.rounded_star(24, -120, 11, 5)
    elif shape == "banner":
        p.path([("M", 3, -144), ("Q", 40, -154, 72, -142), ("L", 72, -100), ("Q", 40, -112, 3, -102), ("Z",)])
        p.nostroke()
        p.fill(c2)
        p.heart(38, -122, 22)
    p.nostroke()


def bunting(p):
    """Upright: two picks with a string of little flags between them."""
    for x in (-46, 46):
        p.fill("#FFE8D2B0")
        p.stroke(3, "#FFB89870")
        p.roundrect(x - 3, -130, 6, 132, 3)
        p.nostroke()
        p.fill("#FFFFD23C")
        p.circle(x, -132, 6)
    p.nofill()
    p.stroke(2.5, "#FF8A6A50")
    p.path([("M", -46, -124), ("Q", 0, -96, 46, -124)])
    p.nostroke()
    for k, c in enumerate(("#FFFF6B8E", "#FFFFC23F", "#FF6FCB7C", "#FF5DA9F0")):
        x = -33 + k * 22
        y = -124 + 28 * (1 - ((x / 46) ** 2)) * 0.95
        p.stroke(2.5, darker(c, 0.35))
        p.fill(c)
        p.poly([(x - 9, y - 2), (x + 9, y - 2), (x, y + 20)])
        p.nostroke()


def pinwheel(p):
    p.fill("#FF6FCB7C")
    p.stroke(3, "#FF3F8A4A")
    p.roundrect(-3, -110, 6, 112, 3)
    p.nostroke()
    for k, c in enumerate(("#FFFF6B8E", "#FFFFC23F", "#FF5DA9F0", "#FFB57BF0")):
        with p.at(0, -130, rot=k * 90):
            p.stroke(3, darker(c, 0.35))
            p.fill(c)
            p.poly([(0, 0), (0, -40), (30, -30)])
            p.nostroke()
    p.fill(WHITE)
    p.stroke(3, "#FFC8B8A8")
    p.circle(0, -130, 7)
    p.nostroke()


def balloon(p):
    p.nofill()
    p.stroke(2.5, "#FF9A8E8E")
    p.path([("M", 0, 0), ("Q", -10, -40, 0, -80)])
    p.nostroke()
    p.stroke(4, "#FFC0284A")
    p.radial(-10, -120, 60, (0, "#FFFF9AB0"), (1, "#FFFF4D6A"))
    p.heart(0, -112, 78)
    p.nostroke()
    p.fill("#FFFF4D6A")
    p.poly([(-6, -78), (6, -78), (0, -86)])
    p.shine(-16, -124, 10, 20, 0.7, rot=30)


def umbrella_pick(p):
    p.fill("#FFE8D2B0")
    p.stroke(3, "#FFB89870")
    p.roundrect(-3, -110, 6, 112, 3)
    p.nostroke()
    p.stroke(4, "#FF3F7AB0")
    p.fill("#FF7FC8F5")
    p.path(
        [
            ("M", -52, -104),
            ("C", -48, -160, 48, -160, 52, -104),
            ("Q", 39, -114, 26, -104),
            ("Q", 13, -114, 0, -104),
            ("Q", -13, -114, -26, -104),
            ("Q", -39, -114, -52, -104),
            ("Z",),
        ]
    )
    p.nostroke()
    p.fill(WHITE)
    for k in (-1, 1):
        p.path(
            [
                ("M", 0, -150),
                ("C", k * 14, -146, k * 22, -130, k * 26, -108),
                ("L", k * 16, -108),
                ("C", k * 12, -128, k * 6, -144, 0, -150),
                ("Z",),
            ]
        )
    p.fill("#FFFFD23C")
    p.circle(0, -152, 5)


def star_wand(p):
    p.fill("#FFFFC2D4")
    p.stroke(3, "#FFE07A9A")
    p.roundrect(-3, -100, 6, 102, 3)
    p.nostroke()
    p.fill("#FFFF8FB1")
    for y in range(-90, 0, 16):
        p.rect(-3, y, 6, 6)
    p.stroke(4, "#FFE0A020")
    p.radial(-8, -134, 50, (0, "#FFFFF6B0"), (1, "#FFFFCF3A"))
    p.rounded_star(0, -128, 36, 17)
    p.nostroke()
    p.face(0, -126, 9, eye=3.5)
    for x, y in ((-34, -160), (36, -100)):
        p.fill(WHITE)
        p.star(x, y, 9, 2.5, n=4)


def decorations():
    """The decoration catalogue, in strip order, and the numbers of those that stand upright on the
    foot of their stick (candles, the sparkler, flags and picks): the game places them unturned."""
    m = ["#FFFFB3C8", "#FFB8E6A8", "#FFFFE08A", "#FFD4C2F5"]
    items = [
        strawberry,
        strawberry_half,
        cherry,
        blueberries,
        raspberry,
        lambda p: citrus(p, "#FFFF9A2E", "#FFFFB84A", "#FFFFE0A0"),
        kiwi,
        lambda p: citrus(p, "#FFF5D63A", "#FFFFEE78", "#FFFFFFD0"),
        banana,
        grapes,
        peach,
        apple,  # 0-11 fruit
    ]
    items += [lambda p, c=c: macaron(p, c) for c in m]  # 12-15
    items += [
        lambda p: candy(p, "#FFFF8FB1", "#FFFFFFFF"),
        lambda p: candy(p, "#FF7FC8F5", "#FFFFF3A0"),
        lambda p: lollipop(p, ("#FFFF5C8A", "#FFFFF0F4")),
        chocolate,
        cookie,
        lambda p: donut(p, "#FFFF9FC0"),
        marshmallow,
        lambda p: gummy_bear(p, "#FFFF5C6A"),
        jelly_beans,
        truffle,
        heart_cookie,
        candy_cane,
    ]  # 16-27 sweets
    items += [
        lambda p, c=c, s=s: heart_item(p, c, s)
        for c, s in (
            ("#FFFF4D6A", "plain"),
            ("#FFFF9FC0", "plain"),
            ("#FFF2C14E", "sparkle"),
            ("#FFC8A8F5", "plain"),
            ("#FFFF6B8E", "double"),
            ("#FFFF8FB1", "stripe"),
            ("#FF7FC8F5", "sparkle"),
            ("#FFFF9FC0", "face"),
        )
    ]  # 28-35
    items += [
        lambda p, c=c, s=s: star_item(p, c, s)
        for c, s in (
            ("#FFFFD23C", "plain"),
            ("#FFFF9FC0", "plain"),
            ("#FF7FC8F5", "plain"),
            ("#FFFFD23C", "face"),
            ("#FFFFE27A", "shooting"),
            ("#FFFFD23C", "cluster"),
            ("#FFFFC23F", "moon"),
            ("#FFFFFFFF", "rainbow"),
        )
    ]  # 36-43
    items += [
        lambda p, k=k: animal(p, k)
        for k in ("bear", "cat", "bunny", "panda", "chick", "pig", "mouse", "dog", "frog", "penguin", "fox", "koala")
    ]  # 44-55
    first = len(items)
    items += [
        lambda p, c=c, s=s, t=t: candle(p, c, s, t)
        for c, s, t in (
            ("#FFFFFFFF", "#FFFF6B8E", "stripes"),
            ("#FFFFFFFF", "#FF5DA9F0", "stripes"),
            ("#FFFFE27A", "#FFFFFFFF", "dots"),
            ("#FFA8E29A", "#FFFFFFFF", "spiral"),
            ("#FFD4C2F5", "#FFFFFFFF", "dots"),
            ("#FFFF9FC0", "#FFFFF3A0", "spiral"),
        )
    ]
    items += [sparkler]  # 56-62
    upright = set(range(first, len(items)))
    items += [
        lambda p: flower(p, "#FFFFFFFF", "#FFFFD23C"),
        lambda p: flower(p, "#FFFF9FC0", "#FFFFE27A"),
        lambda p: flower(p, "#FFFFE27A", "#FFFF9A2E", 8),
        lambda p: flower(p, "#FFFFC8DC", "#FFFF6B8E", 5, "sakura"),
        rose,
        tulip,
        lambda p: bow(p, "#FFFF6B8E"),
        clover,
        crown,
        butterfly,
        rainbow_item,
        cloud,
        lambda p: gem(p, "#FF7FD3F5"),
        mushroom,
    ]  # 63-76
    first = len(items)
    items += [
        lambda p: flag(p, "#FFFF4D6A", "#FFFFFFFF", "pennant"),
        lambda p: flag(p, "#FF5DA9F0", "#FFFFE27A", "banner"),
        bunting,
        pinwheel,
        balloon,
        umbrella_pick,
        star_wand,
    ]  # 77-83
    upright |= set(range(first, len(items)))
    return items, upright


# ---------------------------------------------------------------- lap designs


def plate(p, c):
    p.fill(alpha("#FF6A4A40", 0.18))
    p.ellipse(70, 640, 400, 64)
    p.stroke(4, darker(c, 0.3))
    p.fill(c)
    p.ellipse(80, 630, 380, 60)
    p.nostroke()
    p.fill(lighter(c, 0.5))
    p.ellipse(120, 638, 300, 36)


def scallop_circle(p, cx, cy, r, bumps, depth):
    segs = []
    for k in range(bumps):
        a0 = 2 * math.pi * k / bumps
        a1 = 2 * math.pi * (k + 1) / bumps
        am = (a0 + a1) / 2
        if k == 0:
            segs.append(("M", cx + r * math.cos(a0), cy + r * math.sin(a0)))
        segs.append(
            (
                "Q",
                cx + (r + depth * 2) * math.cos(am),
                cy + (r + depth * 2) * math.sin(am),
                cx + r * math.cos(a1),
                cy + r * math.sin(a1),
            )
        )
    segs.append(("Z",))
    p.path(segs)


LAP_CENTRE = (270, 400)


def lap_dots(p):
    cx, cy = LAP_CENTRE
    p.fill("#FFFFD6E4")
    p.circle(cx, cy, 250)
    p.fill("#FFFFFFFF")
    for k in range(18):
        a = math.radians(k * 20)
        p.circle(cx + 210 * math.cos(a), cy + 210 * math.sin(a), 14)
    for k in range(12):
        a = math.radians(k * 30 + 15)
        p.circle(cx + 160 * math.cos(a), cy + 160 * math.sin(a), 9)


def lap_lace(p):
    cx, cy = LAP_CENTRE
    p.stroke(3, "#FFE8D0D8")
    p.fill("#FFFFFFFF")
    scallop_circle(p, cx, cy, 228, 28, 12)
    p.nostroke()
    p.fill("#FFFFE8F0")
    for k in range(28):
        a = math.radians(k * 360 / 28 + 6)
        p.circle(cx + 212 * math.cos(a), cy + 212 * math.sin(a), 7)
    p.fill("#FFFFF4F8")
    p.circle(cx, cy, 190)


def lap_sun(p):
    cx, cy = LAP_CENTRE
    for k in range(16):
        p.fill("#FFFFE89A" if k % 2 else "#FFFFF6C8")
        a0, a1 = math.radians(k * 22.5), math.radians((k + 1) * 22.5)
        p.poly(
            [
                (cx, cy),
                (cx + 250 * math.cos(a0), cy + 250 * math.sin(a0)),
                (cx + 250 * math.cos(a1), cy + 250 * math.sin(a1)),
            ]
        )


def lap_heart(p):
    cx, cy = LAP_CENTRE
    p.stroke(8, "#FFFFFFFF")
    p.fill("#FFFFB0C4")
    p.heart(cx, cy + 20, 500)
    p.nostroke()
    p.fill("#FFFFC8D6")
    p.heart(cx, cy + 10, 400)


def lap_star(p):
    cx, cy = LAP_CENTRE
    p.stroke(8, "#FFFFFFFF")
    p.fill("#FFBFE0FF")
    p.rounded_star(cx, cy + 10, 248, 142)
    p.nostroke()
    p.fill("#FFFFFFFF")
    for k in range(5):
        a = math.radians(-90 + k * 72)
        p.rounded_star(cx + 200 * math.cos(a), cy + 10 + 200 * math.sin(a), 18, 8)


def lap_flower(p):
    cx, cy = LAP_CENTRE
    p.fill("#FFFFE08A")
    for k in range(8):
        a = math.radians(k * 45)
        p.circle(cx + 150 * math.cos(a), cy + 150 * math.sin(a), 90)
    p.fill("#FFFFF2C8")
    p.circle(cx, cy, 200)


def lap_cloud(p):
    cx, cy = LAP_CENTRE
    p.fill("#FFD6EEFF")
    for x, y, r in (
        (-150, 60, 110),
        (-70, -60, 130),
        (60, -80, 140),
        (160, 30, 110),
        (0, 90, 150),
        (-170, 190, 80),
        (170, 190, 80),
    ):
        p.circle(cx + x, cy + y, r)
    p.fill("#FFFFFFFF")
    for x, y in ((-150, -120), (150, -150), (200, 80), (-200, 40)):
        p.rounded_star(cx + x, cy + y, 16, 7)


def lap_stand(p):
    p.stroke(5, "#FFD0A0B0")
    p.fill("#FFFFE4EC")
    p.path([("M", 230, 712), ("L", 250, 660), ("L", 290, 660), ("L", 310, 712), ("Z",)])
    p.ellipse(200, 700, 140, 18)
    p.nostroke()
    p.stroke(5, "#FFD0A0B0")
    p.fill("#FFFFFFFF")
    p.ellipse(50, 620, 440, 60)
    p.nostroke()
    p.fill("#FFFFE4EC")
    for k in range(11):
        p.circle(80 + k * 38, 668, 10)
    p.fill("#FFFFD6E4")
    p.ellipse(90, 628, 360, 36)


def lap_stripes(p):
    cx, cy = LAP_CENTRE
    p.fill("#FFCFF2E4")
    p.circle(cx, cy, 250)
    p.fill("#FFFFFFFF")
    for k in range(-5, 6, 2):
        x0 = cx + k * 42
        half = math.sqrt(max(0, 250**2 - (k * 42 + 21) ** 2)) if abs(k * 42) < 250 else 0
        half = min(half, math.sqrt(max(0, 250**2 - (k * 42) ** 2)))
        if half > 0:
            p.rect(x0, cy - half, 42, 2 * half)
    p.nofill()
    p.stroke(10, "#FF8FDCC0")
    p.circle(cx, cy, 250)
    p.nostroke()


def lap_gingham(p):
    cx, cy = LAP_CENTRE
    with p.at(cx, cy, rot=45):
        p.fill("#FFFFFFFF")
        p.roundrect(-180, -180, 360, 360, 30)
        p.fill(alpha("#FFFF7F9E", 0.35))
        for k in range(-180, 180, 60):
            p.rect(k, -180, 30, 360)
            p.rect(-180, k, 360, 30)


def lap_rainbow(p):
    cx, cy = LAP_CENTRE
    p.nofill()
    for k, c in enumerate(RAINBOW):
        p.stroke(24, c)
        rr = 236 - k * 24
        p.path(
            [
                ("M", cx - rr, 580),
                ("L", cx - rr, cy + 20),
                ("C", cx - rr, cy + 20 - rr * 1.2, cx + rr, cy + 20 - rr * 1.2, cx + rr, cy + 20),
                ("L", cx + rr, 580),
            ]
        )
    p.nostroke()


def lap_ribbon(p):
    cx, cy = LAP_CENTRE
    p.fill("#FFFFF0F4")
    p.circle(cx, cy, 240)
    p.nofill()
    p.stroke(22, "#FFFF8FB1")
    p.circle(cx, cy, 238)
    p.nostroke()


def rainbow_clouds(p):
    for x in (70, 470):
        p.puffy([(x - 40, 600, 40), (x, 580, 50), (x + 40, 600, 40)], WHITE, "#FFD0DDEE", 4)
    plate(p, "#FFFFFFFF")


def ribbon_bow(p):
    with p.at(LAP_CENTRE[0], 168, s=2.0):
        bow(p, "#FFFF6B8E")
    plate(p, "#FFFFFFFF")


def plate_of(c):
    return lambda p: plate(p, c)


# What each design adds over its backdrop (the plate the cup stands on), drawn apart so that each
# piece stays small enough for the renderer to keep as a raster.
LAP_PLATES = [
    plate_of("#FFFFFFFF"),
    plate_of("#FFFFE0EA"),
    plate_of("#FFFFC870"),
    plate_of("#FFFFFFFF"),
    plate_of("#FFFFFFFF"),
    plate_of("#FFFFFFFF"),
    plate_of("#FFFFFFFF"),
    lambda p: None,
    plate_of("#FFFFFFFF"),
    plate_of("#FFFFFFFF"),
    rainbow_clouds,
    ribbon_bow,
]

LAPS = [
    lap_dots,
    lap_lace,
    lap_sun,
    lap_heart,
    lap_star,
    lap_flower,
    lap_cloud,
    lap_stand,
    lap_stripes,
    lap_gingham,
    lap_rainbow,
    lap_ribbon,
]
