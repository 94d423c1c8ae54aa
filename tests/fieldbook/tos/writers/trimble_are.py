"""Trimble (Geodimeter) ARE, the area file: the label records of
_geodimeter.py with the coordinates 37/38/39 of every station and point,
each point begun by an information record 0, angles in decimal degrees to
five decimals, lengths in metres to four.

Total Open Station 0.5.2 reads coordinates only ("Trimble AREA"): a point
is the block after a record 0, and it takes it only when the block holds
the point number 5, a code 4 and all three of 37, 38 and 39; it reads no
observation, station or height. So it is checked on the coordinates (the
stations and every pointing's target, in file order); the program on the
observations, which it reads from the same file (a file with observations
it calls a job file).
"""

from writers import _geodimeter

TOS_FORMAT = "trimble_are"
RESOLUTION = {
    "direction": 0.5e-5,
    "zenith": 0.5e-5,
    "slope": 0.5e-4,
    "target_height": 0.5e-4,
    "instrument_height": 0.5e-4,
    "coordinates": 0.5e-4,
}


def write(survey):
    return _geodimeter.write(survey, "degrees", "metres", coordinates=True)
