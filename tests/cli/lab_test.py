#!/usr/bin/env python3
"""quorvane-calc's options beyond the calculator: --data=2021, ions, isotope patterns and the
extended syntax, through every form, held against figures reckoned here from the data files.

Usage: lab_test.py PATH-TO-QUORVANE-CALC PATH-TO-DATA-2021-FOLDER
"""
import csv
import io
import itertools
import json
import os
import subprocess
import sys
import unittest

PROGRAM = None
DATA = None
ELECTRON = 5.48579909065e-4  # u, CODATA 2018


def run(args, stdin=b""):
    return subprocess.run([PROGRAM] + args, input=stdin, capture_output=True, timeout=60)


def json_rows(args):
    result = run(["--format=json"] + args)
    return [json.loads(line) for line in result.stdout.splitlines()]


class Data:
    """The 2021 weights and nuclides, read from the files the build's tables come from."""
    weights = {}   # symbol -> average mass
    isotopes = {}  # symbol -> [(mass number, mass, abundance)]

    @classmethod
    def load(cls):
        with open(os.path.join(DATA, "standard-weights-2021.tsv")) as f:
            for line in f:
                if not line.startswith("#"):
                    fields = line.rstrip("\n").split("\t")
                    cls.weights[fields[1]] = float(fields[3])
        with open(os.path.join(DATA, "isotopes.tsv")) as f:
            for line in f:
                if not line.startswith("#"):
                    z, symbol, _, a, mass, abundance = line.rstrip("\n").split("\t")
                    cls.isotopes.setdefault(symbol, []).append(
                        (int(a), float(mass), float(abundance) if abundance else 0.0))

    @classmethod
    def exact(cls, symbol):
        natural = [i for i in cls.isotopes[symbol] if i[2] > 0]
        return max(natural, key=lambda i: i[2])[1]

    @classmethod
    def masses(cls, counts):
        average = sum(n * cls.weights[s] for s, n in counts.items())
        exact = sum(n * cls.exact(s) for s, n in counts.items())
        return average, exact


CAFFEINE = {"C": 8, "H": 10, "N": 4, "O": 2}
GLUCOSE = {"C": 6, "H": 12, "O": 6}
ANGIOTENSIN = {"C": 50, "H": 71, "N": 13, "O": 12}  # angiotensin II, DRVYIHPF


def formula_of(counts):
    return "".join("%s%d" % item for item in counts.items())


class DataSet2021(unittest.TestCase):
    def test_reference_compounds_against_the_tables(self):
        compounds = [CAFFEINE, GLUCOSE, ANGIOTENSIN, {"Ge": 1, "O": 2}, {"Os": 1, "O": 4},
                     {"Sn": 1, "Cl": 2}, {"Mo": 1, "O": 3}, {"Ti": 1, "O": 2}, {"W": 1, "O": 3},
                     {"Se": 1, "O": 2}, {"Cu": 1, "S": 1, "O": 9, "H": 10}, {"U": 1, "F": 6}]
        rows = json_rows(["--data=2021"] + [formula_of(c) for c in compounds])
        for counts, row in zip(compounds, rows):
            average, exact = Data.masses(counts)
            self.assertEqual(row["data"], "2021")
            self.assertAlmostEqual(row["mass"], average, delta=1e-9 * average, msg=row["formula"])
            self.assertAlmostEqual(row["exactMass"], exact, delta=1e-9 * exact,
                                   msg=row["formula"])
        # The classic table's historical weights differ in the second decimal.
        self.assertEqual(run(["GeO2", "--data=classic"]).stdout, b"104.59\n")
        self.assertEqual(run(["GeO2", "--data=2021"]).stdout, b"104.63\n")

    def test_elements_after_lawrencium_and_the_nuclides_of_the_file(self):
        result = run(["--data=2021", "--explain", "Og", "OG", "^14C", "^3H2O", "Tc2O7", "^999C"])
        lines = result.stdout.decode().split("\n")
        self.assertEqual(lines[0], "294.00")
        self.assertEqual(lines[1], "Error")  # symbols after Lr only in their exact case
        self.assertEqual(float(lines[2]), round(Data.isotopes["C"][14 - 8][1], 2))
        self.assertEqual(lines[5], "Error")
        self.assertEqual(result.returncode, 0)
        stderr = result.stderr.decode()
        self.assertIn("<args>:1:1: warning: Og (oganesson) has no standard atomic weight", stderr)
        self.assertIn("<args>:5:1: warning: Tc (technetium) has no standard atomic weight", stderr)
        self.assertIn("<args>:6:", stderr)
        # The classic table reads neither.
        self.assertEqual(run(["Og", "^14C", "^3H2O"]).stdout, b"Error\nError\n22.03\n")

    def test_case_translation_considers_elements_up_to_lawrencium(self):
        self.assertEqual(run(["--data=2021", "nh3", "hcn", "og"]).stdout,
                         run(["--data=2021", "NH3", "HCN", "Error"]).stdout)


