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
junction_method = {'J': J}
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
    # The table of the traverses: n, [S], fb against 20" x sqrt(n), f(abs)
    # cut down to whole millimetres and 1 : N = [S] / f(abs).
    n = len(angles); fabs = math.floor(math.hypot(fx, fy) * 1000) / 1000
    print(k, "table: n %d [S] %.3f fb %.1f tolerance %.1f f(abs) %.3f 1 : %.0f"
          % (n, P, fb * 3600, 20 * math.sqrt(n), fabs, P / fabs))
    for name, x, y in out:
        junction_method[name] = (x, y)
first_sheets, first_ctrl = dict(sheets), dict(ctrl)


# The second example: two junctions J1, J2 joined by the traverse t3
# (J1-M1-J2); at each junction every traverse aims at the neighbouring
# station of another one, round the three, so the junction directions come
# through the angles of the other sheets; t3 is walked backwards from J2
# when it is J1's estimate. Successive approximation (junction after
# junction) until 0.1" and 1 mm.
print()
ctrl2 = {'A0': (0, -400), 'A1': (0, -300), 'B0': (-400, 0), 'B1': (-300, 0),
         'C0': (0, 700), 'C1': (0, 600), 'D0': (400, 300), 'D1': (300, 300)}
sheets2 = {
 't1.txt': (['A0', 'A1', 'P', 'J1', 'Q'], [(180, 0, 7), (179, 59, 56), (270, 0, 3)], [150.004, 149.993]),
 't2.txt': (['B0', 'B1', 'Q', 'J1', 'M1'], [(179, 59, 54), (180, 0, 5), (269, 59, 58)], [149.996, 150.008]),
 't3.txt': (['P', 'J1', 'M1', 'J2', 'R1'], [(180, 0, 4), (179, 59, 57), (180, 0, 6)], [150.005, 149.994]),
 't4.txt': (['C0', 'C1', 'R1', 'J2', 'S1'], [(180, 0, 5), (180, 0, 2), (269, 59, 53)], [150.007, 150.002]),
 't5.txt': (['D0', 'D1', 'S1', 'J2', 'M1'], [(179, 59, 57), (180, 0, 4), (270, 0, 5)], [149.991, 150.006]),
}
junctions = ['J1', 'J2']


def reduce180(a):
    return ((a + 180) % 360) - 180


ends = {j: [] for j in junctions}
for k, (names, angles, lengths) in sheets2.items():
    if names[1] in ends:
        ends[names[1]].append((k, True, names[0], names[2], deg(angles[0])))
    if names[-2] in ends:
        ends[names[-2]].append((k, False, names[-1], names[-3], -deg(angles[-1])))


def offset(j, k, aim):
    ref = ends[j][0][2]
    reached = {ref: 0.0}
    queue = [ref]
    while queue:
        at = queue.pop(0)
        for (t, _, o, n, d) in ends[j]:
            if t == k:
                continue
            nxt = (n, reached[at] + d) if o == at else (o, reached[at] - d) if n == at else None
            if nxt and nxt[0] not in reached:
                reached[nxt[0]] = nxt[1] % 360
                queue.append(nxt[0])
    return reached[aim]


value = {}


def end_data(k, at_start):
    names = sheets2[k][0]
    station, aim = (names[1], names[0]) if at_start else (names[-2], names[-1])
    if station in ctrl2:
        return ctrl2[station], brg(ctrl2[station], ctrl2[aim])
    b, p = value[station]
    return p, (b + offset(station, k, aim)) % 360


def walked(k, at_start):
    names, angles, lengths = sheets2[k]
    if not at_start:
        return names, angles, lengths
    return names[::-1], [(360 - a[0], -a[1], -a[2]) for a in angles[::-1]], lengths[::-1]


def estimates(j, known):
    out = []
    for (k, at_start, o, n, d) in ends[j]:
        names = sheets2[k][0]
        other = names[-2] if at_start else names[1]
        if other == j or not (other in ctrl2 or other in known):
            continue
        wn, wa, wl = walked(k, at_start)
        start, b = end_data(k, not at_start)
        a, _ = carry(wn, wa, wl, 0, start, (b + 180) % 360)
        out.append((k, at_start, (a - offset(j, k, o)) % 360, len(wa), sum(wl)))
    return out


def update(j, known):
    es = estimates(j, known)
    base = es[0][2]
    mean = (base + sum(reduce180(e[2] - base) / e[3] for e in es) / sum(1 / e[3] for e in es)) % 360
    X = Y = W = 0
    for (k, at_start, b, n, S) in es:
        wn, wa, wl = walked(k, at_start)
        start, bb = end_data(k, not at_start)
        _, (x, y) = carry(wn, wa, wl, -reduce180(b - mean) / n, start, (bb + 180) % 360)
        X += x / S; Y += y / S; W += 1 / S
    old = value.get(j)
    value[j] = (mean, (X / W, Y / W))
    if old is None:
        return 0, 0
    return abs(reduce180(mean - old[0])), max(abs(X / W - old[1][0]), abs(Y / W - old[1][1]))


