#!/usr/bin/python3
"""The detail survey's DXF and CSV read by real readers: the DXF by ezdxf
(its audit, the layers and the points' heights) and by GDAL (ogrinfo), the
CSV by Python's csv module. Run by the core tests on the worked example's
files in a folder: check_detail_files.py FOLDER."""

import csv
import os
import subprocess
import sys

import ezdxf

PROBLEMS = []


def check(condition, what):
    if not condition:
        PROBLEMS.append(what)


# The worked example: name, X, Y, H (None: no height), code.
POINTS = [
    ("P1", 1000.000, 2100.000, 100.001, "забор"),
    ("P2", 1034.819, 2034.819, 108.183, "дом"),
    ("P3", 571.108, 1780.293, None, ""),
]
CODE_LAYERS = {"забор": "забор", "дом": "дом", "": "VEMRA_PIK"}


def check_dxf(folder):
    path = os.path.join(folder, "Vemra_pik.dxf")
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    check(not auditor.has_errors, f"ezdxf audit: {[e.message for e in auditor.errors]}")
    layers = {layer.dxf.name for layer in doc.layers}
    for name in ("0", "VEMRA_PIK_NAMES", "VEMRA_PIK_HEIGHTS", "забор", "дом", "VEMRA_PIK"):
        check(name in layers, f"layer {name} missing: {sorted(layers)}")
    msp = doc.modelspace()
    points = list(msp.query("POINT"))
    check(len(points) == len(POINTS), f"POINT count {len(points)}")
    for (name, x, y, h, code), point in zip(POINTS, points):
        loc = point.dxf.location
        check(abs(loc.x - y) < 5e-4 and abs(loc.y - x) < 5e-4, f"{name} at {loc}")
        check(abs(loc.z - (h if h is not None else 0.0)) < 5e-4, f"{name} z {loc.z}")
        check(point.dxf.layer == CODE_LAYERS[code], f"{name} on layer {point.dxf.layer}")
    names = [t.dxf.text for t in msp.query('TEXT[layer=="VEMRA_PIK_NAMES"]')]
    check(names == [p[0] for p in POINTS], f"name labels {names}")
    heights = [t.dxf.text for t in msp.query('TEXT[layer=="VEMRA_PIK_HEIGHTS"]')]
    check(heights == ["100.00", "108.18"], f"height labels {heights}")

    # This GDAL takes the texts of every DXF in the header's $DWGCODEPAGE,
    # though an AC1021 file is UTF-8 whatever the header says: told so, it
    # reads the layers as ezdxf does.
    result = subprocess.run(["ogrinfo", "--config", "DXF_ENCODING", "UTF-8", "-ro", "-al", "-q",
                             path], capture_output=True)
    out = result.stdout.decode("utf-8", "replace")
    check(result.returncode == 0, f"ogrinfo: {result.stderr}")
    check(out.count("AcDbEntity:AcDbPoint") == len(POINTS), f"ogrinfo points: {out[:400]}")
    check("POINT Z (2034.819 1034.819 108.183)" in out, f"ogrinfo P2: {out[:2000]}")
    check("Layer (String) = дом" in out, f"ogrinfo layers: {out[:2000]}")


def check_csv(folder):
    with open(os.path.join(folder, "Vemra_pik.csv"), encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    check(rows[0] == ["Имя", "X", "Y", "H", "Код"], f"CSV header {rows[0]}")
    expected = [
        [n, f"{x:.3f}".replace(".", ","), f"{y:.3f}".replace(".", ","),
         "" if h is None else f"{h:.3f}".replace(".", ","), c]
        for n, x, y, h, c in POINTS
    ]
    check(rows[1:] == expected, f"CSV rows {rows[1:]}")


def main():
    folder = sys.argv[1]
    check_dxf(folder)
    check_csv(folder)
    for problem in PROBLEMS:
        print(problem)
    return 1 if PROBLEMS else 0


if __name__ == "__main__":
    sys.exit(main())
