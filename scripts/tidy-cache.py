#!/usr/bin/env python3
"""Which sources clang-tidy must read again, and a record of the ones it passed.

clang-tidy's verdict on a file depends only on what the compiler sees of it: the file with every
header it includes, the compile command, the checks in .clang-tidy and clang-tidy itself. This
script keys each source on exactly that (the file preprocessed by clang with its command from
compile_commands.json, the tree's own path taken out so another clone at another path matches, the
command, .clang-tidy and `clang-tidy --version`) and keeps the keys of files that passed in a
folder, the machine's cache. A file whose key is there passed before as it is now; any change to
it, to a header it reads, to its flags or to the checks is a new key, and clang-tidy reads it again.

  scripts/tidy-cache.py todo   --build DIR --cache DIR [--jobs N] FILE...  # prints the files to check
  scripts/tidy-cache.py passed --build DIR --cache DIR FILE...             # records them as passed

`todo` writes the keys it made beside the cache (keys.json) for `passed` to record.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import shlex
import subprocess
import sys


def compile_commands(build):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        return {os.path.realpath(e["file"]): e for e in json.load(f)}


def preprocess_arguments(entry):
    """The entry's compile command as a clang preprocessor run to stdout."""
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    out = ["clang++"]
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-c"):
            skip = a == "-o"
            continue
        out.append(a)
    return out + ["-E", "-Wno-unknown-warning-option"]


def key(root, entry, common):
    result = subprocess.run(preprocess_arguments(entry), cwd=entry["directory"], capture_output=True, check=False)
    if result.returncode != 0:
        return None  # clang-tidy reads it and says why
    h = hashlib.sha256(common)
    h.update(entry.get("command", " ".join(entry.get("arguments", []))).replace(root, "@").encode())
    h.update(result.stdout.replace(root.encode(), b"@"))
    return h.hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["todo", "passed"])
    parser.add_argument("--build", required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("files", nargs="*")
    args = parser.parse_intermixed_args()
    root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    keys_file = os.path.join(args.build, "tidy-keys.json")

    if args.mode == "passed":
        with open(keys_file, encoding="utf-8") as f:
            keys = json.load(f)
        os.makedirs(args.cache, exist_ok=True)
        for name in args.files:
            k = keys.get(os.path.realpath(name))
            if k:
                with open(os.path.join(args.cache, k), "w", encoding="utf-8") as f:
                    f.write(os.path.relpath(os.path.realpath(name), root) + "\n")
        return 0

    with open(os.path.join(root, ".clang-tidy"), "rb") as f:
        common = f.read()
    common += subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
    entries = compile_commands(args.build)
    files = [os.path.realpath(f) for f in args.files]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        made = dict(zip(files, pool.map(lambda f: key(root, entries[f], common) if f in entries else None, files)))
    with open(keys_file, "w", encoding="utf-8") as f:
        json.dump({f: k for f, k in made.items() if k}, f)
    for f in files:
        k = made[f]
        if not k or not os.path.exists(os.path.join(args.cache, k)):
            print(f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
