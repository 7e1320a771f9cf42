#!/usr/bin/env python3
"""Records one scenario's save, makes every crash state of it (README.md) and runs the next
start on each; prints the verdicts and exits 1 if any state is faulty.

    explore.py --program TINTARO --close-window CLOSE_WINDOW [--all] SCENARIO
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import crash_states as cs  # noqa: E402

SETTINGS_KEYS = ("Colors", "JavaScript", "Image")


class User:
    """Who runs the save and the next start: the caller, or nobody when an unprivileged user
    is wanted and the caller is root."""

    def __init__(self, unprivileged):
        self.demoted = unprivileged and os.geteuid() == 0
        if self.demoted:
            import pwd
            entry = pwd.getpwnam("nobody")
            self.uid, self.gid = entry.pw_uid, entry.pw_gid
        else:
            self.uid, self.gid = os.geteuid(), os.getegid()

    def command(self, command):
        if not self.demoted:
            return command
        return ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--clear-groups"] + command


class Scenario:
    """A folder `root` with the files before the save, the save's command, and the judge."""

    def __init__(self, args, root):
        self.args, self.root = args, root
        self.state_home = os.path.join(root, "state")
        self.cuts = cs.block_cuts
        self.unprivileged = False

    def environment(self, settings="/dev/null"):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "TINTARO_"))}
        env.update(XDG_STATE_HOME=self.state_home, TINTARO_SETTINGS=settings, LC_ALL="C.UTF-8")
        return env

    def run_tintaro(self, arguments, cwd, settings="/dev/null", user=None):
        user = user or User(False)
        return subprocess.run(user.command([self.args.program] + arguments), cwd=cwd,
                              env=self.environment(settings), capture_output=True)


# --- jobs -----------------------------------------------------------------------------------

class JobScenario(Scenario):
    """A job replaces the file `name` that an earlier job wrote, in a writable folder or, as
    an unprivileged user, in a read-only one."""

    def __init__(self, args, root, name, old_job, new_job, read_only):
        super().__init__(args, root)
        self.folder = os.path.join(root, "ro" if read_only else "out")
        self.target = os.path.join(self.folder, name)
        self.old_job, self.new_job = old_job, new_job
        self.unprivileged = read_only
        self.read_only = read_only

    def prepare(self, user):
        os.makedirs(self.folder)
        os.makedirs(self.state_home)
        result = self.run_tintaro(self.old_job[:2] + [self.target] + self.old_job[2:], self.root)
        assert result.returncode == 0, result.stderr
        with open(self.target, "rb") as file:
            self.old = file.read()
        for path in (self.state_home, self.target):
            os.chown(path, user.uid, user.gid)
        if self.read_only:
            os.chmod(self.folder, 0o555)

    def command(self):
        return [self.args.program] + self.new_job[:2] + [self.target] + self.new_job[2:]

    def after_recording(self):
        with open(self.target, "rb") as file:
            self.new = file.read()
        assert self.new != self.old

    def judge(self, probe, user):
        """(True, what the state holds) or (False, why it is faulty), after the next start."""
        result = self.run_tintaro(["FF0000", "0000FF", os.path.join(probe, "probe.js")], probe,
                                  user=user)
        errors = result.stderr.decode("utf-8", "replace")
        try:
            with open(self.target, "rb") as file:
                now = file.read()
        except FileNotFoundError:
            now = None
        if now in (self.old, self.new):
            return True, "old contents" if now == self.old else "new contents"
        copies = recovery_copies(self.state_home)
        kept = [path for path, data in copies.items() if data == self.old]
        what = "missing" if now is None else describe(now, self.old, self.new)
        if kept and any(self.target in line and kept[0] in line for line in errors.splitlines()):
            return True, f"target {what}, old contents in a copy the start reported"
        if kept:
            return False, f"target {what}; the old contents are in {kept[0]} but the start " \
                "did not say so"
        return False, f"target {what} and no copy of the old contents"


def recovery_copies(state_home):
    folder = os.path.join(state_home, "tintaro")
    copies = {}
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as file:
                copies[os.path.join(folder, name)] = file.read()
    return copies


def describe(now, old, new):
    if not now:
        return "empty"
    if new.startswith(now):
        return f"holds the first {len(now)} of {len(new)} new bytes"
    if old.startswith(now):
        return f"holds the first {len(now)} of {len(old)} old bytes"
    return f"holds {len(now)} bytes, neither old nor new"


