#!/usr/bin/env python3
# Checks that the tree compiles with clang as well as with GCC, and that every file
# compiles on its own, not only inside its unity batch. It reads a configured and built
# GCC build's compile_commands.json (each target's unity batches and its files compiled
# apart, the generated sources among them) and has clang parse and type-check them
# (-fsyntax-only, with the warnings the build makes errors, as a clang build sets them),
# so that what clang alone refuses (a structured binding captured in a lambda before
# clang 16, a name two-phase lookup does not find, a warning only clang gives) fails the
# test command. No code is generated.
#
# A file of a batch sees what the files before it declare. Parsing every file alone
# costs about six times the batches (each file parses its headers again), so the check
# proves it more cheaply:
# - clang parses each batch with its files in reverse order. GCC's build compiled them
#   in order, so a name a file takes from one other file of its batch (a constant or a
#   helper defined in that file, a header only that file includes) is missing in one of
#   the two orders;
# - what both orders can hide is a header that files both before and after a file
#   include and that file does not: each file's own headers are listed by clang's
#   preprocessor (a fraction of a parse), and a file that lacks one of the project's
#   headers (source or build tree) that its batch includes on both sides of it is parsed
#   on its own as well.
# A name declared in two different headers, one on each side, can still slip through;
# `--alone` parses every file on its own (the whole proof, at the full price), as the
# fuzz build (cmake/run-fuzzers.sh, no batches) compiles them.
#
#   cmake/check-clang.py <build folder> [--jobs N] [--compiler clang++] [--alone]
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# GCC's options that clang does not know, and GCC's precompiled-header options (the
# precompiled header itself is GCC's: clang reads the header it was made from).
DROPPED = {"-fno-gnu-unique", "-Winvalid-pch"}
# What the project's CMakeLists.txt adds for a clang build, and the outputs' options
# that a check without output leaves unused.
ADDED = ["-Wno-overloaded-virtual", "-Wno-inconsistent-missing-override",
         "-Wno-unused-command-line-argument"]


def source_folder(build):
    """The build's source tree (its CMake cache names it), else the tree of this script."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    return os.path.realpath(line.split("=", 1)[1].strip())
    except OSError:
        pass
    return os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def clang_command(entry, compiler, source):
    """The entry's compile command for clang, without outputs, compiling `source`."""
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
        command.append(source if argument == entry["file"] else argument)
    return command + ADDED


def unity_members(entry):
    """The files a unity batch includes, in order; None for a file compiled apart."""
    path = os.path.join(entry["directory"], entry["file"])
    if "/Unity/unity_" not in path:
        return None
    with open(path) as f:
        return re.findall(r'^#include "([^"]+)"', f.read(), re.M)


