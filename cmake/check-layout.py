#!/usr/bin/env python3
# Checks the layout of the tree (it runs no test):
#   formatting   every C++ file is as clang-format (.clang-format) writes it
#   folders      no folder of code or tests (headers under include/ aside) holds more
#                than 40 files directly: larger ones are grouped into feature sub-folders
#   index        every source file over 500 lines starts with a comment (what is where)
#   prefixes     each include folder <library>/include/<prefix>/ belongs to one library
#   floors       no include runs up a floor: a library's code and headers include only
#                headers of libraries it reaches through its LINKS and USES, and no two
#                libraries reach each other
#   page         the library map of docs/CONVENTIONS.md (floors and table) is the one the
#                configure step made from the build's graph (cmake/conventions_map.py)
# The library graph comes from a configured build (<build>/layout/libraries.txt, written
# by cmake/ZTargets.cmake).
#
#   cmake/check-layout.py <build folder>           check everything
#   cmake/check-layout.py <build folder> --skip-format
#   cmake/check-layout.py --apply-format           format the tree in place
# Files that start with "// Generated" are neither formatted nor checked for an index.
import argparse
import os
import re
import subprocess
import sys

# The library map's maker is imported from beside this file; no byte code is left there.
sys.dont_write_bytecode = True
import conventions_map  # noqa: E402
from conventions_map import library_graph  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")
INDEXED_SUFFIXES = SOURCE_SUFFIXES + (".y", ".l")
MAX_FLAT_FILES = 40
INDEX_LINES = 500
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def tracked_files():
    out = subprocess.check_output(["git", "ls-files", "-z"], cwd=ROOT)
    return [f for f in out.decode().split("\0") if f and os.path.isfile(os.path.join(ROOT, f))]


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
        return f.read()


def generated(text):
    return text.startswith("// Generated")


def formatted_files(files):
    return [f for f in files if f.endswith(SOURCE_SUFFIXES) and not generated(read(f))]


def check_format(files, problems):
    sources = formatted_files(files)
    for start in range(0, len(sources), 200):
        batch = sources[start:start + 200]
        run = subprocess.run(["clang-format", "--dry-run", "--Werror", "--style=file"] + batch,
                             cwd=ROOT, capture_output=True, text=True)
        if run.returncode != 0:
            reported = sorted({line.split(":")[0] for line in run.stderr.splitlines() if ": error:" in line})
            for path in reported or batch:
                problems.append("formatting: %s is not as clang-format writes it" % path)


def check_code_folders(files, problems):
    counts = {}
    for f in files:
        parts = f.split("/")
        # Every folder of code and tests; a library's public headers (include/) are its
        # interface, listed where their users find them.
        if "include" not in parts[:-1] and f.endswith((".cpp", ".h", ".c")):
            folder = "/".join(parts[:-1])
            counts[folder] = counts.get(folder, 0) + 1
    for folder, count in sorted(counts.items()):
        if count > MAX_FLAT_FILES:
            problems.append("folders: %s holds %d files; group them into feature sub-folders" % (folder, count))


def check_index_comments(files, problems):
    for f in files:
        if not f.endswith(INDEXED_SUFFIXES):
            continue
        text = read(f)
        if text.count("\n") <= INDEX_LINES or generated(text):
            continue
        first = text.lstrip("\n").split("\n", 1)[0].lstrip()
        if not (first.startswith("//") or first.startswith("/*")):
            problems.append("index: %s has %d lines and starts with no index comment" % (f, text.count("\n")))


def read_libraries(build):
    libraries = conventions_map.read_libraries(build)
    if libraries is None:
        sys.exit("check-layout: %s is missing: configure the build first"
                 % os.path.join(build, "layout", "libraries.txt"))
    return libraries


def library_uses(libraries):
    """Library to library: every library a library's headers or code name, but for code
    built into a library (a static library that the library links), which may use the
    headers of the library it is built into."""
    uses = {}
    for lib in libraries.values():
        named = {d[: -len("_interfaces")] if d.endswith("_interfaces") else d for d in lib.interface + lib.code}
        uses[lib.name] = {n for n in named if n in libraries and n != lib.name}
    for lib in libraries.values():
        if lib.kind == "static":
            uses[lib.name] = {n for n in uses[lib.name] if lib.name not in libraries[n].code}
    return uses


