#!/usr/bin/env python3
"""The cake game's clip library: assets/s1/s1_pieces.clips (sponges, cream icons, the tiers'
cream masks and shading, decorations, side designs, backgrounds) and assets/s1/s1_main.clips (the
scene "main" of the sub-game with its sections, strip, pages, cake and buttons); and
src/games/s1/S1_Art.h, what of the art the game's code must agree with (the strip's count, the
tiers, the cream colours, the pages, the decorating area). make_all writes them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from drawing import Pen, Rand, alpha, darker, fmt, lighter, pointing_hand, scaled_lines, shape_block  # noqa: E402
from s0_art import bitmap_block, drawn, icon, indent, inline, picture, picture_frames, pill, round_button  # noqa: E402
import s0_items as cup_items  # noqa: E402
import s1_items as items  # noqa: E402
import games  # noqa: E402
from s0_art import growing_in  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))

W, H = 768, 1024
PICTURE_W, PICTURE_H = games.GAMES[1]["picture"]
# Where decorations may stand, in the cake's coordinates (x, y, width, height): over the tiers,
# from the top tier's candles down to the bottom tier's front.
DECO_RECT = (174, 188, 420, 424)
CAKE_Y = -30        # the cake while it is built and dressed; it slides to 0 for the background
STRIP_Y = 888       # top of the sponge and cream tiles
PAGE_Y = 900        # top of the decoration tiles
TABS_Y = 848
KITCHEN_Y = PICTURE_H + CAKE_Y  # the table's top edge: where the cake's background ends while it is built
PITCH = 124
TILE = 112
DECO_PITCH = 112
DECO_TILE = 100

# Tiers, bottom first: width, height of the side, radius of the top ellipse, y of its middle.
TIERS = [(480, 130, 44, 560), (370, 120, 36, 420), (260, 110, 28, 290)]
PIECE_TIER = 1  # a sponge being dragged is drawn at the middle tier's size


def tier_box(t):
    w, h, ry, cy = TIERS[t]
    return W / 2 - w / 2, cy - ry


# ---------------------------------------------------------------- pieces


def frames_clip(name, placements, note):
    """A clip stopped on frame 1 that shows placement n (a line, or a list of lines) on frame n + 1:
    the game picks the frame."""
    lines = ['script 1 stop']
    for n, place in enumerate(placements):
        lines += ['%s frames=%d' % (line, n + 1) for line in ([place] if isinstance(place, str) else place)]
    return ['# ' + note, 'clip %s frames=%d' % (name, len(placements))] + indent(lines) + ['end', '']


def sponges():
    out = []
    for t in range(3):
        w, h, ry, _ = TIERS[t]
        places = []
        for n in range(len(items.SPONGES)):
            body, place = picture('S1_Sponge%d_%d' % (t, n), [drawn(items.draw_sponge, n, w, h, ry)])
            out += [body, '']
            places.append(place)
        out += frames_clip('S1_Tier%d' % t, places, 'Tier %d\'s slot: sponge n on frame n + 1, origin at the box\'s top left.' % t)
        if t == PIECE_TIER:
            piece_places = places
    out += frames_clip('S1_CakeContainer', piece_places, 'A sponge pulled out of the strip: sponge n on frame n + 1.')
    return out


def creams():
    out = []
    pens = [drawn(items.cream_icon, n) for n in range(len(items.CREAM_COLORS))]
    places = []
    for n, pen in enumerate(pens):
        body, place = picture('S1_CreamIconArt%d' % n, [pen])
        out += [body, '']
        places.append(place)
    out += frames_clip('S1_CreamIconContainer', places, 'A cream pulled out of the strip: cream n\'s bowl on frame n + 1.')
    out.append('# The cream of each tier: its shape in the mask\'s alpha, its shading drawn over with the overlay blend.')
    for t, (w, h, ry, _) in enumerate(TIERS):
        shape = items.CreamShape(t, w, ry)
        for kind in ('Mask', 'Shadow', 'Highlight'):
            out += [bitmap_block('S1_Cream%s%d' % (kind, t), drawn(getattr(shape, kind.lower())), shape.width,
                                 shape.height), '']
    return out, pens


def fitted(pen, size):
    """Lines of a drawing scaled to fit a size x size box, standing on the origin, centred across."""
    x0, y0, x1, y1 = pen.bounds()
    s = min(size / (x1 - x0), size / (y1 - y0))
    p = Pen()
    p.lines = scaled_lines(pen.lines, s, -(x0 + x1) / 2 * s, -y1 * s)
    p.bb = [-(x1 - x0) / 2 * s, -(y1 - y0) * s, (x1 - x0) / 2 * s, 0]
    return p


def letter_pen(ch, colour):
    """A sugar letter: a round biscuit that the letter's text lies on."""
    p = Pen()
    p.fill('#40603010')
    p.circle(0, -40, 42)
    p.stroke(4, darker(colour, 0.3))
    p.fill(colour)
    p.circle(0, -44, 40)
    p.nostroke()
    p.fill(alpha('#FFFFFFFF', 0.35))
    p.ellipse(-26, -76, 24, 14)
    return p


