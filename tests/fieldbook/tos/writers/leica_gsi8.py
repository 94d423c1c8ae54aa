"""Leica GSI-8: words of 8 characters of data, angles in gon (last digit
0.00001 gon), lengths in millimetres.

Each setup is a station block (word 11 the station, 25 the orientation,
84-86 its coordinates, 88 the instrument height), each pointing a
measurement block (11 the target, 21 and 22 the angles, 31 and 32 the
distances, 87 the target height).

What Total Open Station 0.5.2 does not read, so the file keeps to what it
does:
- A word of dashes, the instruments' mark of a value not measured (a
  pointing without a distance: "31..00+--------"): its parser turns every
  distance and height word into a number and fails on the whole file
  (ValueError). Every pointing here has its distances.
- A station block without an angle word (21, 22 or 25): it takes a line's
  angle unit from the line's own angle words, or from the line before, and
  fails on a first line without one (UnboundLocalError). The station blocks
  here carry word 25.
- A station at easting 0 (or without words 84-86): it names the station
  "station_N" instead of its word 11. The stations here have coordinates.
- Lines whose length words are in different units: it takes one of them,
  which one changes from run to run (the order of a Python set). One unit
  for all lengths here.
- A word 11 whose positions 3-6 are not the block's number ("11....+"):
  it takes them as a number and fails on the whole file (ValueError).
  The blocks here are numbered.
- A name with zeros in front ("0A"): it strips them as padding, as the
  program does; no name here begins with "0".
- The horizontal distance when a block holds the slope distance too: it
  gives only one distance, the slope one (so TOS_LACKS).
"""

from writers import _gsi

TOS_FORMAT = "leica_gsi"
RESOLUTION = _gsi.resolution(_gsi.GON, _gsi.METRE_MM)
TOS_LACKS = {"horizontal"}


def prepare(survey):
    """Names of at most 8 characters, as a GSI-8 word holds."""
    return _gsi.fit_names(survey, 8)


def write(survey):
    return _gsi.write(survey, wide=False, angle_unit=_gsi.GON, length_unit=_gsi.METRE_MM)