def ion_masses(counts, molecules, change, charge):
    average, exact = Data.masses(counts)
    add_average, add_exact = Data.masses({s: n for s, n in change.items() if n > 0})
    take_average, take_exact = Data.masses({s: -n for s, n in change.items() if n < 0})
    mz = lambda m: (m - charge * ELECTRON) / abs(charge)
    return (mz(molecules * average + add_average - take_average),
            mz(molecules * exact + add_exact - take_exact))


ADDUCTS = {  # name: molecules, atoms added or taken away, charge
    "M+H": (1, {"H": 1}, 1), "M+Na": (1, {"Na": 1}, 1), "M+K": (1, {"K": 1}, 1),
    "M+NH4": (1, {"N": 1, "H": 4}, 1), "M-H": (1, {"H": -1}, -1), "M+Cl": (1, {"Cl": 1}, -1),
    "2M+H": (2, {"H": 1}, 1), "M+2H": (1, {"H": 2}, 2),
}


class Ions(unittest.TestCase):
    def test_every_adduct_of_caffeine_glucose_and_a_peptide(self):
        for (name, (molecules, change, charge)), counts in itertools.product(
                ADDUCTS.items(), [CAFFEINE, GLUCOSE, ANGIOTENSIN]):
            formula = formula_of(counts)
            mz, exact_mz = ion_masses(counts, molecules, change, charge)
            text = run(["--data=2021", "-e", "--adduct=" + name, formula]).stdout
            self.assertAlmostEqual(float(text), exact_mz, delta=1e-6, msg=(name, formula))
            self.assertEqual(len(text.split(b".")[1]), 9 + 1)  # nine decimals and the newline
            row = json_rows(["--data=2021", "--adduct", name, formula])[0]
            self.assertEqual(row["charge"], charge)
            self.assertAlmostEqual(row["mz"], mz, delta=1e-9 * mz)
            self.assertAlmostEqual(row["exactMz"], exact_mz, delta=1e-6)

    def test_a_charge_of_the_formula_itself_in_each_form(self):
        # The protonated caffeine written out: the formula is the ion's own composition.
        args = ["--data=2021", "--charge=+1", "C8H11N4O2"]
        _, exact_mz = ion_masses(CAFFEINE, 1, {"H": 1}, 1)
        self.assertEqual(run(args).stdout, b"195.20\n")
        self.assertAlmostEqual(float(run(args + ["-e"]).stdout), exact_mz, delta=1e-9)
        table = list(csv.DictReader(io.StringIO(run(args + ["--format=csv"]).stdout.decode())))
        self.assertEqual((table[0]["mz"], table[0]["hill"]), ("195.20", "C8H11N4O2"))
        self.assertAlmostEqual(float(table[0]["exact_mz"]), exact_mz, delta=1e-9)
        self.assertEqual(table[0]["mass"], "195.20")  # the atoms' mass stays beside it
        # A negative charge: electrons added.
        sulfate = float(run(["-e", "SO4"]).stdout)
        self.assertAlmostEqual(float(run(["-e", "--charge=-2", "SO4"]).stdout),
                               (sulfate + 2 * ELECTRON) / 2, delta=1e-9)

    def test_ions_that_cannot_be_made_are_errors_with_a_message(self):
        cases = [
            (["--adduct=M-H", "NaCl"], "1: M-H takes away H, which the formula does not have"),
            (["--charge=+3", "H2"],
             "1: charge +3 takes away more electrons than the 2 the ion's atoms have"),
            (["--charge=1", "H0"], "1: the formula has no atoms: there is no molecule to charge"),
            (["--charge=1", "H2Xx"], '3: unknown element symbol "Xx"'),
        ]
        for args, error in cases:
            self.assertEqual(run(args).stdout, b"Error\n")
            table = run(args + ["--format=tsv"]).stdout.decode().split("\n")
            fields = dict(zip(table[0].split("\t"), table[1].split("\t")))
            self.assertEqual((fields["mz"], fields["exact_mz"], fields["error"]), ("", "", error))
            explained = run(args + ["--explain"]).stderr.decode()
            column, message = error.split(": ", 1)
            self.assertEqual(explained.split("\n")[0], "<args>:1:%s: error: %s" % (column, message))


