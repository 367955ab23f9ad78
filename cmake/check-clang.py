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
# costs about six times the batches (each file parses its headers again), so only the
# files that may lean on the files before them are parsed alone as well: those that name
# something declared at namespace scope by a file before them in the batch, or by a
# project header (source or build tree) that a file before them includes and they do
# not (a name after "." or "->" is a member's, and one after "std::" the standard
# library's: neither is looked up there). Which headers a file includes is read from the
# `#include` lines themselves, resolved through the command's include folders
# (conditions not evaluated, so a header included under any condition counts); what a
# file declares, from its unindented declarations (members are indented in this tree),
# class and type names (after an export macro such as ZMATH_API too) and macros. Such a
# file's batch is parsed without it. `--alone` parses every file on its own, as the fuzz
# build (cmake/run-fuzzers.sh, no batches) compiles them. Clang's precompiled headers
# (PrecompiledHeaders) spare the units the headers they all parse, and a target's batches
# of one command line are parsed as one unit where the same scan finds no file of a later
# batch leaning on the batches before it (Batches); where that unit fails, each batch is
# parsed again on its own for its diagnostics.
#
#   cmake/check-clang.py <build folder> [--jobs N] [--compiler clang++] [--alone]
import argparse
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import threading
from concurrent.futures import ThreadPoolExecutor

# GCC's options that clang does not know, and GCC's precompiled-header options (the
# precompiled header itself is GCC's: clang reads the header it was made from).
DROPPED = {"-fno-gnu-unique", "-Winvalid-pch"}
# What the project's CMakeLists.txt adds for a clang build, and the outputs' options
# that a check without output leaves unused.
ADDED = ["-fsyntax-only", "-Wno-overloaded-virtual", "-Wno-inconsistent-missing-override",
         "-Wno-unused-command-line-argument"]

# Names declared at namespace scope, roughly: after class, struct, enum and union (not a
# class only declared ahead), an alias's name (using Name =, typedef ... Name;), a macro,
# the function or constant of a line that starts unindented. Comments and strings are
# left out first.
DECLARED = re.compile(r"\b(?:class|struct|enum(?:\s+class)?|union)\s+(?:\[\[\w+\]\]\s+|alignas\s*\([^)]*\)\s+|[A-Z][A-Z0-9_]*_API\s+)?"
                      r"(\w+)\b(?!\s*;)"
                      r"|\busing\s+(\w+)\s*="
                      r"|\btypedef\b[^;{}]*?\b(\w+)\s*;"
                      r"|^[ \t]*#[ \t]*define[ \t]+(\w+)"
                      r"|^(?:[\w:<>,*&]+[ \t]+)+\**&?(\w+)[ \t]*\("
                      r"|^(?:inline\s+|static\s+|extern\s+)*(?:constexpr|const)\b[^;=(){}]*?\b(\w+)\s*(?:=|\{|\[)", re.M)
# Words that are no declared name.
KEYWORDS = {"void", "int", "bool", "char", "auto", "const", "constexpr", "static", "inline", "return", "if",
            "for", "while", "switch", "sizeof", "decltype", "operator", "template", "typename", "new", "delete"}
COMMENTS_AND_STRINGS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
# A name as it may be looked up at namespace scope: not a member named after "." or "->",
# nor a name of the standard library's ("std::").
WORD = re.compile(r"(?<![\w.])(?<!->)(?<!std::)[A-Za-z_]\w*")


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


