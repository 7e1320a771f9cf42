#!/usr/bin/env python3
"""Checks that every #include in src/ follows the layers' arrows.

    check_include_arrows.py LAYERS_FILE

LAYERS_FILE, written by tests/layers/CMakeLists.txt, names each library of src/, its folder and
its sources, headers included: that is where each file's layer comes from. The arrows between
the libraries are the design's and are kept here, apart from the build, so that a link added to
the build by mistake does not make a wrong include pass. Prints one line per wrong include,
naming file, line and include, and exits 1 when there is any; files of src/ that no library
lists fail too, since their layer is unknown.
"""

import pathlib
import re
import sys

# Which library may include which, directly; a library may also use whatever those may use.
ARROWS = {
    "tintaro_base": [],
    "tintaro_controls": ["tintaro_base"],
    "tintaro_system": ["tintaro_base"],
    "tintaro_engine": ["tintaro_base"],
    "tintaro_ui": ["tintaro_engine", "tintaro_controls", "tintaro_system"],
    "tintaro_app": ["tintaro_ui"],
    "tintaro": ["tintaro_app"],
    "tintaro_qt_views": ["tintaro_controls"],
    "tintaro-qt": ["tintaro_qt_views"],
}

# Within the engine the gradient comes first: the writers use gradients, never the other way.
FORBIDDEN_FOLDERS = [("gradient/", "output/")]

# The toolkit belongs to the window module alone, so that a job never loads it.
QT_LIBRARIES = {"tintaro_qt_views", "tintaro-qt"}
QT_HEADER = re.compile(r"^Q[A-Za-z]|^Qt[A-Za-z]*/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def reachable(library):
    seen = set()
    todo = [library]
    while todo:
        for used in ARROWS.get(todo.pop(), []):
            if used not in seen:
                seen.add(used)
                todo.append(used)
    return seen


def read_layers(path):
    """Returns {file: library} for every listed source, and the folders to resolve includes."""
    owner = {}
    roots = []
    for line in pathlib.Path(path).read_text().splitlines():
        if not line.strip():
            continue
        kind, *fields = line.split("\t")
        if kind == "root":
            roots.append(pathlib.Path(fields[0]))
        elif kind == "library":
            library, folder, sources = fields
            for source in filter(None, sources.split(";")):
                file = (pathlib.Path(folder) / source).resolve()
                owner[file] = library
    return owner, roots


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    owner, roots = read_layers(sys.argv[1])
    source_root = roots[0]
    problems = []
    checked = 0

    def name(file):
        return str(file.relative_to(source_root.parent)) if file.is_relative_to(
            source_root.parent) else str(file)

    for file in sorted(source_root.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        file = file.resolve()
        library = owner.get(file)
        if library is None:
            problems.append(f"{name(file)}: listed in no library of src/, so its layer is unknown")
            continue
        allowed = reachable(library) | {library}
        relative = str(file.relative_to(source_root))
        for number, line in enumerate(file.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, included = match.groups()
            closing = ">" if bracket == "<" else '"'
            where = f"{name(file)}:{number}: #include {bracket}{included}{closing}"
            if bracket == "<":
                if QT_HEADER.match(included) and library not in QT_LIBRARIES:
                    problems.append(f"{where}: the toolkit belongs to the window module only "
                                    f"({library} may not include it)")
                continue
            checked += 1
            target = next((root / included for root in roots if (root / included).exists()), None)
            if target is None:
                problems.append(f"{where}: no such file in {', '.join(map(str, roots))}")
                continue
            target = target.resolve()
            used = owner.get(target)
            if used is None:
                problems.append(f"{where}: {name(target)} is listed in no library")
            elif used not in allowed:
                problems.append(f"{where}: {library} may not use {used}")
            for lower, upper in FORBIDDEN_FOLDERS:
                if relative.startswith(lower) and included.startswith(upper):
                    problems.append(f"{where}: {lower} comes before {upper} and may not use it")

    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers' arrows.", file=sys.stderr)
        return 1
    print(f"{checked} includes of {len(owner)} listed files follow the layers' arrows.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
