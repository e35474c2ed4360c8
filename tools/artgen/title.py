"""The title screen (assets/app/title.clips): the root clip, the carousel of the four shops, the
page dots and arrows, the option panel for parents and the first-run guide."""

from drawing import block, dots, num, scallops, star, stripes
from shops import badge, shop
from ui import MINT, PINK, SKY, arrow_icon, check_icon, gear_icon, glow_bitmap, pill_button, round_button


def online_switch():
    """The online switch of the option panel: frame 1 on (green, the knob to the right), frame 2
    off (grey, the knob to the left), with a small lock: a grown-up answers before it turns."""
    w, h = 240, 100
    lines = ["clip OptionOnlineSwitch base=CButton frames=2", "script 1 stop", "label 1 on", "label 2 off"]
    for frame, (top, bottom, knob_x, word, word_x) in enumerate(
        [("#FF81C784", "#FF43A047", w / 2 - h / 2, "オン", -38), ("#FFCFD8DC", "#FF90A4AE", -w / 2 + h / 2, "オフ", 38)],
        start=1,
    ):
        track = [
            "fill solid #22000000",
            "roundrect %s %s %s %s %s" % (num(-w / 2), num(-h / 2 + 6), w, h, num(h / 2)),
            "fill linear 0 %s 0 %s 0:%s 1:%s" % (num(-h / 2), num(h / 2), top, bottom),
            "stroke 5 #FFFFFFFF",
            "roundrect %s %s %s %s %s" % (num(-w / 2), num(-h / 2), w, h, num(h / 2)),
            "stroke none",
            "fill solid #33000000",
            "circle %s 4 %s" % (num(knob_x), num(h / 2 - 8)),
            "fill linear 0 -40 0 40 0:#FFFFFFFF 1:#FFF1F1F1",
            "circle %s 0 %s" % (num(knob_x), num(h / 2 - 8)),
        ]
        lock = [
            "fill none",
            "stroke 5 #FFB0906A",
            "path M -9 -2 L -9 -12 Q -9 -24 0 -24 Q 9 -24 9 -12 L 9 -2",
            "stroke none",
            "fill solid #FFFFC870",
            "roundrect -14 -4 28 24 6",
            "fill solid #FF8A5A44",
            "circle 0 7 4",
        ]
        on = " frames=%d" % frame
        lines += block("shape name=track%s" % on, track)
        lines += block("shape name=lock%s x=%s" % (on, num(knob_x)), lock)
        lines.append(
            '  text name=word%s text="%s" size=38 bold=true color=#FFFFFFFF align=center width=120 height=56 x=%s y=-28'
            % (on, word, num(word_x - 60))
        )
    lines.append("end")
    return "\n".join(lines) + "\n"


