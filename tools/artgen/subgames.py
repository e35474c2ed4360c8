"""Each sub-game's clip, backdrop, title art, how-to pages and kitchen (assets/app/s0..s3.clips)."""
import games
from drawing import block, dots, heart, num
from pics import (
    album_icon,
    arrow,
    bowl,
    cup,
    hand,
    mould,
    oven,
    pen,
    plate,
    pot,
    snow,
    sparkles,
    strawberry,
    tier,
    whisk,
)
from shops import cake, chocolates, cupcake, puffs
from ui import glow_bitmap

THEMES = [
    dict(
        bg1="#FFFFF4F8",
        bg2="#FFFFD6E4",
        dot="#60FFFFFF",
        accent="#FFFF6F9C",
        dark="#FFC24C78",
        text="#FF8A5A44",
        tile="#FFFFE6EE",
        tile2="#FFFFFFFF",
        counter="#FFF0A8C0",
        title="カップケーキ",
        sub="じぶんだけの カップケーキを つくろう!",
        circles=[
            "#FFFF7FA8",
            "#FFFFFFFF",
            "#FFFFD54A",
            "#FF7EC8FF",
            "#FF8FE3C4",
            "#FFFFB8CF",
            "#FFFF5C7A",
            "#FFFFE3A8",
        ],
    ),
    dict(
        bg1="#FFF6F4FF",
        bg2="#FFDCD6FF",
        dot="#60FFFFFF",
        accent="#FF8C7BE0",
        dark="#FF6A58C8",
        text="#FF5A4A7A",
        tile="#FFECE8FF",
        tile2="#FFFFFFFF",
        counter="#FFB9AEFF",
        title="デコケーキ",
        sub="3だんの ケーキを かざろう!",
        circles=[
            "#FFB9AEFF",
            "#FF7EC8FF",
            "#FFFFFFFF",
            "#FFFF9EC0",
            "#FFFFD54A",
            "#FFA8E6A1",
            "#FFD1B8FF",
            "#FFFF7FA8",
        ],
    ),
    dict(
        bg1="#FFFFFBEA",
        bg2="#FFFFE9B0",
        dot="#70FFFFFF",
        accent="#FFF0A030",
        dark="#FFD07A10",
        text="#FF8A5A30",
        tile="#FFFFF3D0",
        tile2="#FFFFFFFF",
        counter="#FFFFC870",
        title="シュータワー",
        sub="シューを たかく つみあげよう!",
        circles=[
            "#FFFFD36B",
            "#FFFFAA5C",
            "#FFFFFFFF",
            "#FFFFE3A8",
            "#FFFF8FB1",
            "#FFF2B45C",
            "#FFFFF3D6",
            "#FF8FE3C4",
        ],
    ),
    dict(
        bg1="#FFF4FFFA",
        bg2="#FFD2F2E6",
        dot="#70FFFFFF",
        accent="#FF7B4A2E",
        dark="#FF55311C",
        text="#FF6B4430",
        tile="#FFE3F7EF",
        tile2="#FFFFFFFF",
        counter="#FFC99E80",
        title="かたぬきチョコ",
        sub="すきな かたちの チョコを つくろう!",
        circles=[
            "#FF9C6B4C",
            "#FF9EE6CF",
            "#FFFFFFFF",
            "#FFFFB8D4",
            "#FFFFD54A",
            "#FF7B4A2E",
            "#FFD2F2E6",
            "#FFFFE3A8",
        ],
    ),
]


def background(n, t):
    L = ["fill linear 0 0 0 1024 0:%s 1:%s" % (t["bg1"], t["bg2"]), "rect 0 0 768 1024"]
    L += dots(10, 20, 768, 1024, 110, 12, t["dot"], seed=20 + n)
    return ["shape S%d_Backdrop" % n] + ["  " + line for line in L] + ["end"]