LETTERS = list('おめでとうABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789')
LETTER_COLOURS = ['#FFFF8FB1', '#FFFFD23C', '#FF8FD86A', '#FF7FC8F5', '#FFC3A8F5', '#FFFFA84A']
PLATES = [('round', 'おめでとう'), ('oval', 'HAPPY\nBIRTHDAY'), ('heart', 'だいすき'), ('star', 'ありがとう'),
          ('square', 'おたんじょうび\nおめでとう'), ('round', 'Thank you'), ('oval', 'いつもありがとう'), ('heart', 'LOVE')]


def deco_pages():
    """The decoration pages: (title colour, item drawings and any text each carries)."""
    d, _upright = cup_items.decorations()
    fruit = [(fitted(drawn(f), 96), None) for f in d[0:12]]
    candles = [(fitted(drawn(f), 170), None) for f in d[56:63]] + [(fitted(drawn(f), 150), None) for f in d[77:84]]
    figures = [(fitted(drawn(f), 110), None) for f in d[44:56]]
    sweets = [(fitted(drawn(f), 90), None) for f in d[12:44] if f]
    plates = []
    for shape, text in PLATES:
        pen = Pen()
        with pen.at(0, -62):
            items.choc_plate(pen, shape)
        plates.append((pen, text))
    letters = [(letter_pen(ch, LETTER_COLOURS[k % len(LETTER_COLOURS)]), ch) for k, ch in enumerate(LETTERS)]
    return [('#FFFF6B8E', fruit), ('#FFFFB84A', candles), ('#FF8FC86A', figures), ('#FF8A5634', plates),
            ('#FF6AABDB', letters), ('#FFC699E3', sweets)]


def text_line(text, y, size, colour, width=180):
    rows = text.count('\n') + 1
    return ('text text="%s" size=%d bold=true color=%s align=center width=%d height=%d x=%d y=%s'
            % (text.replace('\n', '\\n'), size, colour, width, rows * size * 1.35, -width / 2, fmt(y - rows * size * 0.7)))


def deco_symbols(pages):
    out = []
    for k, (_, entries) in enumerate(pages):
        places = []
        for n, (pen, text) in enumerate(entries):
            body, place = picture('S1_DecoArt%d_%d' % (k, n), [pen])
            out += [body, '']
            if text is None:
                places.append(place)
            elif k == 3:
                places.append([place, text_line(text, -62, 20 if len(text) > 6 else 24, '#FFFFF3E0')])
            else:
                places.append([place, text_line(text, -44, 44, '#FFFFFFFF', 80)])
        out += frames_clip('S1_Deco%d' % k, places,
                           'Page %d\'s decorations: n on frame n + 1, centred across and standing on the origin.' % k)
    return out


# ---------------------------------------------------------------- side designs and backgrounds


def tier_side(p, t, fn):
    w, h, ry, cy = TIERS[t]
    fn(p, W / 2, cy + h, w / 2, ry, t)


def pearls(p, cx, y, a, b, t):
    for k in range(-10, 11):
        u = k / 10.5
        x, yy = cx + a * u, y + b * (1 - u * u) ** 0.5 - 4
        p.fill('#FFFFFFFF')
        p.circle(x, yy, 7 - t)
        p.fill('#FFE8E0F0')
        p.circle(x + 1.5, yy + 1.5, 3)


