"""The writers of the formats checked, one module a format (README.md)."""

import importlib

# The writer modules, one name a line.
WRITERS = [
    "leica_gsi8",
    "leica_gsi16",
]


def modules():
    return [importlib.import_module("writers." + name) for name in WRITERS]
