"""The true values of a small survey, from which every writer makes its file.

Three setups of a traverse S1 - T1001 - MARK2024, each with a back sight and
a foresight observed on face I and face II and side shots on face I only.
Names are of 1 to 16 characters (the most a GSI-16 word holds; a GSI-8
writer shortens the one longer than 8), none beginning with "0" (the zeros
that pad a GSI name) and none made of digits alone (a format of numbers
only numbers them). Stations have coordinates
(easting, northing, elevation) and an orientation (the azimuth of the
circle's zero), so that a writer of a format that records coordinates can
give the true coordinates of every point too.

Angles are decimal degrees, lengths metres. Directions are circle readings
in [0, 360); a zenith angle over 180 is face II. No value lies near half a
unit of any format's last digit, so that rounding is never ambiguous.
"""

import math
from dataclasses import dataclass, field

BACKSIGHT = "backsight"
FORESIGHT = "foresight"
SIDESHOT = "sideshot"


@dataclass(frozen=True)
class Pointing:
    target: str
    kind: str  # BACKSIGHT, FORESIGHT or SIDESHOT
    face: int  # 1 or 2
    direction: float  # horizontal circle reading, degrees, [0, 360)
    zenith: float  # zenith angle, degrees, over 180 on face II
    slope: float  # slope distance, metres
    target_height: float  # metres

    @property
    def horizontal(self):
        """The horizontal distance, slope * sin(zenith)."""
        return self.slope * abs(math.sin(math.radians(self.zenith)))


@dataclass(frozen=True)
class Setup:
    station: str
    instrument_height: float  # metres
    easting: float
    northing: float
    elevation: float
    orientation: float  # azimuth of the circle's zero, degrees
    pointings: list = field(default_factory=list)  # in the order observed

    @property
    def backsight(self):
        """The face I pointing at the back sight, or None."""
        return next((p for p in self.pointings if p.kind == BACKSIGHT and p.face == 1), None)

    def coordinates(self, pointing):
        """The true easting, northing and elevation of a pointing's target."""
        azimuth = math.radians(self.orientation + pointing.direction)
        zenith = math.radians(pointing.zenith)
        # On face II the circle reads 180 more and the zenith angle is over
        # 180: the sine of the zenith turns the line of sight back.
        horizontal = pointing.slope * math.sin(zenith)
        return (
            self.easting + horizontal * math.sin(azimuth),
            self.northing + horizontal * math.cos(azimuth),
            self.elevation
            + self.instrument_height
            + pointing.slope * math.cos(zenith)
            - pointing.target_height,
        )


def _faces(target, kind, direction, zenith, slope, height):
    """A target on face I and face II: the circle turned through 180 degrees."""
    return [
        Pointing(target, kind, 1, direction, zenith, slope, height),
        Pointing(target, kind, 2, (direction + 180.0) % 360.0, 360.0 - zenith, slope, height),
    ]


def _side(target, direction, zenith, slope, height):
    return [Pointing(target, SIDESHOT, 1, direction, zenith, slope, height)]


def make_survey():
    """The setups in the order observed."""
    return [
        Setup(
            "S1", 1.552, 5123.456, 7891.234, 152.347, 31.2734567,
            _faces("A", BACKSIGHT, 0.0021347, 91.2345671, 215.3412, 1.700)
            + _faces("T1001", FORESIGHT, 137.4623416, 88.4512348, 412.7631, 1.650)
            + _side("P7", 243.1234573, 94.5678912, 57.1234, 2.000)
            + _side("MARK2024", 359.9912347, 86.0127863, 1043.6792, 1.300),
        ),
        Setup(
            "T1001", 1.487, 5412.321, 7588.987, 149.129, 208.7354326,
            _faces("S1", BACKSIGHT, 12.3456781, 90.8765433, 412.7612, 1.700)
            + _faces("MARK2024", FORESIGHT, 201.9876547, 89.1029384, 318.0417, 1.650)
            + _side("Q", 78.6543218, 97.3141592, 23.4567, 1.200)
            + _side("BOUNDARYSTONE016", 134.0517283, 89.9876543, 76.5432, 1.750),
        ),
        Setup(
            "MARK2024", 1.613, 5600.072, 7345.541, 147.886, 140.1111117,
            _faces("T1001", BACKSIGHT, 300.5000013, 92.7182818, 318.0431, 1.650)
            + _faces("K55", FORESIGHT, 45.0876543, 87.6543211, 97.5309, 1.500)
            + _side("ZZ", 170.2468012, 101.4142136, 8.7654, 1.850),
        ),
    ]
