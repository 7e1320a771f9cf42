"""What a power cut can leave of a run's file-system calls, under the model of README.md.

record() runs a command under strace; parse_trace() turns strace's lines into operations on
the files below a few root folders; crash_states() lists every file tree a crash can leave;
build_state() makes one of them in a folder.
"""

import dataclasses
import hashlib
import os
import re
import subprocess

BLOCK = 4096

# Operations. Metadata operations change names; data operations change what one file holds.
META = ("create", "mkdir", "rename", "unlink", "rmdir", "link")
DATA = ("write", "truncate")


@dataclasses.dataclass
class Op:
    kind: str  # one of META, DATA, "fsync", "sync"
    path: str = ""  # create, mkdir, unlink, rmdir: the name; rename, link: the source
    target: str = ""  # rename, link: the new name
    inode: int = 0  # create, mkdir: the new file; write, truncate, fsync: the file
    offset: int = 0  # write: where; truncate: the new length
    data: bytes = b""  # write


@dataclasses.dataclass
class Trace:
    """The files below the roots before the run, and what the run did to them."""

    files: dict  # path -> inode (folders included)
    folders: set  # inodes that are folders
    contents: dict  # inode -> bytes
    modes: dict  # inode -> the permission bits it was given last
    ops: list


def snapshot(roots):
    """The tree below each root as a Trace without operations."""
    trace = Trace({}, set(), {}, {}, [])
    number = 0
    for root in roots:
        for folder, subfolders, names in os.walk(root):
            subfolders.sort()
            for name in [""] + subfolders + sorted(names):
                path = os.path.join(folder, name) if name else folder
                if path in trace.files:
                    continue
                number += 1
                trace.files[path] = number
                info = os.lstat(path)
                trace.modes[number] = info.st_mode & 0o7777
                if os.path.isdir(path):
                    trace.folders.add(number)
                else:
                    with open(path, "rb") as file:
                        trace.contents[number] = file.read()
    return trace


def record(command, roots, cwd, env, log):
    """Runs command under strace, returns its exit status and the Trace of the roots."""
    trace = snapshot(roots)
    strace = ["strace", "-f", "-y", "-xx", "-qq", "-s", "1000000000", "-o", log,
              "-e", "trace=file,desc,fsync,fdatasync,sync,syncfs,clone,clone3,fork,vfork"]
    # The leak checker of the sanitizer build cannot work under ptrace and would fail the run.
    env = dict(env, ASAN_OPTIONS="detect_leaks=0")
    run = subprocess.run(strace + command, cwd=cwd, env=env, capture_output=True)
    with open(log, encoding="latin-1") as file:
        parse_trace(file.read().splitlines(), roots, trace)
    return run, trace


# --- reading strace's lines ---------------------------------------------------------------

# Calls that change files in ways the model leaves out: a run that makes one below the roots
# cannot be explored.
UNMODELLED = ("writev", "pwritev", "pwritev2", "copy_file_range", "sendfile", "splice",
              "fallocate", "symlink", "symlinkat", "mknod", "mknodat", "truncate")

_LINE = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(-?\d+|\?)(?:<(.*?)>)?")
_HEX = re.compile(r"\\x([0-9a-f]{2})")


def _unhex(text):
    return bytes(int(h, 16) for h in _HEX.findall(text))


def _split_arguments(text):
    parts, depth, quoted, start = [], 0, False, 0
    for i, c in enumerate(text):
        if c == '"' and (i == 0 or text[i - 1] != "\\"):
            quoted = not quoted
        elif quoted:
            continue
        elif c in "{[<":
            depth += 1
        elif c in "}]>":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(text[start:i].strip())
            start = i + 1
    parts.append(text[start:].strip())
    return parts


def _string(argument):
    return _unhex(argument.split('"')[1]).decode("utf-8", "surrogateescape")


def _fd(argument):
    """(number, decorated path) of an fd argument such as 3<\\x2f...> or AT_FDCWD<...>."""
    match = re.match(r"^(-?\d+|AT_FDCWD)(?:<(.*)>)?$", argument)
    if not match:
        return None, ""
    path = _unhex(match.group(2)).decode("utf-8", "surrogateescape") if match.group(2) else ""
    return match.group(1), path