def title_art(n, t):
    sweet = {0: cupcake(384, 592, 1.55), 1: cake(384, 596, 1.5), 2: puffs(384, 596, 1.3), 3: chocolates(384, 570, 1.5)}[
        n
    ]
    glow = ["fill radial 384 470 260 0:#C0FFFFFF 1:#00FFFFFF", "circle 384 470 260"]
    L = (
        ["clip S%d_TitleArt" % n]
        + block("shape name=glow", glow)
        + block("shape name=plate", plate(384, 600, 1.4))
        + block("shape name=sweet", sweet)
        + block("shape name=sparkles", sparkles(384, 480, 1.6))
    )
    L += block(
        "shape name=logo",
        [
            # narrower than the screen's middle, so that its top corners pass under the home
            # button's caption
            "fill solid #30000000",
            "roundrect 110 138 548 150 60",
            "fill solid #FFFFFFFF",
            "stroke 6 %s" % t["accent"],
            "roundrect 110 130 548 150 60",
            "stroke none",
        ],
    )
    L += [
        '  text name=title text="%s" size=64 bold=true color=%s align=center width=768 height=90 y=148'
        % (t["title"], t["accent"]),
        '  text name=sub text="%s" size=26 bold=true color=%s align=center width=768 height=40 y=226'
        % (t["sub"], t["text"]),
        "end",
    ]
    return L


def step_card(x, y, w, h, number, caption, pic, t):
    L = [
        "fill solid #26000000",
        "roundrect %s %s %s %s 36" % (num(x), num(y + 8), num(w), num(h)),
        "fill solid #FFFFFFFF",
        "stroke 6 %s" % t["accent"],
        "roundrect %s %s %s %s 36" % (num(x), num(y), num(w), num(h)),
        "stroke none",
        "fill solid %s" % t["tile"],
        "roundrect %s %s %s %s 26" % (num(x + 20), num(y + 80), num(w - 40), num(h - 190)),
        "fill solid %s" % t["accent"],
        "circle %s %s 34" % (num(x + 50), num(y + 50)),
    ]
    L += pic
    texts = [
        '  text text="%d" size=40 bold=true color=#FFFFFFFF align=center width=68 height=56 x=%s y=%s'
        % (number, num(x + 16), num(y + 22)),
        '  text text="%s" size=34 bold=true color=%s align=center width=%s height=90 x=%s y=%s multiline=true'
        % (caption, t["text"], num(w - 40), num(x + 20), num(y + h - 100)),
    ]
    return L, texts


