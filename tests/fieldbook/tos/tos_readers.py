"""What Total Open Station's parsers read, in the shape agree.py compares.

Each parser is called through its Python API (FormatParser(text)). A parser
that gives polar readings (its raw_line) is turned into setups: (station,
instrument height, [(target, {quantity: value})]), angles in decimal
degrees and lengths in metres. A parser that gives only coordinates (its
points) is turned into {point name: (easting, northing, elevation)}.
A new format's parser gets its function in READERS.
"""

import importlib
import importlib.util
import logging

from units import dms_to_degrees

logging.disable(logging.CRITICAL)  # its parsers log every line they pass over


def available():
    """Whether Total Open Station is installed; one that is but does not
    import is a failure, not a skip."""
    return importlib.util.find_spec("totalopenstation") is not None


def _parser(module, data):
    parser = importlib.import_module("totalopenstation.formats." + module)
    return parser.FormatParser(data.decode("latin-1"))


def _degrees(value, unit):
    """An angle of a raw_line feature in its angle_unit into decimal degrees."""
    if value is None:
        return None
    if unit == "gon":
        return value * 0.9
    if unit == "dms":
        return dms_to_degrees(value)
    if unit == "mil":
        return value * 360.0 / 6400.0
    return value


FEET = {"feet": 0.3048, "dfeet": 0.3048, "ussfeet": 1200.0 / 3937.0}


def _metres(value, unit):
    if value is None:
        return None
    return value * FEET.get(unit, 1.0)


def _raw_setups(features):
    """raw_line features (desc ST a station, PO a reading) into setups. A
    station without an instrument height takes its readings' (GSI word 88
    in a measurement block)."""
    setups = []
    for f in features:
        p = f.properties
        if f.desc == "ST":
            setups.append([p.get("point_name"), _metres(p.get("ih"), p.get("dist_unit")), []])
        elif f.desc == "PO":
            if not setups:
                setups.append([None, None, []])
            if setups[-1][1] is None and p.get("ih") is not None:
                setups[-1][1] = _metres(p.get("ih"), p.get("dist_unit"))
            unit = p.get("angle_unit")
            length = p.get("dist_unit")
            dist = _metres(p.get("dist"), length)
            values = {
                "direction": _degrees(p.get("angle"), unit),
                "zenith": _degrees(p.get("z_angle"), unit),
                "slope": dist if p.get("dist_type") == "s" else None,
                "horizontal": dist if p.get("dist_type") == "h" else None,
                "target_height": _metres(p.get("th"), length),
            }
            setups[-1][2].append((p.get("point_name"), values))
    return [tuple(setup) for setup in setups]


def leica_gsi(data):
    return _raw_setups(_parser("leica_gsi", data).raw_line)


def sokkia_sdr33(data):
    """Its points: (number, (easting, northing, elevation)) in file order."""
    return [
        (str(f.id), (f.geometry.x, f.geometry.y, f.geometry.z))
        for f in _parser("sokkia_sdr33", data).points
    ]


def nikon_raw_v200(data):
    return _raw_setups(_parser("nikon_raw_v200", data).raw_line)


def carlson_rw5(data):
    return _raw_setups(_parser("carlson_rw5", data).raw_line)


def _points(module, data):
    """A parser's points: (number, (easting, northing, elevation)) in file order."""
    return [
        (str(f.id).strip(), (f.geometry.x, f.geometry.y, f.geometry.z))
        for f in _parser(module, data).points
    ]


def zeiss_r5(data):
    return _points("zeiss_r5", data)


def zeiss_rec_500(data):
    return _points("zeiss_rec_500", data)


def trimble_are(data):
    return _points("trimble_are", data)
READERS = {
    "carlson_rw5": carlson_rw5,
    "leica_gsi": leica_gsi,
    "nikon_raw_v200": nikon_raw_v200,
    "sokkia_sdr33": sokkia_sdr33,
    "zeiss_r5": zeiss_r5,
    "zeiss_rec_500": zeiss_rec_500,
    "trimble_are": trimble_are,
}
# The parsers that give coordinates only: their READERS function gives
# [(point name, (easting, northing, elevation))] in file order.
COORDINATES_ONLY = {"sokkia_sdr33", "zeiss_r5", "zeiss_rec_500", "trimble_are"}


def read(module, data):
    return READERS[module](data)


def true_points(survey):
    """The true coordinates a file of coordinates holds, in its order: each
    setup's station, then the target of each of its pointings."""
    points = []
    for setup in survey:
        points.append((setup.station, (setup.easting, setup.northing, setup.elevation)))
        points += [(p.target, setup.coordinates(p)) for p in setup.pointings]
    return points


def compare_points(fmt, points, want, resolution):
    """The disagreements of a parser's coordinates with the true ones."""
    faults = []

    def fault(where, text):
        faults.append("%s, Total Open Station, %s: %s" % (fmt, where, text))

    if len(points) != len(want):
        fault("the file", "%d points read, %d written" % (len(points), len(want)))
    for number, ((name, got), (true_name, true)) in enumerate(zip(points, want), 1):
        where = "point %d (%s)" % (number, true_name)
        if name != true_name:
            fault(where, "name %r read" % name)
        for axis, g, t in zip(("easting", "northing", "elevation"), got, true):
            if g is None or abs(g - t) > resolution + 1e-9:
                fault(where, "%s %s, true %.6f (to %g)" % (axis, g, t, resolution))
    return faults
