"""Leica GSI-16: words of 16 characters of data, each block marked with "*"
in front; angles in degrees, minutes and seconds (dddmmsss, last digit
0.1"), lengths in tenths of a millimetre. Blocks as in leica_gsi8.py, and
what Total Open Station 0.5.2 does not read is as there.
"""

from writers import _gsi

TOS_FORMAT = "leica_gsi"
RESOLUTION = _gsi.resolution(_gsi.DMS, _gsi.METRE_TENTH_MM)
TOS_LACKS = {"horizontal"}


def write(survey):
    return _gsi.write(survey, wide=True, angle_unit=_gsi.DMS, length_unit=_gsi.METRE_TENTH_MM)
