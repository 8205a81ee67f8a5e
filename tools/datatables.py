#!/usr/bin/env python3
"""Turns the 2021 data files into the constant tables of the 2021 data set, at build time.

    datatables.py STANDARD-WEIGHTS.tsv ISOTOPES.tsv OUT.cpp

Every number is written as the text of the file, so the compiler rounds it to the same double
as any other reader of the file. The exact mass of an element is that of its most abundant
isotope, or, for an element without a natural composition, that of the isotope whose mass
number the weights file gives. Stops with a message on any row it does not expect."""
import sys

ELEMENTS = 118
CLASSIC_ELEMENTS = 103  # symbols of elements 1..103, then "(", ")" and the digits, then the rest
KINDS = {
    "standard atomic weight": "StandardWeight",
    "conventional value of the interval": "ConventionalValue",
    "mass number of the longest-lived isotope": "MassNumber",
}


def rows(path, width):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != width:
                sys.exit(f"{path}:{number}: {len(fields)} fields, expected {width}")
            yield number, fields


def number_text(text, where):
    float(text)  # a number at all
    if not text or text.strip() != text or "_" in text:
        sys.exit(f"{where}: not a plain number: {text!r}")
    return text if any(c in text for c in ".eE") else text + ".0"


def main(weights_path, isotopes_path, out_path):
    weights = []
    for number, (z, symbol, _, value, kind) in rows(weights_path, 5):
        where = f"{weights_path}:{number}"
        if int(z) != len(weights) + 1 or kind not in KINDS:
            sys.exit(f"{where}: unexpected row")
        weights.append((symbol, number_text(value, where), KINDS[kind]))
    if len(weights) != ELEMENTS:
        sys.exit(f"{weights_path}: {len(weights)} elements, expected {ELEMENTS}")

    isotopes = []  # (z, mass number, mass text, abundance text or "0.0")
    for number, (z, symbol, _, a, mass, abundance) in rows(isotopes_path, 6):
        where = f"{isotopes_path}:{number}"
        z, a = int(z), int(a)
        if not 1 <= z <= ELEMENTS or weights[z - 1][0] != symbol or not 1 <= a <= 999:
            sys.exit(f"{where}: unexpected row")
        if isotopes and (z, a) <= isotopes[-1][:2]:
            sys.exit(f"{where}: rows not in order of Z and mass number")
        if isotopes and z == isotopes[-1][0] and a != isotopes[-1][1] + 1:
            sys.exit(f"{where}: a mass number left out")
        isotopes.append((z, a, number_text(mass, where),
                         number_text(abundance, where) if abundance else "0.0"))

    first_row = []
    for z in range(1, ELEMENTS + 2):
        first_row.append(next((i for i, row in enumerate(isotopes) if row[0] >= z), len(isotopes)))
    exact = []
    for z in range(1, ELEMENTS + 1):
        own = isotopes[first_row[z - 1]:first_row[z]]
        if not own:
            sys.exit(f"{isotopes_path}: no isotope of element {z}")
        natural = [row for row in own if float(row[3]) > 0.0]
        if natural:
            largest = max(float(row[3]) for row in natural)
            if sum(float(row[3]) == largest for row in natural) != 1:
                sys.exit(f"{isotopes_path}: element {z} has two most abundant isotopes")
            exact.append(next(row[2] for row in natural if float(row[3]) == largest))
        else:
            symbol, value, kind = weights[z - 1]
            if kind != "MassNumber":
                sys.exit(f"{weights_path}: element {z} has a weight but no composition")
            chosen = [row for row in own if row[1] == int(float(value))]
            if len(chosen) != 1:
                sys.exit(f"{isotopes_path}: no isotope {value} of {symbol}")
            exact.append(chosen[0][2])

    symbols = [w[0] for w in weights]
    scanner_order = (symbols[:CLASSIC_ELEMENTS] + ["(", ")"] + [str(d) for d in range(10)] +
                     symbols[CLASSIC_ELEMENTS:])
    out = ["// Made by tools/datatables.py from data/2021/standard-weights-2021.tsv and",
           "// data/2021/isotopes.tsv. Do not edit: edit the data files.",
           '#include "data/tables_2021.h"', ""]

    def array(declaration, items, per_line):
        out.append(f"{declaration} = {{")
        for i in range(0, len(items), per_line):
            out.append("    " + " ".join(f"{item}," for item in items[i:i + per_line]))
        out.append("};")

    array("const char *const kSymbols2021[kSymbolCount2021]",
          [f'"{s}"' for s in scanner_order], 15)
    array("const char *const kElementSymbols2021[kElementCount2021]",
          [f'"{s}"' for s in symbols], 15)
    array("const double kAverageMass2021[kElementCount2021]", [w[1] for w in weights], 6)
    array("const AverageMassKind kAverageKind2021[kElementCount2021]",
          [f"AverageMassKind::{w[2]}" for w in weights], 3)
    array("const double kExactMass2021[kElementCount2021]", exact, 6)
    array("const int16_t kFirstIsotopeRow2021[kElementCount2021 + 1]", first_row, 12)
    array("const IsotopeId kIsotopeId2021[kIsotopeCount2021]",
          [z * 1000 + a for z, a, _, _ in isotopes], 12)
    array("const double kIsotopeMass2021[kIsotopeCount2021]", [r[2] for r in isotopes], 6)
    array("const double kIsotopeAbundance2021[kIsotopeCount2021]", [r[3] for r in isotopes], 8)
    out.append(f"static_assert(kIsotopeCount2021 == {len(isotopes)});")
    text = "\n".join(out) + "\n"
    try:
        with open(out_path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
