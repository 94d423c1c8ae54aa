"""Sokkia SDR33: one record per line in fixed columns, lines ended by CR LF.
The job has point names of 16 characters (right-justified) and numbers of
16 (left-justified); the header 00 gives degrees (column 41) and metres
(column 42), the instrument record 01 zenith angles (column 51). Each
setup is a station record 02 (station, northing, easting, elevation,
instrument height), a backsight record 07 (station, backsight, azimuth,
circle), then per pointing a target height 03 where it changes, the
observation 09F1 or 09F2 (station, target, slope distance, zenith,
circle; eight decimals of the degree, six of the metre) and the
coordinates of the target the instrument stores with it, 08TP (point,
northing, easting, elevation, code; four decimals).

Total Open Station 0.5.2 reads coordinates only: the records whose
derivation code (columns 3-4) is TP, as a 02 station or an 08 point. It
reads no observation (09), no instrument or target height and no header,
so it is checked here on the coordinates alone (RESOLUTION
"coordinates"); the program on the observations. What it does not read,
and why the file keeps to the variant below:
- Point names that are not whole numbers: it takes the name as int() of
  columns 13-20 and fails on the whole file (ValueError) on "S1". The
  names here are numbers of at most 8 digits (prepare()); of a longer
  number it reads the last 8 digits.
- The job of 4-character names (the SDR20 layout, names of 4 and numbers
  of 10 characters): it reads the columns of the 16-character layout only
  (name 13-20, northing 21-32, easting 33-48, elevation 49-63), so it
  reads numbers across fields or fails.
- Numbers right-justified in their 16 columns, or longer than 11
  characters: its columns cut across the fields; the numbers here are
  left-justified and short.
- A record with the code TP other than 02 and 08, such as the backsight
  "07TP": it reads every TP record as coordinates and fails on the whole
  file (ValueError: the columns of the northing hold the backsight's
  name). The backsight here is 07KI, as keyed in.
"""

from survey import Pointing, Setup
from units import fixed

TOS_FORMAT = "sokkia_sdr33"
RESOLUTION = {
    "direction": 0.5e-8,
    "zenith": 0.5e-8,
    "slope": 0.5e-6,
    "target_height": 0.5e-6,
    "instrument_height": 0.5e-6,
    "coordinates": 0.5e-4,
}

# The point numbers that stand for the survey's names: of 1 to 8 digits.
NUMBERS = {
    "S1": "1", "A": "17", "T1001": "1001", "P7": "305", "MARK2024": "12345678",
    "Q": "24680", "K55": "55", "ZZ": "909090", "BOUNDARYSTONE016": "7",
}


def prepare(survey):
    """The survey with its names as point numbers."""
    def point(p):
        return Pointing(NUMBERS[p.target], p.kind, p.face, p.direction, p.zenith, p.slope,
                        p.target_height)

    return [
        Setup(NUMBERS[s.station], s.instrument_height, s.easting, s.northing, s.elevation,
              s.orientation, [point(p) for p in s.pointings])
        for s in survey
    ]


def _name(text):
    return text.rjust(16)


def _number(text):
    return text.ljust(16)


def write(survey):
    lines = [
        "00NM" + "SDR33 V04-04.02".ljust(16) + "    " + "03-Jan-27 05:30".ljust(16) + "111111",
        "10NM" + "TOSCHECK".ljust(16) + "121111",
        "01NM:SET530R".ljust(50) + "1",
    ]
    for setup in survey:
        lines.append("02TP" + _name(setup.station) + _number(fixed(setup.northing, 4))
                     + _number(fixed(setup.easting, 4)) + _number(fixed(setup.elevation, 4))
                     + _number(fixed(setup.instrument_height, 6)))
        back = setup.backsight
        if back:
            lines.append("07KI" + _name(setup.station) + _name(back.target)
                         + _number(fixed((setup.orientation + back.direction) % 360.0, 8))
                         + _number(fixed(back.direction, 8)))
        height = None
        for p in setup.pointings:
            if p.target_height != height:
                height = p.target_height
                lines.append("03NM" + _number(fixed(height, 6)))
            lines.append("09F%d" % p.face + _name(setup.station) + _name(p.target)
                         + _number(fixed(p.slope, 6)) + _number(fixed(p.zenith, 8))
                         + _number(fixed(p.direction, 8)))
            easting, northing, elevation = setup.coordinates(p)
            lines.append("08TP" + _name(p.target) + _number(fixed(northing, 4))
                         + _number(fixed(easting, 4)) + _number(fixed(elevation, 4))
                         + "TOPO".ljust(16))
    return "".join(line + "\r\n" for line in lines).encode("ascii")
