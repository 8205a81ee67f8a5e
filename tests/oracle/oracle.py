#!/usr/bin/env python3
"""A second, independent reckoning of Quorvane's formula calculation.

This module re-implements the formula scanner, the evaluator and the result text in plain
Python so that the differential test can hold the C++ engine against it.  It shares no code
and no data files with the engine: the element and isotope tables below are its own copy.

Used as a program it behaves like ``quorvane-calc``:

    oracle.py [-e|--exact] [-p|--percent] [-c|--case-sensitive] [--] [FORMULA ...]

reading one formula per line from standard input when no formula is given.
"""

import decimal
import functools
import os
import sys

# --------------------------------------------------------------------------------------------
# Element data.  Each mass is the shortest decimal that converts to the stored double.

ELEMENTS = (
    # (symbol, average mass, exact mass), in order of atomic number
    ('H', 1.00794, 1.007825037),  # 1
    ('He', 4.0026, 4.00260325),  # 2
    ('Li', 6.941, 7.0160045),  # 3
    ('Be', 9.01218, 9.0121825),  # 4
    ('B', 10.81, 11.0093053),  # 5
    ('C', 12.011, 12.0),  # 6
    ('N', 14.0067, 14.003074008),  # 7
    ('O', 15.9994, 15.99491464),  # 8
    ('F', 18.998403, 18.99840325),  # 9
    ('Ne', 20.179, 19.9924391),  # 10
    ('Na', 22.98977, 22.9897697),  # 11
    ('Mg', 24.305, 23.985045),  # 12
    ('Al', 26.98154, 26.9815413),  # 13
    ('Si', 28.0855, 27.9769284),  # 14
    ('P', 30.97376, 30.9737634),  # 15
    ('S', 32.06, 31.9720718),  # 16
    ('Cl', 35.453, 34.968852729),  # 17
    ('Ar', 39.948, 39.9623831),  # 18
    ('K', 39.0983, 38.9637079),  # 19
    ('Ca', 40.08, 39.9625907),  # 20
    ('Sc', 44.9559, 44.9559136),  # 21
    ('Ti', 47.88, 47.9479467),  # 22
    ('V', 50.9415, 50.9439625),  # 23
    ('Cr', 51.996, 51.9405097),  # 24
    ('Mn', 54.938, 54.9380463),  # 25
    ('Fe', 55.847, 55.9349393),  # 26
    ('Co', 58.9332, 58.9331978),  # 27
    ('Ni', 58.69, 57.9353471),  # 28
    ('Cu', 63.546, 62.9295992),  # 29
    ('Zn', 65.38, 63.9291454),  # 30
    ('Ga', 69.72, 68.9255809),  # 31
    ('Ge', 72.59, 73.9211788),  # 32
    ('As', 74.9216, 74.9215955),  # 33
    ('Se', 78.96, 79.9165205),  # 34
    ('Br', 79.904, 78.9183361),  # 35
    ('Kr', 83.8, 83.9115064),  # 36
    ('Rb', 85.4678, 84.9117996),  # 37
    ('Sr', 87.62, 87.9056249),  # 38
    ('Y', 88.9059, 88.905856),  # 39
    ('Zr', 91.22, 89.904708),  # 40
    ('Nb', 92.9064, 92.906378),  # 41
    ('Mo', 95.94, 97.905405),  # 42
    ('Tc', 98.0, 96.90637),  # 43
    ('Ru', 101.07, 101.9043475),  # 44
    ('Rh', 102.9055, 102.905503),  # 45
    ('Pd', 106.42, 105.903475),  # 46
    ('Ag', 107.8682, 106.905095),  # 47
    ('Cd', 112.41, 113.9033607),  # 48
    ('In', 114.82, 114.903875),  # 49
    ('Sn', 118.69, 119.902199),  # 50
    ('Sb', 121.75, 120.9038237),  # 51
    ('Te', 127.6, 129.906229),  # 52
    ('I', 126.9045, 126.904477),  # 53
    ('Xe', 131.29, 131.904148),  # 54
    ('Cs', 132.9054, 132.905433),  # 55
    ('Ba', 137.33, 137.905236),  # 56
    ('La', 138.9055, 138.906355),  # 57
    ('Ce', 140.12, 139.905442),  # 58
    ('Pr', 140.9077, 140.907657),  # 59
    ('Nd', 144.24, 141.907731),  # 60
    ('Pm', 147.0, 145.0),  # 61
    ('Sm', 150.36, 151.919741),  # 62
    ('Eu', 151.96, 152.921243),  # 63
    ('Gd', 157.25, 157.924111),  # 64
    ('Tb', 158.9254, 158.92535),  # 65
    ('Dy', 162.5, 163.929183),  # 66
    ('Ho', 164.9304, 164.930332),  # 67
    ('Er', 167.26, 165.930305),  # 68
    ('Tm', 168.9342, 168.934225),  # 69
    ('Yb', 173.04, 173.938873),  # 70
    ('Lu', 174.967, 174.940785),  # 71
    ('Hf', 178.49, 179.946561),  # 72
    ('Ta', 180.9479, 180.948014),  # 73
    ('W', 183.85, 183.950953),  # 74
    ('Re', 186.207, 186.955765),  # 75
    ('Os', 190.2, 191.961487),  # 76
    ('Ir', 192.22, 192.962942),  # 77
    ('Pt', 195.08, 194.964785),  # 78
    ('Au', 196.9665, 196.96656),  # 79
    ('Hg', 200.59, 201.970632),  # 80
    ('Tl', 204.383, 204.97441),  # 81
    ('Pb', 207.2, 207.976641),  # 82
    ('Bi', 208.9804, 208.980388),  # 83
    ('Po', 209.0, 209.0),  # 84
    ('At', 210.0, 210.0),  # 85
    ('Rn', 222.0, 222.0),  # 86
    ('Fr', 223.0, 223.0),  # 87
    ('Ra', 226.0254, 226.0),  # 88
    ('Ac', 227.0278, 227.0),  # 89
    ('Th', 232.0381, 232.03805381),  # 90
    ('Pa', 231.0359, 231.0),  # 91
    ('U', 238.0289, 238.05078578),  # 92
    ('Np', 237.0482, 237.0482),  # 93
    ('Pu', 244.0, 244.0),  # 94
    ('Am', 243.0, 243.0),  # 95
    ('Cm', 247.0, 247.0),  # 96
    ('Bk', 247.0, 247.0),  # 97
    ('Cf', 251.0, 251.0),  # 98
    ('Es', 252.0, 252.0),  # 99
    ('Fm', 257.0, 257.0),  # 100
    ('Md', 258.0, 258.0),  # 101
    ('No', 259.0, 259.0),  # 102
    ('Lr', 260.0, 260.0),  # 103
)

