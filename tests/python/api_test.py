"""The module's calls as a chemist meets them: hand-checked figures, the errors and their
reasons, every kind of collection masses() takes, the version, the documentation and the
type stub, and the package as `cmake --install` puts it."""
import ast
import inspect
import os
import pickle
import pydoc
import re
import subprocess
import sys
import threading

import numpy
import pandas
import pytest

import quorvane
import support

NAN = float("nan")


# Figures checked by hand from the tables (classic: the calculator's; 2021: CIAAW and NIST).
@pytest.mark.parametrize("call,want", [
    # Cu 63.546 + S 32.06 + 9 O 15.9994 + 10 H 1.00794
    (lambda: quorvane.text("CuSO4(H2O)5"), "249.68"),
    (lambda: quorvane.mass("CuSO4(H2O)5"), pytest.approx(249.68, abs=1e-12)),
    (lambda: quorvane.text("CuSO4(H2O)5", exact=True), "248.934153130"),
    (lambda: quorvane.text("CuSO4(H2O)5", percent=True), "H 4.04 O 57.67 S 12.84 Cu 25.45 "),
    (lambda: quorvane.mass("H2O"), pytest.approx(2 * 1.00794 + 15.9994, rel=1e-15)),
    (lambda: quorvane.text("H2O"), "18.02"),
    # 13C 13.003354839 + 4 H 1.007825037, the isotope's own mass in both modes
    (lambda: quorvane.text("^13CH4", exact=True), "17.034654987"),
    (lambda: quorvane.text("caco3"), "216.88"),  # Ca Co3, by ignoring letter case
    (lambda: quorvane.text("Mg(OH2"), "42.32"),  # the open group read as closed at the end
    (lambda: quorvane.text(""), "0.00"),
    (lambda: quorvane.text("2H"), "Error"),
    (lambda: quorvane.text("caco3", case_sensitive=True), "Error"),
    # 2021: C 12.011, H 1.008
    (lambda: quorvane.mass("CH4", data="2021"), pytest.approx(12.011 + 4 * 1.008, rel=1e-15)),
    # caffeine [M+H]+: C8H11N4O2 less an electron
    (lambda: quorvane.mz("C8H10N4O2", adduct="M+H", data="2021").exact_mz,
     pytest.approx(195.087652, abs=5e-7)),
    # H+: 1.00782503223 - 0.000548579909065; Cl-: 34.968852682 + the electron
    (lambda: quorvane.mz("H", charge=1, data="2021").exact_mz,
     pytest.approx(1.007276452321, abs=1e-12)),
    (lambda: quorvane.mz("Cl", charge=-1, data="2021").exact_mz,
     pytest.approx(34.969401262, abs=1e-9)),
    (lambda: quorvane.mz("CH4", charge=-2, data="2021").charge, -2),
    (lambda: quorvane.mz("C8H10N4O2", adduct="M+2H", data="2021").charge, 2),
    # Cl is 75.76 % 35Cl and 24.24 % 37Cl: M, M+2, M+4 as 1 : 0.64 : 0.10
    (lambda: quorvane.pattern("CH2Cl2")[[0, 2, 4], 1].round(1).tolist(), [100.0, 64.0, 10.2]),
    (lambda: quorvane.pattern("^13C").tolist(), [[pytest.approx(13.003354835), 100.0]]),
    (lambda: quorvane.pattern("C", resolution=0.5)[:, 1].round(2).tolist(), [100.0, 1.08]),
    # the extended syntax spells a hydrate out to the same doubles
    (lambda: quorvane.mass("CuSO4·5H2O", syntax="extended") == quorvane.mass("CuSO4(H2O)5"),
     True),
    (lambda: quorvane.text("C₆H₁₂O₆", syntax="extended", exact=True),
     quorvane.text("C6H12O6", exact=True)),
])
def test_hand_checked_figures(call, want):
    assert call() == want


