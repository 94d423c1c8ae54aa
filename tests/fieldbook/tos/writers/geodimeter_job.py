"""Geodimeter JOB, the job file of raw observations: the label records of
_geodimeter.py without coordinates, angles in gon to four decimals
(0.1 mgon), lengths in international feet to four decimals.

Total Open Station 0.5.2 has no parser of the job file, so the program
alone is checked, against the survey's true values (TOS_FORMAT None).
"""

from writers import _geodimeter

TOS_FORMAT = None
RESOLUTION = {
    "direction": 0.5e-4 * 0.9,
    "zenith": 0.5e-4 * 0.9,
    "slope": 0.5e-4 * 0.3048,
    "target_height": 0.5e-4 * 0.3048,
    "instrument_height": 0.5e-4 * 0.3048,
}


def write(survey):
    return _geodimeter.write(survey, "gon", "feet", coordinates=False)
