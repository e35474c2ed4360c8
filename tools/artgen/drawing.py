"""The shared drawing module of the art generators: it writes the drawing lines of the clip
library's shapes and bitmaps (assets/README.md, "Drawing").

Two ways of drawing share it:

- a Pen collects the lines of one shape and keeps the bounds of what it drew, so that icons can be
  fitted into buttons; points pass through the pen's current transform, which lets one drawing
  routine serve at any place, size and turn (the cupcake game's art);
- plain functions return lines for shapes placed where they are written (the title, the shell and
  the sub-games' clips): star, heart, scallops, stripes, dots, and block around them.

Numbers are written in one of two ways, each kept so that the committed files stay as they are:
fmt drops trailing zeros (12, 12.5), num writes whole numbers bare and others with one decimal
(12, 12.5, 13.0).
"""
import math
import random
from contextlib import contextmanager


def rgb(c):
    c = c.lstrip("#")
    if len(c) == 6:
        c = "FF" + c
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4, 6))  # a, r, g, b


def hexc(argb):
    return "#" + "".join("%02X" % max(0, min(255, int(round(v)))) for v in argb)


def mix(c1, c2, t):
    a, b = rgb(c1), rgb(c2)
    return hexc([a[i] + (b[i] - a[i]) * t for i in range(4)])


def darker(c, t=0.25):
    return mix(c, "#" + ("%02X" % rgb(c)[0]) + "3A1E14", t)


def lighter(c, t=0.35):
    return mix(c, "#" + ("%02X" % rgb(c)[0]) + "FFFFFF", t)


def alpha(c, a):
    v = rgb(c)
    return hexc([a * 255, v[1], v[2], v[3]])


def fmt(v):
    s = "%.1f" % v
    return "0" if s in ("-0.0", "0.0") else s.rstrip("0").rstrip(".")


