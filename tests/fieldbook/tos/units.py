"""Values as the instruments write them: rounded in whole units of the
format's last digit, so that a value just short of a full unit carries
(59.96" written with one decimal of the seconds is the next minute)."""

import math


def units(value, scale):
    """`value` in whole units of 1 / scale, rounded half away from zero."""
    scaled = abs(value) * scale
    whole = math.floor(scaled + 0.5)
    return -whole if value < 0 else whole


def dms_digits(degrees, second_decimals):
    """Degrees as (whole degrees, minutes, seconds in units of the last
    decimal), rounded with the carry, the circle closed at 360."""
    per_second = 10**second_decimals
    total = units(degrees % 360.0 * 3600.0, per_second)
    total %= 360 * 3600 * per_second
    return (
        total // (3600 * per_second),
        total // (60 * per_second) % 60,
        total % (60 * per_second),
    )


def dms_packed(degrees, second_decimals):
    """Degrees as packed ddd.mmss with `second_decimals` decimals of the seconds."""
    whole, minutes, seconds = dms_digits(degrees, second_decimals)
    return "%d.%02d%0*d" % (whole, minutes, 2 + second_decimals, seconds)


def fixed(value, decimals):
    """A decimal number with `decimals` decimals, rounded half away from zero."""
    scale = 10**decimals
    n = units(value, scale)
    sign = "-" if n < 0 else ""
    n = abs(n)
    if decimals == 0:
        return sign + str(n)
    return "%s%d.%0*d" % (sign, n // scale, decimals, n % scale)


def dms_to_degrees(packed):
    """Packed ddd.mmss[s...] (a number or its text) into decimal degrees."""
    text = "%.10f" % float(packed) if not isinstance(packed, str) else packed
    negative = text.startswith("-")
    text = text.lstrip("+-")
    whole, _, fraction = text.partition(".")
    fraction = (fraction + "0000")[:max(4, len(fraction))]
    minutes = int(fraction[0:2])
    seconds = float(fraction[2:4] + "." + (fraction[4:] or "0"))
    value = int(whole or "0") + minutes / 60.0 + seconds / 3600.0
    return -value if negative else value
