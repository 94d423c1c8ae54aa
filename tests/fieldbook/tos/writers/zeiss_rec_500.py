"""Zeiss Rec 500 (Rec Elta): fixed columns, lines ended by CR LF: the
address in 1-7, a text in 9-18 ("OR.COOR", "POLAR", "INPUT"), the point
number right-aligned in 19-27, the station's mark "S" in 28, then blocks
of a label and a value (labels in columns 37, 52 and 68, values
right-aligned up to 50, 66 and 78), no units (metres, gon); "END" last.
Each setup is the station marked "S" with its coordinates (X northing, Y
easting, Z elevation, three decimals), an INPUT line of th and ih where
the target height changes, each pointing a line of SD (three decimals),
Hz and V1 (gon, four decimals), then a line of the target's coordinates.

Total Open Station 0.5.2 reads coordinates only (the lines with X, Y and
Z: X as its y, Y as its x, the point as an int), so it is checked on the
coordinates alone (RESOLUTION "coordinates"), the program on the
observations; it reads no polar line and no height. The names here are
point numbers (prepare()): a name that is not a whole number fails its
int().
"""

from units import fixed
from writers._zeiss import prepare  # noqa: F401
from writers.zeiss_r5 import RESOLUTION  # noqa: F401  the same digits as R5's

TOS_FORMAT = "zeiss_rec_500"


def write(survey):
    lines = []

    def line(text, point, mark, blocks):
        # The blocks' labels in columns 37, 52 and 68, their values
        # right-aligned up to columns 50, 66 and 78.
        body = "%7s %-10s%9s%s        " % ("%04d" % (len(lines) + 1), text, point, mark)
        for (label, value), width in zip(blocks, (12, 13, 9)):
            body += "%-2s%*s " % (label, width, value)
        lines.append(body.ljust(79))

    def coordinates(point, mark, east, north, height):
        line("", point, mark, [("X", fixed(north, 3)), ("Y", fixed(east, 3)),
                               ("Z", fixed(height, 3))])

    line("OR.COOR", "", " ", [])
    for setup in survey:
        coordinates(setup.station, "S", setup.easting, setup.northing, setup.elevation)
        line("POLAR", "", " ", [])
        height = None
        for p in setup.pointings:
            if p.target_height != height:
                height = p.target_height
                line("INPUT", "", " ", [("th", fixed(height, 3)),
                                        ("ih", fixed(setup.instrument_height, 3))])
            line("", p.target, " ", [("SD", fixed(p.slope, 3)),
                                     ("Hz", fixed(p.direction / 0.9, 4)),
                                     ("V1", fixed(p.zenith / 0.9, 4))])
            coordinates(p.target, " ", *setup.coordinates(p))
    lines.append("END".ljust(79))
    return "".join(text + "\r\n" for text in lines).encode("ascii")
