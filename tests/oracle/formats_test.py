#!/usr/bin/env python3
"""quorvane-calc's machine-readable forms against the independent reckoning in oracle.py:
--format=tsv, csv and json over formulas one a line, and --format=csv --field over a table.

    formats_test.py PATH/TO/quorvane-calc [--count N]

Every row must carry the formula and the four texts of the result field byte for byte; every
JSON number must read back as the very double the oracle computes; errors must be exactly the
oracle's, at the oracle's column; warnings at the oracle's columns and of its kinds; and the
Hill formula must be the oracle's, holding the same atoms when read back. Exits with status 1
on any difference.
"""

import argparse
import csv
import io
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpus  # noqa: E402
import oracle  # noqa: E402

COLUMNS = ['formula', 'mass', 'exact_mass', 'percent', 'exact_percent', 'hill', 'error',
           'warnings']

# The kind of a warning, by the words of its message.
KINDS = [('only by ignoring letter case', 'case'), ('is never closed', 'unclosed'),
         ('empty group', 'empty'), ('leaves out what it counts', 'zero'),
         ('has no mass number', 'caret')]


class Expected:
    """What the oracle says of one formula."""

    def __init__(self, formula, translate):
        self.formula = formula
        unreadable = len(formula) > oracle.MAX_FORMULA or b'\0' in formula
        if unreadable:
            self.average = self.exact = oracle.Outcome(False)
        else:
            self.average = oracle.evaluate(oracle.scan(formula, translate), False)
            self.exact = oracle.evaluate(oracle.scan(formula, translate), True)
        self.reading = oracle.read(formula, translate)
        self.texts = [oracle.result_text(self.average, False, False),
                      oracle.result_text(self.exact, True, False),
                      oracle.result_text(self.average, False, True),
                      oracle.result_text(self.exact, True, True)]


def kinds(messages):
    out = []
    for message in messages:
        found = [kind for words, kind in KINDS if words in message]
        out.append(found[0] if len(found) == 1 else 'unknown: ' + message)
    return out


def parse_diagnostics(text):
    """(column, message) of each "COLUMN: MESSAGE" in a table's error or warnings column."""
    if not text:
        return []
    out = []
    for part in text.split('; '):
        column, _, message = part.partition(': ')
        out.append((int(column), message))
    return out


def check_reading(want, ok, error_column, warnings, hill, counts=None):
    """The answer's verdict, error column, warnings and Hill formula against the oracle's."""
    if ok != want.reading.ok or ok != want.average.ok:
        return 'ok %r, oracle %r (texts %r)' % (ok, want.reading.ok, want.texts[0])
    if not ok:
        if error_column != want.reading.error:
            return 'error at column %r, oracle %r' % (error_column, want.reading.error)
        return None
    got = list(zip([c for c, _ in warnings], kinds([m for _, m in warnings])))
    if got != want.reading.warnings:
        return 'warnings %r, oracle %r' % (warnings, want.reading.warnings)
    expected_hill = oracle.hill(want.reading.atoms)
    if hill != expected_hill:
        return 'hill %r, oracle %r' % (hill, expected_hill)
    if counts is not None:
        expected = {oracle.symbol_of(t): want.reading.atoms[t]
                    for t in oracle.hill_order(want.reading.atoms)}
        if list(counts.items()) != list(expected.items()):
            return 'counts %r, oracle %r' % (counts, expected)
    # Read back, the Hill formula holds the same atoms, with letter case exact.
    if all(n <= oracle.MAX_SHORT for n in want.reading.atoms.values()):
        back = oracle.read(hill.encode('ascii'), False)
        if not back.ok or back.warnings or back.atoms != want.reading.atoms:
            return 'hill %r reads back as %r' % (hill, back.atoms)
    return None


def check_table_row(want, fields):
    if len(fields) != len(COLUMNS):
        return '%d fields' % len(fields)
    row = dict(zip(COLUMNS, fields))
    ok = row['error'] == ''
    figures = [row['mass'], row['exact_mass'], row['percent'], row['exact_percent']]
    if ok and figures != want.texts:
        return 'texts %r, oracle %r' % (figures, want.texts)
    if not ok and figures != ['', '', '', '']:
        return 'figures of an error %r' % figures
    errors = parse_diagnostics(row['error'])
    return check_reading(want, ok, errors[0][0] if errors else None,
                         parse_diagnostics(row['warnings']), row['hill'])


def tsv_escape(formula):
    return (formula.replace(b'\\', b'\\\\').replace(b'\t', b'\\t').replace(b'\r', b'\\r')
            .replace(b'\n', b'\\n').replace(b'\0', b'\\0'))


def check_tsv(want, line):
    fields = line.split(b'\t')
    expected = tsv_escape(want.formula[:oracle.MAX_FORMULA])
    if fields[0] != expected:
        return 'formula field %r, expected %r' % (fields[0], expected)
    return check_table_row(want, [f.decode('utf-8', 'replace') for f in fields])


def csv_text(formula):
    """The formula field as a CSV reader reads it: text that is not UTF-8, and NUL, as U+FFFD."""
    return formula[:oracle.MAX_FORMULA].decode('utf-8', 'replace').replace('\0', '\ufffd')


def check_csv(want, fields):
    if fields and fields[0] != csv_text(want.formula):
        return 'formula field %r, expected %r' % (fields[0], csv_text(want.formula))
    return check_table_row(want, fields)