def ribbon(colour):
    def draw(p, cx, y, a, b, t):
        p.fill(colour)
        p.path([('M', cx - a, y - 26), ('C', cx - a, y - 26 + b * 1.33, cx + a, y - 26 + b * 1.33, cx + a, y - 26),
                ('L', cx + a, y - 6), ('C', cx + a, y - 6 + b * 1.33, cx - a, y - 6 + b * 1.33, cx - a, y - 6), ('Z',)])
        if t == 0:
            with p.at(cx, y + b - 20, s=1.3):
                cup_items.bow(p, colour)
    return draw


def hearts(colour):
    def draw(p, cx, y, a, b, t):
        for k in range(-4, 5):
            u = k / 5
            p.fill(colour)
            p.heart(cx + a * u, y + b * (1 - u * u) ** 0.5 - 50 + 6 * t, 30 - 4 * t)
    return draw


def shells(colour):
    def draw(p, cx, y, a, b, t):
        for k in range(-12, 13):
            u = k / 12.5
            x, yy = cx + a * u, y + b * (1 - u * u) ** 0.5 - 6
            p.stroke(3, darker(colour, 0.2))
            p.fill(colour)
            p.ellipse(x - 12, yy - 12, 24, 20)
            p.nostroke()
    return draw


def flowers(p, cx, y, a, b, t):
    for k in range(-3, 4):
        u = k / 3.6
        with p.at(cx + a * u, y + b * (1 - u * u) ** 0.5 - 60, s=0.45):
            cup_items.flower(p, ['#FFFFFFFF', '#FFFF9FC0', '#FFFFE27A'][(k + t) % 3], '#FFFF9A2E')


def stars(p, cx, y, a, b, t):
    for k in range(-4, 5):
        u = k / 4.8
        p.fill(['#FFFFD23C', '#FFFFFFFF', '#FF7FC8F5'][(k + t) % 3])
        p.star(cx + a * u, y + b * (1 - u * u) ** 0.5 - 56, 14, 6)


SIDES = [None, pearls, ribbon('#FFFF6B8E'), shells('#FFFFFFFF'), hearts('#FFFF5C8A'), flowers, stars,
         ribbon('#FF6AABDB')]


def sides():
    out, places = [], []
    for n, fn in enumerate(SIDES):
        if fn is None:
            places.append('shape')
            continue
        pens = [drawn(tier_side, t, fn) for t in range(3)]
        body, place = picture('S1_SideArt%d' % n, pens)
        out += [body, '']
        places.append(place)
    lines = ['script 1 stop']
    for n, place in enumerate(places):
        lines += ['%s frames=%d' % (place, n + 1)] + (['end'] if place == 'shape' else [])
    return out + ['# Side designs over the tiers, one a frame; the first is none.',
                  'clip S1_Side frames=%d' % len(places)] + indent(lines) + ['end', '']


def bg_dots(p, c1, c2):
    p.linear(0, 0, 0, PICTURE_H, (0, lighter(c1, 0.3)), (1, c1))
    p.rect(0, 0, PICTURE_W, PICTURE_H)
    p.fill(alpha(c2, 0.6))
    for j, y in enumerate(range(30, PICTURE_H, 70)):
        for x in range(35 if j % 2 else 0, PICTURE_W + 35, 70):
            p.circle(x, y, 10)


def bg_stripes(p, c1, c2):
    p.fill(c1)
    p.rect(0, 0, PICTURE_W, PICTURE_H)
    p.fill(c2)
    for x in range(0, PICTURE_W, 64):
        p.rect(x, 0, 32, PICTURE_H)


def bg_sky(p):
    p.linear(0, 0, 0, PICTURE_H, (0, '#FF8FD0FF'), (1, '#FFE8F6FF'))
    p.rect(0, 0, PICTURE_W, PICTURE_H)
    for x, y, s in ((110, 140, 1.2), (600, 90, 1.0), (420, 230, 0.8), (80, 420, 0.9), (690, 380, 1.1)):
        with p.at(x, y, s=s):
            p.puffy([(-40, 0, 30), (0, -14, 40), (40, 0, 30)], '#FFFFFFFF')


