#!/usr/bin/env python3
"""Makes the Debian package of a build with cpack and checks what it declares.

dpkg-shlibdeps sees only the ELF files it is shown: a module it missed would leave the Qt
libraries out of Depends, and the fonts and translations no library names would be left out
unless they are declared by hand. Debian also wants to know who answers for the package and
where its licence and changelog are: a Maintainer with an address, and both files in the
documentation folder, the changelog's newest entry naming this very version.

cpack packs a tree that is already installed, so that it does not build the shared build folder
again while other tests run in it; the fields and the dependency search are the ones
scripts/package uses.

Usage: check_package.py BUILD_DIR STAGE PREFIX LIBDIR DOCDIR VERSION
"""

import gzip
import pathlib
import re
import subprocess
import sys
import tempfile


MAINTAINER = "Brakun <tintaro@brakun.de>"

# The first line of a changelog entry and the line that signs it.
ENTRY = re.compile(r"^(\S+) \(([^)]+)\) [^;]+; urgency=\w+$")
SIGNATURE = re.compile(r"^ -- (.+? <[^>]+>)  \S")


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


def check(build, stage, prefix, libdir, docdir, version):
    with tempfile.TemporaryDirectory() as temp:
        run(["cpack", "-G", "DEB", "--config", str(build / "CPackConfig.cmake"), "-B", temp,
             "-D", "CPACK_INSTALL_CMAKE_PROJECTS=", "-D", f"CPACK_INSTALLED_DIRECTORIES={stage};."])
        packages = sorted(pathlib.Path(temp).glob("*.deb"))
        architecture = run(["dpkg", "--print-architecture"]).strip()
        if len(packages) != 1:
            raise CheckFailed(f"cpack made {[p.name for p in packages]}, expected one package")
        package = str(packages[0])
        fields = {}
        for field in ("Package", "Version", "Architecture", "Section", "Maintainer", "Depends",
                      "Recommends", "Description"):
            fields[field] = run(["dpkg-deb", "--field", package, field]).strip()
        listing = run(["dpkg-deb", "--contents", package])
        contents = {line.split()[-1] for line in listing.splitlines()}
        unpacked = pathlib.Path(temp) / "unpacked"
        run(["dpkg-deb", "--extract", package, str(unpacked)])
        docs = pathlib.Path(prefix.strip("/")) / docdir
        changelog_path = unpacked / docs / "changelog.Debian.gz"
        changelog = (gzip.decompress(changelog_path.read_bytes()).decode("utf-8")
                     if changelog_path.is_file() else None)
        package_name = packages[0].name

    problems = []
    # A Debian revision follows the project's version: 0.1.0-1.
    debian_version = fields["Version"]
    if not re.fullmatch(re.escape(version) + r"-[0-9][0-9A-Za-z.+~]*", debian_version):
        problems.append(f"Version is {debian_version!r}, expected {version}-<revision>")
    expected_name = f"tintaro_{debian_version}_{architecture}.deb"
    if package_name != expected_name:
        problems.append(f"the package is named {package_name}, expected {expected_name}")
    for field, value in (("Package", "tintaro"), ("Architecture", architecture),
                         ("Section", "graphics"), ("Maintainer", MAINTAINER)):
        if fields[field] != value:
            problems.append(f"{field} is {fields[field]!r}, expected {value!r}")
    if not fields["Description"]:
        problems.append("Description is empty")
    if changelog is None:
        problems.append(f"the package does not hold ./{docs}/changelog.Debian.gz")
    else:
        lines = changelog.splitlines()
        entry = ENTRY.match(lines[0]) if lines else None
        signature = next((SIGNATURE.match(line) for line in lines if SIGNATURE.match(line)), None)
        if entry is None or entry.groups() != ("tintaro", debian_version):
            problems.append(f"the changelog's newest entry is {lines[:1]}, "
                            f"expected one for tintaro ({debian_version})")
        if signature is None or signature.group(1) != fields["Maintainer"]:
            signer = signature and signature.group(1)
            problems.append(f"the changelog's newest entry is signed by {signer!r}, "
                            f"not by the Maintainer {fields['Maintainer']!r}")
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
    for path in (f"{root}/bin/tintaro", f"{root}/{libdir}/tintaro/libtintaro-qt.so",
                 f"./{docs}/copyright"):
        if path not in contents:
            problems.append(f"the package does not hold {path}")
    if problems:
        raise CheckFailed("the package is wrong:\n  " + "\n  ".join(problems))


def main():
    if len(sys.argv) != 7:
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
