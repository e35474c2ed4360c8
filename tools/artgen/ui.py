"""The look of the app's buttons and icons, shared by the title and the sub-game shell."""
import math

from drawing import block, num


# Shared look of buttons: a pill with a darker base (pressed buttons scale, option letter "a").
def pill_button(sym, w, h, label, top, bottom, edge, size=None, icon=None, text_color="#FFFFFFFF"):
    size = size or int(h * 0.42)
    r = h / 2
    L = ["clip %s base=CButton" % sym]
    body = [
        "fill solid %s" % edge,
        "roundrect %s %s %s %s %s" % (num(-w / 2), num(-h / 2 + 6), num(w), num(h), num(r)),
        "fill linear 0 %s 0 %s 0:%s 1:%s" % (num(-h / 2), num(h / 2), top, bottom),
        "stroke 5 #FFFFFFFF",
        "roundrect %s %s %s %s %s" % (num(-w / 2), num(-h / 2), num(w), num(h), num(r)),
        "stroke none",
        "fill solid #55FFFFFF",
        "roundrect %s %s %s %s %s"
        % (num(-w / 2 + r * 0.6), num(-h / 2 + 5), num(w - r * 1.2), num(h * 0.18), num(h * 0.09)),
    ]
    L += block("shape name=face", body)
    if icon:
        L += block("shape name=icon x=%s" % num(-w / 2 + h * 0.55), icon)
    tx = -w / 2 + (h * 0.7 if icon else 0)
    tw = w - (h * 0.8 if icon else 0)
    L.append(
        '  text name=caption text="%s" size=%d bold=true color=%s align=center width=%s height=%s x=%s y=%s'
        % (label, size, text_color, num(tw), num(size * 1.5), num(tx), num(-size * 0.78))
    )
    L.append("end")
    return "\n".join(L) + "\n"


def round_button(sym, r, top, bottom, icon, label=None, label_color="#FF8A5A44"):
    L = ["clip %s base=CButton" % sym]
    body = [
        "fill solid #33000000",
        "circle 0 6 %s" % num(r),
        "fill linear 0 %s 0 %s 0:%s 1:%s" % (num(-r), num(r), top, bottom),
        "stroke 5 #FFFFFFFF",
        "circle 0 0 %s" % num(r),
        "stroke none",
        "fill solid #55FFFFFF",
        "ellipse %s %s %s %s" % (num(-r * 0.6), num(-r * 0.85), num(r * 1.2), num(r * 0.5)),
    ]
    L += block("shape name=face", body)
    L += block("shape name=icon", icon)
    if label:
        L.append(
            '  text name=caption text="%s" size=17 bold=true color=%s align=center width=140 height=26 x=-70 y=%s'
            % (label, label_color, num(r + 4))
        )
    L.append("end")
    return "\n".join(L) + "\n"


def house_icon(s=1, color="#FFFFFFFF"):
    k = lambda v: num(v * s)
    return [
        "fill solid %s" % color,
        "polygon %s %s %s %s %s %s" % (k(-26), k(-2), k(0), k(-26), k(26), k(-2)),
        "roundrect %s %s %s %s %s" % (k(-18), k(-6), k(36), k(28), k(4)),
        "fill solid #40000000",
        "roundrect %s %s %s %s %s" % (k(-6), k(6), k(12), k(16), k(3)),
    ]


def arrow_icon(direction, s=1, color="#FFFFFFFF"):
    d = 1 if direction == "right" else -1
    k = lambda v: num(v * s)
    return [
        "fill solid %s" % color,
        "path M %s %s L %s %s L %s %s Z" % (k(-10 * d), k(-22), k(16 * d), k(0), k(-10 * d), k(22)),
    ]


def gear_icon(s=1, color="#FFFFFFFF"):
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 28 if i % 2 == 0 else 20
        pts += [r * math.cos(a) * s, r * math.sin(a) * s]
    return [
        "fill solid %s" % color,
        "polygon " + " ".join(num(p) for p in pts),
        "fill solid #FF7EC8FF",
        "circle 0 0 %s" % num(9 * s),
    ]


def check_icon(s=1, color="#FFFFFFFF"):
    k = lambda v: num(v * s)
    return [
        "stroke %s %s" % (k(9), color),
        "fill none",
        "path M %s %s L %s %s L %s %s" % (k(-16), k(0), k(-4), k(12), k(18), k(-12)),
        "stroke none",
    ]


def cross_icon(s=1, color="#FFFFFFFF"):
    k = lambda v: num(v * s)
    return [
        "stroke %s %s" % (k(9), color),
        "fill none",
        "path M %s %s L %s %s" % (k(-13), k(-13), k(13), k(13)),
        "path M %s %s L %s %s" % (k(13), k(-13), k(-13), k(13)),
        "stroke none",
    ]


def glow_bitmap(sym, size, color, core="#FFFFFFFF"):
    c = size / 2
    return (
        "\n".join(
            [
                "bitmap %s width=%d height=%d smoothing=true" % (sym, size, size),
                "  fill radial %s %s %s 0:%s 0.35:%s 0.75:%s 1:%s"
                % (num(c), num(c), num(c), core, color, color, "#00" + color[3:]),
                "  circle %s %s %s" % (num(c), num(c), num(c)),
                "end",
            ]
        )
        + "\n"
    )


PINK = ("#FFFF9EC0", "#FFF0709E", "#FFC24C78")
MINT = ("#FF8FE3C4", "#FF3FBF93", "#FF2B8C6B")
SKY = ("#FF9ED8FF", "#FF4FA8F0", "#FF2F7CC4")
SUN = ("#FFFFD36B", "#FFFFA63C", "#FFD97C1E")
LILAC = ("#FFD1B8FF", "#FFA07CF0", "#FF7653C4")
CHOC = ("#FFB07850", "#FF7B4A2E", "#FF55311C")