def bg_night(p):
    p.linear(0, 0, 0, PICTURE_H, (0, '#FF2A2A6A'), (1, '#FF6A5AB0'))
    p.rect(0, 0, PICTURE_W, PICTURE_H)
    r = Rand(7)
    for _ in range(60):
        p.fill(r.pick(['#FFFFF3A0', '#FFFFFFFF', '#FFFFD23C']))
        p.star(r.range(0, PICTURE_W), r.range(0, PICTURE_H), r.range(5, 12), 2.5, n=4)
    p.fill('#FFFFF3A0')
    p.circle(640, 120, 50)
    p.fill('#FF3A3A80')
    p.circle(662, 104, 44)


def bg_party(p):
    p.linear(0, 0, 0, PICTURE_H, (0, '#FFFFF0D6'), (1, '#FFFFD6E0'))
    p.rect(0, 0, PICTURE_W, PICTURE_H)
    colours = ['#FFFF8FB1', '#FFFFD86B', '#FF8FDCB8', '#FF9FCBFF', '#FFC3A8F5']
    for row, base in enumerate((60, 150)):
        for k in range(14):
            x = -10 + k * 60 + row * 30
            t = x / PICTURE_W
            y = base + 60 * 4 * t * (1 - t)
            p.fill(colours[(k + row) % 5])
            p.poly([(x - 18, y), (x + 18, y), (x, y + 34)])
    for x, y, c in ((70, 520, '#FFFF6B8E'), (700, 470, '#FF7FC8F5'), (640, 640, '#FFFFD23C'), (120, 700, '#FF8FD86A')):
        p.fill(c)
        p.ellipse(x - 34, y - 44, 68, 84)
        p.fill(alpha('#FFFFFFFF', 0.5))
        p.ellipse(x - 20, y - 32, 14, 22)


def bg_gingham(p):
    p.fill('#FFFFFFFF')
    p.rect(0, 0, PICTURE_W, PICTURE_H)
    p.fill(alpha('#FFFF7F9E', 0.35))
    for k in range(0, PICTURE_W, 60):
        p.rect(k, 0, 30, PICTURE_H)
    for k in range(0, PICTURE_H, 60):
        p.rect(0, k, PICTURE_W, 30)


BACKGROUNDS = [lambda p: bg_dots(p, '#FFFFD6E2', '#FFFFFFFF'), bg_party, bg_sky,
               lambda p: bg_stripes(p, '#FFFFF6D8', '#FFFFE8A8'), bg_night, bg_gingham,
               lambda p: bg_dots(p, '#FFC8EAD8', '#FFFFFFFF')]


def backgrounds():
    return picture_frames('S1_Bg', 'S1_BgArt', BACKGROUNDS, W, PICTURE_H, 'Backgrounds of the finished picture, one a frame.')


def pieces():
    out = ["# The cake game's pieces.", '']
    out += sponges()
    cream_lines, cream_pens = creams()
    out += cream_lines
    pages = deco_pages()
    out += deco_symbols(pages)
    out += sides()
    out += backgrounds()
    return out, dict(creams=cream_pens, pages=pages)


# ---------------------------------------------------------------- the scene


def tile_pen(w, h, edge='#FFFFC2D4'):
    p = Pen()
    p.fill('#26A0405A')
    p.roundrect(-w / 2, 5, w, h, 18)
    p.stroke(4, edge)
    p.linear(0, 0, 0, h, (0, '#FFFFFFFF'), (1, '#FFFFF4F8'))
    p.roundrect(-w / 2, 0, w, h, 18)
    p.nostroke()
    return p


def select_menu(art):
    """The strip: tiles item0..19 across all frames; sponges rise in on "toCake", creams on "toCream"."""
    out = [shape_block('S1_StripTile', tile_pen(TILE, TILE)), '']
    lines = ['label 1 toCake', 'label 9 toCream', 'script 8 stop', 'script 16 stop']
    for n in range(20):
        lines.append('place name=item%d symbol=S1_StripTile x=%d' % (n, 14 + TILE / 2 + n * PITCH))
    for n in range(20):
        x = 14 + TILE / 2 + n * PITCH
        w, h, ry, _ = TIERS[2]  # the top tier's shape: the tallest for its width
        body, place = icon('S1_SpongeIcon%d' % n, [drawn(items.draw_sponge, n, w, h, ry)], 100, x, TILE / 2)
        out += [body, '']
        lines.append('%s layer=1 frames=1-8 alpha=0 key %d tween key %d alpha=1' % (place, 2 + n % 3, 6 + n % 3))
        body, place = icon('S1_CreamIcon%d' % n, [art['creams'][n]], 90, x, TILE / 2)
        out += [body, '']
        lines.append('%s layer=1 frames=9-16 alpha=0 key %d tween key %d alpha=1' % (place, 10 + n % 3, 14 + n % 3))
    return out + ['# The strip of sponges and creams.', 'clip S1_SelectMenu frames=16'] + indent(lines) + ['end', '']


