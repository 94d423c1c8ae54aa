"""Nikon RAW v2.00: comma-separated records, lines ended by CR LF. The
header's comment records give the units (metres; angles DDDMMSS, packed
ddd.mmss with whole seconds; zenith angles). Each setup is an ST record
(station, its id, backsight, its id, instrument height, backsight azimuth,
backsight circle reading), each pointing of the traverse an F1 or F2
record (point, target height, slope distance, circle, zenith, time), each
side shot an SS record (the same, then a feature code). Lengths with four
decimals (0.1 mm).

What Total Open Station 0.5.2 does not read, so the file keeps to what it
does:
- A file without "CO,Angle Units:" and "CO,Dist Units:" (it fails,
  UnboundLocalError); both are here.
- An ST record with an empty instrument height (it fails, ValueError);
  every ST here has one.
- It takes the readings' names and values only, with no horizontal
  distance (the format has none).
"""

from units import dms_packed, fixed

TOS_FORMAT = "nikon_raw_v200"
RESOLUTION = {
    "direction": 0.5 / 3600,
    "zenith": 0.5 / 3600,
    "slope": 0.5e-4,
    "target_height": 0.5e-4,
    "instrument_height": 0.5e-4,
}

HEADER = [
    "CO,Nikon RAW data format V2.00",
    "CO,TOS CHECK",
    "CO,Dist Units: Metres",
    "CO,Angle Units: DDDMMSS",
    "CO,Zero azimuth: North",
    "CO,Zero VA: Zenith",
    "CO,Coord Order: NEZ",
]


def write(survey):
    lines = list(HEADER)
    second = 0
    for setup in survey:
        back = next((p for p in setup.pointings if p.kind == "backsight" and p.face == 1), None)
        lines.append(
            "ST,%s,,%s,,%s,%s,%s"
            % (
                setup.station,
                back.target if back else "",
                fixed(setup.instrument_height, 4),
                dms_packed(setup.orientation + back.direction, 0) if back else "",
                dms_packed(back.direction, 0) if back else "",
            )
        )
        for p in setup.pointings:
            second += 7
            time = "12:%02d:%02d" % (second // 60 % 60, second % 60)
            values = "%s,%s,%s,%s,%s,%s" % (
                p.target,
                fixed(p.target_height, 4),
                fixed(p.slope, 4),
                dms_packed(p.direction, 0),
                dms_packed(p.zenith, 0),
                time,
            )
            if p.kind == "sideshot":
                lines.append("SS," + values + ",TOPO")
            else:
                lines.append("F%d,%s" % (p.face, values))
    return "".join(line + "\r\n" for line in lines).encode("ascii")
