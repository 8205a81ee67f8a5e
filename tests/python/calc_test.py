"""The module against quorvane-calc of the same build, formula by formula, on seeded corpora
of both syntaxes (errors, odd bytes and formulas past 254 characters included), for every
option the program has: the texts of -e, -p and -c, and the figures of --format=json with
--data, --syntax, --charge, --adduct and --pattern (--resolution, --threshold)."""
import math
import re

import numpy
import pytest

import quorvane
import support

OPTIONS = support.calc_options()

# Every way of reading a formula: data set, syntax, letter case (the extended syntax always
# reads letter case as written; the module refuses case_sensitive=True there).
READINGS = [(data, syntax, case_sensitive)
            for data in ("classic", "2021") for syntax in ("classic", "extended")
            for case_sensitive in (False, True) if not (syntax == "extended" and case_sensitive)]
IONS = [{"charge": 1}, {"charge": -2}, {"charge": 3}] + [{"adduct": a} for a in quorvane.ADDUCTS]


def needs(*names):
    missing = [name for name in names if name not in OPTIONS]
    if missing:
        pytest.skip("quorvane-calc has no " + ", ".join(missing) + " yet")


def reading_args(data, syntax, case_sensitive):
    needs(*(["--data"] if data != "classic" else []) + (["--syntax"] if syntax != "classic" else []))
    return ((["--data=" + data] if data != "classic" else []) +
            (["--syntax=" + syntax] if syntax != "classic" else []) +
            (["-c"] if case_sensitive else []))


@pytest.fixture(scope="module")
def corpora(classic_corpus, extended_corpus):
    # The extended syntax reads classic formulas too: some of them with it.
    return {"classic": classic_corpus, "extended": extended_corpus + classic_corpus[:800]}


def assert_all_equal(formulas, got, want, what):
    assert len(got) == len(want) == len(formulas)
    wrong = [(f, g, w) for f, g, w in zip(formulas, got, want) if g != w]
    assert not wrong, "%s: %d of %d differ; the first (formula, module, quorvane-calc): %r" % (
        what, len(wrong), len(formulas), wrong[:5])


def error_text(answer):
    return "%d: %s" % (answer["error"]["column"], answer["error"]["message"])


def caught(call):
    """What a call gives: its value, or ("FormulaError", column, message)."""
    try:
        return call()
    except quorvane.FormulaError as error:
        return ("FormulaError", error.column, error.message)


def json_outcome(answer, value):
    if answer["ok"]:
        return value(answer)
    return ("FormulaError", answer["error"]["column"], answer["error"]["message"])


@pytest.mark.parametrize("data,syntax,case_sensitive", READINGS)
@pytest.mark.parametrize("exact,percent", [(False, False), (True, False), (False, True),
                                           (True, True)])
def test_text_is_the_programs_line(corpora, data, syntax, case_sensitive, exact, percent):
    args = reading_args(data, syntax, case_sensitive)
    formulas = corpora[syntax]
    want = support.run_calc(args + (["-e"] if exact else []) + (["-p"] if percent else []),
                            formulas)
    got = [quorvane.text(f, exact=exact, percent=percent, data=data, syntax=syntax,
                         case_sensitive=case_sensitive).encode() for f in formulas]
    assert_all_equal(formulas, got, want, "text")


@pytest.mark.parametrize("data,syntax,case_sensitive", READINGS)
def test_masses_are_the_programs_figures(corpora, data, syntax, case_sensitive):
    formulas = corpora[syntax]
    answers = support.calc_json(reading_args(data, syntax, case_sensitive), formulas)
    reading = dict(data=data, syntax=syntax, case_sensitive=case_sensitive)
    # As str too, the bytes that are no UTF-8 escaped as a file read with surrogateescape.
    texts = [f.decode("utf-8", "surrogateescape") for f in formulas]
    for exact, key in ((False, "mass"), (True, "exactMass")):
        values, messages = quorvane.masses(formulas, exact=exact, errors=True, **reading)
        assert values.dtype == numpy.float64
        got = [None if math.isnan(v) else v for v in values]
        assert_all_equal(formulas, got, [a.get(key) for a in answers], key)
        assert_all_equal(formulas, messages,
                         [None if a["ok"] else error_text(a) for a in answers], "messages")
        numpy.testing.assert_array_equal(quorvane.masses(texts, exact=exact, **reading), values)
        # One at a time: the same doubles, or FormulaError with the program's reason.
        single = [caught(lambda: quorvane.mass(f, exact=exact, **reading)) for f in formulas]
        assert_all_equal(formulas, single,
                         [json_outcome(a, lambda a: a[key]) for a in answers], "mass()")


