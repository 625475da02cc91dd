#!/usr/bin/env python3
"""Sorts the sources of one program or library into batches, each compiled as one
translation unit (one compiler run parses gtest's and Qt's headers once for
several files), and prints "batch path" a line.

A file's own names are those it defines at namespace scope (a helper in
an anonymous namespace, a struct, a constant, a macro) that none of the
project headers it includes, directly or through others, declares. A file
never shares a batch with one that defines, or sees through its headers,
one of its own names: in one translation unit a redefinition fails the
build, and an overload of the other file that fits a call better would be
taken silently.

A using-directive at namespace scope ("using namespace planops;") reaches
every file after it in the batch, where a name of that namespace can make a
call ambiguous or take it over: only files with the same directives share a
batch. A using-declaration counts as defining its name.

A file that uses one of Qt's keyword macros ("slots", "signals", "emit")
as a name in its code without including Qt itself is compiled alone:
another file of its batch may bring in Qt's headers, which define them
away.

    unity-batches.py SIZE FILE...   (the sources of one program or library)
"""
import os
import re
import sys

# A definition starting at column 0: the name before "(", "{", "=", ";" or
# ":" (a function, a struct or class, a constant, an alias), or a macro.
DEFINITION = re.compile(
    r"^(?:template\s*<[^>]*>\s*)?"
    r"(?:(?:static|inline|constexpr|const|struct|class|enum|union|typedef)\s+)*"
    r"(?:[\w:<>,*&]+\s+)*?[*&]?(\w+)\s*(?:\[[^\]]*\]\s*)*(?:\(|\{|=|;|:(?!:))")
MORE_NAMES = re.compile(r",\s*(\w+)\s*=")
MACRO = re.compile(r"^#\s*define\s+(\w+)")
NOT_A_NAME = {"if", "for", "while", "switch", "return", "namespace", "extern", "TEST", "TEST_F", "TEST_P",
              "TYPED_TEST", "TYPED_TEST_SUITE", "INSTANTIATE_TEST_SUITE_P", "Q_OBJECT", "Q_DECLARE_METATYPE"}


QT_KEYWORDS = re.compile(r"\b(?:slots|signals|emit)\b")


USING_DIRECTIVE = re.compile(r"^using\s+namespace\s+([\w:]+)\s*;")
USING_DECLARATION = re.compile(r"^using\s+[\w:]+::(\w+)\s*;")


INCLUDE = re.compile(r'^#\s*include\s+"([^"]+)"')
ROOTS = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", d) for d in ("src", "tests", "bench")]
_headers = {}


def header(path):
    """The names a project header declares and the project headers it includes."""
    if path not in _headers:
        _headers[path] = ({}, [], set())  # a header including itself through others ends here
        found, _, _, includes, _, valued = scan(path)
        _headers[path] = (found, includes, valued)
    return _headers[path]


def resolve(name, base):
    for root in [os.path.dirname(base)] + ROOTS:
        candidate = os.path.normpath(os.path.join(root, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def seen(path):
    """The names declared by every project header path includes, directly or
    not, and the constants those headers define, each with its headers."""
    found, constants, stack, done = set(), {}, list(scan(path)[3]), set()
    while stack:
        h = stack.pop()
        if h in done:
            continue
        done.add(h)
        names, includes, valued = header(h)
        found |= names
        for n in valued:
            constants.setdefault(n, set()).add(h)
        stack.extend(includes)
    return found, constants


def clash(a, b):
    """Whether two files see a constant of one name from different headers
    (each with its own value: one translation unit cannot hold both)."""
    return any(n in b and hs.isdisjoint(b[n]) for n, hs in a.items())


def names(path):
    """The names path defines and no header of it declares, the names its
    headers declare, the namespaces it opens with using-directives, and
    whether it uses a Qt keyword as a name."""
    found, directives, alone, _, local, _ = scan(path)
    declared, constants = seen(path)
    return local | (found - declared), declared, constants, directives, alone


def scan(path):
    """Names defined at namespace scope, using-directives, whether a Qt
    keyword is used as a name, project headers included, and the names
    defined in an anonymous namespace or static, which no header can own."""
    found = set()
    local = set()
    valued = set()
    anonymous = False
    directives = set()
    includes = []
    keyword = includesQt = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = INCLUDE.match(line)
            if m:
                target = resolve(m.group(1), path)
                if target:
                    includes.append(target)
                continue
            keyword = keyword or bool(QT_KEYWORDS.search(line.split("//")[0]))
            includesQt = includesQt or line.startswith("#include <Q")
            m = MACRO.match(line)
            if m:
                found.add(m.group(1))
                local.add(m.group(1))
                continue
            if re.match(r"\}\s*//\s*namespace\s*$", line):
                anonymous = False
            if not line[:1].isalpha() and line[:1] != "_":
                continue
            m = USING_DIRECTIVE.match(line)
            if m:
                directives.add(m.group(1))
                continue
            m = USING_DECLARATION.match(line)
            if m:
                found.add(m.group(1))
                continue
            if line.startswith("namespace"):
                anonymous = anonymous or bool(re.match(r"namespace\s*\{", line))
                continue
            m = DEFINITION.match(line)
            if m and m.group(1) not in NOT_A_NAME:
                # "int a = 1, b = 2;" defines every name of the list
                defined = {m.group(1), *MORE_NAMES.findall(line.split("//")[0])}
                found |= defined
                if m.group(0).endswith("=") and not anonymous:
                    valued |= defined
                if anonymous or line.startswith("static"):
                    local |= defined
    return found, frozenset(directives), keyword and not includesQt, includes, local, valued


def batch(size, target, files):
    batches = []  # [own names, names seen, number of files, using-directives, constants seen]
    for path in files:
        own, declared, constants, directives, alone = names(path)
        for i, (owned, visible, count, opened, values) in enumerate(batches):
            if (not alone and count < size and opened == directives and not own & (owned | visible)
                    and not owned & declared and not clash(constants, values)):
                break
        else:
            i = len(batches)
            batches.append([set(), set(), 0, directives, {}])
        batches[i][0] |= own
        batches[i][1] |= declared
        for n, hs in constants.items():
            batches[i][4].setdefault(n, set()).update(hs)
        batches[i][2] += size if alone else 1
        print(target, i, path)


def main(size, listing):
    targets = {}
    with open(listing, encoding="utf-8") as f:
        for line in f:
            target, _, path = line.rstrip("\n").partition(" ")
            if path:
                targets.setdefault(target, []).append(path)
    for target, files in targets.items():
        batch(size, target, files)


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2])
