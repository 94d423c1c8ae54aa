#!/usr/bin/python3
"""The worked example of tests/system/SystemTest.cpp (one junction, three
traverses, all aimed at J on the junction direction J->K), computed by hand
from the junction-point method as the survey courses give it, independently
of the program: per traverse the junction bearing through its n angles,
the mean with weights 1/n; per traverse J from its angles corrected to the
mean, the mean with weights 1/[S]; then each traverse adjusted as a link
traverse (angles equally, increments in proportion to the lengths).
Prints the values the test holds. Run: python3 worked_example.py
"""
import math
ctrl = {'A0': (6210.400, 3150.200), 'A': (6000.000, 3000.000), 'B0': (5200.000, 4700.100),
        'B': (5500.300, 4200.700), 'C0': (6900.000, 4600.000), 'C': (6600.500, 4100.200)}
sheets = {
 't1.txt': (['A0','A','1','2','J','K'], [(82,2,56),(146,3,9),(174,12,32),(175,55,45)], [237.421,271.995,285.920]),
 't2.txt': (['B0','B','3','J','K'], [(193,56,39),(184,48,40),(293,58,58)], [311.464,340.785]),
 't3.txt': (['C0','C','4','5','J','K'], [(164,16,17),(154,59,34),(186,0,42),(49,25,4)], [247.841,252.617,219.346]),
}
def brg(a,b):
    return math.degrees(math.atan2(b[1]-a[1], b[0]-a[0])) % 360
def deg(t): return t[0]+t[1]/60+t[2]/3600
def carry(names, angles, lengths, v, start, a0):
    a = a0; x, y = start
    for s, ang in enumerate(angles):
        a = (a + 180 + deg(ang) + v) % 360
        if s < len(lengths):
            x += lengths[s]*math.cos(math.radians(a)); y += lengths[s]*math.sin(math.radians(a))
    return a, (x, y)
def dms(a):
    t = round(a*36000); return f"{t//36000} {t%36000//600:02d} {(t%600)/10:04.1f}"
est = {}
for k,(names, angles, lengths) in sheets.items():
    a0 = brg(ctrl[names[0]], ctrl[names[1]])
    aJ, _ = carry(names, angles, lengths, 0, ctrl[names[1]], a0)
    est[k] = (aJ, len(angles), sum(lengths))
base = est['t1.txt'][0]
num = sum((1/n)*(((a-base+180)%360)-180) for a,n,_ in est.values()); den = sum(1/n for a,n,_ in est.values())
mean = (base + num/den) % 360
print("mean bearing", dms(mean), mean)
X=Y=W=0
pos={}
for k,(names, angles, lengths) in sheets.items():
    a,n,S = est[k]
    f = ((a-mean+180)%360)-180
    _, (x,y) = carry(names, angles, lengths, -f/n, ctrl[names[1]], brg(ctrl[names[0]], ctrl[names[1]]))
    pos[k]=(x,y)
    print(k, "bearing", dms(a), "n", n, "X %.3f Y %.3f [S] %.3f" % (x,y,S))
    X += x/S; Y += y/S; W += 1/S
J = (X/W, Y/W)
print("J %.4f %.4f" % J)
# final link adjustment
for k,(names, angles, lengths) in sheets.items():
    start = ctrl[names[1]]; a0 = brg(ctrl[names[0]], start)
    aend, _ = carry(names, angles, lengths, 0, start, a0)
    fb = ((aend-mean+180)%360)-180
    v = -fb/len(angles)
    a = a0; pts=[start]; incs=[]
    for s, ang in enumerate(angles[:-1]):
        a = (a+180+deg(ang)+v)%360
        incs.append((lengths[s]*math.cos(math.radians(a)), lengths[s]*math.sin(math.radians(a))))
    P = sum(lengths)
    fx = sum(i[0] for i in incs) - (J[0]-start[0]); fy = sum(i[1] for i in incs) - (J[1]-start[1])
    x,y = start
    out=[]
    for s,(dx,dy) in enumerate(incs[:-1]):
        x += dx - fx*lengths[s]/P; y += dy - fy*lengths[s]/P
        out.append((names[s+2], x, y))
    print(k, "fb\"=%.1f" % (fb*3600), "fx %.3f fy %.3f" % (fx,fy), ["%s %.3f %.3f" % o for o in out])