def test_composition_of_a_hydrate():
    c = quorvane.composition("CuSO4·5H2O", syntax="extended")
    assert c.hill == "CuH10O9S"
    assert c.counts == {"Cu": 1, "H": 10, "O": 9, "S": 1}
    assert list(c.element_mass) == ["H", "O", "S", "Cu"]  # atomic-number order
    assert c.element_mass["O"] == pytest.approx(9 * 15.9994)
    assert sum(c.element_mass.values()) == pytest.approx(c.mass)
    assert sum(c.percent.values()) == pytest.approx(100.0)
    assert round(c.percent["Cu"], 2) == 25.45
    assert c.notes == [(1, "read as CuH10O9S")]
    assert c.warnings == [(6, 'classic syntax gives Error: unexpected "·" (U+00B7)')]
    isotopes = quorvane.composition("^13CH4")
    assert isotopes.counts == {"^13C": 1, "H": 4} and isotopes.hill == "^13CH4"
    assert quorvane.composition("Mg(OH2").warnings == [(3, '"(" is never closed')]


# The reasons are quorvane-calc's (README, --explain): column and message.
@pytest.mark.parametrize("formula,options,column,message", [
    ("2H", {}, 1, '"2" counts nothing: a count follows an element symbol or ")"'),
    ("Xx", {}, 1, 'unknown element symbol "Xx"'),
    ("H2O)", {}, 4, '")" closes no open group'),
    ("CH3^14C", {}, 4, "no isotope 14 of C in the table"),
    ("H" * 255, {}, 255, "the formula is longer than 254 characters"),
    ("H\0O", {}, 2, "NUL byte in the formula"),
    (b"H\xff", {}, 2, "unexpected byte 0xFF"),
    ("H\udcff", {}, 2, "unexpected byte 0xFF"),  # a str read with surrogateescape
    ("C₆H₁₂O₆", {}, 2, 'unexpected "₆" (U+2086)'),
    ("caco3", {"case_sensitive": True}, 1, 'unknown element symbol "ca"'),
    ("[Fe(CN)6)", {"syntax": "extended"}, 9, '")" does not match "[" at column 1'),
])
def test_formula_errors_carry_the_programs_reason(formula, options, column, message):
    calls = [quorvane.mass, quorvane.composition, lambda f, **o: quorvane.mz(f, charge=1, **o)]
    if "^" not in str(formula):  # pattern() reads with the 2021 data, which has every nuclide
        calls.append(lambda f, **o: quorvane.pattern(f, **o))
    for call in calls:
        with pytest.raises(quorvane.FormulaError) as caught:
            call(formula, **options)
        error = caught.value
        assert (error.column, error.message, error.formula) == (column, message, formula)
        assert str(error) == "%d: %s" % (column, message)
        assert isinstance(error, ValueError)
    assert quorvane.text(formula, **options) == "Error"
    values, messages = quorvane.masses([formula], errors=True, **options)
    assert numpy.isnan(values[0]) and messages == [str(error)]


def test_errors_of_the_ion_are_formula_errors():
    with pytest.raises(quorvane.FormulaError, match="M-H takes away H") as caught:
        quorvane.mz("NaCl", adduct="M-H")
    assert caught.value.column == 1
    with pytest.raises(quorvane.FormulaError, match="more electrons"):
        quorvane.mz("H", charge=2)


@pytest.mark.parametrize("call,kind,match", [
    (lambda: quorvane.mass("H2O", data="1999"), ValueError, "unknown data set '1999'"),
    (lambda: quorvane.masses(["H2O"], syntax="fancy"), ValueError, "unknown syntax"),
    (lambda: quorvane.text("H2O", syntax="extended", case_sensitive=True), ValueError,
     "never translates letter case"),
    (lambda: quorvane.pattern("H2O", data="classic"), ValueError, "needs data=\"2021\""),
    (lambda: quorvane.mz("H2O"), ValueError, "a charge or an adduct"),
    (lambda: quorvane.mz("H2O", charge=1, adduct="M+H"), ValueError, "do not go together"),
    (lambda: quorvane.pattern("H2O", charge=1, adduct="M+H"), ValueError, "do not go together"),
    (lambda: quorvane.mz("H2O", charge=0), ValueError, "other than 0"),
    (lambda: quorvane.mz("H2O", charge=40000), ValueError, "from -32767 to 32767"),
    (lambda: quorvane.mz("H2O", adduct="M+Q"), ValueError, r"unknown adduct 'M\+Q' \(M\+H, "),
    (lambda: quorvane.pattern("H2O", resolution=-1), ValueError, "resolution"),
    (lambda: quorvane.pattern("H2O", threshold=101), ValueError, "threshold"),
    (lambda: quorvane.pattern("H2O", threshold=NAN), ValueError, "threshold"),
    (lambda: quorvane.mass(None), TypeError, "str or bytes, not NoneType"),
    (lambda: quorvane.text(18.0), TypeError, "str or bytes, not float"),
    (lambda: quorvane.masses("H2O"), TypeError, "collection of formulas"),
    (lambda: quorvane.masses(42), TypeError, "not iterable"),
])
def test_wrong_arguments(call, kind, match):
    with pytest.raises(kind, match=match) as caught:
        call()
    assert not isinstance(caught.value, quorvane.FormulaError)


