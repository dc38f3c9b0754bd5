#!/usr/bin/env python3
"""Compile time of every translation unit, slowest first.

Runs each command of a build folder's compile_commands.json again (no ccache: the commands there
carry no launcher), writing the object to a temporary folder so the build folder is left alone,
and prints the wall seconds of each, slowest first. Also prints the preprocessed line count of a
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
            start = time.monotonic()
            done = subprocess.run(args, cwd=entry["directory"], env=env, capture_output=True, text=True)
            seconds = time.monotonic() - start
            if done.returncode != 0:
                sys.stderr.write(done.stderr)
            return seconds, os.path.relpath(entry["file"], root)

        start = time.monotonic()
        with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
            results = sorted(pool.map(run, enumerate(entries)), reverse=True)
        wall = time.monotonic() - start

    for seconds, path in results[: opts.top]:
        print(f"{seconds:6.2f}  {path}")
    over = [r for r in results if r[0] > opts.over]
    print(f"{len(results)} translation units, {len(over)} over {opts.over:g} s, "
          f"sum {sum(r[0] for r in results):.0f} s, wall {wall:.0f} s at -j{opts.jobs}")
    lines = world_lines(every)
    if lines is not None:
        print(f"platform/core/World.h alone: {lines} preprocessed lines")
    print(f"load: {os.getloadavg()[0]:.1f} {os.getloadavg()[1]:.1f} {os.getloadavg()[2]:.1f}")


if __name__ == "__main__":
    main()
