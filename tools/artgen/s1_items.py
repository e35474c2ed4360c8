"""The cake game's pieces: sponges, cream icons, the tiers' cream masks with their shading, and
the extra decorations of the cake (chocolate plates, letters). Fruit, candles and figures are the
cupcake game's drawings, fitted to the cake's pages by s1_art.py.

- sponges: drawn in a w x (h + 2 ry) box with the origin at its top left corner, the top an
  ellipse of radius ry;
- cream masks, shadows and highlights: one picture size per tier, origin at the top left;
- cream icons: the origin is the middle of the bowl.
"""
import math

from drawing import Pen, Rand, alpha, darker, lighter, mix

WHITE = '#FFFFFFFF'

# The cream colours by index; the game reads them from S1_Art.h.
CREAM_COLORS = [0xF5EEDD, 0xF9A7A7, 0xFFB565, 0xF6E08A, 0xAFD281, 0x93D7B8, 0x9FC3DE, 0x9FACDE, 0xC699E3, 0xE399CA,
                0x9D7257, 0xEE5E5E, 0xEE8B21, 0xF6CB24, 0x87BA43, 0x62C497, 0x6AABDB, 0x7A8FE4, 0xAA73CD, 0xDE6FB9]


def cream_argb(n):
    return '#FF%06X' % CREAM_COLORS[n]


# (name, crumb, filling, pattern, pattern colour)
SPONGES = [
    ('vanilla', '#FFF6D9A0', '#FFFFFFFF', 'plain', None),
    ('chocolate', '#FF7A4A2E', '#FFF4E6D8', 'plain', None),
    ('strawberry', '#FFFFB3C1', '#FFE8375A', 'plain', None),
    ('matcha', '#FF9CC46A', '#FFFFF8E8', 'plain', None),
    ('marble', '#FFF2D6A2', '#FFFFFFFF', 'marble', '#FF7A4A2E'),
    ('chocolate chip', '#FFF4D49A', '#FFFFF3E0', 'chips', '#FF5A3420'),
    ('blueberry', '#FFE6D8F0', '#FF6A5ACD', 'dots', '#FF4B3F9E'),
    ('orange', '#FFFFCB7A', '#FFFF9A2E', 'plain', None),
    ('lemon', '#FFFFEE8A', '#FFFFFFFF', 'stripes', '#FFFFD23C'),
    ('red velvet', '#FFC8323F', '#FFFFFFFF', 'plain', None),
    ('rainbow', '#FFFFFFFF', None, 'rainbow', None),
    ('cocoa marble', '#FF8A5A3A', '#FFFFE8D0', 'marble', '#FFF6E6C8'),
    ('sakura', '#FFFFD6E2', '#FFFF8FB1', 'petals', '#FFFF8FB1'),
    ('coffee', '#FFB88A5E', '#FFFFF0DC', 'plain', None),
    ('pumpkin', '#FFF5A04A', '#FFFFF3D6', 'dots', '#FF8A5A2E'),
    ('sprinkle', '#FFFFF3DC', '#FFFFB8D4', 'sprinkles', None),
    ('mint chip', '#FFB8EBD6', '#FFFFFFFF', 'chips', '#FF4A2C20'),
    ('honey', '#FFF7C25A', '#FFFFE9A8', 'stripes', '#FFE09A2A'),
    ('berry swirl', '#FFFFE6EE', '#FFB83268', 'marble', '#FFB83268'),
    ('checker', '#FFF6D9A0', '#FF7A4A2E', 'checker', '#FF7A4A2E'),
]

RAINBOW = ['#FFFF6B6B', '#FFFFA84A', '#FFFFE15A', '#FF8FD86A', '#FF6AB8F0', '#FFB08AF0']


