#!/usr/bin/python3
"""The files vemra-cli writes for other programs, read by those programs.

The sketch Vemra.svg by Python's XML parser and by librsvg (rsvg-convert),
the DXF by ezdxf (its audit and its entities) and by GDAL (ogrinfo), the
CSV by Python's csv module and by GDAL. The test example's values are the
worked ones of the traverse, typed here by hand.

Usage: check_exports.py VEMRA_CLI [FOLDER_TO_KEEP_THE_FILES]
"""

import csv
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import ezdxf

SVG = "{http://www.w3.org/2000/svg}"
PASS_COLOUR = "#1b7f2a"
FAIL_COLOUR = "#c62828"

# The test example: control points from the catalog, adjusted new points.
CONTROL = {
    "pp2222": (593951.780, 2325309.070, 205.321),
    "pp1111": (593718.950, 2324953.470, 225.123),
    "pp5555": (593350.650, 2325201.120, 235.222),
    "pp4444": (593420.500, 2325596.930, 255.000),
}
NEW = [
    ("T1", 593669.632, 2325068.457),
    ("T2", 593602.971, 2325085.390),
    ("T3", 593532.064, 2325076.923),
    ("T4", 593432.571, 2325036.705),
    ("T5", 593374.361, 2325038.829),
    ("T6", 593336.256, 2325066.352),
    ("T7", 593288.636, 2325148.902),
]
# Misclosures of the correction pass: fx, fy, f(abs).
FX, FY, FABS = -0.026, 0.017, 0.0306

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(cli, folder, *args, status=0):
    result = subprocess.run([cli, "-C", folder, "--yes", *args], capture_output=True)
    check(result.returncode == status or (status is None and result.returncode in (0, 1)),
          f"vemra-cli {' '.join(args)}: status {result.returncode}, "
          f"stderr {result.stderr.decode('utf-8', 'replace')}")
    return result.stderr.decode("utf-8")


def vemra_points(folder):
    with open(os.path.join(folder, "Vemra.txt"), "rb") as f:
        lines = f.read().decode("utf-8").split("\r\n")
    count = int(lines[0])
    points = []
    for line in lines[1:1 + count]:
        name = line[:8].strip()
        x, y, _ = (float(v) for v in line[8:].split())
        points.append((name, x, y))
    return points


# --- The sketch -------------------------------------------------------------

def solve3(rows):
    """Solves a 3x3 linear system given as rows [a, b, c, r]."""
    m = [list(r) for r in rows]
    for i in range(3):
        p = max(range(i, 3), key=lambda k: abs(m[k][i]))
        m[i], m[p] = m[p], m[i]
        for k in range(3):
            if k != i:
                f = m[k][i] / m[i][i]
                m[k] = [a - f * b for a, b in zip(m[k], m[i])]
    return [m[i][3] / m[i][i] for i in range(3)]


def svg_points(root):
    """Name -> (page x, page y) of every point symbol."""
    points = {}
    for circle in root.iter(SVG + "circle"):
        if circle.get("class") == "new":
            points[circle.get("data-name")] = (float(circle.get("cx")), float(circle.get("cy")))
    for use in root.iter(SVG + "use"):
        if use.get("class") == "control":
            points[use.get("data-name")] = (float(use.get("x")), float(use.get("y")))
    return points