def link(names, angles, lengths, start, a0, end, bend):
    """A traverse between fixed ends as the compute adjusts it: the angular
    misclosure and the new points' lines."""
    aend, _ = carry(names, angles, lengths, 0, start, a0)
    fb = reduce180(aend - bend)
    v = -fb / len(angles)
    a = a0; incs = []
    for s, ang in enumerate(angles[:-1]):
        a = (a + 180 + deg(ang) + v) % 360
        incs.append((lengths[s] * math.cos(math.radians(a)), lengths[s] * math.sin(math.radians(a))))
    P = sum(lengths)
    fx = sum(i[0] for i in incs) - (end[0] - start[0]); fy = sum(i[1] for i in incs) - (end[1] - start[1])
    x, y = start
    out = []
    for s, (dx, dy) in enumerate(incs[:-1]):
        x += dx - fx * lengths[s] / P; y += dy - fy * lengths[s] / P
        out.append("%s %.3f %.3f" % (names[s + 2], x, y))
    return fb, out


known = set()
order = []
while len(order) < len(junctions):
    for j in junctions:
        if j not in known and estimates(j, known):
            update(j, known); known.add(j); order.append(j)
sweeps = 0
while True:
    sweeps += 1
    changes = [update(j, known) for j in order]
    if max(c[0] for c in changes) <= 0.1 / 3600 and max(c[1] for c in changes) <= 0.001:
        break
print("sweeps", sweeps)
for j in junctions:
    print(j, dms(value[j][0]), "X %.4f Y %.4f" % value[j][1])
for k, (names, angles, lengths) in sheets2.items():
    start, b0 = end_data(k, True)
    end, bend = end_data(k, False)
    a0 = (b0 + 180) % 360 if names[1] not in ctrl2 else brg(ctrl2[names[0]], ctrl2[names[1]])
    fb, out = link(names, angles, lengths, start, a0, end, bend)
    print(k, "fb\"=%.1f" % (fb * 3600), out)


# The first example adjusted rigorously, for the differences "Thlst_sys_mnk.txt"
# prints (rigorous minus junction-point method, mm): least squares by
# Gauss-Newton on the left angle at every station between its neighbours in
# the sheet and every leg's length, with the a priori accuracies the program
# takes by default (m(b) = 10", m(S) = 5 mm + 100 mm/km of the measured
# length), started from the junction-point method's coordinates.
print()
new = ['1', '2', 'J', '3', '4', '5']
at = dict(first_ctrl, K=(6400.000, 5200.000))
at.update(junction_method)
rho = 180 / math.pi * 3600
for iteration in range(10):
    rows = []  # (coefficients by unknown, misclosure, weight)
    for k, (names, angles, lengths) in first_sheets.items():
        for i, ang in enumerate(angles):
            b, st, f = names[i], names[i + 1], names[i + 2]
            computed = (brg(at[st], at[f]) - brg(at[st], at[b])) % 360
            w = ((deg(ang) - computed + 180) % 360 - 180) * 3600
            row = {}
            for other, sign in ((f, 1), (b, -1)):
                dx, dy = at[other][0] - at[st][0], at[other][1] - at[st][1]
                s2 = dx * dx + dy * dy
                # d(bearing)/d(other) in seconds per metre; the station moves the opposite way.
                for p, cx, cy in ((other, -dy / s2 * rho, dx / s2 * rho), (st, dy / s2 * rho, -dx / s2 * rho)):
                    if p in new:
                        row[(p, 0)] = row.get((p, 0), 0) + sign * cx
                        row[(p, 1)] = row.get((p, 1), 0) + sign * cy
            rows.append((row, w, 1 / 10.0 ** 2))
        for i, length in enumerate(lengths):
            a, b = names[i + 1], names[i + 2]
            dx, dy = at[b][0] - at[a][0], at[b][1] - at[a][1]
            s = math.hypot(dx, dy)
            row = {}
            for p, sign in ((b, 1), (a, -1)):
                if p in new:
                    row[(p, 0)] = row.get((p, 0), 0) + sign * dx / s
                    row[(p, 1)] = row.get((p, 1), 0) + sign * dy / s
            sigma = (5 + 100 * length * 1e-3) * 1e-3
            rows.append((row, length - s, 1 / sigma ** 2))
    keys = [(p, c) for p in new for c in (0, 1)]
    n = len(keys)
    N = [[0.0] * n for _ in range(n)]
    u = [0.0] * n
    for row, w, weight in rows:
        for i, ki in enumerate(keys):
            if ki in row:
                u[i] += weight * row[ki] * w
                for j, kj in enumerate(keys):
                    if kj in row:
                        N[i][j] += weight * row[ki] * row[kj]
    for i in range(n):  # Gauss-Jordan
        pivot = N[i][i]
        for j in range(n):
            N[i][j] /= pivot
        u[i] /= pivot
        for r in range(n):
            if r != i and N[r][i] != 0:
                factor = N[r][i]
                for j in range(n):
                    N[r][j] -= factor * N[i][j]
                u[r] -= factor * u[i]
    for (p, c), d in zip(keys, u):
        x, y = at[p]
        at[p] = (x + d, y) if c == 0 else (x, y + d)
    if max(abs(d) for d in u) < 1e-7:
        break