def draw_sponge(p, n, w, h, ry):
    _, crumb, filling, pattern, pc = SPONGES[n]
    crust = darker(crumb, 0.18)
    bottom = ry + h
    body = [('M', 0, ry), ('L', 0, bottom), ('C', 0, bottom + ry * 1.33, w, bottom + ry * 1.33, w, bottom),
            ('L', w, ry), ('Z',)]
    p.fill('#30502A20')
    p.ellipse(6, bottom - ry + 8, w - 12, 2 * ry)
    p.stroke(3, darker(crumb, 0.35))
    if pattern == 'rainbow':
        p.fill(RAINBOW[0])
    else:
        p.linear(0, 0, w, 0, (0, crust), (0.3, crumb), (0.7, crumb), (1, crust))
    p.path(body)
    p.nostroke()
    if pattern == 'rainbow':
        bands = len(RAINBOW)
        for k, c in enumerate(RAINBOW[1:], 1):
            y = ry + h * k / bands
            p.fill(c)
            band(p, w, y, bottom, ry)
    else:
        # two layers of filling across the cut
        for k in (1, 2):
            y = ry + h * k / 3 - 7
            p.fill(filling)
            band(p, w, y, y + 12, ry)
    body_pattern(p, n, pattern, pc, w, h, ry)
    p.fill(alpha(WHITE, 0.22))
    p.roundrect(w * 0.1, ry + 8, w * 0.06, h - 16, w * 0.03)
    # the cut top
    p.stroke(3, darker(crumb, 0.25))
    p.fill(lighter(crumb, 0.18) if pattern != 'rainbow' else '#FFFFF6F0')
    p.ellipse(0, 0, w, 2 * ry)
    p.nostroke()
    p.fill(alpha(WHITE, 0.35))
    p.ellipse(w * 0.2, ry * 0.35, w * 0.4, ry * 0.5)


def band(p, w, y0, y1, ry):
    """A layer across the sponge between two heights, bending with the sponge's front."""
    k = ry * 1.33
    p.path([('M', 0, y0), ('C', 0, y0 + k, w, y0 + k, w, y0), ('L', w, y1), ('C', w, y1 + k, 0, y1 + k, 0, y1), ('Z',)])


def body_pattern(p, n, pattern, pc, w, h, ry):
    r = Rand(100 + n)
    if pattern == 'marble':
        p.nofill()
        p.stroke(7, alpha(pc, 0.75))
        for k in range(4):
            y = ry + 14 + k * (h - 20) / 4
            p.path([('M', 8, y), ('C', w * 0.3, y - 22, w * 0.4, y + 30, w * 0.6, y + 4),
                    ('C', w * 0.75, y - 18, w * 0.85, y + 20, w - 8, y + 6)])
        p.nostroke()
    elif pattern in ('chips', 'dots', 'petals', 'sprinkles'):
        colours = RAINBOW if pattern == 'sprinkles' else [pc]
        for _ in range(int(w * h / 1400)):
            x, y = r.range(10, w - 10), r.range(ry + 10, ry + h - 6)
            p.fill(r.pick(colours))
            if pattern == 'chips':
                p.poly([(x - 5, y + 3), (x, y - 5), (x + 5, y + 3)])
            elif pattern == 'dots':
                p.circle(x, y, 4.5)
            elif pattern == 'petals':
                p.heart(x, y, 9)
            else:
                with p.at(x, y, rot=r.range(0, 180)):
                    p.roundrect(-6, -2, 12, 4, 2)
    elif pattern == 'stripes':
        p.fill(alpha(pc, 0.6))
        for x in range(16, int(w) - 8, 34):
            p.rect(x, ry + 4, 12, h - 4)
    elif pattern == 'checker':
        s = h / 4
        for i in range(4):
            for j in range(int(w / s)):
                if (i + j) % 2:
                    p.fill(alpha(pc, 0.85))
                    p.rect(j * s, ry + i * s, s, s)


# ---------------------------------------------------------------- creams


def cream_icon(p, n):
    """A bowl of cream, the origin in the middle."""
    c = cream_argb(n)
    p.stroke(4, '#FFB0C4D8')
    p.linear(0, 0, 0, 40, (0, '#FFFFFFFF'), (1, '#FFDCE8F4'))
    p.path([('M', -44, 0), ('C', -44, 40, 44, 40, 44, 0), ('Z',)])
    p.nostroke()
    p.puffy([(-28, -2, 18), (0, -8, 24), (28, -2, 18), (-12, -26, 16), (12, -26, 16), (0, -42, 12)], c,
            darker(c, 0.25), 3)
    p.fill(alpha(WHITE, 0.6))
    p.ellipse(-16, -36, 12, 8)
    p.circle(10, -14, 5)
    p.fill('#FFFF4D6A')
    p.circle(0, -56, 8)
    p.fill(alpha(WHITE, 0.7))
    p.circle(-3, -59, 2.5)


