"""docs/python-example.py as a user runs it, into a folder of its own: the table comes back with
the right mass column, and the histogram is a PNG of the size asked for."""
import os
import struct
import subprocess
import sys

import numpy
import pandas
import pytest

import quorvane
import support

EXAMPLE = os.path.join(support.SOURCE, "docs", "python-example.py")
COMPOUNDS = os.path.join(support.SOURCE, "docs", "compounds.csv")


def run_example(folder, *arguments):
    # matplotlib keeps its font cache in MPLCONFIGDIR: the test's folder, not the home.
    env = dict(os.environ, MPLCONFIGDIR=str(folder))
    return subprocess.run([sys.executable, EXAMPLE, *arguments], cwd=folder, env=env,
                          capture_output=True, timeout=120)


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR"
    return struct.unpack(">II", head[16:24])


@pytest.mark.parametrize("arguments", [(), ("COMPOUNDS", "out")], ids=["defaults", "arguments"])
def test_example_writes_the_table_and_the_histogram(tmp_path, arguments):
    arguments = [COMPOUNDS if a == "COMPOUNDS" else a for a in arguments]
    output = tmp_path / (arguments[1] if arguments else "")
    output.mkdir(exist_ok=True)
    run = run_example(tmp_path, *arguments)
    assert run.returncode == 0, run.stderr.decode()[-3000:]
    assert png_size(output / "mass-histogram.png") == (640, 400)
    assert os.path.getsize(output / "mass-histogram.png") > 5000  # bars and labels, not blank

    # Read back to the bit: pandas' default parser may miss the last bit of a double.
    table = pandas.read_csv(output / "compounds-with-masses.csv", float_precision="round_trip")
    source = pandas.read_csv(COMPOUNDS)
    assert list(table.columns) == list(source.columns) + ["mass", "exact_mass", "error",
                                                          "mass_extended"]
    assert table["mass"].dtype == numpy.float64
    numpy.testing.assert_array_equal(table["mass"], quorvane.masses(source["formula"]))
    numpy.testing.assert_array_equal(table["exact_mass"],
                                     quorvane.masses(source["formula"], exact=True))
    by_name = table.set_index("name")
    assert round(by_name.loc["copper(II) sulfate pentahydrate", "mass"], 2) == 249.68
    assert numpy.isnan(by_name.loc["a typo: hydrate written with a dot", "mass"])
    assert by_name.loc["a typo: hydrate written with a dot", "mass_extended"] == \
        by_name.loc["copper(II) sulfate pentahydrate", "mass"]
    assert by_name.loc["not yet known", "error"] == "not a formula"
    assert table["mass"].isna().sum() == 3
    assert b"wrote" in run.stdout