ISOTOPES = (
    # (symbol, ((mass number, exact mass), ...)), the most abundant isotope first
    ('H', ((1, 1.007825037), (2, 2.014101787), (3, 3.01603),)),
    ('He', ((4, 4.00260325), (3, 3.016029297),)),
    ('Li', ((7, 7.0160045), (6, 6.0151232),)),
    ('Be', ((9, 9.0121825),)),
    ('B', ((11, 11.0093053), (10, 10.012938),)),
    ('C', ((12, 12.0), (13, 13.003354839),)),
    ('N', ((14, 14.003074008), (15, 15.000108978),)),
    ('O', ((16, 15.99491464), (18, 17.99915939), (17, 16.9991306),)),
    ('F', ((19, 18.99840325),)),
    ('Ne', ((20, 19.9924391), (22, 21.9913837), (21, 20.9938453),)),
    ('Na', ((23, 22.9897697),)),
    ('Mg', ((24, 23.985045), (26, 25.9825954), (25, 24.9858392),)),
    ('Al', ((27, 26.9815413),)),
    ('Si', ((28, 27.9769284), (29, 28.9764964), (30, 29.9737717),)),
    ('P', ((31, 30.9737634),)),
    ('S', ((32, 31.9720718), (34, 33.96786774), (33, 32.9714591), (36, 35.967079),)),
    ('Cl', ((35, 34.968852729), (37, 36.965902624),)),
    ('Ar', ((40, 39.9623831), (36, 35.967545605), (38, 37.9627322),)),
    ('K', ((39, 38.9637079), (41, 40.9618254), (40, 39.9639988),)),
    ('Ca', ((40, 39.9625907), (44, 43.9554848), (42, 41.9586218), (48, 47.952532),
        (43, 42.9587704), (46, 45.953689),)),
    ('Sc', ((45, 44.9559136),)),
    ('Ti', ((48, 47.9479467), (46, 45.9526327), (47, 46.9517649), (49, 48.9478705),
        (50, 49.9447858),)),
    ('V', ((51, 50.9439625), (50, 49.9471613),)),
    ('Cr', ((52, 51.9405097), (53, 52.940651), (50, 49.9460463), (54, 53.938879),)),
    ('Mn', ((55, 54.9380463),)),
    ('Fe', ((56, 55.9349393), (54, 53.9396121), (57, 56.9353957), (58, 57.9332778),)),
    ('Co', ((59, 58.9331978),)),
    ('Ni', ((58, 57.9353471), (60, 59.930789), (62, 61.9283464), (61, 60.9310586),
        (64, 63.927968),)),
    ('Cu', ((63, 62.9295992), (65, 64.9277924),)),
    ('Zn', ((64, 63.9291454), (66, 65.9260352), (68, 67.9248458), (67, 66.9271289),
        (70, 69.9253249),)),
    ('Ga', ((69, 68.9255809), (71, 70.9247006),)),
    ('Ge', ((74, 73.9211788), (72, 71.92208), (70, 69.9242498), (76, 75.9214027),
        (73, 72.9234639),)),
    ('As', ((75, 74.9215955),)),
    ('Se', ((80, 79.9165205), (78, 77.917304), (82, 81.916709), (76, 75.9192066),
        (77, 76.9199077), (74, 73.9224771),)),
    ('Br', ((79, 78.9183361), (81, 80.91629),)),
    ('Kr', ((84, 83.9115064), (86, 85.910614), (82, 81.913483), (83, 82.914134), (80, 79.916375),
        (78, 77.920397),)),
    ('Rb', ((85, 84.9117996), (87, 86.9091836),)),
    ('Sr', ((88, 87.9056249), (86, 85.9092732), (87, 86.9088902), (84, 83.913428),)),
    ('Y', ((89, 88.905856),)),
    ('Zr', ((90, 89.904708), (94, 93.9063191), (92, 91.9050392), (91, 90.9056442),
        (96, 95.908272),)),
    ('Nb', ((93, 92.906378),)),
    ('Mo', ((98, 97.905405), (96, 95.9046755), (95, 94.9058379), (92, 91.906809),
        (100, 99.907473), (97, 96.9060179), (94, 93.9050862),)),
    ('Tc', ((97, 96.90637),)),
    ('Ru', ((102, 101.9043475), (104, 103.905422), (101, 100.9055808), (99, 98.9059371),
        (100, 99.9042175), (96, 95.907596), (98, 97.905287),)),
    ('Rh', ((103, 102.905503),)),
    ('Pd', ((106, 105.903475), (108, 107.903894), (105, 104.905075), (110, 109.905169),
        (104, 103.904026), (102, 101.905609),)),
    ('Ag', ((107, 106.905095), (109, 108.904754),)),
    ('Cd', ((114, 113.9033607), (112, 111.9027614), (111, 110.904182), (110, 109.903007),
        (113, 112.9044013), (116, 115.904758), (106, 105.906461), (108, 107.904186),)),
    ('In', ((115, 114.903875), (113, 112.904056),)),
    ('Sn', ((120, 119.902199), (118, 117.9016066), (116, 115.9017435), (119, 118.9033102),
        (117, 116.9029536), (124, 123.905271), (122, 121.90344), (112, 111.904823),
        (114, 113.902781), (115, 114.9033441),)),
    ('Sb', ((121, 120.9038237), (123, 122.904222),)),
    ('Te', ((130, 129.906229), (128, 127.904464), (126, 125.90331), (125, 124.904435),
        (124, 123.902825), (122, 121.903055), (123, 122.904278), (120, 119.904021),)),
    ('I', ((127, 126.904477),)),
    ('Xe', ((132, 131.904148), (129, 128.9047801), (131, 130.905076), (134, 133.905395),
        (136, 135.907219), (130, 129.9035095), (128, 127.9035308), (124, 123.90612),
        (126, 125.904281),)),
    ('Cs', ((133, 132.905433),)),
    ('Ba', ((138, 137.905236), (137, 136.905816), (136, 135.904556), (135, 134.905668),
        (134, 133.90449), (130, 129.906277), (132, 131.905042),)),
    ('La', ((139, 138.906355), (138, 137.907114),)),
    ('Ce', ((140, 139.905442), (142, 141.909249), (138, 137.905996), (136, 135.90714),)),
    ('Pr', ((141, 140.907657),)),
    ('Nd', ((142, 141.907731), (144, 143.910096), (146, 145.913126), (143, 142.909823),
        (145, 144.912582), (148, 147.916901), (150, 149.9209),)),
    ('Sm', ((152, 151.919741), (154, 153.922218), (147, 146.914907), (149, 148.917193),
        (148, 147.914832), (150, 149.917285), (144, 143.912009),)),
    ('Eu', ((153, 152.921243), (151, 150.91986),)),
    ('Gd', ((158, 157.924111), (160, 159.927061), (156, 155.92213), (157, 156.923967),
        (155, 154.922629), (154, 153.920876), (152, 151.919803),)),
    ('Tb', ((159, 158.92535),)),
    ('Dy', ((164, 163.929183), (162, 161.926805), (163, 162.928737), (161, 160.926939),
        (160, 159.925203), (158, 157.924412), (156, 155.924287),)),
    ('Ho', ((165, 164.930332),)),
    ('Er', ((166, 165.930305), (168, 167.932383), (167, 166.932061), (170, 169.935476),
        (164, 163.929211), (162, 161.928787),)),
    ('Tm', ((169, 168.934225),)),
    ('Yb', ((174, 173.938873), (172, 171.936393), (173, 172.938222), (171, 170.936338),
        (176, 175.942576), (170, 169.934774), (168, 167.933908),)),
    ('Lu', ((175, 174.940785), (176, 175.942694),)),
    ('Hf', ((180, 179.946561), (178, 177.94371), (177, 176.943233), (179, 178.945827),
        (176, 175.94142), (174, 173.940065),)),
    ('Ta', ((181, 180.948014), (180, 179.947489),)),
    ('W', ((184, 183.950953), (186, 185.954377), (182, 181.948225), (183, 182.950245),
        (180, 179.946727),)),
    ('Re', ((187, 186.955765), (185, 184.952977),)),
    ('Os', ((192, 191.961487), (190, 189.958455), (189, 188.958156), (188, 187.95585),
        (187, 186.955762), (186, 185.953852), (184, 183.952514),)),
    ('Ir', ((193, 192.962942), (191, 190.960603),)),
    ('Pt', ((195, 194.964785), (194, 193.962679), (196, 195.964947), (198, 197.967879),
        (192, 191.961049), (190, 189.959937),)),
    ('Au', ((197, 196.96656),)),
    ('Hg', ((202, 201.970632), (200, 199.968316), (199, 198.968269), (201, 200.970293),
        (198, 197.96676), (204, 203.973481), (196, 195.965812),)),
    ('Tl', ((205, 204.97441), (203, 202.972336),)),
    ('Pb', ((208, 207.976641), (206, 205.974455), (207, 206.975885), (204, 203.973037),)),
    ('Bi', ((209, 208.980388),)),
    ('Th', ((232, 232.03805381),)),
    ('U', ((238, 238.05078578), (235, 235.04392525), (234, 234.0409474),)),
    ('Np', ((237, 237.0482),)),
)

