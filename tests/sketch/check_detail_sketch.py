#!/usr/bin/python3
"""The detail points on the traverse's sketch, read by real readers.

vemra-cli computes the test example; a "Vemra_pik.txt" typed here by hand
(its points worked out beside the traverse) is made newer than "Vemra.txt",
and the sketch command draws them on "Vemra.svg". Python's XML parser finds
their marks, each at its coordinates by the page's one similarity (fitted on
the control points), their names, the legend's row; librsvg (rsvg-convert)
renders the page. A detail file older than "Vemra.txt", or one that cannot
be read, leaves the sketch's bytes as the computation wrote them.

Usage: check_detail_sketch.py VEMRA_CLI [FOLDER_TO_KEEP_THE_FILES]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
DETAIL_COLOUR = "#7b1fa2"

# The test example's control points from its catalog, X and Y.
CONTROL = {
    "pp2222": (593951.780, 2325309.070),
    "pp1111": (593718.950, 2324953.470),
    "pp5555": (593350.650, 2325201.120),
    "pp4444": (593420.500, 2325596.930),
}
# Shots beside the new points T1, T4, T7, and one out past pp4444 to the
# east: the page has to take it in.
DETAIL = [
    ("ст1", 593675.100, 2325080.250, 211.400, "забор"),
    ("кол2", 593440.000, 2325020.000, 0.0, ""),
    ("d3", 593290.500, 2325160.750, 230.125, "дорога"),
    ("far", 593500.000, 2325900.000, 240.000, ""),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(cli, folder, *args):
    result = subprocess.run([cli, "-C", folder, "--yes", *args], capture_output=True)
    check(result.returncode == 0, f"vemra-cli {' '.join(args)}: status {result.returncode}, "
                                  f"stderr {result.stderr.decode('utf-8', 'replace')}")
    return result.stderr.decode("utf-8")


def detail_file(points):
    """Vemra_pik.txt as the detail survey lays it out: the count in 10
    columns, then name 8, X 14:3, Y 14:3, H 10:3 and the code, CR LF."""
    lines = [f"{len(points):10d}"]
    for name, x, y, h, code in points:
        record = name.ljust(8)[:8] + f"{x:14.3f}{y:14.3f}{h:10.3f}"
        lines.append(record + (" " + code if code else ""))
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def put_detail(folder, data, seconds_after):
    path = os.path.join(folder, "Vemra_pik.txt")
    with open(path, "wb") as f:
        f.write(data)
    coordinates = os.stat(os.path.join(folder, "Vemra.txt")).st_mtime_ns
    when = coordinates + int(seconds_after * 1e9)
    os.utime(path, ns=(when, when))


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def page_similarity(root):
    """page x = s*(Y - Y0) + x0, page y = -s*(X - X0) + y0, from two control
    points' symbols; the others checked against it."""
    uses = {u.get("data-name"): (float(u.get("x")), float(u.get("y")))
            for u in root.iter(SVG + "use") if u.get("class") == "control"}
    check(set(uses) == set(CONTROL), f"the four control points: {sorted(uses)}")
    a, b = CONTROL["pp1111"], CONTROL["pp4444"]
    pa, pb = uses["pp1111"], uses["pp4444"]
    scale = (pb[0] - pa[0]) / (b[1] - a[1])

    def to_page(x, y):
        return (pa[0] + scale * (y - a[1]), pa[1] - scale * (x - a[0]))

    for name, (x, y) in CONTROL.items():
        px, py = to_page(x, y)
        check(abs(px - uses[name][0]) < 0.2 and abs(py - uses[name][1]) < 0.2,
              f"{name} by the similarity")
    return to_page


