"""Carlson RW5 (SurvCE): comma-separated records, the record type first,
then fields that each begin with their 2-letter header; lines end with
CR LF. MO gives the units: UN1 metres, AU0 angles packed ddd.mmss (written
here with five decimals: tenths of a second). Each setup is OC (the
station and its coordinates), LS (instrument and rod heights), BK (the
backsight and its circle reading); the traverse's pointings are BD/BR
(backsight direct and reverse) and FD/FR (foresight), side shots SS,
each with AR (the circle), ZE (the zenith angle) and SD (the slope
distance, four decimals).

What Total Open Station 0.5.2 does not read, so the file keeps to what it
does:
- An LS record with the rod height alone ("LS,HR1.650000", as SurvCE
  writes when only the rod changes): it takes HI from every LS and fails
  on the whole file (KeyError). Every LS here gives HI and HR.
- A file without an MO record before the first observation (it fails,
  UnboundLocalError), and an OC without N, E and EL (KeyError).
- A second setup on the same station with the same instrument height: it
  merges it into the first one. No station here is occupied twice.
- Lines beginning "-- " are notes to it; any other note is a record.
"""

from survey import BACKSIGHT, FORESIGHT
from units import dms_packed, fixed

TOS_FORMAT = "carlson_rw5"
RESOLUTION = {
    "direction": 0.05 / 3600,
    "zenith": 0.05 / 3600,
    "slope": 0.5e-4,
    "target_height": 0.5e-6,
    "instrument_height": 0.5e-6,
}

TYPES = {(BACKSIGHT, 1): "BD", (BACKSIGHT, 2): "BR", (FORESIGHT, 1): "FD", (FORESIGHT, 2): "FR"}


# The metres of a unit of UN.
FEET = {"0": 0.3048, "1": 1.0, "2": 1200.0 / 3937.0}


def write(survey, angle_unit="0", length_unit="1"):
    """The file with MO's AU (0 ddd.mmss, 1 gon) and UN (0 feet, 1 metres,
    2 US feet)."""
    lines = [
        "JB,NMTOSCHECK,DT01-03-2027,TM05:30:00",
        "MO,AD0,UN%s,SF1.00000000,EC0,EO0.0,AU%s" % (length_unit, angle_unit),
    ]
    foot = FEET[length_unit]

    def fixed_length(metres, decimals):
        return fixed(metres / foot, decimals)

    def angle(degrees):
        if angle_unit == "1":
            return fixed(degrees % 360.0 / 0.9, 5)
        return dms_packed(degrees, 1)
    for setup in survey:
        lines.append("OC,OP%s,N %s,E %s,EL%s,--" % (
            setup.station, fixed_length(setup.northing, 4), fixed_length(setup.easting, 4),
            fixed_length(setup.elevation, 4)))
        rod = setup.pointings[0].target_height
        lines.append("LS,HI%s,HR%s" % (fixed_length(setup.instrument_height, 6), fixed_length(rod, 6)))
        back = setup.backsight
        if back:
            lines.append("BK,OP%s,BP%s,BS%s,BC%s" % (
                setup.station, back.target, angle(setup.orientation + back.direction),
                angle(back.direction)))
        for p in setup.pointings:
            if p.target_height != rod:
                rod = p.target_height
                lines.append("LS,HI%s,HR%s" % (fixed_length(setup.instrument_height, 6), fixed_length(rod, 6)))
            kind = TYPES.get((p.kind, p.face), "SS")
            lines.append("%s,OP%s,FP%s,AR%s,ZE%s,SD%s,--%s" % (
                kind, setup.station, p.target, angle(p.direction),
                angle(p.zenith), fixed_length(p.slope, 4), "TOPO" if kind == "SS" else ""))
    return "".join(line + "\r\n" for line in lines).encode("ascii")
