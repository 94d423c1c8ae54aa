#!/usr/bin/python3
"""The detail survey through the program against Total Open Station.

    detail.py VEMRA_CLI [WORK_FOLDER]

A detail survey (stations on points of the catalog, each oriented on a
back sight to another, side shots with zenith angles, slope distances and
target heights) is written in each format whose Total Open Station parser
computes the points' coordinates from the polar readings and the
stations' coordinates in the file (DETAIL_FORMATS). Each file is imported
by `vemra-cli import-raw` into a folder whose Obcat.txt holds the stations
and back sights; `vemra-cli detail` computes the side shots, and every
point of "Vemra_pik.txt" is compared with Total Open Station's point of
the same name: X with its northing, Y with its easting, H with its
elevation raised by the earth's curvature and refraction the program
allows for and Total Open Station does not, (1 - k) d^2 / 2R.

They must agree to TOLERANCE, or to what the instrument file's resolution
allows where that is coarser (`allowed`); the largest difference of each
format is printed. Each point's code (after H in "Vemra_pik.txt") must be
the description Total Open Station gives the point (its attrib: Nikon's
feature code, RW5's note), where its parser gives one (not for GSI). Exit status 0 when all agree, 1 with
one line per disagreement, 77 when Total Open Station is not installed.
"""

import math
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import tos_readers  # noqa: E402
from survey import BACKSIGHT, SIDESHOT, Pointing, Setup  # noqa: E402
from writers import _gsi, carlson_rw5, nikon_raw  # noqa: E402

SKIP = 77
TOLERANCE = 0.001  # metres
# The program's figure of the earth and coefficient of refraction (the
# default of `detail --refraction`).
EARTH_RADIUS = 6371000.0
REFRACTION = 0.14
# Half the unit "Vemra_pik.txt" writes coordinates in.
FILE_HALF_UNIT = 0.0005

# The catalog: name, X (northing), Y (easting), H, all in whole millimetres
# so that the file and the catalog hold the same station.
CATALOG = [
    ("ST1", 7891.234, 5123.456, 152.347),
    ("BK1", 8012.817, 5301.902, 150.112),
    ("ST2", 7588.987, 5412.321, 149.129),
    ("BK2", 7402.550, 5288.004, 148.760),
    ("ST3", 7345.541, 5600.072, 147.886),
    ("BK3", 7499.104, 5831.679, 151.003),
]

# The side shots of each station: name, azimuth (degrees), zenith angle,
# slope distance, target height; none near half a unit of any format.
SHOTS = {
    "ST1": [
        ("PK101", 17.2345671, 88.1234567, 45.6789, 1.700),
        ("PK102", 123.4567891, 92.3456789, 123.4567, 2.000),
        ("PK103", 251.9876543, 95.7654321, 287.6543, 1.300),
        ("PK104", 333.3333337, 84.4444443, 12.3457, 0.000),
    ],
    "ST2": [
        ("PK201", 78.6543218, 97.3141592, 23.4567, 1.200),
        ("PK202", 190.0517283, 89.9876543, 176.5432, 1.750),
        ("PK203", 301.2468013, 90.4142136, 241.2346, 2.500),
        # on face II only: the circle turned through 180, the zenith over 180
        ("PK204", 163.7182818, 273.1415927, 64.3219, 1.600),
    ],
    "ST3": [
        ("PK301", 5.4321678, 101.4142136, 8.7654, 1.850),
        ("PK302", 222.2222227, 86.6666663, 199.9871, 1.500),
    ],
}
INSTRUMENT_HEIGHTS = {"ST1": 1.552, "ST2": 1.487, "ST3": 1.613}
BACK = {"ST1": "BK1", "ST2": "BK2", "ST3": "BK3"}


def _point(name):
    return next(p for p in CATALOG if p[0] == name)


def detail_survey(orientation):
    """The setups: each station's back sight, then its side shots. The
    circle reads `orientation(station)` less than the azimuth (0: the
    circle set to the azimuth on the back sight)."""
    setups = []
    for station, shots in SHOTS.items():
        _, x, y, h = _point(station)
        _, bx, by, bh = _point(BACK[station])
        ih = INSTRUMENT_HEIGHTS[station]
        zero = orientation(station)
        horizontal = math.hypot(bx - x, by - y)
        azimuth = math.degrees(math.atan2(by - y, bx - x)) % 360.0
        rise = bh + 1.5 - (h + ih)
        back = Pointing(BACK[station], BACKSIGHT, 1, (azimuth - zero) % 360.0,
                        math.degrees(math.atan2(horizontal, rise)), math.hypot(horizontal, rise), 1.5)
        pointings = [back] + [
            Pointing(name, SIDESHOT, 2 if zenith > 180.0 else 1, (azimuth - zero) % 360.0, zenith,
                     slope, th)
            for name, azimuth, zenith, slope, th in shots
        ]
        setups.append(Setup(station, ih, y, x, h, zero, pointings))
    return setups


