"""What the calls of quorvane give back besides numbers and texts, and its one exception.

Plain Python classes, so that results and errors pickle (Dask sends them between processes)
and print as their fields.
"""
from __future__ import annotations

from dataclasses import dataclass
from typing import NamedTuple


class FormulaError(ValueError):
    """A formula the calculator answers with "Error", and why.

    ``message`` and ``column`` are quorvane-calc's diagnostic for it (``--explain``, the JSON
    ``error`` object): ``column`` counts bytes of the formula's UTF-8 from 1 and names the first
    character of the token at fault. ``str(error)`` is ``"COLUMN: MESSAGE"``, as quorvane-calc's
    tables write an error. ``formula`` is the formula as it was given.
    """

    def __init__(self, message: str, column: int, formula: str | bytes | None = None):
        super().__init__(message, column, formula)  # what pickling rebuilds it from
        self.message = message
        self.column = column
        self.formula = formula

    def __str__(self) -> str:
        return f"{self.column}: {self.message}"


@dataclass(frozen=True)
class Composition:
    """A formula's atoms and masses, element by element.

    hill                the formula in Hill order, as quorvane-calc writes it ("CuH10O9S")
    counts              atoms of each symbol after every multiplier, in Hill order; an isotope
                        under its own symbol ("^13C")
    mass, exact_mass    the molecular mass (average atomic weights) and the exact
                        (monoisotopic) mass, in u
    element_mass        each element's share of ``mass`` in u, in atomic-number order
    element_exact_mass  the same of ``exact_mass``
    percent             each element's mass percent, from ``mass`` (the numbers that the
                        calculator's percent list shows rounded to two decimals)
    exact_percent       the same from ``exact_mass``
    warnings            (column, message) of each reading that is accepted but doubtful
    notes               (column, message): how the extended syntax read the formula
    """

    hill: str
    counts: dict[str, int]
    mass: float
    exact_mass: float
    element_mass: dict[str, float]
    element_exact_mass: dict[str, float]
    percent: dict[str, float]
    exact_percent: dict[str, float]
    warnings: list[tuple[int, str]]
    notes: list[tuple[int, str]]


class Ion(NamedTuple):
    """An ion's mass-to-charge ratio, from average and from exact (monoisotopic) masses."""

    mz: float
    exact_mz: float
    charge: int


# Shown and pickled as members of the package, where users find them.
for _class in (FormulaError, Composition, Ion):
    _class.__module__ = "quorvane"
del _class
