#!/usr/bin/env python3
"""Sorts the sources of one test program into batches, each compiled as one
translation unit (one compiler run parses gtest's and Qt's headers once for
several files), and prints "batch path" a line.

Two files that define the same name at namespace scope (a helper in an
anonymous namespace, a struct, a constant, a macro) never share a batch:
in one translation unit a redefinition fails the build, and an overload of
the other file that fits a call better would be taken silently.

A file that uses one of Qt's keyword macros ("slots", "signals", "emit")
as a name in its code without including Qt itself is compiled alone:
another file of its batch may bring in Qt's headers, which define them
away.

    unity-batches.py SIZE FILE...   (the sources of one test program, in order)
"""
import re
import sys

# A definition starting at column 0: the name before "(", "{", "=", ";" or
# ":" (a function, a struct or class, a constant, an alias), or a macro.
DEFINITION = re.compile(
    r"^(?:template\s*<[^>]*>\s*)?"
    r"(?:(?:static|inline|constexpr|const|struct|class|enum|union|typedef)\s+)*"
    r"(?:[\w:<>,*&]+\s+)*?[*&]?(\w+)\s*(?:\(|\{|=|;|:(?!:))")
MACRO = re.compile(r"^#\s*define\s+(\w+)")
NOT_A_NAME = {"if", "for", "while", "switch", "return", "namespace", "extern", "TEST", "TEST_F", "TEST_P",
              "TYPED_TEST", "TYPED_TEST_SUITE", "INSTANTIATE_TEST_SUITE_P", "Q_OBJECT", "Q_DECLARE_METATYPE"}


QT_KEYWORDS = re.compile(r"\b(?:slots|signals|emit)\b")


def names(path):
    """The names path defines, and whether it uses a Qt keyword as a name."""
    found = set()
    keyword = includesQt = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            keyword = keyword or bool(QT_KEYWORDS.search(line.split("//")[0]))
            includesQt = includesQt or line.startswith("#include <Q")
            m = MACRO.match(line)
            if m:
                found.add(m.group(1))
                continue
            if not line[:1].isalpha() and line[:1] != "_":
                continue
            if line.startswith(("namespace", "using namespace")) or re.match(r"using\s+[\w:]+::\w+\s*;", line):
                continue
            m = DEFINITION.match(line)
            if m and m.group(1) not in NOT_A_NAME:
                found.add(m.group(1))
    return found, keyword and not includesQt


def main(size, files):
    batches = []  # [names defined, number of files]
    for path in files:
        own, alone = names(path)
        for i, (defined, count) in enumerate(batches):
            if not alone and count < size and not own & defined:
                break
        else:
            i = len(batches)
            batches.append([set(), 0])
        batches[i][0] |= own
        batches[i][1] += size if alone else 1
        print(i, path)


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2:])