def _joined_lines(lines):
    """strace's lines with the halves of an interrupted call put together."""
    pending = {}
    for line in lines:
        pid = line.split(None, 1)[0] if line.strip() else ""
        if line.endswith("<unfinished ...>"):
            pending[pid] = line[: -len("<unfinished ...>")].rstrip()
        elif "resumed>" in line and pid in pending:
            yield pending.pop(pid) + line.split("resumed>", 1)[1]
        else:
            yield line


class _Description:
    """An open file description: shared by dup()ed and inherited descriptors."""

    def __init__(self, inode, append):
        self.inode, self.append, self.offset = inode, append, 0


def parse_trace(lines, roots, trace):
    """Adds to trace the operations that lines, strace -f -y -xx output, did below roots."""
    files = dict(trace.files)  # the names as the running program saw them
    sizes = {inode: len(data) for inode, data in trace.contents.items()}
    tables = {}  # pid -> fd number -> _Description
    next_inode = max(list(files.values()) + [0]) + 1
    roots = [root.rstrip("/") for root in roots]

    def inside(path):
        return any(path == root or path.startswith(root + "/") for root in roots)

    def resolve(fd_argument, name_argument):
        name = _string(name_argument)
        if name.startswith("/"):
            return os.path.normpath(name)
        _, folder = _fd(fd_argument)
        return os.path.normpath(os.path.join(folder, name))

    def add(op):
        trace.ops.append(op)

    for line in _joined_lines(lines):
        match = _LINE.match(line)
        if not match:
            continue
        pid, call, arguments, result = match.group(1), match.group(2), match.group(3), match.group(4)
        table = tables.setdefault(pid, {})
        if call in ("clone", "clone3", "fork", "vfork") and result.isdigit():
            tables[result] = dict(table)
            continue
        if result == "?" or int(result) < 0:
            continue
        args = _split_arguments(arguments)
        if call in UNMODELLED and any(inside(p) for p in _paths(args)):
            raise ValueError(f"{call} below the roots is not in the model: {line}")
        if call in ("open", "openat", "creat"):
            path = resolve("AT_FDCWD" if call != "openat" else args[0],
                           args[0] if call != "openat" else args[1])
            flags = "O_CREAT|O_TRUNC" if call == "creat" else args[1 if call == "open" else 2]
            opened = _unhex(match.group(5) or "").decode("utf-8", "surrogateescape")
            if not inside(path) and not inside(opened):
                table.pop(result, None)
                continue
            path = opened or path
            if path not in files and "O_CREAT" in flags:
                inode, next_inode = next_inode, next_inode + 1
                files[path] = inode
                sizes[inode] = 0
                trace.modes[inode] = int(args[-1], 8) & ~0o022
                add(Op("create", path=path, inode=inode))
            inode = files.get(path)
            if inode is not None and "O_TRUNC" in flags and sizes.get(inode):
                add(Op("truncate", inode=inode, offset=0))
                sizes[inode] = 0
            table[result] = _Description(inode, "O_APPEND" in flags)
        elif call in ("dup", "dup2", "dup3") or (call == "fcntl" and "F_DUPFD" in args[1]):
            number, _ = _fd(args[0])
            if number in table:
                table[result] = table[number]
        elif call == "close":
            table.pop(_fd(args[0])[0], None)
        elif call in ("write", "pwrite64"):
            description = table.get(_fd(args[0])[0])
            if description is None or description.inode is None:
                continue
            data = _unhex(args[1].split('"')[1])[: int(result)]
            inode = description.inode
            if call == "pwrite64":
                offset = int(args[3])
            else:
                offset = sizes[inode] if description.append else description.offset
                description.offset = offset + len(data)
            add(Op("write", inode=inode, offset=offset, data=data))
            sizes[inode] = max(sizes[inode], offset + len(data))
        elif call == "lseek":
            description = table.get(_fd(args[0])[0])
            if description is not None:
                description.offset = int(result)
        elif call == "ftruncate":
            description = table.get(_fd(args[0])[0])
            if description is not None and description.inode is not None:
                add(Op("truncate", inode=description.inode, offset=int(args[1])))
                sizes[description.inode] = int(args[1])
        elif call in ("fsync", "fdatasync"):
            _, path = _fd(args[0])
            if path in files:
                add(Op("fsync", inode=files[path]))
        elif call in ("sync", "syncfs"):
            add(Op("sync"))
        elif call in ("mkdir", "mkdirat"):
            path = resolve(*(args[:2] if call == "mkdirat" else ["AT_FDCWD", args[0]]))
            if inside(path):
                inode, next_inode = next_inode, next_inode + 1
                files[path] = inode
                trace.folders.add(inode)
                trace.modes[inode] = int(args[-1], 8) & ~0o022
                add(Op("mkdir", path=path, inode=inode))
        elif call in ("rename", "renameat", "renameat2", "link", "linkat"):
            if call in ("rename", "link"):
                source, target = resolve("AT_FDCWD", args[0]), resolve("AT_FDCWD", args[1])
            else:
                source, target = resolve(args[0], args[1]), resolve(args[2], args[3])
            if not (inside(source) or inside(target)):
                continue
            kind = "rename" if call.startswith("rename") else "link"
            if kind == "rename":
                _rename(files, source, target)
            else:
                files[target] = files[source]
            add(Op(kind, path=source, target=target))
        elif call in ("unlink", "unlinkat", "rmdir"):
            path = resolve(*(args[:2] if call == "unlinkat" else ["AT_FDCWD", args[0]]))
            if inside(path):
                folder = call == "rmdir" or (call == "unlinkat" and "AT_REMOVEDIR" in args[2])
                files.pop(path, None)
                add(Op("rmdir" if folder else "unlink", path=path))
        elif call in ("fchmod", "fchmodat", "chmod"):
            if call == "fchmod":
                _, path = _fd(args[0])
            else:
                path = resolve(*(args[:2] if call == "fchmodat" else ["AT_FDCWD", args[0]]))
            if path in files:
                trace.modes[files[path]] = int(args[-1] if call != "fchmodat" else args[2], 8)
    return trace