# --- settings -------------------------------------------------------------------------------

OLD_VALUES = ["111111", "222222", "Alt", "5", "300"]
NEW_VALUES = ["333333", "444444", "Neu", "7", "400"]


def settings_values(data):
    """The values of the keys a close writes, {(key, name): value}, or None for a text that
    is no registry export of them."""
    if data is None:
        return {}
    text = data.decode("utf-16") if data.startswith((b"\xff\xfe", b"\xfe\xff")) else \
        data.decode("utf-8", "replace")
    values, key = {}, None
    for line in text.splitlines():
        if line.startswith("["):
            key = line.strip("[]").rsplit("\\", 1)[-1]
        elif key in SETTINGS_KEYS and (m := re.match(r'^"([^"]*)"="([^"]*)"$', line)):
            values[(key, m.group(1))] = m.group(2)
    return values


class SettingsScenario(Scenario):
    """A window's close saves its settings: over earlier ones, as the first save, or, as an
    unprivileged user, into a writable file of a read-only folder."""

    def __init__(self, args, root, first, read_only, cuts=cs.block_cuts):
        super().__init__(args, root)
        self.folder = os.path.join(root, "ro" if read_only else "config")
        self.settings = os.path.join(self.folder, "Tintaro.reg")
        self.first, self.read_only, self.unprivileged = first, read_only, read_only
        self.cuts = cuts

    def close(self, values, user=None):
        user = user or User(False)
        return user.command([self.args.close_window, self.settings] + values)

    def prepare(self, user):
        os.makedirs(self.state_home)
        os.chown(self.state_home, user.uid, user.gid)
        self.old = {}
        if self.first:
            return
        os.makedirs(self.folder)
        result = subprocess.run(self.close(OLD_VALUES), env=self.environment(self.settings),
                                capture_output=True)
        assert result.returncode == 0, result.stderr
        with open(self.settings, "rb") as file:
            self.old = settings_values(file.read())
        for name in os.listdir(self.folder):
            os.chown(os.path.join(self.folder, name), user.uid, user.gid)
        if self.read_only:
            os.chmod(self.folder, 0o555)
        else:
            os.chown(self.folder, user.uid, user.gid)

    def command(self):
        return [self.args.close_window, self.settings] + NEW_VALUES

    def after_recording(self):
        with open(self.settings, "rb") as file:
            self.new = settings_values(file.read())
        assert self.new[("JavaScript", "VarName")] == "Neu", self.new

    def judge(self, probe, user):
        result = self.run_tintaro(["FF0000", "0000FF", os.path.join(probe, "probe.js")], probe,
                                  settings=self.settings, user=user)
        lines = result.stderr.decode("utf-8", "replace").splitlines()
        errors = [line for line in lines if "abgebrochenen Speichern" not in line]
        reported = len(errors) < len(lines)
        if result.returncode != 0 or errors:
            return False, "the start reports: " + " / ".join(errors or [f"exit {result.returncode}"])
        try:
            with open(self.settings, "rb") as file:
                values = settings_values(file.read())
        except FileNotFoundError:
            values = {}
        with open(os.path.join(probe, "probe.js"), "rb") as file:
            script = file.read().decode("utf-8", "replace")
        shown = re.search(r"var (\w*) = new Array", script)
        name = values.get(("JavaScript", "VarName"), "Colors")
        if not shown or shown.group(1) != name:
            return False, f"the job used the name {shown and shown.group(1)!r}, the file holds {name!r}"
        if values == self.old or values == self.new:
            restored = " (put back from its copy)" if reported else ""
            return True, ("all old values" if values == self.old else "all new values") + restored
        mixed = sorted(f"{key}\\{name}={value}" for (key, name), value in values.items()
                       if self.old.get((key, name)) != value and self.new.get((key, name)) != value)
        new_keys = sorted({key for (key, name), value in values.items()
                           if value == self.new.get((key, name)) != self.old.get((key, name))})
        old_keys = sorted({key for (key, name), value in values.items()
                           if value == self.old.get((key, name)) != self.new.get((key, name))})
        missing = sorted({key for key, name in set(self.new) | set(self.old)
                          if (key, name) not in values})
        parts = []
        if new_keys and old_keys:
            parts.append(f"new {', '.join(new_keys)} with old {', '.join(old_keys)}")
        if missing:
            parts.append(f"values of {', '.join(missing)} missing")
        if mixed:
            parts.append(f"unknown values {', '.join(mixed)}")
        left = list(recovery_copies(self.state_home))
        if left:
            parts.append(f"the start left the copy {os.path.basename(left[0])} in place")
        return False, "settings loaded are " + ("; ".join(parts) or "neither all old nor all new")