ELEMENT_COUNT = len(ELEMENTS)  # 103, hydrogen to lawrencium
ELEMENT_INDEX = {sym: i for i, (sym, _, _) in enumerate(ELEMENTS)}

# The symbols the scanner matches, in the order it tries them: the elements, the two
# parentheses, the ten digits.
OPEN_PAREN = 103
CLOSE_PAREN = 104
DIGIT_0 = 105
SYMBOLS = tuple(sym.encode('ascii') for sym, _, _ in ELEMENTS) + (b'(', b')') + tuple(
    str(d).encode('ascii') for d in range(10))

# Token codes besides element indices, parentheses, digits and isotope ids.
CONSUMED = -1
UNKNOWN = -2
BAD_ISOTOPE = -1000

# Isotope rows in stored order: (isotope id, exact mass), the id being
# atomic number * 1000 + mass number.
ISOTOPE_ROWS = tuple(
    ((ELEMENT_INDEX[sym] + 1) * 1000 + mass_number, mass)
    for sym, rows in ISOTOPES for mass_number, mass in rows)

# The mass of the first row with a given id (every id occurs once).
ISOTOPE_MASS = {}
for _isotope_id, _mass in ISOTOPE_ROWS:
    ISOTOPE_MASS.setdefault(_isotope_id, _mass)

