#!/usr/bin/python3
"""quorvane-calc --field over a real sheet: records written back as they were read with the
answer's columns after them, read back by Python's csv module and by pandas as a spreadsheet
user would. Run by Debian's own Python, which has python3-pandas (scripts/install-deps).

Usage: /usr/bin/python3 table_test.py PATH-TO-QUORVANE-CALC
"""
import csv
import io
import os
import subprocess
import sys
import unittest

import pandas

PROGRAM = None
RESULT_COLUMNS = ["mass", "exact_mass", "percent", "exact_percent", "hill", "error", "warnings"]

# A sheet as a spreadsheet saves it: CR LF line ends, quoted fields with commas, doubled quotes
# and a line break, and a formula that is an error.
SHEET = (b'id,formula,note\r\n'
         b'1,H2O,plain\r\n'
         b'2,"CuSO4(H2O)5","blue, crystalline"\r\n'
         b'3,NaCl,"two\r\nlines"\r\n'
         b'4,2H,"an ""error"" row"\r\n'
         b'5,caco3,\r\n'
         b'"6, with comma",C6H12O6,last\r\n')


def run(args, stdin=b""):
    return subprocess.run([PROGRAM] + args, input=stdin, capture_output=True, timeout=60)


def records(data):
    """The records of a CSV text as Python's csv module reads them."""
    return list(csv.reader(io.StringIO(data.decode(), newline="")))


