"""Small pictures of the making steps on the how-to pages, drawn around (cx, cy) at scale s."""
import math

from drawing import around, heart, num, star
from shops import cupcake


def K(v):
    return num(v)


def hand(cx, cy, s=1):
    pts = (
        "M 372 470 Q 372 446 388 446 Q 404 446 404 470 L 404 520 Q 440 512 446 540 L 446 590 Q 446 628 410 634 "
        "L 384 634 Q 352 630 344 600 L 332 556 Q 328 540 344 540 Q 358 540 372 566 Z"
    ).split()
    res = []
    idx = 0
    for t in pts:
        if t.isalpha():
            res.append(t)
            idx = 0
        else:
            v = float(t)
            res.append(K(cx + (v - 388) * s) if idx % 2 == 0 else K(cy + (v - 446) * s))
            idx += 1
    return ["fill solid #FFFFE0C8", "stroke %s #FFC98A66" % K(4 * s), " ".join(["path"] + res), "stroke none"]


def cup(cx, cy, s, color):
    return [
        "fill linear 0 %s 0 %s 0:%s 1:#FFD9772F" % (K(cy - 60 * s), K(cy), color),
        "polygon %s %s %s %s %s %s %s %s"
        % (
            K(cx - 60 * s),
            K(cy - 60 * s),
            K(cx + 60 * s),
            K(cy - 60 * s),
            K(cx + 46 * s),
            K(cy),
            K(cx - 46 * s),
            K(cy),
        ),
        "fill solid #40FFFFFF",
        "rect %s %s %s %s" % (K(cx - 40 * s), K(cy - 60 * s), K(10 * s), K(60 * s)),
        "rect %s %s %s %s" % (K(cx + 10 * s), K(cy - 60 * s), K(10 * s), K(60 * s)),
    ]


def bowl(cx, cy, s, dough="#FFFFE3A8"):
    return [
        "fill solid %s" % dough,
        "ellipse %s %s %s %s" % (K(cx - 90 * s), K(cy - 40 * s), K(180 * s), K(50 * s)),
        "fill linear 0 %s 0 %s 0:#FFBFE8FF 1:#FF7FC3F0" % (K(cy - 20 * s), K(cy + 70 * s)),
        "path M %s %s Q %s %s %s %s Z"
        % (K(cx - 100 * s), K(cy - 20 * s), K(cx), K(cy + 150 * s), K(cx + 100 * s), K(cy - 20 * s)),
        "fill solid #60FFFFFF",
        "ellipse %s %s %s %s" % (K(cx - 70 * s), K(cy), K(50 * s), K(18 * s)),
    ]


def whisk(cx, cy, s):
    return [
        "fill solid #FFC99E80",
        "roundrect %s %s %s %s %s" % (K(cx - 8 * s), K(cy - 110 * s), K(16 * s), K(60 * s), K(8 * s)),
        "stroke %s #FFB0BCC8" % K(4 * s),
        "fill none",
        "ellipse %s %s %s %s" % (K(cx - 22 * s), K(cy - 56 * s), K(44 * s), K(80 * s)),
        "ellipse %s %s %s %s" % (K(cx - 10 * s), K(cy - 56 * s), K(20 * s), K(80 * s)),
        "stroke none",
    ]


def oven(cx, cy, s):
    L = [
        "fill solid #FFFF9EC0",
        "roundrect %s %s %s %s %s" % (K(cx - 130 * s), K(cy - 120 * s), K(260 * s), K(230 * s), K(26 * s)),
        "fill solid #FF5A3A2E",
        "roundrect %s %s %s %s %s" % (K(cx - 100 * s), K(cy - 70 * s), K(200 * s), K(150 * s), K(18 * s)),
        "fill radial %s %s %s 0:#FFFFD36B 1:#FFFF7A45" % (K(cx), K(cy + 10 * s), K(110 * s)),
        "roundrect %s %s %s %s %s" % (K(cx - 88 * s), K(cy - 58 * s), K(176 * s), K(126 * s), K(12 * s)),
        "fill solid #FFFFFFFF",
    ] + ["circle %s %s %s" % (K(cx + (i - 1) * 50 * s), K(cy - 96 * s), K(11 * s)) for i in range(3)]
    L += cupcake(cx, cy + 50 * s, 0.45 * s, cherry=False)
    L += (
        ["stroke %s #B0FFFFFF" % K(5 * s), "fill none"]
        + [
            "path M %s %s Q %s %s %s %s"
            % (K(cx + dx * s), K(cy - 40 * s), K(cx + dx * s + 12 * s), K(cy - 55 * s), K(cx + dx * s), K(cy - 70 * s))
            for dx in (-50, 50)
        ]
        + ["stroke none"]
    )
    return L


def sparkles(cx, cy, s, cols=("#FFFFD54A", "#FF7EC8FF", "#FFFF8FB1")):
    L = []
    for i, (dx, dy, r) in enumerate([(-120, -90, 22), (120, -120, 18), (130, 40, 14), (-130, 50, 16)]):
        L += ["fill solid %s" % cols[i % 3], star(cx + dx * s, cy + dy * s, r * s, r * 0.42 * s, n=4, rot=0)]
    return L


