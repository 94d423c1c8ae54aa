#!/usr/bin/python3
"""The program's field-book readers against Total Open Station's parsers.

    agree.py FIELDBOOK_DUMP [WORK_FOLDER]

For every registered writer (writers/__init__.py): writes the survey
(survey.py) in the writer's format, reads the file with the program
(fieldbook_dump) and with Total Open Station's parser of TOS_FORMAT, and
compares what each of them read with the survey's true values, to the
writer's RESOLUTION. Exit status 0 when both agree everywhere, 1 with one
line per disagreement, 77 (skipped) when Total Open Station is not
installed. The files are written to WORK_FOLDER (a temporary folder when
not given), for a look at a failure.
"""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import survey as survey_module  # noqa: E402
import tos_readers  # noqa: E402
import writers  # noqa: E402

SKIP = 77
ANGLES = ("direction", "zenith")
# The quantities of a reading, in the order fieldbook_dump prints them.
READING = ("direction", "zenith", "slope", "horizontal", "target_height")
# A margin over the resolution for the decimal text of the numbers printed.
MARGIN = 1e-9


def truth(survey):
    """The setups as the readers should give them: (station, instrument
    height, [(target, {quantity: value})])."""
    setups = []
    for setup in survey:
        readings = []
        for p in setup.pointings:
            readings.append(
                (
                    p.target,
                    {
                        "direction": p.direction,
                        "zenith": p.zenith,
                        "slope": p.slope,
                        "horizontal": p.horizontal,
                        "target_height": p.target_height,
                    },
                )
            )
        setups.append((setup.station, setup.instrument_height, readings))
    return setups


def ours(dump, path):
    """What fieldbook_dump read, in the shape of truth(); a refusal raises."""
    run = subprocess.run([dump, path], capture_output=True)
    if run.returncode != 0:
        raise RuntimeError(
            "refused (status %d): %s" % (run.returncode, run.stderr.decode("utf-8", "replace").strip())
        )
    lines = run.stdout.decode("utf-8", "surrogateescape").split("\n")
    setups = []
    for line in lines[1:]:
        if not line:
            continue
        fields = line.split("\t")
        if len(fields) != 9:
            raise RuntimeError("a line of fieldbook_dump with %d fields: %r" % (len(fields), line))
        index, station, ih, target = int(fields[0]), fields[1], fields[2], fields[3]
        while len(setups) < index:
            setups.append(None)
        if setups[index - 1] is None:
            setups[index - 1] = (station, float(ih) if ih else None, [])
        if target or any(fields[4:]):
            values = {q: (float(v) if v else None) for q, v in zip(READING, fields[4:])}
            setups[index - 1][2].append((target, values))
    return setups


def differs(quantity, got, want, resolution):
    if got is None:
        return True
    difference = abs(got - want)
    if quantity in ANGLES:
        difference = min(difference, 360.0 - difference % 360.0)
    return difference > resolution + MARGIN


def compare(fmt, reader, got, want, writer):
    """The disagreements of one reader's setups with the true ones."""
    lacks = getattr(writer, "TOS_LACKS", set()) if reader == "Total Open Station" else set()
    faults = []

    def fault(where, text):
        faults.append("%s, %s, %s: %s" % (fmt, reader, where, text))

    if len(got) != len(want):
        fault("the file", "%d setups read, %d in the file" % (len(got), len(want)))
    for number, (mine, true) in enumerate(zip(got, want), 1):
        station, ih, readings = true
        where = "setup %d (%s)" % (number, station)
        if mine is None:
            fault(where, "not read")
            continue
        if mine[0] != station:
            fault(where, "station %r read" % (mine[0],))
        if "instrument_height" not in lacks and differs(
            "instrument_height", mine[1], ih, writer.RESOLUTION["instrument_height"]
        ):
            fault(where, "instrument height %s, true %.6f" % (mine[1], ih))
        if len(mine[2]) != len(readings):
            fault(where, "%d readings read, %d in the file" % (len(mine[2]), len(readings)))
        for (target, values), (true_target, true_values) in zip(mine[2], readings):
            at = "%s, target %s" % (where, true_target)
            if target != true_target:
                fault(at, "target %r read" % target)
            for quantity in READING:
                if quantity in lacks or quantity not in writer.RESOLUTION:
                    continue
                value, true_value = values.get(quantity), true_values[quantity]
                if differs(quantity, value, true_value, writer.RESOLUTION[quantity]):
                    fault(at, "%s %s, true %.9f (to %g)" % (
                        quantity, value, true_value, writer.RESOLUTION[quantity]))
    return faults


def check(writer, dump, folder):
    fmt = writer.__name__.split(".")[-1]
    survey = survey_module.make_survey()
    if hasattr(writer, "prepare"):  # the names or values the format can hold
        survey = writer.prepare(survey)
    data = writer.write(survey)
    path = os.path.join(folder, fmt + ".txt")
    with open(path, "wb") as out:
        out.write(data)
    want = truth(survey)
    faults = []
    try:
        faults += compare(fmt, "the program", ours(dump, path), want, writer)
    except RuntimeError as error:
        faults.append("%s, the program: %s" % (fmt, error))
    if writer.TOS_FORMAT is None:  # a format Total Open Station does not read
        return faults
    try:
        theirs = tos_readers.read(writer.TOS_FORMAT, data)
    except Exception as error:  # any failure of the other parser is a finding
        faults.append("%s, Total Open Station (%s): failed: %s: %s" % (
            fmt, writer.TOS_FORMAT, type(error).__name__, error))
    else:
        if writer.TOS_FORMAT in tos_readers.COORDINATES_ONLY:
            points = getattr(writer, "points", tos_readers.true_points)(survey)
            faults += tos_readers.compare_points(fmt, theirs, points, writer.RESOLUTION["coordinates"])
        else:
            faults += compare(fmt, "Total Open Station", theirs, want, writer)
    return faults


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().split("\n")[2].strip(), file=sys.stderr)
        return 2
    if not tos_readers.available():
        print("skipped: Total Open Station is not installed (Debian package totalopenstation)")
        return SKIP
    dump = os.path.abspath(argv[1])
    with tempfile.TemporaryDirectory() as temporary:
        folder = argv[2] if len(argv) == 3 else temporary
        os.makedirs(folder, exist_ok=True)
        faults = []
        modules = writers.modules()
        for writer in modules:
            faults += check(writer, dump, folder)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("%d formats: the program and Total Open Station agree with the survey" % len(modules))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
