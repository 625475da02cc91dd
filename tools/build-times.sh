#!/usr/bin/env bash
# Shows where a build's time went, from ninja's log of its last build of each
# output: the summed compile and link time per target, and the slowest steps.
# Meaningful after a clean build with the compiler cache off, e.g.
#
#   CCACHE_DISABLE=1 cmake --build /tmp/cold -j3 && tools/build-times.sh /tmp/cold
#   tools/build-times.sh /tmp/cold 40      # the forty slowest steps
set -euo pipefail
dir="${1:-build-tests}"
top="${2:-25}"
python3 - "$dir/.ninja_log" "$top" <<'PY'
import collections, re, sys

path, top = sys.argv[1], int(sys.argv[2])
last = {}
for text in open(path):
    if text.startswith("#"):
        continue
    start, end, _, output, _ = text.rstrip("\n").split("\t")
    last[output] = (int(start), int(end))
steps = [(e - s, out) for out, (s, e) in last.items()]
span = max(e for s, e in last.values()) - min(s for s, e in last.values())

def target(out):
    m = re.match(r"CMakeFiles/([^/]+)\.dir/", out)
    return m.group(1) if m else "(link and other)"

def kind(out):
    return "compile" if out.endswith(".o") else "link/other"

per_target = collections.defaultdict(lambda: [0, 0])
per_kind = collections.defaultdict(lambda: [0, 0])
for ms, out in steps:
    per_target[target(out)][0] += ms
    per_target[target(out)][1] += 1
    per_kind[kind(out)][0] += ms
    per_kind[kind(out)][1] += 1
total = sum(ms for ms, _ in steps)
print("%d steps, %.0f s of step time, %.0f s from first start to last end" % (len(steps), total / 1000, span / 1000))
for k, (ms, n) in sorted(per_kind.items()):
    print("  %-12s %6d steps %8.0f s" % (k, n, ms / 1000))
print("\nper target (compiles; links are listed under their output):")
for t, (ms, n) in sorted(per_target.items(), key=lambda kv: -kv[1][0]):
    print("  %-26s %5d steps %8.0f s %6.1f%%" % (t, n, ms / 1000, 100.0 * ms / total))
print("\nthe %d slowest steps:" % top)
for ms, out in sorted(steps, reverse=True)[:top]:
    print("  %7.1f s  %s" % (ms / 1000, out))
PY