class Sheet(unittest.TestCase):
    def test_rows_are_the_records_as_read_then_the_answer(self):
        result = run(["--format=csv", "--field=2", "--header"], SHEET)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")
        out = result.stdout
        # Each input record byte for byte, a comma, the answer, LF.
        self.assertTrue(out.startswith(b"id,formula,note," + ",".join(RESULT_COLUMNS).encode() +
                                       b"\n"))
        self.assertIn(b'\n3,NaCl,"two\r\nlines",58.44,', out)
        self.assertIn(b'\n2,"CuSO4(H2O)5","blue, crystalline",249.68,', out)
        self.assertNotIn(b"\r\n3", out)
        self.assertTrue(out.endswith(b"\n") and not out.endswith(b"\r\n"))

    def test_python_csv_reads_every_field_back(self):
        result = run(["--format=csv", "--field=2", "--header"], SHEET)
        got = records(result.stdout)
        want = records(SHEET)
        self.assertEqual(len(got), len(want))
        for row, record in zip(got, want):
            self.assertEqual(row[:3], record)
            self.assertEqual(len(row), 3 + len(RESULT_COLUMNS))
        table = {row[0]: dict(zip(got[0], row)) for row in got[1:]}
        self.assertEqual(table["1"]["mass"], "18.02")
        self.assertEqual(table["2"]["hill"], "CuH10O9S")
        self.assertEqual(table["3"]["note"], "two\r\nlines")
        self.assertEqual(table["4"]["error"],
                         '1: "2" counts nothing: a count follows an element symbol or ")"')
        self.assertEqual(table["4"]["mass"], "")
        self.assertEqual(table["5"]["warnings"],
                         '1: "ca" read as Ca (calcium) only by ignoring letter case; '
                         '3: "co" read as Co (cobalt) only by ignoring letter case')
        self.assertEqual(table["6, with comma"]["exact_mass"], "180.063388284")

    def test_pandas_reads_the_masses_as_numbers(self):
        result = run(["--format=csv", "--field=2", "--header"], SHEET)
        frame = pandas.read_csv(io.BytesIO(result.stdout))
        self.assertEqual(list(frame.columns), ["id", "formula", "note"] + RESULT_COLUMNS)
        self.assertEqual(len(frame), 6)
        for column in ("mass", "exact_mass"):
            self.assertTrue(pandas.api.types.is_float_dtype(frame[column]), column)
        self.assertEqual(frame["mass"].isna().tolist(), [False, False, False, True, False, False])
        self.assertAlmostEqual(frame["mass"].sum(), 18.02 + 249.68 + 58.44 + 216.88 + 180.16)
        self.assertEqual(frame.loc[frame["formula"] == "2H", "error"].item()[:3], "1: ")

    def test_broken_records_are_error_rows_and_nothing_else_is_lost(self):
        sheet = (b"name,formula\n"
                 b"short\n"                     # one field: no formula
                 b'open,"H2O\n'                 # a quote that never closes
                 b"after,NaCl\n"
                 b'last,CO2\n')
        result = run(["--format=csv", "--field=2", "--header", "--explain"], sheet)
        self.assertEqual(result.returncode, 0)
        rows = records(result.stdout)
        self.assertEqual([row[0] for row in rows], ["name", "short", "open", "after", "last"])
        # The short record gets an empty field, so that the answer stays in its columns.
        self.assertTrue(all(len(row) == 2 + len(RESULT_COLUMNS) for row in rows))
        byname = {row[0]: dict(zip(rows[0], row)) for row in rows[1:]}
        self.assertEqual(byname["short"]["error"], "the record has 1 field; the formula is field 2")
        self.assertIn("never closes", byname["open"]["error"])
        self.assertEqual(byname["open"]["formula"], "H2O")  # the first line, its quote closed
        self.assertEqual([byname[name]["mass"] for name in ("open", "after", "last")],
                         ["", "58.44", "44.01"])
        self.assertEqual(result.stderr.decode().splitlines(), [
            "<stdin>:2: error: the record has 1 field; the formula is field 2",
            "<stdin>:3: error: " + byname["open"]["error"],
        ])
        frame = pandas.read_csv(io.BytesIO(result.stdout))
        self.assertEqual(frame["mass"].isna().tolist(), [True, True, False, False])

    def test_a_header_whose_quote_never_closes_is_closed_too(self):
        # Left open, the header's quote would swallow every row after it.
        result = run(["--format=csv", "--field=2", "--header", "--explain"],
                     b'"name,formula\nwater,H2O\nsalt,NaCl\n')
        self.assertTrue(result.stdout.startswith(b'"name,formula",,mass,'))
        frame = pandas.read_csv(io.BytesIO(result.stdout))
        self.assertEqual(frame["mass"].tolist(), [18.02, 58.44])
        self.assertEqual(result.stderr.decode().splitlines(),
                         ["<stdin>:1: error: a quoted field never closes: this row holds the "
                          "first line of its record, its quote closed"])

    def test_a_quote_open_past_a_mebibyte_counts_as_never_closed(self):
        # Memory stays bounded, and the lines after the quote are still records.
        sheet = b'open,"H2O\n' + b"x,NaCl\n" * 200_000
        result = run(["--format=csv", "--field=2"], sheet)
        rows = records(result.stdout)
        self.assertEqual(len(rows), 200_001)
        self.assertIn("never closes", rows[0][-2])
        self.assertEqual({row[2] for row in rows[1:]}, {"58.44"})

    def test_line_numbers_count_the_lines_inside_quotes(self):
        sheet = b'a,"x\ny\nz",Xx\nb,,2H\n'
        result = run(["--format=csv", "--field=3", "--explain"], sheet)
        self.assertEqual(result.stderr.decode().splitlines(), [
            '<stdin>:1:1: error: unknown element symbol "Xx"',
            '<stdin>:4:1: error: "2" counts nothing: a count follows an element symbol or ")"'])
        self.assertFalse(result.stdout.startswith(b"formula"))  # no header of its own

    def test_tab_separated_records(self):
        sheet = b"\xef\xbb\xbfH2O\tone\r\nNaCl\ttwo\r\n\tthree\r\nXx\n"
        result = run(["--format=tsv", "--field=1"], sheet)
        self.assertEqual(result.stdout.split(b"\n"), [
            b"\xef\xbb\xbfH2O\tone\t18.02\t18.010564714\tH 11.19 O 88.81 \tH 11.19 O 88.81 \tH2O\t\t",
            b"NaCl\ttwo\t58.44\t57.958622429\tNa 39.34 Cl 60.66 \tNa 39.67 Cl 60.33 \tClNa\t\t",
            b"\tthree\t0.00\t0.000000000\t\t\t\t\t",
            b'Xx\t\t\t\t\t\t1: unknown element symbol "Xx"\t',
            b""])

    def test_a_formula_field_too_long_is_named_by_its_line(self):
        sheet = b"x,H2O\ny," + b"C" * 300 + b"\n"
        result = run(["--format=csv", "--field=2"], sheet)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, b"quorvane-calc: line 2: formula longer than 254 "
                                        b"characters\n")
        self.assertEqual(records(result.stdout)[1][-2],
                         "255: the formula is longer than 254 characters")

    def test_many_records_keep_their_order(self):
        sheet = b"".join(b'%d,"H%d"\n' % (n, n) for n in range(1, 50001))
        result = run(["--format=csv", "--field=2"], sheet)
        rows = records(result.stdout)
        self.assertEqual(len(rows), 50000)
        self.assertEqual(rows[-1][:3], ["50000", "H50000", ""])  # a count above 32767
        self.assertEqual(rows[12344][:3], ["12345", "H12345",
                                           run(["H12345"]).stdout.decode().strip()])


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
