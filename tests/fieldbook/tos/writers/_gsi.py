"""Leica GSI blocks, common to GSI-8 and GSI-16 (see leica_gsi8.py)."""

from dataclasses import replace

from survey import Setup
from units import dms_digits, units

# The 6th character of a word: its unit.
GON = "2"  # last digit 0.00001 gon
DEGREE = "3"  # last digit 0.00001 degree
DMS = "4"  # dddmmsss, last digit 0.1"
MIL = "5"  # last digit 0.0001 mil (6400 to the circle)
METRE_MM = "0"  # last digit 1 mm
FOOT_THOUSANDTH = "1"  # last digit 0.001 ft
METRE_TENTH_MM = "6"  # last digit 0.1 mm
FOOT_TEN_THOUSANDTH = "7"  # last digit 0.0001 ft
METRE_HUNDREDTH_MM = "8"  # last digit 0.01 mm

# A length unit: (metres to a unit of the last digit).
_LENGTH = {
    METRE_MM: 1e3,
    FOOT_THOUSANDTH: 1e3 / 0.3048,
    METRE_TENTH_MM: 1e4,
    FOOT_TEN_THOUSANDTH: 1e4 / 0.3048,
    METRE_HUNDREDTH_MM: 1e5,
}
# Half the unit of the last digit, in degrees or metres.
ANGLE_RESOLUTION = {GON: 0.5e-5 * 0.9, DEGREE: 0.5e-5, DMS: 0.05 / 3600, MIL: 0.5e-4 * 360 / 6400}
LENGTH_RESOLUTION = {unit: 0.5 / scale for unit, scale in _LENGTH.items()}


def _angle(degrees, unit):
    if unit == DMS:
        whole, minutes, tenths = dms_digits(degrees, 1)
        return int("%d%02d%03d" % (whole, minutes, tenths))
    per_degree = {GON: 1e5 / 0.9, DEGREE: 1e5, MIL: 1e4 * 6400 / 360}[unit]
    return units(degrees % 360.0 * per_degree, 1) % units(360.0 * per_degree, 1)


def _length(metres, unit):
    return units(metres * _LENGTH[unit], 1)


def resolution(angle_unit, length_unit):
    """The writer's RESOLUTION for these units."""
    angle, length = ANGLE_RESOLUTION[angle_unit], LENGTH_RESOLUTION[length_unit]
    return {
        "direction": angle,
        "zenith": angle,
        "slope": length,
        "horizontal": length,
        "target_height": length,
        "instrument_height": length,
    }


class Block:
    def __init__(self, wide, number, name):
        self.wide = wide
        self.width = 16 if wide else 8
        self.text = ("*" if wide else "") + "11%04d+%s " % (number, name.rjust(self.width, "0"))

    def word(self, index, info, value):
        data = str(abs(value)).rjust(self.width, "0")
        self.text += "%s%s%s%s " % (index, info, "-" if value < 0 else "+", data)

    def angle(self, index, degrees, unit):
        # positions 4-6: automatic index on, measured value, the unit
        self.word(index, ".10" + unit, _angle(degrees, unit))

    def length(self, index, metres, unit, measured=True):
        # a measured distance (31, 32) is an original measured value; a
        # height or a coordinate (84-88) an entered one
        self.word(index, ".." + ("0" if measured else "1") + unit, _length(metres, unit))


def fit_names(survey, width):
    """The survey with every name of more than `width` characters cut to its
    last `width` (the survey's names stay distinct so)."""
    def fit(name):
        return name[-width:]

    return [
        Setup(fit(s.station), s.instrument_height, s.easting, s.northing, s.elevation,
              s.orientation, [replace(p, target=fit(p.target)) for p in s.pointings])
        for s in survey
    ]


def write(survey, wide, angle_unit, length_unit, height_in_measurements=False):
    """The file of the survey: a station block, then one measurement block per
    pointing. Lines end with CR LF. With height_in_measurements the
    instrument height is in every measurement block too (word 88 in the
    instrument's recording mask)."""
    lines = []
    number = 0
    for setup in survey:
        number += 1
        block = Block(wide, number, setup.station)
        block.angle("25", setup.orientation, angle_unit)
        block.length("84", setup.easting, length_unit, measured=False)
        block.length("85", setup.northing, length_unit, measured=False)
        block.length("86", setup.elevation, length_unit, measured=False)
        block.length("88", setup.instrument_height, length_unit, measured=False)
        lines.append(block.text)
        for pointing in setup.pointings:
            number += 1
            block = Block(wide, number, pointing.target)
            block.angle("21", pointing.direction, angle_unit)
            block.angle("22", pointing.zenith, angle_unit)
            block.length("31", pointing.slope, length_unit)
            block.length("32", pointing.horizontal, length_unit)
            block.length("87", pointing.target_height, length_unit, measured=False)
            if height_in_measurements:
                block.length("88", setup.instrument_height, length_unit, measured=False)
            lines.append(block.text)
    return "".join(line + "\r\n" for line in lines).encode("ascii")
