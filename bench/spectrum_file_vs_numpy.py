#!/usr/bin/python3
"""The spectrum-file reader and writer beside numpy.loadtxt and numpy.savetxt, on the same bytes.

Runs the two benchmarks of build/bin/lumvia_bench that read and write a plain 3700-point spectrum
file (BM_SpectrumStore_ReadSpectrumFile/header:0, BM_SpectrumFile_FileBytes/header:0), then times
numpy.loadtxt of the file the benchmark wrote and numpy.savetxt of its points into memory, and
repeats both in turns (interleaved, so that both see the same load of the machine), all on one
core. Before timing it checks that numpy.savetxt writes exactly the bytes of the program's file.
CPU time per call is compared; the medians over the rounds and their ratios are printed last.

Usage: env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE bench/spectrum_file_vs_numpy.py
           [--build build] [--rounds 5] [--seconds 0.5] [--cpu N]
Needs numpy for /usr/bin/python3 (Debian: python3-numpy).
"""

import argparse
import io
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

READ_BENCH = "BM_SpectrumStore_ReadSpectrumFile/header:0"
WRITE_BENCH = "BM_SpectrumFile_FileBytes/header:0"
POINT_FORMAT = "%.3f\t%.1f"


def run_bench(binary, seconds):
    """CPU time in microseconds per iteration of the two benchmarks."""
    pattern = "^(" + READ_BENCH + "|" + WRITE_BENCH + ")$"
    out = subprocess.run([binary, "--benchmark_filter=" + pattern, "--benchmark_format=json",
                          f"--benchmark_min_time={seconds}"], check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    times = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("error_occurred"):
            sys.exit(f"{entry['name']}: {entry.get('error_message')}")
        times[entry["name"]] = entry["cpu_time"] * scale[entry["time_unit"]]
    return times[READ_BENCH], times[WRITE_BENCH]


def cpu_us_per_call(call, seconds):
    """CPU time in microseconds per call, calling for at least `seconds` of CPU time."""
    call()
    calls = 0
    start = time.process_time()
    while True:
        call()
        calls += 1
        used = time.process_time() - start
        if used >= seconds:
            return used / calls * 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=0.5, help="CPU time per measurement")
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)), help="the core to run on")
    args = parser.parse_args()

    import numpy as np

    os.sched_setaffinity(0, {args.cpu})  # the benchmark program inherits the core
    binary = os.path.join(args.build, "bin", "lumvia_bench")
    run_bench(binary, 0.01)  # writes the file
    path = os.path.join(tempfile.gettempdir(), "lumvia_bench_spectrum_file", "spectrum_3700.txt")
    with open(path, "rb") as f:
        file_bytes = f.read()

    points = np.loadtxt(path, delimiter="\t")
    if points.shape != (3700, 2):
        sys.exit(f"numpy read {points.shape} from {path}")
    written = io.BytesIO()
    np.savetxt(written, points, fmt=POINT_FORMAT, newline="\r\n")
    if written.getvalue() != file_bytes:
        sys.exit("numpy.savetxt does not write the bytes of the program's file")

    def numpy_read():
        np.loadtxt(path, delimiter="\t")

    def numpy_write():
        np.savetxt(io.BytesIO(), points, fmt=POINT_FORMAT, newline="\r\n")

    print(f"numpy {np.__version__}, core {args.cpu}, {len(file_bytes)} bytes, {args.rounds} rounds")
    print(f"{'round':>5} {'read us':>9} {'loadtxt us':>11} {'ratio':>6}   {'write us':>9} {'savetxt us':>11} {'ratio':>6}")
    rows = []
    for r in range(args.rounds):
        ours_read, ours_write = run_bench(binary, args.seconds)
        np_read = cpu_us_per_call(numpy_read, args.seconds)
        np_write = cpu_us_per_call(numpy_write, args.seconds)
        rows.append((ours_read, np_read, ours_write, np_write))
        print(f"{r + 1:>5} {ours_read:9.1f} {np_read:11.1f} {np_read / ours_read:6.2f}   "
              f"{ours_write:9.1f} {np_write:11.1f} {np_write / ours_write:6.2f}")
    med = [statistics.median(column) for column in zip(*rows)]
    print(f"{'median':>6}{med[0]:9.1f} {med[1]:11.1f} {med[1] / med[0]:6.2f}   "
          f"{med[2]:9.1f} {med[3]:11.1f} {med[3] / med[2]:6.2f}")
    print("ratio = numpy's CPU time / the program's (above 1: the program is faster)")


if __name__ == "__main__":
    main()