def check_transform(points, grid):
    """The page position of every point is one similarity of its grid
    position with Y to the right and X up; returns the scale (px per m)."""
    names = list(grid)
    # Grid coordinates from the first point, so that the fit is well posed.
    x0, y0 = grid[names[0]][0], grid[names[0]][1]
    local = {n: (grid[n][0] - x0, grid[n][1] - y0) for n in names}
    a = [names[0], names[len(names) // 2], names[-1]]
    # page x = p*Y + q*X + r, page y = s*Y + t*X + u
    px = solve3([[local[n][1], local[n][0], 1.0, points[n][0]] for n in a])
    py = solve3([[local[n][1], local[n][0], 1.0, points[n][1]] for n in a])
    scale = px[0]
    check(scale > 0, f"Y runs to the right: {px}")
    check(abs(px[1]) < 2e-3 * scale and abs(py[0]) < 2e-3 * scale, f"no rotation: {px} {py}")
    check(abs(py[1] + scale) < 2e-3 * scale, f"X runs up at the same scale: {px} {py}")
    for n in names:
        x = scale * local[n][1] + px[2]
        y = -scale * local[n][0] + py[2]
        check(abs(x - points[n][0]) < 0.2 and abs(y - points[n][1]) < 0.2,
              f"{n} at its coordinates: {points[n]} against {(x, y)}")
    return scale


def check_sketch(folder, grid, verdicts, png):
    path = os.path.join(folder, "Vemra.svg")
    with open(path, "rb") as f:
        raw = f.read()
    check(raw.startswith(b'<?xml version="1.0" encoding="UTF-8"?>'), "UTF-8 XML declaration")
    root = ET.fromstring(raw)  # well-formed, or this raises
    check(root.tag == SVG + "svg", "an SVG root")
    points = svg_points(root)
    check(set(points) == set(grid), f"every point drawn once: {sorted(points)}")
    scale = check_transform(points, grid)

    texts = ["".join(t.itertext()) for t in root.iter(SVG + "text")]
    for name in grid:
        check(name in texts, f"{name} is named")

    # A scale bar of a round length, at the drawing's scale.
    bar = next(g for g in root.iter(SVG + "g") if g.get("class") == "scale")
    metres = float(bar.get("data-metres"))
    mantissa = metres / 10 ** math.floor(math.log10(metres) + 1e-9)
    check(any(abs(mantissa - m) < 1e-9 for m in (1, 2, 5)), f"round scale bar: {metres}")
    width = sum(float(r.get("width")) for r in bar.iter(SVG + "rect"))
    check(abs(width - metres * scale) < 0.25, f"scale bar {width} px for {metres} m")

    # The misclosure arrow at control point 3, enlarged by a round factor.
    arrow = next(g for g in root.iter(SVG + "g") if g.get("class") == "misclosure")
    factor = float(arrow.get("data-factor"))
    d = next(arrow.iter(SVG + "path")).get("d")
    x1, y1, x2, y2 = (float(v) for v in re.match(r"M(\S+) (\S+)L(\S+) (\S+)$", d).groups())
    foot = points["pp5555"]
    check(abs(x1 - foot[0]) < 0.15 and abs(y1 - foot[1]) < 0.15, "arrow starts at pp5555")
    k = scale * factor
    check(abs((x2 - x1) / k - FY) < 0.15 / k + 5e-4, f"arrow east part is fy: {(x2 - x1) / k}")
    check(abs(-(y2 - y1) / k - FX) < 0.15 / k + 5e-4, f"arrow north part is fx: {-(y2 - y1) / k}")
    check(abs(math.hypot(x2 - x1, y2 - y1) / k - FABS) < 0.2 / k + 5e-4, "arrow length is f(abs)")
    label = "".join(next(arrow.iter(SVG + "text")).itertext())
    check(label == f"f(абс) = 0.030 м (×{factor:.0f})", f"arrow label: {label}")
    check(5 <= math.hypot(x2 - x1, y2 - y1) <= 200, "the arrow is visible and not huge")

    # The legend: each misclosure with its tolerance, green within, red not.
    legend = [t for t in root.iter(SVG + "text") if t.get("class") in ("pass", "fail")]
    check(len(legend) == 3, "three misclosures in the legend")
    for line, (text, passes) in zip(legend, verdicts):
        content = "".join(line.itertext())
        check(content.startswith(text), f"legend {content!r} starts {text!r}")
        check(line.get("fill") == (PASS_COLOUR if passes else FAIL_COLOUR),
              f"legend colour of {content}")

    result = subprocess.run(["rsvg-convert", "-o", png, path], capture_output=True)
    check(result.returncode == 0 and not result.stderr, f"rsvg-convert: {result.stderr}")
    with open(png, "rb") as f:
        check(f.read(8) == b"\x89PNG\r\n\x1a\n", "a PNG rendered")


# --- The DXF ----------------------------------------------------------------

def check_dxf(folder, grid, legs, heights=False):
    doc = ezdxf.readfile(os.path.join(folder, "Vemra.dxf"))
    check(doc.dxfversion == "AC1021", f"DXF version {doc.dxfversion}")
    auditor = doc.audit()
    check(not auditor.has_errors and not auditor.has_fixes,
          f"ezdxf audit: {[e.message for e in auditor.errors]} "
          f"{[e.message for e in auditor.fixes]}")
    msp = doc.modelspace()
    found = {}
    for point in msp.query("POINT"):
        x, y, z = point.dxf.location
        found[(round(y, 3), round(x, 3))] = (point.dxf.layer, z)
    check(len(found) == len(grid), f"one POINT per point: {len(found)}")
    for name, (x, y, h) in grid.items():
        layer, z = found.get((round(x, 3), round(y, 3)), (None, None))
        kind = "VEMRA_CONTROL" if name in CONTROL else "VEMRA_NEW"
        check(layer == kind, f"POINT of {name} at DXF (Y, X) on {kind}: {layer}")
        check(z is not None and abs(z - h) < 5e-4, f"POINT of {name} has its height: {z}")
    texts = list(msp.query("TEXT"))
    names = sorted(t.dxf.text for t in texts if t.dxf.layer == "VEMRA_NAMES")
    check(names == sorted(grid), f"TEXT names: {names}")
    labels = [t for t in texts if t.dxf.layer == "VEMRA_HEIGHTS"]
    check(len(names) + len(labels) == len(texts), "names and heights on their layers")
    check(("VEMRA_HEIGHTS" in doc.layers) == heights, "a layer of heights only with heights")
    if heights:
        check(sorted(t.dxf.text for t in labels) == sorted(f"{h:.3f}" for _, _, h in grid.values()),
              f"a height label for each point: {[t.dxf.text for t in labels]}")
        for label in labels:
            check(abs(label.dxf.insert[2] - float(label.dxf.text)) < 5e-4,
                  f"the label {label.dxf.text} stands at its height")
    else:
        check(not labels, "no height labels without heights")
    polylines = list(msp.query("LWPOLYLINE"))
    check(len(polylines) == 1 and polylines[0].dxf.layer == "VEMRA_LEGS", "one polyline of legs")
    vertices = [(round(y, 3), round(x, 3)) for x, y in polylines[0].vertices()]
    check(vertices == [(grid[n][0], grid[n][1]) for n in legs], f"legs through {legs}")


# The test example's DXF as the program has written it since its layout was
# settled, pinned byte for byte: read here by ezdxf and by GDAL, so that a
# change of the writer that leaves its bytes alone needs no reader to judge.
PINNED_DXF = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                          "..", "fixtures", "test_example")


def gdal_dxf(path):
    """The features of a DXF as ogrinfo lists them, and their string fields."""
    result = subprocess.run(["ogrinfo", "-ro", "-al", "-q", path], capture_output=True)
    check(result.returncode == 0, f"ogrinfo of {path}: {result.stderr}")
    features = result.stdout.decode("utf-8").split("OGRFeature(")[1:]
    fields = [dict(re.findall(r"^  (\w+) \(String\) = (.*)$", f, re.M)) for f in features]
    return features, fields


def check_pinned_dxf(folder, grid, legs, order):
    with open(os.path.join(PINNED_DXF, "Vemra.dxf"), "rb") as f:
        pinned = f.read()
    with open(os.path.join(folder, "Vemra.dxf"), "rb") as f:
        check(f.read() == pinned, "Vemra.dxf of the test example is the pinned one byte for byte")
    check_dxf(PINNED_DXF, grid, legs)
    features, fields = gdal_dxf(os.path.join(PINNED_DXF, "Vemra.dxf"))
    layers = [f.get("Layer") for f in fields]
    check(layers == ["VEMRA_LEGS"] + ["VEMRA_CONTROL" if n in CONTROL else "VEMRA_NEW"
                                      for n in order] + ["VEMRA_NAMES"] * len(order),
          f"GDAL: the legs, the points, the names on their layers: {layers}")
    check([f.get("Text") for f in fields[1 + len(order):]] == order, "GDAL reads the names")
    for name, feature in zip(order, features[1:]):
        y, x, h = (float(v) for v in re.search(r"POINT Z \((\S+) (\S+) (\S+)\)", feature).groups())
        check(abs(x - grid[name][0]) < 5e-4 and abs(y - grid[name][1]) < 5e-4
              and abs(h - grid[name][2]) < 5e-4, f"GDAL: {name} at DXF (Y, X, H): {(y, x, h)}")


# --- The CSV ----------------------------------------------------------------

def check_csv(folder, grid, order, heights=False):
    path = os.path.join(folder, "Vemra.csv")
    with open(path, "rb") as f:
        check(f.read(3) == b"\xef\xbb\xbf", "CSV starts with a byte-order mark")
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    check(rows[0] == ["Имя", "X", "Y", "H", "Тип"], f"CSV header {rows[0]}")
    check([r[0] for r in rows[1:]] == order, f"CSV points in traverse order: {rows[1:]}")
    for name, x, y, h, kind in rows[1:]:
        gx, gy, gh = grid[name]
        check(abs(float(x) - gx) < 5e-4 and abs(float(y) - gy) < 5e-4, f"CSV X, Y of {name}")
        if name in CONTROL:
            check(kind == "исходный" and abs(float(h) - gh) < 5e-4, f"CSV control {name}")
        elif heights:
            check(kind == "новый" and abs(float(h) - gh) < 5e-4, f"CSV new point {name} H {h}")
        else:
            check(kind == "новый" and h == "", f"CSV new point {name} without height")
    result = subprocess.run(["ogrinfo", "-ro", "-al", "-q", path], capture_output=True)
    out = result.stdout.decode("utf-8")
    check(result.returncode == 0, f"ogrinfo: {result.stderr}")
    check(out.count("OGRFeature") == len(order), f"ogrinfo features: {out[:300]}")
    check(f"Имя (String) = {order[-1]}" in out, f"ogrinfo reads the names: {out[-300:]}")


# --- Scenarios --------------------------------------------------------------

def test_example(cli, folder, keep):
    run(cli, folder, "test-example")
    err = run(cli, folder, "compute", "sketch", "export", "csv", "export", "dxf")
    for name in ("Vemra.svg", "Vemra.csv", "Vemra.dxf"):
        check(os.path.join(os.path.realpath(folder), name) in err, f"{name} and where: {err}")
    grid = dict(CONTROL)
    for name, x, y in vemra_points(folder):
        grid[name] = (x, y, 0.0)
    check([p[0] for p in vemra_points(folder)] == [p[0] for p in NEW], "Vemra.txt")
    for name, x, y in NEW:
        check(grid[name][:2] == (x, y), f"{name} as worked by hand")
    order = ["pp2222", "pp1111"] + [p[0] for p in NEW] + ["pp5555", "pp4444"]
    legs = ["pp1111"] + [p[0] for p in NEW] + ["pp5555"]
    verdicts = [("угловая fβ = -24.2″, допуск 60.0″", True),
                ("f(абс) = 0.030 м, допуск 0.100 м", True),
                ("f(отн) = 1:21809, допуск 1:3000", True)]
    check_sketch(folder, grid, verdicts, os.path.join(keep, "test_example.png"))
    check_dxf(folder, grid, legs)
    check_pinned_dxf(folder, grid, legs, order)
    check_csv(folder, grid, order)

    # Tight tolerances: the same drawing, with the failed checks in red.
    run(cli, folder, "compute", "--mb", "5", "--fabs", "0.02", "--frel", "30000", status=1)
    verdicts = [("угловая fβ = -24.2″, допуск 15.0″", False),
                ("f(абс) = 0.030 м, допуск 0.020 м", False),
                ("f(отн) = 1:21809, допуск 1:30000", False)]
    check_sketch(folder, grid, verdicts, os.path.join(keep, "test_example_tight.png"))


# The test example with its sheet of height differences (tests/fixtures):
# the heights of the new points worked by hand.
HEIGHTS = {"T1": 227.634, "T2": 228.839, "T3": 228.027, "T4": 232.395,
           "T5": 233.317, "T6": 232.212, "T7": 234.223}


def with_heights(cli, folder, keep):
    run(cli, folder, "test-example")
    shutil.copy(os.path.join(PINNED_DXF, "Thprv.txt"), folder)
    err = run(cli, folder, "compute", "export", "csv", "export", "dxf")
    check("Thlst_vys.txt" not in err, f"no message with heights in tolerance: {err}")
    check(os.path.exists(os.path.join(folder, "Thlst_vys.txt")), "Thlst_vys.txt written")
    with open(os.path.join(folder, "Vemra.txt"), "rb") as f:
        records = f.read().decode("utf-8").split("\r\n")[1:-1]
    check({r[:8].strip(): float(r[-10:]) for r in records} == HEIGHTS, f"H in Vemra.txt: {records}")
    grid = dict(CONTROL)
    for name, x, y in NEW:
        grid[name] = (x, y, HEIGHTS[name])
    order = ["pp2222", "pp1111"] + [p[0] for p in NEW] + ["pp5555", "pp4444"]
    legs = ["pp1111"] + [p[0] for p in NEW] + ["pp5555"]
    check_dxf(folder, grid, legs, heights=True)
    check_csv(folder, grid, order, heights=True)
    features, fields = gdal_dxf(os.path.join(folder, "Vemra.dxf"))
    layers = [f.get("Layer") for f in fields]
    check(layers == ["VEMRA_LEGS"] + ["VEMRA_CONTROL" if n in CONTROL else "VEMRA_NEW"
                                      for n in order] + ["VEMRA_NAMES"] * len(order)
          + ["VEMRA_HEIGHTS"] * len(order), f"GDAL: the layers with heights: {layers}")
    check([f.get("Text") for f in fields[1 + 2 * len(order):]]
          == [f"{grid[n][2]:.3f}" for n in order], "GDAL reads the height labels")
    for name, feature in zip(order, features[1:]):
        y, x, h = (float(v) for v in re.search(r"POINT Z \((\S+) (\S+) (\S+)\)", feature).groups())
        check(abs(h - grid[name][2]) < 5e-4, f"GDAL: {name} at its height: {h}")
    # The catalog gets the new points with their heights.
    run(cli, folder, "import-points")
    with open(os.path.join(folder, "Obcat.txt"), "rb") as f:
        catalog = f.read().decode("utf-8").split("\r\n")
    for name, h in HEIGHTS.items():
        check(any(r[:8].strip() == name and abs(float(r[-10:]) - h) < 5e-4 for r in catalog),
              f"{name} in the catalog with H {h}")


def cyrillic_names(cli, folder, keep):
    """Cyrillic and XML-special names come through every reader intact."""
    run(cli, folder, "test-example")
    with open(os.path.join(folder, "Thdat.txt"), "rb") as f:
        sheet = f.read().decode("utf-8")
    sheet = sheet.replace("T1 ", "Т1 ", 1).replace("T2 ", "A&<2 ", 1)
    with open(os.path.join(folder, "Thdat.txt"), "wb") as f:
        f.write(sheet.encode("utf-8"))
    run(cli, folder, "compute", "export", "csv", "export", "dxf")
    grid = dict(CONTROL)
    for name, x, y in vemra_points(folder):
        grid[name] = (x, y, 0.0)
    check("Т1" in grid and "A&<2" in grid, f"names read back: {sorted(grid)}")
    root = ET.parse(os.path.join(folder, "Vemra.svg")).getroot()
    texts = ["".join(t.itertext()) for t in root.iter(SVG + "text")]
    check("Т1" in texts and "A&<2" in texts, "SVG names")
    result = subprocess.run(["rsvg-convert", "-o", os.path.join(keep, "cyrillic.png"),
                             os.path.join(folder, "Vemra.svg")], capture_output=True)
    check(result.returncode == 0, "rsvg-convert of Cyrillic names")
    doc = ezdxf.readfile(os.path.join(folder, "Vemra.dxf"))
    names = [t.dxf.text for t in doc.modelspace().query("TEXT")]
    check("Т1" in names and "A&<2" in names, f"DXF names: {names}")
    with open(os.path.join(folder, "Vemra.csv"), encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    check(rows[3][0] == "Т1" and rows[4][0] == "A&<2", f"CSV names: {rows[3:5]}")


# New points of the test example renamed as names from another office's
# sheet might read, and the cell a spreadsheet must show for each: a name
# that would start a formula (or a number, "-5") gets an apostrophe in front.
FORMULA_NAMES = [
    ("T1", "=2+3", "'=2+3"),
    ("T2", "+7", "'+7"),
    ("T3", "-5", "'-5"),
    ("T4", "@SUM(A1)", "'@SUM(A1)"),
    ("T5", '=A;"B', '\'=A;"B'),
    ("T6", "T-5", "T-5"),
    ("T7", "A=1", "A=1"),
]


def formula_names(cli, folder, keep):
    """Names a spreadsheet would evaluate are text in the CSV, and only there."""
    run(cli, folder, "test-example")
    with open(os.path.join(folder, "Thdat.txt"), "rb") as f:
        sheet = f.read().decode("utf-8")
    for old, name, _ in FORMULA_NAMES:
        sheet = sheet.replace(old + " ", name + " ", 1)
    with open(os.path.join(folder, "Thdat.txt"), "wb") as f:
        f.write(sheet.encode("utf-8"))
    run(cli, folder, "compute", "export", "csv", "export", "dxf")
    names = [name for _, name, _ in FORMULA_NAMES]
    check([p[0] for p in vemra_points(folder)] == names, f"sheet names: {vemra_points(folder)}")
    with open(os.path.join(folder, "Vemra.csv"), encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    cells = [row[0] for row in rows[3:3 + len(names)]]
    check(cells == [cell for _, _, cell in FORMULA_NAMES], f"CSV name cells: {cells}")
    check(all(len(row) == 5 and row[1][0].isdigit() for row in rows[1:]), f"CSV rows: {rows}")
    doc = ezdxf.readfile(os.path.join(folder, "Vemra.dxf"))
    texts = [t.dxf.text for t in doc.modelspace().query("TEXT")]
    check(texts[2:2 + len(names)] == names, f"DXF names as written in the sheet: {texts}")


def long_traverse(cli, folder, keep, count=2000):
    """Past the limit of named points: dots on one path, no names, small."""
    # A gentle zig-zag northwards: the angle at each station turns the next
    # leg 2 degrees left or right, in runs of 20 legs.
    lines = ["A", "B 180 0 0", "50"]
    x = y = 0.0
    direction = 0.0  # from A to B: north
    for i in range(count + 1):
        angle = 180.0 if i == 0 else (182.0 if (i // 20) % 2 == 0 else 178.0)
        direction = (direction + angle - 180.0) % 360.0
        x += 50.0 * math.cos(math.radians(direction))
        y += 50.0 * math.sin(math.radians(direction))
        if i < count:
            next_angle = 182.0 if ((i + 1) // 20) % 2 == 0 else 178.0
            lines += [f"N{i + 1} {next_angle:.0f} 0 0", "50"]
    lines += ["C 180 0 0", "D"]
    catalog = ["4", "A -100.000 0.000 1.000", "B 0.000 0.000 1.000",
               f"C {x + 0.05:.3f} {y - 0.04:.3f} 1.000",
               f"D {x + 100 * math.cos(math.radians(direction)):.3f} "
               f"{y + 100 * math.sin(math.radians(direction)):.3f} 1.000"]
    for name, content in (("Thdat.txt", lines), ("Obcat.txt", catalog)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(("\r\n".join(content) + "\r\n").encode())
    run(cli, folder, "compute", status=None)  # the verdicts do not matter here
    path = os.path.join(folder, "Vemra.svg")
    root = ET.parse(path).getroot()
    check(not [c for c in root.iter(SVG + "circle") if c.get("class") == "new"],
          "no symbol per new point")
    texts = ["".join(t.itertext()) for t in root.iter(SVG + "text")]
    labels = [name for text in texts for name in text.split(", ")]
    check("N1" not in labels and all(n in labels for n in "ABCD"),
          f"only control points named, each once: {labels}")
    check(os.path.getsize(path) < 60 * count, f"size {os.path.getsize(path)}")
    result = subprocess.run(["rsvg-convert", "-o", os.path.join(keep, "long.png"), path],
                            capture_output=True)
    check(result.returncode == 0, "rsvg-convert of a long traverse")


def main():
    cli = sys.argv[1]
    keep = sys.argv[2] if len(sys.argv) > 2 else None
    with tempfile.TemporaryDirectory() as work:
        out = keep or work
        os.makedirs(out, exist_ok=True)
        for scenario in (test_example, with_heights, cyrillic_names, formula_names,
                         long_traverse):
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
