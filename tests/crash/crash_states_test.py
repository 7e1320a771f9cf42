"""The crash model on tiny hand-written traces: each case lists every state it must give."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crash_states as cs  # noqa: E402

OLD, NEW = b"old\n", b"new\n"
BIG = bytes(range(256)) * 40  # 10240 bytes: two 4 KiB boundaries inside


def trace_of(ops, files=None):
    """A trace of one folder /d holding files (name -> contents), inodes 2, 3, ...; the
    operations name new files by inode 10 on."""
    trace = cs.Trace({"/d": 1}, {1}, {}, {1: 0o755}, list(ops))
    for number, (name, data) in enumerate(sorted((files or {}).items()), start=2):
        trace.files["/d/" + name] = number
        trace.contents[number] = data
        trace.modes[number] = 0o644
    for op in ops:
        if op.kind in ("create", "mkdir"):
            trace.modes[op.inode] = 0o600
            if op.kind == "mkdir":
                trace.folders.add(op.inode)
    return trace


def states_of(trace, cuts=cs.block_cuts):
    return {frozenset((p, d) for p, d in s.files.items() if d is not None)
            for s in cs.crash_states(trace, cuts)}


def tree(**files):
    return frozenset(("/d/" + name.replace("_", "."), data) for name, data in files.items())


create = lambda name, inode: cs.Op("create", path="/d/" + name, inode=inode)  # noqa: E731
write = lambda inode, data, offset=0: cs.Op("write", inode=inode, data=data, offset=offset)  # noqa: E731
rename = lambda a, b: cs.Op("rename", path="/d/" + a, target="/d/" + b)  # noqa: E731
fsync = lambda inode: cs.Op("fsync", inode=inode)  # noqa: E731

CASES = [
    # Without an fsync the rename may reach the disk before the data: the target is empty.
    ("rename_without_fsync_may_empty_the_target",
     [create("t", 10), write(10, NEW), rename("t", "a")], {"a": OLD},
     {tree(a=OLD), tree(a=OLD, t=b""), tree(a=OLD, t=NEW), tree(a=b""), tree(a=NEW)}),
    # fsync of the data before the rename: the target is old or new, never empty.
    ("fsync_before_rename_keeps_the_target_whole",
     [create("t", 10), write(10, NEW), fsync(10), rename("t", "a")], {"a": OLD},
     {tree(a=OLD), tree(a=OLD, t=b""), tree(a=OLD, t=NEW), tree(a=NEW)}),
    # A folder's fsync fences its names: after it, the rename has happened, whatever follows.
    ("folder_fsync_fences_the_names_before_it",
     [create("t", 10), write(10, NEW), fsync(10), rename("t", "a"), fsync(1), create("u", 11)],
     {"a": OLD},
     {tree(a=OLD), tree(a=OLD, t=b""), tree(a=OLD, t=NEW), tree(a=NEW), tree(a=NEW, u=b"")}),
    # Names persist as a prefix of their order: never the second without the first.
    ("names_persist_in_their_order",
     [create("x", 10), create("y", 11)], {},
     {tree(), tree(x=b""), tree(x=b"", y=b"")}),
    # Unsynced data may be missing or cut at a 4 KiB boundary of the file.
    ("unsynced_writes_are_cut_at_block_boundaries",
     [create("t", 10), write(10, BIG)], {},
     {tree(), tree(t=b""), tree(t=BIG[:4096]), tree(t=BIG[:8192]), tree(t=BIG)}),
    # A rewrite in place: truncation and writes persist in their order, up to the fsync.
    ("in_place_rewrite_may_leave_the_file_empty_or_cut",
     [cs.Op("truncate", inode=2, offset=0), write(2, BIG), fsync(2)], {"a": OLD},
     {tree(a=OLD), tree(a=b""), tree(a=BIG[:4096]), tree(a=BIG[:8192]), tree(a=BIG)}),
    # A write at an offset overlays the old bytes; its cut is at the file's boundary.
    ("a_write_at_an_offset_is_cut_at_the_files_boundary",
     [write(2, b"x" * 5000, 3000)], {"a": b"o" * 4000},
     {tree(a=b"o" * 4000), tree(a=b"o" * 3000 + b"x" * 1096), tree(a=b"o" * 3000 + b"x" * 5000)}),
]


class CrashStatesTest(unittest.TestCase):
    def test_every_state_of_each_trace(self):
        for name, ops, files, expected in CASES:
            with self.subTest(name):
                self.assertEqual(states_of(trace_of(ops, files)), expected)

    def test_cuts_at_line_ends(self):
        trace = trace_of([cs.Op("truncate", inode=2, offset=0), write(2, b"a\nb\nc\n")],
                         {"a": OLD})
        self.assertEqual(states_of(trace, cs.line_cuts),
                         {tree(a=OLD), tree(a=b""), tree(a=b"a\n"), tree(a=b"a\nb\n"),
                          tree(a=b"a\nb\nc\n")})


def hexed(text):
    return "".join(f"\\x{b:02x}" for b in text.encode())


def fd(number, path):
    return f"{number}<{hexed(path)}>"


class ParseTraceTest(unittest.TestCase):
    """strace -f -y -xx lines as they come, the halves of an interrupted call included."""

    def test_calls_become_operations_on_the_roots_only(self):
        lines = [
            f'7 openat(AT_FDCWD<{hexed("/r")}>, "{hexed("/elsewhere/x")}", O_WRONLY|O_CREAT, '
            f'0666) = {fd(3, "/elsewhere/x")}',
            f'7 write({fd(3, "/elsewhere/x")}, "{hexed("no")}", 2) = 2',
            f'7 openat(AT_FDCWD<{hexed("/r")}>, "{hexed("t")}", O_RDWR|O_CREAT|O_EXCL, 0600) '
            f'= {fd(4, "/r/t")}',
            f'7 write({fd(4, "/r/t")}, "{hexed("ab")}", 2) = 2',
            f'7 dup({fd(4, "/r/t")}) = {fd(5, "/r/t")}',
            f'7 write({fd(5, "/r/t")}, "{hexed("cd")}", 2 <unfinished ...>',
            '8 getpid() = 8',
            '7 <... write resumed>) = 2',
            f'7 pwrite64({fd(4, "/r/t")}, "{hexed("Z")}", 1, 0) = 1',
            f'7 fsync({fd(4, "/r/t")}) = 0',
            f'7 renameat2({fd(6, "/r")}, "{hexed("t")}", {fd(6, "/r")}, "{hexed("a")}", '
            'RENAME_NOREPLACE) = 0',
            f'7 unlinkat({fd(6, "/r")}, "{hexed("gone")}", 0) = -1 ENOENT (No such file)',
            f'7 fsync({fd(6, "/r")}) = 0',
            f'7 ftruncate({fd(4, "/r/a")}, 1) = 0',
        ]
        trace = cs.parse_trace(lines, ["/r"], cs.Trace({"/r": 1}, {1}, {}, {1: 0o755}, []))
        self.assertEqual(
            [(op.kind, op.path, op.target, op.inode, op.offset, op.data) for op in trace.ops],
            [("create", "/r/t", "", 2, 0, b""),
             ("write", "", "", 2, 0, b"ab"),
             ("write", "", "", 2, 2, b"cd"),
             ("write", "", "", 2, 0, b"Z"),
             ("fsync", "", "", 2, 0, b""),
             ("rename", "/r/t", "/r/a", 0, 0, b""),
             ("fsync", "", "", 1, 0, b""),
             ("truncate", "", "", 2, 1, b"")])
        self.assertEqual(trace.modes[2], 0o600)

    def test_a_call_the_model_leaves_out_stops_the_exploration(self):
        line = f'7 writev({fd(3, "/r/t")}, [{{iov_base="{hexed("x")}", iov_len=1}}], 1) = 1'
        with self.assertRaises(ValueError):
            cs.parse_trace([line], ["/r"], cs.Trace({"/r": 1}, {1}, {}, {1: 0o755}, []))

    def test_a_state_is_built_with_its_modes(self):
        trace = trace_of([create("t", 10), write(10, NEW), rename("t", "a")], {"a": OLD})
        state = next(s for s in cs.crash_states(trace) if s.files.get("/d/a") == NEW)
        with tempfile.TemporaryDirectory() as into:
            cs.build_state(state, trace, into)
            self.assertEqual(sorted(os.listdir(into + "/d")), ["a"])
            with open(into + "/d/a", "rb") as file:
                self.assertEqual(file.read(), NEW)
            self.assertEqual(os.stat(into + "/d/a").st_mode & 0o777, 0o600)
            self.assertEqual(os.stat(into + "/d").st_mode & 0o777, 0o755)


if __name__ == "__main__":
    unittest.main()