for p in new:
    x, y = at[p]
    jx, jy = junction_method[p]
    print("%-2s rigorous %.4f %.4f  junction %.4f %.4f  dX %.1f dY %.1f mm"
          % (p, x, y, jx, jy, 1000 * (x - jx), 1000 * (y - jy)))


# The third example: the junction of OneJunctionMeasured in
# tests/system/SystemBuilder.h with t2 oriented at J on the control point C0
# instead of t3's station P31. The junction direction is J->P21, on which t1
# closes with its angle at J; t2 gives it by its own last leg P21->J,
# through its first two angles only (its angle at J, from P21 to C0, is tied
# to nothing else); t3, walked backwards from C1, closes on P12, and t1's
# angle at J from P12 to P21 brings it onto J->P21.
print()
ctrl3 = {'A0': (-100, 0), 'A1': (0, 0), 'B0': (400, 300), 'B1': (300, 300),
         'C1': (150, 600), 'C0': (150, 700)}
t1 = (['A0', 'A1', 'P11', 'P12', 'J', 'P21'], [(270, 0, 15), (89, 59, 48), (270, 0, 0), (90, 0, 16)],
      [150.010, 150.000, 149.990])
t2 = (['B0', 'B1', 'P21', 'J', 'C0'], [(180, 0, 0), (179, 59, 45), (90, 0, 0)], [80.008, 70.000])
t3 = (['P12', 'J', 'P31', 'C1', 'C0'], [(180, 0, 12), (179, 59, 50), (180, 0, 0)], [150.000, 150.012])
t3_back = (t3[0][::-1], [(360 - a[0], -a[1], -a[2]) for a in t3[1][::-1]], t3[2][::-1])
t1_at_J = deg(t1[1][-1])  # from P12 to P21


def estimate(v):
    """Each traverse's bearing J->P21 and J, its angles corrected by v[k] each."""
    a1, p1 = carry(None, t1[1], t1[2], v[0], ctrl3['A1'], brg(ctrl3['A0'], ctrl3['A1']))
    a2, p2 = carry(None, t2[1][:2], t2[2], v[1], ctrl3['B1'], brg(ctrl3['B0'], ctrl3['B1']))
    a3, p3 = carry(None, t3_back[1], t3_back[2], v[2], ctrl3['C1'], brg(ctrl3['C0'], ctrl3['C1']))
    return [(a1, p1), ((a2 + 180) % 360, p2), ((a3 + t1_at_J) % 360, p3)]


counts = [4, 2, 3]
lengths3 = [sum(t1[2]), sum(t2[2]), sum(t3[2])]
first = estimate([0, 0, 0])
base = first[0][0]
mean3 = (base + sum(reduce180(e[0] - base) / n for e, n in zip(first, counts))
         / sum(1 / n for n in counts)) % 360
corrected = estimate([-reduce180(e[0] - mean3) / n for e, n in zip(first, counts)])
J3 = tuple(sum(e[1][c] / S for e, S in zip(corrected, lengths3)) / sum(1 / S for S in lengths3)
           for c in (0, 1))
for name, e, c, n, S in zip(['t1', 't2', 't3'], first, corrected, counts, lengths3):
    print(name, dms(e[0]), "n", n, "X %.3f Y %.3f [S] %.3f" % (c[1][0], c[1][1], S))
print("mean", dms(mean3), "J %.4f %.4f" % J3)
# Each traverse between its fixed ends as the compute adjusts it: the
# closing directions J->P21 (t1), J->C0 = J->P21 + t2's angle at J (t2),
# and for t3 the start at J oriented from P12: J->P12 = J->P21 - t1's angle.
links = [(t1, ctrl3['A1'], brg(ctrl3['A0'], ctrl3['A1']), J3, mean3),
         (t2, ctrl3['B1'], brg(ctrl3['B0'], ctrl3['B1']), J3, (mean3 + deg(t2[1][-1])) % 360),
         (t3, J3, (mean3 - t1_at_J + 180) % 360, ctrl3['C1'], brg(ctrl3['C1'], ctrl3['C0']))]
for name, ((names, angles, lengths), start, a0, end, bend) in zip(['t1', 't2', 't3'], links):
    fb, out = link(names, angles, lengths, start, a0, end, bend)
    print(name, "fb\"=%.1f" % (fb * 3600), out)
