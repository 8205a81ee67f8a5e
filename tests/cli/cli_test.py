#!/usr/bin/env python3
"""quorvane-calc as a user runs it: arguments, standard input, options, errors, exit status.

Usage: cli_test.py PATH-TO-QUORVANE-CALC
"""
import json
import os
import signal
import subprocess
import sys
import unittest

PROGRAM = None


def run(args, stdin=b"", **kwargs):
    return subprocess.run([PROGRAM] + args, input=stdin, capture_output=True, timeout=60, **kwargs)


class Arguments(unittest.TestCase):
    def test_one_line_per_argument_in_order(self):
        result = run(["CuSO4(H2O)5", "2H", "", "^13CH4"])
        self.assertEqual(result.stdout, b"249.68\nError\n0.00\n17.04\n")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")

    def test_options_combine_and_stand_anywhere(self):
        cases = [
            (["-e", "C6H12O6"], b"180.063388284\n"),
            (["--exact", "C6H12O6"], b"180.063388284\n"),
            (["-p", "C6H12O6"], b"H 6.71 C 40.00 O 53.28 \n"),
            (["-e", "-p", "C6H12O6"], b"H 6.72 C 39.99 O 53.30 \n"),
            (["-ep", "C6H12O6"], b"H 6.72 C 39.99 O 53.30 \n"),
            (["C6H12O6", "--percent"], b"H 6.71 C 40.00 O 53.28 \n"),
            (["co"], b"58.93\n"),
            (["-c", "co"], b"Error\n"),
            (["--case-sensitive", "Co"], b"58.93\n"),
            (["-cep", "nacl"], b"Error\n"),
            (["--", "-e", "H2O"], b"Error\n18.02\n"),
            (["-", "H"], b"Error\n1.01\n"),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.stdout, expected)
                self.assertEqual(result.returncode, 0)

    def test_unknown_option_prints_usage_and_exits_2(self):
        for args in (["-x", "H2O"], ["--exactly", "H2O"], ["-ez"]):
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(b"Usage: quorvane-calc", result.stderr)

    def test_help_and_version(self):
        for args in (["-h"], ["--help"]):
            result = run(args)
            self.assertEqual(result.returncode, 0)
            # Every option, each on a line of its own, and where the element data come from.
            lines = result.stdout.decode().splitlines()
            for option in ("-e, --exact", "-p, --percent", "-c, --case-sensitive",
                           "--format=FORMAT", "--explain", "--field=N", "--header",
                           "-h, --help", "--version"):
                self.assertEqual(sum(line.lstrip().startswith(option) for line in lines), 1,
                                 option)
            for word in ("tsv", "csv", "json", "built-in table", "Exit status", "SIGPIPE"):
                self.assertIn(word, result.stdout.decode())
        result = run(["--version"])
        self.assertEqual(result.returncode, 0)
        self.assertRegex(result.stdout, rb"^quorvane-calc \(Quorvane\) \d+\.\d+\n$")

    def test_too_long_argument_is_an_error_named_on_stderr(self):
        result = run(["H" * 254, "H" * 255, "H2O"])
        self.assertEqual(result.stdout, b"256.02\nError\n18.02\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"argument 2", result.stderr)


class StandardInput(unittest.TestCase):
    def test_lines_crlf_and_missing_final_newline(self):
        result = run([], b"H2O\r\nNaCl\n\n2H\r\n^238U")
        self.assertEqual(result.stdout, b"18.02\n58.44\n0.00\nError\n238.05\n")
        self.assertEqual(result.returncode, 0)

    def test_empty_input_gives_no_output(self):
        result = run([], b"")
        self.assertEqual((result.stdout, result.returncode), (b"", 0))

    def test_only_one_cr_is_dropped(self):
        result = run([], b"H2O\r\r\nH2O\rO\n")
        self.assertEqual(result.stdout, b"Error\nError\n")

    def test_nul_and_bytes_above_127_are_errors_not_truncations(self):
        result = run([], b"H2O\x00Xx\nH\xc3\xa9\n\xff\xfe\nH2O\n")
        self.assertEqual(result.stdout, b"Error\nError\nError\n18.02\n")
        self.assertEqual(result.returncode, 0)

    def test_too_long_lines_are_errors_named_by_number(self):
        # 254 characters and a CR is fine; 255 is not, with or without a CR; a line of
        # 10 MB is read in passing.
        lines = [b"H" * 254 + b"\r", b"H" * 255, b"H" * 255 + b"\r", b"O" * 10_000_000, b"H2O"]
        result = run([], b"\n".join(lines) + b"\n")
        self.assertEqual(result.stdout, b"256.02\nError\nError\nError\n18.02\n")
        self.assertEqual(result.returncode, 1)
        for number in (2, 3, 4):
            self.assertIn(b"line %d:" % number, result.stderr)
        self.assertNotIn(b"line 1:", result.stderr)
        self.assertNotIn(b"line 5:", result.stderr)

    def test_too_long_last_line_without_newline(self):
        result = run([], b"H2O\n" + b"C" * 100_000)
        self.assertEqual(result.stdout, b"18.02\nError\n")
        self.assertEqual(result.returncode, 1)

    def test_many_lines_keep_their_order(self):
        formulas = ["H%d" % n for n in range(1, 20001)]
        result = run(["-e"], "\n".join(formulas).encode() + b"\n")
        out = result.stdout.decode().splitlines()
        self.assertEqual(len(out), len(formulas))
        self.assertEqual(out[0], "1.007825037")
        self.assertEqual(out[11], "12.093900444")
        self.assertEqual(out[-1], "20156.500740000")


class Formats(unittest.TestCase):
    def test_tsv_rows_keep_eight_fields_and_leave_figures_of_errors_empty(self):
        result = run(["--format=tsv", "-e", "-p", "CuSO4(H2O)5", "2H", "", "a\tb\\c\rd"])
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout.decode().split("\n"), [
            "formula\tmass\texact_mass\tpercent\texact_percent\thill\terror\twarnings",
            "CuSO4(H2O)5\t249.68\t248.934153130\tH 4.04 O 57.67 S 12.84 Cu 25.45 "
            "\tH 4.05 O 57.83 S 12.84 Cu 25.28 \tCuH10O9S\t\t",
            '2H\t\t\t\t\t\t1: "2" counts nothing: a count follows an element symbol or ")"\t',
            "\t0.00\t0.000000000\t\t\t\t\t",
            'a\\tb\\\\c\\rd\t\t\t\t\t\t1: unknown element symbol "a"\t',
            "",
        ])
        # A NUL byte is escaped too, so that no reader cuts the row short.
        result = run(["--format=tsv"], b"H\x00O\n")
        self.assertEqual(result.stdout.split(b"\n")[1],
                         b"H\\0O\t\t\t\t\t\t2: NUL byte in the formula\t")

    def test_csv_quotes_what_needs_quotes(self):
        result = run(["--format=csv", "H2O", 'a,"b', "co"])
        self.assertEqual(result.stdout.decode().split("\n"), [
            "formula,mass,exact_mass,percent,exact_percent,hill,error,warnings",
            "H2O,18.02,18.010564714,H 11.19 O 88.81 ,H 11.19 O 88.81 ,H2O,,",
            '"a,""b",,,,,,"1: unknown element symbol ""a""",',
            'co,58.93,58.933197800,Co 100.00 ,Co 100.00 ,Co,,'
            '"1: ""co"" read as Co (cobalt) only by ignoring letter case"',
            "",
        ])

    def test_json_lines(self):
        result = run(["--format", "json", "H2O", "2H", "C(H)0^13C"])
        self.assertEqual(result.stdout.decode().split("\n"), [
            '{"formula":"H2O","data":"classic","ok":true,"mass":18.01528,"exactMass":18.010564713999997,'
            '"massText":"18.02","exactMassText":"18.010564714","percentText":"H 11.19 O 88.81 ",'
            '"exactPercentText":"H 11.19 O 88.81 ","elements":{"H":[2.01588,2.015650074],'
            '"O":[15.9994,15.99491464]},"hill":"H2O","counts":{"H":2,"O":1}}',
            '{"formula":"2H","data":"classic","ok":false,"error":{"column":1,"message":'
            '"\\"2\\" counts nothing: a count follows an element symbol or \\")\\""}}',
            '{"formula":"C(H)0^13C","data":"classic","ok":true,"mass":25.014354839,"exactMass":25.003354839,'
            '"massText":"25.01","exactMassText":"25.003354839","percentText":"C 100.00 ",'
            '"exactPercentText":"C 100.00 ","elements":{"C":[25.014354839,25.003354839]},'
            '"hill":"C^13C","counts":{"C":1,"^13C":1},'
            '"warnings":[{"column":5,"message":"count \\"0\\" leaves out what it counts"}]}',
            "",
        ])

    def test_json_stays_valid_for_any_bytes_and_names_every_line(self):
        result = run(["--format=json"], b'H\xffO\n"\\\x01\n\xe2\x82\xac\n' + b"C" * 300 + b"\n")
        records = [json.loads(line) for line in result.stdout.splitlines()]
        self.assertEqual([r["formula"] for r in records],
                         ["H\ufffdO", '"\\\x01', "\u20ac", "C" * 254])
        self.assertEqual([r.get("truncated") for r in records], [None, None, None, True])
        self.assertEqual(records[3]["error"],
                         {"column": 255, "message": "the formula is longer than 254 characters"})
        self.assertEqual(result.returncode, 1)

    def test_case_option_still_counts_and_unknown_format_is_a_usage_error(self):
        self.assertIn(b'"ok":false', run(["--format=json", "-c", "co"]).stdout)
        self.assertIn(b'"ok":true', run(["--format=json", "co"]).stdout)
        for args in (["--format=xml"], ["--format"]):
            result = run(args)
            self.assertEqual(result.returncode, 2)
            self.assertIn(b"Usage:", result.stderr)

    def test_options_that_only_go_together_are_usage_errors(self):
        for args in (["--field=2"], ["--format=json", "--field=1"], ["--format=csv", "--header"],
                     ["--format=csv", "--field=0"], ["--format=csv", "--field=x"],
                     ["--format=csv", "--field"], ["--format=tsv", "--field=1", "H2O"]):
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(b"Usage:", result.stderr)


