"""The writers of the formats checked, one module a format (README.md)."""

import importlib

# The writer modules, one name a line.
WRITERS = [
    "carlson_rw5",
    "leica_gsi8",
    "leica_gsi16",
    "nikon_raw",
    "sokkia_sdr33",
]


def modules():
    return [importlib.import_module("writers." + name) for name in WRITERS]