class Pen:
    def __init__(self):
        self.lines = []
        self.m = (1, 0, 0, 1, 0, 0)
        self.sw = 0
        self.bb = [math.inf, math.inf, -math.inf, -math.inf]

    # ---- transform ----
    def pt(self, x, y):
        a, b, c, d, tx, ty = self.m
        return a * x + c * y + tx, b * x + d * y + ty

    def scale_factor(self):
        a, b, c, d, _, _ = self.m
        return math.sqrt(abs(a * d - b * c))

    def turned(self):
        a, b, c, d, _, _ = self.m
        return abs(b) > 1e-9 or abs(c) > 1e-9 or abs(a - d) > 1e-9

    @contextmanager
    def at(self, x=0, y=0, s=1, rot=0, sx=None, sy=None):
        """Draws what follows translated by (x, y), turned by rot degrees, scaled by s."""
        old = self.m
        r = math.radians(rot)
        sx = s if sx is None else sx
        sy = s if sy is None else sy
        n = (math.cos(r) * sx, math.sin(r) * sx, -math.sin(r) * sy, math.cos(r) * sy, x, y)
        a, b, c, d, tx, ty = old
        self.m = (
            a * n[0] + c * n[1],
            b * n[0] + d * n[1],
            a * n[2] + c * n[3],
            b * n[2] + d * n[3],
            a * n[4] + c * n[5] + tx,
            b * n[4] + d * n[5] + ty,
        )
        try:
            yield
        finally:
            self.m = old

    def _grow(self, pts):
        pad = self.sw / 2
        for x, y in pts:
            self.bb[0] = min(self.bb[0], x - pad)
            self.bb[1] = min(self.bb[1], y - pad)
            self.bb[2] = max(self.bb[2], x + pad)
            self.bb[3] = max(self.bb[3], y + pad)

    def bounds(self):
        return tuple(self.bb)

    # ---- style ----
    def fill(self, c):
        self.lines.append("fill solid " + c)

    def linear(self, x0, y0, x1, y1, *stops):
        (x0, y0), (x1, y1) = self.pt(x0, y0), self.pt(x1, y1)
        self.lines.append(
            "fill linear %s %s %s %s %s"
            % (fmt(x0), fmt(y0), fmt(x1), fmt(y1), " ".join("%s:%s" % (fmt(r), c) for r, c in stops))
        )

    def radial(self, cx, cy, r, *stops):
        cx, cy = self.pt(cx, cy)
        self.lines.append(
            "fill radial %s %s %s %s"
            % (fmt(cx), fmt(cy), fmt(r * self.scale_factor()), " ".join("%s:%s" % (fmt(t), c) for t, c in stops))
        )

    def nofill(self):
        self.lines.append("fill none")

    def stroke(self, w, c):
        w = w * self.scale_factor()
        self.sw = w
        self.lines.append("stroke %s %s" % (fmt(w), c))

    def nostroke(self):
        self.sw = 0
        self.lines.append("stroke none")

    # ---- primitives ----
    def path(self, segs):
        """segs: ('M', x, y), ('L', x, y), ('Q', cx, cy, x, y), ('C', c1x, c1y, c2x, c2y, x, y), ('Z',)."""
        out, pts = [], []
        for s in segs:
            op, vals = s[0], s[1:]
            mapped = []
            for i in range(0, len(vals), 2):
                p = self.pt(vals[i], vals[i + 1])
                pts.append(p)
                mapped += [fmt(p[0]), fmt(p[1])]
            out.append(" ".join([op] + mapped))
        self._grow(pts)
        self.lines.append("path " + " ".join(out))

    def poly(self, pts):
        pts = [self.pt(x, y) for x, y in pts]
        self._grow(pts)
        self.lines.append("polygon " + " ".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts))

    def circle(self, cx, cy, r):
        if self.turned() and not self._uniform():
            return self.ellipse(cx - r, cy - r, 2 * r, 2 * r)
        (x, y), r = self.pt(cx, cy), r * self.scale_factor()
        self._grow([(x - r, y - r), (x + r, y + r)])
        self.lines.append("circle %s %s %s" % (fmt(x), fmt(y), fmt(r)))

    def _uniform(self):
        a, b, c, d, _, _ = self.m
        return abs(a * a + b * b - (c * c + d * d)) < 1e-6 and abs(a * c + b * d) < 1e-6

    def ellipse(self, x, y, w, h):
        if not self.turned():
            (x0, y0), (x1, y1) = self.pt(x, y), self.pt(x + w, y + h)
            self._grow([(x0, y0), (x1, y1)])
            self.lines.append(
                "ellipse %s %s %s %s" % (fmt(min(x0, x1)), fmt(min(y0, y1)), fmt(abs(x1 - x0)), fmt(abs(y1 - y0)))
            )
            return
        cx, cy, rx, ry, k = x + w / 2, y + h / 2, w / 2, h / 2, 0.5523
        self.path(
            [
                ("M", cx + rx, cy),
                ("C", cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry),
                ("C", cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy),
                ("C", cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry),
                ("C", cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy),
                ("Z",),
            ]
        )

    def rect(self, x, y, w, h):
        if self.turned():
            return self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
        (x0, y0), (x1, y1) = self.pt(x, y), self.pt(x + w, y + h)
        self._grow([(x0, y0), (x1, y1)])
        self.lines.append(
            "rect %s %s %s %s" % (fmt(min(x0, x1)), fmt(min(y0, y1)), fmt(abs(x1 - x0)), fmt(abs(y1 - y0)))
        )

    def roundrect(self, x, y, w, h, r):
        if self.turned():
            k = 0.5523 * r
            return self.path(
                [
                    ("M", x + r, y),
                    ("L", x + w - r, y),
                    ("C", x + w - r + k, y, x + w, y + r - k, x + w, y + r),
                    ("L", x + w, y + h - r),
                    ("C", x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h),
                    ("L", x + r, y + h),
                    ("C", x + r - k, y + h, x, y + h - r + k, x, y + h - r),
                    ("L", x, y + r),
                    ("C", x, y + r - k, x + r - k, y, x + r, y),
                    ("Z",),
                ]
            )
        (x0, y0), (x1, y1) = self.pt(x, y), self.pt(x + w, y + h)
        self._grow([(x0, y0), (x1, y1)])
        self.lines.append(
            "roundrect %s %s %s %s %s"
            % (fmt(min(x0, x1)), fmt(min(y0, y1)), fmt(abs(x1 - x0)), fmt(abs(y1 - y0)), fmt(r * self.scale_factor()))
        )

    # ---- figures ----
    def heart(self, cx, cy, size):
        s = size / 2
        with self.at(cx, cy, s):
            self.path(
                [
                    ("M", 0, -0.45),
                    ("C", 0, -1.05, -1, -1.05, -1, -0.3),
                    ("C", -1, 0.2, -0.45, 0.55, 0, 0.95),
                    ("C", 0.45, 0.55, 1, 0.2, 1, -0.3),
                    ("C", 1, -1.05, 0, -1.05, 0, -0.45),
                    ("Z",),
                ]
            )

    def star(self, cx, cy, ro, ri=None, n=5, rot=-90):
        ri = ro * 0.45 if ri is None else ri
        pts = []
        for i in range(2 * n):
            r = ro if i % 2 == 0 else ri
            a = math.radians(rot + i * 180 / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.poly(pts)

    def rounded_star(self, cx, cy, ro, ri, n=5, rot=-90):
        """A star with soft points, as a child would draw it."""
        segs = []
        for i in range(n):
            a0 = math.radians(rot + i * 360 / n)
            a1 = math.radians(rot + (i + 0.5) * 360 / n)
            tip = (cx + ro * math.cos(a0), cy + ro * math.sin(a0))
            inner = (cx + ri * math.cos(a1), cy + ri * math.sin(a1))
            if i == 0:
                segs.append(("M", tip[0], tip[1]))
            segs.append(
                (
                    "Q",
                    cx + ri * 1.05 * math.cos((a0 + a1) / 2),
                    cy + ri * 1.05 * math.sin((a0 + a1) / 2),
                    inner[0],
                    inner[1],
                )
            )
            a2 = math.radians(rot + (i + 1) * 360 / n)
            nxt = (cx + ro * math.cos(a2), cy + ro * math.sin(a2))
            segs.append(
                (
                    "Q",
                    cx + ri * 1.05 * math.cos((a1 + a2) / 2),
                    cy + ri * 1.05 * math.sin((a1 + a2) / 2),
                    nxt[0],
                    nxt[1],
                )
            )
        segs.append(("Z",))
        self.path(segs)

    def capsule(self, x0, y0, x1, y1, w):
        """A rod with round ends from (x0, y0) to (x1, y1), w thick."""
        dx, dy = x1 - x0, y1 - y0
        L = math.hypot(dx, dy) or 1
        nx, ny = -dy / L * w / 2, dx / L * w / 2
        ux, uy = dx / L * w / 2 * 1.33, dy / L * w / 2 * 1.33
        self.path(
            [
                ("M", x0 + nx, y0 + ny),
                ("L", x1 + nx, y1 + ny),
                ("C", x1 + nx + ux, y1 + ny + uy, x1 - nx + ux, y1 - ny + uy, x1 - nx, y1 - ny),
                ("L", x0 - nx, y0 - ny),
                ("C", x0 - nx - ux, y0 - ny - uy, x0 + nx - ux, y0 + ny - uy, x0 + nx, y0 + ny),
                ("Z",),
            ]
        )

    def puffy(self, circles, fill, outline=None, ow=4):
        """One soft silhouette from overlapping circles: the outline ring first, then the fill."""
        self.nostroke()
        if outline:
            self.fill(outline)
            for cx, cy, r in circles:
                self.circle(cx, cy, r + ow)
        if isinstance(fill, str):
            self.fill(fill)
        else:
            fill()
        for cx, cy, r in circles:
            self.circle(cx, cy, r)

    def ball(self, r, light, colour, edge=5, drop=5, shade="#33A0405A"):
        """A round button face on the origin: its shadow drop pixels below, a white rim, lit from
        the top left."""
        self.fill(shade)
        self.circle(0, drop, r)
        self.stroke(edge, "#FFFFFFFF")
        self.radial(-r * 0.3, -r * 0.4, r * 1.5, (0, light), (1, colour))
        self.circle(0, 0, r)
        self.nostroke()

    def shine(self, cx, cy, w, h, a=0.7, rot=-30):
        self.nostroke()
        self.fill(alpha("#FFFFFF", a))
        with self.at(cx, cy, rot=rot):
            self.ellipse(-w / 2, -h / 2, w, h)

    def face(self, cx, cy, spread, eye=7, blush="#FFFF8FA8", mouth=True):
        """Two shiny eyes, pink cheeks and a small smile: what makes an item a friend."""
        self.nostroke()
        self.fill("#FF3B2A2A")
        for sx in (-1, 1):
            self.circle(cx + sx * spread, cy, eye)
        self.fill("#FFFFFFFF")
        for sx in (-1, 1):
            self.circle(cx + sx * spread - eye * 0.3, cy - eye * 0.35, eye * 0.38)
        if blush:
            self.fill(alpha(blush, 0.75))
            for sx in (-1, 1):
                self.ellipse(cx + sx * spread * 1.55 - eye * 1.1, cy + eye * 1.1, eye * 2.2, eye * 1.3)
        if mouth:
            self.nofill()
            self.stroke(max(2.5, eye * 0.45), "#FF3B2A2A")
            self.path(
                [("M", cx - eye * 0.9, cy + eye * 0.9), ("Q", cx, cy + eye * 2.1, cx + eye * 0.9, cy + eye * 0.9)]
            )
            self.nostroke()


class Rand:
    """A small repeatable random, so that the generated art is the same on every run."""

    def __init__(self, seed):
        self.s = seed * 2654435761 % 4294967296 or 1

    def next(self):
        self.s = (self.s * 1103515245 + 12345) % 2147483648
        return self.s / 2147483648

    def range(self, a, b):
        return a + (b - a) * self.next()

    def pick(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


def shape_block(name, pen, indent=""):
    return "\n".join(["%sshape %s" % (indent, name)] + [indent + "  " + line for line in pen.lines] + [indent + "end"])


def scaled_lines(lines, s, tx, ty):
    """Drawing lines moved to s * (x, y) + (tx, ty): the same drawing at another size and place."""

    def pt(x, y):
        return fmt(float(x) * s + tx) + " " + fmt(float(y) * s + ty)

    def ln(v):
        return fmt(float(v) * s)

    out = []
    for line in lines:
        w = line.split(" ")
        op = w[0]
        if op == "fill" and w[1] == "linear":
            w = w[:2] + [pt(w[2], w[3]), pt(w[4], w[5])] + w[6:]
        elif op == "fill" and w[1] == "radial":
            w = w[:2] + [pt(w[2], w[3]), ln(w[4])] + w[5:]
        elif op == "stroke" and w[1] != "none":
            w = [op, ln(w[1])] + w[2:]
        elif op in ("rect", "roundrect", "ellipse", "circle"):
            w = [op, pt(w[1], w[2])] + [ln(v) for v in w[3:]]
        elif op == "polygon":
            w = [op] + [pt(w[i], w[i + 1]) for i in range(1, len(w), 2)]
        elif op == "path":
            out_w, i = [op], 1
            while i < len(w):
                if w[i].isalpha():
                    out_w.append(w[i])
                    i += 1
                else:
                    out_w.append(pt(w[i], w[i + 1]))
                    i += 2
            w = out_w
        elif op != "fill" and op != "stroke":
            raise SystemExit("cannot move the drawing line: " + line)
        out.append(" ".join(w))
    return out


# ---------------------------------------------------------------- lines written where they stand


def num(v):
    if abs(v - round(v)) < 1e-6:
        return str(int(round(v)))
    return "%.1f" % v


def around(cx, cy, s, offsets):
    """The points (cx, cy) + s * (dx, dy) as the words of a drawing line."""
    return " ".join("%s %s" % (num(cx + dx * s), num(cy + dy * s)) for dx, dy in offsets)


def curve(cx, cy, s, offsets):
    """A path from the first of the points around(...) through quadratic curves, two points each."""
    xy = [around(cx, cy, s, [p]) for p in offsets]
    return "path M " + " ".join([xy[0]] + ["Q %s %s" % pair for pair in zip(xy[1::2], xy[2::2])])


def star(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts += [cx + r * math.cos(a), cy + r * math.sin(a)]
    return "polygon " + " ".join(num(p) for p in pts)


def heart(cx, cy, s):
    """A heart about 2s wide, its top at cy - 0.6s and its point at cy + s."""
    values = (
        cx,
        cy + s,
        cx - 1.3 * s,
        cy + 0.1 * s,
        cx - 0.9 * s,
        cy - 1.0 * s,
        cx,
        cy - 0.45 * s,
        cx + 0.9 * s,
        cy - 1.0 * s,
        cx + 1.3 * s,
        cy + 0.1 * s,
        cx,
        cy + s,
    )
    return "path M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(num(v) for v in values)


def scallops(x0, x1, y, r, colors):
    out = []
    n = int(round((x1 - x0) / (2 * r)))
    for i in range(n):
        out.append("fill solid %s" % colors[i % len(colors)])
        out.append("circle %s %s %s" % (num(x0 + r + 2 * i * r), num(y), num(r)))
    return out


def stripes(x0, x1, y0, y1, w, colors):
    out = []
    i = 0
    x = x0
    while x < x1 - 0.1:
        out.append("fill solid %s" % colors[i % len(colors)])
        out.append("rect %s %s %s %s" % (num(x), num(y0), num(min(w, x1 - x)), num(y1 - y0)))
        x += w
        i += 1
    return out


def dots(x0, y0, x1, y1, step, r, color, seed=1):
    """Dots on a staggered grid, each a little off its place and size (a seeded random)."""
    rnd = random.Random(seed)
    out = ["fill solid %s" % color]
    y = y0
    row = 0
    while y < y1:
        x = x0 + (step / 2 if row % 2 else 0)
        while x < x1:
            cx, cy, cr = x + rnd.uniform(-6, 6), y + rnd.uniform(-6, 6), r * rnd.uniform(0.7, 1.2)
            out.append("circle %s %s %s" % (num(cx), num(cy), num(cr)))
            x += step
        y += step * 0.8
        row += 1
    return out


def block(head, lines, indent="  "):
    """A statement with its lines inside, closed by end: a shape, a clip."""
    return [indent + head] + [indent + "  " + line for line in lines] + [indent + "end"]


def pointing_hand(p):
    """The hints' hand, pointing up, its fingertip at the origin."""
    p.stroke(4, "#FFB07A5A")
    p.fill("#FFFFE2CC")
    p.roundrect(-14, -10, 28, 70, 14)
    p.roundrect(-34, 30, 68, 60, 24)
    p.nostroke()
    p.fill(alpha("#FFFFFFFF", 0.5))
    p.ellipse(-8, -4, 8, 20)
