#!/usr/bin/env python3
"""quorvane, the window program, without a desktop; and what `cmake --install` puts in place.

Usage: program_test.py PATH-TO-QUORVANE BUILD-DIRECTORY
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None
BUILD = None

NO_DESKTOP = (b"Quorvane 1.7\n"
              b"This program needs a graphical desktop (an X11 display: DISPLAY).\n")


def without_desktop():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


class NoDesktop(unittest.TestCase):
    def test_says_what_it_needs_and_exits_with_255(self):
        # The command line changes nothing: the program reads none of it. A Wayland desktop
        # alone is not enough: the window is shown through X11 (XWayland).
        wayland_only = dict(without_desktop(), WAYLAND_DISPLAY="wayland-0")
        for args, env in (([], without_desktop()), (["CuSO4(H2O)5"], without_desktop()),
                          (["--help"], without_desktop()), ([], wayland_only)):
            result = subprocess.run([PROGRAM] + args, env=env, capture_output=True, timeout=60)
            self.assertEqual(result.returncode, 255, args)
            self.assertEqual(result.stdout, b"", args)
            self.assertEqual(result.stderr, NO_DESKTOP, args)


def png_header(path):
    """Width, height, bit depth and colour type from a PNG's IHDR chunk."""
    with open(path, "rb") as f:
        data = f.read(33)
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError(path + " is not a PNG file")
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    return width, height, depth, colour


class Install(unittest.TestCase):
    def test_puts_the_programs_the_desktop_entry_and_the_icon_in_place(self):
        with tempfile.TemporaryDirectory() as prefix:
            subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                           capture_output=True, timeout=120)
            for name in ("quorvane", "quorvane-calc"):
                path = os.path.join(prefix, "bin", name)
                self.assertTrue(os.access(path, os.X_OK), path)
            with open(os.path.join(prefix, "share/applications/quorvane.desktop")) as f:
                entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
            self.assertEqual(entry["Type"], "Application")
            self.assertEqual(entry["Exec"], "quorvane")
            self.assertEqual(entry["Icon"], "quorvane")
            self.assertEqual(entry["Categories"], "Education;Science;Chemistry;")
            icon = os.path.join(prefix, "share/icons/hicolor/64x64/apps/quorvane.png")
            # 64 x 64, eight bits per channel, RGBA: the icon's transparent parts stay so.
            self.assertEqual(png_header(icon), (64, 64, 8, 6))


if __name__ == "__main__":
    PROGRAM, BUILD = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
