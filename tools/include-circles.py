#!/usr/bin/env python3
"""Checks the includes between the units of src/ (a unit is a header and its
source, e.g. plan/model/PlanModel.h and .cpp):

- the folder order of a group split by concern (its README.md states it,
  FOLDER_ORDER below repeats it): an engine unit includes only units of its
  own folder and of lower ranks;
- include circles: units that include each other, directly or through
  others. None may appear; KNOWN_CIRCLES lists the one that remains to be
  broken, and a circle passes only while all its units belong to one of
  them (so a known circle may shrink or split, never grow).

    include-circles.py [SRC]   prints what it finds; exit 1 on an order
                               fault or a circle outside the known ones
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def units(src):
    graph = {}
    for root, _, files in os.walk(src):
        for f in files:
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, f)
            unit = os.path.splitext(os.path.relpath(path, src))[0]
            with open(path, encoding="utf-8", errors="replace") as fh:
                text = fh.read()
            deps = graph.setdefault(unit, set())
            for inc in INCLUDE.findall(text):
                for base in (os.path.dirname(path), src):
                    cand = os.path.normpath(os.path.join(base, inc))
                    if os.path.isfile(cand):
                        dep = os.path.splitext(os.path.relpath(cand, src))[0]
                        if dep != unit:
                            deps.add(dep)
                        break
    return graph


def circles(graph):
    """The strongly connected parts of more than one unit (Tarjan)."""
    index, low, stack, on, out, counter = {}, {}, [], set(), [], [0]
    sys.setrecursionlimit(100000)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                out.append(sorted(part))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


# The rank of each engine folder of a split group; "" is the group's top
# level. draw/ and forms/ sit above every engine folder.
FOLDER_ORDER = {
    "plan": {"model": 0, "network": 1, "section": 2, "rooms": 3, "": 4, "view": 5},
    "calc": {"basis": 0, "frames": 1, "slabs": 1, "walls": 1, "": 2},
    "takeoff": {"data": 0, "estimate": 1, "geometry": 1, "totals": 1, "items": 2, "quantities": 3, "location": 4, "": 9},
    "finishing": {"steel": 0, "": 1},
}


def folder_faults(graph):
    faults = []
    for unit, deps in sorted(graph.items()):
        parts = unit.split("/")
        order = FOLDER_ORDER.get(parts[0])
        if not order:
            continue
        here = parts[1] if len(parts) == 3 else ""
        if here not in order:
            continue  # draw/, forms/
        for dep in sorted(deps):
            dparts = dep.split("/")
            if dparts[0] != parts[0]:
                continue
            there = dparts[1] if len(dparts) == 3 else ""
            rank = order.get(there, 99)
            if there != here and rank >= order[here]:
                faults.append(f"{unit} includes {dep}")
    return faults


# Circles still to be broken; each goes from this list when it is broken.
KNOWN_CIRCLES = []


def known(part):
    return any(set(part) <= k for k in KNOWN_CIRCLES)


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    graph = units(src)
    faults = folder_faults(graph)
    for f in faults:
        print("folder order: " + f)
    new = 0
    for part in circles(graph):
        if known(part):
            print("known circle: " + " ".join(part))
        else:
            print("circle: " + " ".join(part))
            new += 1
    return 1 if faults or new else 0


if __name__ == "__main__":
    sys.exit(main())
