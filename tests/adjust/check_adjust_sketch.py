#!/usr/bin/python3
"""The sketch of the rigorous adjustment, Vemra_mnk.svg, read by Python's XML
parser and rendered by librsvg (rsvg-convert): every new point carries an
ellipse whose semi-axes and direction are those the listing Thlst_mnk.txt
prints, enlarged by the round factor the legend states.

Usage: check_adjust_sketch.py VEMRA_CLI [FOLDER_TO_KEEP_THE_FILES]
"""

import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sketch"))
from sketch_checks import SVG, check, failures, point_table  # noqa: E402


def run(cli, folder, *args):
    result = subprocess.run([cli, "-C", folder, "--yes", *args], capture_output=True)
    check(result.returncode == 0, f"vemra-cli {' '.join(args)}: status {result.returncode} "
          f"{result.stderr.decode('utf-8', 'replace')}")


def listing_points(folder):
    """Name -> (X, Y, a, b, bearing) from the table of adjusted points."""
    table = point_table(os.path.join(folder, "Thlst_mnk.txt"))
    return {name: (v[0], v[1], v[5] / 1000.0, v[6] / 1000.0, v[7]) for name, v in table.items()}


def main():
    cli = sys.argv[1]
    keep = sys.argv[2] if len(sys.argv) > 2 else None
    with tempfile.TemporaryDirectory() as folder:
        run(cli, folder, "test-example")
        run(cli, folder, "compute")
        run(cli, folder, "adjust")
        points = listing_points(folder)
        check(sorted(points) == [f"T{i}" for i in range(1, 8)], f"seven points: {sorted(points)}")
        path = os.path.join(folder, "Vemra_mnk.svg")
        with open(path, "rb") as f:
            root = ET.fromstring(f.read())  # well-formed, or this raises
        page = {c.get("data-name"): (float(c.get("cx")), float(c.get("cy")))
                for c in root.iter(SVG + "circle") if c.get("class") == "new"}
        check(sorted(page) == sorted(points), f"the adjusted points drawn: {sorted(page)}")
        # The drawing's scale from the two points furthest apart.
        p, q = page["T1"], page["T7"]
        g1, g7 = points["T1"], points["T7"]
        scale = math.hypot(p[0] - q[0], p[1] - q[1]) / math.hypot(g1[0] - g7[0], g1[1] - g7[1])

        group = next(g for g in root.iter(SVG + "g") if g.get("class") == "ellipses")
        factor = float(group.get("data-factor"))
        mantissa = factor / 10 ** math.floor(math.log10(factor) + 1e-9)
        check(any(abs(mantissa - m) < 1e-9 for m in (1, 2, 5)), f"round factor: {factor}")
        ellipses = list(group.iter(SVG + "ellipse"))
        check(len(ellipses) == 7, f"an ellipse per new point: {len(ellipses)}")
        for ellipse, name in zip(ellipses, [f"T{i}" for i in range(1, 8)]):
            cx, cy = float(ellipse.get("cx")), float(ellipse.get("cy"))
            check(abs(cx - page[name][0]) < 0.15 and abs(cy - page[name][1]) < 0.15,
                  f"ellipse of {name} centred on it")
            _, _, a, b, bearing = points[name]
            k = scale * factor
            check(abs(float(ellipse.get("rx")) - a * k) < 0.1 + 0.05e-3 * k,
                  f"{name}: rx {ellipse.get('rx')} is a = {a} m x {factor}")
            check(abs(float(ellipse.get("ry")) - b * k) < 0.1 + 0.05e-3 * k,
                  f"{name}: ry {ellipse.get('ry')} is b = {b} m x {factor}")
            # rotate(bearing - 90): the page's x axis is east, turned clockwise.
            angle = float(re.match(r"rotate\((\S+) ", ellipse.get("transform")).group(1))
            check(abs(math.remainder(angle - (bearing - 90.0), 180.0)) < 0.1,
                  f"{name}: rotation {angle} for the bearing {bearing}")
            check(2 <= float(ellipse.get("rx")) <= 120, f"{name}: visible and not huge")
        texts = ["".join(t.itertext()) for t in root.iter(SVG + "text")]
        check(f"эллипс ошибок (СКО, МНК) в масштабе ×{factor:.0f}" in texts,
              "the legend states the factor")

        png = os.path.join(keep or folder, "adjust_sketch.png")
        result = subprocess.run(["rsvg-convert", "-o", png, path], capture_output=True)
        check(result.returncode == 0 and not result.stderr, f"rsvg-convert: {result.stderr}")
        with open(png, "rb") as f:
            check(f.read(8) == b"\x89PNG\r\n\x1a\n", "a PNG rendered")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
