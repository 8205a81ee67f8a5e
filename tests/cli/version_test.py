#!/usr/bin/env python3
"""The version every program and document shows is the project version of the top
CMakeLists.txt, and none of the places that show it types it in.

Usage: version_test.py VERSION SOURCE-DIRECTORY BUILD-DIRECTORY QUORVANE-CALC QUORVANE
"""
import os
import re
import subprocess
import sys
import unittest

VERSION = SOURCE = BUILD = CALC = WINDOW = None

# The sources of every place that shows the version.
PLACES = ["ui/winmain.cpp", "app/main.cpp", "cli/main.cpp", "resources/quorvane.rc.in",
          "resources/quorvane.def.in", "docs/quorvane-calc.1.in", "docs/quorvane.1.in"]


def compiled_resources():
    """The resources as tools/resc compiled them: the bytes of each (type, name) and the module
    definition's description."""
    with open(os.path.join(BUILD, "resources", "quorvane_resources.cpp")) as f:
        source = f.read()
    arrays = {name: bytes(int(b) for b in re.findall(r"\d+", body))
              for name, body in re.findall(r"const BYTE (Resource\d+)\[\] = \{([^}]*)\};", source)}
    entries = {(int(kind), name): arrays[array] for kind, name, array in re.findall(
        r'\{(\d+), \d+, (?:"([^"]*)"|nullptr), (Resource\d+),', source)}
    description = re.search(r'const ModuleDefinition Definition = \{"[^"]*", "([^"]*)"', source)
    return entries, description.group(1)


class Version(unittest.TestCase):
    def test_batch_calculator_names_it(self):
        result = subprocess.run([CALC, "--version"], capture_output=True, timeout=60)
        self.assertEqual(result.stdout, b"quorvane-calc (Quorvane) %s\n" % VERSION.encode())

    def test_window_program_names_it_without_a_desktop(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        result = subprocess.run([WINDOW], env=env, capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 255)
        self.assertEqual(result.stderr.split(b"\n")[0], b"Quorvane %s" % VERSION.encode())

    def test_manual_pages_name_it(self):
        pages = (("cli/quorvane-calc.1", "QUORVANE-CALC"), ("app/quorvane.1", "QUORVANE"))
        for page, name in pages:
            with open(os.path.join(BUILD, page)) as f:
                title = f.readline()
            self.assertRegex(title, r'^\.TH %s 1 "[^"]+" "Quorvane %s" ' %
                             (name, re.escape(VERSION)), page)

    def test_help_notice_and_module_description_name_it(self):
        entries, description = compiled_resources()
        dialog = entries[(5, "HELP")]
        self.assertIn(b"Quorvane %s\0" % VERSION.encode(), dialog)
        self.assertEqual(description,
                         "Quorvane %s - molecular mass calculator for chemists" % VERSION)

    def test_no_place_types_it(self):
        typed = re.compile(r"(?<![\w.])%s(?![\w.])" % re.escape(VERSION))
        for place in PLACES:
            with open(os.path.join(SOURCE, place), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    self.assertIsNone(typed.search(line), "%s:%d: %s" % (place, number, line))


if __name__ == "__main__":
    VERSION, SOURCE, BUILD, CALC, WINDOW = sys.argv[1:6]
    del sys.argv[1:6]
    unittest.main(verbosity=1)
