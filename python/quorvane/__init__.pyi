# Type hints of the package quorvane: the signatures of __init__.py, whose docstrings say what
# each call does.
from collections.abc import Iterable
from typing import Any, Literal, overload

import numpy
import numpy.typing

# The result classes and the exception, typed where they are defined.
from quorvane._results import Composition as Composition
from quorvane._results import FormulaError as FormulaError
from quorvane._results import Ion as Ion

__version__: str
ADDUCTS: tuple[str, ...]
DATA_SETS: tuple[str, ...]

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