def composition_figures(c):
    return (c.hill, list(c.counts.items()), c.mass, c.exact_mass,
            {s: [c.element_mass[s], c.element_exact_mass[s]] for s in c.element_mass},
            c.warnings)


def json_figures(a):
    return (a["hill"], list(a["counts"].items()), a["mass"], a["exactMass"], a["elements"],
            [(w["column"], w["message"]) for w in a.get("warnings", [])])


@pytest.mark.parametrize("data,syntax,case_sensitive", READINGS)
def test_composition_is_the_programs_json(corpora, data, syntax, case_sensitive):
    formulas = corpora[syntax]
    answers = support.calc_json(reading_args(data, syntax, case_sensitive), formulas)
    reading = dict(data=data, syntax=syntax, case_sensitive=case_sensitive)
    compositions = [caught(lambda: quorvane.composition(f, **reading)) for f in formulas]
    got = [c if isinstance(c, tuple) else composition_figures(c) for c in compositions]
    assert_all_equal(formulas, got, [json_outcome(a, json_figures) for a in answers],
                     "composition")
    # Each percent is the share the percent lists round: (total x 100) / grand total.
    for c in compositions:
        if not isinstance(c, tuple):
            assert c.percent == {s: m * 100.0 / c.mass for s, m in c.element_mass.items()}
            assert c.exact_percent == {s: m * 100.0 / c.exact_mass
                                       for s, m in c.element_exact_mass.items()}


def ion_args(ion):
    needs("--charge" if "charge" in ion else "--adduct")
    return ["--charge=%+d" % ion["charge"]] if "charge" in ion else ["--adduct=" + ion["adduct"]]


@pytest.mark.parametrize("data,syntax,case_sensitive", READINGS)
@pytest.mark.parametrize("ion", IONS, ids=lambda ion: str(next(iter(ion.values()))))
def test_mz_is_the_programs(corpora, data, syntax, case_sensitive, ion):
    formulas = corpora[syntax][::4]
    answers = support.calc_json(reading_args(data, syntax, case_sensitive) + ion_args(ion),
                                formulas)
    got = [caught(lambda: tuple(quorvane.mz(f, data=data, syntax=syntax,
                                            case_sensitive=case_sensitive, **ion)))
           for f in formulas]
    want = [json_outcome(a, lambda a: (a["mz"], a["exactMz"], a["charge"])) for a in answers]
    assert_all_equal(formulas, got, want, "mz")


@pytest.mark.parametrize("syntax", ["classic", "extended"])
@pytest.mark.parametrize("ion", [{}, {"adduct": "M+H"}, {"charge": -2}],
                         ids=["molecule", "M+H", "-2"])
@pytest.mark.parametrize("resolution,threshold", [(0.01, 0.01), (0.5, 1.0), (0.001, 0.0)])
def test_pattern_is_the_programs(corpora, syntax, ion, resolution, threshold):
    needs("--pattern")
    tuned = (resolution, threshold) != (0.01, 0.01)
    if tuned:
        needs("--resolution", "--threshold")
    # Small formulas with small counts: a pattern of thousands of atoms takes up to a second.
    formulas = [f for f in corpora[syntax] if len(f) <= 24 and not re.search(rb"[0-9]{3}", f)]
    formulas = formulas[:300]
    args = (reading_args("2021", syntax, False) + (ion_args(ion) if ion else []) + ["--pattern"]
            + (["--resolution=%r" % resolution, "--threshold=%r" % threshold] if tuned else []))
    answers = support.calc_json(args, formulas)
    got = [caught(lambda: quorvane.pattern(f, syntax=syntax, resolution=resolution,
                                           threshold=threshold, **ion).tolist())
           for f in formulas]
    want = [json_outcome(a, lambda a: a["pattern"]) for a in answers]
    assert_all_equal(formulas, got, want, "pattern")
    assert sum(1 for g in got if not isinstance(g, tuple)) > len(formulas) // 3
