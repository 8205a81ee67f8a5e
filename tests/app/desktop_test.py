#!/usr/bin/env python3
"""The real calculator on an X server of the test's own, worked with xdotool as a person would:
type a formula and press Enter, choose Exact Mass and click Calculate, open Help and close it
with Enter, close the window. Each state's picture must equal the reviewed headless rendering
of the same state, and an idle calculator must use (almost) no CPU.

    desktop_test.py PATH-TO-QUORVANE GOLDEN-DIRECTORY [unittest arguments]
"""
import os
import shutil
import struct
import subprocess
import tempfile
import sys
import unittest
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sdl"))
from desktop import (BOUND, Program, Xvfb, differences, idle_cpu, read_xwd,  # noqa: E402
                     send_close_request, wait_for)

PROGRAM = GOLDEN = None
TITLE = "Quorvane 1.7"

# Centres of the controls in the client area, from the layout in font units with the system
# font's average width 8 and height 16: x and width in quarters, y and height in eighths.
def centre(x, y, width, height):
    return (x * 8 // 4 + width * 8 // 8, y * 16 // 8 + height * 16 // 16)


CALCULATE = centre(156, 34, 42, 16)
EXACT = centre(2, 48, 64, 12)
HELP = centre(112, 36, 42, 14)


def read_png(path):
    """(width, height, rows of 0xRRGGBB) from an 8-bit RGB or RGBA PNG, not interlaced."""
    with open(path, "rb") as file:
        data = file.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    position, chunks = 8, {}
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        chunks.setdefault(kind, []).append(data[position + 8:position + 8 + length])
        position += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
    assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([(line[x * channels] << 16) | (line[x * channels + 1] << 8) | line[x * channels + 2]
                     for x in range(width)])
        previous = line
    return width, height, rows


class Calculator(Program):
    def __init__(self, xvfb, **env):
        super().__init__(xvfb, [PROGRAM], **env)
        found = xvfb.run("xdotool", "search", "--sync", "--onlyvisible", "--pid",
                         str(self.process.pid), "--name", "^Quorvane 1\\.7$")
        self.window = int(found.split()[0])

    def visible_windows(self):
        """The program's windows on the screen now (SDL keeps some of its own besides)."""
        if self.process.poll() is not None:
            raise AssertionError("the calculator ended: %s" % list(self.errors)[-10:])
        found = self.xvfb.run_status("xdotool", "search", "--onlyvisible", "--pid",
                                     str(self.process.pid), "--name", ".*")
        return set(int(w) for w in found.split())

    def click(self, point):
        left, top = self.position()
        self.xvfb.run("xdotool", "mousemove", "--sync", str(left + point[0]), str(top + point[1]))
        self.xvfb.run("xdotool", "click", "1")

    def position(self):
        out = self.xvfb.run("xdotool", "getwindowgeometry", str(self.window))
        position = out.split("Position: ")[1].split()[0]
        return tuple(int(n) for n in position.split(","))

    def picture(self, window=None):
        path = os.path.join(self.xvfb.folder, "window.xwd")
        self.xvfb.run("xwd", "-silent", "-id", str(window or self.window), "-out", path)
        with open(path, "rb") as file:
            return read_xwd(file.read())


class DesktopXvfb(Xvfb):
    def __init__(self, extra=()):
        super().__init__(extra=extra)
        self.folder = tempfile.mkdtemp()

    def close(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        super().close()

    def run_status(self, *command):
        """Like run, but a command that finds nothing is no failure."""
        done = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=BOUND)
        return done.stdout if done.returncode == 0 else ""


class Desktop(unittest.TestCase):
    def setUp(self):
        self.xvfb = DesktopXvfb()
        self.addCleanup(self.xvfb.close)

    def start(self, **env):
        calculator = Calculator(self.xvfb, **env)
        self.addCleanup(calculator.stop)
        return calculator

    def expect_picture(self, calculator, golden):
        expected = read_png(os.path.join(GOLDEN, golden))
        last = [""]

        def same():
            last[0] = differences(calculator.picture(), expected)
            return last[0] == ""
        try:
            wait_for(same, "the window to show " + golden, bound=10, interval=0.1)
        except AssertionError:
            self.fail("the window differs from %s: %s" % (golden, last[0]))

    def test_a_session(self):
        calculator = self.start(QUORVANE_STEADY_CARET="1")
        self.assertEqual(self.xvfb.run("xdotool", "getwindowname", str(calculator.window)).strip(),
                         TITLE)
        self.xvfb.run("xdotool", "windowfocus", "--sync", str(calculator.window))
        self.expect_picture(calculator, "start.png")

        self.xvfb.run("xdotool", "type", "--delay", "20", "CuSO4(H2O)5")
        self.xvfb.run("xdotool", "key", "Return")
        self.expect_picture(calculator, "molecular.png")  # 249.68, the formula selected

        calculator.click(EXACT)
        calculator.click(CALCULATE)
        self.expect_picture(calculator, "exact.png")  # 248.934153130

        before = calculator.visible_windows()
        calculator.click(HELP)
        dialog = wait_for(lambda: calculator.visible_windows() - before, "the help dialog").pop()
        self.xvfb.run("xdotool", "windowfocus", "--sync", str(dialog))
        self.xvfb.run("xdotool", "key", "Return")
        wait_for(lambda: dialog not in calculator.visible_windows(), "the dialog to close")
        self.expect_picture(calculator, "exact.png")  # as before the dialog

        send_close_request(self.xvfb.display, calculator.window)
        self.assertEqual(calculator.wait(), 0, "\n".join(list(calculator.errors)[-15:]))

    def test_idle_uses_no_cpu(self):
        calculator = self.start()  # the caret blinks, as for a person
        self.xvfb.run("xdotool", "windowfocus", "--sync", str(calculator.window))
        # Started and painted: the picture of the start, caught while the caret is shown.
        start = read_png(os.path.join(GOLDEN, "start.png"))
        wait_for(lambda: calculator.picture() == start, "the painted window", interval=0.05)
        measured = idle_cpu(calculator)
        report = "%s ms of CPU in 5 idle seconds" % ", ".join("%.1f" % (m * 1000) for m in measured)
        print(report, file=sys.stderr)
        self.assertLess(min(measured), 0.050, report)


if __name__ == "__main__":
    PROGRAM, GOLDEN = os.path.abspath(sys.argv.pop(1)), os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
