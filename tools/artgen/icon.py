"""packaging/icon/icon.clips: the app's icon, the shop's cupcake on a round sweet tile, drawn in a
512 x 512 box (shape AppIcon). The build renders it with tools/iconrender into the PNGs of every
size the desktop's icon theme holds (48 to 512 pixels); only this text is committed.

At 48 pixels a child must still see a cupcake: one big shape, a bright tile behind it, no detail
that needs more than a few pixels.
"""
from drawing import block, dots, num, star
from shops import cupcake

SIZE = 512
TILE = dict(x=16, y=16, w=480, h=480, r=108)


def tile():
    x, y, w, h, r = (TILE[k] for k in ("x", "y", "w", "h", "r"))
    lines = [
        "fill solid #331565C0",
        "roundrect %s %s %s %s %s" % (x, y + 8, w, h, r),
        "fill radial 200 150 460 0:#FFFFFBE0 0.5:#FFC9EEFF 1:#FF6EC6F2",
        "stroke 10 #FFFFFFFF",
        "roundrect %s %s %s %s %s" % (x, y, w, h, r),
        "stroke none",
    ]
    lines += dots(70, 78, 450, 300, 86, 9, "#66FFFFFF", seed=24)
    return lines


def sparkles():
    lines = ["fill solid #FFFFFFFF"]
    for cx, cy, ro in ((98, 120, 30), (414, 150, 24), (430, 356, 18)):
        lines.append(star(cx, cy, ro, ro * 0.38, n=4, rot=-90))
    return lines


def icon():
    cx, base, s = SIZE / 2, 458, 1.9
    lines = tile()
    lines += ["fill solid #40A0204E", "ellipse %s %s %s %s" % (num(cx - 150), num(base - 20), 300, 44)]
    lines += cupcake(cx, base, s)
    lines += sparkles()
    return lines


def outputs():
    text = ["# The app's icon in a %d x %d box, rendered by the build at every icon size." % (SIZE, SIZE), ""]
    text += block("shape AppIcon", icon(), indent="")
    return {"packaging/icon/icon.clips": "\n".join(text) + "\n"}
