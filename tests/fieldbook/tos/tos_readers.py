"""What Total Open Station's parsers read, in the shape agree.py compares.

Each parser is called through its Python API (FormatParser(text)). A parser
that gives polar readings (its raw_line) is turned into setups: (station,
instrument height, [(target, {quantity: value})]), angles in decimal
degrees and lengths in metres. A parser that gives only coordinates (its
points) is turned into {point name: (easting, northing, elevation)}.
A new format's parser gets its function in READERS.
"""

import importlib
import logging

from units import dms_to_degrees

logging.disable(logging.CRITICAL)  # its parsers log every line they pass over


def available():
    try:
        importlib.import_module("totalopenstation.formats")
    except ImportError:
        return False
    return True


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


FEET = {"feet": 0.3048, "dfeet": 0.3048}


def _metres(value, unit):
    if value is None:
        return None
    return value * FEET.get(unit, 1.0)


def _raw_setups(features):
    """raw_line features (desc ST a station, PO a reading) into setups."""
    setups = []
    for f in features:
        p = f.properties
        if f.desc == "ST":
            setups.append((p.get("point_name"), _metres(p.get("ih"), p.get("dist_unit")), []))
        elif f.desc == "PO":
            if not setups:
                setups.append((None, None, []))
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
    return setups


def leica_gsi(data):
    return _raw_setups(_parser("leica_gsi", data).raw_line)


READERS = {
    "leica_gsi": leica_gsi,
}


def read(module, data):
    return READERS[module](data)


def compare_points(fmt, points, survey, writer):
    """The disagreements of a parser's coordinates with the true ones of the
    targets (the last pointing of a name from the last setup naming it)."""
    want = {}
    for setup in survey:
        want.setdefault(setup.station, (setup.easting, setup.northing, setup.elevation))
        for pointing in setup.pointings:
            want[pointing.target] = setup.coordinates(pointing)
    resolution = writer.RESOLUTION["coordinates"]
    faults = []
    for name, true in want.items():
        got = points.get(name)
        if got is None:
            faults.append("%s, Total Open Station, point %s: not read" % (fmt, name))
            continue
        for axis, g, t in zip(("easting", "northing", "elevation"), got, true):
            if abs(g - t) > resolution + 1e-9:
                faults.append("%s, Total Open Station, point %s: %s %.6f, true %.6f (to %g)" % (
                    fmt, name, axis, g, t, resolution))
    return faults