def pattern_of(counts, resolution=0.01, threshold=0.01):
    """Every isotopic composition enumerated atom by atom, merged and pruned as documented."""
    peaks = {0.0: 1.0}
    for symbol, n in counts.items():
        natural = [(m, a) for _, m, a in Data.isotopes[symbol] if a > 0]
        for _ in range(n):
            grown = {}
            for mass, p in peaks.items():
                for m, a in natural:
                    key = round(mass + m, 7)
                    grown[key] = grown.get(key, 0.0) + p * a
            peaks = {m: p for m, p in grown.items() if p > 1e-14}
    groups = []
    for mass, p in sorted(peaks.items()):
        if groups and mass - groups[-1][0] <= resolution:
            groups[-1][1].append((mass, p))
        else:
            groups.append((mass, [(mass, p)]))
    merged = [(sum(m * p for m, p in g) / sum(p for _, p in g), sum(p for _, p in g))
              for _, g in groups]
    largest = max(p for _, p in merged)
    return [(m, 100 * p / largest) for m, p in merged if 100 * p / largest >= threshold]


def read_pattern(text):
    return [tuple(float(x) for x in line.split()) for line in text.strip().split("\n")]


class Patterns(unittest.TestCase):
    def assertPattern(self, got, want, formula):
        self.assertEqual(len(got), len(want), formula)
        for (m, i), (wm, wi) in zip(got, want):
            self.assertAlmostEqual(m, wm, delta=2e-6, msg=formula)
            self.assertAlmostEqual(i, wi, delta=0.006, msg=formula)

    def test_small_molecules_and_c100_against_their_enumeration(self):
        formulas = {"Cl2": {"Cl": 2}, "Br2": {"Br": 2}, "CH2Cl2": {"C": 1, "H": 2, "Cl": 2},
                    "C100": {"C": 100}}
        result = run(["--data=2021", "--pattern"] + list(formulas))
        blocks = result.stdout.decode().split("\n\n")
        self.assertEqual(blocks[-1], "")  # a blank line after each pattern
        for (formula, counts), block in zip(formulas.items(), blocks):
            self.assertPattern(read_pattern(block), pattern_of(counts), formula)
            for line in block.split("\n"):
                mz, intensity = line.split(" ")
                self.assertEqual((len(mz.split(".")[1]), len(intensity.split(".")[1])), (6, 2))

    def test_ion_pattern_options_and_forms(self):
        args = ["--data=2021", "--pattern", "--adduct=M+H", "--resolution=0.5", "--threshold=1",
                "C8H10N4O2"]
        want = pattern_of({"C": 8, "H": 11, "N": 4, "O": 2}, 0.5, 1.0)
        want = [((m - ELECTRON), i) for m, i in want]
        text = read_pattern(run(args).stdout.decode())
        self.assertPattern(text, want, "caffeine")
        row = json_rows(args)[0]
        self.assertPattern([tuple(p) for p in row["pattern"]], want, "caffeine json")
        self.assertEqual(row["mostAbundantMz"], row["pattern"][0][0])
        # The pattern's mean is that of the compositions (not of the standard weights).
        composition = sum(n * sum(m * a for _, m, a in Data.isotopes[s])
                          for s, n in {"C": 8, "H": 11, "N": 4, "O": 2}.items()) - ELECTRON
        self.assertAlmostEqual(row["patternAverageMz"], composition, delta=1e-6 * composition)
        table = run(args + ["--format=tsv"]).stdout.decode().split("\n")
        fields = dict(zip(table[0].split("\t"), table[1].split("\t")))
        self.assertEqual(fields["pattern"],
                         "; ".join("%s %s" % tuple(line.split(" ")) for line in
                                   run(args).stdout.decode().strip().split("\n")))

    def test_patterns_that_cannot_be_made(self):
        result = run(["--data=2021", "--pattern", "--explain", "(Sn32767)32767", "Xx", "H"])
        self.assertEqual(result.stdout, b"Error\n\nError\n\n1.007825 100.00\n2.014102 0.01\n\n")
        self.assertEqual(result.stderr.decode().split("\n")[:2], [
            "<args>:1:1: error: the isotope pattern is too large to compute (more than "
            "200000000 peak pairs): a coarser resolution or a higher threshold makes it smaller",
            '<args>:2:1: error: unknown element symbol "Xx"'])


