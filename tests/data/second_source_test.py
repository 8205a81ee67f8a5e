#!/usr/bin/python3
"""The 2021 data files against a second source: the periodictable package (Debian's
python3-periodictable), whose tables are of older editions. So a value may differ from it only
where the data were revised since; those revisions are listed here with the old value, and every
other value must agree. A wrong digit in either file would have to be the same wrong digit in
an independent source to pass.

    second_source_test.py DATA-2021-FOLDER
"""
import os
import sys
import unittest

import periodictable

FOLDER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "data", "2021")


def rows(name):
    with open(os.path.join(FOLDER, name), encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]


# Standard atomic weights revised by CIAAW since periodictable's edition: symbol -> the value
# periodictable has.
REVISED = {
    "Be": 9.012182, "F": 18.9984032, "Na": 22.98977, "Al": 26.981538, "P": 30.973761,
    "Sc": 44.95591, "Mn": 54.938049, "Co": 58.9332, "Zn": 65.409, "Ge": 72.64, "As": 74.9216,
    "Se": 78.96, "Y": 88.90585, "Nb": 92.90638, "Mo": 95.94, "Rh": 102.9055, "Cd": 112.411,
    "Cs": 132.90545, "La": 138.9055, "Pr": 140.90765, "Nd": 144.24, "Gd": 157.25,
    "Tb": 158.92534, "Ho": 164.93032, "Tm": 168.93421, "Yb": 173.04, "Lu": 174.967,
    "Hf": 178.49, "Ta": 180.9479, "Pt": 195.078, "Au": 196.96655, "Hg": 200.59,
    "Bi": 208.98038, "Th": 232.0381,
}
# Longest-lived isotopes that periodictable gives otherwise (elements 103 to 115 are measured
# anew as new isotopes are made): symbol -> periodictable's mass number.
OTHER_MASS_NUMBERS = {
    "Tc": 98, "Lr": 262, "Rf": 261, "Db": 262, "Sg": 266, "Bh": 264, "Hs": 277, "Mt": 268,
    "Rg": 272, "Mc": 289,
}


class SecondSource(unittest.TestCase):
    def test_standard_weights(self):
        weights = rows("standard-weights-2021.tsv")
        self.assertEqual(len(weights), 118)
        for z, symbol, _, text, kind in weights:
            value, theirs = float(text), periodictable.elements[int(z)]
            self.assertEqual(theirs.symbol, symbol)
            with self.subTest(symbol=symbol, value=text, theirs=theirs.mass):
                if kind == "standard atomic weight":
                    self.assertAlmostEqual(theirs.mass, REVISED.get(symbol, value),
                                           delta=1e-9 * value)
                    if symbol in REVISED:  # a revision must be one
                        self.assertNotEqual(theirs.mass, value)
                        self.assertLess(abs(theirs.mass - value), 5e-4 * value)
                elif kind == "conventional value of the interval":
                    # An interval's conventional value against the older single value: within
                    # the intervals, which are at most about 1.5e-4 wide relative.
                    self.assertLess(abs(theirs.mass - value), 1.6e-4 * value)
                else:
                    self.assertEqual(round(theirs.mass), OTHER_MASS_NUMBERS.get(symbol, value))
                    self.assertEqual(symbol in OTHER_MASS_NUMBERS, round(theirs.mass) != value)

    def test_isotopes_of_the_compositions(self):
        """Masses of the nuclides with an abundance within 5e-7 (relative: the mass evaluations
        since moved them by less), abundances within 3 % of periodictable's or 0.0003 (the
        compositions were revised too, by less)."""
        natural = [r for r in rows("isotopes.tsv") if r[5]]
        self.assertEqual(len(natural), 288)
        for z, symbol, _, a, mass, abundance in natural:
            theirs = periodictable.elements[int(z)][int(a)]
            with self.subTest(nuclide=f"{a}{symbol}"):
                self.assertLess(abs(theirs.mass - float(mass)), 5e-7 * float(mass))
                self.assertAlmostEqual(theirs.abundance / 100, float(abundance),
                                       delta=max(0.03 * float(abundance), 3e-4))


if __name__ == "__main__":
    unittest.main()
