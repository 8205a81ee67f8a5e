#!/usr/bin/env python3
"""Checks the reference calculation in oracle.py against hand-worked cases, so that the
differential test compares the engine with something known to be right."""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import oracle  # noqa: E402

# formula, molecular mass, exact mass, percent (average masses), percent (exact masses)
RESULT_TEXTS = [
    ('H2O', '18.02', '18.010564714', 'H 11.19 O 88.81 ', 'H 11.19 O 88.81 '),
    ('OH2', '18.02', '18.010564714', 'H 11.19 O 88.81 ', 'H 11.19 O 88.81 '),
    ('C6H12O6', '180.16', '180.063388284', 'H 6.71 C 40.00 O 53.28 ',
     'H 6.72 C 39.99 O 53.30 '),
    ('(CH3)2CO', '58.08', '58.041864862', 'H 10.41 C 62.04 O 27.55 ',
     'H 10.42 C 62.02 O 27.56 '),
    ('^13CH4', '17.04', '17.034654987', 'H 23.67 C 76.33 ', 'H 23.67 C 76.33 '),
    ('CuSO4(H2O)5', '249.68', '248.934153130', 'H 4.04 O 57.67 S 12.84 Cu 25.45 ',
     'H 4.05 O 57.83 S 12.84 Cu 25.28 '),
    ('Fe2(SO4)3', '399.87', '399.725069680', 'O 48.01 S 24.05 Fe 27.93 ',
     'O 48.02 S 24.00 Fe 27.99 '),
    ('NaCl', '58.44', '57.958622429', 'Na 39.34 Cl 60.66 ', 'Na 39.67 Cl 60.33 '),
    ('^238U', '238.05', '238.050785780', 'U 100.00 ', 'U 100.00 '),
    ('^54CrO3', '101.94', '101.923622920', 'O 47.09 Cr 52.91 ', 'O 47.08 Cr 52.92 '),
    ('C(H)0', '12.01', '12.000000000', 'C 100.00 ', 'C 100.00 '),
    ('U9999H', '2380051.98', '2380270.814839257', 'H 0.00 U 100.00 ', 'H 0.00 U 100.00 '),
    ('(H32767)32767', '1082201278.73', '1082077845.687448000', 'H 100.00 ', 'H 100.00 '),
    ('', '0.00', '0.000000000', '', ''),
    ('H0', '0.00', '0.000000000', '', ''),
    ('2H', 'Error', 'Error', 'Error', 'Error'),
    (')', 'Error', 'Error', 'Error', 'Error'),
    ('Xx', 'Error', 'Error', 'Error', 'Error'),
]

# formula, exact masses?, valid?, non-zero element totals, grand total
EVALUATIONS = [
    ('', False, True, {}, 0.0),
    ('', True, True, {}, 0.0),
    ('H2O', False, True, {'H': 2.01588, 'O': 15.9994}, 18.01528),
    ('H2O', True, True, {'H': 2.015650074, 'O': 15.99491464}, 18.010564713999997),
    ('(H2O', False, True, {'H': 2.01588, 'O': 15.9994}, 18.01528),
    ('C6H12O6', True, True, {'H': 12.093900443999999, 'C': 72.0, 'O': 95.96948784},
     180.06338828399998),
    ('CuSO4(H2O)5', False, True, {'H': 10.0794, 'O': 143.9946, 'S': 32.06, 'Cu': 63.546},
     249.68),
    ('((CH3)3C)2O', False, True, {'H': 18.14292, 'C': 96.088, 'O': 15.9994}, 130.23032),
    ('^13CH4', False, True, {'H': 4.03176, 'C': 13.003354839}, 17.035114839000002),
    ('^2H2O', True, True, {'H': 4.028203574, 'O': 15.99491464}, 20.023118214),
    ('H0', False, True, {}, 0.0),
    ('H0', True, True, {}, 0.0),
    ('(H2O)0', False, True, {}, 0.0),
    ('(H2O)0', True, True, {}, 0.0),
    ('C(H)0', False, True, {'C': 12.011}, 12.011),
    ('()', False, True, {}, 0.0),
    ('()3', True, True, {}, 0.0),
    ('(H)2', False, True, {'H': 2.01588}, 2.01588),
    ('H02', False, True, {'H': 2.01588}, 2.01588),
    ('^12C', False, True, {'C': 12.0}, 12.0),
    ('^1H', False, True, {'H': 1.007825037}, 1.007825037),
] + [(formula, exact, False, None, None)
     for formula in ('2H', '(2H)', 'H(2)', ')', 'H2O)', '^5C')
     for exact in (False, True)]

# text, tokens case-sensitive, tokens case-tolerant (None: the same)
SCANS = [
    ('CO', [5, 7], None),
    ('Co', [26], None),
    ('co', [-2, -2], [26]),
    ('cO', [-2, 7], [26]),
    ('cl', [-2, -2], [16]),
    ('Cx', [5, -2], None),
    ('CL', [5, -2], None),
    ('SI', [15, 52], None),
    ('AG', [-2, -2], [46]),
    ('NACL', [6, -2, 5, -2], [6, 88, -2]),
    ('Hh', [0, -2], [0, 0]),
    ('h2o', [-2, 107, -2], [0, 107, 7]),
    ('NaCl', [10, 16], None),
    ('H2O', [0, 107, 7], None),
    ('(CH3)2', [103, 5, 0, 108, 104, 107], None),
    ('12', [106, 107], None),
    ('^13C2', [6013, 107], None),
    ('^13c', [-2], [6013]),
    ('^35Cl', [17035], None),
    ('^2H2O', [1002, 107, 7], None),
    ('^C', [5], None),
    ('^0C', [5], None),
    ('^00013C', [6013], None),
    ('^13^C', [-2, 5], None),
    ('^13 C', [-2, 5], None),
    ('^13(', [104013], None),
    ('C^13', [5, -1000], None),
    ('^', [-1000], None),
    ('^2', [-1000], None),
    ('', [], None),
    ('C H4', [5, -2, 0, 109], None),
    ('L', [-2], None),
    ('\xe9C', [-2, 5], None),
    # A mass number of 1000 or more is refused along with its symbol.
    ('^1014C', [-1000], None),
    ('^0999C', [6999], None),
]

