#!/usr/bin/python3
"""The sketch of a system's rigorous adjustment, Vemra_sys_mnk.svg, read by
Python's XML parser and rendered by librsvg (rsvg-convert): every new point
of Vemra_sys_mnk.txt is drawn once where its coordinates put it (one scale,
X up, Y right), junctions as squares, with an ellipse whose semi-axes are those
the listing Thlst_sys_mnk.txt prints, enlarged by the round factor the
legend states; every traverse is one line of legs.

Usage: check_system_adjust_sketch.py FOLDER TRAVERSES
"""

import math
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sketch"))
from sketch_checks import SVG, check, check_page, failures, point_table  # noqa: E402


def coordinates(folder):
    with open(os.path.join(folder, "Vemra_sys_mnk.txt"), "rb") as f:
        lines = f.read().decode("utf-8").split("\r\n")
    count = int(lines[0])
    points = {}
    for line in lines[1:count + 1]:
        points[line[:8].strip()] = (float(line[8:22]), float(line[22:36]))
    return points


def ellipses_in_listing(folder):
    """Name -> (a, b, Аз(a)) in metres and degrees."""
    table = point_table(os.path.join(folder, "Thlst_sys_mnk.txt"))
    return {name: (v[5] / 1000.0, v[6] / 1000.0, v[7]) for name, v in table.items()}


def main():
    folder, traverses = sys.argv[1], int(sys.argv[2])
    points = coordinates(folder)
    axes = ellipses_in_listing(folder)
    path = os.path.join(folder, "Vemra_sys_mnk.svg")
    with open(path, "rb") as f:
        root = ET.fromstring(f.read())  # well-formed, or this raises
    drawn = {c.get("data-name"): (float(c.get("cx")), float(c.get("cy")), c.get("class"))
             for c in root.iter(SVG + "circle") if c.get("class") == "new"}
    drawn.update({u.get("data-name"): (float(u.get("x")), float(u.get("y")), u.get("class"))
                  for u in root.iter(SVG + "use") if u.get("class") == "junction"})
    check(sorted(drawn) == sorted(points), f"every new point drawn once: {sorted(drawn)}")
    check([n for n, d in drawn.items() if d[2] == "junction"] == ["J"], "the junction J marked")
    names = sorted(points)
    a, b = names[0], names[-1]
    scale = math.hypot(drawn[a][0] - drawn[b][0], drawn[a][1] - drawn[b][1]) / math.hypot(
        points[a][0] - points[b][0], points[a][1] - points[b][1])
    for name, (x, y) in points.items():
        # Y to the right, X up: page differences from point a.
        px = drawn[a][0] + scale * (y - points[a][1])
        py = drawn[a][1] - scale * (x - points[a][0])
        check(abs(px - drawn[name][0]) < 0.2 and abs(py - drawn[name][1]) < 0.2,
              f"{name} drawn at its coordinates")
    group = next(g for g in root.iter(SVG + "g") if g.get("class") == "ellipses")
    factor = float(group.get("data-factor"))
    mantissa = factor / 10 ** math.floor(math.log10(factor) + 1e-9)
    check(any(abs(mantissa - m) < 1e-9 for m in (1, 2, 5)), f"round factor: {factor}")
    ellipses = list(group.iter(SVG + "ellipse"))
    check(len(ellipses) == len(points), f"an ellipse per new point: {len(ellipses)}")
    for e in ellipses:
        centre = (float(e.get("cx")), float(e.get("cy")))
        name = min(drawn, key=lambda n: math.hypot(drawn[n][0] - centre[0], drawn[n][1] - centre[1]))
        major, minor, _ = axes[name]
        k = scale * factor
        check(abs(float(e.get("rx")) - major * k) < 0.1 and abs(float(e.get("ry")) - minor * k) < 0.1,
              f"ellipse of {name}: the listing's semi-axes x {factor}")
    legs = [p for g in root.iter(SVG + "g") if g.get("class") == "legs" for p in g.iter(SVG + "path")]
    check(len(legs) == traverses, f"a line of legs per traverse: {len(legs)}")
    check_page(root, scale, check)
    png = subprocess.run(["rsvg-convert", "-f", "png", path], capture_output=True)
    check(png.returncode == 0 and png.stdout.startswith(b"\x89PNG"),
          f"rendered by librsvg: {png.stderr.decode('utf-8', 'replace')}")
    if failures:
        sys.exit(1)
    print("ok")


main()
