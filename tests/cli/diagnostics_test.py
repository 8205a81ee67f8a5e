#!/usr/bin/env python3
"""The reasons quorvane-calc gives: each way a formula is Error and each doubtful reading, with
its column and message, the same through --explain, the TSV, CSV and JSON forms.

Usage: diagnostics_test.py PATH-TO-QUORVANE-CALC
"""
import csv
import io
import json
import os
import pty
import subprocess
import sys
import unittest

PROGRAM = None
LONG = "H" * 254

# (formula, case-sensitive, [(kind, column, message), ...]): every reason an answer can have.
CASES = [
    # Errors, one for each way the calculator answers Error.
    ("NaXx2", False, [("error", 3, 'unknown element symbol "Xx"')]),
    ("co", True, [("error", 1, 'unknown element symbol "co"')]),
    ("C H4", False, [("error", 2, "unexpected space")]),
    ("Na\u00b7Cl", False, [("error", 3, 'unexpected "\u00b7" (U+00B7)')]),
    ("H2O)", False, [("error", 4, '")" closes no open group')]),
    ("2H", False, [("error", 1, '"2" counts nothing: a count follows an element symbol or ")"')]),
    ("C^13", False, [("error", 2, '"^13" ends the formula: an element symbol must follow')]),
    ("^13 C", False, [("error", 1, '"^13" is followed by a space, not an element symbol')]),
    ("CH3^14C", False, [("error", 4, "no isotope 14 of C in the table")]),
    ("H40000", False, [("error", 2, "count 40000 is above 32767")]),
    ("((H)200)200", False, [("error", 9, "group count 200 makes a multiplier above 32767")]),
    ("O^1014C", False, [("error", 2, "mass number 1014 is above 999")]),
    (LONG + "H", False, [("error", 255, "the formula is longer than 254 characters")]),
    ("Xx" + LONG, False, [("error", 255, "the formula is longer than 254 characters")]),
    ("H2\0O", False, [("error", 3, "NUL byte in the formula")]),
    # Readings accepted but doubtful, stated as facts.
    ("caco3", False, [("warning", 1, '"ca" read as Ca (calcium) only by ignoring letter case'),
                      ("warning", 3, '"co" read as Co (cobalt) only by ignoring letter case')]),
    ("Mg(OH2", False, [("warning", 3, '"(" is never closed')]),
    ("C(H)00", False, [("warning", 5, 'count "00" leaves out what it counts')]),
    ("C()3", False, [("warning", 2, 'empty group "()"')]),
    ("^CH4", False, [("warning", 1, '"^" has no mass number and is ignored: '
                                    "the element's own mass is taken")]),
    ("^(H)2", False, [("warning", 1, '"^" before "(" has no mass number and is ignored')]),
    # Nothing to say.
    ("CuSO4(H2O)5", False, []),
    ("CO", False, []),
    ("", False, []),
]


def run(args, stdin=b"", **kwargs):
    return subprocess.run([PROGRAM] + args, input=stdin, capture_output=True, timeout=60, **kwargs)


def options(case_sensitive):
    return ["-c"] if case_sensitive else []


def column_text(diagnostics):
    return "; ".join("%d: %s" % (column, message) for _, column, message in diagnostics)


class Diagnostics(unittest.TestCase):
    def each_case(self):
        for formula, case_sensitive, diagnostics in CASES:
            with self.subTest(formula=formula[:40], case_sensitive=case_sensitive):
                yield formula, case_sensitive, diagnostics

    def test_explain_on_standard_input_and_arguments(self):
        for formula, case_sensitive, diagnostics in self.each_case():
            # Line 2 of standard input, after a formula with nothing to say.
            stdin = b"H2O\n" + formula.encode() + b"\n"
            plain = run(options(case_sensitive), stdin)
            explained = run(options(case_sensitive) + ["--explain"], stdin)
            self.assertEqual(explained.stdout, plain.stdout)  # the answers as they were
            self.assertEqual(explained.returncode, plain.returncode)
            want = "".join("<stdin>:2:%d: %s: %s\n" % (column, kind, message)
                           for kind, column, message in diagnostics)
            self.assertEqual(explained.stderr.decode(), want)
            if "\0" in formula:
                continue  # no NUL in an argument
            by_argument = run(options(case_sensitive) + ["--explain", "--", "H2O", formula])
            self.assertEqual(by_argument.stderr.decode(), want.replace("<stdin>", "<args>"))

    def test_tsv_and_csv_columns(self):
        for formula, case_sensitive, diagnostics in self.each_case():
            stdin = formula.encode() + b"\n"
            errors = [d for d in diagnostics if d[0] == "error"]
            warnings = [d for d in diagnostics if d[0] == "warning"]
            tsv = run(options(case_sensitive) + ["--format=tsv"], stdin)
            rows = [line.split("\t") for line in tsv.stdout.decode().splitlines()]
            comma = run(options(case_sensitive) + ["--format=csv"], stdin)
            rows_csv = list(csv.reader(io.StringIO(comma.stdout.decode(), newline="")))
            for table in (rows, rows_csv):
                self.assertEqual(len(table), 2)
                header, row = table
                self.assertEqual(len(row), 8)
                fields = dict(zip(header, row))
                self.assertEqual(fields["error"], column_text(errors))
                self.assertEqual(fields["warnings"], column_text(warnings))
                # An error leaves the figures empty, so the columns stay numeric.
                for name in ("mass", "exact_mass", "percent", "exact_percent", "hill"):
                    self.assertEqual(fields[name] == "", bool(errors) or
                                     (name in ("percent", "exact_percent", "hill") and
                                      formula == ""), name)

    def test_json_members(self):
        for formula, case_sensitive, diagnostics in self.each_case():
            result = run(options(case_sensitive) + ["--format=json"], formula.encode() + b"\n")
            record = json.loads(result.stdout)
            errors = [{"column": c, "message": m} for k, c, m in diagnostics if k == "error"]
            warnings = [{"column": c, "message": m} for k, c, m in diagnostics if k == "warning"]
            self.assertEqual(record["ok"], not errors)
            self.assertEqual(record.get("error"), errors[0] if errors else None)
            self.assertEqual(record.get("warnings"), warnings or None)
            self.assertEqual(record.get("truncated"), True if len(formula) > 254 else None)

    def test_caret_lines_on_a_terminal(self):
        # stderr a terminal: the formula and a caret under the column follow each diagnostic;
        # characters that a terminal cannot show stand as "?".
        master, slave = pty.openpty()
        try:
            result = subprocess.run([PROGRAM, "--explain", "--", "caco3", "Na\u00b7X\x01"],
                                    stdout=subprocess.PIPE, stderr=slave, timeout=60)
            os.close(slave)
            slave = None
            shown = b""
            while True:
                try:
                    chunk = os.read(master, 4096)
                except OSError:
                    break
                if not chunk:
                    break
                shown += chunk
        finally:
            if slave is not None:
                os.close(slave)
            os.close(master)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(shown.decode().replace("\r\n", "\n"), (
            '<args>:1:1: warning: "ca" read as Ca (calcium) only by ignoring letter case\n'
            "caco3\n"
            "^\n"
            '<args>:1:3: warning: "co" read as Co (cobalt) only by ignoring letter case\n'
            "caco3\n"
            "  ^\n"
            '<args>:2:3: error: unexpected "\u00b7" (U+00B7)\n'
            "Na\u00b7X?\n"
            "  ^\n"))

    def test_no_caret_lines_into_a_file(self):
        result = run(["--explain", "2H"])
        self.assertEqual(result.stderr.decode().count("\n"), 1)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