def steps(n):
    if n == 0:
        return [
            (
                "カップを えらぶ",
                lambda cx, cy: cup(cx - 110, cy + 30, 1.0, "#FFFF9EC0")
                + cup(cx + 10, cy - 10, 1.3, "#FF7EC8FF")
                + cup(cx + 120, cy + 30, 1.0, "#FFFFD36B")
                + hand(cx + 10, cy + 10, 0.55),
            ),
            ("きじを えらぶ", lambda cx, cy: bowl(cx, cy - 10, 1.0, "#FFFFE3A8") + whisk(cx + 40, cy - 10, 1.0)),
            ("オーブンで やく", lambda cx, cy: oven(cx, cy, 1.0)),
            ("クリームで かざる", lambda cx, cy: cupcake(cx - 20, cy + 90, 0.95) + pen(cx + 80, cy + 60, 0.9)),
            (
                "できたら アルバムへ",
                lambda cx, cy: cupcake(cx - 50, cy + 80, 0.8, cream="#FFB8E0FF")
                + album_icon(cx + 90, cy + 20, 0.9)
                + sparkles(cx, cy, 0.7),
            ),
        ]
    if n == 1:
        return [
            (
                "スポンジを のせる",
                lambda cx, cy: tier(cx, cy + 110, 220, 60, 1, "#FFF7D794", "#FFFFEFC8")
                + tier(cx, cy + 50, 160, 54, 1, "#FFF7D794", "#FFFFEFC8")
                + tier(cx + 40, cy - 60, 110, 46, 1, "#FFF7D794", "#FFFFEFC8")
                + arrow(cx + 120, cy - 120, cx + 50, cy - 70, 1),
            ),
            (
                "クリームを ぬる",
                lambda cx, cy: tier(cx, cy + 110, 220, 60, 1, "#FFFFF3F7", "#FFFFB8D4")
                + tier(cx, cy + 50, 160, 54, 1, "#FFFFF3F7", "#FFB8D8FF")
                + tier(cx, cy - 4, 110, 46, 1, "#FFF7D794", "#FFFFEFC8")
                + ["fill solid #FFD4C2FF", "circle %s %s 30" % (num(cx + 120), num(cy - 90))]
                + arrow(cx + 100, cy - 70, cx + 50, cy - 30, 1),
            ),
            (
                "かざりを のせる",
                lambda cx, cy: cake(cx, cy + 120, 1.2)
                + strawberry(cx - 60, cy + 80, 1.2)
                + strawberry(cx + 60, cy + 80, 1.2)
                + strawberry(cx, cy + 20, 1.2),
            ),
            (
                "もようと はいけい",
                lambda cx, cy: ["fill solid #FFB8E0FF", "roundrect %s %s 300 280 20" % (num(cx - 150), num(cy - 130))]
                + dots(cx - 140, cy - 120, cx + 150, cy + 140, 50, 8, "#FFFFFFFF", seed=2)
                + cake(cx, cy + 120, 1.1),
            ),
            (
                "クラッカーで おいわい!",
                lambda cx, cy: cake(cx, cy + 120, 1.0)
                + [
                    "fill solid #FFFF8FB1",
                    "polygon %s %s %s %s %s %s"
                    % (num(cx - 150), num(cy + 120), num(cx - 110), num(cy + 10), num(cx - 70), num(cy + 40)),
                    "fill solid #FF7EC8FF",
                    "polygon %s %s %s %s %s %s"
                    % (num(cx + 150), num(cy + 120), num(cx + 110), num(cy + 10), num(cx + 70), num(cy + 40)),
                ]
                + sparkles(cx, cy - 40, 1.0),
            ),
        ]
    return [
        (
            "かたちを かく",
            lambda cx, cy: ["stroke 8 %s" % "#FF7B4A2E", "fill none", heart(cx, cy + 20, 90), "stroke none"]
            + pen(cx + 70, cy + 50, 0.9, "#FFFF8FB1"),
        ),
        ("かたを つくる", lambda cx, cy: mould(cx, cy + 20, 1.0)),
        (
            "チョコを ながす",
            lambda cx, cy: mould(cx, cy + 70, 1.0, ["#FF7B4A2E", "#FFB9C8D6", "#FFB9C8D6"])
            + ["fill solid #FF7B4A2E", "roundrect %s %s 16 80 8" % (num(cx - 98), num(cy - 40))]
            + pot(cx - 60, cy - 70, 0.9),
        ),
        (
            "ひやして とりだす",
            lambda cx, cy: ["fill solid #FFCFEFFF", "roundrect %s %s 320 300 30" % (num(cx - 160), num(cy - 140))]
            + snow(cx, cy - 10, 1.0)
            + mould(cx, cy + 70, 0.9, ["#FF7B4A2E", "#FFFFF3E0", "#FFFFB8D4"]),
        ),
        (
            "かざって ならべる",
            lambda cx, cy: plate(cx, cy + 110, 1.0) + chocolates(cx, cy + 90, 1.1) + sparkles(cx, cy - 20, 0.8),
        ),
    ]


