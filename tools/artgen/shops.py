"""The four sweets shops of the title's carousel, and the sweets drawn on them, on the sub-games'
titles and in the how-to pictures."""
import random

from drawing import block, curve, dots, heart, num, scallops, star, stripes


def house(c):
    L = []
    L.append("fill solid #30A0506E")
    L.append("ellipse -235 214 470 44")
    # walls
    L.append("fill linear 0 -110 0 236 0:%s 1:%s" % (c["wall1"], c["wall2"]))
    L.append("stroke 6 %s" % c["trim"])
    L.append("roundrect -200 -112 400 346 26")
    L.append("stroke none")
    # wall pattern
    L += dots(-175, -60, 175, 225, 58, 7, c["dot"], seed=c["seed"])
    # sign plate
    L.append("fill solid #FFFFFFFF")
    L.append("stroke 5 %s" % c["trim"])
    L.append("roundrect -150 -44 300 62 31")
    L.append("stroke none")
    # window
    L.append("fill solid #FFFFFFFF")
    L.append("stroke 6 %s" % c["trim"])
    L.append("roundrect -178 36 172 150 22")
    L.append("stroke none")
    L.append("fill linear 0 46 0 176 0:#FFCFEFFF 1:#FFF2FBFF")
    L.append("roundrect -166 48 148 126 14")
    L.append("fill solid #90FFFFFF")
    L.append("polygon -150 56 -118 56 -156 120 -164 120 -164 80")
    # door
    L.append("fill linear 0 40 0 234 0:%s 1:%s" % (c["door1"], c["door2"]))
    L.append("stroke 6 %s" % c["trim"])
    L.append("path M 22 234 L 22 104 Q 22 36 96 36 Q 170 36 170 104 L 170 234 Z")
    L.append("stroke none")
    L.append("fill solid #FFFFFFFF")
    L.append("circle 96 96 30")
    L.append("fill linear 0 66 0 126 0:#FFCFEFFF 1:#FFF2FBFF")
    L.append("circle 96 96 24")
    L.append("fill solid #FFFFD54A")
    L.append("circle 146 160 9")
    # doorstep
    L.append("fill solid %s" % c["trim"])
    L.append("roundrect 10 226 172 14 7")
    # awning
    L += stripes(-222, 222, -150, -96, 37, [c["awn1"], c["awn2"]])
    L += scallops(-222, 222, -96, 18.5, [c["awn1"], c["awn2"]])
    L.append("fill solid %s" % c["trim"])
    L.append("roundrect -230 -160 460 20 10")
    return L


def badge():
    return """clip ShopBadge
  shape name=ribbon
    fill solid #FFE8475F
    polygon -34 20 -54 86 -32 74 -18 94 -4 26
    polygon 34 20 54 86 32 74 18 94 4 26
    fill solid #FFFFD54A
    stroke 5 #FFFFFFFF
    %s
    stroke none
    fill solid #FFFF6F8E
    circle 0 0 50
  end
  text name=title text="コンテスト" size=19 bold=true color=#FFFFFFFF align=center width=120 height=28 x=-60 y=-30
  text name=msg text="" size=24 bold=true color=#FFFFFFFF align=center width=120 height=34 x=-60 y=-4
end
""" % star(
        0, 0, 74, 58, n=12, rot=0
    )


def sign(text, color):
    return '  text name=label text="%s" size=32 bold=true color=%s align=center width=300 height=50 x=-150 y=-38\n' % (
        text,
        color,
    )


