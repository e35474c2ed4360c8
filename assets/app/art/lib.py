# helpers for writing .clips text
import math
def f(v):
    if abs(v-round(v))<1e-6: return str(int(round(v)))
    return ('%.1f'%v)
def star(cx,cy,ro,ri,n=5,rot=-90):
    pts=[]
    for i in range(2*n):
        a=math.radians(rot+i*180/n); r=ro if i%2==0 else ri
        pts+= [cx+r*math.cos(a), cy+r*math.sin(a)]
    return 'polygon '+' '.join(f(p) for p in pts)
def heart(cx,cy,s):
    # heart of width ~2s, top at cy-0.6s, point at cy+s
    return ('path M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z' % tuple(f(v) for v in (
        cx, cy+s,
        cx-1.3*s, cy+0.1*s, cx-0.9*s, cy-1.0*s, cx, cy-0.45*s,
        cx+0.9*s, cy-1.0*s, cx+1.3*s, cy+0.1*s, cx, cy+s)))
def scallops(x0,x1,y,r,colors):
    out=[]; n=int(round((x1-x0)/(2*r)))
    for i in range(n):
        out.append('fill solid %s'%colors[i%len(colors)])
        out.append('circle %s %s %s'%(f(x0+r+2*i*r),f(y),f(r)))
    return out
def stripes(x0,x1,y0,y1,w,colors):
    out=[]; i=0; x=x0
    while x<x1-0.1:
        out.append('fill solid %s'%colors[i%len(colors)])
        out.append('rect %s %s %s %s'%(f(x),f(y0),f(min(w,x1-x)),f(y1-y0)))
        x+=w;i+=1
    return out
def dots(x0,y0,x1,y1,step,r,color,seed=1):
    import random
    rnd=random.Random(seed); out=['fill solid %s'%color]
    y=y0;row=0
    while y<y1:
        x=x0+(step/2 if row%2 else 0)
        while x<x1:
            out.append('circle %s %s %s'%(f(x+rnd.uniform(-6,6)),f(y+rnd.uniform(-6,6)),f(r*rnd.uniform(0.7,1.2))))
            x+=step
        y+=step*0.8;row+=1
    return out
def block(head, lines, indent='  '):
    return [indent+head]+[indent+'  '+l for l in lines]+[indent+'end']

import os
# The library files are written beside this folder, in assets/app.
def OUT(name):
    return os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), name)
