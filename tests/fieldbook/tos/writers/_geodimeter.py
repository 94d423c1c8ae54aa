"""What the writers of the Geodimeter label files share: one "label=value"
record a line, lines ended by CR LF. Label 23 gives the units (first digit
the angles: 1 gon, 2 decimal degrees, 3 ddd.mmss, 4 mil; second the
lengths: 1 metres, 2 international feet, 3 US survey feet). A setup is
its station 2, instrument height 3 and reference object (the back sight)
62; a pointing its point number 5, code 4, signal height 6, horizontal
circle 7, zenith angle 8 and slope distance 9. The area file (ARE) adds
the coordinates 37 (northing), 38 (easting) and 39 (elevation) of every
point and begins each point with an information record 0.
"""

from units import fixed

ANGLE_DIGIT = {"gon": "1", "degrees": "2"}
LENGTH = {"metres": ("1", 1.0), "feet": ("2", 0.3048)}


def _angle(degrees, unit):
    if unit == "gon":
        return fixed(degrees % 360.0 / 0.9, 4)
    return fixed(degrees % 360.0, 5)


def write(survey, angle_unit, length_unit, coordinates):
    digit, foot = LENGTH[length_unit]
    lines = ["0=TOS CHECK", "50=TOSCHECK", "23=" + ANGLE_DIGIT[angle_unit] + digit + "11"]

    def length(metres):
        return fixed(metres / foot, 4)

    for setup in survey:
        lines.append("0=station " + setup.station)
        lines.append("2=" + setup.station)
        lines.append("3=" + length(setup.instrument_height))
        back = setup.backsight
        if back:
            lines.append("62=" + back.target)
        if coordinates:
            lines += ["5=" + setup.station, "4=STATION",
                      "37=" + fixed(setup.northing, 4), "38=" + fixed(setup.easting, 4),
                      "39=" + fixed(setup.elevation, 4)]
        for p in setup.pointings:
            if coordinates:
                lines.append("0=" + p.kind)
            lines += ["5=" + p.target, "4=" + p.kind.upper(), "6=" + length(p.target_height),
                      "7=" + _angle(p.direction, angle_unit), "8=" + _angle(p.zenith, angle_unit),
                      "9=" + length(p.slope)]
            if coordinates:
                easting, northing, elevation = setup.coordinates(p)
                lines += ["37=" + fixed(northing, 4), "38=" + fixed(easting, 4),
                          "39=" + fixed(elevation, 4)]
    return "".join(line + "\r\n" for line in lines).encode("ascii")