FORMULAS = ["H2O", "CuSO4(H2O)5", "2H", "", "caco3", "^13CH4", "C₆H₁₂O₆", "H\udcff", "NaCl"]


def one_by_one(formulas, **options):
    values = []
    for f in formulas:
        try:
            values.append(quorvane.mass(f, **options))
        except (quorvane.FormulaError, TypeError):
            values.append(NAN)
    return numpy.array(values)


@pytest.mark.parametrize("make", [
    list, tuple, lambda fs: (f for f in fs), lambda fs: dict.fromkeys(fs).keys(),
    lambda fs: numpy.array(fs, dtype=object), numpy.array,
    lambda fs: numpy.array(fs, dtype=">U20"),  # NumPy's str of the other byte order
    lambda fs: numpy.array([f.encode("utf-8", "surrogateescape") for f in fs], dtype="S"),
    pandas.Series, pandas.Index, lambda fs: pandas.Series(fs, dtype="string"),
    lambda fs: pandas.Series(fs, dtype="category"),
], ids=["list", "tuple", "generator", "keys", "object array", "str array", "big-endian str",
        "bytes array", "Series", "Index", "string Series", "category Series"])
def test_masses_takes_any_collection(make):
    for options in ({}, {"exact": True}, {"syntax": "extended"}):
        want = one_by_one(FORMULAS, **options)
        numpy.testing.assert_array_equal(quorvane.masses(make(FORMULAS), **options), want)


def test_masses_of_entries_that_are_no_formula():
    entries = ["H2O", None, NAN, 18, b"NaCl", pandas.NA, numpy.float64("nan"), "2H"]
    values, messages = quorvane.masses(entries, errors=True)
    numpy.testing.assert_array_equal(values, [quorvane.mass("H2O"), NAN, NAN, NAN,
                                              quorvane.mass("NaCl"), NAN, NAN, NAN])
    assert messages == [None] + ["not a formula"] * 3 + [None] + ["not a formula"] * 2 + [
        '1: "2" counts nothing: a count follows an element symbol or ")"']
    # An empty object array holds no objects yet; a float column holds no formulas.
    assert numpy.isnan(quorvane.masses(numpy.empty(3, dtype=object))).all()
    assert numpy.isnan(quorvane.masses(pandas.Series([NAN, NAN]))).all()
    assert quorvane.masses([]).shape == (0,)


def test_masses_keeps_an_arrays_shape_and_a_frames_column():
    grid = numpy.array([["H2O", "NaCl"], ["2H", "CO2"]])
    assert quorvane.masses(grid).shape == (2, 2)
    numpy.testing.assert_array_equal(quorvane.masses(grid.T).ravel(),
                                     one_by_one(["H2O", "2H", "NaCl", "CO2"]))
    frame = pandas.DataFrame({"formula": ["H2O", "2H", None, "CuSO4(H2O)5"]},
                             index=[10, 20, 30, 40])
    frame["mass"] = quorvane.masses(frame["formula"])
    assert frame["mass"].dtype == numpy.float64
    numpy.testing.assert_array_equal(frame["mass"], one_by_one(["H2O", "2H", None,
                                                                "CuSO4(H2O)5"]))


def test_large_batches_answer_in_input_order(classic_corpus):
    # Enough for every thread; each formula's answer must land in its own place.
    formulas = (classic_corpus * 12)[:36000]
    want = one_by_one(formulas)
    for values in (quorvane.masses(formulas), quorvane.masses(numpy.array(formulas, dtype=object)),
                   quorvane.masses(formulas, errors=True)[0]):
        numpy.testing.assert_array_equal(values, want)
    messages = quorvane.masses(formulas, errors=True)[1]
    assert [m is None for m in messages] == (~numpy.isnan(want)).tolist()