SCENARIOS = {
    "script_job": lambda a, r: JobScenario(
        a, r, "farben.js", ["00FF00", "FF00FF", "200"], ["FF0000", "0000FF", "3"], False),
    "jpeg_job": lambda a, r: JobScenario(
        a, r, "bild.jpg", ["00FF00", "FF00FF", "h", "900", "900"],
        ["FF0000", "0000FF", "v", "2000", "2000"], False),
    "script_job_in_read_only_folder": lambda a, r: JobScenario(
        a, r, "farben.js", ["00FF00", "FF00FF", "200"], ["FF0000", "0000FF", "3"], True),
    "jpeg_job_in_read_only_folder": lambda a, r: JobScenario(
        a, r, "bild.jpg", ["00FF00", "FF00FF", "h", "900", "900"],
        ["FF0000", "0000FF", "v", "2000", "2000"], True),
    "settings_save": lambda a, r: SettingsScenario(a, r, first=False, read_only=False),
    "settings_first_save": lambda a, r: SettingsScenario(a, r, first=True, read_only=False),
    "settings_save_in_read_only_folder": lambda a, r: SettingsScenario(
        a, r, first=False, read_only=True),
    "settings_cut_at_line_ends": lambda a, r: SettingsScenario(
        a, r, first=False, read_only=True, cuts=cs.line_cuts),
}


def wipe(root):
    """Removes root, read-only folders included."""
    if not os.path.exists(root):
        return
    for folder, _, _ in os.walk(root):
        os.chmod(folder, 0o700)
    shutil.rmtree(root)


def explore(scenario, base):
    user = User(scenario.unprivileged)
    scenario.prepare(user)
    trace = cs.snapshot([scenario.root])
    owners = {path: (os.lstat(path).st_uid, os.lstat(path).st_gid) for path in trace.files}
    run, trace = cs.record(user.command(scenario.command()), [scenario.root], scenario.root,
                           scenario.environment(getattr(scenario, "settings", "/dev/null")),
                           os.path.join(base, "strace.log"))
    if run.returncode != 0:
        print(run.stderr.decode("utf-8", "replace"))
        raise SystemExit(f"the save to record failed with {run.returncode}")
    scenario.after_recording()
    if getattr(scenario, "read_only", False) and not any(op.kind == "truncate" for op in trace.ops):
        raise SystemExit("the save into the read-only folder did not rewrite the file in place")
    inode_owner = {trace.files[path]: owner for path, owner in owners.items()}
    states = cs.crash_states(trace, scenario.cuts)
    probe = os.path.join(base, "probe")
    verdicts = []
    for number, state in enumerate(states, start=1):
        # The state is made where the run was, so that the names a recovery copy keeps and
        # the settings path of the next start are the ones of the recorded run.
        wipe(scenario.root)
        cs.build_state(state, trace, "")
        if os.geteuid() == 0:
            for path, inode in state.inodes.items():
                uid, gid = inode_owner.get(inode, (user.uid, user.gid))
                os.lchown(path, uid, gid)
        wipe(probe)
        os.makedirs(probe)
        os.chown(probe, user.uid, user.gid)
        ok, verdict = scenario.judge(probe, user)
        verdicts.append((number, ok, verdict, state.how))
    return states, verdicts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--close-window", required=True)
    parser.add_argument("--all", action="store_true", help="print every state, not only the faulty")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()
    args.program, args.close_window = map(os.path.abspath, (args.program, args.close_window))
    base = tempfile.mkdtemp(prefix="tintaro-crash-")
    os.chmod(base, 0o755)
    try:
        scenario = SCENARIOS[args.scenario](args, os.path.join(base, "run"))
        states, verdicts = explore(scenario, base)
    finally:
        wipe(base)
    faulty = [v for v in verdicts if not v[1]]
    print(f"{args.scenario}: {len(states)} crash states, {len(states) - len(faulty)} OK, "
          f"{len(faulty)} faulty")
    for number, ok, verdict, how in verdicts:
        if args.all or not ok:
            print(f"  state {number}: {'OK' if ok else 'FAULTY'}, {verdict}\n      ({how})")
    return 1 if faulty else 0


if __name__ == "__main__":
    sys.exit(main())
