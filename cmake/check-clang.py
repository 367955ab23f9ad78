#!/usr/bin/env python3
# Checks that the tree compiles with clang as well as with GCC: every C++ translation
# unit of a configured and built GCC build (its compile_commands.json: each target's
# unity batches and its files compiled apart, the generated sources among them) is
# parsed and type-checked by clang (-fsyntax-only, with the warnings the build makes
# errors, as a clang build sets them), so that what clang alone refuses (a structured
# binding captured in a lambda before clang 16, a name two-phase lookup does not find,
# a warning only clang gives) fails the test command. No code is generated, so the
# check costs a fraction of a second build; the sanitizers' and code generation's own
# differences are not checked.
#
#   cmake/check-clang.py <build folder> [--jobs N] [--compiler clang++]
import argparse
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# GCC's options that clang does not know, and GCC's precompiled-header options (the
# precompiled header itself is GCC's: clang reads the header it was made from).
DROPPED = {"-fno-gnu-unique", "-Winvalid-pch"}
# What the project's CMakeLists.txt adds for a clang build, and the outputs' options
# that a check without output leaves unused.
ADDED = ["-fsyntax-only", "-Wno-overloaded-virtual", "-Wno-inconsistent-missing-override",
         "-Wno-unused-command-line-argument"]


def clang_command(entry, compiler):
    arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    command = [compiler]
    skip = False
    for i, argument in enumerate(arguments[1:], 1):
        if skip:
            skip = False
            continue
        if argument in DROPPED:
            continue
        if argument in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if argument in ("-MD", "-MMD", "-c"):
            continue
        if argument == "-include":
            # Straight to the compiler proper: clang's driver would take GCC's
            # precompiled header beside the file (".gch") for one of its own.
            command += ["-Xclang", "-include", "-Xclang", arguments[i + 1]]
            skip = True
            continue
        command.append(argument)
    return command + ADDED


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--compiler", default="clang++")
    options = parser.parse_args()
    with open(os.path.join(options.build, "compile_commands.json")) as f:
        entries = [e for e in json.load(f) if e["file"].endswith((".cpp", ".cxx", ".cc"))]

    def check(entry):
        run = subprocess.run(clang_command(entry, options.compiler), cwd=entry["directory"],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return entry["file"], run.returncode, run.stdout

    failed = 0
    with ThreadPoolExecutor(options.jobs) as pool:
        for file, code, output in pool.map(check, entries):
            if code != 0:
                failed += 1
                sys.stdout.write("clang: %s\n%s" % (file, output))
    print("clang (%s): %d of %d translation units do not compile" % (options.compiler, failed, len(entries))
          if failed else "clang (%s): all %d translation units compile" % (options.compiler, len(entries)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
