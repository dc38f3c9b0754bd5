#!/usr/bin/env python3
"""Compile time of every translation unit, slowest first.

Runs each command of a build folder's compile_commands.json again (no ccache: the commands there
carry no launcher), writing the object to a temporary folder so the build folder is left alone,
and prints the CPU seconds (user + system) and the wall seconds of each, slowest CPU first. On
a loaded machine the wall time grows with the load while the CPU time stays close to what a quiet
machine's wall time would be (a compile is one thread), so the CPU time is the figure to compare. Also prints the preprocessed line count of a
file that includes only platform/core/World.h, compiled with the flags of World.cpp.

  scripts/tu-times.py [--build build/default] [--jobs 4] [--top 20] [--match REGEX] [--over 5]

Figures depend on the machine's load: write `uptime` beside them.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time


def object_free(arguments, out):
    args = list(arguments)
    for i, a in enumerate(args):
        if a == "-o" and i + 1 < len(args):
            args[i + 1] = out
    return args


def world_lines(entries):
    world = next((e for e in entries if e["file"].endswith("platform/core/World.cpp")), None)
    if world is None:
        return None
    args = shlex.split(world["command"])
    keep = [args[0]]
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-c"):
            skip = True
            continue
        keep.append(a)
    probe = '#include "platform/core/World.h"\n'
    out = subprocess.run(keep + ["-E", "-x", "c++", "-"], input=probe, capture_output=True, text=True,
                         cwd=world["directory"])
    if out.returncode != 0:
        sys.stderr.write(out.stderr)
        return None
    return out.stdout.count("\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--top", type=int, default=20)
    parser.add_argument("--match", default="")
    parser.add_argument("--over", type=float, default=5.0)
    opts = parser.parse_args()

    with open(os.path.join(opts.build, "compile_commands.json")) as f:
        every = json.load(f)
    entries = [e for e in every if re.search(opts.match, e["file"])] if opts.match else every
    root = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(root)

    env = dict(os.environ, CCACHE_DISABLE="1")
    with tempfile.TemporaryDirectory(prefix="quillow-tu-") as tmp:

        def run(index_entry):
            index, entry = index_entry
            args = object_free(shlex.split(entry["command"]), os.path.join(tmp, f"{index}.o"))
            with tempfile.TemporaryFile(dir=tmp) as errors:
                start = time.monotonic()
                child = subprocess.Popen(args, cwd=entry["directory"], env=env, stdout=subprocess.DEVNULL,
                                         stderr=errors)
                _, status, usage = os.wait4(child.pid, 0)
                child.returncode = os.waitstatus_to_exitcode(status)
                wall = time.monotonic() - start
                if child.returncode != 0:
                    errors.seek(0)
                    sys.stderr.write(errors.read().decode(errors="replace"))
            return usage.ru_utime + usage.ru_stime, wall, os.path.relpath(entry["file"], root)

        start = time.monotonic()
        with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
            results = sorted(pool.map(run, enumerate(entries)), reverse=True)
        wall = time.monotonic() - start

    print("   cpu    wall  translation unit")
    for cpu, seconds, path in results[: opts.top]:
        print(f"{cpu:6.2f}  {seconds:6.2f}  {path}")
    over_cpu = [r for r in results if r[0] > opts.over]
    over_wall = [r for r in results if r[1] > opts.over]
    print(f"{len(results)} translation units, {len(over_cpu)} over {opts.over:g} s of CPU ({len(over_wall)} of wall), "
          f"CPU sum {sum(r[0] for r in results):.0f} s, wall sum {sum(r[1] for r in results):.0f} s, "
          f"all of them {wall:.0f} s at -j{opts.jobs}")
    lines = world_lines(every)
    if lines is not None:
        print(f"platform/core/World.h alone: {lines} preprocessed lines")
    print(f"load: {os.getloadavg()[0]:.1f} {os.getloadavg()[1]:.1f} {os.getloadavg()[2]:.1f}")


if __name__ == "__main__":
    main()
