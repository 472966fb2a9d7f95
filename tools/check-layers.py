#!/usr/bin/env python3
"""Checks that the sources keep to the folder layers of README.md.

The README's table under "How the code is laid out" is the rule: each row names one or more folders
(first column) and the folders they may include from (last column). This script reads every
#include "..." of the program's sources and fails when

  - a source lies in a folder the table does not name,
  - a folder includes from a folder its row does not list,
  - the folders include one another in a cycle (in the table or in the sources),
  - a file of the core library includes a header of the gui library (CMakeLists.txt's lists),
  - the README's picture of the layers is not the one the table gives (--picture prints it).

A folder's ui/ subfolders belong to it. tests/, bench/, fuzz/ and tools/ may use every folder and are
not checked. Run from anywhere: tools/check-layers.py [--root DIR] [--graph] [--picture]
"""

import argparse
import pathlib
import re
import subprocess
import sys

TABLE_HEADER = re.compile(r"^\|\s*Folder\s*\|.*\|\s*It may use\s*\|\s*$")
PICTURE_START = "<!-- layers picture: tools/check-layers.py --picture -->"
UNCHECKED = ("tests/", "bench/", "fuzz/", "tools/", "build")
EVERY_FOLDER_ABOVE = "every folder above"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table(readme):
    """Returns (rows, order): rows maps each folder to the set it may use; order is the table's order."""
    lines = readme.read_text(encoding="utf-8").splitlines()
    start = next((i for i, line in enumerate(lines) if TABLE_HEADER.match(line)), None)
    if start is None:
        sys.exit(f"layers: no table with the header '| Folder | ... | It may use |' in {readme}")
    rows, order = {}, []
    for line in lines[start + 2:]:
        if not line.startswith("|"):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        folders = re.findall(r"`([^`]+/)`", cells[0])
        uses = set(re.findall(r"`([^`]+/)`", cells[-1]))
        if EVERY_FOLDER_ABOVE in cells[-1]:
            uses |= set(order)
        for folder in folders:
            rows[folder] = uses - {folder}
            order.append(folder)
    return rows, order


def listed_sources(root):
    """The files of each library as CMakeLists.txt lists them: (core, gui)."""
    text = (root / "CMakeLists.txt").read_text(encoding="utf-8")

    def listed(name):
        match = re.search(r"set\(%s\n(.*?)\n\)" % name, text, re.S)
        return set(match.group(1).split()) if match else set()

    return listed("core_sources"), listed("gui_sources")


def folder_of(path):
    """The table's name of the folder a source lies in: its directory without ui/ parts."""
    parts = [p for p in pathlib.PurePosixPath(path).parent.parts if p != "ui"]
    return "/".join(parts) + "/" if parts else "./"


def includes(root, sources):
    """Yields (source, included) for every quoted include that names a file of the tree."""
    for source in sources:
        for line in (root / source).read_text(encoding="utf-8", errors="replace").splitlines():
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            for candidate in (name, str(pathlib.PurePosixPath(source).parent / name)):
                if (root / candidate).is_file():
                    yield source, candidate
                    break


def source_files(root):
    """The tree's C++ files: git's list where the tree is a checkout, else a walk that skips build folders."""
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "-co", "--exclude-standard", "*.cpp", "*.h"],
                            capture_output=True, text=True)
    if listed.returncode == 0:
        return listed.stdout.split()
    files = []
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root)
        if path.suffix not in (".cpp", ".h") or relative.parts[0].startswith("."):
            continue
        if any((root / pathlib.Path(*relative.parts[:i]) / "CMakeCache.txt").is_file()
               for i in range(1, len(relative.parts))):
            continue
        files.append(relative.as_posix())
    return files


def find_cycle(graph):
    """A cycle of the graph as a list of nodes (first == last), or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def picture(rows, order):
    """The layers from the top down: a folder stands one line above the highest folder it may use."""
    level = {}

    def height(folder):
        if folder not in level:
            level[folder] = 1 + max((height(u) for u in rows.get(folder, ()) if u in rows), default=-1)
        return level[folder]

    for folder in order:
        height(folder)
    lines = []
    for h in range(max(level.values()), -1, -1):
        lines.append("   ".join(f for f in order if level[f] == h))
    return "\n".join(lines)


def readme_picture(readme):
    lines = readme.read_text(encoding="utf-8").splitlines()
    if PICTURE_START not in lines:
        return None
    i = lines.index(PICTURE_START) + 1
    if i >= len(lines) or not lines[i].startswith("```"):
        return None
    end = next((j for j in range(i + 1, len(lines)) if lines[j].startswith("```")), len(lines))
    return "\n".join(lines[i + 1:end])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent, type=pathlib.Path)
    parser.add_argument("--graph", action="store_true", help="print the folder graph the sources make")
    parser.add_argument("--picture", action="store_true", help="print the picture of the layers for the README")
    args = parser.parse_args()
    root = args.root.resolve()
    readme = root / "README.md"
    rows, order = read_table(readme)
    if args.picture:
        if find_cycle(rows):
            sys.exit("layers: the README's table lets folders use one another in a cycle: no picture")
        print(picture(rows, order))
        return 0

    files = source_files(root)
    sources = [f for f in files if not f.startswith(UNCHECKED) and (root / f).is_file()]
    core, gui = listed_sources(root)
    problems = []

    for folder in sorted({folder_of(s) for s in sources} - set(rows)):
        problems.append(f"{folder} holds sources but has no row in the README's table of folders")
    for folder, uses in rows.items():
        for used in sorted(uses - set(rows)):
            problems.append(f"{folder} may use {used}, which has no row of its own in the README's table")

    table_cycle = find_cycle(rows)
    if table_cycle:
        problems.append("the README's table lets folders use one another in a cycle: " + " -> ".join(table_cycle))

    graph, witnesses = {}, {}
    for source, included in includes(root, sources):
        if included.startswith(UNCHECKED):
            continue
        a, b = folder_of(source), folder_of(included)
        if source in core and included in gui:
            problems.append(f"{source} includes {included}: the core library may not include the gui library")
        if a == b:
            continue
        graph.setdefault(a, set()).add(b)
        witnesses.setdefault((a, b), f"{source} -> {included}")
        if a in rows and b not in rows.get(a, ()):
            problems.append(f"{source} includes {included}: {a} may not use {b} (README.md, \"It may use\")")

    cycle = find_cycle(graph)
    if cycle:
        steps = "; ".join(witnesses[(x, y)] for x, y in zip(cycle, cycle[1:]))
        problems.append("the folders include one another in a cycle: " + " -> ".join(cycle) + f" ({steps})")

    expected = None if table_cycle else picture(rows, order)
    if expected is not None and readme_picture(readme) != expected:
        problems.append(f"the README's picture of the layers (after '{PICTURE_START}') is not the table's:\n"
                        + expected)

    if args.graph:
        for a in sorted(graph):
            print(f"{a} -> {' '.join(sorted(graph[a]))}")
    for problem in dict.fromkeys(problems):
        print(f"layers: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"layers: {len(sources)} sources in {len({folder_of(s) for s in sources})} folders keep to the README's table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
