"""An X server of a test's own (Xvfb), the demonstration program on it, and the tools that act
on it like a person: xdotool for the mouse and keyboard, xclip for the clipboard, xwd for
pictures, and a close request like the one a window manager sends.

Every wait is for a condition with a bound; nothing sleeps for a fixed time to let things
happen."""

import collections
import ctypes
import ctypes.util
import os
import queue
import re
import select
import struct
import subprocess
import tempfile
import threading
import time

BOUND = 20.0  # seconds that any awaited condition may take at most


def idle_cpu(program, seconds=5.0, enough=0.050, attempts=3):
    """CPU seconds the program uses while left alone for `seconds`, measured up to `attempts`
    times until one is below `enough`; returns all the measurements. On a shared (virtual)
    machine time taken from the process by others can be counted as its own, so a measurement
    can come out too high but never too low: the least of them is the program's own cost."""
    measured = []
    while len(measured) < attempts and (not measured or min(measured) >= enough):
        before = program.cpu_seconds()
        time.sleep(seconds)  # the measured interval itself
        measured.append(program.cpu_seconds() - before)
    return measured


def wait_for(condition, what, bound=BOUND, interval=0.05):
    """Calls condition() until it returns something true, and returns that."""
    deadline = time.monotonic() + bound
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up after {bound} s waiting for {what}")
        time.sleep(interval)


class Xvfb:
    """A virtual X server at depth 24 on a display number it picks itself."""

    def __init__(self, width=1280, height=1024, extra=()):
        self.log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset", "-bs", *extra],
            pass_fds=(write_end,), stdout=self.log, stderr=self.log)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + BOUND
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                ready, _, _ = select.select([read_end], [], [], max(left, 0))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    self.close()
                    raise AssertionError("Xvfb did not start: " + self.output())
                number += chunk
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "QUORVANE_TRACE")}
        self.env.update(DISPLAY=self.display, QUORVANE_SCALE="1")

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def run(self, *command, stdin=None):
        """Runs an X tool on this display; returns its standard output."""
        done = subprocess.run(command, env=self.env, input=stdin, capture_output=True,
                              text=True, timeout=BOUND)
        if done.returncode != 0:
            raise AssertionError(f"{' '.join(command)} failed: {done.stderr.strip()}")
        return done.stdout

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(BOUND)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