class Check:
    def __init__(self, options):
        self.options = options
        self.scratch = tempfile.mkdtemp(prefix="check-clang-", dir=options.build)
        self.project = (source_folder(options.build) + os.sep, os.path.realpath(options.build) + os.sep)

    def run(self, command, cwd):
        return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def parse(self, entry, source, label):
        """(label, return code, output) of clang's parse of `source` with the entry's options."""
        run = self.run(clang_command(entry, self.options.compiler, source) + ["-fsyntax-only"], entry["directory"])
        return label, run.returncode, run.stdout

    def parse_reversed(self, entry, members, index):
        path = os.path.join(self.scratch, "batch_%d.cxx" % index)
        with open(path, "w") as f:
            f.writelines('#include "%s"\n' % member for member in reversed(members))
        return self.parse(entry, path, "%s (its files in reverse order)" % entry["file"])

    def project_headers(self, entry, member):
        """The project's headers (source or build tree) that `member` includes, directly or not."""
        command = clang_command(entry, self.options.compiler, member) + ["-E", "-H", "-o", os.devnull]
        run = subprocess.run(command, cwd=entry["directory"], stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
        headers = set()
        for line in run.stderr.splitlines():
            found = re.match(r"^\.+ (.*)$", line)
            if found:
                path = os.path.realpath(os.path.join(entry["directory"], found.group(1)))
                if path.startswith(self.project):
                    headers.add(path)
        return headers


# What a header declares at namespace scope, roughly: the names after class, struct,
# enum, union, using, typedef and #define (not a class only declared ahead), and the
# names of the functions and constants declared on lines that start unindented
# (members are indented in this tree). Comments and strings are left out first.
DECLARED = re.compile(r"\b(?:class|struct|enum(?:\s+class)?|union|using(?!\s+namespace)|typedef\s+[\w:<>,\s*&]+?|#\s*define)"
                      r"\s+(\w+)(?!\s*;)"
                      r"|^(?:[\w:<>,*&]+[ \t]+)+\**&?(\w+)[ \t]*\("
                      r"|^(?:inline\s+|static\s+|extern\s+)*(?:constexpr|const)\b[^;=(){}]*?\b(\w+)\s*(?:=|\{|\[)", re.M)
COMMENTS_AND_STRINGS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
WORD = re.compile(r"[A-Za-z_]\w*")
_declared = {}


def code_of(path):
    try:
        with open(path, errors="replace") as f:
            return COMMENTS_AND_STRINGS.sub(" ", f.read())
    except OSError:
        return ""


def declared(header):
    names = _declared.get(header)
    if names is None:
        names = {n for match in DECLARED.finditer(code_of(header)) for n in match.groups() if n}
        _declared[header] = names
    return names


def words(path):
    return set(WORD.findall(code_of(path)))


def at_risk(members, member_headers):
    """The files that may take a declaration from a project header that files on both sides
    of them include and they do not: they lack such a header and name what it declares
    (and none of their own headers declares)."""
    count = len(member_headers)
    before = [set()]
    for headers in member_headers[:-1]:
        before.append(before[-1] | headers)
    after = [set()]
    for headers in reversed(member_headers[1:]):
        after.append(after[-1] | headers)
    after.reverse()
    risky = []
    for i in range(count):
        lacking = (before[i] & after[i]) - member_headers[i]
        if not lacking:
            continue
        used = words(members[i])
        for header in member_headers[i]:
            used -= declared(header)
        if any(used & declared(header) for header in lacking):
            risky.append(i)
    return risky


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--compiler", default="clang++")
    parser.add_argument("--alone", action="store_true", help="parse every file of every batch on its own")
    options = parser.parse_args()
    with open(os.path.join(options.build, "compile_commands.json")) as f:
        entries = [e for e in json.load(f) if e["file"].endswith((".cpp", ".cxx", ".cc"))]
    check = Check(options)
    batches = [(entry, unity_members(entry)) for entry in entries]

    results = []
    alone = []
    with ThreadPoolExecutor(options.jobs) as pool:
        jobs = []
        listings = []
        for index, (entry, members) in enumerate(batches):
            if members is None:
                jobs.append(pool.submit(check.parse, entry, entry["file"], entry["file"]))
            elif options.alone:
                alone += [(entry, member) for member in members]
            else:
                jobs.append(pool.submit(check.parse_reversed, entry, members, index))
                listings.append((entry, members, [pool.submit(check.project_headers, entry, m) for m in members]))
        for entry, members, headers in listings:
            alone += [(entry, members[i]) for i in at_risk(members, [h.result() for h in headers])]
        jobs += [pool.submit(check.parse, entry, member, "%s (on its own)" % member) for entry, member in alone]
        results = [job.result() for job in jobs]

    failed = 0
    for label, code, output in results:
        if code != 0:
            failed += 1
            sys.stdout.write("clang: %s\n%s" % (label, output))
    subprocess.run(["rm", "-rf", check.scratch])
    summary = "%d translation units, of them %d files on their own" % (len(results), len(alone))
    if failed:
        print("clang (%s): %d of %s do not compile" % (options.compiler, failed, summary))
    else:
        print("clang (%s): all %s compile" % (options.compiler, summary))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