class CreamShape:
    """The cream of one tier: the sponge's top and a band down its side with drips, its edge piped
    in bumps. All three pictures (mask, shadow, highlight) are drawn from the same outline, so that
    the shading stays inside the cream."""

    PAD = 10
    DEPTH = 34  # of the band down the side

    def __init__(self, tier, w, ry):
        self.w, self.ry = w, ry
        self.cx = w / 2 + self.PAD
        self.cy = ry + self.PAD
        self.a, self.b = w / 2 + 6, ry + 4
        r = Rand(40 + tier)
        self.drips = []
        x = -self.a + 22
        while x < self.a - 22:
            self.drips.append((x, r.range(14, 46), r.range(9, 13)))
            x += r.range(36, 60)
        self.bumps = [(self.a * math.cos(t), self.b * math.sin(t))
                      for t in (2 * math.pi * k / 28 for k in range(28))]
        self.width = int(w + 2 * self.PAD)
        self.height = int(self.cy + self.b + self.DEPTH + 56)

    def lower(self, x):
        return self.cy + self.DEPTH + self.b * math.sqrt(max(0.0, 1 - (x / self.a) ** 2))

    def outline(self, p):
        cx, cy, a, b = self.cx, self.cy, self.a, self.b
        p.ellipse(cx - a, cy - b, 2 * a, 2 * b)
        p.rect(cx - a, cy, 2 * a, self.DEPTH)
        p.ellipse(cx - a, cy - b + self.DEPTH, 2 * a, 2 * b)
        for x, length, r in self.drips:
            y = self.lower(x) - 6
            p.capsule(cx + x, y, cx + x, y + length, 2 * r)
        for x, y in self.bumps:
            p.circle(cx + x, cy + y, 9)

    def mask(self, p):
        p.fill(WHITE)
        self.outline(p)

    def shadow(self, p):
        cx, cy, a, b = self.cx, self.cy, self.a, self.b
        # the band darkens towards its foot, the drips at their tips
        p.linear(0, cy + b * 0.3, 0, cy + b + self.DEPTH, (0, '#00202020'), (1, '#A0202020'))
        p.ellipse(cx - a, cy - b + self.DEPTH, 2 * a, 2 * b)
        for x, length, r in self.drips:
            y = self.lower(x) - 6
            p.linear(0, y, 0, y + length + r, (0, '#60202020'), (1, '#B0202020'))
            p.capsule(cx + x, y, cx + x, y + length, 2 * r)
        # a piped ridge where the top meets the side
        p.nofill()
        p.stroke(5, '#70303030')
        p.path([('M', cx - a + 4, cy + 6), ('C', cx - a + 4, cy + b * 1.3, cx + a - 4, cy + b * 1.3, cx + a - 4, cy + 6)])
        p.nostroke()
        for x, y in self.bumps:
            if y > 0:
                p.fill('#60303030')
                p.circle(cx + x, cy + y + 2, 7)

    def highlight(self, p):
        cx, cy, a, b = self.cx, self.cy, self.a, self.b
        p.radial(cx - a * 0.3, cy - b * 0.35, a * 0.7, (0, '#B0FFFFFF'), (1, '#00FFFFFF'))
        p.ellipse(cx - a * 0.8, cy - b * 0.8, a * 1.2, b * 1.0)
        for x, y in self.bumps:
            p.fill('#C0FFFFFF')
            p.circle(cx + x - 3, cy + y - 3, 3)
        for x, length, r in self.drips:
            y = self.lower(x) - 6
            p.fill('#A0FFFFFF')
            p.ellipse(cx + x - r * 0.6, y + length - r * 0.4, r * 0.6, r * 0.9)
        # a sheen along the front of the band, on the left where the light comes from
        p.nofill()
        p.stroke(6, '#70FFFFFF')
        arc = [math.pi * (0.58 + 0.22 * k / 12) for k in range(13)]
        pts = [(cx + a * 0.9 * math.cos(t), cy + self.DEPTH * 0.45 + b * math.sin(t)) for t in arc]
        p.path([('M',) + pts[0]] + [('L',) + q for q in pts[1:]])
        p.nostroke()


# ---------------------------------------------------------------- chocolate plates and letters


def choc_plate(p, shape):
    """A chocolate plate, middle at the origin; the writing is a text of the page clip."""
    p.fill('#40301810')
    with p.at(0, 6):
        plate_outline(p, shape)
    p.stroke(4, '#FF3E2414')
    p.linear(0, -50, 0, 50, (0, '#FF8A5634'), (1, '#FF5E3620'))
    plate_outline(p, shape)
    p.nostroke()
    p.fill(alpha(WHITE, 0.18))
    with p.at(-8, -8, s=0.8):
        plate_outline(p, shape)


def plate_outline(p, shape):
    if shape == 'round':
        p.circle(0, 0, 60)
    elif shape == 'oval':
        p.ellipse(-86, -44, 172, 88)
    elif shape == 'heart':
        p.heart(0, 4, 120)
    elif shape == 'star':
        p.rounded_star(0, 6, 70, 36)
    else:
        p.roundrect(-80, -40, 160, 80, 14)
