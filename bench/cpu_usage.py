#!/usr/bin/env python3
"""CPU use of the running program, live and paused, with one view and with four.

Starts build/bin/lumvia on an Xvfb display of its own (1600 x 1000; the program fills the screen),
with a fresh temporary data folder holding the branding files (as scripts/run installs them) and
one attached virtual device at its default settings (4000 us, average 1, boxcar 1, noise on).
It waits until the device is connected and the spectrum view is live, then samples utime + stime
of the whole process (/proc/<pid>/stat) and of each thread (/proc/<pid>/task/*/stat) over the
measuring time and prints them as percent of one core, each thread by its name (the main thread
marked), with the scheduler's exact run time (/proc/.../schedstat) beside.

Then it pauses acquisition as a user would: it opens the Measurement menu from the keyboard (F10,
Right) and chooses Pause (Up, Up, Return: the last two items are Pause and Single Step), through
the X server's XTest extension (libXtst, called with ctypes; no other tool needed), checks that
the acquisition thread no longer reads scans, and measures again.

Then it runs acquisition again (Measurement, Run) and opens three more views as a user would,
with the pointer and the keys: a colour measurement from absolute irradiance (the background
saved with the device's shutter closed, through the simulator's control file; a calibration file
of flat factors over the device's range, typed into the file dialog; the colour options as they
are), which opens the absolute-irradiance and the colour view, then a power measurement over
400 to 700 nm beside that absolute-irradiance view. The spectrum, absolute-irradiance, colour and
power views are then open, the last three visible, and it measures live once more.

Usage: bench/cpu_usage.py [--seconds 20] [--repeat 3] [--build build] [--shots DIR]
With --repeat N it measures N times each and prints the medians last. Only the Python 3 standard
library is used; Xvfb and libXtst (Debian: xvfb, libxtst6) must be installed. CPU time is what
counts, so other work on the machine matters little, but a loaded machine still slows every
thread's work a little: repeat and compare runs made at the same time.
"""

import argparse
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
SCREEN = "1600x1000x24"
ACQUISITION_THREAD = "lumvia-acquire"
# The acquisition thread of a connected device at 4000 us goes to sleep about 340 times a second,
# without a device 10 times; paused it sleeps until the next command.
READING_WAKEUPS_PER_S = 200
START_TIMEOUT_S = 60.0
SETTLE_S = 3.0

# Where the four-view set-up clicks, in screen pixels: the frame fills the screen, and the
# chooser and the wizard pages stand at its centre.
NEW_MEASUREMENT_BUTTON = (28, 47)  # the first button of the toolbar
CHOOSER_COLOR_ABS_IRRADIANCE = (893, 493)
CHOOSER_POWER = (847, 589)
PAGE_SAVE = (547, 662)  # the background page's Save
PAGE_BROWSE = (1051, 478)  # the calibration-file page's Browse
WIZARD_NEXT = (956, 720)  # Next, or Finish on the last page
POWER_FROM = (668, 627)
POWER_TO = (810, 627)
# The calibration file: flat factors over the simulated device's 200 to 1100 nm, of the size a
# calibration on its lamp gives (uW/(cm^2 nm) per count and s nm).
CAL_FILE_FACTOR = 6e-6
CAL_FILE_NM = (200, 1100)


def read_stat(path):
    """(comm, utime + stime in clock ticks) from a /proc stat file, or None when it is gone."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return None
    # The command name stands in parentheses and may hold blanks or parentheses itself.
    name = text[text.index("(") + 1:text.rindex(")")]
    fields = text[text.rindex(")") + 2:].split()
    # After the name: state is field 3, utime field 14, stime field 15 (1-based, as in proc(5)).
    return name, int(fields[11]) + int(fields[12])


def read_runtime_ns(path):
    """The time on a CPU in ns from a /proc schedstat file (0 when it is gone). utime and stime are
    charged by the clock tick, which a thread that wakes on a timer many times a second can meet
    more or less often than its share; this is the scheduler's own exact sum."""
    try:
        with open(path, encoding="ascii") as f:
            return int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return 0