def desc(n, t):
    L = ["clip S%d_HowTo" % n]
    T = []
    st = steps(n)
    pages = games.HOW_TO_PAGES
    if len(st) != pages:
        raise SystemExit("subgames: sub-game %d has %d how-to steps, games.py says %d" % (n, len(st), pages))
    if games.GAMES[n]["how_to"] == "FreeStrip":
        w, h, gap = 400, 560, 40
        for i, (cap, pic) in enumerate(st):
            x = gap + i * (w + gap)
            cx = x + w / 2
            cy = 256 + 80 + (h - 190) / 2
            s, tx = step_card(x, 256, w, h, i + 1, cap, pic(cx, cy - 10), t)
            L += block("shape", s)
            T += tx
        T.append(
            '  text text="→" size=60 bold=true color=%s align=center width=80 height=80 x=%d y=%d'
            % (t["accent"], pages * (w + gap) - 10, 490)
        )
        L += T
        L.append("  shape name=edge")
        L.append("    fill solid #00FFFFFF")
        L.append("    rect 0 0 %d 10" % (pages * (w + gap) + gap + 40))
        L.append("  end")
    else:
        for i, (cap, pic) in enumerate(st):
            x = 768 * i + 109
            cx = x + 275
            cy = 256 + 80 + (580 - 190) / 2
            s, tx = step_card(x, 256, 550, 580, i + 1, cap, pic(cx, cy), t)
            L += block("shape", s)
            T += tx
            T.append(
                '  text text="%d / %d" size=26 bold=true color=%s align=center width=200 height=40 x=%d y=846'
                % (i + 1, pages, t["text"], 768 * i + 284)
            )
        L += T
        L.append("  shape name=edge")
        L.append("    fill solid #00FFFFFF")
        L.append("    rect 0 0 %d 10" % (768 * pages))
        L.append("  end")
    L.append("end")
    return L


# The games whose own scene stands in "main" (the others show an empty kitchen), and those of them
# that no longer need the kitchen behind it.
MAIN_SCENES = {0: "S0_MainScene y=188", 1: "S1_MainScene", 2: "S2_MainScene", 3: "S3_MainScene"}
BUILT_WITHOUT_KITCHEN = {1, 2, 3}


def main_scene(n, t):
    L = ["fill solid %s" % t["tile"], "rect 0 0 768 1024"]
    for r in range(0, 8):
        for c in range(0, 7):
            if (r + c) % 2 == 0:
                L += ["fill solid %s" % t["tile2"], "rect %d %d 110 110" % (c * 110, r * 110)]
    L += [
        "fill solid #30000000",
        "rect 0 700 768 14",
        "fill solid %s" % t["counter"],
        "rect 0 712 768 312",
        "fill solid #40FFFFFF",
        "rect 0 712 768 20",
    ]
    L += plate(384, 760, 1.6)
    return ["clip S%d_Kitchen" % n] + block("shape name=kitchen", L) + ["end"]