def title_clips():
    out = []
    out.append(
        """# The title screen: the root clip of the app with its scenes "title", "main" and "null", the
# carousel of the four sweets shops, the page dots, the arrows, the option panel for parents and the
# first-run guide. AppMain finds these parts by instance name.
#
# The root clip stops on frame 2 and calls AppMain.create; the title is frames 3-8 (its parts rise
# in), "main" frames 9-14 (the container, which receives the sub-game's clip), "null" 15-20. The
# carousel strip stays through all of them, unseen outside the title, so that it keeps its place.

clip AppRoot frames=20
  label 3 title
  label 9 main
  label 15 null
  script 2 stop
  script 2 call AppMain.create
  script 8 stop
  script 14 stop
  script 20 stop
  place name=background symbol=TitleBackground frames=1-8
  place name=logo symbol=TitleLogo frames=3-8 layer=1 y=-40 alpha=0 tween key 7 y=0 alpha=1
"""
        + "  place name=shopButtons symbol=ShopStrip frames=3-20 layer=1 x=384 y=630 alpha=0 tween key 8 y=566 alpha=1 "
        + "key 9 alpha=0\n"
        + """  place name=arrowLeft symbol=ArrowLeft frames=3-8 layer=1 x=50 y=566
  place name=arrowRight symbol=ArrowRight frames=3-8 layer=1 x=718 y=566
  place name=btnLeft symbol=HitArea frames=3-8 layer=1 x=0 y=486
  place name=btnRight symbol=HitArea frames=3-8 layer=1 x=664 y=486
  place name=pager symbol=Pager frames=3-8 layer=1 x=384 y=884
  place name=hint symbol=TitleHint frames=3-8 layer=1 x=384 y=960
  place name=a_btnOption symbol=BtnOption frames=3-8 layer=1 x=690 y=62
  place name=optionGuide symbol=OptionGuide frames=3-8 layer=2 visible=false
  place name=option symbol=OptionPanel frames=3-8 layer=2 scale=0.7314 visible=false
  place name=container symbol=Container frames=3-20 layer=3
end

# The clip that receives the running sub-game's clip.
clip Container
end

# A touch area the carousel tests by its box: invisible, over an arrow.
shape HitArea
  fill solid #00FFFFFF
  rect 0 0 104 160
end
"""
    )

    # Background
    bg = ["fill linear 0 0 0 1024 0:#FFFFF6E4 0.55:#FFFFE6EE 1:#FFFFD3E1", "rect 0 0 768 1024"]
    bg += dots(20, 250, 760, 860, 96, 10, "#70FFFFFF", seed=11)
    # tablecloth
    bg += ["fill solid #FFFFFFFF", "rect 0 842 768 182"]
    bg += stripes(0, 768, 842, 1024, 48, ["#FFFFD6E3", "#FFFFFFFF"])
    bg += scallops(0, 768, 842, 24, ["#FFFFD6E3", "#FFFFFFFF"])
    bg += ["fill solid #35FFFFFF", "rect 0 842 768 182"]
    # bunting
    bg += ["stroke 3 #FFC99E80", "fill none", "path M -10 14 Q 384 84 778 14", "stroke none"]
    cols = ["#FFFF7FA8", "#FFFFD54A", "#FF7EC8FF", "#FF8FE3C4", "#FFB9AEFF"]
    for i in range(11):
        x = 20 + i * 70
        t = x / 768
        y = 14 + (1 - (2 * t - 1) ** 2) * 35
        bg.append("fill solid %s" % cols[i % 5])
        bg.append("polygon %s %s %s %s %s %s" % (num(x - 24), num(y - 2), num(x + 24), num(y + 2), num(x), num(y + 46)))
    out.append("\n".join(block("shape TitleBackground", bg, indent="")).replace("\n  end", "\nend") + "\n")

    # Logo
    logo = [
        "fill solid #30C24C78",
        "roundrect 164 110 440 128 64",
        "fill solid #FFFFFFFF",
        "stroke 6 #FFFFC2D6",
        "roundrect 164 102 440 128 64",
        "stroke none",
    ]
    logo += [
        "fill solid #FFFFD54A",
        star(176, 112, 24, 10),
        "fill solid #FF7EC8FF",
        star(596, 214, 18, 8),
        "fill solid #FF8FE3C4",
        "circle 580 110 9",
        "fill solid #FFFF9EC0",
        "circle 190 212 8",
    ]
    out.append(
        "clip TitleLogo\n"
        + "\n".join(block("shape name=plate", logo))
        + """
  text name=shade text="Fetelune" size=76 bold=true color=#FFC24C78 align=center width=768 height=100 y=108
  text name=title text="Fetelune" size=76 bold=true color=#FFFF6F9C align=center width=768 height=100 y=103
  text name=sub text="おかしやさんで あそぼう!" size=26 bold=true color=#FF9A6A50 align=center width=768 height=40 y=188
end
"""
    )

    out.append(
        """# The carousel strip: shop k stands at x = 600 k; the strip's x puts the shop in focus at 384.
clip ShopStrip
  place name=btn0 symbol=Shop0 x=0
  place name=btn1 symbol=Shop1 x=600
  place name=btn2 symbol=Shop2 x=1200
  place name=btn3 symbol=Shop3 x=1800
end
"""
    )
    out.append(badge())
    for i in range(4):
        out.append(shop(i))

    # pager
    pg = ["clip Pager frames=4"] + ["  script %d stop" % i for i in range(1, 5)]
    base = ["fill solid #FFFFFFFF", "roundrect -92 -20 184 40 20", "fill solid #FFFFD1E0"] + [
        "circle %d 0 9" % (-60 + 40 * i) for i in range(4)
    ]
    pg += block("shape name=dots", base)
    for i in range(4):
        pg += block(
            "shape name=on frames=%d" % (i + 1),
            [
                "fill solid #FFFF6F9C",
                "circle %d 0 13" % (-60 + 40 * i),
                "fill solid #70FFFFFF",
                "circle %d -4 5" % (-63 + 40 * i),
            ],
        )
    pg.append("end")
    out.append("\n".join(pg) + "\n")

    for d in ("Left", "Right"):
        out.append(
            "clip Arrow%s\n" % d
            + "\n".join(
                block(
                    "shape name=ring",
                    [
                        "fill solid #30C24C78",
                        "circle 0 5 40",
                        "fill solid #FFFFFFFF",
                        "stroke 5 #FFFFB8CF",
                        "circle 0 0 40",
                        "stroke none",
                    ],
                )
            )
            + "\n"
            + "\n".join(block("shape name=arrow", arrow_icon(d.lower(), 1.1, "#FFFF6F9C")))
            + "\nend\n"
        )

    out.append(
        """clip TitleHint
  shape name=pill
    fill solid #E6FFFFFF
    stroke 4 #FFFFB8CF
    roundrect -230 -30 460 60 30
  end
  text name=text text="すきな おみせを タッチしてね!" size=28 bold=true color=#FFE2507F align=center width=460 height=44 x=-230 y=-21
end
"""
    )
    out.append(round_button("BtnOption", 44, SKY[0], SKY[1], gear_icon(1.0), label="おうちのかたへ", label_color="#FF2F7CC4"))

    # Option panel, drawn for a 1050 x 1400 screen (the root shows it at 0.7314)
    out.append(pill_button("BtnOptionBack", 220, 88, "もどる", PINK[0], PINK[1], PINK[2], size=38))
    out.append(
        pill_button("BtnOptionChangeName", 300, 100, "けってい", MINT[0], MINT[1], MINT[2], size=44, icon=check_icon(1.2))
    )

    out.append(online_switch())

    def card(y, h, title, color):
        return [
            "fill solid #20000000",
            "roundrect 60 %d 930 %d 40" % (y + 8, h),
            "fill solid #FFFFFFFF",
            "roundrect 60 %d 930 %d 40" % (y, h),
            "fill solid %s" % color,
            "roundrect 60 %d 930 84 40" % y,
            "rect 60 %d 930 44" % (y + 40),
        ]

    img = ["fill solid #00FFFFFF", "rect 0 0 1050 2430"]
    img += card(190, 520, "", "#FFFF9EC0") + card(760, 330, "", "#FFA5D6A7")
    img += card(1140, 620, "", "#FF8FC9F0") + card(1810, 420, "", "#FFFFC870")
    img += ["fill solid #FFFFF3F7", "stroke 5 #FFFFB8CF", "roundrect 120 430 810 110 30", "stroke none"]
    txt = []

    def T(name, text, size, color, x, y, w, h, align="left", multiline=False, bold=False):
        return '  text name=%s text="%s" size=%d color=%s align=%s width=%d height=%d x=%d y=%d%s%s' % (
            name,
            text,
            size,
            color,
            align,
            w,
            h,
            x,
            y,
            " multiline=true" if multiline else "",
            " bold=true" if bold else "",
        )

    txt.append(T("h1", "ニックネーム", 44, "#FFFFFFFF", 60, 204, 930, 60, "center", bold=True))
    txt.append(T("p1", "みんなの ギャラリーに のる なまえです。\\nタッチして いれてね。", 36, "#FF8A5A44", 110, 300, 830, 120, "center", True))
    txt.append(
        '  text name=tfName text="" size=52 color=#FF5A3A2E align=center '
        "width=790 height=80 x=130 y=446 editable=true maxchars=10"
    )
    txt.append("  place name=btnOptionChangeName symbol=BtnOptionChangeName x=525 y=630")
    txt.append(T("h4", "ギャラリーと コンテスト", 44, "#FFFFFFFF", 60, 774, 930, 60, "center", bold=True))
    txt.append(
        T(
            "p4",
            "インターネットに つなぐかを おうちの かたが きめます。オフの あいだは なにも おくりません。",
            32,
            "#FF5A4A44",
            110,
            880,
            560,
            180,
            "left",
            True,
        )
    )
    txt.append("  place name=btnOptionOnline symbol=OptionOnlineSwitch x=830 y=960")
    txt.append(T("h2", "おうちの かたへ", 44, "#FFFFFFFF", 60, 1154, 930, 60, "center", bold=True))
    txt.append(
        T(
            "p2",
            "4つの おかしやさんで、カップケーキ・デコケーキ・シュータワー・チョコレートを つくって、すきなように かざれます。\\n\\nできた "
            "さくひんは アルバムに 30まいまで のこせます。ギャラリーに のせた さくひんと ニックネームは、ほかの ひとも みられます。ほんとうの "
            "なまえや じゅうしょは いれないでください。",
            34,
            "#FF5A4A44",
            110,
            1260,
            830,
            480,
            "left",
            True,
        )
    )
    txt.append(T("h3", "コンテスト", 44, "#FFFFFFFF", 60, 1824, 930, 60, "center", bold=True))
    txt.append(
        T(
            "p3",
            "コンテストの あいだは、タイトルの おみせに リボンが つきます。コンテストへの おうぼは 1にち 1かいまでです。",
            34,
            "#FF5A4A44",
            110,
            1930,
            830,
            260,
            "left",
            True,
        )
    )
    txt.append(T("foot", "Fetelune", 36, "#FFFFB8CF", 0, 2280, 1050, 60, "center", bold=True))
    out.append("clip OptionImage\n" + "\n".join(block("shape name=cards", img)) + "\n" + "\n".join(txt) + "\nend\n")
    panel = ["fill linear 0 0 0 1400 0:#FFFFF6E4 1:#FFFFE6EE", "rect 0 0 1050 1400"] + dots(
        30, 160, 1040, 1400, 130, 14, "#60FFFFFF", seed=4
    )
    head = [
        "fill solid #20000000",
        "rect 0 0 1050 158",
        "fill linear 0 0 0 150 0:#FFFFB8CF 1:#FFFF8FB1",
        "rect 0 0 1050 150",
    ] + scallops(0, 1050, 150, 25, ["#FFFF8FB1"])
    out.append(
        "clip OptionPanel\n"
        + "\n".join(block("shape name=back layer=0", panel))
        + """
  place name=image symbol=OptionImage layer=1
"""
        + "\n".join(block("shape name=header layer=2", head))
        + """
  text name=title layer=2 text="せってい" size=56 bold=true color=#FFFFFFFF align=center width=1050 height=80 y=36
  place name=btnOptionBack symbol=BtnOptionBack layer=2 x=150 y=76
end
"""
    )

    # first-run guide
    g = [
        "fill solid #99402030",
        "rect 0 0 768 1024",
        "fill solid #30000000",
        "roundrect 74 198 620 660 48",
        "fill solid #FFFFFFFF",
        "stroke 8 #FFFFB8CF",
        "roundrect 74 188 620 660 48",
        "stroke none",
        "fill solid #FFFFF3F7",
        "roundrect 114 306 540 260 30",
    ]
    # mini shops and a hand
    g += [
        "fill solid #FFFFC2D6",
        "roundrect 154 420 120 140 16",
        "fill solid #FFB9AEFF",
        "roundrect 324 400 120 160 16",
        "fill solid #FFFFC870",
        "roundrect 494 420 120 140 16",
        "fill solid #FFFFFFFF",
        "roundrect 176 470 40 50 8",
        "roundrect 346 460 40 50 8",
        "roundrect 516 470 40 50 8",
        "circle 242 505 18",
        "circle 412 495 18",
        "circle 582 505 18",
        "fill solid #FFFF7FA8",
        "roundrect 146 402 136 30 15",
        "fill solid #FF7EC8FF",
        "roundrect 316 382 136 30 15",
        "fill solid #FFFFAA5C",
        "roundrect 486 402 136 30 15",
    ]
    g += [
        "stroke 7 #FFFF6F9C",
        "fill none",
        "path M 290 552 Q 384 580 478 552",
        "stroke none",
        "fill solid #FFFF6F9C",
        "polygon 476 538 502 550 474 568",
        "polygon 292 538 266 550 294 568",
    ]
    hand = [
        "fill solid #FFFFE0C8",
        "stroke 4 #FFC98A66",
        "path M 372 390 Q 372 366 388 366 Q 404 366 404 390 L 404 440 Q 440 "
        "432 446 460 L 446 510 Q 446 548 410 554 L 384 554 Q 352 550 344 520 L "
        "332 476 Q 328 460 344 460 Q 358 460 372 486 Z",
        "stroke none",
    ]
    g += hand
    out.append(pill_button("BtnOptionGuideClose", 320, 100, "はじめる!", PINK[0], PINK[1], PINK[2], size=44))
    out.append(
        "clip OptionGuide\n"
        + "\n".join(block("shape name=card", g))
        + """
  text name=title text="ようこそ!" size=56 bold=true color=#FFFF6F9C align=center width=620 height=80 x=74 y=220
"""
        + '  text name=lead text="ゆびで よこに すべらせて\\nすきな おみせを えらんでね。\\nタッチすると はじまるよ!" '
        + "size=28 bold=true color=#FF8A5A44 align=center width=560 height=140 x=104 y=582\n"
        + """  place name=btnOptionGuideClose symbol=BtnOptionGuideClose x=384 y=776
end
"""
    )

    # tap particles
    cols = ["#FFFF7FA8", "#FFFFD54A", "#FF7EC8FF", "#FF8FE3C4", "#FFB9AEFF", "#FFFFAA5C", "#FFFF5C7A", "#FFFFFFFF"]
    out.append(
        "# The title's tap particles.\n"
        + "".join(
            glow_bitmap("P_Circle2_%d" % i, 64, c, core="#FFFFFFFF" if i < 7 else "#FFFFFFFF")
            for i, c in enumerate(cols)
        )
    )
    return "\n".join(out)


def outputs():
    return {"assets/app/title.clips": title_clips()}