def check_json(want, line):
    try:
        record = json.loads(line)
    except ValueError as error:
        return 'not JSON: %s' % error
    too_long = len(want.formula) > oracle.MAX_FORMULA
    want_formula = want.formula[:oracle.MAX_FORMULA].decode('utf-8', 'replace')
    if record.get('formula') != want_formula or record.get('truncated') != (too_long or None):
        return 'formula %r, expected %r' % (record.get('formula'), want_formula)
    if record.get('data') != 'classic':
        return 'data %r, expected the classic table' % record.get('data')
    ok = record.get('ok')
    if not ok:
        extra = set(record) - {'formula', 'truncated', 'data', 'ok', 'error'}
        if extra or not record['error']['message']:
            return 'an error with %r' % record
        return check_reading(want, False, record['error']['column'], [], None)
    if record['mass'] != want.average.grand_total or \
            record['exactMass'] != want.exact.grand_total:
        return 'masses %r %r, expected %r %r' % (record['mass'], record['exactMass'],
                                                 want.average.grand_total,
                                                 want.exact.grand_total)
    got_texts = [record[k] for k in ('massText', 'exactMassText', 'percentText',
                                     'exactPercentText')]
    if got_texts != want.texts:
        return 'texts %r, expected %r' % (got_texts, want.texts)
    want_elements = [(oracle.ELEMENTS[e][0],
                      [want.average.element_totals[e], want.exact.element_totals[e]])
                     for e in range(oracle.ELEMENT_COUNT) if want.average.element_totals[e] > 0.0]
    if list(record['elements'].items()) != want_elements:
        return 'elements %r, expected %r' % (record['elements'], want_elements)
    warnings = [(w['column'], w['message']) for w in record.get('warnings', [])]
    if 'warnings' in record and not warnings:
        return 'an empty list of warnings'
    return check_reading(want, True, None, warnings, record['hill'], record['counts'])


def csv_field(text):
    """A field of a CSV record, quoted when it must be."""
    if any(c in text for c in b',"\r\n'):
        return b'"' + text.replace(b'"', b'""') + b'"'
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('calc')
    parser.add_argument('--count', type=int, default=8000)
    args = parser.parse_args()
    formulas = [f for f in corpus.generate(args.count, 7) if b'\n' not in f and b'\r' not in f]
    stdin = b''.join(f + b'\n' for f in formulas)
    too_long = any(len(f) > oracle.MAX_FORMULA for f in formulas)
    # The same formulas as field 2 of a table, with a line break inside quotes in field 3 and
    # the CR LF line ends of a spreadsheet.
    table = b'id,formula,note\r\n' + b''.join(
        b'%d,%s,"x\r\n%d"\r\n' % (i, csv_field(f), i) for i, f in enumerate(formulas))
    problems = []
    checked = 0
    for fmt in ('tsv', 'csv', 'json', 'table'):
        for case_sensitive in (False, True):
            expected = {}
            command = [args.calc, '--format=' + ('csv' if fmt == 'table' else fmt)]
            if fmt == 'table':
                command += ['--field=2', '--header']
            command += ['-c'] if case_sensitive else []
            result = subprocess.run(command, input=table if fmt == 'table' else stdin,
                                    capture_output=True, timeout=300)
            label = ' '.join(command[1:])
            if result.returncode != (1 if too_long else 0):
                problems.append('%s: exit status %d' % (label, result.returncode))
            if fmt in ('csv', 'table'):
                # The records of a table come back as they were read, bytes that are not UTF-8
                # included.
                text = result.stdout.decode('utf-8', 'surrogateescape' if fmt == 'table' else
                                            'strict')
                rows = list(csv.reader(io.StringIO(text, newline='')))
            else:
                rows = result.stdout.split(b'\n')
                if rows[-1] != b'':
                    problems.append('%s: no final newline' % label)
                rows = rows[:-1]
            if fmt != 'json':
                header = rows[0] if fmt != 'tsv' else rows[0].decode().split('\t')
                want_header = COLUMNS if fmt != 'table' else ['id', 'formula', 'note'] + COLUMNS[1:]
                if header != want_header:
                    problems.append('%s: header %r' % (label, header))
                rows = rows[1:]
            if len(rows) != len(formulas):
                problems.append('%s: %d rows for %d formulas' % (label, len(rows), len(formulas)))
            for i, (formula, row) in enumerate(zip(formulas, rows)):
                want = expected.get(formula) or Expected(formula, not case_sensitive)
                expected[formula] = want
                if fmt == 'tsv':
                    problem = check_tsv(want, row)
                elif fmt == 'csv':
                    problem = check_csv(want, row)
                elif fmt == 'json':
                    problem = check_json(want, row)
                else:
                    record = [str(i), formula.decode('utf-8', 'surrogateescape'), 'x\r\n%d' % i]
                    problem = None
                    if row[:3] != record:
                        problem = 'record %r, expected %r' % (row[:3], record)
                    elif len(formula) <= oracle.MAX_FORMULA:
                        problem = check_table_row(want, [row[1]] + row[3:])
                checked += 1
                if problem:
                    problems.append('%s, formula %r: %s' % (label, formula, problem))
    for problem in problems[:20]:
        print(problem)
    print('%d formulas in four forms, %d rows checked, %d problems'
          % (len(formulas), checked, len(problems)))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
