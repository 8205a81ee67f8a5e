"""End-to-end tests of the SDL2 backend: the demonstration window on an X server of the test's
own, worked with the mouse, the keyboard and the clipboard, its pictures held against the
headless backend's rendering of the same input.

    desktop_test.py DEMO REPLAY [unittest arguments]
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

import desktop
from desktop import BOUND, Clipboard, DemoWindow, Xvfb, differences, read_ppm, wait_for

DEMO = REPLAY = None

FORMULA, RESULT, MOLECULAR, EXACT, PERCENT, HELP, CALCULATE = 101, 103, 104, 105, 106, 107, 108


def headless_picture(steps, scale=1):
    """The demonstration window after the same steps in the headless backend."""
    with tempfile.TemporaryDirectory() as folder:
        script, picture = os.path.join(folder, "script"), os.path.join(folder, "picture.ppm")
        with open(script, "w") as file:
            file.write("".join(step + "\n" for step in steps))
        subprocess.run([REPLAY, script, picture], check=True, timeout=BOUND,
                       stdout=subprocess.DEVNULL)
        return read_ppm(picture, scale)


def expect_picture(test, window, expected):
    """Waits until the desktop shows the expected picture (painting follows input a little
    later); fails with the last difference."""
    last = [""]

    def same():
        last[0] = differences(window.picture(), expected)
        return last[0] == ""

    try:
        wait_for(same, "the window to show the headless picture", bound=10, interval=0.1)
    except AssertionError:
        test.fail("the desktop picture differs from the headless one: " + last[0])


class DesktopTest(unittest.TestCase):
    def setUp(self):
        self.xvfb = Xvfb()
        self.addCleanup(self.xvfb.close)

    def start(self, **env):
        window = DemoWindow(self.xvfb, DEMO, **env)
        self.addCleanup(window.stop)
        return window

    def close_and_expect_exit(self, window):
        window.request_close()
        window.expect("destroy")
        code = window.wait()
        window.stop()  # standard error read to its end
        self.assertEqual(code, 0, "\n".join(list(window.errors)[-15:]))


class Session(DesktopTest):
    """Title, icon, mouse, keyboard, clipboard both ways, the picture, and closing."""

    def test_a_session(self):
        window = self.start(QUORVANE_STEADY_CARET="1")
        clipboard = Clipboard(self.xvfb)
        self.addCleanup(clipboard.release)

        self.assertEqual(self.xvfb.run("xdotool", "getwindowname", str(window.window)).strip(),
                         DemoWindow.TITLE)
        self.assertEqual(window.geometry(), window.size)
        icon = self.xvfb.run("xprop", "-id", str(window.window), "_NET_WM_ICON")
        self.assertIn("Icon (64 x 64)", icon)  # the class icon, TAVRIN
        protocols = self.xvfb.run("xprop", "-id", str(window.window), "WM_PROTOCOLS")
        self.assertIn("WM_DELETE_WINDOW", protocols)

        window.focus()
        window.type("Cu")
        window.expect(f"text {FORMULA} Cu")
        keys = [line for line in window.seen if re.match(r"(keydown|char) ", line)]
        # Shift, then each key before its character; the character keeps its case.
        self.assertEqual(keys, ["keydown 10", "keydown 43", "char 43", "keydown 55", "char 75"])
        window.type("SO4")
        window.expect(f"text {FORMULA} CuSO4")

        window.click(CALCULATE)
        window.expect(f"command {CALCULATE} 0")
        window.expect("clicks 1")

        clipboard.offer("(H2O)5\nsecond line")
        window.click(FORMULA)
        window.key("End")
        window.key("ctrl+v")
        # Pasted text stops at the end of its first line.
        window.expect(re.escape(f"text {FORMULA} CuSO4(H2O)5"))

        window.key("ctrl+a")
        window.key("ctrl+c")
        wait_for(lambda: clipboard.read() == "CuSO4(H2O)5", "the copied formula on the X clipboard")

        expected = headless_picture([
            "type CuSO4", f"click {CALCULATE}", "clipboard (H2O)5\\nsecond line",
            f"click {FORMULA}", "key End", "key ctrl+v", "key ctrl+a", "key ctrl+c"])
        expect_picture(self, window, expected)

        # Off the screen and back: the desktop lost those pixels and asks for them again.
        x, y = window.position()
        self.xvfb.run("xdotool", "windowmove", "--sync", str(window.window), "-300", str(y))
        self.xvfb.run("xdotool", "windowmove", "--sync", str(window.window), str(x), str(y))
        expect_picture(self, window, expected)

        self.close_and_expect_exit(window)


class DoubleScale(DesktopTest):
    """QUORVANE_SCALE=2: twice the pixels in each direction, clicks still on their controls."""

    def test_scale_two(self):
        window = self.start(QUORVANE_SCALE="2", QUORVANE_STEADY_CARET="1")
        width, height = window.size
        self.assertEqual(window.geometry(), (2 * width, 2 * height))

        window.click(EXACT, scale=2)
        window.expect(f"command {EXACT} 0")
        window.click(PERCENT, scale=2)
        window.expect(f"command {PERCENT} 0")
        window.click(CALCULATE, scale=2)
        window.expect("clicks 1")
        commands = [line for line in window.seen if re.fullmatch(r"command 10[4-9] .*", line)]
        self.assertEqual(commands, [f"command {EXACT} 0", f"command {PERCENT} 0",
                                    f"command {CALCULATE} 0"])

        expected = headless_picture([f"click {EXACT}", f"click {PERCENT}", f"click {CALCULATE}"],
                                    scale=2)
        expect_picture(self, window, expected)

        # Pressed on Calculate, dragged out of the window to the left and above, released
        # there: the button holds the mouse, and a release outside it is no click.
        x, y, w, h = window.controls[CALCULATE]
        window.move_to(x + w // 2, y + h // 2, scale=2)
        self.xvfb.run("xdotool", "mousedown", "1")
        window.move_to(-20, -20, scale=2)
        self.xvfb.run("xdotool", "mouseup", "1")
        window.click(MOLECULAR, scale=2)
        window.expect(f"command {MOLECULAR} 0")
        self.assertEqual([line for line in window.seen if line.startswith("clicks")], ["clicks 1"])
        self.close_and_expect_exit(window)


class Popup(DesktopTest):
    """The help dialog: a borderless window of its own at its place over the owner, above it
    and transient for it; the owner takes no input meanwhile and gets the keyboard back."""

    def test_help_dialog_over_its_owner(self):
        # Window managers make the Motif hints known; SDL sets them only where they are.
        self.xvfb.run("xprop", "-root", "-format", "_MOTIF_WM_HINTS", "32c", "-set",
                      "_MOTIF_WM_HINTS", "0")
        window = self.start(QUORVANE_STEADY_CARET="1")
        window.focus()
        window.click(HELP)
        offset_x, offset_y, width, height = (
            int(n) for n in window.expect(r"dialog (-?\d+) (-?\d+) (\d+) (\d+)").groups())

        def dialogs():
            done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                   str(window.process.pid)],
                                  env=self.xvfb.env, capture_output=True, text=True,
                                  timeout=BOUND)
            return [int(w) for w in done.stdout.split() if int(w) != window.window]

        dialog = wait_for(dialogs, "the dialog window")[0]
        owner_x, owner_y = window.position()
        dialog_x, dialog_y = window.position(dialog)
        self.assertEqual((dialog_x - owner_x, dialog_y - owner_y), (offset_x, offset_y))
        self.assertEqual(window.geometry(dialog), (width, height))

        # xwininfo lists the top-level windows from the top of the stack down.
        stacking = self.xvfb.run("xwininfo", "-root", "-children")
        order = [int(w, 16) for w in re.findall(r"^\s+(0x[0-9a-f]+) ", stacking, re.M)]
        self.assertLess(order.index(dialog), order.index(window.window), "dialog above owner")
        transient = self.xvfb.run("xprop", "-id", str(dialog), "WM_TRANSIENT_FOR")
        self.assertIn(f"window id # {window.window:#x}", transient)
        # Motif hints: no decorations (the third field) for the dialog; the owner asks for
        # nothing, so it gets the desktop's usual frame.
        hints = self.xvfb.run("xprop", "-id", str(dialog), "_MOTIF_WM_HINTS")
        self.assertRegex(hints, r"= 0x2, 0x0, 0x0\b")
        hints = self.xvfb.run("xprop", "-id", str(window.window), "_MOTIF_WM_HINTS")
        self.assertNotRegex(hints, r"= 0x2, 0x0, 0x0\b")

        window.click(CALCULATE)  # the owner is disabled: nothing
        window.key("Return")  # the dialog has the keyboard: its default button, OK
        window.expect("dialog end")
        self.assertFalse([line for line in window.seen if line.startswith("clicks")])
        wait_for(lambda: not dialogs(), "the dialog window to go")

        window.type("x")  # the keyboard is back in the owner's formula field
        window.expect(f"text {FORMULA} x")
        self.close_and_expect_exit(window)


class Idle(DesktopTest):
    """An idle window with a blinking caret costs next to no CPU: the process waits in the
    X connection between blinks instead of polling."""

    def test_idle_window_uses_almost_no_cpu(self):
        window = self.start(QUORVANE_TRACE="1")  # the trace shows the blink timer at work
        window.focus()

        wait_for(lambda: window.timer_messages > 0, "the caret to blink")
        blinks_before = window.timer_messages
        measured = desktop.idle_cpu(window)
        blinks = (window.timer_messages - blinks_before) / len(measured)
        # The caret blinks twice a second; at least a few blinks, or the caret stood still and
        # the measurement proves nothing.
        self.assertGreaterEqual(blinks, 4, "the caret did not blink while measured")
        report = "%s ms of CPU in 5 idle seconds, %.0f blinks" % (
            ", ".join("%.1f" % (m * 1000) for m in measured), blinks)
        print("\nidle:", report, file=sys.stderr)
        self.assertLess(min(measured), 0.050, report)
        self.close_and_expect_exit(window)


class NoDisplay(unittest.TestCase):
    """Without a desktop the program learns it at once and can end with 255."""

    def run_demo(self, **env):
        clean = {k: v for k, v in os.environ.items()
                 if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        done = subprocess.run([DEMO], env=dict(clean, **env), capture_output=True, text=True,
                              timeout=BOUND)
        return done.returncode, done.stderr

    def test_no_display_variable(self):
        code, error = self.run_demo()
        self.assertEqual(code, 255)
        self.assertIn("DISPLAY", error)

    def test_a_display_that_is_not_there(self):
        code, error = self.run_demo(DISPLAY=":65000")
        self.assertEqual(code, 255)
        self.assertIn(":65000", error)


if __name__ == "__main__":
    DEMO, REPLAY = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