def deco_page(k, entries, colour):
    out = [shape_block('S1_DecoTile%d' % k, tile_pen(DECO_TILE, DECO_TILE, lighter(colour, 0.4))), '']
    lines = []
    for n, (pen, text) in enumerate(entries):
        x = 12 + DECO_TILE / 2 + n * DECO_PITCH
        lines.append('place name=item%d symbol=S1_DecoTile%d x=%d' % (n, k, x))
        x0, y0, x1, y1 = pen.bounds()
        s = min(80 / (x1 - x0), 80 / (y1 - y0))
        body, place = picture('S1_DecoIcon%d_%d' % (k, n), [pen], s, x, DECO_TILE / 2 + (y1 - y0) * s / 2)
        out += [body, '']
        lines.append(place + ' layer=1')
        if text:
            size = 30 if k == 4 else 11
            cy = DECO_TILE / 2 + (y1 - y0) * s / 2 - (44 if k == 4 else 62) * s
            lines.append('text layer=2 text="%s" size=%d bold=true color=#FFFFFFFF align=center width=90 height=%d x=%d y=%s'
                         % (text.replace('\n', '\\n'), size, size * 3, x - 45, fmt(cy - size * (0.7 if '\n' not in text else 1.4))))
    out += ['clip S1_DecoContent%d' % k] + indent(lines) + ['end', '']
    page = ['label 1 hidden', 'label 2 disappear', 'label 8 appear', 'script 1 stop', 'script 7 stop', 'script 13 stop',
            'place name=content symbol=S1_DecoContent%d y=200 key 2 y=0 tween key 7 y=200 key 8 tween key 13 y=0' % k]
    return out + ['# Decoration page %d: "appear" rises from below, "disappear" sinks.' % k,
                  'clip S1_DecoPage%d frames=13' % k] + indent(page) + ['end', '']


# The item each page's tab shows (the first, unless another tells the page better): the plates'
# heart reads as chocolate where a round plate would be a ball.
TAB_ITEM = {3: 2}


def tabs(pages):
    out, lines = [], ['script 1 stop']
    n = len(pages)
    for k, (colour, entries) in enumerate(pages):
        x = 64 + k * 128
        face = Pen()
        pill(face, 116, 56, '#30A0405A', 4, 4, lighter(colour, 0.35), colour)
        pen, text = entries[TAB_ITEM.get(k, 0)]
        body, place = icon('S1_TabIcon%d' % k, [pen], 40, 0, 0)
        # a letter keeps its letter; longer writing would not read at this size
        writing = [text_line(text, 0, 26, '#FFFFFFFF', 40)] if text and len(text) == 1 else []
        out += [body, '', 'clip S1_BtnMenu%d base=CButton' % k] + indent(inline(face) + [place] + writing) + ['end', '']
        lines.append('place name=btnMenu%d symbol=S1_BtnMenu%d layer=1 x=%d y=28' % (k, k, x))
        # the open page's tab stands in a halo of its colour, on the white bar
        mark = Pen()
        mark.fill(alpha(darker(colour, 0.1), 0.85))
        mark.roundrect(x - 64, -7, 128, 72, 24)
        mark.fill('#FFFFFFFF')
        mark.roundrect(x - 60, -3, 120, 64, 20)
        lines += inline(mark, 'frames=%d' % (k + 1))
    return out + ['# The tabs of the decoration pages; frame k + 1 marks page k.',
                  'clip S1_DecoTabs frames=%d' % n] + indent(lines) + ['end', '']