def with_detail_points(cli, folder, keep):
    run(cli, folder, "test-example")
    run(cli, folder, "compute")
    computed = read(folder, "Vemra.svg")
    put_detail(folder, detail_file(DETAIL), 1)
    run(cli, folder, "sketch")
    root = ET.fromstring(read(folder, "Vemra.svg"))
    to_page = page_similarity(root)
    groups = [g for g in root.iter(SVG + "g") if g.get("class") == "detail"]
    check(len(groups) == 1, "one group of detail points")
    if not groups:
        return
    check(groups[0].get("fill") == DETAIL_COLOUR, "the detail points' own colour")
    marks = [(float(c.get("cx")), float(c.get("cy"))) for c in groups[0].iter(SVG + "circle")]
    check(len(marks) == len(DETAIL), f"a mark per detail point: {len(marks)}")
    for (name, x, y, _, _), (cx, cy) in zip(DETAIL, marks):
        px, py = to_page(x, y)
        check(abs(px - cx) < 0.2 and abs(py - cy) < 0.2, f"{name} at its coordinates")
        check(40 <= cx <= 1083 and 74 <= cy <= 640, f"{name} inside the plot")
    names = [t.text for g in root.iter(SVG + "g") if g.get("class") == "detail-names"
             for t in g.iter(SVG + "text")]
    check(names == [d[0] for d in DETAIL], f"their names: {names}")
    texts = [t.text for t in root.iter(SVG + "text")]
    check("съёмочные точки (пикеты): 4" in texts, "the legend's row")
    # The traverse itself is drawn as before: every new point's circle.
    new = [c for c in root.iter(SVG + "circle") if c.get("class") == "new"]
    check(len(new) == 7, "the seven new points")
    check(read(folder, "Vemra.svg") != computed, "the sketch drawn again")
    png = os.path.join(keep, "detail.png")
    result = subprocess.run(["rsvg-convert", "-o", png, os.path.join(folder, "Vemra.svg")],
                            capture_output=True)
    check(result.returncode == 0 and not result.stderr, f"rsvg-convert: {result.stderr}")

    # Many points: marks without names.
    many = [(f"m{i}", 593300.0 + 0.5 * i, 2325000.0 + 0.25 * i, 0.0, "") for i in range(400)]
    put_detail(folder, detail_file(many), 2)
    run(cli, folder, "sketch")
    root = ET.fromstring(read(folder, "Vemra.svg"))
    marks = [c for g in root.iter(SVG + "g") if g.get("class") == "detail"
             for c in g.iter(SVG + "circle")]
    check(len(marks) == 400, f"400 marks: {len(marks)}")
    check(not any(g.get("class") == "detail-names" for g in root.iter(SVG + "g")),
          "no names past the limit")
    result = subprocess.run(["rsvg-convert", "-o", os.path.join(keep, "detail-many.png"),
                             os.path.join(folder, "Vemra.svg")], capture_output=True)
    check(result.returncode == 0 and not result.stderr, f"rsvg-convert: {result.stderr}")


def not_belonging(cli, folder, keep):
    run(cli, folder, "test-example")
    run(cli, folder, "compute")
    computed = read(folder, "Vemra.svg")
    for what, data, after in (("older", detail_file(DETAIL), -1),
                              ("unreadable", b"         2\r\nst1  593675.1x0\r\n", 1)):
        put_detail(folder, data, after)
        stderr = run(cli, folder, "sketch")
        check(read(folder, "Vemra.svg") == computed, f"{what}: the sketch's bytes as computed")
        check(("Vemra_pik.txt не читается" in stderr) == (what == "unreadable"),
              f"{what}: the notice {stderr!r}")


def main():
    cli = sys.argv[1]
    keep = sys.argv[2] if len(sys.argv) > 2 else None
    with tempfile.TemporaryDirectory() as work:
        out = keep or work
        os.makedirs(out, exist_ok=True)
        for scenario in (with_detail_points, not_belonging):
            folder = os.path.join(work, scenario.__name__)
            os.makedirs(folder)
            scenario(cli, folder, out)
            if keep:
                shutil.copytree(folder, os.path.join(keep, scenario.__name__),
                                dirs_exist_ok=True)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
