"""Runs one end-to-end flow: starts a D-Bus session and the display, runs
the flow module's run(prog) against the program and reports what failed.

    /usr/bin/python3 run_flow.py --program build-tests/vorbfn --shots DIR FLOW

Exit codes: 0 passed, 1 failed, 77 skipped (no display server can start).
"""

import argparse
import importlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import vorbe2e  # noqa: E402


def in_own_session():
    """Runs this script again inside a D-Bus session of its own, with its
    own runtime folder: the accessibility bus keeps its socket there, so
    flows running side by side do not share one."""
    if os.environ.get("VORB_E2E_SESSION"):
        return None
    if not shutil.which("dbus-run-session"):
        print("dbus-run-session is missing: tools/deps.sh installs it (package dbus)")
        return 1
    runtime = tempfile.mkdtemp(prefix="vorbfn-e2e-run-")
    env = dict(os.environ, VORB_E2E_SESSION="1", XDG_RUNTIME_DIR=runtime)
    try:
        return subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


def sanitizer_reports(log):
    """The first line of every report that a checking build (tools/sanitize.sh)
    wrote into the program's output: each is a fault, whether or not the
    flow saw it."""
    if not os.path.exists(log):
        return []
    with open(log, errors="replace") as f:
        return ["sanitizer: " + line.strip() for line in f
                if "runtime error:" in line or "ERROR: AddressSanitizer" in line
                or "ERROR: LeakSanitizer" in line]


def end_program(prog):
    """Quits the program as a user does (終了, はい, and 保存しない when it asks
    to save), so that a checking build reports at exit what is still held.
    A note, not a fault, when the flow left it where 終了 cannot be reached."""
    if not prog.running():
        return
    try:
        prog.menu(prog.window(vorbe2e.MAIN_TITLE, prefix=True), "ﾌｧｲﾙ(F)", "終了(X)")
        answers = [("VorbFNを終了してよろしいですか。", "はい"), ("現在のデータを保存しますか。", "いいえ"),
                   ("データを保存せずに､ プログラムを終了しますか。", "はい")]

        def next_step():
            if not prog.running():
                return "ended"
            shown = " ".join(vorbe2e._safe(prog.message_texts, []))
            return next((a for a in answers if a[0] in shown), None)

        while True:
            step = vorbe2e.wait_for("the program to end or ask", next_step)
            if step == "ended":
                break
            prog.answer(*step)
    except vorbe2e.FlowError as e:
        print("NOTE: the program could not be quit through 終了 (%s); it is ended without its exit check" % e)


def main():
    rc = in_own_session()
    if rc is not None:
        return rc
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--shots", required=True)
    ap.add_argument("flow")
    args = ap.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    flow = importlib.import_module("flow_" + args.flow)

    try:
        session = vorbe2e.Session()
    except vorbe2e.Skip as e:
        print("SKIPPED: " + str(e))
        return 77
    except vorbe2e.FlowError as e:
        print("FAILED: " + str(e))
        return 1
    home = tempfile.mkdtemp(prefix="vorbfn-e2e-%s-" % args.flow)
    for old in os.listdir(args.shots):  # pictures of an earlier failure
        if old.startswith("failed-%s-" % args.flow):
            os.remove(os.path.join(args.shots, old))
    log = os.path.join(args.shots, "vorbfn-%s.log" % args.flow)
    if os.path.exists(log):
        os.remove(log)
    prog = vorbe2e.Program(session, os.path.abspath(args.program), home, args.shots, log)
    started = time.monotonic()
    error = None
    profile = None
    if os.environ.get("VORB_E2E_PROFILE"):  # a file for the flow's profile (pstats)
        import cProfile
        profile = cProfile.Profile()
        profile.enable()
    try:
        flow.run(prog)
        if os.environ.get("VORB_E2E_QUIT"):
            end_program(prog)
    except Exception as e:  # a blocking step: the flow cannot go on
        error = e
        if not isinstance(e, vorbe2e.FlowError):
            traceback.print_exc()
        messages = vorbe2e._safe(prog.message_texts, []) if prog.proc else []
        if messages:
            print("message boxes shown: %s" % messages, file=sys.stderr)
        vorbe2e._safe(lambda: vorbe2e.screenshot(session.display, (0, 0) + vorbe2e.screen_size(),
                                                 os.path.join(args.shots, "failed-%s-screen.png" % args.flow)))
    finally:
        if profile:
            profile.disable()
            profile.dump_stats(os.environ["VORB_E2E_PROFILE"])
        prog.kill()
        session.close()
        prog.pictures_written()
    failures = prog.failures + ([str(error)] if error else [])
    failures += sanitizer_reports(log)
    print("flow %s: %.1f s, program folder %s" % (args.flow, time.monotonic() - started, home))
    for f in failures:
        print("FAILED: " + f)
    if failures:
        print("the program's output: " + log)
        return 1
    shutil.rmtree(home, ignore_errors=True)
    print("flow %s passed" % args.flow)
    return 0


if __name__ == "__main__":
    sys.exit(main())
