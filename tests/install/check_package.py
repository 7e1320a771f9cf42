#!/usr/bin/env python3
"""Makes the Debian package of a build with cpack and checks what it declares.

dpkg-shlibdeps sees only the ELF files it is shown: a module it missed would leave the Qt
libraries out of Depends, and the fonts and translations no library names would be left out
unless they are declared by hand.

cpack packs a tree that is already installed, so that it does not build the shared build folder
again while other tests run in it; the fields and the dependency search are the ones
scripts/package uses.

Usage: check_package.py BUILD_DIR STAGE PREFIX LIBDIR VERSION
"""

import pathlib
import re
import subprocess
import sys
import tempfile


class CheckFailed(Exception):
    pass


def run(command, **options):
    result = subprocess.run(command, capture_output=True, text=True, **options)
    if result.returncode != 0:
        raise CheckFailed(
            f"{' '.join(command)} failed with status {result.returncode}\n"
            f"--- stdout\n{result.stdout}--- stderr\n{result.stderr}")
    return result.stdout


def names(relation_field):
    """The package names of a Depends-style field, versions and alternatives aside."""
    return {re.split(r"[\s(]", part.strip(), maxsplit=1)[0]
            for group in relation_field.split(",") for part in group.split("|") if part.strip()}


def check(build, stage, prefix, libdir, version):
    with tempfile.TemporaryDirectory() as temp:
        run(["cpack", "-G", "DEB", "--config", str(build / "CPackConfig.cmake"), "-B", temp,
             "-D", "CPACK_INSTALL_CMAKE_PROJECTS=", "-D", f"CPACK_INSTALLED_DIRECTORIES={stage};."])
        packages = sorted(pathlib.Path(temp).glob("*.deb"))
        architecture = run(["dpkg", "--print-architecture"]).strip()
        expected_name = f"tintaro_{version}_{architecture}.deb"
        if [p.name for p in packages] != [expected_name]:
            made = [p.name for p in packages]
            raise CheckFailed(f"cpack made {made}, expected [{expected_name}]")
        package = str(packages[0])
        fields = {}
        for field in ("Package", "Version", "Architecture", "Section", "Maintainer", "Depends",
                      "Recommends", "Description"):
            fields[field] = run(["dpkg-deb", "--field", package, field]).strip()
        listing = run(["dpkg-deb", "--contents", package])
        contents = {line.split()[-1] for line in listing.splitlines()}

    problems = []
    for field, value in (("Package", "tintaro"), ("Version", version),
                         ("Architecture", architecture), ("Section", "graphics")):
        if fields[field] != value:
            problems.append(f"{field} is {fields[field]!r}, expected {value!r}")
    for field in ("Maintainer", "Description"):
        if not fields[field]:
            problems.append(f"{field} is empty")
    depends = names(fields["Depends"])
    # libjpeg and libpng come from the program, Qt Widgets only from the module.
    for needed in ("libjpeg62-turbo", "libpng16-16", "libqt6widgets6", "fonts-dejavu-extra",
                   "fonts-liberation"):
        if needed not in depends:
            problems.append(f"Depends lacks {needed}: {fields['Depends']}")
    # The German dialogs, and the window on a Wayland desktop.
    for recommended in ("qt6-translations-l10n", "qt6-wayland"):
        if recommended not in names(fields["Recommends"]):
            problems.append(f"Recommends lacks {recommended}: {fields['Recommends']!r}")
    root = "./" + prefix.strip("/")
    for path in (f"{root}/bin/tintaro", f"{root}/{libdir}/tintaro/libtintaro-qt.so"):
        if path not in contents:
            problems.append(f"the package does not hold {path}")
    if problems:
        raise CheckFailed("the package is wrong:\n  " + "\n  ".join(problems))


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        check(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), *sys.argv[3:])
    except CheckFailed as failure:
        print(f"check_package: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
