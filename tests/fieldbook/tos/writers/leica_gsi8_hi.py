"""Leica GSI-8 with the instrument height in every measurement block as
well as in the station block (word 88 in the instrument's recording mask);
units and the rest as in leica_gsi8.py, and what Total Open Station 0.5.2
does not read is as there, and also:
- A station block without word 88 (the height in the measurement blocks
  only): it is no station to it, and its measurement blocks go to the
  setup before (or to an unnamed one). The station blocks here have 88.
"""

from writers import _gsi

TOS_FORMAT = "leica_gsi"
RESOLUTION = _gsi.resolution(_gsi.GON, _gsi.METRE_MM)
TOS_LACKS = {"horizontal"}


def prepare(survey):
    """Names of at most 8 characters, as a GSI-8 word holds."""
    return _gsi.fit_names(survey, 8)


def write(survey):
    return _gsi.write(survey, wide=False, angle_unit=_gsi.GON, length_unit=_gsi.METRE_MM,
                      height_in_measurements=True)