MAX_SHORT = 32767      # counts and multipliers are 16-bit signed
MAX_MASS_NUMBER = 999  # a "^" prefix of 1000 or more is refused
MAX_FORMULA = 254      # characters of a formula

# --------------------------------------------------------------------------------------------
# Scanner


def _is_lower(ch):
    return 0x61 <= ch <= 0x7A


def _to_lower(ch):
    return ch + 32 if 0x41 <= ch <= 0x5A else ch


def _to_upper(ch):
    return ch - 32 if 0x61 <= ch <= 0x7A else ch


def _is_digit(ch):
    return 0x30 <= ch <= 0x39


@functools.lru_cache(maxsize=None)
def _match(c, n, translate):
    """Finds the symbol that the scanner reads at a character c followed by n (0 at the end of
    the text).  Returns (symbol index, quality); quality 0 when nothing matches."""
    next_is_lower = _is_lower(n)
    lower_next = _to_lower(n)
    upper_current = _to_upper(c)
    quality = 0
    best = 0
    for i, s in enumerate(SYMBOLS):
        if quality >= 4:
            break
        if len(s) == 2:
            if n != 0 and c == s[0] and n == s[1]:
                best, quality = i, 4
            elif translate and s[0] == upper_current and s[1] == lower_next and quality < 2:
                best, quality = i, 2
        else:
            if c == s[0]:
                if quality < 3:
                    best, quality = i, (3 if next_is_lower else 4)
            elif translate and s[0] == upper_current and quality < 1:
                best, quality = i, 1
    return best, quality


