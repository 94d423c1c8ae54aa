"""What the Zeiss R5 and Rec 500 writers share: the survey's names as the
point numbers both formats hold (Rec 500 nine digits, R5 four characters,
Total Open Station an int of Rec 500's)."""

from survey import Pointing, Setup

NUMBERS = {
    "S1": "1", "A": "17", "T1001": "1001", "P7": "305", "MARK2024": "2024",
    "Q": "2468", "K55": "55", "ZZ": "909", "BOUNDARYSTONE016": "7",
}


def prepare(survey):
    """The survey with its names as point numbers."""
    def point(p):
        return Pointing(NUMBERS[p.target], p.kind, p.face, p.direction, p.zenith, p.slope,
                        p.target_height)

    return [
        Setup(NUMBERS[s.station], s.instrument_height, s.easting, s.northing, s.elevation,
              s.orientation, [point(p) for p in s.pointings])
        for s in survey
    ]