def cupcake(cx, cy, s, cream="#FFFF9EC0", cup="#FFF59B4C", cherry=True):
    # a cupcake of width ~ 150*s with its base at cy
    L = []
    k = lambda v: num(v)
    L.append("fill linear 0 %s 0 %s 0:%s 1:#FFD9772F" % (k(cy - 70 * s), k(cy), cup))
    L.append(
        "polygon %s %s %s %s %s %s %s %s"
        % (k(cx - 72 * s), k(cy - 70 * s), k(cx + 72 * s), k(cy - 70 * s), k(cx + 54 * s), k(cy), k(cx - 54 * s), k(cy))
    )
    L.append("fill solid #40FFFFFF")
    for i in range(-2, 3):
        L.append(
            "polygon %s %s %s %s %s %s %s %s"
            % (
                k(cx + i * 28 * s - 5 * s),
                k(cy - 70 * s),
                k(cx + i * 28 * s + 5 * s),
                k(cy - 70 * s),
                k(cx + i * 21 * s + 4 * s),
                k(cy),
                k(cx + i * 21 * s - 4 * s),
                k(cy),
            )
        )
    L.append("fill solid %s" % cream)
    L.append("ellipse %s %s %s %s" % (k(cx - 86 * s), k(cy - 104 * s), k(172 * s), k(50 * s)))
    L.append("ellipse %s %s %s %s" % (k(cx - 66 * s), k(cy - 136 * s), k(132 * s), k(46 * s)))
    L.append("ellipse %s %s %s %s" % (k(cx - 42 * s), k(cy - 162 * s), k(84 * s), k(38 * s)))
    L.append("fill solid #70FFFFFF")
    L.append("ellipse %s %s %s %s" % (k(cx - 60 * s), k(cy - 98 * s), k(50 * s), k(16 * s)))
    L.append("ellipse %s %s %s %s" % (k(cx - 40 * s), k(cy - 130 * s), k(36 * s), k(14 * s)))
    if cherry:
        L.append("fill radial %s %s %s 0:#FFFF8A8A 1:#FFD81E3C" % (k(cx - 4 * s), k(cy - 182 * s), k(18 * s)))
        L.append("circle %s %s %s" % (k(cx), k(cy - 176 * s), k(16 * s)))
        L.append("stroke %s #FF6B8E23" % k(4 * s))
        L.append("fill none")
        L.append(
            "path M %s %s Q %s %s %s %s"
            % (k(cx), k(cy - 190 * s), k(cx + 6 * s), k(cy - 210 * s), k(cx + 20 * s), k(cy - 216 * s))
        )
        L.append("stroke none")
    # sprinkles
    cols = ["#FFFFFFFF", "#FF7FD3F7", "#FFFFE066", "#FFA8E6A1"]
    r = random.Random(int(cx * 7 + cy))
    for i in range(7):
        x = cx + r.uniform(-60, 60) * s
        y = cy - r.uniform(80, 150) * s
        L.append("fill solid %s" % cols[i % 4])
        L.append("roundrect %s %s %s %s %s" % (k(x), k(y), k(12 * s), k(5 * s), k(2.5 * s)))
    return L


def cake(cx, cy, s):
    k = lambda v: num(v)
    L = []
    tiers = [
        (180, 60, "#FFFFF3F7", "#FFFFB8D4"),
        (130, 52, "#FFFFFDF3", "#FFB8D8FF"),
        (86, 46, "#FFFFF3F7", "#FFD4C2FF"),
    ]
    y = cy
    for w, h, body, cream in tiers:
        L.append("fill solid %s" % body)
        L.append("roundrect %s %s %s %s %s" % (k(cx - w / 2 * s), k(y - h * s), k(w * s), k(h * s), k(10 * s)))
        L += ["fill solid %s" % cream]
        L.append("roundrect %s %s %s %s %s" % (k(cx - w / 2 * s), k(y - h * s), k(w * s), k(16 * s), k(8 * s)))
        n = int(w / 22)
        for i in range(n):
            L.append(
                "circle %s %s %s" % (k(cx - w / 2 * s + (i + 0.5) * w * s / n), k(y - h * s + 16 * s), k(w * s / n / 2))
            )
        L.append("fill solid #FFFF6F8E")
        for i in range(3):
            L.append("circle %s %s %s" % (k(cx + (i - 1) * w * s / 3.2), k(y - h * s / 2 + 4 * s), k(6 * s)))
        y -= h * s
    # candles
    for i, col in enumerate(["#FF7FD3F7", "#FFFFB8D4", "#FFA8E6A1"]):
        x = cx + (i - 1) * 22 * s
        L.append("fill solid %s" % col)
        L.append("roundrect %s %s %s %s %s" % (k(x - 5 * s), k(y - 34 * s), k(10 * s), k(34 * s), k(3 * s)))
        L.append("fill radial %s %s %s 0:#FFFFF6A0 1:#FFFF9A2E" % (k(x), k(y - 42 * s), k(10 * s)))
        L.append("ellipse %s %s %s %s" % (k(x - 6 * s), k(y - 54 * s), k(12 * s), k(18 * s)))
    return L