def scan(text, translate=True):
    """Turns a formula (bytes) into a list of token codes."""
    return scan_with_places(text, translate)[0]


def scan_with_places(text, translate=True):
    """The tokens of a formula, and for each the offset where it begins (at its "^" for an
    isotope prefix), the offset of its symbol's first letter, whether that symbol matched only
    in the wrong letter case, and whether a "^" before it had no mass number."""
    tokens, starts, letters, translated, bare = [], [], [], [], []
    n_text = len(text)
    p = 0
    while p < n_text:
        start = p
        mass_number = 0
        caret = text[p] == 0x5E  # "^"
        if caret:
            p += 1
            while p < n_text and _is_digit(text[p]):
                mass_number = mass_number * 10 + (text[p] - 0x30)
                p += 1
            if p == n_text:
                tokens.append(BAD_ISOTOPE)
                starts.append(start)
                letters.append(p)
                translated.append(False)
                bare.append(False)
                break
        best, quality = _match(text[p], text[p + 1] if p + 1 < n_text else 0, translate)
        starts.append(start)
        letters.append(p)
        if quality == 0:
            tokens.append(UNKNOWN)
            translated.append(False)
            bare.append(False)
            p += 1
            continue
        if mass_number > MAX_MASS_NUMBER:
            tokens.append(BAD_ISOTOPE)
        elif mass_number > 0:
            tokens.append((best + 1) * 1000 + mass_number)
        else:
            tokens.append(best)
        translated.append(quality in (1, 2))
        bare.append(caret and mass_number == 0)
        p += len(SYMBOLS[best])
    return tokens, starts, letters, translated, bare


# --------------------------------------------------------------------------------------------
# Evaluator


class Outcome:
    def __init__(self, ok, grand_total=0.0, element_totals=None):
        self.ok = ok
        self.grand_total = grand_total
        self.element_totals = element_totals or [0.0] * ELEMENT_COUNT


def _is_digit_token(t):
    return DIGIT_0 <= t <= DIGIT_0 + 9


def _is_mass_token(t):
    return 0 <= t < ELEMENT_COUNT or t > 1000


def _read_count(tokens, p, consume):
    """Reads the digit tokens after p.  Returns (count, index after the digits); the count is
    1 when no digit follows and None when its value is out of range."""
    j = p + 1
    value = 0
    while j < len(tokens) and _is_digit_token(tokens[j]):
        value = value * 10 + (tokens[j] - DIGIT_0)
        if consume:
            tokens[j] = CONSUMED
        j += 1
    if j == p + 1:
        return 1, j
    return (value if value <= MAX_SHORT else None), j