def pen(cx, cy, s, rot_color="#FF69A9F5"):
    return [
        "fill solid %s" % rot_color,
        "polygon " + around(cx, cy, s, [(0, 0), (14, -14), (84, -84), (70, -98)]),
        "polygon " + around(cx, cy, s, [(0, 0), (70, -98), (56, -84), (-14, -14)]),
        "fill solid #FFFFE0C8",
        "polygon %s %s %s %s %s %s"
        % (K(cx - 10 * s), K(cy - 10 * s), K(cx + 10 * s), K(cy + 10 * s), K(cx - 14 * s), K(cy + 14 * s)),
    ]


def plate(cx, cy, s):
    return [
        "fill solid #25000000",
        "ellipse %s %s %s %s" % (K(cx - 150 * s), K(cy - 20 * s), K(300 * s), K(60 * s)),
        "fill solid #FFFFFFFF",
        "stroke %s #FFE0E6F0" % K(4 * s),
        "ellipse %s %s %s %s" % (K(cx - 150 * s), K(cy - 30 * s), K(300 * s), K(60 * s)),
        "stroke none",
    ]


def album_icon(cx, cy, s):
    return [
        "fill solid #FFFF8FB1",
        "roundrect %s %s %s %s %s" % (K(cx - 60 * s), K(cy - 70 * s), K(120 * s), K(140 * s), K(12 * s)),
        "fill solid #FFFFFFFF",
        "roundrect %s %s %s %s %s" % (K(cx - 44 * s), K(cy - 54 * s), K(88 * s), K(80 * s), K(8 * s)),
        "fill solid #FFFFD54A",
        heart(cx, cy - 18 * s, 18 * s),
    ]


def tier(cx, cy, w, h, s, body, cream=None):
    L = [
        "fill solid %s" % body,
        "roundrect %s %s %s %s %s" % (K(cx - w / 2 * s), K(cy - h * s), K(w * s), K(h * s), K(10 * s)),
    ]
    if cream:
        L += [
            "fill solid %s" % cream,
            "roundrect %s %s %s %s %s" % (K(cx - w / 2 * s), K(cy - h * s), K(w * s), K(18 * s), K(9 * s)),
        ]
        n = max(3, int(w / 26))
        L += [
            "circle %s %s %s" % (K(cx - w / 2 * s + (i + 0.5) * w * s / n), K(cy - h * s + 18 * s), K(w * s / n / 2))
            for i in range(n)
        ]
    return L


def arrow(x0, y0, x1, y1, s, color="#FFFF6F9C"):
    a = math.atan2(y1 - y0, x1 - x0)
    L = [
        "stroke %s %s" % (K(10 * s), color),
        "fill none",
        "path M %s %s L %s %s" % (K(x0), K(y0), K(x1 - 18 * s * math.cos(a)), K(y1 - 18 * s * math.sin(a))),
        "stroke none",
        "fill solid %s" % color,
    ]
    L.append(
        "polygon %s %s %s %s %s %s"
        % (
            K(x1),
            K(y1),
            K(x1 - 30 * s * math.cos(a) + 18 * s * math.sin(a)),
            K(y1 - 30 * s * math.sin(a) - 18 * s * math.cos(a)),
            K(x1 - 30 * s * math.cos(a) - 18 * s * math.sin(a)),
            K(y1 - 30 * s * math.sin(a) + 18 * s * math.cos(a)),
        )
    )
    return L


def strawberry(cx, cy, s):
    return [
        "fill solid #FFE8475F",
        heart(cx, cy, 14 * s),
        "fill solid #FF6FBF50",
        star(cx, cy - 10 * s, 8 * s, 3 * s, n=5),
    ]


def mould(cx, cy, s, filled=None):
    L = [
        "fill solid #FFDCE6EE",
        "roundrect %s %s %s %s %s" % (K(cx - 150 * s), K(cy - 80 * s), K(300 * s), K(160 * s), K(26 * s)),
        "fill solid #FFB9C8D6",
    ]
    shapes = [
        heart(cx - 90 * s, cy - 8 * s, 36 * s),
        star(cx, cy, 46 * s, 20 * s),
        "circle %s %s %s" % (K(cx + 90 * s), K(cy), K(38 * s)),
    ]
    out = []
    for i, sh in enumerate(shapes):
        out += ["fill solid %s" % (filled[i] if filled else "#FFB9C8D6"), sh]
    return L + out


def pot(cx, cy, s):
    return [
        "fill solid #FFB0BCC8",
        "roundrect %s %s %s %s %s" % (K(cx - 70 * s), K(cy - 50 * s), K(140 * s), K(100 * s), K(20 * s)),
        "fill solid #FF8A96A4",
        "roundrect %s %s %s %s %s" % (K(cx + 60 * s), K(cy - 30 * s), K(80 * s), K(16 * s), K(8 * s)),
        "fill solid #FF7B4A2E",
        "ellipse %s %s %s %s" % (K(cx - 60 * s), K(cy - 58 * s), K(120 * s), K(24 * s)),
    ]


def snow(cx, cy, s):
    L = ["stroke %s #FFFFFFFF" % K(4 * s), "fill none"]
    for dx, dy, r in [(-110, -60, 18), (100, -80, 22), (0, -110, 16), (-40, -40, 12), (140, -20, 14)]:
        for a in (0, 60, 120):
            x = cx + dx * s
            y = cy + dy * s
            rr = r * s
            t = math.radians(a)
            L.append(
                "path M %s %s L %s %s"
                % (K(x - rr * math.cos(t)), K(y - rr * math.sin(t)), K(x + rr * math.cos(t)), K(y + rr * math.sin(t)))
            )
    return L + ["stroke none"]