def oriented(_station):
    return 0.0


def turned(station):
    """A circle not set to the azimuth: a different zero on every station."""
    return {"ST1": 31.2734567, "ST2": 208.7354326, "ST3": 140.1111117}[station]


# (name, file name, writer, the parser of Total Open Station, the
# circle's zero, the half units of the file's angles and lengths).
# Leica GSI and Carlson RW5: Total Open Station takes the circle readings
# for azimuths (GSI word 25 and the RW5 BK record are not read), so the
# circle is set to the azimuth on the back sight, as the stations of a
# detail survey usually are. Nikon RAW: it takes the ST record's back
# azimuth and circle reading, but every VA for a vertical angle whatever
# "CO,Zero VA:" says, so its files give vertical angles ("Zero VA:
# Horizon") and the stations' coordinates in UP records.
FOOT = 0.3048
US_FOOT = 1200.0 / 3937.0
DETAIL_FORMATS = [
    ("leica_gsi8", "job.gsi", lambda s: _gsi.write(s, False, _gsi.GON, _gsi.METRE_MM),
     "leica_gsi", oriented, _gsi.ANGLE_RESOLUTION[_gsi.GON], _gsi.LENGTH_RESOLUTION[_gsi.METRE_MM],
     1.0),
    ("leica_gsi16", "job.gsi", lambda s: _gsi.write(s, True, _gsi.DMS, _gsi.METRE_TENTH_MM),
     "leica_gsi", oriented, _gsi.ANGLE_RESOLUTION[_gsi.DMS],
     _gsi.LENGTH_RESOLUTION[_gsi.METRE_TENTH_MM], 1.0),
    ("leica_gsi16_feet", "job.gsi",
     lambda s: _gsi.write(s, True, _gsi.DEGREE, _gsi.FOOT_TEN_THOUSANDTH), "leica_gsi", oriented,
     _gsi.ANGLE_RESOLUTION[_gsi.DEGREE], _gsi.LENGTH_RESOLUTION[_gsi.FOOT_TEN_THOUSANDTH], FOOT),
    ("nikon_raw", "job.raw",
     lambda s: nikon_raw.write(s, zero_va="Horizon", coordinates=True, coord_order="ENZ"),
     "nikon_raw_v200", turned, 0.5 / 3600, 0.5e-4, 1.0),
    ("nikon_raw_gon", "job.raw",
     lambda s: nikon_raw.write(s, angle_unit="Gons", zero_va="Horizon", coordinates=True,
                               coord_order="ENZ"),
     "nikon_raw_v200", turned, 0.5e-4 * 0.9, 0.5e-4, 1.0),
    ("carlson_rw5", "job.rw5", carlson_rw5.write, "carlson_rw5", oriented, 0.05 / 3600, 0.5e-4,
     1.0),
    ("carlson_rw5_usfeet", "job.rw5", lambda s: carlson_rw5.write(s, length_unit="2"),
     "carlson_rw5", oriented, 0.05 / 3600, 0.5e-4 * US_FOOT, US_FOOT),
]

# Where Total Open Station is wrong, by the format description: it turns
# a packed ddd.mmss angle into degrees with floating-point divmod, so an
# angle of whole minutes and no seconds (333.2000, 333 20 00) loses a
# hundredth of its minutes to the seconds: 333 19 99.99, 40" too much.
# The same divmod takes a negative packed angle (a Nikon VA below the
# horizon, -2.2044 for -2 20 44) for -3 plus 0.7956: every side shot
# with a negative VA in the Nikon file of DDDMMSS angles. These points are
# checked against their true coordinates instead.
TOS_MISREADS = {
    ("leica_gsi16", "PK104"), ("carlson_rw5", "PK104"), ("carlson_rw5_usfeet", "PK104"),
} | {("nikon_raw", name) for name in ("PK102", "PK103", "PK201", "PK203", "PK204", "PK301")}


def allowed(angle, length, distance):
    """What the two computations may differ by at a point `distance` away:
    TOLERANCE (within which the book's rounding of the readings to 0.1"
    and 1 mm falls), or where the instrument file's own resolution allows
    more (lengths to the millimetre, angles to the second at a long
    sight), its half units of angle, as a length at that distance, and of
    length, with the coordinate file's half millimetre."""
    return max(TOLERANCE, math.radians(angle) * distance + length + FILE_HALF_UNIT)


