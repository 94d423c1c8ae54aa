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
- An ST record with an empty instrument height, or naming a backsight
  without its azimuth and circle reading (it fails, ValueError); every ST
  here has all three.
- The distance unit "US Feet": it knows "Feet US" only (KeyError), which
  the program refuses; the files here are in metres.
- It takes the readings' names and values only, with no horizontal
  distance (the format has none).
"""

from survey import SIDESHOT
from units import dms_packed, fixed

TOS_FORMAT = "nikon_raw_v200"
RESOLUTION = {
    "direction": 0.5 / 3600,
    "zenith": 0.5 / 3600,
    "slope": 0.5e-4,
    "target_height": 0.5e-4,
    "instrument_height": 0.5e-4,
}

FEET = {"Metres": 1.0, "Feet": 0.3048, "US Feet": 1200.0 / 3937.0}


def _angle(degrees, unit):
    if unit == "DDDMMSS":
        return dms_packed(degrees, 0)
    if unit == "Gons":
        return fixed(degrees % 360.0 / 0.9, 4)
    return fixed(degrees % 360.0, 4)


def write(survey, angle_unit="DDDMMSS", length_unit="Metres", length_name=None,
          zero_va="Zenith", coordinates=False, coord_order="NEZ"):
    """The file in these units ("DDDMMSS", "Gons", "Degrees"; "Metres",
    "Feet", "US Feet"), the length unit named length_name in the header.
    With zero_va "Horizon" the VA fields are vertical angles (90 less the
    zenith angle); with coordinates each station's coordinates go before
    its ST as a UP record (point, id, then northing, easting, elevation in
    the coord_order "NEZ", easting first in "ENZ", then a code)."""
    lines = [
        "CO,Nikon RAW data format V2.00",
        "CO,TOS CHECK",
        "CO,Dist Units: " + (length_name or length_unit),
        "CO,Angle Units: " + angle_unit,
        "CO,Zero azimuth: North",
        "CO,Zero VA: " + zero_va,
        "CO,Coord Order: " + coord_order,
    ]
    foot = FEET[length_unit]

    def length(metres):
        return fixed(metres / foot, 4)

    def angle(degrees):
        return _angle(degrees, angle_unit)

    def va(zenith):
        if zero_va == "Horizon":  # signed: written as the circle reads it
            return _angle(90.0 - zenith, angle_unit) if zenith <= 90.0 else "-" + _angle(
                zenith - 90.0, angle_unit)
        return angle(zenith)
    second = 0
    for setup in survey:
        back = setup.backsight
        if coordinates:
            plan = (setup.northing, setup.easting)
            if coord_order == "ENZ":
                plan = plan[::-1]
            lines.append("UP,%s,,%s,%s,%s,STN" % (
                setup.station, length(plan[0]), length(plan[1]), length(setup.elevation)))
        lines.append(
            "ST,%s,,%s,,%s,%s,%s"
            % (
                setup.station,
                back.target if back else "",
                length(setup.instrument_height),
                angle(setup.orientation + back.direction) if back else "",
                angle(back.direction) if back else "",
            )
        )
        for p in setup.pointings:
            second += 7
            time = "12:%02d:%02d" % (second // 60 % 60, second % 60)
            values = "%s,%s,%s,%s,%s,%s" % (
                p.target,
                length(p.target_height),
                length(p.slope),
                angle(p.direction),
                va(p.zenith),
                time,
            )
            if p.kind == SIDESHOT:
                lines.append("SS," + values + ",TOPO")
            else:
                lines.append("F%d,%s" % (p.face, values))
    return "".join(line + "\r\n" for line in lines).encode("ascii")