def find_cycle(edges):
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def reachable(edges, start):
    seen, todo = {start}, [start]
    while todo:
        for nxt in edges.get(todo.pop(), ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    return seen


def owner_folders(libraries):
    """Library folders, longest first, so that a nested library (scene/renderables)
    owns its files before the one around it (scene)."""
    return sorted(((lib.folder + "/", lib) for lib in libraries.values()), key=lambda x: -len(x[0]))


def file_node(folders, path):
    """The node a file of a library's code or headers belongs to, or None for tests,
    benchmarks, tools and programs."""
    for prefix, lib in folders:
        if path.startswith(prefix):
            first = path[len(prefix):].split("/", 1)[0]
            if first == "include":
                return lib.name + "_interfaces" if lib.kind == "engine" else lib.name
            if first in ("tests", "testing", "bench", "fuzz", "tools", "host", "demo") or first.endswith("_tests"):
                return None
            if "/" not in path[len(prefix):] and not path.endswith(SOURCE_SUFFIXES):
                return None
            return lib.name
    return None


def check_floors(files, libraries, problems):
    folders = owner_folders(libraries)
    headers = {}
    prefix_owner = {}
    for f in files:
        if "/include/" not in f:
            continue
        lib_folder, rest = f.split("/include/", 1)
        owner = next((lib for prefix, lib in folders if lib_folder + "/" == prefix), None)
        if owner is None:
            continue
        headers[rest] = f
        prefix = rest.split("/", 1)[0] if "/" in rest else rest
        prefix_owner.setdefault(prefix, set()).add(owner.name)
    for prefix, owners in sorted(prefix_owner.items()):
        if len(owners) > 1:
            problems.append("prefixes: include/%s/ is used by %s" % (prefix, ", ".join(sorted(owners))))

    edges = library_graph(libraries)
    cycle = find_cycle(edges) or find_cycle(library_uses(libraries))
    if cycle:
        problems.append("floors: the libraries use each other: %s" % " -> ".join(cycle))
    reach = {node: reachable(edges, node) for node in edges}

    for f in files:
        if not f.endswith(SOURCE_SUFFIXES + (".y", ".l")):
            continue
        node = file_node(folders, f)
        if node is None:
            continue
        for quote, included in INCLUDE.findall(read(f)):
            if quote == '"' and os.path.exists(os.path.join(ROOT, os.path.dirname(f), included)):
                continue
            header = headers.get(included)
            if header is None:
                continue
            target = file_node(folders, header)
            if target is None or target == node or target in reach[node]:
                continue
            problems.append("floors: %s includes %s (%s), which %s does not reach through LINKS/USES"
                            % (f, included, target, node))


def check_page(build, problems):
    """The page's library map is the one the configure step made from the build's graph."""
    page = conventions_map.page_part(read(conventions_map.PAGE))
    made = os.path.join(build, conventions_map.MAP_FILE)
    if page is None:
        problems.append("page: %s has no library map" % conventions_map.PAGE)
    elif not os.path.isfile(made):
        problems.append("page: %s is missing: configure the build again" % made)
    elif page != read(made):
        problems.append("page: the library map of %s is not the build's (%s): run"
                        " cmake/conventions_map.py %s --update" % (conventions_map.PAGE, made, build))


def main():
    parser = argparse.ArgumentParser(description="Checks the layout of the tree.")
    parser.add_argument("build", nargs="?", help="a configured build folder")
    parser.add_argument("--skip-format", action="store_true", help="leave out the formatting check")
    parser.add_argument("--apply-format", action="store_true", help="format the tree in place and stop")
    args = parser.parse_args()

    files = tracked_files()
    if args.apply_format:
        sources = formatted_files(files)
        for start in range(0, len(sources), 200):
            subprocess.check_call(["clang-format", "-i", "--style=file"] + sources[start:start + 200], cwd=ROOT)
        return 0
    if not args.build:
        parser.error("the build folder is needed")

    libraries = read_libraries(os.path.abspath(args.build))
    problems = []
    if not args.skip_format:
        check_format(files, problems)
    check_code_folders(files, problems)
    check_index_comments(files, problems)
    check_floors(files, libraries, problems)
    check_page(os.path.abspath(args.build), problems)
    for problem in problems:
        print(problem)
    print("check-layout: %d problem(s)" % len(problems) if problems else "check-layout: the layout is sound")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