class Program:
    """A program on the X server whose standard output is read line by line as it comes."""

    def __init__(self, xvfb, command, **env):
        self.xvfb = xvfb
        self.process = subprocess.Popen(
            command, env=dict(xvfb.env, **env), stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        self.seen = []
        self.errors = collections.deque(maxlen=200)  # the last lines of standard error
        self.error_lock = threading.Lock()
        self.timer_messages = 0  # WM_TIMER deliveries in the trace (QUORVANE_TRACE=1)
        self.readers = [threading.Thread(target=self._read_out, daemon=True),
                        threading.Thread(target=self._read_err, daemon=True)]
        for reader in self.readers:
            reader.start()

    def _read_out(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def _read_err(self):
        for line in self.process.stderr:
            with self.error_lock:
                if line.lstrip().startswith(">") and " WM_TIMER " in line:
                    self.timer_messages += 1
                else:
                    self.errors.append(line.rstrip("\n"))

    def expect(self, pattern, bound=BOUND):
        """Reads lines until one matches the pattern whole; returns the match. Lines passed
        over stay in self.seen."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + bound
        while True:
            try:
                line = self.lines.get(timeout=max(deadline - time.monotonic(), 0))
            except queue.Empty:
                line = None
                ended = False
            else:
                ended = line is None
            if line is not None:
                self.seen.append(line)
                match = regex.fullmatch(line)
                if match:
                    return match
                continue
            what = "the program ended" if ended else f"nothing for {bound} s"
            raise AssertionError(f"expected a line matching {pattern!r}, but {what}; "
                                 f"lines so far: {self.seen[-30:]}; stderr: {list(self.errors)[-10:]}")

    def wait(self, bound=BOUND):
        return self.process.wait(bound)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        for reader in self.readers:
            reader.join(BOUND)  # both pipes read to their end
        self.process.stdout.close()
        self.process.stderr.close()

    def cpu_seconds(self):
        """CPU time used by all threads of the process so far, from the scheduler's
        nanosecond counters."""
        total = 0
        task_dir = f"/proc/{self.process.pid}/task"
        for task in os.listdir(task_dir):
            try:
                with open(f"{task_dir}/{task}/schedstat") as stat:
                    total += int(stat.read().split()[0])
            except FileNotFoundError:
                pass  # a thread that just ended
        return total / 1e9


class DemoWindow(Program):
    """The demonstration program: its layout as it reported it, and its desktop window."""

    TITLE = "Quorvane platform demo"

    def __init__(self, xvfb, demo, **env):
        super().__init__(xvfb, [demo], **env)
        self.controls = {}
        while True:
            match = self.expect(r"(window|control|ready)(.*)")
            if match.group(1) == "ready":
                break
            numbers = [int(n) for n in match.group(2).split()]
            if match.group(1) == "window":
                self.size = tuple(numbers)
            else:
                self.controls[numbers[0]] = numbers[1:]
        found = xvfb.run("xdotool", "search", "--sync", "--onlyvisible", "--pid",
                         str(self.process.pid), "--name", "^" + re.escape(self.TITLE) + "$")
        self.window = int(found.split()[0])

    def geometry(self, window=None):
        out = self.xvfb.run("xdotool", "getwindowgeometry", str(window or self.window))
        width, height = re.search(r"Geometry: (\d+)x(\d+)", out).groups()
        return int(width), int(height)

    def position(self, window=None):
        out = self.xvfb.run("xdotool", "getwindowgeometry", str(window or self.window))
        x, y = re.search(r"Position: (-?\d+),(-?\d+)", out).groups()
        return int(x), int(y)

    def focus(self):
        self.xvfb.run("xdotool", "windowfocus", "--sync", str(self.window))

    def move_to(self, x, y, scale=1):
        """Moves the mouse to a point of the window's surface (outside it too)."""
        left, top = self.position()
        target = (left + x * scale, top + y * scale)
        # xdotool waits long for a move that has nothing to do.
        where = self.xvfb.run("xdotool", "getmouselocation")
        if tuple(int(n) for n in re.match(r"x:(-?\d+) y:(-?\d+)", where).groups()) != target:
            self.xvfb.run("xdotool", "mousemove", "--sync", *map(str, target))

    def click(self, control, scale=1):
        """Clicks the middle of a control's client area, as the headless backend's
        ClickCenter does."""
        x, y, width, height = self.controls[control]
        self.move_to(x + width // 2, y + height // 2, scale)
        self.xvfb.run("xdotool", "click", "1")

    def type(self, text):
        self.xvfb.run("xdotool", "type", "--delay", "20", text)

    def key(self, combo):
        self.xvfb.run("xdotool", "key", combo)

    def picture(self):
        with tempfile.NamedTemporaryFile(suffix=".xwd") as file:
            self.xvfb.run("xwd", "-silent", "-id", str(self.window), "-out", file.name)
            return read_xwd(file.read())

    def request_close(self):
        send_close_request(self.xvfb.display, self.window)


class Clipboard:
    """The X clipboard held by xclip, as another program would hold it."""

    def __init__(self, xvfb):
        self.xvfb = xvfb
        self.owner = None

    def offer(self, text):
        self.release()
        self.owner = subprocess.Popen(
            ["xclip", "-quiet", "-selection", "clipboard", "-i"], env=self.xvfb.env,
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            text=True)
        self.owner.stdin.write(text)
        self.owner.stdin.close()
        wait_for(lambda: self.read() == text, "xclip to own the clipboard")

    def read(self):
        done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.xvfb.env,
                              capture_output=True, text=True, timeout=BOUND)
        return done.stdout if done.returncode == 0 else None

    def release(self):
        if self.owner is not None and self.owner.poll() is None:
            self.owner.terminate()
            self.owner.wait(BOUND)
        self.owner = None


def read_xwd(data):
    """(width, height, rows of 0xRRGGBB) from an xwd file of a TrueColor window."""
    header = struct.unpack(">25I", data[:100])
    (header_size, _, pixmap_format, _, width, height, _, byte_order, _, _, _,
     bits_per_pixel, bytes_per_line, _, red_mask, green_mask, blue_mask, _, _,
     ncolors) = header[:20]
    assert pixmap_format == 2 and bits_per_pixel == 32, "expected a 32-bit ZPixmap"
    assert (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF), "expected RGB888"
    start = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        rows.append([p & 0xFFFFFF for p in struct.unpack(f"{order}{width}I", line)])
    return width, height, rows


def read_ppm(path, scale=1):
    """A binary PPM as (width, height, rows), each pixel enlarged to scale x scale."""
    with open(path, "rb") as file:
        data = file.read()
    magic, width, height, maximum, pixels = data.split(maxsplit=4)
    assert magic == b"P6" and maximum == b"255"
    width, height = int(width), int(height)
    rows = []
    for y in range(height):
        line = pixels[y * width * 3:(y + 1) * width * 3]
        row = []
        for x in range(width):
            value = (line[3 * x] << 16) | (line[3 * x + 1] << 8) | line[3 * x + 2]
            row.extend([value] * scale)
        rows.extend([row] * scale)
    return width * scale, height * scale, rows


def differences(actual, expected):
    """Text describing how two pictures differ, or "" when they are equal."""
    if actual[:2] != expected[:2]:
        return f"size {actual[0]}x{actual[1]}, expected {expected[0]}x{expected[1]}"
    wrong = [(x, y) for y, (a, e) in enumerate(zip(actual[2], expected[2]))
             for x in range(len(a)) if a[x] != e[x]]
    if not wrong:
        return ""
    x, y = wrong[0]
    return (f"{len(wrong)} pixels differ, the first at ({x}, {y}): "
            f"{actual[2][y][x]:06x} instead of {expected[2][y][x]:06x}")


def send_close_request(display_name, window):
    """Asks a window to close as a window manager's close button does: a WM_DELETE_WINDOW
    client message (the xdotool of this system has no command for it)."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = xlib.XOpenDisplay(display_name.encode())
    assert display, "cannot open " + display_name
    try:
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        assert xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event)) != 0
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)