def evaluate(tokens, exact=False):
    """Evaluates a token list (which it rewrites) into an Outcome."""
    tokens = list(tokens)
    multipliers = [1] * len(tokens)
    groups = []
    # Group pass: resolve parentheses and group counts into multipliers.
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t == OPEN_PAREN:
            tokens[i] = CONSUMED
            groups.append(i + 1)
        elif t == CLOSE_PAREN:
            if not groups:
                return Outcome(False)
            tokens[i] = CONSUMED
            count, j = _read_count(tokens, i, consume=True)
            if count is None:
                return Outcome(False)
            for k in range(groups.pop(), i):
                multipliers[k] *= count
                if multipliers[k] > MAX_SHORT and _is_mass_token(tokens[k]):
                    return Outcome(False)
            i = j
            continue
        i += 1
    # Accumulation pass.
    totals = [0.0] * ELEMENT_COUNT
    grand = 0.0
    i = 0
    while i < len(tokens):
        t = tokens[i]
        m = multipliers[i]
        if t < CONSUMED or OPEN_PAREN <= t <= 1000:
            return Outcome(False)
        if t == CONSUMED:
            i += 1
            continue
        count, j = _read_count(tokens, i, consume=False)
        if count is None:
            return Outcome(False)
        if t >= 1001:
            mass = ISOTOPE_MASS.get(t)
            if mass is None:
                return Outcome(False)
            contribution = (float(m) * mass) * float(count)
            element = t // 1000 - 1
        else:
            mass = ELEMENTS[t][2] if exact else ELEMENTS[t][1]
            contribution = (mass * float(m)) * float(count)
            element = t
        totals[element] = contribution + totals[element]
        grand = contribution + grand
        i = j
    return Outcome(True, grand, totals)


# --------------------------------------------------------------------------------------------
# Reading: where a formula fails, what is doubtful in it, the atoms it has


class Reading:
    """What the calculator makes of a formula besides its masses. `error`: the 1-based column
    (in bytes) of the token at fault, or None for a valid formula. `warnings`: (column, kind)
    of each doubtful reading, kind one of 'case', 'unclosed', 'empty', 'zero', 'caret', in
    column order. `atoms`: token (element index or isotope id) -> atoms after every multiplier
    and count."""

    def __init__(self, error=None, warnings=(), atoms=None):
        self.error = error
        self.warnings = list(warnings)
        self.atoms = atoms or {}

    @property
    def ok(self):
        return self.error is None


def read(formula, translate=True):
    """The Reading of a formula (bytes): the same passes as evaluate(), noting where each
    fault and each doubtful reading lies."""
    if len(formula) > MAX_FORMULA:
        return Reading(MAX_FORMULA + 1)
    if b'\0' in formula:
        return Reading(formula.index(b'\0') + 1)
    tokens, starts, letters, translated, bare = scan_with_places(formula, translate)
    tokens = list(tokens)
    warnings = []
    multipliers = [1] * len(tokens)
    groups = []
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t in (OPEN_PAREN, CLOSE_PAREN) and bare[i]:
            warnings.append((starts[i] + 1, 'caret'))
        if t == OPEN_PAREN:
            tokens[i] = CONSUMED
            groups.append(i + 1)
        elif t == CLOSE_PAREN:
            if not groups:
                return Reading(starts[i] + 1)
            tokens[i] = CONSUMED
            count, j = _read_count(tokens, i, consume=True)
            if count is None:
                return Reading(starts[i + 1] + 1)
            first = groups.pop()
            if first == i:
                warnings.append((starts[i - 1] + 1, 'empty'))
            if count == 0 and j > i + 1:
                warnings.append((starts[i + 1] + 1, 'zero'))
            for k in range(first, i):
                multipliers[k] *= count
                if multipliers[k] > MAX_SHORT and _is_mass_token(tokens[k]):
                    return Reading(starts[i + 1] + 1)
            i = j
            continue
        i += 1
    for first in groups:
        warnings.append((starts[first - 1] + 1, 'unclosed'))
    atoms = {}
    i = 0
    while i < len(tokens):
        t = tokens[i]
        if t < CONSUMED or OPEN_PAREN <= t <= 1000:
            return Reading(starts[i] + 1)
        if t == CONSUMED:
            i += 1
            continue
        count, j = _read_count(tokens, i, consume=False)
        if count is None:
            return Reading(starts[i + 1] + 1)
        if t >= 1001 and t not in ISOTOPE_MASS:
            return Reading(starts[i] + 1)
        if count == 0 and j > i + 1:
            warnings.append((starts[i + 1] + 1, 'zero'))
        if translated[i]:
            warnings.append((letters[i] + 1, 'case'))
        if bare[i]:
            warnings.append((starts[i] + 1, 'caret'))
        atoms[t] = atoms.get(t, 0) + multipliers[i] * count
        i = j
    warnings.sort(key=lambda w: w[0])
    return Reading(None, warnings, {t: n for t, n in atoms.items() if n != 0})


