"""Nikon RAW v2.00 from an instrument set to gon ("CO,Angle Units: Gons",
four decimals: 0.0001 gon) and metres; records as in nikon_raw.py, and
what Total Open Station 0.5.2 does not read is as there.
"""

from writers import nikon_raw

TOS_FORMAT = "nikon_raw_v200"
RESOLUTION = dict(nikon_raw.RESOLUTION, direction=0.5e-4 * 0.9, zenith=0.5e-4 * 0.9)


def write(survey):
    return nikon_raw.write(survey, angle_unit="Gons")