def test_masses_lets_other_threads_run():
    formulas = ["C6H12O6", "CuSO4(H2O)5", "Fe2(SO4)3"] * 700_000
    entered, turns = threading.Event(), [0]

    def compute():
        entered.set()
        quorvane.masses(formulas)

    worker = threading.Thread(target=compute)
    worker.start()
    assert entered.wait(60)
    # While the lock is held for the whole call, this thread gets no turn until it ends.
    while worker.is_alive():
        turns[0] += 1
        worker.join(0.0005)
    assert turns[0] > 20


def test_results_and_errors_pickle():
    c = quorvane.composition("CuSO4(H2O)5")
    assert pickle.loads(pickle.dumps(c)) == c
    ion = quorvane.mz("C8H10N4O2", adduct="M+H")
    assert pickle.loads(pickle.dumps(ion)) == ion
    with pytest.raises(quorvane.FormulaError) as caught:
        quorvane.mass("2H")
    error = pickle.loads(pickle.dumps(caught.value))
    assert type(error) is quorvane.FormulaError
    assert (error.column, error.message, error.formula, str(error)) == (
        1, caught.value.message, "2H", str(caught.value))


def test_version_is_the_programs():
    with open(os.path.join(support.SOURCE, "CMakeLists.txt"), encoding="utf-8") as file:
        project = re.search(r"project\(quorvane VERSION ([0-9.]+)", file.read()).group(1)
    assert quorvane.__version__ == project
    calc = subprocess.run([support.CALC, "--version"], capture_output=True, timeout=30)
    assert calc.stdout.decode().split()[-1] == project


def stub_functions():
    path = os.path.join(os.path.dirname(quorvane.__file__), "__init__.pyi")
    with open(path, encoding="utf-8") as file:
        tree = ast.parse(file.read())
    return {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}


def test_every_call_is_documented_and_its_stub_matches():
    assert len(quorvane.__doc__) > 500
    page = pydoc.render_doc(quorvane, renderer=pydoc.plaintext)
    stubs = stub_functions()
    for name in ["mass", "masses", "text", "composition", "mz", "pattern"]:
        function = getattr(quorvane, name)
        assert name in quorvane.__all__ and name + "(" in page
        assert function.__doc__ and len(function.__doc__) > 150, name
        real = inspect.signature(function)
        stub = stubs[name].args
        names = [a.arg for a in stub.posonlyargs + stub.args + stub.kwonlyargs]
        defaults = [ast.literal_eval(d) for d in stub.defaults]
        assert names == list(real.parameters), name
        assert defaults == [p.default for p in real.parameters.values()
                            if p.default is not p.empty], name
    for name in ["FormulaError", "Composition", "Ion"]:
        assert getattr(quorvane, name).__doc__ and name in page
    assert os.path.exists(os.path.join(os.path.dirname(quorvane.__file__), "py.typed"))


def test_installed_package_imports(tmp_path):
    build = os.environ.get("QUORVANE_BUILD")
    if not build:
        pytest.skip("QUORVANE_BUILD names no build to install")
    subprocess.run(["cmake", "--install", build, "--prefix", str(tmp_path)], check=True,
                   capture_output=True, timeout=120)
    package = tmp_path / "lib" / "python3" / "dist-packages" / "quorvane"
    names = sorted(p.name for p in package.iterdir())
    assert names[:4] == ["__init__.py", "__init__.pyi", "_quorvane.cpython-%d%d-%s.so" % (
        sys.version_info[0], sys.version_info[1], sys.implementation._multiarch), "_results.py"]
    assert names[4:] == ["py.typed"]
    run = subprocess.run(
        [sys.executable, "-c", "import quorvane; print(quorvane.__file__, quorvane.text('H2O'))"],
        env={"PYTHONPATH": str(package.parent), "PATH": os.environ["PATH"]},
        capture_output=True, timeout=60, cwd=tmp_path)
    assert run.stdout.decode().split() == [str(package / "__init__.py"), "18.02"], run.stderr
