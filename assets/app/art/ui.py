from lib import *
# Shared look of buttons: a pill with a darker base (pressed buttons scale, option letter "a").
def pill_button(sym, w, h, label, top, bottom, edge, size=None, icon=None, text_color='#FFFFFFFF'):
    size = size or int(h*0.42)
    r=h/2
    L=['clip %s base=CButton'%sym]
    body=['fill solid %s'%edge, 'roundrect %s %s %s %s %s'%(f(-w/2),f(-h/2+6),f(w),f(h),f(r)),
          'fill linear 0 %s 0 %s 0:%s 1:%s'%(f(-h/2),f(h/2),top,bottom),
          'stroke 5 #FFFFFFFF',
          'roundrect %s %s %s %s %s'%(f(-w/2),f(-h/2),f(w),f(h),f(r)),
          'stroke none',
          'fill solid #55FFFFFF',
          'roundrect %s %s %s %s %s'%(f(-w/2+r*0.6),f(-h/2+5),f(w-r*1.2),f(h*0.18),f(h*0.09))]
    L+=block('shape name=face', body)
    if icon: L+=block('shape name=icon x=%s'%f(-w/2+h*0.55), icon)
    tx=-w/2 + (h*0.7 if icon else 0)
    tw=w - (h*0.8 if icon else 0)
    L.append('  text name=caption text="%s" size=%d bold=true color=%s align=center width=%s height=%s x=%s y=%s'%(
        label,size,text_color,f(tw),f(size*1.5),f(tx),f(-size*0.78)))
    L.append('end')
    return '\n'.join(L)+'\n'

def round_button(sym, r, top, bottom, icon, label=None, label_color='#FF8A5A44'):
    L=['clip %s base=CButton'%sym]
    body=['fill solid #33000000','circle 0 6 %s'%f(r),
          'fill linear 0 %s 0 %s 0:%s 1:%s'%(f(-r),f(r),top,bottom),
          'stroke 5 #FFFFFFFF','circle 0 0 %s'%f(r),'stroke none',
          'fill solid #55FFFFFF','ellipse %s %s %s %s'%(f(-r*0.6),f(-r*0.85),f(r*1.2),f(r*0.5))]
    L+=block('shape name=face', body)
    L+=block('shape name=icon', icon)
    if label:
        L.append('  text name=caption text="%s" size=17 bold=true color=%s align=center width=140 height=26 x=-70 y=%s'%(label,label_color,f(r+4)))
    L.append('end')
    return '\n'.join(L)+'\n'

def house_icon(s=1, color='#FFFFFFFF'):
    k=lambda v:f(v*s)
    return ['fill solid %s'%color,
            'polygon %s %s %s %s %s %s'%(k(-26),k(-2),k(0),k(-26),k(26),k(-2)),
            'roundrect %s %s %s %s %s'%(k(-18),k(-6),k(36),k(28),k(4)),
            'fill solid #40000000','roundrect %s %s %s %s %s'%(k(-6),k(6),k(12),k(16),k(3))]
def arrow_icon(direction, s=1, color='#FFFFFFFF'):
    d=1 if direction=='right' else -1
    k=lambda v:f(v*s)
    return ['fill solid %s'%color,
            'path M %s %s L %s %s L %s %s Z'%(k(-10*d),k(-22),k(16*d),k(0),k(-10*d),k(22))]
def gear_icon(s=1,color='#FFFFFFFF'):
    import math
    pts=[]
    for i in range(16):
        a=math.radians(i*22.5); r=28 if i%2==0 else 20
        pts+=[r*math.cos(a)*s, r*math.sin(a)*s]
    return ['fill solid %s'%color,'polygon '+' '.join(f(p) for p in pts),
            'fill solid #FF7EC8FF','circle 0 0 %s'%f(9*s)]
def check_icon(s=1,color='#FFFFFFFF'):
    k=lambda v:f(v*s)
    return ['stroke %s %s'%(k(9),color),'fill none','path M %s %s L %s %s L %s %s'%(k(-16),k(0),k(-4),k(12),k(18),k(-12)),'stroke none']
def cross_icon(s=1,color='#FFFFFFFF'):
    k=lambda v:f(v*s)
    return ['stroke %s %s'%(k(9),color),'fill none','path M %s %s L %s %s'%(k(-13),k(-13),k(13),k(13)),'path M %s %s L %s %s'%(k(13),k(-13),k(-13),k(13)),'stroke none']

def glow_bitmap(sym, size, color, core='#FFFFFFFF'):
    c=size/2
    return '\n'.join(['bitmap %s width=%d height=%d smoothing=true'%(sym,size,size),
        '  fill radial %s %s %s 0:%s 0.35:%s 0.75:%s 1:%s'%(f(c),f(c),f(c),core,color,color,'#00'+color[3:]),
        '  circle %s %s %s'%(f(c),f(c),f(c)),'end'])+'\n'

PINK=('#FFFF9EC0','#FFF0709E','#FFC24C78')
MINT=('#FF8FE3C4','#FF3FBF93','#FF2B8C6B')
SKY=('#FF9ED8FF','#FF4FA8F0','#FF2F7CC4')
SUN=('#FFFFD36B','#FFFFA63C','#FFD97C1E')
LILAC=('#FFD1B8FF','#FFA07CF0','#FF7653C4')
CHOC=('#FFB07850','#FF7B4A2E','#FF55311C')
