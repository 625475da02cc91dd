#!/usr/bin/env bash
# Runs the whole test command (./test.sh, arguments passed on) pinned to two
# cores, as a small CI machine has them, and then reports the time of each
# label (the sum of its tests' times) and the ten slowest tests, so the
# time budget can be seen before each stop.
#
#   tools/timed-tests.sh            # every test
#   VORB_CORES=0-3 tools/timed-tests.sh -L calc
set -uo pipefail
cd "$(dirname "$0")/.."
cores="${VORB_CORES:-0,1}"
log="$(mktemp --tmpdir vorbfn-tests-XXXXXX.log)"
start=$(date +%s)
# The first ctest header marks the end of the build.
taskset -c "$cores" ./test.sh "$@" 2>&1 |
  awk -v mark="$log.built" '/^Test project/ && !seen { seen = 1; system("date +%s > " mark) } { print; fflush() }' |
  tee "$log"
rc=${PIPESTATUS[0]}
end=$(date +%s)
elapsed=$(( end - start ))
built=$(cat "$log.built" 2>/dev/null || echo "$end")
echo
echo "=== on cores $cores: build and tests ${elapsed} s (build $(( built - start )) s, tests $(( end - built )) s), exit status $rc (output: $log)"
ctest --test-dir build-tests --show-only=json-v1 > "$log.tests.json" 2>/dev/null
python3 - "$log" "$log.tests.json" <<'PY'
import collections, json, re, sys

log, tests_json = sys.argv[1], sys.argv[2]
labels = {}
try:
    for t in json.load(open(tests_json)).get("tests", []):
        for p in t.get("properties", []):
            if p.get("name") == "LABELS":
                labels[t["name"].split("  # ")[0]] = p["value"][0] if p["value"] else "-"
except (OSError, ValueError):
    pass
# "  12/1071 Test  #345: Name ......   Passed    1.23 sec", without the
# count for the second run of a repeated test (the name of a parameterised
# test carries "  # GetParam() = ..." after it)
line = re.compile(r"^\s*(?:\d+/\d+ )?Test\s+#\d+: (.+?) \.{2,}\**\s*(.*?)\s+([\d.]+) sec")
runs = collections.defaultdict(list)
for text in open(log, errors="replace"):
    m = line.match(text)
    if m:
        runs[m.group(1).split("  # ")[0]].append((float(m.group(3)), m.group(2).strip()))
per_label = collections.defaultdict(lambda: [0.0, 0, 0.0])
for name, rs in runs.items():
    entry = per_label[labels.get(name, "-")]
    entry[0] += sum(t for t, _ in rs)
    entry[1] += 1
    entry[2] = max(entry[2], max(t for t, _ in rs))
print("%-12s %10s %6s %10s" % ("label", "seconds", "tests", "slowest"))
for label, (secs, n, worst) in sorted(per_label.items(), key=lambda kv: -kv[1][0]):
    print("%-12s %10.1f %6d %10.1f" % (label, secs, n, worst))
print("\nthe ten slowest tests (every run):")
flat = sorted(((t, name, status) for name, rs in runs.items() for t, status in rs), reverse=True)
for t, name, status in flat[:10]:
    print("%8.1f s  %-8s %-10s %s" % (t, labels.get(name, "-"), status, name))
over = [(t, name) for t, name, _ in flat if t > 60]
reruns = [name for name, rs in runs.items() if len(rs) > 1]
print("\n%d runs over 60 s; %d tests ran twice%s" % (len(over), len(reruns),
      (": " + ", ".join(sorted(reruns))) if reruns else ""))
PY
exit "$rc"
