"""Topcon GTS-7 (GTS-210/220/229 exports): a line of words, each "_" and a
character of its kind; lines end with CR LF. A setup is a station line
("_'" the station, "_(" its code, "_)" the instrument height); each
pointing a sighting line: "_+" the target, the measurement word (a blank,
"?", the slope distance as sign and 8 digits of millimetres with "m", the
zenith angle dddmmss, the circle as sign and dddmmss, "d" for degrees,
then the instrument's check figures), "_*" the code, "_," the target
height (three decimals).

Total Open Station describes this layout (its parser "topcon_gts", in the
documentation of its later versions, on a GTS-229 download), but 0.5.2
does not read it: it finds no point in a file of a line a record (it
splits the stream at commas), and of its own documented download it gives
one point of two, kilometres off. So this file is checked against the
survey's true values alone (TOS_FORMAT None).
"""

from units import dms_digits, fixed

TOS_FORMAT = None
RESOLUTION = {
    "direction": 0.5 / 3600,
    "zenith": 0.5 / 3600,
    "slope": 0.5e-3,
    "target_height": 0.5e-3,
    "instrument_height": 0.5e-3,
}


def _angle(degrees):
    whole, minutes, seconds = dms_digits(degrees, 0)
    return "%03d%02d%02d" % (whole, minutes, seconds)


def write(survey):
    lines = []
    for setup in survey:
        lines.append("_'%s_(TRAV_)%s_" % (setup.station, fixed(setup.instrument_height, 3)))
        for p in setup.pointings:
            lines.append(
                "_+%s_ ?+%08dm%s+%sd+00000000t00+00_*%s_,%s_"
                % (
                    p.target,
                    round(p.slope * 1000.0),
                    _angle(p.zenith),
                    _angle(p.direction),
                    "TOPO" if p.kind == "sideshot" else "",
                    fixed(p.target_height, 3),
                )
            )
    return "".join(line + "\r\n" for line in lines).encode("ascii")
