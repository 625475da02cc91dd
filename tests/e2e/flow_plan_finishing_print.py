"""The finishing calculation of 意匠部材 checked, run and printed: the
plan of flow_plan_finishing_trace (four walls round a 5.00 × 4.00 m space
on 1F) with a finishes schedule whose room has wall lines but none for the
exterior face. 部屋 and a click make the room; 計算, going on without
exterior faces, lists the unclear walls (△内面) in the check panel;
仕上材あいまい適用 and 計算実行, confirmed, calculate. 印刷 with A ticked and
印刷開始 show the TypeA take-off in the preview, printed to a PDF that holds
材料込み数量調書. Closing the editor writes 1F's result rows: a count and
824 bytes a row."""

import os
import shutil
import struct
import subprocess

import flow_plan_rooms as rooms
from flow_all_print import print_to_pdf
from flow_plan_editor import open_editor
from flow_plan_finishing_trace import EXTENTS, FUZZY, NO_OUTER, TITLE, write_walls
from flow_plan_second_walls import click_at, point_at
from vorbe2e import check, extents, has_state, i32, read_file, text_of, wait_for, Atspi

UNCLEAR = "計算は可能です。しかし、下記の小部位が仕上表で不明確です！"
PREVIEW = "材料込み数量調書"


def write_schedule(folder, code=301, names=("PB", "クロス", "↑")):
    """1F's schedule lines of room key 0: by default RC walls, no face named."""
    rows = []
    for name in names:
        rec = bytearray(656)
        struct.pack_into("<ii", rec, 112, 0, code)
        text = name.encode("cp932")
        rec[120] = len(text)
        rec[121:121 + len(text)] = text
        rows.append(bytes(rec))
    with open(os.path.join(folder, "FiniListBz2.vrb"), "wb") as f:
        f.write(struct.pack("<i", len(rows)) + b"".join(rows))


def give_ceiling_height(prog, w, ch):
    """名称, room No.1_ picked in the room list and ch typed over its CH
    box with Enter: a room made by a click has no ceiling height, and its
    walls measure nothing without one."""
    prog.click(prog.control(w, "名称", "radio button"))
    prog.no_message("名称")
    prog.click(prog.control(w, "No.1_", "list item"))
    prog.no_message("the room picked in the list")
    prog.click(prog.control(w, "CH", "text"))
    prog.key("ctrl+a")
    prog.type(ch)
    prog.key("Return")
    prog.no_message("the ceiling height " + ch)


def run_fuzzy(prog, w):
    """計算実行 with 仕上材あいまい適用 from the open check panel, confirmed."""
    fuzzy = prog.control(w, "仕上材あいまい適用", "radio button")
    prog.click(fuzzy)
    wait_for("あいまい chosen", lambda: has_state(fuzzy, Atspi.StateType.CHECKED))
    prog.click(prog.control(w, "計算実行", "push button"))
    prog.answer(FUZZY, "はい")
    prog.no_message("計算実行")
    wait_for("the check panel closed", lambda: prog.find(w, UNCLEAR, "label") is None)


def open_results(prog, w):
    """The result view: 結果 ticked, then 式."""
    results = prog.control(w, "結果", "check box")
    if not has_state(results, Atspi.StateType.CHECKED):
        prog.click(results)
        wait_for("結果 ticked", lambda: has_state(results, Atspi.StateType.CHECKED))
    prog.click(prog.control(w, "式", "push button"))
    prog.no_message("式 after the calculation")


def calculated_room(prog, code=301, names=("PB", "クロス", "↑"), walls="△内面", ch=None):
    """The project with its walls and schedule (write_schedule's code and
    names), 意匠部材 opened, the room made (given the ceiling height ch
    typed into its CH box, if any) and calculated, the check panel marking
    the walls as given: the project's folder and the editor's window."""
    folder = rooms.gridded_project(prog)
    write_walls(folder)
    write_schedule(folder, code, names)
    w = open_editor(prog)
    prog.click(prog.control(w, "部屋", "push button"))
    prog.no_message("部屋")
    box = prog.control(w, "伏図")
    point_at(prog, box, EXTENTS, 2.5, 2.0)
    click_at(prog, box, EXTENTS, 2.5, 2.0)
    prog.no_message("the click in the space")
    prog.control(w, "No.1_", "list item")
    if ch is not None:
        give_ceiling_height(prog, w, ch)
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了 of the naming")

    prog.click(prog.control(w, "計算", "push button"))
    prog.answer(NO_OUTER, "はい")
    prog.control(w, UNCLEAR, "label")
    grid = prog.control(w, "外面結果", "table")
    wait_for("the walls marked " + walls, lambda: text_of(prog.cell(grid, 1, 1)) == walls)
    prog.screenshot(w, "the check panel")
    run_fuzzy(prog, w)
    prog.screenshot(w, "calculated")
    return folder, w


def close_editor(prog, w, folder):
    """処理終了, the editor closed: 1F's result file as written."""
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了")
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    data = read_file(folder, "FiniFinal2.vrb")
    check(data is not None and len(data) >= 4, "1F's result rows are written")
    return data


def run(prog):
    check(shutil.which("pdftotext"), "pdftotext is missing: tools/deps.sh installs it (package poppler-utils)")
    folder, w = calculated_room(prog)

    prog.click(prog.control(w, "印刷", "push button"))
    prog.no_message("印刷")
    sheets = prog.control(w, "A　計算調書", "check box")
    prog.click(sheets)
    wait_for("A ticked", lambda: has_state(sheets, Atspi.StateType.CHECKED))
    prog.screenshot(w, "the print conditions")
    prog.click(prog.control(w, "印刷開始", "push button"))
    preview = prog.window(PREVIEW, timeout=30)
    _, _, pw, ph = extents(preview)
    prog.expect(pw >= 1000 and ph >= 700, "the preview opens at %d × %d" % (pw, ph))
    prog.screenshot(preview, PREVIEW)
    pdf = os.path.join(prog.home, "typea.pdf")
    print_to_pdf(prog, preview, pdf)
    prog.gone(PREVIEW)
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
    for wanted in ("材料込み数量調書", "TypeA-", "No.1_"):
        prog.expect(wanted in text, "the PDF lacks %r" % wanted)

    data = close_editor(prog, w, folder)
    count = i32(data, 0)
    check(count > 0 and len(data) == 4 + 824 * count, "the result file holds %r bytes for %d rows" % (len(data), count))
