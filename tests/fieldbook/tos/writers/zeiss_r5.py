"""Zeiss (Rec Elta) R5: fields parted by "|", lines ended by CR LF: "For
R5", the address "Adr NNNN", the type (2 characters), a blank, the text
code (3 characters) and the point number (4), then up to three blocks of a
label, a value and its unit. Each setup is a KR record of the station's
coordinates (X easting, Y northing, Z elevation, three decimals) and a TI
record of the station with its instrument height ih; a th record (no
point) where the target height changes; each pointing a TR record of the
target with SD (metres, three decimals), Hz and V1 (gon, four decimals),
and a KR record of the target's coordinates.

Total Open Station 0.5.2 reads coordinates only, the KR records (the
point number as the 4 characters after the code), so it is checked on the
coordinates alone (RESOLUTION "coordinates"), the program on the
observations; it reads no polar record and no height. The names here are
point numbers of at most 4 characters (prepare()): of a longer one it
reads the first 4.
"""

from writers._zeiss import prepare  # noqa: F401
from units import fixed

TOS_FORMAT = "zeiss_r5"
RESOLUTION = {
    "direction": 0.5e-4 * 0.9,
    "zenith": 0.5e-4 * 0.9,
    "slope": 0.5e-3,
    "target_height": 0.5e-3,
    "instrument_height": 0.5e-3,
    "coordinates": 0.5e-3,
}


def _block(label, value, unit):
    return "%-2s%12s %-4s" % (label, value, unit)


def write(survey):
    lines = []

    def record(kind, code, point, blocks):
        lines.append("For R5|Adr %04d|%s %-3s%4s|%s|" % (
            len(lines) + 1, kind, code, point, "|".join(blocks)))

    def coordinates(point, east, north, height):
        record("KR", "TOP", point, [_block("X", fixed(east, 3), "m"),
                                     _block("Y", fixed(north, 3), "m"),
                                     _block("Z", fixed(height, 3), "m")])

    for setup in survey:
        coordinates(setup.station, setup.easting, setup.northing, setup.elevation)
        record("TI", "STA", setup.station, [_block("ih", fixed(setup.instrument_height, 3), "m")])
        height = None
        for p in setup.pointings:
            if p.target_height != height:
                height = p.target_height
                record("TI", "", "", [_block("th", fixed(height, 3), "m")])
            record("TR", "TRV", p.target, [_block("SD", fixed(p.slope, 3), "m"),
                                           _block("Hz", fixed(p.direction / 0.9, 4), "gon"),
                                           _block("V1", fixed(p.zenith / 0.9, 4), "gon")])
            coordinates(p.target, *setup.coordinates(p))
    return "".join(line + "\r\n" for line in lines).encode("ascii")
