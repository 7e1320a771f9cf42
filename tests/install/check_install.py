#!/usr/bin/env python3
"""Installs the build into a staging folder and checks the installed tree.

The installation uses a prefix other than the configured one and a DESTDIR, as a packager
would, so the program must find its module and data relative to where it landed.

Usage: check_install.py [layout options] install|files|copyright|desktop|metainfo|jobs|window
"""

import argparse
import gzip
import os
import pathlib
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

APP_ID = "de.brakun.Tintaro"
ICON_SIZES = (32, 48, 64, 128, 256)
MODULE = "libtintaro-qt.so"


class CheckFailed(Exception):
    pass


class Layout:
    def __init__(self, options):
        # Absolute, as the traced program names the files it opens.
        self.build = options.build.resolve()
        self.source = options.source.resolve()
        self.stage = options.stage.resolve()
        self.version = options.version
        self.prefix = options.prefix
        # The installed tree as it lies in the staging folder.
        self.root = pathlib.Path(str(self.stage) + options.prefix)
        self.bindir = self.root / options.bindir
        self.moduledir = self.root / options.libdir / "tintaro"
        self.datadir = self.root / options.datadir
        self.mandir = self.root / options.mandir
        self.docdir = self.root / options.docdir
        self.program = self.bindir / "tintaro"

    def expected_files(self):
        """Every file the installation must make, each with the source it must equal."""
        data = self.source / "data"
        desktop = self.datadir / "applications" / f"{APP_ID}.desktop"
        metainfo = self.datadir / "metainfo" / f"{APP_ID}.metainfo.xml"
        files = {
            self.program: None,
            self.moduledir / MODULE: None,
            self.datadir / "tintaro" / "tintaro.xpm": data / "tintaro.xpm",
            self.datadir / "tintaro" / "Tintaro.html": data / "Tintaro.html",
            self.mandir / "man1" / "tintaro.1.gz": None,
            self.docdir / "copyright": self.source / "data" / "debian" / "copyright",
            self.docdir / "changelog.Debian.gz": None,
            desktop: data / "desktop" / desktop.name,
            metainfo: data / "desktop" / metainfo.name,
        }
        for glyph in sorted((data / "glyphs").glob("*.xpm")):
            files[self.datadir / "tintaro" / "glyphs" / glyph.name] = glyph
        for size in ICON_SIZES:
            relative = pathlib.Path("hicolor") / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
            files[self.datadir / "icons" / relative] = data / "icons" / relative
        return files


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def describe(result):
    return f"status {result.returncode}\n--- stdout\n{result.stdout}--- stderr\n{result.stderr}"


def clean_environment(home):
    """No display, no settings of whoever runs the tests, no user folders."""
    environment = {
        key: value
        for key, value in os.environ.items()
        if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME")
    }
    environment["HOME"] = str(home)
    environment["TINTARO_SETTINGS"] = str(home / "Tintaro.reg")
    return environment


def install(layout):
    if layout.stage.exists():
        shutil.rmtree(layout.stage)
    environment = dict(os.environ, DESTDIR=str(layout.stage))
    result = run(["cmake", "--install", str(layout.build), "--prefix", layout.prefix],
                 env=environment)
    if result.returncode != 0:
        raise CheckFailed("cmake --install failed:\n" + describe(result))
    if not layout.root.is_dir():
        raise CheckFailed(f"the installation did not land in {layout.root}")


def check_files(layout):
    expected = layout.expected_files()
    problems = []
    for path, source in expected.items():
        if not path.is_file():
            problems.append(f"missing: {path}")
        elif source is not None and path.read_bytes() != source.read_bytes():
            problems.append(f"differs from {source}: {path}")
    if layout.program.is_file() and not os.access(layout.program, os.X_OK):
        problems.append(f"not executable: {layout.program}")
    for packed, source in ((layout.mandir / "man1" / "tintaro.1.gz", "man/tintaro.1"),
                           (layout.docdir / "changelog.Debian.gz", "data/debian/changelog")):
        if packed.is_file():
            problems += gzip_problems(packed, (layout.source / source).read_bytes(), source)
    for path in sorted(layout.stage.rglob("*")):
        if path.is_file() and path not in expected:
            problems.append(f"not expected: {path}")
        elif path.is_dir() and not any(path.iterdir()):
            problems.append(f"empty folder: {path}")
    if problems:
        raise CheckFailed("the installed tree is wrong:\n  " + "\n  ".join(problems))


