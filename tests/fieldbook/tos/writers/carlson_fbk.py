"""Carlson FBK, the field book of Carlson's survey software: a record a
line, the type first, fields parted by blanks, a description in double
quotes at the end; lines end with CR LF. Each setup is BK (the station, its
backsight, the backsight's circle reading) and LS (instrument and rod
heights, four decimals, again where the rod changes); the traverse's
pointings are F1 and F2 (face I and II), side shots AD, each "VA" (a
zenith angle), the point, the angle right ddd.mmss (a tenth of a second),
the slope distance (four decimals) and the zenith angle. NE gives each
station's coordinates.

Total Open Station 0.5.2 has no parser of FBK: the file is checked against
the survey's true values alone (TOS_FORMAT None).
"""

from survey import SIDESHOT
from units import dms_packed, fixed

TOS_FORMAT = None
RESOLUTION = {
    "direction": 0.05 / 3600,
    "zenith": 0.05 / 3600,
    "slope": 0.5e-4,
    "target_height": 0.5e-4,
    "instrument_height": 0.5e-4,
}


def write(survey):
    lines = []
    for setup in survey:
        lines.append('NE %s %s %s %s "STA"' % (
            setup.station, fixed(setup.northing, 4), fixed(setup.easting, 4),
            fixed(setup.elevation, 4)))
        back = setup.backsight
        lines.append("BK %s %s %s" % (
            setup.station, back.target if back else "-",
            dms_packed(back.direction, 1) if back else "0.0000"))
        rod = None
        for p in setup.pointings:
            if p.target_height != rod:
                rod = p.target_height
                lines.append("LS %s %s" % (fixed(setup.instrument_height, 4), fixed(rod, 4)))
            kind = "AD" if p.kind == SIDESHOT else "F%d" % p.face
            lines.append('%s VA %s %s %s %s%s' % (
                kind, p.target, dms_packed(p.direction, 1), fixed(p.slope, 4),
                dms_packed(p.zenith, 1), ' "TOPO"' if p.kind == SIDESHOT else ""))
    return "".join(line + "\r\n" for line in lines).encode("ascii")
