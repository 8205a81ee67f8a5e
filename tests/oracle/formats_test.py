#!/usr/bin/env python3
"""quorvane-calc --format=tsv and --format=json against the independent reckoning in oracle.py.

    formats_test.py PATH/TO/quorvane-calc [--count N]

Every row must carry the formula (escaped) and the four texts of the result field byte for
byte; every JSON line must parse, and its numbers must read back as the very doubles the
oracle computes. Exits with status 1 on any difference.
"""

import argparse
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpus  # noqa: E402
import oracle  # noqa: E402


def outcomes(formula, translate):
    if len(formula) > oracle.MAX_FORMULA or b'\0' in formula:
        return oracle.Outcome(False), oracle.Outcome(False)
    return (oracle.evaluate(oracle.scan(formula, translate), False),
            oracle.evaluate(oracle.scan(formula, translate), True))


def texts(average, exact):
    return [oracle.result_text(average, False, False), oracle.result_text(exact, True, False),
            oracle.result_text(average, False, True), oracle.result_text(exact, True, True)]


def tsv_escape(formula):
    return (formula.replace(b'\\', b'\\\\').replace(b'\t', b'\\t').replace(b'\r', b'\\r')
            .replace(b'\n', b'\\n'))


def check_tsv(formula, line, average, exact):
    fields = line.split(b'\t')
    if len(fields) != 5:
        return 'not five fields'
    want = b'' if len(formula) > oracle.MAX_FORMULA else tsv_escape(formula)
    if fields[0] != want:
        return 'formula field %r, expected %r' % (fields[0], want)
    expected = [t.encode('ascii') for t in texts(average, exact)]
    if fields[1:] != expected:
        return 'fields %r, expected %r' % (fields[1:], expected)
    return None


def check_json(formula, line, average, exact):
    try:
        record = json.loads(line)
    except ValueError as error:
        return 'not JSON: %s' % error
    want_formula = None if len(formula) > oracle.MAX_FORMULA else formula.decode('utf-8',
                                                                                 'replace')
    if record.get('formula') != want_formula:
        return 'formula %r, expected %r' % (record.get('formula'), want_formula)
    if record.get('ok') != average.ok:
        return 'ok %r, expected %r' % (record.get('ok'), average.ok)
    if not average.ok:
        return None if set(record) == {'formula', 'ok'} else 'extra keys in an error'
    if record['mass'] != average.grand_total or record['exactMass'] != exact.grand_total:
        return 'masses %r %r, expected %r %r' % (record['mass'], record['exactMass'],
                                                 average.grand_total, exact.grand_total)
    got_texts = [record[k] for k in ('massText', 'exactMassText', 'percentText',
                                     'exactPercentText')]
    if got_texts != texts(average, exact):
        return 'texts %r, expected %r' % (got_texts, texts(average, exact))
    want_elements = [(oracle.ELEMENTS[e][0], [average.element_totals[e], exact.element_totals[e]])
                     for e in range(oracle.ELEMENT_COUNT) if average.element_totals[e] > 0.0]
    if list(record['elements'].items()) != want_elements:
        return 'elements %r, expected %r' % (record['elements'], want_elements)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('calc')
    parser.add_argument('--count', type=int, default=8000)
    args = parser.parse_args()
    formulas = [f for f in corpus.generate(args.count, 7) if b'\n' not in f and b'\r' not in f]
    stdin = b''.join(f + b'\n' for f in formulas)
    too_long = any(len(f) > oracle.MAX_FORMULA for f in formulas)
    problems = []
    for fmt, check in (('tsv', check_tsv), ('json', check_json)):
        for case_sensitive in (False, True):
            command = [args.calc, '--format=' + fmt] + (['-c'] if case_sensitive else [])
            result = subprocess.run(command, input=stdin, capture_output=True, timeout=300)
            label = ' '.join(command[1:])
            if result.returncode != (1 if too_long else 0):
                problems.append('%s: exit status %d' % (label, result.returncode))
            lines = result.stdout.split(b'\n')
            if lines[-1] != b'':
                problems.append('%s: no final newline' % label)
            lines = lines[:-1]
            if fmt == 'tsv':
                if not lines or lines[0] != b'formula\tmass\texact_mass\tpercent\texact_percent':
                    problems.append('%s: header %r' % (label, lines[:1]))
                lines = lines[1:]
            if len(lines) != len(formulas):
                problems.append('%s: %d lines for %d formulas' % (label, len(lines), len(formulas)))
            for formula, line in zip(formulas, lines):
                average, exact = outcomes(formula, not case_sensitive)
                problem = check(formula, line, average, exact)
                if problem:
                    problems.append('%s, formula %r: %s' % (label, formula, problem))
    for problem in problems[:20]:
        print(problem)
    print('%d formulas in two formats, %d problems' % (len(formulas), len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