def symbol_of(token):
    """An element or isotope as the formula language writes it: "C", "^13C"."""
    if token < ELEMENT_COUNT:
        return ELEMENTS[token][0]
    return '^%d%s' % (token % 1000, ELEMENTS[token // 1000 - 1][0])


def hill_order(atoms):
    """The tokens of a Reading's atoms in Hill order: with carbon, carbon then hydrogen first;
    the other symbols alphabetically; an isotope after its element, by mass number."""
    def element(token):
        return token if token < ELEMENT_COUNT else token // 1000 - 1
    carbon = any(element(t) == ELEMENT_INDEX['C'] for t in atoms)

    def key(token):
        e = element(token)
        rank = 2
        if carbon and e == ELEMENT_INDEX['C']:
            rank = 0
        elif carbon and e == ELEMENT_INDEX['H']:
            rank = 1
        return (rank, ELEMENTS[e][0], 0 if token < ELEMENT_COUNT else token % 1000)
    return sorted(atoms, key=key)


def hill(atoms):
    """The Hill formula of a Reading's atoms, counts of 1 unwritten."""
    return ''.join(symbol_of(t) + ('' if atoms[t] == 1 else str(atoms[t]))
                   for t in hill_order(atoms))


# --------------------------------------------------------------------------------------------
# Result text

_DEC = decimal.Context(prec=400, rounding=decimal.ROUND_HALF_UP)


def format_fixed(x, places):
    """Writes a double with the given number of decimals: first rounded to 16 significant
    digits (halves up), then to the decimals (halves up) from those 16 digits."""
    d = decimal.Decimal(x)  # exact value of the double
    if d != 0:
        d = d.quantize(decimal.Decimal(1).scaleb(d.adjusted() - 15), context=_DEC)
    d = d.quantize(decimal.Decimal(1).scaleb(-places), context=_DEC)
    return format(d, 'f')


def result_text(outcome, exact=False, percent=False):
    if not outcome.ok:
        return 'Error'
    if percent:
        parts = []
        for e, total in enumerate(outcome.element_totals):
            if total > 0.0:
                share = (total * 100.0) / outcome.grand_total
                parts.append('%s %s ' % (ELEMENTS[e][0], format_fixed(share, 2)))
        return ''.join(parts)
    return format_fixed(outcome.grand_total, 9 if exact else 2)


def calculate(formula, exact=False, percent=False, translate=True):
    """The text that the result field shows for a formula (bytes or str)."""
    if isinstance(formula, str):
        formula = formula.encode('latin-1')
    if len(formula) > MAX_FORMULA or b'\0' in formula:
        return 'Error'
    return result_text(evaluate(scan(formula, translate), exact), exact, percent)


# --------------------------------------------------------------------------------------------
# Batch use


def split_lines(data):
    """Splits standard input into formulas: one per line, a trailing CR dropped."""
    lines = data.split(b'\n')
    if lines and lines[-1] == b'':
        lines.pop()
    return [line[:-1] if line.endswith(b'\r') else line for line in lines]


def main(argv):
    exact = percent = False
    translate = True
    formulas = []
    args = iter(argv)
    for arg in args:
        if arg == '--':
            formulas.extend(args)
        elif arg in ('-e', '--exact'):
            exact = True
        elif arg in ('-p', '--percent'):
            percent = True
        elif arg in ('-c', '--case-sensitive'):
            translate = False
        elif arg.startswith('-') and arg != '-':
            sys.stderr.write('oracle.py: unknown option %s\n' % arg)
            return 2
        else:
            formulas.append(arg)
    if formulas:
        lines = [os.fsencode(f) for f in formulas]
    else:
        lines = split_lines(sys.stdin.buffer.read())
    status = 0
    out = []
    for line in lines:
        if len(line) > MAX_FORMULA:
            sys.stderr.write('oracle.py: formula longer than %d characters\n' % MAX_FORMULA)
            status = 1
        out.append(calculate(line, exact, percent, translate))
    sys.stdout.buffer.write(''.join(text + '\n' for text in out).encode('ascii'))
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
