#!/usr/bin/python3
"""The sketch of a system of traverses, Vemra_sys.svg, read by Python's XML
parser and rendered by librsvg (rsvg-convert): one line of legs per traverse (named by its sheet), the
junction a square, control points triangles, new points circles, every
point named once at the place its coordinates in Vemra_sys.txt give, one
scale for both axes with X (grid north) up.

Usage: check_system_sketch.py VEMRA_CLI
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sketch"))
from sketch_checks import SVG, check, check_page, failures  # noqa: E402

CATALOG = ("     7\r\n      A0 6210.400 3150.200 100.000\r\n       A 6000.000 3000.000 100.000\r\n"
           "      B0 5200.000 4700.100 100.000\r\n       B 5500.300 4200.700 100.000\r\n"
           "      C0 6900.000 4600.000 100.000\r\n       C 6600.500 4100.200 100.000\r\n"
           "       K 6400.000 5200.000 100.000\r\n")
SHEETS = {
    "t1.txt": "A0\nA 82 2 56\n237.421\n1 146 3 9\n271.995\n2 174 12 32\n285.920\nJ 175 55 45\nK\n",
    "t2.txt": "B0\nB 193 56 39\n311.464\n3 184 48 40\n340.785\nJ 293 58 58\nK\n",
    "t3.txt": "C0\nC 164 16 17\n247.841\n4 154 59 34\n252.617\n5 186 0 42\n219.346\nJ 49 25 4\nK\n",
}


def main():
    cli = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="vemra_system_sketch_")
    try:
        with open(os.path.join(folder, "Obcat.txt"), "w", newline="") as f:
            f.write(CATALOG)
        for name, text in SHEETS.items():
            with open(os.path.join(folder, name), "w", newline="") as f:
                f.write(text)
        with open(os.path.join(folder, "Thsys.txt"), "w") as f:
            f.write("t1.txt\nt2.txt\nt3.txt\n")
        result = subprocess.run([cli, "-C", folder, "system"], capture_output=True)
        check(result.returncode == 0, f"vemra-cli system: status {result.returncode}")
        svg = os.path.join(folder, "Vemra_sys.svg")
        root = ET.parse(svg).getroot()
        check(root.tag == SVG + "svg", "the root is an SVG element")
        legs = [p for g in root.iter(SVG + "g") if g.get("class") == "legs"
                for p in g.iter(SVG + "path")]
        check(len(legs) == 3, f"three traverses, found {len(legs)}")
        check(sorted(p.get("data-sheet") for p in legs) == sorted(SHEETS), "each by its sheet")
        junctions = root.findall(f"{SVG}use[@class='junction']")
        check(len(junctions) == 1, f"one junction square, found {len(junctions)}")
        controls = root.findall(f"{SVG}use[@class='control']")
        check(len(controls) == 7, f"seven control triangles, found {len(controls)}")
        news = root.findall(f"{SVG}circle[@class='new']")
        check(len(news) == 5, f"five new points, found {len(news)}")
        names = [t.text for g in root.iter(SVG + "g") if g.get("class") == "names"
                 for t in g.iter(SVG + "text")]
        for name in ["A", "B", "C", "K", "J", "1", "2", "3", "4", "5"]:
            check(names.count(name) == 1, f"{name} named once")
        # Grid to page: one scale, north up, east right.
        points = {}
        with open(os.path.join(folder, "Vemra_sys.txt"), "rb") as f:
            records = f.read().decode("utf-8").split("\r\n")[1:-1]
        for record in records:
            points[record[:8].strip()] = (float(record[8:22]), float(record[22:36]))
        circles = {c.get("data-name"): (float(c.get("cx")), float(c.get("cy"))) for c in news}
        for u in junctions:
            circles[u.get("data-name")] = (float(u.get("x")), float(u.get("y")))
        check(sorted(circles) == sorted(points), f"every new point drawn once: {sorted(circles)}")
        (x1, y1), (l1, t1) = points["1"], circles["1"]
        (x2, y2), (l2, t2) = points["4"], circles["4"]
        scale = (l2 - l1) / (y2 - y1)
        check(scale > 0, "east to the right")
        check(abs((t1 - t2) / (x2 - x1) - scale) < 0.01 * scale, "one scale, north up")
        for name, (x, y) in points.items():
            if name in circles:
                left, top = circles[name]
                check(abs(left - (l1 + (y - y1) * scale)) < 0.2, f"{name} across")
                check(abs(top - (t1 - (x - x1) * scale)) < 0.2, f"{name} up")
        check_page(root, scale, check)
        if shutil.which("rsvg-convert"):
            png = subprocess.run(["rsvg-convert", svg], capture_output=True)
            check(png.returncode == 0 and png.stdout.startswith(b"\x89PNG"), "librsvg renders it")
    finally:
        shutil.rmtree(folder)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
