"""The corpora of the Python module's tests, made once a session (support.py makes them)."""
import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import support  # noqa: E402


@pytest.fixture(scope="session")
def classic_corpus():
    return support.classic_formulas(3000)


@pytest.fixture(scope="session")
def extended_corpus():
    return support.extended_formulas(1500)
