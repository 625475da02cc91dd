"""A base-quantity adjustment typed into 意匠部材's part grids: the room of
flow_plan_finishing_print given a ceiling height of 2.5 in its CH box (a
room made by a click has none, and its walls measure nothing without it)
and calculated with its RC-wall block (PB, クロス) applied loosely; 結果
and 式 open the result view on it; F3 shows the wall grid, whose block
ends in its "↑" row. In the empty row under it the range "a" is typed
into column 2 and the formula "1.5" into column 3: every layer of the
block loses 1.50. The view closed with 図 stores the grids; closing the
editor writes 1F's result rows, whose wall layers hold their quantity less
1.50 and whose adjustment row the key ending "_0"."""

import struct

from flow_plan_finishing_print import calculated_room, close_editor, open_results
from vorbe2e import check, i32, short_string, text_of, wait_for

WALLS = "壁301"


def layer_rows(prog, grid, mark):
    """The block's layer rows above the mark: (row, quantity) top down."""
    rows = []
    for r in range(mark):
        name = text_of(prog.cell(grid, r, 0))
        if name and not name.startswith("【"):
            rows.append((r, float(text_of(prog.cell(grid, r, 4)))))
    return rows


def stored_rows(data):
    """1F's result rows: (room, grid code, name, note, quantity, key)."""
    out = []
    for k in range(i32(data, 0)):
        at = 4 + 824 * k
        out.append((i32(data, at + 152), i32(data, at + 156), short_string(data, at + 160, 100),
                    short_string(data, at + 484, 100), struct.unpack_from("<f", data, at + 788)[0],
                    short_string(data, at + 796, 20)))
    return out


def run(prog):
    # The walls' lines name no face: the check panel marks them △内面.
    folder, w = calculated_room(prog, ch="2.5")
    open_results(prog, w)
    prog.control(w, "図", "push button")
    prog.focus_is(w, "部位行入力", "text")
    prog.key("F3")
    grid = prog.control(w, WALLS, "table")
    mark = wait_for("the walls' block", lambda: next(
        (r for r in range(100) if text_of(prog.cell(grid, r, 0)) == "↑"), None))
    before = layer_rows(prog, grid, mark)
    check(len(before) >= 2, "the block's layers: %r" % (before,))
    prog.screenshot(w, "the wall grid")

    # The row under the mark, column 2: the range, then the formula.
    prog.focus_is(w, "部位行入力", "text")
    prog.key(*(["Up"] * (mark + 4)), *(["Down"] * (mark + 1)))
    prog.key("ctrl+Right", "ctrl+Right")
    prog.type("a")
    prog.key("Return")
    prog.no_message("the range a")
    wait_for("the range stored", lambda: text_of(prog.cell(grid, mark + 1, 2)) == "⇔[A]")
    prog.type("1.5")
    prog.key("Return")
    prog.no_message("the formula 1.5")
    wait_for("the layers less 1.50", lambda: all(
        abs(float(text_of(prog.cell(grid, r, 4))) - (q - 1.5)) < 0.006 for r, q in before))
    prog.screenshot(w, "the layers adjusted")

    prog.click(prog.control(w, "図", "push button"))
    prog.no_message("図 storing the grids")
    prog.control(w, "式", "push button")
    data = close_editor(prog, w, folder)
    check(len(data) == 4 + 824 * i32(data, 0), "1F's result file holds %d bytes" % len(data))
    walls = [r for r in stored_rows(data) if r[0] == 0 and r[1] == 301]
    layers = [r[4] for r in walls if r[2] and not r[2].startswith("【") and r[2] != "↑"]
    check(len(layers) == len(before) and all(abs(s - (q - 1.5)) < 0.006 for s, (_, q) in zip(layers, before)),
          "the stored layers hold their quantity less 1.50: %r from %r" % (layers, before))
    keys = [r[5] for r in walls if r[3] == "⇔[A]"]
    check(len(keys) == 1 and keys[0].endswith("_0"), "the adjustment row keeps its key: %r" % (keys,))