def puffs(cx, cy, s):
    k = lambda v: num(v)
    L = []
    rows = [5, 4, 3, 2, 1]
    r = 22 * s
    y = cy - r
    for n in rows:
        for i in range(n):
            x = cx + (i - (n - 1) / 2) * 2 * r * 0.98
            L.append(
                "fill radial %s %s %s 0:#FFFFE3A8 0.7:#FFF2B45C 1:#FFD98C33" % (k(x - 6 * s), k(y - 8 * s), k(r * 1.2))
            )
            L.append("circle %s %s %s" % (k(x), k(y), k(r)))
        y -= r * 1.62
    L.append("stroke %s #FFFFF7E6" % k(5 * s))
    L.append("fill none")
    L.append(curve(cx, cy, s, [(-60, -40), (0, -80), (48, -90), (-10, -120), (-36, -150), (10, -170), (20, -195)]))
    L.append("stroke none")
    L.append("fill solid #FFFFD54A")
    L.append(star(cx, y + 6 * s, 24 * s, 10 * s))
    L.append("fill solid #FFFF6F8E")
    for dx, dy in [(-50, -30), (40, -62), (-20, -100), (22, -140)]:
        L.append("circle %s %s %s" % (k(cx + dx * s), k(cy + dy * s), k(6 * s)))
    return L


def chocolates(cx, cy, s):
    k = lambda v: num(v)
    L = []
    # a heart chocolate with a drizzle
    L.append("fill linear 0 %s 0 %s 0:#FF9C5B3A 1:#FF5C3320" % (k(cy - 150 * s), k(cy)))
    L.append(heart(cx, cy - 58 * s, 80 * s))
    L.append("fill solid #50FFFFFF")
    L.append(heart(cx - 30 * s, cy - 96 * s, 18 * s))
    L.append("stroke %s #FFFFB8D4" % k(6 * s))
    L.append("fill none")
    L.append(curve(cx, cy, s, [(-56, -80), (-30, -110), (-14, -78), (6, -46), (22, -80), (40, -112), (58, -82)]))
    L.append("stroke none")
    # small moulded chocolates
    L.append("fill solid #FF7B4A2E")
    L.append(star(cx - 96 * s, cy - 22 * s, 30 * s, 14 * s))
    L.append("fill solid #FFFFF3E0")
    L.append("circle %s %s %s" % (k(cx + 98 * s), k(cy - 24 * s), k(26 * s)))
    L.append("fill solid #FF9EE6CF")
    L.append("circle %s %s %s" % (k(cx + 98 * s), k(cy - 24 * s), k(16 * s)))
    return L


SHOPS = [
    dict(
        name="カップケーキ",
        wall1="#FFFFF0F5",
        wall2="#FFFFD1E0",
        trim="#FFEB6F98",
        dot="#40FF8FB1",
        door1="#FFFFA3C0",
        door2="#FFF07AA0",
        awn1="#FFFF7FA8",
        awn2="#FFFFFFFF",
        label="#FFE2507F",
        seed=3,
    ),
    dict(
        name="デコケーキ",
        wall1="#FFF3F0FF",
        wall2="#FFD9D2FF",
        trim="#FF8C7BE0",
        dot="#409C8CFF",
        door1="#FFB9AEFF",
        door2="#FF9384E8",
        awn1="#FF7EC8FF",
        awn2="#FFFFFFFF",
        label="#FF7563D6",
        seed=5,
    ),
    dict(
        name="シュータワー",
        wall1="#FFFFFAE6",
        wall2="#FFFFE6A8",
        trim="#FFF0A030",
        dot="#40FFB347",
        door1="#FFFFC870",
        door2="#FFF0A540",
        awn1="#FFFFAA5C",
        awn2="#FFFFF3D6",
        label="#FFE08A1E",
        seed=7,
    ),
    dict(
        name="チョコレート",
        wall1="#FFEDD9C8",
        wall2="#FFC99E80",
        trim="#FF7B4A2E",
        dot="#307B4A2E",
        door1="#FF9C6B4C",
        door2="#FF7B4A2E",
        awn1="#FF6FD6B6",
        awn2="#FFFFFFFF",
        label="#FF7B4A2E",
        seed=9,
    ),
]


def shop(i):
    c = SHOPS[i]
    out = ["clip Shop%d" % i]
    out += block("shape name=house", house(c))
    window = {
        0: cupcake(-92, 166, 0.42) + cupcake(-130, 168, 0.3, cream="#FFFFF3D6")[:0],
        1: cake(-92, 170, 0.5),
        2: puffs(-92, 170, 0.45),
        3: chocolates(-92, 170, 0.5),
    }[i]
    out += block("shape name=window", window)
    topper = {0: cupcake(0, -150, 0.7), 1: cake(0, -150, 0.9), 2: puffs(0, -150, 0.76), 3: chocolates(0, -172, 0.86)}[i]
    out += block("shape name=topper", topper)
    out.append(sign(c["name"], c["label"]).rstrip("\n"))
    out.append("  place name=contest symbol=ShopBadge x=168 y=-214 visible=false")
    out.append("end")
    return "\n".join(out) + "\n"