def sample(pid):
    """The process's (ticks, runtime ns) and {tid: (comm, ticks, runtime ns)} of its threads."""
    whole = read_stat(f"/proc/{pid}/stat")
    threads = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        tids = []
    for tid in tids:
        task = f"/proc/{pid}/task/{tid}"
        stat = read_stat(task + "/stat")
        if stat:
            threads[int(tid)] = (stat[0], stat[1], read_runtime_ns(task + "/schedstat"))
    return (whole[1] if whole else None), threads


def measure(pid, seconds):
    """Percent of one core over `seconds`: (whole process, [(tid, name, percent, exact percent)]
    by use). The whole process counts threads that ended meanwhile too; the exact figures only
    the threads there at both ends."""
    t0 = time.monotonic()
    whole0, threads0 = sample(pid)
    time.sleep(seconds)
    whole1, threads1 = sample(pid)
    elapsed = time.monotonic() - t0
    if whole0 is None or whole1 is None:
        raise RuntimeError("the program ended while it was measured")

    def percent(ticks):
        return 100.0 * ticks / CLOCK_TICKS / elapsed

    rows = []
    for tid, (name, ticks, ns) in threads1.items():
        _, ticks0, ns0 = threads0.get(tid, (name, 0, 0))
        label = f"{name} (main)" if tid == pid else name
        rows.append((tid, label, percent(ticks - ticks0), 100.0 * (ns - ns0) / 1e9 / elapsed))
    rows.sort(key=lambda row: -row[3])
    return percent(whole1 - whole0), rows


def acquisition_wakeups(pid):
    """How often the acquisition thread has gone to sleep so far (its voluntary context switches),
    or None while it does not exist."""
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return None
    for tid in tids:
        task = f"/proc/{pid}/task/{tid}"
        try:
            with open(task + "/comm", encoding="utf-8") as f:
                if f.read().strip() != ACQUISITION_THREAD:
                    continue
            with open(task + "/status", encoding="utf-8") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        return int(line.split()[1])
        except OSError:
            continue
    return None


def is_reading_scans(pid):
    """Whether the acquisition thread reads scans: it then sleeps several hundred times a second
    (in each read and after it); paused it does not wake at all, without a device 10 times."""
    before = acquisition_wakeups(pid)
    time.sleep(1.0)
    after = acquisition_wakeups(pid)
    return before is not None and after is not None and after - before > READING_WAKEUPS_PER_S


def print_figures(title, whole, rows):
    exact = sum(row[3] for row in rows)
    print(f"{title}: whole process {whole:.2f} % of one core (utime+stime; exact runtime {exact:.2f} %)")
    for tid, label, p, exact in rows:
        print(f"    {p:6.2f} % ({exact:5.2f} %)  {label} [{tid}]")
    sys.stdout.flush()


def print_medians(title, runs):
    """The median of each figure over the runs: the whole process and each thread by name."""
    threads = {}
    for _, rows in runs:
        for _, label, _, exact in rows:
            threads.setdefault(label, []).append(exact)
    whole = statistics.median(w for w, _ in runs)
    parts = ", ".join(f"{label} {statistics.median(values):.2f} %" for label, values in threads.items()
                      if max(values) > 0.0)
    print(f"median {title}: whole process {whole:.2f} % of one core ({parts})")


