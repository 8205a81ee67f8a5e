#!/usr/bin/env python3
"""A seeded generator of formulas for the differential test.

The corpus mixes a fixed part (every element and isotope alone, every symbol in every letter
case, every element with small counts) with random formulas from a set of families, each
aimed at one corner of the formula language: groups nested deep, counts at the 16-bit edge,
isotope prefixes good and bad, wrong letter case, characters that mean nothing, unbalanced
parentheses, long mass-percent lists and formulas at the length limit.

Formulas are bytes and never contain a newline.  Run as a program it writes the corpus to
standard output, one formula per line:  corpus.py [COUNT [SEED]]
"""

import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import oracle  # noqa: E402  (only for the lists of symbols and isotopes)

SYMBOLS = [symbol for symbol, _, _ in oracle.ELEMENTS]
ONE_LETTER = [s for s in SYMBOLS if len(s) == 1]
COMMON = ['H', 'C', 'N', 'O', 'S', 'P', 'Cl', 'Na', 'K', 'Ca', 'Mg', 'Fe', 'Cu', 'Zn', 'Br',
          'I', 'F', 'Si', 'Al', 'B', 'Li', 'Mn', 'Co', 'Ni', 'Cr', 'Ag', 'Au', 'Pt', 'Pb', 'Hg',
          'Sn', 'Ba', 'Sr', 'U', 'Se', 'As']
ISOTOPES = [(symbol, mass_number) for symbol, rows in oracle.ISOTOPES for mass_number, _ in rows]


def aliased_isotopes():
    """Mass numbers of 1000 and more that a careless reading would turn into a real isotope:
    "^1014C" adds up to the id of nitrogen-14, and "^65549C" wraps to 13 in 16 bits."""
    out = []
    for symbol, mass_number in ISOTOPES:
        element = oracle.ELEMENT_INDEX[symbol]
        if element > 0:
            out.append('^%d%s' % (1000 + mass_number, SYMBOLS[element - 1]))
        out.append('^%d%s' % (65536 + mass_number, symbol))
    return out


ALIASED = aliased_isotopes()

REALISTIC = [
    'H2O', 'CuSO4(H2O)5', 'C6H12O6', '(CH3)2CO', '^13CH4', 'Fe2(SO4)3', 'NaCl', '^238U',
    'C(H)0', 'U9999H', '(H32767)32767', 'CO2', 'NH3', 'H2SO4', 'HNO3', 'CaCO3', 'C2H5OH',
    'CH3COOH', 'C8H10N4O2', 'C9H8O4', 'C12H22O11', 'K4Fe(CN)6', 'Ca3(PO4)2', 'Al2(SO4)3',
    'Mg(OH)2', '(NH4)2SO4', 'KMnO4', 'K2Cr2O7', 'Na2B4O7(H2O)10', 'CoCl2(H2O)6', 'C60',
    'Ca5(PO4)3OH', 'C6H5CH3', 'CH3(CH2)16COOH', '((CH3)3C)2O', 'Pt(NH3)2Cl2', 'C20H25N3O',
    'Fe3O4', 'UF6', 'SiO2', 'C2H4(OH)2', 'Cu(NH3)4SO4', 'AgNO3', 'HgCl2', 'PbI2',
    '^2H2O', 'C^2H3OH', '^15NH4^35Cl', '^18O2', 'C6^2H6', 'Na3C6H5O7', 'Ba(OH)2(H2O)8',
    '[Cu(H2O)6]', 'H2O.CuSO4', 'NaCl ', ' NaCl', 'Na Cl', 'CH3-CH3', 'C6H12O6 + 6O2',
]

COUNT_EDGES = ['0', '00', '01', '007', '1', '9', '10', '99', '100', '255', '256', '999', '1000',
               '4095', '16383', '16384', '32766', '32767', '32768', '32769', '40000', '65535',
               '65536', '65537', '99999', '000032767', '0000032768', '100000', '131071',
               '2147483647', '2147483648', '4294967296', '18446744073709551617',
               '0' * 30 + '5', '9' * 40]

# Group counts whose products land on both sides of 32767 (32767 = 7 * 31 * 151).
MULTIPLIER_CHAINS = [[32767], [32768], [2, 16383], [2, 16384], [7, 31, 151], [7, 31, 152],
                     [151, 217], [151, 218], [181, 181], [182, 181], [2, 2, 2, 2, 2, 2, 2, 2,
                     2, 2, 2, 2, 2, 2, 2], [2] * 15 + [0], [2] * 14 + [3], [256, 128],
                     [256, 127], [1000, 32], [1000, 33], [0, 40000], [3, 10923], [3, 10922],
                     [200, 200], [200, 200, 0], [200, 0, 200], [0, 200, 200], [1, 32767],
                     [32767, 1], [32767, 0], [5, 5, 5, 5, 5, 5, 5]]

