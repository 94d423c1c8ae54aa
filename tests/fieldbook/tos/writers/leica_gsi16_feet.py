"""Leica GSI-16 as an instrument set to feet writes it: angles in decimal
degrees (last digit 0.00001 degree), lengths in feet (last digit 0.0001 ft,
the international foot of 0.3048 m). Blocks as in leica_gsi8.py, and what
Total Open Station 0.5.2 does not read is as there.
"""

from writers import _gsi

TOS_FORMAT = "leica_gsi"
RESOLUTION = _gsi.resolution(_gsi.DEGREE, _gsi.FOOT_TEN_THOUSANDTH)
TOS_LACKS = {"horizontal"}


def write(survey):
    return _gsi.write(survey, wide=True, angle_unit=_gsi.DEGREE,
                      length_unit=_gsi.FOOT_TEN_THOUSANDTH)