# double, decimals, text: 16 significant digits first, then the decimals, halves up
NUMBERS = [
    (1.005, 2, '1.01'),
    (0.125, 2, '0.13'),
    (2.675, 2, '2.68'),
    (12.125, 2, '12.13'),
    (9.995, 2, '9.99'),
    (9.999, 2, '10.00'),
    (0.0, 2, '0.00'),
    (0.0, 9, '0.000000000'),
    (1082077845.6874475, 9, '1082077845.687448000'),
    (1e-300, 2, '0.00'),
    (123456789012345678.0, 2, '123456789012345700.00'),
]

# Formulas outside the 16-bit range of counts and multipliers, as the engine treats them.
# formula, molecular mass
LIMITS = [
    ('H32767', '33027.17'),
    ('H000032767', '33027.17'),
    ('H32768', 'Error'),
    ('H40000', 'Error'),
    ('H65537', 'Error'),
    ('()40000', 'Error'),
    ('((H)200)200', 'Error'),
    ('(((H)200)200)0', 'Error'),
    ('((H)200)0', '0.00'),
    ('((()2)200)200', '0.00'),
    ('((H2)182)181', 'Error'),
    ('((H2)181)181', '66042.24'),
    ('(H32767)32767', '1082201278.73'),
    ('^65549C', 'Error'),
    ('^999C', 'Error'),
]


class ScannerTest(unittest.TestCase):
    def test_tokens(self):
        for text, strict, tolerant in SCANS:
            for translate, expected in ((False, strict), (True, tolerant or strict)):
                with self.subTest(text=text, translate=translate):
                    self.assertEqual(oracle.scan(text.encode('latin-1'), translate), expected)


class EvaluatorTest(unittest.TestCase):
    def test_outcomes(self):
        for formula, exact, ok, totals, grand in EVALUATIONS:
            with self.subTest(formula=formula, exact=exact):
                outcome = oracle.evaluate(oracle.scan(formula.encode('ascii')), exact)
                self.assertEqual(outcome.ok, ok)
                if not ok:
                    continue
                self.assertEqual(outcome.grand_total, grand)
                expected = [0.0] * oracle.ELEMENT_COUNT
                for symbol, value in totals.items():
                    expected[oracle.ELEMENT_INDEX[symbol]] = value
                self.assertEqual(outcome.element_totals, expected)

    def test_limits(self):
        for formula, expected in LIMITS:
            with self.subTest(formula=formula):
                self.assertEqual(oracle.calculate(formula), expected)


class ResultTextTest(unittest.TestCase):
    def test_all_option_columns(self):
        for formula, average, exact, pct_average, pct_exact in RESULT_TEXTS:
            for options, expected in (({}, average), ({'exact': True}, exact),
                                      ({'percent': True}, pct_average),
                                      ({'percent': True, 'exact': True}, pct_exact)):
                with self.subTest(formula=formula, **options):
                    self.assertEqual(oracle.calculate(formula, **options), expected)

    def test_number_format(self):
        for value, places, expected in NUMBERS:
            with self.subTest(value=value, places=places):
                self.assertEqual(oracle.format_fixed(value, places), expected)

    def test_long_percent_list_is_whole(self):
        # All 103 elements in one formula: the list runs past 511 characters and is not cut.
        formula = ''.join(symbol for symbol, _, _ in oracle.ELEMENTS)
        self.assertLessEqual(len(formula), oracle.MAX_FORMULA)
        text = oracle.calculate(formula, percent=True)
        self.assertGreater(len(text), 511)
        self.assertEqual(text.split()[0::2], [symbol for symbol, _, _ in oracle.ELEMENTS])


class TableTest(unittest.TestCase):
    def test_tables(self):
        self.assertEqual(len(oracle.ELEMENTS), 103)
        self.assertEqual(len(oracle.ISOTOPE_ROWS), 290)
        self.assertEqual(oracle.SYMBOLS[102:106], (b'Lr', b'(', b')', b'0'))
        self.assertEqual(oracle.SYMBOLS[114], b'9')
        self.assertEqual(len(set(oracle.SYMBOLS)), 115)
        ids = [isotope_id for isotope_id, _ in oracle.ISOTOPE_ROWS]
        self.assertEqual(len(set(ids)), 290)
        self.assertEqual(oracle.ISOTOPE_ROWS[0], (1001, 1.007825037))
        self.assertEqual(oracle.ISOTOPE_ROWS[10], (6012, 12.0))
        self.assertEqual(oracle.ISOTOPE_ROWS[11], (6013, 13.003354839))
        self.assertEqual(oracle.ISOTOPE_ROWS[289], (93237, 237.0482))
        for missing in (61145, 6014, 1004):
            self.assertNotIn(missing, ids)
        # The first row of an element carries the element's exact mass.
        first_rows = {}
        for isotope_id, mass in oracle.ISOTOPE_ROWS:
            first_rows.setdefault(isotope_id // 1000 - 1, mass)
        self.assertEqual(len(first_rows), 85)
        for element, mass in first_rows.items():
            self.assertEqual(oracle.ELEMENTS[element][2], mass)
        self.assertEqual(sum(avg == exact for _, avg, exact in oracle.ELEMENTS), 15)


if __name__ == '__main__':
    unittest.main()