# Notation, the formula language's spelling of it, its Hill formula.
NOTATIONS = [
    ("CuSO4·5H2O", "CuSO4(H2O)5", "CuH10O9S"),
    ("CuSO4•5H2O", "CuSO4(H2O)5", "CuH10O9S"),
    ("CuSO4.5H2O", "CuSO4(H2O)5", "CuH10O9S"),
    ("CuSO4*5H2O", "CuSO4(H2O)5", "CuH10O9S"),
    ("CuSO4 · 5H2O", "CuSO4(H2O)5", "CuH10O9S"),
    ("2CaSO4·H2O", "(CaSO4)2H2O", "Ca2H2O9S2"),
    ("5H2O", "(H2O)5", "H10O5"),
    ("K3[Fe(CN)6]", "K3(Fe(CN)6)", "C6FeK3N6"),
    ("{Cu(H2O)4}SO4", "(Cu(H2O)4)SO4", "CuH8O8S"),
    ("CD3OD", "C^2H3O^2H", "C^2H4O"),
    ("T2O", "^3H2O", "^3H2O"),
    ("C₆H₁₂O₆", "C6H12O6", "C6H12O6"),
    ("¹³CH₄", "^13CH4", "^13CH4"),
    ("[13C]H4", "^13CH4", "^13CH4"),
    ("[13C]2", "^13C2", "^13C2"),
    ("MeOH", "CH3OH", "CH4O"),
    ("Ph2O", "(C6H5)2O", "C12H10O"),
    ("tBuOH", "C4H9OH", "C4H10O"),
]

# Text, column, message.
EXTENDED_ERRORS = [
    ("K3[Fe(CN)6)", 11, '")" does not match "[" at column 3'),
    ("(H2O", 1, '"(" is never closed'),
    ("[12]H", 1, '"[12" is followed by "]", not an element symbol'),
    ("H2O ·", 5, 'nothing after "·"'),
    ("CuSO4··H2O", 8, 'nothing before "·"'),
    ("Na Cl", 3, 'unexpected space: a space may stand only next to a separator '
                 '("·", "•", "." or "*")'),
    ("caco3", 1, 'unknown element symbol "ca"'),
]