def catalog():
    lines = ["%d" % len(CATALOG)] + ["%s %.3f %.3f %.3f" % p for p in CATALOG]
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def vemra_points(text):
    """"Vemra_pik.txt" by name: (X, Y, H) from its columns, and the code
    after them ("" for none)."""
    points = {}
    for line in text.decode("cp1251").split("\r\n")[1:]:
        if line.strip():
            words = line.split(None, 4)
            points[words[0]] = tuple(float(w) for w in words[1:4]) + (
                words[4] if len(words) > 4 else "",)
    return points


def run(cli, folder, arguments):
    done = subprocess.run([cli] + arguments, cwd=folder, capture_output=True)
    if done.returncode != 0:
        raise RuntimeError("vemra-cli %s: status %d: %s" % (
            " ".join(arguments), done.returncode, done.stderr.decode("utf-8", "replace").strip()))


def theirs(parser, data):
    """Total Open Station's points of the file by name (easting, northing,
    elevation)."""
    module = tos_readers._parser(parser, data)
    return {f.properties.get("point_name"): (f.geometry.x, f.geometry.y, f.geometry.z,
                                             description(f.properties.get("attrib")))
            for f in module.points if f.desc == "PT"}


def description(attrib):
    """A point's attrib in Total Open Station: a list of texts (the first
    is the description), a text, or None where its parser reads none."""
    if isinstance(attrib, list):
        return attrib[0].strip() if attrib else ""
    return attrib.strip() if isinstance(attrib, str) else None


def check(fmt, name, write, parser, orientation, angle, length, unit, cli, folder):
    here = os.path.join(folder, fmt)
    os.makedirs(here, exist_ok=True)
    survey = detail_survey(orientation)
    data = write(survey)
    with open(os.path.join(here, name), "wb") as out:
        out.write(data)
    with open(os.path.join(here, "Obcat.txt"), "wb") as out:
        out.write(catalog())
    faults = []
    try:
        run(cli, here, ["import-raw", name])
        run(cli, here, ["detail"])
        with open(os.path.join(here, "Vemra_pik.txt"), "rb") as pik:
            mine = vemra_points(pik.read())
    except (RuntimeError, OSError) as error:
        return ["%s, the program: %s" % (fmt, error)]
    try:
        tos = theirs(parser, data)
    except Exception as error:  # any failure of the other parser is a finding
        return ["%s, Total Open Station (%s): failed: %s: %s" % (
            fmt, parser, type(error).__name__, error)]
    shots = [(setup, p) for setup in survey for p in setup.pointings if p.kind == SIDESHOT]
    if len(mine) != len(shots):
        faults.append("%s: %d points in Vemra_pik.txt, %d side shots" % (fmt, len(mine), len(shots)))
    worst = 0.0
    for setup, p in shots:
        where = "%s, %s from %s" % (fmt, p.target, setup.station)
        if p.target not in mine or p.target not in tos:
            faults.append("%s: %s" % (where, "not in Vemra_pik.txt" if p.target in tos
                                      else "not among Total Open Station's points"))
            continue
        x, y, h, code = mine[p.target]
        theirs_code = tos[p.target][3]
        if theirs_code is not None and code != theirs_code:
            faults.append("%s: code %r, Total Open Station %r" % (where, code, theirs_code))
        if (fmt, p.target) in TOS_MISREADS:
            east, north, elevation = setup.coordinates(p)
        else:  # in the file's unit of length
            east, north, elevation = (unit * c for c in tos[p.target][:3])
        d = p.horizontal
        elevation += (1.0 - REFRACTION) * d * d / (2.0 * EARTH_RADIUS)
        limit = allowed(angle, length, p.slope)
        for axis, got, want in (("X", x, north), ("Y", y, east), ("H", h, elevation)):
            worst = max(worst, abs(got - want))
            if abs(got - want) > limit + 1e-9:
                faults.append("%s: %s %.4f, Total Open Station %.4f (to %.4f)" % (
                    where, axis, got, want, limit))
    print("%s: %d points, the largest difference %.4f m" % (fmt, len(shots), worst))
    return faults


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().split("\n")[2].strip(), file=sys.stderr)
        return 2
    if not tos_readers.available():
        print("skipped: Total Open Station is not installed (Debian package totalopenstation)")
        return SKIP
    cli = os.path.abspath(argv[1])
    with tempfile.TemporaryDirectory() as temporary:
        folder = argv[2] if len(argv) == 3 else temporary
        faults = []
        for row in DETAIL_FORMATS:
            faults += check(*row, cli, folder)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("%d formats: the detail points agree with Total Open Station's" % len(DETAIL_FORMATS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
