"""What the Python module's tests share: quorvane-calc of the same build, run over a list of
formulas, and seeded corpora of formulas in both syntaxes, errors and odd bytes included.

The build's ctest sets QUORVANE_CALC (the program), QUORVANE_SOURCE (the source tree) and
PYTHONPATH (the build's package first).
"""
import json
import os
import random
import subprocess
import sys

SOURCE = os.environ.get("QUORVANE_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "oracle"))
import corpus as oracle_corpus  # noqa: E402  (the differential test's generator)

CALC = os.environ.get("QUORVANE_CALC", "quorvane-calc")


def run_calc(options, formulas):
    """quorvane-calc's output lines for the formulas (bytes, one a line on standard input)."""
    result = subprocess.run([CALC] + options, input=b"".join(f + b"\n" for f in formulas),
                            capture_output=True, timeout=120)
    # 1 only says that some formula was longer than 254 characters.
    assert result.returncode in (0, 1), (options, result.stderr[-2000:])
    lines = result.stdout.split(b"\n")
    assert lines.pop() == b""
    return lines


def calc_json(options, formulas):
    """quorvane-calc --format=json's object for each formula."""
    lines = run_calc(options + ["--format=json"], formulas)
    assert len(lines) == len(formulas)
    return [json.loads(line) for line in lines]


def calc_options():
    """The options of quorvane-calc beyond -e, -p and -c that its --help names."""
    text = subprocess.run([CALC, "--help"], capture_output=True, timeout=30).stdout.decode()
    return {name for name in ("--data", "--syntax", "--charge", "--adduct", "--pattern",
                              "--resolution", "--threshold") if name in text}


def as_calc_reads(formula):
    """The formula as quorvane-calc reads it from a line: a CR before the newline dropped."""
    return formula[:-1] if formula.endswith(b"\r") else formula


def classic_formulas(count, seed=11):
    """The differential test's corpus: every element and isotope, wrong letter case, count
    edges, bytes that mean nothing, formulas past 254 characters."""
    return [as_calc_reads(f) for f in oracle_corpus.generate(count, seed)]


# Formulas in the extended syntax: every notation, alone and mixed, and the same with a byte
# changed, dropped or added, which mostly makes errors.
EXTENDED_PIECES = [
    "CuSO4·5H2O", "CuSO4.5H2O", "CuSO4 * 5H2O", "CuSO4 • 5H2O", "2CaSO4·H2O", "5H2O",
    "K3[Fe(CN)6]", "{Cu(NH3)4}SO4", "CD3OD", "T2O", "D2O", "C₆H₁₂O₆", "¹³CH₄", "[13C]H4",
    "[13C]2", "Et3N", "MeOH", "nPrOH", "iPrOH", "tBuOH", "BuLi", "PhCOOH", "BnOH", "BzCl",
    "Boc2O", "CbzCl", "MsCl", "Tf2O", "Na2B4O7·10H2O", "C8H10N4O2", "[2H]2O", "Og", "Ts",
    "caco3", "Ph", "Co", "CO", "(H2O", "[Fe(CN)6)", "()", "C₆H₁₂O₆·H₂O", "^13CH4", "H2O.",
    "·H2O", "2", "", "C(H)0", "^0C", "[13C", "[14C]", "Uuo", "H32767", "(H2)20000",
]
MUTATIONS = [b"", b" ", b".", b"\xc2\xb7", b"[", b"]", b"{", b"}", b"(", b")", b"^", b"D",
             b"T", b"2", b"\xe2\x82\x82", b"\xc2\xb9", b"\xff", b"\x00", b"e", b"Me"]


def extended_formulas(count, seed=7):
    rng = random.Random(seed)
    out = [piece.encode() for piece in EXTENDED_PIECES]
    while len(out) < count:
        text = b"".join(rng.choice(EXTENDED_PIECES).encode() for _ in range(rng.randint(1, 3)))
        if rng.random() < 0.5:
            at = rng.randint(0, len(text))
            text = text[:at] + rng.choice(MUTATIONS) + text[at + rng.randint(0, 1):]
        out.append(text)
    return out