def cake():
    lines = ['place name=bg symbol=S1_Bg']
    stand = Pen()
    stand.fill('#FFF4ECF8')
    stand.roundrect(344, 720, 80, 90, 10)
    stand.ellipse(264, 794, 240, 40)
    stand.fill('#30603040')
    stand.ellipse(84, 676, 600, 90)
    stand.stroke(5, '#FFE0D0E6')
    stand.linear(0, 660, 0, 740, (0, '#FFFFFFFF'), (1, '#FFF0E8F4'))
    stand.ellipse(94, 660, 580, 84)
    stand.nostroke()
    lines += inline(stand, 'layer=1')
    shadow = Pen()
    shadow.fill('#40603040')
    shadow.ellipse(134, 654, 500, 64)
    lines += inline(shadow, 'name=shadow layer=2 visible=false')
    for t in range(3):
        x, y = tier_box(t)
        cx = x - items.CreamShape.PAD
        cy = y - items.CreamShape.PAD
        lines.append('place name=cake%d symbol=S1_Tier%d layer=%d x=%d y=%d visible=false' % (t, t, 3 + 2 * t, x, y))
        lines.append('place name=cream%d symbol=S1_Layer layer=%d x=%d y=%d' % (t, 4 + 2 * t, cx, cy))
    lines.append('place name=side symbol=S1_Side layer=10')
    lines.append('place name=deco symbol=S1_Layer layer=11')
    return ['# The cake in the picture\'s coordinates (768 x 900).', 'clip S1_Cake'] + indent(lines) + ['end', '']


SECTIONS = [('select', 1, 12), ('deco', 13, 24), ('side', 25, 36), ('bg', 37, 48), ('finish', 49, 72)]
BANNERS = {'select': 'スポンジとクリームをのせよう', 'deco': 'すきにかざろう！', 'side': 'まわりをえらんでね',
           'bg': 'はいけいをえらんでね', 'finish': 'できあがり！'}


def kitchen():
    """The party table below the cake, honey wood under a lace runner; the cake's own background
    covers the rest of the screen."""
    h = H - KITCHEN_Y
    p = Pen()
    p.linear(0, 0, 0, h, (0, '#FFF6C48E'), (1, '#FFE8A46C'))
    p.rect(0, 0, W, h)
    p.fill('#40B0703C')
    for y in (72, 118):
        p.rect(0, y, W, 3)
    # the runner: a pink band with a white lace edge hanging over the front
    p.fill('#FFFFE3EC')
    p.rect(0, 0, W, 30)
    p.fill('#FFFFFFFF')
    for x in range(0, W + 24, 24):
        p.circle(x, 34, 12)
    p.rect(0, 0, W, 34)
    p.fill('#FFFFC2D4')
    for x in range(0, W + 24, 24):
        p.circle(x, 36, 3.5)
    p.rect(0, 10, W, 4)
    return bitmap_block('S1_KitchenArt', p, W, h)


def banners():
    out = []
    for section, text in BANNERS.items():
        p = Pen()
        pill(p, 520, 72, '#30A0405A', 6, 5, '#FFFFA8C4', '#FFFF6B96')
        body, place = picture('S1_BannerArt_%s' % section, [p])
        out += [body, '', 'clip S1_Banner_%s' % section] + indent([
            place, 'text text="%s" size=32 bold=true color=#FFFFFFFF align=center width=500 height=48 x=-250 y=-24' % text]) + [
            'end', '']
    return out


def strip_bar(y, h):
    p = Pen()
    p.fill('#30A0405A')
    p.rect(0, y - 6, W, h + 6)
    p.fill('#E6FFFFFF')
    p.rect(0, y, W, h)
    p.fill('#FFFFC2D4')
    for x in range(0, W + 32, 32):
        p.circle(x, y, 10)
    return p


def guides():
    body, place = picture('S1_HandArt', [drawn(pointing_hand)])
    out = [body, '']
    arrow = Pen()
    arrow.fill('#C0FF6B96')
    arrow.poly([(-24, 0), (0, -36), (24, 0), (10, 0), (10, 30), (-10, 30), (-10, 0)])
    a_body, a_place = picture('S1_UpArrowArt', [arrow])
    out += [a_body, '']
    # up from the strip onto the cake
    out += ['clip S1_SelectDesc frames=30'] + indent([
        a_place + ' x=%d y=%d alpha=0 key 6 alpha=1 tween key 20 y=%d alpha=0' % (384 - 24, 820, 720),
        place + ' x=%d y=%d tween key 20 y=%d tween key 30 y=%d' % (330, 930, 760, 760)]) + ['end', '']
    swipe = [place + ' x=%d y=%d tween key 20 x=%d tween key 30 x=%d' % (520, 420, 240, 240)]
    out += ['clip S1_SwipeGuide frames=30'] + indent(swipe) + ['end', '']
    out += ['clip S1_DecoGuide frames=30'] + indent([
        place + ' x=%d y=%d tween key 20 y=%d tween key 30 y=%d' % (200, 960, 560, 560)]) + ['end', '']
    return out