def subclip(n, t):
    game = games.GAMES[n]
    has_desc = game["how_to"] != "None"
    scenes = ["title"] + (["desc"] if has_desc else []) + ["main", "album", "social", "null"]
    fr = {s: i + 2 for i, s in enumerate(scenes)}
    total = len(scenes) + 1
    L = [
        "# Sub-game %d: one labelled frame per scene; frame 1 builds the scene class." % n,
        "clip S%d frames=%d" % (n, total),
    ]
    L += ["  label %d %s" % (fr[s], s) for s in scenes]
    L += ["  script 1 call S%d_Main.create" % n, "  script 1 stop"] + ["  script %d stop" % fr[s] for s in scenes]
    L.append("  place name=background symbol=S%d_Backdrop frames=1-%d" % (n, total))
    ft = fr["title"]
    L.append("  place name=titleArt symbol=S%d_TitleArt frames=%d" % (n, ft))
    ad = game["ad_panel"]
    sy, ay = (716, 828) if ad else (744, 864)
    L.append("  place name=a_btnAppHome symbol=BtnAppHome frames=%d layer=1 x=72 y=66" % ft)
    L.append("  place name=a_btnStart symbol=BtnStart frames=%d layer=1 x=384 y=%d" % (ft, sy))
    L.append("  place name=a_btnAlbum symbol=BtnAlbum frames=%d layer=1 x=384 y=%d" % (ft, ay))
    if game["crackers"]:
        L.append("  place name=crackerL symbol=S1_CrackerL frames=%d layer=1 x=112 y=560" % ft)
        L.append("  place name=crackerR symbol=S1_CrackerR frames=%d layer=1 x=656 y=560" % ft)
    if ad:
        L.append("  place name=mcAd symbol=AdPanel frames=%d layer=1 x=384 y=962" % ft)
    L.append("  place name=btnContest symbol=ContestBubble frames=%d layer=2 x=604 y=352 visible=false" % ft)
    L.append("  place name=gray symbol=Gray frames=%d layer=3 visible=false" % ft)
    if has_desc:
        fd = fr["desc"]
        L.append("  place name=desc symbol=S%d_HowTo frames=%d" % (n, fd))
        L.append("  place name=header symbol=S%d_HowToHeader frames=%d layer=1" % (n, fd))
        L.append("  place name=a_btnHome symbol=BtnHome frames=%d layer=1 x=72 y=66" % fd)
        L.append("  place name=a_btnNext symbol=BtnNext frames=%d layer=1 x=384 y=%d" % (fd, 948))
        if game["how_to"] in ("Pages", "PagesWithArrows"):
            L.append("  place name=btnLeft symbol=BtnPageLeft frames=%d layer=1 x=52 y=560" % fd)
            L.append("  place name=btnRight symbol=BtnPageRight frames=%d layer=1 x=716 y=560" % fd)
    fm = fr["main"]
    L.append("  place name=main symbol=%s frames=%d" % (MAIN_SCENES.get(n, "S%d_Kitchen" % n), fm))
    L.append("  place name=a_btnHome symbol=BtnHome frames=%d layer=1 x=72 y=66" % fm)
    L.append("  place name=checkHome symbol=CheckHome frames=%d layer=3 alpha=0" % fm)
    fa = fr["album"]
    L.append("  place name=album symbol=S%d_Album frames=%d" % (n, fa))
    L.append("  place name=a_btnHome symbol=BtnHome frames=%d layer=1 x=72 y=66" % fa)
    L.append("  place name=checkHome symbol=CheckHome frames=%d layer=3 alpha=0" % fa)
    fs = fr["social"]
    L.append("  place name=social symbol=S%d_Social frames=%d" % (n, fs))
    L.append("  place name=a_btnHome symbol=BtnHome frames=%d layer=1 x=72 y=66" % fs)
    L.append("  place name=processing symbol=Processing frames=2-%d layer=4 visible=false" % total)
    L.append("end")
    return L


def header(n, t):
    return [
        "clip S%d_HowToHeader" % n,
        "  shape name=ribbon",
        "    fill solid #30000000",
        "    roundrect 214 112 340 84 42",
        "    fill solid %s" % t["accent"],
        "    roundrect 214 104 340 84 42",
        "  end",
        '  text text="あそびかた" size=46 bold=true color=#FFFFFFFF align=center width=340 height=64 x=214 y=114',
        '  text text="%s" size=26 bold=true color=%s align=center width=768 height=40 y=194'
        % ("よこに スクロールしてね" if games.GAMES[n]["how_to"] == "FreeStrip" else "やじるしで ページを めくってね", t["text"]),
        "end",
    ]


def outputs():
    files = {}
    for n, t in enumerate(THEMES):
        parts = []
        parts += subclip(n, t) + [""] + background(n, t) + [""] + title_art(n, t) + [""]
        if games.GAMES[n]["how_to"] != "None":
            parts += desc(n, t) + [""] + header(n, t) + [""]
        if n not in BUILT_WITHOUT_KITCHEN:
            parts += main_scene(n, t) + [""]
        parts.append("# The tap particles of this sub-game.")
        for k, c in enumerate(t["circles"]):
            parts.append(glow_bitmap("S%d_Circle%d" % (n, k), 32, c).rstrip("\n"))
        files["assets/app/s%d.clips" % n] = "\n".join(parts) + "\n"
    return files