class ExtendedSyntax(unittest.TestCase):
    def test_notations_weigh_what_their_spelling_weighs(self):
        for data in ("classic", "2021"):
            args = ["--syntax=extended", "--data=" + data]
            extended = json_rows(args + [n for n, _, _ in NOTATIONS])
            classic = json_rows(["--data=" + data, "-c"] + [c for _, c, _ in NOTATIONS])
            for (notation, spelled, hill), got, want in zip(NOTATIONS, extended, classic):
                self.assertTrue(got["ok"], notation)
                self.assertEqual((got["mass"], got["exactMass"]),
                                 (want["mass"], want["exactMass"]), notation)  # to the bit
                self.assertEqual(got["hill"], hill, notation)
            text = run(args + [n for n, _, _ in NOTATIONS]).stdout
            self.assertEqual(text, run(["--data=" + data, "-c"] + [c for _, c, _ in NOTATIONS])
                             .stdout)

    def test_each_error_with_its_column_in_every_form(self):
        texts = [t for t, _, _ in EXTENDED_ERRORS]
        result = run(["--syntax=extended", "--explain"] + texts)
        self.assertEqual(result.stdout, b"Error\n" * len(texts))
        errors = [l for l in result.stderr.decode().split("\n") if ": error: " in l]
        self.assertEqual(errors, ["<args>:%d:%d: error: %s" % (n + 1, c, m)
                                  for n, (_, c, m) in enumerate(EXTENDED_ERRORS)])
        rows = json_rows(["--syntax=extended"] + texts)
        self.assertEqual([(r["error"]["column"], r["error"]["message"]) for r in rows],
                         [(c, m) for _, c, m in EXTENDED_ERRORS])

    def test_the_reading_is_noted_and_the_difference_from_classic_warned(self):
        result = run(["--syntax=extended", "--explain", "CuSO4·5H2O", "Ph2O", "H2O"])
        self.assertEqual(result.stdout, b"249.68\n170.21\n18.02\n")
        self.assertEqual(result.stderr.decode().split("\n"), [
            '<args>:1:6: warning: classic syntax gives Error: unexpected "·" (U+00B7)',
            "<args>:1:1: note: read as CuH10O9S",
            "<args>:2:1: warning: classic syntax reads the formula as H2OP",
            "<args>:2:1: note: read as C12H10O",
            ""])

    def test_the_default_syntax_stays_classic(self):
        self.assertEqual(run(["CuSO4·5H2O", "5H2O", "caco3", "(H2O"]).stdout,
                         b"Error\nError\n216.88\n18.02\n")
        self.assertEqual(run(["--syntax=classic", "CuSO4·5H2O", "caco3"]).stdout,
                         b"Error\n216.88\n")


class Usage(unittest.TestCase):
    def test_options_that_do_not_fit_are_usage_errors(self):
        cases = [
            (["--charge=+1", "--adduct=M+H"], "--charge and --adduct do not go together"),
            (["--charge=+1", "-p"], "-p gives no m/z"),
            (["--adduct=M+H", "--percent"], "-p gives no m/z"),
            (["--pattern"], "--pattern needs --data=2021"),
            (["--pattern", "--data=2021", "-p"], "--pattern and -p do not go together"),
            (["--threshold=1"], "--resolution and --threshold go with --pattern"),
            (["--charge=0"], "--charge needs a charge other than 0"),
            (["--charge=1.5"], "--charge: "),
            (["--charge=+40000"], "--charge: "),
            (["--adduct=M+Q"], "unknown adduct 'M+Q' (M+H, M+Na, M+K, M+NH4, M-H, M+Cl, "
                               "2M+H, M+2H)"),
            (["--data=1999"], "unknown data set '1999' (classic or 2021)"),
            (["--syntax=iupac"], "unknown syntax 'iupac' (classic or extended)"),
            (["--pattern", "--data=2021", "--resolution=x"], "--resolution needs a number"),
            (["--pattern", "--data=2021", "--threshold=101"], "--threshold needs a number"),
        ]
        for args, message in cases:
            result = run(args + ["H2O"])
            self.assertEqual((result.returncode, result.stdout), (2, b""), args)
            self.assertIn("quorvane-calc: " + message, result.stderr.decode(), args)

    def test_help_names_the_options_and_both_data_sets(self):
        help_text = run(["--help"]).stdout.decode()
        for text in ("--data=SET", "--syntax=SYNTAX", "--charge=Z", "--adduct=ADDUCT",
                     "--pattern", "classic: the calculator's own table",
                     "2021: CIAAW 2021 standard atomic weights"):
            self.assertIn(text, help_text)

    def test_records_of_a_table_gain_the_columns_asked_for(self):
        sheet = b"name,formula\ncaffeine,C8H10N4O2\nsalt,NaCl\n"
        result = run(["--format=csv", "--field=2", "--header", "--data=2021", "--adduct=M+H",
                      "--pattern", "--threshold=5"], sheet)
        table = list(csv.DictReader(io.StringIO(result.stdout.decode())))
        self.assertEqual([r["name"] for r in table], ["caffeine", "salt"])
        self.assertEqual(table[0]["mz"], "195.20")
        self.assertEqual(table[0]["pattern"].split("; ")[0], "195.087652 100.00")
        self.assertEqual(table[1]["mz"], "59.45")


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    DATA = sys.argv.pop(1)
    Data.load()
    unittest.main()