NOISE = [b' ', b'  ', b'\t', b'!', b'#', b'*', b'.', b',', b'-', b'+', b'=', b'[', b']', b'{',
         b'}', b'_', b'@', b'~', b'|', b'"', b"'", b'/', b'\\', b'\r', b'\x00', b'\x01',
         b'\x7f', b'\x80', b'\xa0', b'\xc3\xa9', b'\xe2\x82\x82', b'\xff', b'^', b'^^', b'$',
         b'%', b'&', b';', b':', b'<', b'>', b'?', b'`']

SOUP = (b'HCNOSPKUVWYIBFhcnospkuvwyibfelaguirxzmdtLAGURXZMDTE' + b'0123456789' * 3 + b'()' * 5
        + b'^^ ')


def _case_noise(text, rng, rate):
    out = []
    for ch in text:
        if ch.isalpha() and rng.random() < rate:
            ch = ch.swapcase()
        out.append(ch)
    return ''.join(out)


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)

    # --- pieces

    def count(self):
        r = self.rng.random()
        if r < 0.45:
            return ''
        if r < 0.85:
            return str(self.rng.randint(0, 30))
        if r < 0.93:
            return str(self.rng.randint(0, 999))
        if r < 0.97:
            return '0' * self.rng.randint(1, 4) + str(self.rng.randint(0, 99))
        return self.rng.choice(COUNT_EDGES)

    def symbol(self):
        return self.rng.choice(COMMON if self.rng.random() < 0.7 else SYMBOLS)

    def isotope(self):
        rng = self.rng
        r = rng.random()
        if r < 0.6:
            symbol, mass_number = rng.choice(ISOTOPES)
            prefix = '0' * rng.randint(0, 3) if rng.random() < 0.15 else ''
            return '^%s%d%s' % (prefix, mass_number, symbol)
        if r < 0.8:
            return '^%d%s' % (rng.randint(0, 300), self.symbol())
        if r < 0.85:
            return rng.choice(ALIASED)
        if r < 0.9:
            return '^%s%s' % (rng.choice(['0', '00', '000', '', '1000', '1014', '6012',
                                          '65549', '32767', '999', '0999', '01000',
                                          '70000', '1001', '2000']), self.symbol())
        return '^%d%s' % (rng.randint(0, 999), rng.choice(['(', ')', ' ', 'x', 'h', 'e', '']))

    def atom(self):
        if self.rng.random() < 0.1:
            return self.isotope() + self.count()
        return self.symbol() + self.count()

    def group(self, depth):
        rng = self.rng
        parts = []
        for _ in range(rng.randint(0 if rng.random() < 0.05 else 1, 4)):
            if depth > 0 and rng.random() < 0.35:
                parts.append(self.group(depth - 1))
            else:
                parts.append(self.atom())
        return '(' + ''.join(parts) + ')' + self.count()

    # --- families

    def realistic(self):
        rng = self.rng
        if rng.random() < 0.4:
            return rng.choice(REALISTIC)
        parts = [self.atom() for _ in range(rng.randint(1, 6))]
        if rng.random() < 0.4:
            parts.insert(rng.randint(0, len(parts)), self.group(1))
        if rng.random() < 0.2:
            parts.append('(H2O)' + str(rng.randint(0, 12)))
        return ''.join(parts)

    def nested(self):
        rng = self.rng
        text = ''.join(self.group(rng.randint(1, 6)) if rng.random() < 0.6 else self.atom()
                       for _ in range(rng.randint(1, 4)))
        return text

    def count_edge(self):
        rng = self.rng
        inner = self.symbol() if rng.random() < 0.7 else self.isotope()
        count = rng.choice(COUNT_EDGES)
        if rng.random() < 0.5:
            return inner + count
        return rng.choice(['(%s)%s', 'C(%s)%s', '(%s)%sO', '((%s)%s)']) % (inner, count)

    def multiplier_edge(self):
        rng = self.rng
        chain = list(rng.choice(MULTIPLIER_CHAINS))
        if rng.random() < 0.3:
            rng.shuffle(chain)
        r = rng.random()
        if r < 0.6:
            core = self.atom()
        elif r < 0.75:
            core = ''                               # empty groups never overflow
        elif r < 0.85:
            core = '()' + str(rng.randint(0, 9))
        else:
            core = self.isotope()
        text = core
        for count in chain:
            text = '(' + text + ')' + str(count)
            if rng.random() < 0.2:
                text += self.atom()
        return text

    def isotopes(self):
        rng = self.rng
        return ''.join(self.isotope() + self.count() if rng.random() < 0.6 else self.atom()
                       for _ in range(rng.randint(1, 4))) + rng.choice(['', '', '', '^',
                                                                        '^12', '^0'])

    def wrong_case(self):
        rng = self.rng
        base = self.realistic()
        r = rng.random()
        if r < 0.3:
            return base.lower()
        if r < 0.5:
            return base.upper()
        return _case_noise(base, rng, rng.choice([0.2, 0.5, 0.8]))

    def unknown_chars(self):
        rng = self.rng
        text = self.realistic().encode('ascii')
        for _ in range(rng.randint(1, 3)):
            at = rng.randint(0, len(text))
            text = text[:at] + rng.choice(NOISE) + text[at:]
        return text

    def unbalanced(self):
        rng = self.rng
        text = self.nested()
        r = rng.random()
        if r < 0.4 and '(' in text:
            at = rng.choice([i for i, ch in enumerate(text) if ch in '()'])
            return text[:at] + text[at + 1:]
        if r < 0.7:
            at = rng.randint(0, len(text))
            return text[:at] + rng.choice('()') + text[at:]
        return rng.choice(['(', ')', '((', '))', ')(', '()', '()()', '(()', '())', '(H2O',
                           'H2O)', '(H2O))2', '((H)2', ')H', 'H)', '(H)2)', '(((((', ')))))'])

    def blank(self):
        return self.rng.choice(['', '', ' ', '  ', '\t', '\r', '\r\r', ' \r', '0', '00'])

    def many_elements(self):
        rng = self.rng
        symbols = SYMBOLS[:]
        rng.shuffle(symbols)
        k = rng.randint(40, 103)
        parts = []
        length = 0
        for symbol in symbols[:k]:
            piece = symbol + (str(rng.randint(0, 9)) if rng.random() < 0.3 else '')
            if rng.random() < 0.05:
                piece = '(' + piece + ')' + str(rng.randint(0, 3))
            if length + len(piece) > oracle.MAX_FORMULA:
                break
            parts.append(piece)
            length += len(piece)
        text = ''.join(parts)
        if rng.random() < 0.2:
            text = _case_noise(text, rng, 0.3)
        return text

    def at_length_limit(self):
        rng = self.rng
        target = rng.choice([253, 254, 254, 254, 255, 255, 256, 300])
        unit = rng.choice(['H', 'C', 'CH2', 'Cl', 'Lr', 'H99', 'U32767', 'O0', '(H)2', '(',
                           '^13C', 'Ca(OH)2', '1'])
        text = rng.choice(['', 'C6H12O6', 'U9999'])
        while len(text) < target:
            text += unit
        text = text[:target]
        if rng.random() < 0.2:
            text += '\r'                            # the CR is not part of the formula
        return text

    def digits_first(self):
        rng = self.rng
        return rng.choice(['2', '0', '12', '007', '32767', '(2', '()2', '(2)']) + self.realistic()

    def soup(self):
        rng = self.rng
        return bytes(rng.choice(SOUP) for _ in range(rng.randint(1, 30)))

    FAMILIES = [
        ('realistic', 20), ('nested', 12), ('count_edge', 6), ('multiplier_edge', 6),
        ('isotopes', 10), ('wrong_case', 10), ('unknown_chars', 5), ('unbalanced', 5),
        ('blank', 1), ('many_elements', 4), ('at_length_limit', 2), ('digits_first', 2),
        ('soup', 12),
    ]

    def random_formula(self):
        names = [name for name, _ in self.FAMILIES]
        weights = [weight for _, weight in self.FAMILIES]
        text = getattr(self, self.rng.choices(names, weights)[0])()
        if isinstance(text, str):
            text = text.encode('latin-1')
        return text


def fixed_formulas():
    """Formulas that are always in the corpus."""
    out = list(REALISTIC)
    for symbol in SYMBOLS:
        out.append(symbol)
        out.extend(symbol + str(n) for n in range(2, 25))
        if len(symbol) == 2:
            out.extend([symbol.upper(), symbol.lower(), symbol[0].lower() + symbol[1].upper()])
        else:
            out.append(symbol.lower())
    for symbol, mass_number in ISOTOPES:
        out.append('^%d%s' % (mass_number, symbol))
        out.append('^%d%s' % (mass_number, symbol.lower()))
    out.extend(ALIASED)
    out.extend(chr(code) for code in range(1, 256) if code != 10)
    return [text.encode('latin-1') for text in out]


def generate(count, seed=1):
    """Returns count formulas (bytes): the fixed part first, then random ones."""
    formulas = fixed_formulas()[:count]
    gen = Generator(seed)
    while len(formulas) < count:
        formulas.append(gen.random_formula())
    assert all(b'\n' not in f for f in formulas)
    return formulas


if __name__ == '__main__':
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    sys.stdout.buffer.write(b''.join(f + b'\n' for f in generate(n, seed)))
