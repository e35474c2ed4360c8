"""The parts every sub-game clip shares (assets/app/shell.clips): buttons, the contest bubble, the
home dialog, the processing indicator, the house-ad panel, the album's and the gallery's frames."""
import math

from drawing import block, heart, num, star
from ui import MINT, PINK, SKY, SUN, arrow_icon, house_icon, pill_button, round_button


def shell_clips():
    out = [
        """# Parts every sub-game clip shares: its buttons, the contest bubble, the dimming overlay behind
# the contest page, the home dialog, the processing indicator, the house-ad panel and the frames of
# the album and the gallery. The sub-game shell finds them by instance name.
"""
    ]
    out.append(
        round_button("BtnAppHome", 46, SUN[0], SUN[1], house_icon(1.0), label="おみせに もどる", label_color="#FF8A5A44")
    )
    out.append(round_button("BtnHome", 46, SUN[0], SUN[1], house_icon(1.0)))
    out.append(pill_button("BtnStart", 360, 120, "はじめる", PINK[0], PINK[1], PINK[2], size=52))
    out.append(pill_button("BtnAlbum", 300, 96, "アルバム", SKY[0], SKY[1], SKY[2], size=40))
    out.append(pill_button("BtnNext", 320, 110, "つくる!", PINK[0], PINK[1], PINK[2], size=48))
    out.append(pill_button("BtnYes", 210, 96, "はい", PINK[0], PINK[1], PINK[2], size=42))
    out.append(pill_button("BtnNo", 210, 96, "いいえ", SKY[0], SKY[1], SKY[2], size=42))
    out.append(pill_button("BtnSocial", 340, 90, "ギャラリー", MINT[0], MINT[1], MINT[2], size=38))
    for d in ("Left", "Right"):
        out.append(round_button("BtnPage%s" % d, 42, "#FFFFFFFF", "#FFFFE6EE", arrow_icon(d.lower(), 1.1, "#FFFF6F9C")))

    # contest bubble: frame 1 a running contest with its end date, frame 2 the award list
    b = [
        "fill solid #30000000",
        "path M 16 118 L -30 160 L 60 118 Z",
        "roundrect -140 -52 290 176 50",
        "fill solid #FFFFFFFF",
        "stroke 6 #FFFF8FB1",
        "roundrect -140 -60 290 176 50",
        "stroke none",
        "path M 10 110 L -36 150 L 60 110 Z",
    ]
    out.append(
        "\n".join(
            ["clip ContestBubble base=CButton frames=2", "  script 1 stop", "  script 2 stop"]
            + block("shape name=bubble", b)
            + block(
                "shape name=ribbon frames=1",
                [
                    "fill solid #FFFF6F8E",
                    star(-96, -44, 34, 24, n=10, rot=0),
                    "fill solid #FFFFD54A",
                    "circle -96 -44 18",
                ],
            )
            + [
                '  text name=title frames=1 text="コンテスト\\nかいさいちゅう!" size=28 bold=true '
                "color=#FFE2507F align=center width=260 height=80 x=-125 y=-44 multiline=true",
                '  text name=msg frames=1 text="" size=30 bold=true color=#FF7B4A2E '
                "align=center width=260 height=40 x=-125 y=42",
            ]
            + block(
                "shape name=crown frames=2",
                [
                    "fill solid #FFFFD54A",
                    "stroke 4 #FFE0A020",
                    "polygon -40 10 -48 -36 -22 -14 0 -48 22 -14 48 -36 40 10",
                    "stroke none",
                    "fill solid #FFFF6F8E",
                    "circle 0 -20 7",
                ],
            )
            + [
                '  text name=awards frames=2 text="にゅうしょう\\nさくひんを みる" size=28 '
                "bold=true color=#FFE2507F align=center width=260 height=80 x=-125 "
                "y=20 multiline=true",
                "end",
            ]
        )
        + "\n"
    )

    out.append(
        """# Dims the sub-game's screen behind the contest page.
shape Gray
  fill solid #99000000
  rect 0 0 768 1024
end
"""
    )
    # home dialog
    d = [
        "fill solid #80000000",
        "rect 0 0 768 1024",
        "fill solid #30000000",
        "roundrect 104 322 560 400 48",
        "fill solid #FFFFFFFF",
        "stroke 8 #FFFFD36B",
        "roundrect 104 312 560 400 48",
        "stroke none",
        "fill solid #FFFFF6E0",
        "circle 384 312 56",
        "fill solid #FFFFD36B",
        "circle 384 312 46",
    ] + house_icon(1.0)
    d = [
        x.replace("polygon -26 -2 0 -26 26 -2", "polygon 358 310 384 284 410 310")
        .replace("roundrect -18 -6 36 28 4", "roundrect 366 306 36 28 4")
        .replace("roundrect -6 6 12 16 3", "roundrect 378 318 12 16 3")
        for x in d
    ]
    out.append(
        "\n".join(
            ["clip CheckHome"]
            + block("shape name=card", d)
            + [
                '  text name=question text="タイトルに もどる?" size=44 bold=true '
                "color=#FF8A5A44 align=center width=560 height=64 x=104 y=392",
                '  text name=note text="いま つくっている おかしは\\nなくなって しまうよ。" size=28 '
                "color=#FFA07A60 align=center width=560 height=90 x=104 y=468 multiline=true",
                "  place name=a_btnHomeYes symbol=BtnYes x=262 y=630",
                "  place name=a_btnHomeNo symbol=BtnNo x=506 y=630",
                "end",
            ]
        )
        + "\n"
    )

    # processing indicator: a ring of dots that turns
    ring = []
    for i in range(8):
        a = math.radians(i * 45)
        al = 0x40 + i * 0x18
        ring += [
            "fill solid #%02XFF6F9C" % min(al, 255),
            "circle %s %s %s" % (num(34 * math.cos(a)), num(34 * math.sin(a)), num(6 + i * 0.8)),
        ]
    out.append(
        "\n".join(
            ["clip Processing frames=24"]
            + block(
                "shape name=veil",
                ["fill solid #66000000", "rect 0 0 768 1024", "fill solid #FFFFFFFF", "roundrect 264 392 240 210 40"],
            )
            + block("shape name=ring x=384 y=470 rotation=0 tween key 24 rotation=345", ring)
            + [
                '  text name=label text="ちょっと まってね" size=26 bold=true color=#FF8A5A44 '
                "align=center width=240 height=40 x=264 y=536",
                # offered when an answer is long in coming: it stops waiting
                "  place name=btnStop symbol=AlbumBtnClose x=494 y=402 visible=false",
                "end",
            ]
        )
        + "\n"
    )

    # house-ad panel
    out.append(
        "\n".join(
            ["clip AdPanel base=CAd"]
            + block(
                "shape name=frame",
                [
                    "fill solid #30000000",
                    "roundrect -360 -52 720 112 24",
                    "fill solid #E6FFFFFF",
                    "stroke 4 #FFFFE0EA",
                    "roundrect -360 -58 720 112 24",
                    "stroke none",
                ],
            )
            + [
                '  text name=label text="おすすめ" size=18 bold=true color=#FFE2507F '
                "align=center width=80 height=26 x=-356 y=-40",
                "  place name=btnAd0 symbol=AdSlot x=-272 y=-50",
                "  place name=btnAd1 symbol=AdSlot x=8 y=-50",
                "end",
            ]
        )
        + "\n"
    )
    out.append(
        """# A banner slot of the house-ad panel: the loaded banner replaces this placeholder.
clip AdSlot
  shape name=empty
    fill solid #FFFFF3F7
    roundrect 0 0 264 96 16
  end
end
"""
    )

    # album frame (the album scene of every sub-game)
    al = [
        "fill solid #40000000",
        "roundrect 44 170 680 700 40",
        "fill linear 0 160 0 860 0:#FFFFB8CF 1:#FFFF8FB1",
        "roundrect 44 160 680 700 40",
        "fill solid #FFFFFCF6",
        "roundrect 70 186 628 648 28",
        "fill solid #20C24C78",
        "rect 380 186 8 648",
    ]
    for i in range(6):
        x = 104 + (i % 3) * 196
        y = 232 + (i // 3) * 300
        al += [
            "fill solid #FFFFFFFF",
            "stroke 4 #FFFFD1E0",
            "roundrect %d %d 168 228 14" % (x, y),
            "stroke none",
            "fill solid #FFFFE6EE",
            "roundrect %d %d 144 204 10" % (x + 12, y + 12),
            "fill solid #FFFFC2D6",
            "rect %d %d 8 36" % (x + 80, y + 96),
            "rect %d %d 36 8" % (x + 66, y + 110),
        ]
    al += ["fill solid #FFFFD54A", star(90, 180, 30, 13), "fill solid #FF7EC8FF", star(680, 840, 26, 11)]
    alt = (
        ["clip AlbumScene"]
        + block("shape name=book", al)
        + [
            "  place name=thumbnail%d symbol=Container x=%d y=%d" % (i, 116 + (i % 3) * 196, 244 + (i // 3) * 300)
            for i in range(6)
        ]
        + [
            "  shape name=ribbon",
            "    fill solid #FFFF6F9C",
            "    roundrect 234 96 300 76 38",
            "  end",
            '  text name=heading text="アルバム" size=44 bold=true color=#FFFFFFFF '
            "align=center width=300 height=60 x=234 y=104",
            '  text name=page text="1 / 5" size=32 bold=true color=#FFE2507F '
            "align=center width=200 height=44 x=284 y=876",
            "  place name=a_btnSocial symbol=BtnSocial x=384 y=972",
            "end",
        ]
    )
    out.append("\n".join(alt) + "\n")

    def social(sym, cells):
        cols = 4 if cells == 8 else 3
        sl = [
            "fill solid #40000000",
            "roundrect 34 178 700 700 40",
            "fill linear 0 170 0 870 0:#FF9ED8FF 1:#FF6FB8F0",
            "roundrect 34 170 700 700 40",
            "fill solid #FFF6FBFF",
            "roundrect 58 196 652 648 28",
        ]
        w = (620 - (cols - 1) * 16) / cols
        h = 300
        for i in range(cells):
            x = 74 + (i % cols) * (w + 16)
            y = 214 + (i // cols) * (h + 16)
            sl += [
                "fill solid #FFFFFFFF",
                "stroke 4 #FFCFE8FF",
                "roundrect %s %s %s %s 14" % (num(x), num(y), num(w), num(h)),
                "stroke none",
                "fill solid #FFEAF5FF",
                "roundrect %s %s %s %s 10" % (num(x + 10), num(y + 10), num(w - 20), num(h - 60)),
                "fill solid #FFFF8FB1",
                heart(x + 28, y + h - 26, 10),
            ]
        lines = (
            ["clip %s" % sym]
            + block("shape name=board", sl)
            + [
                "  shape name=ribbon",
                "    fill solid #FF4FA8F0",
                "    roundrect 184 96 400 76 38",
                "  end",
                '  text name=heading text="みんなの ギャラリー" size=40 bold=true '
                "color=#FFFFFFFF align=center width=400 height=60 x=184 y=106",
                "end",
            ]
        )
        return "\n".join(lines) + "\n"

    out.append(
        "# The gallery's frame: 8 cells a page, 6 in the puff tower game.\n"
        + social("SocialScene", 8)
        + social("SocialScene6", 6)
    )
    return "\n".join(out)


def outputs():
    return {"assets/app/shell.clips": shell_clips()}