def gzip_problems(path, original, name):
    """Debian wants manual pages and changelogs packed as gzip -9 -n does it: the best
    compression, and neither the file's name nor its time in the header, so that equal texts
    give equal packages."""
    data = path.read_bytes()
    problems = []
    if len(data) < 10 or data[:3] != b"\x1f\x8b\x08":
        return [f"is not gzip data: {path}"]
    flags, mtime, extra = data[3], data[4:8], data[8]
    if flags & 0x08:
        problems.append(f"names the packed file in its gzip header: {path}")
    if mtime != bytes(4):
        problems.append(f"carries a time in its gzip header: {path}")
    if extra != 2:
        problems.append(f"is not packed with the best compression: {path}")
    if gzip.decompress(data) != original:
        problems.append(f"does not unpack to {name}: {path}")
    return problems


def dep5_paragraphs(text):
    """The paragraphs of a machine-readable copyright file, each as field -> value; a value's
    continuation lines keep their leading space."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields = {}
        name = None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and name is not None:
                fields[name] += "\n" + line
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
            else:
                raise CheckFailed(f"the copyright file has a line that is no field: {line!r}")
        paragraphs.append(fields)
    return paragraphs


def check_copyright(layout):
    """The installed copyright file is machine-readable and says what LICENSE and the
    software-centre data say: MIT, and the same holder and year."""
    installed = layout.docdir / "copyright"
    paragraphs = dep5_paragraphs(installed.read_text(encoding="utf-8"))
    header, files = paragraphs[0], [p for p in paragraphs[1:] if "Files" in p]
    problems = []
    format_url = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    if header.get("Format") != format_url:
        problems.append(f"Format is {header.get('Format')!r}, expected {format_url!r}")
    if header.get("Upstream-Name") != "Tintaro":
        problems.append(f"Upstream-Name is {header.get('Upstream-Name')!r}")
    if not re.fullmatch(r"[^<>]+ <[^@\s<>]+@[^@\s<>]+>", header.get("Upstream-Contact", "")):
        problems.append(f"Upstream-Contact has no address: {header.get('Upstream-Contact')!r}")
    everything = [p for p in files if p["Files"].split() == ["*"]]
    if len(everything) != 1:
        raise CheckFailed(f"{installed}: expected one Files: * paragraph, found {len(everything)}")
    paragraph = everything[0]

    licence = (layout.source / "LICENSE").read_text(encoding="utf-8").splitlines()
    notice = next((line for line in licence if line.startswith("Copyright (c) ")), None)
    if licence[:1] != ["MIT License"] or notice is None:
        raise CheckFailed("LICENSE is no MIT licence with a copyright line")
    if paragraph.get("Copyright") != notice.removeprefix("Copyright (c) "):
        problems.append(f"Copyright is {paragraph.get('Copyright')!r}, LICENSE says {notice!r}")
    # The copyright format calls the MIT licence Expat; its text follows the short name.
    short_name, _, text = paragraph.get("License", "").partition("\n")
    if short_name != "Expat":
        problems.append(f"License is {short_name!r}, expected Expat (the MIT licence)")
    permission = "\n".join(licence[licence.index(notice) + 1:]).strip("\n")
    unfolded = "\n".join("" if line == " ." else line[1:] for line in text.splitlines())
    if unfolded != permission:
        problems.append("the licence text differs from LICENSE")

    metainfo = layout.datadir / "metainfo" / f"{APP_ID}.metainfo.xml"
    project_licence = re.search(r"<project_license>([^<]*)</project_license>",
                                metainfo.read_text(encoding="utf-8"))
    if project_licence is None or project_licence.group(1) != "MIT":
        found = project_licence and project_licence.group(1)
        problems.append(f"{metainfo.name} gives the project licence as {found!r}, not MIT")
    if problems:
        raise CheckFailed(f"{installed}:\n  " + "\n  ".join(problems))


def desktop_entry_values(path):
    values = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            values[key.strip()] = value.strip()
    return values


def check_desktop(layout):
    entry = layout.datadir / "applications" / f"{APP_ID}.desktop"
    result = run(["desktop-file-validate", str(entry)])
    # Hints are advice (a second main category shows the entry in two menus on purpose).
    complaints = [line for line in result.stdout.splitlines() if ": hint: " not in line]
    if result.returncode != 0 or complaints or result.stderr:
        raise CheckFailed("desktop-file-validate rejects the entry:\n" + describe(result))
    values = desktop_entry_values(entry)
    problems = []
    if values.get("Exec", "").split()[:1] != [layout.program.name]:
        problems.append(f"Exec={values.get('Exec')} does not start {layout.program.name}")
    icon = values.get("Icon", "")
    for size in ICON_SIZES:
        path = layout.datadir / "icons" / "hicolor" / f"{size}x{size}" / "apps" / f"{icon}.png"
        if not icon or not path.is_file():
            problems.append(f"Icon={icon} names no installed {size} px icon")
    for key in ("Name[de]", "Comment", "Comment[de]"):
        if not values.get(key):
            problems.append(f"{key} is missing")
    if values.get("Terminal") != "false":
        problems.append(f"Terminal={values.get('Terminal')}")
    if problems:
        raise CheckFailed(f"{entry}:\n  " + "\n  ".join(problems))


def check_metainfo(layout):
    metainfo = layout.datadir / "metainfo" / f"{APP_ID}.metainfo.xml"
    result = run(["appstreamcli", "validate", "--no-net", str(metainfo)])
    if result.returncode != 0:
        raise CheckFailed("appstreamcli rejects the metainfo:\n" + describe(result))
    text = metainfo.read_text(encoding="utf-8")
    problems = []
    if f"<id>{APP_ID}</id>" not in text:
        problems.append(f"its id is not {APP_ID}")
    launchable = re.search(r'<launchable type="desktop-id">([^<]*)</launchable>', text)
    if launchable is None or not (layout.datadir / "applications" / launchable.group(1)).is_file():
        problems.append("its launchable names no installed desktop entry")
    releases = re.findall(r'<release version="([^"]*)"', text)
    if not releases or releases[0] != layout.version:
        problems.append(f"its newest release is {releases[:1]}, the project is {layout.version}")
    if problems:
        raise CheckFailed(f"{metainfo}:\n  " + "\n  ".join(problems))


def jpeg_size(data):
    """Width and height from the frame header of a JPEG file."""
    if not data.startswith(b"\xff\xd8"):
        raise CheckFailed("the picture is no JPEG file")
    position = 2
    while position + 4 <= len(data):
        marker = data[position + 1]
        (length,) = struct.unpack(">H", data[position + 2 : position + 4])
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack(">HH", data[position + 5 : position + 9])
            return width, height
        position += 2 + length
    raise CheckFailed("the JPEG file has no frame header")


def check_jobs(layout):
    with tempfile.TemporaryDirectory() as temp:
        temp = pathlib.Path(temp)
        environment = clean_environment(temp)
        picture = temp / "x.jpg"
        result = run([str(layout.program), "FF0000", "0000FF", str(picture), "h"], env=environment)
        if result.returncode != 0 or result.stderr or not picture.is_file():
            raise CheckFailed("the program did not write the picture:\n" + describe(result))
        size = jpeg_size(picture.read_bytes())
        if size != (220, 1):
            raise CheckFailed(f"the picture is {size[0]} x {size[1]}, not the default 220 x 1")
        script = temp / "farben.js"
        result = run([str(layout.program), "FF0000", "0000FF", str(script), "3"], env=environment)
        if result.returncode != 0 or result.stderr or not script.is_file():
            raise CheckFailed("the program did not write the script:\n" + describe(result))
        array = b'var Colors = new Array("FF0000","7F0080","0000FF");\r\n'
        if array not in script.read_bytes():
            raise CheckFailed(f"the script lacks {array!r}:\n{script.read_bytes()!r}")


# A line of strace -f: pid, call, the path as a C string, flags, and the result.
STRACE_OPEN = re.compile(
    r'^\d+\s+open(?:at)?\((?:[^,]*, )?"((?:[^"\\]|\\.)*)", [^)]*\)\s+=\s+(-?\d+)')


def opened_files(log):
    """The paths a traced process opened successfully, in order."""
    if not log.exists():
        return []
    paths = []
    for line in log.read_text(encoding="utf-8", errors="replace").splitlines():
        match = STRACE_OPEN.match(line)
        if match and int(match.group(2)) >= 0:
            # The program names its module folder as <bindir>/../<libdir>/tintaro.
            paths.append(os.path.normpath(match.group(1)))
    return paths


def check_window(layout, timeout=60.0):
    """Starts the window on the toolkit's offscreen platform and watches which files it opens:
    the module and the window icon must come from the installed tree, never from the sources
    the build was made from, which lie on the build machine only."""
    if shutil.which("strace") is None:
        raise CheckFailed("strace is needed to watch which files the installed program opens")
    installed_module = str(layout.moduledir / MODULE)
    installed_icon = str(layout.datadir / "tintaro" / "tintaro.xpm")
    source_data = str(layout.source / "data") + "/"
    with tempfile.TemporaryDirectory() as temp:
        temp = pathlib.Path(temp)
        environment = clean_environment(temp)
        environment["QT_QPA_PLATFORM"] = "offscreen"
        runtime = temp / "runtime"
        runtime.mkdir(mode=0o700)
        environment["XDG_RUNTIME_DIR"] = str(runtime)
        log = temp / "strace.log"
        with open(temp / "stderr", "w+", encoding="utf-8", errors="replace") as errors:
            # Without arguments the window opens and stays: its process group is ended below.
            process = subprocess.Popen(
                ["strace", "-f", "-qq", "-s", "4096", "-e", "trace=open,openat",
                 "-e", "signal=none", "-o", str(log), str(layout.program)],
                env=environment, stdout=subprocess.DEVNULL, stderr=errors,
                start_new_session=True)
            try:
                deadline = time.monotonic() + timeout
                while time.monotonic() < deadline and process.poll() is None:
                    opened = opened_files(log)
                    if installed_icon in opened or any(p.startswith(source_data) for p in opened):
                        break
                    time.sleep(0.2)
                ended = process.poll()
            finally:
                if process.poll() is None:
                    os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            opened = opened_files(log)
            errors.seek(0)
            said = errors.read()
    problems = []
    if installed_module not in opened:
        problems.append(f"it did not load {installed_module}")
    if installed_icon not in opened:
        problems.append(f"it did not read {installed_icon}")
    from_sources = [p for p in opened if p.startswith(source_data)]
    if from_sources:
        problems.append("it read the source tree: " + ", ".join(from_sources))
    if problems:
        state = f"it ended with status {ended}" if ended is not None else "it was still running"
        relevant = [p for p in opened if "tintaro" in p.lower()]
        raise CheckFailed(
            "the installed window did not use the installed files:\n  " + "\n  ".join(problems)
            + f"\n{state}; stderr:\n{said}\nfiles it opened that name tintaro:\n  "
            + "\n  ".join(relevant))


CHECKS = {
    "install": install,
    "files": check_files,
    "copyright": check_copyright,
    "desktop": check_desktop,
    "metainfo": check_metainfo,
    "jobs": check_jobs,
    "window": check_window,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=pathlib.Path, required=True)
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--stage", type=pathlib.Path, required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--bindir", required=True)
    parser.add_argument("--libdir", required=True)
    parser.add_argument("--datadir", required=True)
    parser.add_argument("--mandir", required=True)
    parser.add_argument("--docdir", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("check", choices=sorted(CHECKS))
    options = parser.parse_args()
    try:
        CHECKS[options.check](Layout(options))
    except CheckFailed as failure:
        print(f"check_install {options.check}: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
