"""Carlson RW5 of a job in US survey feet (MO's UN2; 1200/3937 m) and
angles in ddd.mmss (AU0); records as in carlson_rw5.py, and what Total
Open Station 0.5.2 does not read is as there.
"""

from writers import carlson_rw5

TOS_FORMAT = "carlson_rw5"
_FOOT = carlson_rw5.FEET["2"]
RESOLUTION = dict(
    carlson_rw5.RESOLUTION,
    slope=0.5e-4 * _FOOT,
    target_height=0.5e-6 * _FOOT,
    instrument_height=0.5e-6 * _FOOT,
)


def write(survey):
    return carlson_rw5.write(survey, length_unit="2")
