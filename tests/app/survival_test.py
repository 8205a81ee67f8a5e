#!/usr/bin/env python3
"""The real calculator under what a desktop does to a program: a window manager (Debian's
openbox) restarted, stopped or started after it; the X server ending under it; screens of high
DPI and the desktop's scale settings. Every wait is for a condition with a bound.

    survival_test.py PATH-TO-QUORVANE GOLDEN-DIRECTORY [unittest arguments]
"""
import os
import re
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sdl"))
sys.path.insert(0, HERE)
import desktop_test  # noqa: E402
from desktop import BOUND, differences, wait_for  # noqa: E402
from desktop_test import Calculator, DesktopXvfb, read_png  # noqa: E402

DEATHS = 20  # runs of each way the X server can end


class WindowManager:
    """openbox on the test's X server."""

    def __init__(self, xvfb):
        self.xvfb = xvfb
        self.process = None

    def start(self):
        self.process = subprocess.Popen(["openbox"], env=self.xvfb.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(self.running, "openbox to start")

    def running(self):
        return "_OB_THEME(" in self.xvfb.run("xprop", "-root", "_OB_THEME")

    def restart(self):
        # openbox names its theme on the root window as it starts: removed first, its return
        # tells that the new instance is there.
        self.xvfb.run("xprop", "-root", "-remove", "_OB_THEME")
        self.xvfb.run("openbox", "--restart")
        wait_for(self.running, "openbox to restart")

    def stop(self):
        self.process.terminate()
        self.process.wait(BOUND)
        self.process = None

    def close(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def parent_of(xvfb, window):
    out = xvfb.run("xwininfo", "-children", "-id", str(window))
    return int(re.search(r"Parent window id: (0x[0-9a-f]+)", out).group(1), 16)


def root_of(xvfb):
    out = xvfb.run("xwininfo", "-root")
    return int(re.search(r"Window id: (0x[0-9a-f]+)", out).group(1), 16)


def viewable(xvfb, window):
    return "IsViewable" in xvfb.run("xwininfo", "-id", str(window))


class Survival(unittest.TestCase):
    def setUp(self):
        self.xvfb = DesktopXvfb()
        self.addCleanup(self.xvfb.close)
        self.manager = WindowManager(self.xvfb)
        self.addCleanup(self.manager.close)
        self.molecular = read_png(os.path.join(desktop_test.GOLDEN, "molecular.png"))

    def start(self):
        calculator = Calculator(self.xvfb, QUORVANE_STEADY_CARET="1")
        self.addCleanup(calculator.stop)
        return calculator

    def managed(self, calculator, by_a_manager):
        """Waits until the window is shown, in a manager's frame or straight on the root."""
        root = root_of(self.xvfb)

        def done():
            framed = parent_of(self.xvfb, calculator.window) != root
            return framed == by_a_manager and viewable(self.xvfb, calculator.window)
        wait_for(done, "the window to be %s" % ("framed" if by_a_manager else "on the root"))

    def answers(self, calculator, when):
        """Types a formula and Enter; the window must show its mass."""
        self.assertIsNone(calculator.process.poll(),
                          "the calculator ended %s: %s" % (when, list(calculator.errors)[-10:]))
        self.xvfb.run("xdotool", "windowfocus", "--sync", str(calculator.window))
        self.xvfb.run("xdotool", "type", "--delay", "20", "CuSO4(H2O)5")
        self.xvfb.run("xdotool", "key", "Return")
        last = [""]

        def same():
            last[0] = differences(calculator.picture(), self.molecular)
            return last[0] == ""
        try:
            wait_for(same, "the mass " + when, bound=10, interval=0.1)
        except AssertionError:
            self.fail("no answer %s: %s; stderr: %s" % (when, last[0], list(calculator.errors)))

    def test_window_manager_restarted_stopped_and_started_late(self):
        calculator = self.start()
        self.managed(calculator, False)
        self.answers(calculator, "with no window manager")
        self.manager.start()
        self.managed(calculator, True)
        self.answers(calculator, "after a window manager started late")
        for round in range(4):
            self.manager.restart()
            self.managed(calculator, True)
            self.answers(calculator, "after restart %d of the window manager" % (round + 1))
        self.manager.stop()
        self.managed(calculator, False)
        self.answers(calculator, "after the window manager stopped")
        self.manager.start()
        self.managed(calculator, True)
        self.answers(calculator, "under a new window manager")
        desktop_test.send_close_request(self.xvfb.display, calculator.window)
        self.assertEqual(calculator.wait(), 0, list(calculator.errors))

    def test_the_window_manager_offers_neither_resizing_nor_maximising(self):
        self.manager.start()
        calculator = self.start()
        self.managed(calculator, True)
        actions = self.xvfb.run("xprop", "-id", str(calculator.window), "_NET_WM_ALLOWED_ACTIONS")
        for offered in ("MOVE", "MINIMIZE", "CLOSE"):
            self.assertIn("_NET_WM_ACTION_%s" % offered, actions)
        for withheld in ("RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"):
            self.assertNotIn("_NET_WM_ACTION_%s" % withheld, actions)


class DisplayDeath(unittest.TestCase):
    """The X server ends under the program, DEATHS times each way: the program must end by
    itself with status 1 and one line naming the display, without spinning or hanging."""

    def die(self, signal_name, with_manager):
        slowest = 0.0
        for run in range(DEATHS):
            xvfb = DesktopXvfb()
            manager = WindowManager(xvfb)
            try:
                if with_manager:
                    manager.start()
                calculator = Calculator(xvfb)
                try:
                    xvfb.run("xdotool", "windowfocus", "--sync", str(calculator.window))
                    getattr(xvfb.process, signal_name)()
                    xvfb.process.wait(BOUND)
                    ended = time.monotonic()
                    try:
                        status = calculator.wait(BOUND)
                    except subprocess.TimeoutExpired:
                        self.fail("run %d: the calculator is still there %d s after its display "
                                  "ended" % (run, BOUND))
                    slowest = max(slowest, time.monotonic() - ended)
                finally:
                    calculator.stop()
                errors = list(calculator.errors)
                self.assertEqual(status, 1, "run %d: %s" % (run, errors))
                self.assertEqual(errors, ["quorvane: the connection to the display %s was lost"
                                          % xvfb.display], "run %d" % run)
            finally:
                manager.close()
                xvfb.close()
        print("%s: the slowest of %d runs ended %.3f s after its display" %
              (signal_name, DEATHS, slowest), file=sys.stderr)

    def test_terminated_under_a_window_manager(self):
        self.die("terminate", True)

    def test_killed(self):
        self.die("kill", False)


class Scale(unittest.TestCase):
    """The window's size on the desktop at the scale the desktop asks for."""

    def size(self, extra=(), resources=None, **env):
        xvfb = DesktopXvfb(extra)
        self.addCleanup(xvfb.close)
        del xvfb.env["QUORVANE_SCALE"]
        if resources is not None:
            xvfb.run("xrdb", "-merge", stdin=resources)
        calculator = Calculator(xvfb, **env)
        self.addCleanup(calculator.stop)
        out = xvfb.run("xdotool", "getwindowgeometry", str(calculator.window))
        size = tuple(int(n) for n in re.search(r"Geometry: (\d+)x(\d+)", out).groups())
        return size, calculator

    def test_follows_the_desktop_and_quorvane_scale(self):
        (width, height), _ = self.size(QUORVANE_SCALE="1")
        cases = [
            ("96 DPI", {}, 1),
            ("192 DPI", {"extra": ("-dpi", "192")}, 2),
            ("Xft.dpi 192", {"resources": "Xft.dpi: 192\n"}, 2),
            ("Xft.dpi 96 on a 192 DPI screen", {"extra": ("-dpi", "192"),
                                                "resources": "Xft.dpi: 96\n"}, 1),
            ("GDK_SCALE=3", {"GDK_SCALE": "3"}, 3),
            ("QUORVANE_SCALE=4", {"QUORVANE_SCALE": "4"}, 4),
        ]
        for what, settings, scale in cases:
            with self.subTest(what):
                size, calculator = self.size(**settings)
                self.assertEqual(size, (width * scale, height * scale))
                self.assertEqual(list(calculator.errors), [])

    def test_an_unusable_quorvane_scale_warns_and_the_desktop_decides(self):
        (width, height), _ = self.size(QUORVANE_SCALE="1")
        for setting in ("abc", "1.5", "5"):
            with self.subTest(setting):
                size, calculator = self.size(extra=("-dpi", "192"), QUORVANE_SCALE=setting)
                self.assertEqual(size, (width * 2, height * 2))
                wait_for(lambda: calculator.errors, "the warning")
                self.assertEqual(list(calculator.errors), [
                    'quorvane: QUORVANE_SCALE must be 1, 2, 3 or 4, not "%s"; using the '
                    "desktop's scale, 2" % setting])


if __name__ == "__main__":
    desktop_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    desktop_test.GOLDEN = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