class PrecompiledHeaders:
    """Clang's own precompiled headers (GCC's ".gch" beside the build's shared headers is no
    use to clang), each made once and read by every unit of the options it was made for:
    - the build's shared headers (GoogleTest's for the tests, Qt's for the editor), in
      place of the header the command includes;
    - for the other batches and the files GCC compiles on their own, the standard
      headers most files include (STANDARD), read before the unit. A file of a batch
      parsed alone never gets them: it must show that its own includes suffice. Where GCC
      compiles the unit as it is, that its own includes suffice is known already.
    A header is included from a file of its own, so that its "#pragma GCC system_header"
    keeps holding for what it includes.

    One precompiled header serves every unit whose options differ only in what the header
    does not read: the include folders (the shared headers are the system's, GoogleTest's,
    the standard library's, Qt's, found the same through any target's folders), the debug
    information, and the macros that no file the header reads names (a target's folders
    and files, its export macro). The files it reads are listed by clang's preprocessor
    first; the macros a file of them names are made the header's and key it. A shared
    header is known by its text, not its path: the targets that share GoogleTest's and
    Qt's headers share one. Clang checks the rest (the language, the macros the unit
    defines too) when it reads one."""

    STANDARD = ("algorithm", "functional", "map", "memory", "string", "vector")

    def __init__(self, folder):
        self.folder = folder
        self.made = {}
        self.read = {}
        self.texts = {}
        self.lock = threading.Lock()
        os.makedirs(self.folder, exist_ok=True)
        self.standard = os.path.join(self.folder, "standard.h")
        with open(self.standard, "w") as f:
            f.write("#pragma GCC system_header\n" + "".join("#include <%s>\n" % h for h in self.STANDARD))

    def command(self, command, source, folder, standard):
        """`command` (clang's, compiling `source` in `folder`) reading a precompiled header in place
        of the shared header it includes, when it includes one, else, with `standard`, reading
        the standard headers' first."""
        for i in range(len(command) - 3):
            if command[i:i + 3] == ["-Xclang", "-include", "-Xclang"] and command[i + 3].endswith("cmake_pch.hxx"):
                options = [option for option in command[:i] + command[i + 4:] if option != source]
                pch = self.made_for(os.path.join(folder, command[i + 3]), options, folder)
                if pch:
                    return command[:i] + ["-include-pch", pch] + command[i + 4:]
                return command
        if standard:
            pch = self.made_for(self.standard, [option for option in command if option != source], folder)
            if pch:
                return command[:1] + ["-include-pch", pch] + command[1:]
        return command

    def made_for(self, header, options, folder):
        """The precompiled `header` for a unit of `options` (its file left out), made the first
        time; "" where clang cannot make it."""
        with open(header, "rb") as f:
            text = hashlib.sha1(f.read()).hexdigest()
        macros = [option for option in options if is_macro(option)]
        rest = [option for option in options if not is_macro(option)]
        base = (text,) + tuple(option for option in without_include_folders(rest)
                               if not is_debug_option(option) and option not in ("-x", "c++-header"))
        read = []
        for _ in range(4):
            # The macros named by the files the header reads with the macros found so far;
            # a macro found can bring files that name more.
            files = self.files_read(base, header, rest + read, folder)
            if files is None:
                return ""
            found = [option for option in macros if self.names(files, macro_name(option))]
            if found == read:
                break
            read = found
        else:
            read = macros
        key = base + tuple(read)

        def make():
            path = os.path.join(self.folder, hashlib.sha1("\0".join(key).encode()).hexdigest()[:16] + ".pch")
            # The templates the header's code uses are instantiated once, in the
            # precompiled header, not again by every unit that reads it.
            made = [option for option in rest + read if option != "-fsyntax-only"] + ["-fpch-instantiate-templates"]
            run = subprocess.run(made + ["-x", "c++-header", self.wrapper(header), "-o", path],
                                 cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            return path if run.returncode == 0 else ""
        return self.once(self.made, key, make)

    def once(self, table, key, make):
        """`make()`, called once for `key` of `table` however many threads ask for it."""
        with self.lock:
            entry = table.get(key)
            if entry is None:
                entry = table[key] = {"lock": threading.Lock(), "done": False, "value": None}
        with entry["lock"]:
            if not entry["done"]:
                entry["value"] = make()
                entry["done"] = True
            return entry["value"]

    def wrapper(self, header):
        wrapper = os.path.join(self.folder, hashlib.sha1(header.encode()).hexdigest()[:16] + ".hxx")
        with self.lock:
            if not os.path.exists(wrapper):
                with open(wrapper, "w") as f:
                    f.write('#include "%s"\n' % header)
        return wrapper

    def files_read(self, base, header, options, folder):
        """The files `header` reads under `options` (its macros the last), listed once for each."""
        def listed():
            run = subprocess.run([option for option in options if option != "-fsyntax-only"]
                                 + ["-x", "c++-header", self.wrapper(header), "-M", "-MF", "-"],
                                 cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            files = run.stdout.replace("\\\n", " ").split(":", 1)[-1].split()
            return tuple(os.path.join(folder, f) for f in files) if run.returncode == 0 and files else None
        return self.once(self.read, base + tuple(option for option in options if is_macro(option)), listed)

    def names(self, files, name):
        """Whether one of `files` holds the word `name` (in its code or a comment: either way,
        the header's precompiled form is kept to the macro's value)."""
        word = re.compile(r"\b%s\b" % re.escape(name))
        for path in files:
            text = self.texts.get(path)
            if text is None:
                try:
                    with open(path, errors="replace") as f:
                        text = f.read()
                except OSError:
                    text = ""
                self.texts[path] = text
            if name in text and word.search(text):
                return True
        return False


def is_macro(option):
    return option.startswith(("-D", "-U")) and len(option) > 2


def macro_name(option):
    return re.match(r"\w*", option[2:]).group(0)


def is_debug_option(option):
    """The debug information's options, which a check without output does not use."""
    return option.startswith("-g")


def without_include_folders(options):
    """`options` without the folders headers are looked for in."""
    skip = False
    for option in options:
        if skip:
            skip = False
        elif option in ("-I", "-isystem", "-iquote", "-idirafter"):
            skip = True
        elif not option.startswith(("-I", "-isystem", "-iquote", "-idirafter")):
            yield option


def unity_members(entry):
    """The files a unity batch includes, in order; None for a file compiled apart."""
    path = os.path.join(entry["directory"], entry["file"])
    if "/Unity/unity_" not in path:
        return None
    with open(path) as f:
        return re.findall(r'^#include "([^"]+)"', f.read(), re.M)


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


class Sources:
    """What the project's files include, declare and name, read once each."""

    def __init__(self, project):
        self.project = project
        self.texts = {}
        self.declarations = {}
        self.closures = {}
        self.resolved = {}

    def code(self, path):
        text = self.texts.get(path)
        if text is None:
            try:
                with open(path, errors="replace") as f:
                    text = COMMENTS_AND_STRINGS.sub(" ", f.read())
            except OSError:
                text = ""
            self.texts[path] = text
        return text

    def declared(self, path):
        names = self.declarations.get(path)
        if names is None:
            names = {n for match in DECLARED.finditer(self.code(path)) for n in match.groups() if n} - KEYWORDS
            self.declarations[path] = names
        return names

    def words(self, path):
        return set(WORD.findall(self.code(path)))

    def includes(self, path, folders):
        """The project's headers that `path` includes, directly or not, through `folders`."""
        key = (path, folders)
        found = self.closures.get(key)
        if found is not None:
            return found
        found = set()
        self.closures[key] = found  # a header that includes itself ends here
        with_quotes = (os.path.dirname(path),) + folders
        for kind, name in INCLUDE.findall(self.code_with_includes(path)):
            header = self.resolve(name, with_quotes if kind == '"' else folders)
            if header and header.startswith(self.project):
                found.add(header)
                found |= self.includes(header, folders)
        return found

    def resolve(self, name, folders):
        """The file `name` names in the first of `folders` that has it."""
        key = (name, folders)
        if key not in self.resolved:
            self.resolved[key] = None
            for folder in folders:
                candidate = os.path.join(folder, name)
                if os.path.isfile(candidate):
                    self.resolved[key] = os.path.realpath(candidate)
                    break
        return self.resolved[key]

    def code_with_includes(self, path):
        # The include lines are read before comments go, which would take the quotes.
        try:
            with open(path, errors="replace") as f:
                return re.sub(r"/\*.*?\*/|//[^\n]*", " ", f.read(), flags=re.S)
        except OSError:
            return ""


def include_folders(entry):
    arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    folders = []
    for i, argument in enumerate(arguments):
        for flag in ("-I", "-isystem", "-iquote"):
            if argument == flag and i + 1 < len(arguments):
                folders.append(arguments[i + 1])
            elif argument.startswith(flag) and len(argument) > len(flag) and flag == "-I":
                folders.append(argument[2:])
    return tuple(os.path.realpath(os.path.join(entry["directory"], f)) for f in folders)


def leaning(sources, entry, members):
    """The files of a batch that name something a file before them brings in and they do
    not: a namespace-scope declaration of that file or of a project header it includes."""
    folders = include_folders(entry)
    risky = []
    seen_headers = set()
    seen_names = set()
    for index, member in enumerate(members):
        own = sources.includes(member, folders)
        if index:
            brought = set(seen_names)
            for header in seen_headers - own:
                brought |= sources.declared(header)
            if brought:
                mine = sources.declared(member)
                for header in own:
                    mine |= sources.declared(header)
                if (sources.words(member) & brought) - mine:
                    risky.append(member)
        seen_headers |= own
        seen_names |= sources.declared(member)
    return risky


class Batches:
    """The batches of a target that share its command line, parsed as one unit where no file
    of a later batch may lean on the batches before it (the same scan as within a batch):
    the project's headers they share are parsed once instead of once a batch. Each batch
    keeps the files before it that it had, and no file sees more of what it names."""

    def __init__(self, sources, folder):
        self.sources = sources
        self.folder = folder
        self.groups = {}
        self.done = []
        self.count = 0

    def add(self, entry, source, label, members):
        self.count += 1
        arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        key = (os.path.dirname(entry["file"]), entry["directory"],
               tuple(a for a in arguments if a != entry["file"] and not a.endswith(".o")))
        group = self.groups.get(key)
        if group is not None:
            together = group["members"] + members
            if not set(leaning(self.sources, entry, together)) & set(members):
                group["members"] = together
                group["parts"].append((source, label))
                return
            self.done.append(group)
        self.groups[key] = {"entry": entry, "members": list(members), "parts": [(source, label)]}

    def units(self):
        runs = []
        for group in self.done + list(self.groups.values()):
            entry, parts = group["entry"], group["parts"]
            if len(parts) == 1:
                runs.append((entry, parts[0][0], parts[0][1], True))
                continue
            source = os.path.join(self.folder, "%s_batches.cxx" % hashlib.sha1(parts[0][0].encode()).hexdigest()[:16])
            with open(source, "w") as f:
                f.write("".join('#include "%s"\n' % member for member in group["members"]))
            runs.append((entry, source, "%s and %d batches after it" % (parts[0][1], len(parts) - 1), True, parts))
        return runs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--compiler", default="clang++")
    parser.add_argument("--alone", action="store_true", help="parse every file of every batch on its own")
    options = parser.parse_args()
    with open(os.path.join(options.build, "compile_commands.json")) as f:
        entries = [e for e in json.load(f) if e["file"].endswith((".cpp", ".cxx", ".cc"))]
    project = (source_folder(options.build) + os.sep, os.path.realpath(options.build) + os.sep)
    sources = Sources(project)

    folder = os.path.join(os.path.realpath(options.build), "clang-check-pch")
    shutil.rmtree(folder, ignore_errors=True)
    precompiled = PrecompiledHeaders(folder)
    units = []
    alone = 0
    merged = Batches(sources, folder)
    for entry in entries:
        members = unity_members(entry)
        if members is None:
            units.append((entry, entry["file"], entry["file"], True))
            continue
        chosen = members if options.alone else leaning(sources, entry, members)
        alone += len(chosen)
        units += [(entry, member, "%s (on its own)" % member, False) for member in chosen]
        # A file parsed alone shows clang's diagnostics of its code there; the batch is
        # parsed without it, in its order. A file after it that needed it does not
        # compile on its own either.
        rest = [member for member in members if member not in chosen]
        if len(rest) == len(members):
            merged.add(entry, entry["file"], entry["file"], rest)
        elif rest:
            batch = os.path.join(folder, "%s_%s" % (hashlib.sha1(entry["file"].encode()).hexdigest()[:16],
                                                    os.path.basename(entry["file"])))
            with open(batch, "w") as f:
                f.write("".join('#include "%s"\n' % member for member in rest))
            merged.add(entry, batch, "%s (without the files parsed alone)" % entry["file"], rest)
    runs = merged.units() + units

    def parse(entry, source, as_built):
        command = precompiled.command(clang_command(entry, options.compiler, source), source, entry["directory"],
                                      as_built)
        run = subprocess.run(command, cwd=entry["directory"],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return run.returncode, run.stdout

    def check(run):
        """The failures of `run`: a unit, or batches parsed as one. Where batches parsed as one
        fail, each is parsed again on its own, for the diagnostics of its own unit."""
        entry, source, label, as_built = run[:4]
        code, output = parse(entry, source, as_built)
        if code == 0:
            return []
        if len(run) == 4:
            return [(label, output)]
        failures = []
        for part_source, part_label in run[4]:
            code, output = parse(entry, part_source, True)
            if code != 0:
                failures.append((part_label, output))
        return failures

    failed = 0
    with ThreadPoolExecutor(options.jobs) as pool:
        for failures in pool.map(check, runs):
            for label, output in failures:
                failed += 1
                sys.stdout.write("clang: %s\n%s" % (label, output))
    units += [None] * merged.count
    summary = "%d translation units (%d of them files of a batch on their own)" % (len(units), alone)
    if failed:
        print("clang (%s): %d of %s do not compile" % (options.compiler, failed, summary))
    else:
        print("clang (%s): all %s compile" % (options.compiler, summary))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