def _paths(args):
    """The paths that the arguments of a call name, as far as they show them."""
    paths = []
    for argument in args:
        if argument.startswith('"'):
            paths.append(_string(argument))
        elif "<" in argument:
            paths.append(_fd(argument)[1])
    return paths


def _rename(files, source, target):
    for path in [p for p in files if p == source or p.startswith(source + "/")]:
        files[target + path[len(source):]] = files.pop(path)


# --- the crash states ---------------------------------------------------------------------


@dataclasses.dataclass
class State:
    files: dict  # path -> bytes, or None for a folder
    inodes: dict  # path -> inode, for the modes
    how: str  # which operations persisted, for the report

    def key(self):
        return tuple(sorted((p, None if d is None else hashlib.sha1(d).digest())
                            for p, d in self.files.items()))


def block_cuts(write):
    """The lengths of a write that a crash may leave: up to each 4 KiB boundary inside it."""
    first = (write.offset // BLOCK + 1) * BLOCK
    return [b - write.offset for b in range(first, write.offset + len(write.data), BLOCK)]


def line_cuts(write):
    """The lengths of a write up to each of its line ends: a cut a reader cannot tell."""
    return [i + 1 for i, byte in enumerate(write.data[:-1]) if byte == ord("\n")]


def _parent(path):
    return os.path.dirname(path)


def _touched_folders(op):
    if op.kind in ("rename", "link"):
        return {_parent(op.path), _parent(op.target)}
    return {_parent(op.path)}


def _names_after(trace, meta_ops):
    files = dict(trace.files)
    for op in meta_ops:
        if op.kind in ("create", "mkdir"):
            files[op.path] = op.inode
        elif op.kind == "rename":
            _rename(files, op.path, op.target)
        elif op.kind == "link":
            files[op.target] = files[op.path]
        else:
            files.pop(op.path, None)
    return files


def _apply(contents, op, length=None):
    if op.kind == "truncate":
        return contents[: op.offset] + b"\0" * max(0, op.offset - len(contents))
    data = op.data if length is None else op.data[:length]
    padded = contents + b"\0" * max(0, op.offset - len(contents))
    return padded[: op.offset] + data + padded[op.offset + len(data):]


def _data_choices(ops, fenced, cuts):
    """Each prefix of a file's unsynced data operations, the last one perhaps cut short."""
    choices = []
    for count in range(fenced, len(ops) + 1):
        choices.append((count, None))
        if count < len(ops) and ops[count].kind == "write":
            choices.extend((count, length) for length in cuts(ops[count]))
    return choices


def crash_states(trace, cuts=block_cuts):
    """Every distinct tree below the roots that a crash during the run may leave."""
    states = {}
    for crash in range(len(trace.ops) + 1):
        done = trace.ops[:crash]
        meta = [op for op in done if op.kind in META]
        # What the fsyncs and syncs that returned before the crash have made durable.
        fenced_meta, fenced_data = 0, {}
        for i, op in enumerate(done):
            if op.kind not in ("fsync", "sync"):
                continue
            before = done[:i]
            meta_before = [m for m in before if m.kind in META]
            if op.kind == "sync":
                fenced_meta = max(fenced_meta, len(meta_before))
            else:
                folder = _current_path(trace, meta_before, op.inode)
                if op.inode in trace.folders and folder is not None:
                    for j, m in enumerate(meta_before):
                        if folder in _touched_folders(m):
                            fenced_meta = max(fenced_meta, j + 1)
            for inode in {d.inode for d in before if d.kind in DATA}:
                if op.kind == "sync" or inode == op.inode:
                    fenced_data[inode] = sum(1 for d in before if d.kind in DATA and d.inode == inode)
        data = {}
        for op in done:
            if op.kind in DATA:
                data.setdefault(op.inode, []).append(op)
        per_file = [(inode, _data_choices(ops, fenced_data.get(inode, 0), cuts))
                    for inode, ops in sorted(data.items())]
        for count in range(fenced_meta, len(meta) + 1):
            names = _names_after(trace, meta[:count])
            present = set(names.values())
            choices = [(inode, c if inode in present else c[-1:]) for inode, c in per_file]
            for picked in _product([c for _, c in choices]):
                persisted = dict(zip([inode for inode, _ in choices], picked))
                files, inodes = {}, {}
                for path, inode in names.items():
                    inodes[path] = inode
                    if inode in trace.folders:
                        files[path] = None
                        continue
                    contents = trace.contents.get(inode, b"")
                    taken, length = persisted.get(inode, (0, None))
                    ops = data.get(inode, [])
                    for op in ops[:taken]:
                        contents = _apply(contents, op)
                    if length is not None:
                        contents = _apply(contents, ops[taken], length)
                    files[path] = contents
                how = f"crash after op {crash}, {count} of {len(meta)} name changes"
                for inode, (taken, length) in persisted.items():
                    if inode in present and data.get(inode):
                        cut = f", the next cut at {length} bytes" if length is not None else ""
                        how += f"; file {inode}: {taken} of {len(data[inode])} data changes{cut}"
                state = State(files, inodes, how)
                states.setdefault(state.key(), state)
    return list(states.values())


def _current_path(trace, meta_ops, inode):
    names = _names_after(trace, meta_ops)
    return next((p for p, n in names.items() if n == inode), None)


def _product(lists):
    if not lists:
        yield ()
        return
    for head in lists[0]:
        for tail in _product(lists[1:]):
            yield (head,) + tail


def build_state(state, trace, into):
    """Makes state's tree below the folder into (a path p at into + p), with the modes last
    given; folders are made writable first and get their modes last."""
    for path in sorted(state.files):
        where = into + path
        if state.files[path] is None:
            os.makedirs(where, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(where), exist_ok=True)
            with open(where, "wb") as file:
                file.write(state.files[path])
    for path in sorted(state.files, key=lambda p: (state.files[p] is None, -len(p))):
        os.chmod(into + path, trace.modes.get(state.inodes[path], 0o600))
