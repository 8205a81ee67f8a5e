#!/usr/bin/env python3
"""Differential test: quorvane-calc against the independent reckoning in oracle.py.

    differential_test.py PATH/TO/quorvane-calc [--count N] [--seed S] [--show K]

Generates a seeded corpus of formulas, feeds it to quorvane-calc on standard input in all
eight combinations of -e, -p and -c, and compares every output line byte for byte with what
oracle.py computes, together with the exit status and the presence of a message on standard
error.  A handful of formulas also go through the command-line form.  Exits with status 1 on
any difference and prints the first ones.
"""

import argparse
import concurrent.futures
import itertools
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpus  # noqa: E402
import oracle  # noqa: E402

# (exact, percent, case_sensitive)
OPTION_SETS = list(itertools.product((False, True), repeat=3))


def option_args(exact, percent, case_sensitive):
    return (['-e'] if exact else []) + (['-p'] if percent else []) + (
        ['-c'] if case_sensitive else [])


class Expectation:
    """Caches the oracle's texts per formula and option set."""

    def __init__(self):
        self.cache = {}

    def text(self, formula, exact, percent, case_sensitive):
        key = (formula, exact, case_sensitive)
        outcome = self.cache.get(key)
        if outcome is None:
            if len(formula) > oracle.MAX_FORMULA or b'\0' in formula:
                outcome = oracle.Outcome(False)
            else:
                outcome = oracle.evaluate(oracle.scan(formula, not case_sensitive), exact)
            self.cache[key] = outcome
        return oracle.result_text(outcome, exact, percent).encode('ascii')


class Run:
    """One run of quorvane-calc: the arguments, the input and what is expected of it."""

    def __init__(self, name, options, args, stdin, formulas):
        self.name = name
        self.options = options
        self.args = args
        self.stdin = stdin
        self.formulas = formulas  # the formulas as the program should read them

    def start(self, calc):
        return subprocess.run([calc] + option_args(*self.options) + self.args,
                              input=self.stdin, capture_output=True, timeout=120)


def describe(options):
    return ' '.join(option_args(*options)) or '(no options)'


def check(run, result, expect, problems):
    too_long = any(len(f) > oracle.MAX_FORMULA for f in run.formulas)
    want_status = 1 if too_long else 0
    label = '%s, options %s' % (run.name, describe(run.options))
    if result.returncode != want_status:
        problems.append('%s: exit status %d, expected %d (stderr: %r)'
                        % (label, result.returncode, want_status, result.stderr[:200]))
    if too_long and not result.stderr:
        problems.append('%s: no message on stderr for a formula that is too long' % label)
    if not too_long and result.stderr:
        problems.append('%s: unexpected stderr %r' % (label, result.stderr[:200]))
    got = result.stdout.split(b'\n')
    if got and got[-1] == b'':
        got.pop()
    else:
        problems.append('%s: output does not end with a newline' % label)
    if len(got) != len(run.formulas):
        problems.append('%s: %d output lines for %d formulas'
                        % (label, len(got), len(run.formulas)))
    mismatches = 0
    for index, formula in enumerate(run.formulas):
        want = expect.text(formula, *run.options)
        have = got[index] if index < len(got) else None
        if have != want:
            mismatches += 1
            problems.append('%s, line %d\n    formula  %r\n    expected %r\n    got      %r'
                            % (label, index + 1, formula, want, have))
    return mismatches


def build_runs(formulas):
    half = len(formulas) // 2
    # The first half without over-long formulas: the program must end with status 0.
    first = [f for f in formulas[:half] if len(oracle.split_lines(f + b'\n')[0]) <=
             oracle.MAX_FORMULA]
    # The second half keeps them (status 1), has CR LF line ends on every third line and
    # no newline after the last line.
    second = formulas[half:]
    if not any(len(f) > oracle.MAX_FORMULA for f in oracle.split_lines(b'\n'.join(second))):
        second.append(b'H' * (oracle.MAX_FORMULA + 1))
    first_in = b''.join(f + b'\n' for f in first)
    second_in = b''.join(f + (b'\r\n' if i % 3 == 2 else b'\n')
                         for i, f in enumerate(second)).rstrip(b'\n')
    if second_in.endswith(b'\r'):
        second_in += b'\n'
    # A few formulas given as arguments rather than on standard input (after "--", so a
    # leading "-" is no option).
    argv_formulas = [f for f in formulas[::97] if b'\0' not in f and not f.endswith(b'\r')]
    runs = []
    for options in OPTION_SETS:
        runs.append(Run('stdin, first half', options, [], first_in,
                        oracle.split_lines(first_in)))
        runs.append(Run('stdin, second half', options, [], second_in,
                        oracle.split_lines(second_in)))
        runs.append(Run('arguments', options, ['--'] + [os.fsdecode(f) for f in argv_formulas],
                        b'', argv_formulas))
    return runs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('calc', help='path of quorvane-calc')
    parser.add_argument('--count', type=int, default=20000, help='formulas in the corpus')
    parser.add_argument('--seed', type=int, default=20240607, help='seed of the corpus')
    parser.add_argument('--show', type=int, default=20, help='differences to print')
    args = parser.parse_args()

    formulas = corpus.generate(args.count, args.seed)
    runs = build_runs(formulas)
    expect = Expectation()
    problems = []
    mismatches = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        futures = [pool.submit(run.start, args.calc) for run in runs]
        for run, future in zip(runs, futures):
            mismatches += check(run, future.result(), expect, problems)

    lines = sum(len(run.formulas) for run in runs)
    if problems:
        print('quorvane-calc differs from the oracle: %d of %d lines, %d problems in all'
              % (mismatches, lines, len(problems)))
        for problem in problems[:args.show]:
            print(problem)
        return 1
    print('quorvane-calc agrees with the oracle on %d lines (%d formulas, %d runs)'
          % (lines, len(formulas), len(runs)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