def pull_hint():
    """Chevrons over the strip that light up one after another, upwards, over and over: pieces
    come out of the strip by a pull up onto the stand."""
    chevron = Pen()
    chevron.nofill()
    chevron.stroke(7, '#FFFF7FA6')
    chevron.path([('M', -24, 9), ('L', 0, -8), ('L', 24, 9)])
    body, place = picture('S1_ChevronArt', [chevron])
    lines = ['place symbol=S1_Chevron layer=%d y=%d alpha=0.25 tween key %d alpha=1 tween key %d alpha=0.25'
             % (k, -16 * k, 2 + 5 * k, 10 + 5 * k) for k in range(3)]
    return [body, '', 'clip S1_Chevron'] + indent([place]) + ['end', '', '# Over the strip while the tiers are built.',
                                                           'clip S1_PullHint frames=24'] + indent(lines) + ['end', '']


def next_glow():
    """Rings that swell and fade behind the next button, over and over: the way on, once there
    is something to choose or see."""
    ring = Pen()
    ring.nofill()
    ring.stroke(6, '#FFFF8FB1')
    ring.circle(0, 0, 44)
    body, place = picture('S1_NextRingArt', [ring])
    lines = ['place symbol=S1_NextRing tween key 20 scale=1.5 alpha=0',
             'place symbol=S1_NextRing layer=1 frames=9-28 alpha=0.7 tween key 28 scale=1.4 alpha=0']
    return [body, '', '# A ring about its middle.', 'clip S1_NextRing'] + indent([place]) + ['end', '',
            '# Behind the next button in the side, background and finish steps.',
            'clip S1_NextGlow frames=28'] + indent(lines) + ['end', '']


def nav_icon(direction):
    def draw(p):
        p.fill('#FFFFFFFF')
        if direction == 'next':
            p.poly([(-14, -22), (20, 0), (-14, 22)])
        else:
            s = 1 if direction == 'right' else -1
            p.poly([(-10 * s, -20), (14 * s, 0), (-10 * s, 20)])
    return draw


def main_scene():
    lines = []
    for name, first, last in SECTIONS:
        lines.append('label %d %s' % (first, name))
        lines.append('script %d stop' % last)
    lines.append('place symbol=S1_KitchenArt y=%d' % KITCHEN_Y)
    for name, first, last in SECTIONS:
        lines.append('place symbol=S1_Banner_%s layer=8 frames=%d-%d x=384 y=-60 tween key %d y=150 tween key %d y=140'
                     % (name, first, last, first + 6, first + 9))
    lines.append('place name=cake symbol=S1_Cake layer=2 y=%d' % CAKE_Y)
    lines += inline(strip_bar(STRIP_Y - 24, H - STRIP_Y + 24), 'layer=4 frames=1-12 y=200 tween key 6 y=0')
    lines.append('place name=selectMenu symbol=S1_SelectMenu layer=5 frames=1-12 y=%d' % STRIP_Y)
    lines.append('place name=selectDesc symbol=S1_SelectDesc layer=9 frames=1-12')
    lines.append('place symbol=S1_PullHint layer=3 frames=1-12 x=384 y=%d' % (STRIP_Y - 44))
    lines += inline(strip_bar(TABS_Y - 10, H - TABS_Y + 10), 'layer=4 frames=13-24 y=200 tween key 18 y=0')
    lines.append('place name=decoMenu symbol=S1_DecoTabs layer=6 frames=13-24 y=%d' % (TABS_Y - 4))
    for k in range(len(PAGES_SEEN)):
        lines.append('place name=decoMenu%d symbol=S1_DecoPage%d layer=5 frames=13-24 y=%d' % (k, k, PAGE_Y))
    lines.append('place name=decoGuide symbol=S1_DecoGuide layer=9 frames=13-24')
    lines.append('place name=sideGuide symbol=S1_SwipeGuide layer=9 frames=25-36')
    lines.append('place name=bgGuide symbol=S1_SwipeGuide layer=9 frames=37-48')
    for name, x in (('Left', 60), ('Right', 708)):
        lines.append('place name=%sButton symbol=S1_%sIn layer=7 frames=25-48 x=%d y=480 scale=0 tween key 30 scale=1'
                     % (name.lower(), name, x))
    lines.append('place symbol=S1_NextGlow layer=6 frames=25-72 x=700 y=66')
    lines.append('place name=nextButton symbol=S1_NextIn layer=7 frames=13-72 x=700 y=66 scale=0 tween key 18 scale=1')
    lines.append('place name=crackerL symbol=S1_CrackerL layer=9 frames=49-72 x=104 y=884 scale=1.3')
    lines.append('place name=crackerR symbol=S1_CrackerR layer=9 frames=49-72 x=664 y=884 scale=1.3')
    return ['# The scene "main" of the cake game, placed as `main` on the sub-game clip.',
            '# Sections: select (the tiers), deco, side, bg, finish; each plays its entry and stops.',
            'clip S1_MainScene frames=72'] + indent(lines) + ['end', '']