class XTest:
    """Keys and pointer moves through the X server's XTest extension."""

    def __init__(self, display):
        try:
            self.x11 = ctypes.CDLL("libX11.so.6")
            self.xtst = ctypes.CDLL("libXtst.so.6")
        except OSError as error:
            raise RuntimeError(f"libX11 and libXtst are needed to pause the program ({error})") from error
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")

    def move_pointer(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.x11.XFlush(self.dpy)

    def click(self, position, wait=1.0):
        """A left click at `position`, then `wait` seconds for what it opens."""
        self.move_pointer(*position)
        time.sleep(0.2)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(wait)

    def code(self, name):
        code = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(name.encode()))
        if code == 0:
            raise RuntimeError(f"no key code for {name}")
        return code

    def key(self, name, pause=0.4, shift=False):
        code = self.code(name)
        shift_code = self.code("Shift_L") if shift else 0
        if shift:
            self.xtst.XTestFakeKeyEvent(self.dpy, shift_code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        if shift:
            self.xtst.XTestFakeKeyEvent(self.dpy, shift_code, 0, 0)
        self.x11.XFlush(self.dpy)
        time.sleep(pause)

    def type_text(self, text):
        names = {"/": "slash", ".": "period", "-": "minus", "_": "underscore", " ": "space"}
        for ch in text:
            self.key(names.get(ch, ch), pause=0.05, shift=ch == "_" or ch.isupper())

    def replace_field(self, position, text):
        """Clicks into a text field, deletes what it holds and types `text`."""
        self.click(position, wait=0.3)
        self.key("End", pause=0.05)
        for _ in range(12):
            self.key("BackSpace", pause=0.05)
        self.type_text(text)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


def start_xvfb():
    """Xvfb on a free display; (process, ':N')."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number


def app_name(bin_dir):
    """The application name from system.ini (the data folder is named after it)."""
    try:
        with open(os.path.join(bin_dir, "system.ini"), encoding="utf-8") as f:
            for line in f:
                key, _, value = line.partition("=")
                if key.strip().lower() == "app" and value.strip():
                    return value.strip()
    except OSError:
        pass
    return "Lumvia"


def screenshot(bin_dir, display, shots, name):
    if not shots:
        return
    capture = os.path.join(bin_dir, "lumvia_screen_capture")
    if os.path.exists(capture):
        subprocess.run([capture, os.path.join(shots, name)], env=dict(os.environ, DISPLAY=display), check=False)


def wait_until_live(pid):
    """Until the acquisition thread reads scans (the device is connected), then a few seconds for
    the first view to open and settle."""
    deadline = time.monotonic() + START_TIMEOUT_S
    while time.monotonic() < deadline:
        if is_reading_scans(pid):
            time.sleep(SETTLE_S)
            return
    raise RuntimeError("the device did not connect in time")


def measurement_menu(xtest, ups):
    """Opens the Measurement menu from the keyboard and chooses the item `ups` from its end (the
    last three are Run, Pause and Single Step)."""
    # The pointer over the window, so the window gets the keys (there is no window manager to
    # give it the focus).
    xtest.move_pointer(800, 500)
    time.sleep(0.3)
    for key in ("F10", "Right") + ("Up",) * ups + ("Return",):
        xtest.key(key)


def pause_acquisition(xtest):
    measurement_menu(xtest, 2)


def run_acquisition(xtest):
    measurement_menu(xtest, 3)


def set_scene(control, scene):
    """The simulator's scene through its control file (written beside and renamed over it), and a
    second for the library to read it and the next scans to show it."""
    with open(control + ".new", "w", encoding="utf-8") as f:
        f.write(f"[Simulator]\nScene={scene}\n")
    os.replace(control + ".new", control)
    time.sleep(1.5)


def write_calibration_file(path):
    """A calibration-result file without a header, as the program reads one: wavelength and
    factor per line."""
    with open(path, "w", encoding="ascii", newline="") as f:
        for nm in range(CAL_FILE_NM[0], CAL_FILE_NM[1] + 1):
            f.write(f"{nm:.3f}\t{CAL_FILE_FACTOR:.10f}\r\n")


def open_four_views(xtest, control, cal_file):
    """Beside the spectrum view: a colour measurement from absolute irradiance (the absolute-
    irradiance and the colour view), then a power measurement beside that absolute-irradiance view."""
    set_scene(control, "dark")
    xtest.click(NEW_MEASUREMENT_BUTTON, wait=1.5)
    xtest.click(CHOOSER_COLOR_ABS_IRRADIANCE, wait=2.0)
    xtest.click(PAGE_SAVE)
    set_scene(control, "lamp")
    xtest.click(WIZARD_NEXT, wait=1.5)
    xtest.click(PAGE_BROWSE, wait=2.0)
    xtest.type_text(cal_file)
    xtest.key("Return", pause=1.5)
    xtest.click(WIZARD_NEXT, wait=1.5)  # to the colour options
    xtest.click(WIZARD_NEXT, wait=3.0)  # Finish
    xtest.click(NEW_MEASUREMENT_BUTTON, wait=1.5)
    xtest.click(CHOOSER_POWER, wait=2.0)
    xtest.replace_field(POWER_FROM, "400")
    xtest.replace_field(POWER_TO, "700")
    xtest.key("Tab")
    xtest.click(WIZARD_NEXT, wait=3.0)  # Finish


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=20.0, help="measuring time of each figure (20)")
    parser.add_argument("--repeat", type=int, default=1, help="how many live and paused figures (1)")
    parser.add_argument("--build", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build"),
                        help="the build folder (the repository's build/)")
    parser.add_argument("--shots", help="a folder for screenshots of the live, paused and four-view program")
    args = parser.parse_args()

    bin_dir = os.path.abspath(os.path.join(args.build, "bin"))
    program = os.path.join(bin_dir, "lumvia")
    if not os.access(program, os.X_OK):
        sys.exit(f"{program} is missing: build first")
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is needed (Debian package xvfb)")
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    work = tempfile.mkdtemp(prefix="lumvia-cpu-")
    xvfb = lumvia = None
    try:
        xvfb, display = start_xvfb()
        data = os.path.join(work, "data")
        # As an installer would: the branding files in the data folder's res folder.
        shutil.copytree(os.path.join(bin_dir, "res"), os.path.join(data, app_name(bin_dir), "res"))
        control = os.path.join(work, "simulator.ini")
        set_scene(control, "lamp")
        cal_file = os.path.join(work, "flat.cal")
        write_calibration_file(cal_file)
        env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=data, HOME=work,
                   SPECTROMETER_SIM_ATTACHED="1001:default", SPECTROMETER_SIM_CONTROL=control)
        for key in ("SPECTROMETER_SIM_NOISE", "SPECTROMETER_SIM_SCENE"):
            env.pop(key, None)
        lumvia = subprocess.Popen([program], env=env, cwd=work, stdout=subprocess.DEVNULL,
                                  stderr=open(os.path.join(work, "stderr.txt"), "w"))
        wait_until_live(lumvia.pid)
        screenshot(bin_dir, display, args.shots, "live.png")
        print(f"Lumvia {lumvia.pid} on {display} ({SCREEN}), one attached device, {args.seconds:g} s each")
        live = []
        for run in range(args.repeat):
            live.append(measure(lumvia.pid, args.seconds))
            print_figures(f"live, one view #{run + 1}", *live[-1])

        xtest = XTest(display)
        pause_acquisition(xtest)
        xtest.close()
        time.sleep(SETTLE_S)
        screenshot(bin_dir, display, args.shots, "paused.png")
        if is_reading_scans(lumvia.pid):
            sys.exit("the acquisition did not pause (the Measurement menu was not reached)")
        paused = []
        for run in range(args.repeat):
            paused.append(measure(lumvia.pid, args.seconds))
            print_figures(f"paused #{run + 1}", *paused[-1])

        xtest = XTest(display)
        run_acquisition(xtest)
        time.sleep(SETTLE_S)
        if not is_reading_scans(lumvia.pid):
            sys.exit("the acquisition did not run again (the Measurement menu was not reached)")
        open_four_views(xtest, control, cal_file)
        xtest.close()
        time.sleep(SETTLE_S)
        screenshot(bin_dir, display, args.shots, "four_views.png")
        four = []
        for run in range(args.repeat):
            four.append(measure(lumvia.pid, args.seconds))
            print_figures(f"live, four views #{run + 1}", *four[-1])
        if args.repeat > 1:
            print_medians("live, one view", live)
            print_medians("paused", paused)
            print_medians("live, four views", four)
    finally:
        if lumvia and lumvia.poll() is None:
            # The program closes its window on SIGTERM and ends cleanly.
            lumvia.send_signal(signal.SIGTERM)
            try:
                lumvia.wait(timeout=15)
            except subprocess.TimeoutExpired:
                lumvia.kill()
                lumvia.wait()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
