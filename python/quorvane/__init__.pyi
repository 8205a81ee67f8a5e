# Type hints of the package quorvane: the signatures of __init__.py, whose docstrings say what
# each call does.
from collections.abc import Iterable
from dataclasses import dataclass
from typing import Any, Literal, NamedTuple, overload

import numpy
import numpy.typing

__version__: str
ADDUCTS: tuple[str, ...]
DATA_SETS: tuple[str, ...]

class FormulaError(ValueError):
    message: str
    column: int
    formula: str | bytes | None
    def __init__(self, message: str, column: int, formula: str | bytes | None = ...) -> None: ...

@dataclass(frozen=True)
class Composition:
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
    mz: float
    exact_mz: float
    charge: int

def mass(formula: str | bytes, exact: bool = False, data: str = "classic",
         syntax: str = "classic", case_sensitive: bool = False) -> float: ...
@overload
def masses(formulas: Iterable[Any], exact: bool = False, data: str = "classic",
           syntax: str = "classic", case_sensitive: bool = False,
           errors: Literal[False] = False) -> numpy.typing.NDArray[numpy.float64]: ...
@overload
def masses(formulas: Iterable[Any], exact: bool = False, data: str = "classic",
           syntax: str = "classic", case_sensitive: bool = False, *,
           errors: Literal[True]) -> tuple[numpy.typing.NDArray[numpy.float64], list[str | None]]: ...
@overload
def masses(formulas: Iterable[Any], exact: bool = False, data: str = "classic",
           syntax: str = "classic", case_sensitive: bool = False, errors: bool = False
           ) -> numpy.typing.NDArray[numpy.float64] | tuple[numpy.typing.NDArray[numpy.float64], list[str | None]]: ...
def text(formula: str | bytes, exact: bool = False, percent: bool = False,
         data: str = "classic", syntax: str = "classic", case_sensitive: bool = False) -> str: ...
def composition(formula: str | bytes, data: str = "classic", syntax: str = "classic",
                case_sensitive: bool = False) -> Composition: ...
def mz(formula: str | bytes, charge: int | None = None, adduct: str | None = None,
       data: str = "classic", syntax: str = "classic", case_sensitive: bool = False) -> Ion: ...
def pattern(formula: str | bytes, charge: int | None = None, adduct: str | None = None,
            data: str = "2021", resolution: float = 0.01, threshold: float = 0.01,
            syntax: str = "classic", case_sensitive: bool = False) -> numpy.typing.NDArray[numpy.float64]: ...