PAGES_SEEN = []


def scene(art):
    PAGES_SEEN[:] = art['pages']
    out = ['# The cake game\'s scene "main".',
           '', '# An empty layer that code fills (creams, decorations).', 'clip S1_Layer', 'end', '']
    out += [kitchen(), '']
    out += banners() + guides() + pull_hint() + next_glow()
    for name in ('Next', 'Left', 'Right'):
        out += round_button('S1_Btn%s' % name, '#FFFF8FB1', nav_icon(name.lower()), r=40)
        out += growing_in('S1_%sIn' % name, 'a_btn%s' % name, 'S1_Btn%s' % name)
    out += select_menu(art)
    for k, (colour, entries) in enumerate(art['pages']):
        out += deco_page(k, entries, colour)
    out += tabs(art['pages'])
    out += cake()
    out += main_scene()
    return out


FACTS = """#pragma once
// What the cake game's art holds, for the code that must agree with it: the strip's items (a
// sponge and a cream on each tile), the tiers, the cream colours, the decoration pages and the
// area over the cake where decorations stand.
#include <array>
#include <cstdint>

#include "runtime/geom.h"

namespace s1art {

inline constexpr int SELECT_NUM = %(select)d;  // tiles on the strip: sponge n, then cream n
inline constexpr int TIER_NUM = %(tiers)d;
inline constexpr int DECO_PAGE_NUM = %(pages)d;
// Decorations on each page, item0 onwards.
inline constexpr std::array<int, DECO_PAGE_NUM> DECO_NUM = {%(decos)s};

// RGB, the cream of strip tile n.
inline constexpr std::array<std::uint32_t, SELECT_NUM> CREAM_COLORS = {
%(colours)s};

// In the cake's coordinates.
inline constexpr rt::Rect DECO_RECT{%(area)s};

}  // namespace s1art
"""


def facts(art):
    """The generated header the cake game's code reads."""
    if len(items.SPONGES) != len(items.CREAM_COLORS):
        raise SystemExit("s1_art: the strip shows a sponge and a cream on each tile; their counts differ")
    colours = ["0x%06X" % c for c in items.CREAM_COLORS]
    rows = ["    " + ", ".join(colours[k:k + 10]) + "," for k in range(0, len(colours), 10)]
    return FACTS % dict(
        select=len(items.SPONGES),
        tiers=len(TIERS),
        pages=len(art["pages"]),
        decos=", ".join(str(len(entries)) for _, entries in art["pages"]),
        colours="\n".join(rows).rstrip(","),
        area=", ".join(str(v) for v in DECO_RECT),
    )


def outputs():
    piece_lines, art = pieces()
    return {
        "assets/s1/s1_pieces.clips": "\n".join(piece_lines),
        "assets/s1/s1_main.clips": "\n".join(scene(art)),
        "src/games/s1/S1_Art.h": facts(art),
    }
