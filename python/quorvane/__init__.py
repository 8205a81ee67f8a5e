"""Quorvane's molecular-mass engine for Python: the calculator's masses, texts, compositions,
ions and isotope patterns, and masses of whole columns at once.

    >>> import quorvane
    >>> quorvane.mass("H2O")
    18.01528
    >>> quorvane.text("CuSO4(H2O)5", exact=True)
    '248.934153130'
    >>> df["mass"] = quorvane.masses(df["formula"])        # NaN where a formula is an error

Every figure is the one quorvane-calc gives for the same formula and options (the same
engine, the same doubles). The options, as keywords wherever they apply:

    exact           exact (monoisotopic) masses instead of average atomic weights
    data            "classic" (the calculator's own table, the default) or "2021" (CIAAW 2021
                    atomic weights, NIST masses and isotopic compositions, elements 1 to 118)
    syntax          "classic" (the calculator's formula language) or "extended" (hydrates
                    "CuSO4.5H2O", brackets, D and T, subscript digits, abbreviations, ...)
    case_sensitive  element symbols only in their exact letter case (the classic syntax
                    otherwise takes "co" as Co as a last resort; the extended syntax never does)

A formula is a str (its UTF-8 is what the columns of errors count; a str read from a file
with errors="surrogateescape" gives its bytes back) or bytes. A malformed formula raises
FormulaError, a ValueError whose ``column`` and ``message`` are quorvane-calc's diagnostic;
masses() gives NaN for it instead, and text() the calculator's own "Error".
"""
from __future__ import annotations

from collections.abc import Iterable
from typing import Any

import numpy

from . import _quorvane
from ._results import Composition, FormulaError, Ion

__version__: str = _quorvane.__version__
ADDUCTS: tuple[str, ...] = _quorvane.ADDUCTS  # the adducts mz() and pattern() know
DATA_SETS: tuple[str, ...] = _quorvane.DATA_SETS

__all__ = ["mass", "masses", "text", "composition", "mz", "pattern", "FormulaError",
           "Composition", "Ion", "ADDUCTS", "DATA_SETS", "__version__"]


def mass(formula: str | bytes, exact: bool = False, data: str = "classic",
         syntax: str = "classic", case_sensitive: bool = False) -> float:
    """The molecular mass of a formula in u (exact=True: its exact monoisotopic mass).

    The unrounded double behind quorvane-calc's answer: mass("H2O") is 18.01528, which the
    calculator shows as 18.02. Raises FormulaError for a malformed formula, ValueError for an
    unknown data set or syntax, TypeError for a formula that is no str or bytes.
    """
    return _quorvane.mass(formula, exact, data, syntax, case_sensitive)


def masses(formulas: Iterable[Any], exact: bool = False, data: str = "classic",
           syntax: str = "classic", case_sensitive: bool = False,
           errors: bool = False) -> numpy.ndarray | tuple[numpy.ndarray, list[str | None]]:
    """The mass of each formula of a collection, as a NumPy array of float64.

    ``formulas`` is a list, a tuple, a NumPy array (of str, bytes or objects; the answer has
    its shape), a pandas Series or Index, or any iterable: ``df["mass"] =
    quorvane.masses(df["formula"])``. Answers keep the input's order. A malformed formula
    gives NaN, and so does an entry that is neither str nor bytes (None, NaN, a number).

    With errors=True the answer is a pair: the array and a list with, for each entry, None
    when its mass is fine, else why not: "COLUMN: MESSAGE" as quorvane-calc's tables write an
    error, or "not a formula" for an entry that is no text.

    The formulas are computed outside Python's lock (other threads run meanwhile), a large
    collection on several processor cores; a million take about as long as quorvane-calc.
    """
    return _quorvane.masses(formulas, exact, data, syntax, case_sensitive, errors)


def text(formula: str | bytes, exact: bool = False, percent: bool = False,
         data: str = "classic", syntax: str = "classic", case_sensitive: bool = False) -> str:
    """The calculator's result text, exactly as quorvane-calc prints it.

    "249.68" (two decimals), with exact=True "248.934153130" (nine), with percent=True the
    mass-percent list "H 4.04 O 57.67 S 12.84 Cu 25.45 " (exact=True: from exact masses). A
    malformed formula gives "Error", as the calculator shows it: no exception.
    """
    return _quorvane.text(formula, exact, percent, data, syntax, case_sensitive)


def composition(formula: str | bytes, data: str = "classic", syntax: str = "classic",
                case_sensitive: bool = False) -> Composition:
    """The atoms, the Hill formula and each element's mass and mass percent of a formula.

    A Composition (see its documentation): both totals, and per element both masses and
    percents, the figures of quorvane-calc --format=json; the warnings that --explain gives.
    Raises FormulaError for a malformed formula.
    """
    return _quorvane.composition(formula, data, syntax, case_sensitive)


def mz(formula: str | bytes, charge: int | None = None, adduct: str | None = None,
       data: str = "classic", syntax: str = "classic", case_sensitive: bool = False) -> Ion:
    """The mass-to-charge ratio of a formula's ion: give exactly one of charge and adduct.

    charge  the formula as an ion of that charge (+1, -2, ...): m/z = (M - charge x electron
            mass) / |charge|, M the mass of the formula's atoms
    adduct  an electrospray ion of the formula: one of ADDUCTS ("M+H", "M+Na", "M+K", "M+NH4",
            "M-H", "M+Cl", "2M+H", "M+2H"), which gives the charge

    An Ion (mz, exact_mz, charge): m/z from average and from exact masses. mz("C8H10N4O2",
    adduct="M+H", data="2021").exact_mz is 195.087652... Raises FormulaError for a malformed
    formula or an ion it cannot make (M-H of a formula without hydrogen), ValueError for a
    charge of 0, both or neither of charge and adduct, or an unknown adduct.
    """
    return _quorvane.mz(formula, charge, adduct, data, syntax, case_sensitive)


def pattern(formula: str | bytes, charge: int | None = None, adduct: str | None = None,
            data: str = "2021", resolution: float = 0.01, threshold: float = 0.01,
            syntax: str = "classic", case_sensitive: bool = False) -> numpy.ndarray:
    """The isotope pattern of a formula (or of its ion) as an array of n rows (mz, intensity).

    The masses its molecules have with the isotopes of each element in their natural
    abundances, ascending; intensities relative to the largest peak (100). Without charge and
    adduct, the neutral molecule's masses; with one of them, its ion's m/z (see mz()). Peaks
    closer than ``resolution`` (u, or m/z) are merged into one at their weighted mean; peaks
    below ``threshold`` percent of the largest are left out. Needs the isotopic compositions
    of data="2021" (ValueError with "classic"). Raises FormulaError for a malformed formula.
    """
    return _quorvane.pattern(formula, charge, adduct, data, resolution, threshold, syntax,
                             case_sensitive)