class ReadErrors(unittest.TestCase):
    def test_unreadable_input_is_reported_with_a_failure_status(self):
        directory = os.open("/", os.O_RDONLY)  # read() of a directory fails
        try:
            result = subprocess.run([PROGRAM], stdin=directory, capture_output=True, timeout=60)
        finally:
            os.close(directory)
        self.assertEqual(result.returncode, 3)
        self.assertIn(b"cannot read", result.stderr)


def closed_pipe():
    """The writing end of a pipe whose reader has gone."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    return write_end


def ignore_sigpipe():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


class WriteErrors(unittest.TestCase):
    # What writes each way: answers from arguments and from standard input, in text and in a
    # table, the help and the version.
    WRITERS = [(["H2O"], b""), ([], b"H2O\n" * 200_000), (["--format=csv"], b"H2O\n" * 1000),
               (["--help"], b""), (["--version"], b"")]

    def test_full_disk_is_reported_with_a_failure_status(self):
        for args, stdin in self.WRITERS:
            with self.subTest(args=args), open("/dev/full", "wb") as full:
                result = subprocess.run([PROGRAM] + args, input=stdin, stdout=full,
                                        stderr=subprocess.PIPE, timeout=60)
                self.assertEqual(result.returncode, 3)
                self.assertEqual(result.stderr,
                                 b"quorvane-calc: cannot write the output: No space left on device\n")

    def test_closed_pipe_ends_the_program_quietly_by_sigpipe(self):
        # Also when the parent left SIGPIPE ignored, as shells and Python itself may.
        for args, stdin in self.WRITERS:
            for preexec in (None, ignore_sigpipe):
                with self.subTest(args=args, ignored=preexec is not None):
                    pipe = closed_pipe()
                    try:
                        result = subprocess.run([PROGRAM] + args, input=stdin, stdout=pipe,
                                                stderr=subprocess.PIPE, timeout=60,
                                                preexec_fn=preexec)
                    finally:
                        os.close(pipe)
                    self.assertEqual(result.returncode, -signal.SIGPIPE)
                    self.assertEqual(result.stderr, b"")

    def test_closed_pipe_after_the_first_lines(self):
        # As in "... | quorvane-calc | head -1": the first line arrives, then the quiet end,
        # which the shell shows as 141.
        shell = subprocess.run(["bash", "-c", 'yes H2O | "$0" | head -1; echo "${PIPESTATUS[1]}"',
                                PROGRAM], capture_output=True, timeout=60)
        self.assertEqual(shell.stdout, b"18.02\n141\n")
        self.assertEqual(shell.stderr, b"")

    def test_closed_pipe_for_the_diagnostics_ends_it_too(self):
        pipe = closed_pipe()
        try:
            result = subprocess.run([PROGRAM, "--explain"], input=b"Xx\n" * 1000,
                                    stdout=subprocess.PIPE, stderr=pipe, timeout=60)
        finally:
            os.close(pipe)
        self.assertEqual(result.returncode, -signal.SIGPIPE)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
