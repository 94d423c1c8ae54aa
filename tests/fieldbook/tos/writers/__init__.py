"""The writers of the formats checked, one module a format (README.md)."""

import importlib

# The writer modules, one name a line.
WRITERS = [
    "carlson_fbk",
    "carlson_rw5",
    "carlson_rw5_usfeet",
    "leica_gsi8",
    "leica_gsi8_hi",
    "leica_gsi16",
    "leica_gsi16_feet",
    "nikon_raw",
    "nikon_raw_gon",
    "sokkia_sdr33",
    "topcon_gts7",
    "zeiss_r5",
    "zeiss_rec_500",
    "trimble_are",
    "geodimeter_job",
]


def modules():
    return [importlib.import_module("writers." + name) for name in WRITERS]
