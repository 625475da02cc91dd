"""The take-off sheets of 意匠部材 printed together: 1F holds two walled
5.00 × 4.00 m spaces, 10 m apart, with the finishes schedule of
flow_plan_finishing_print. 部屋 and a click in each make No.1_ and No.2_;
計算 and 計算実行 calculate both. 印刷 with A, B and C ticked and 印刷開始
show one document in the preview, printed to a PDF of ten pages: room 2's
TypeC page 2 and page 1, TypeB, TypeA page 2 and page 1, then room 1's
the same way, with 基数量根拠図＋式 and 部屋毎寸法図+部位毎数量集計表 in
the text. Then 結果 and 式 open the result view, 根拠図 ticked and 実図
cleared put the basis sketch in the plan's place, and F3 draws the walls'."""

import os
import re
import shutil
import subprocess

import flow_plan_rooms as rooms
from flow_all_print import print_to_pdf
from flow_plan_editor import open_editor
from flow_plan_finishing_print import PREVIEW, UNCLEAR, open_results, run_fuzzy, write_schedule
from flow_plan_finishing_trace import NO_OUTER, T, W, H, WALLS, write_walls
from flow_plan_second_walls import click_at, point_at
from vorbe2e import check, has_state, wait_for, Atspi

DX = 10.0
EXTENTS = (-T, DX + W + T, -T, H + T)
# The identification line of each page: kind, floor name, room and page.
ORDER = [(kind, room, page) for room in (2, 1) for kind, page in (("C", 2), ("C", 1), ("B", 1), ("A", 2), ("A", 1))]


def run(prog):
    check(shutil.which("pdftotext"), "pdftotext is missing: tools/deps.sh installs it (package poppler-utils)")
    folder = rooms.gridded_project(prog)
    write_walls(folder, WALLS + [[(x + DX, y) for x, y in wall] for wall in WALLS])
    write_schedule(folder)
    w = open_editor(prog)
    prog.click(prog.control(w, "部屋", "push button"))
    prog.no_message("部屋")
    box = prog.control(w, "伏図")
    for k, x in enumerate((2.5, DX + 2.5)):
        point_at(prog, box, EXTENTS, x, 2.0)
        click_at(prog, box, EXTENTS, x, 2.0)
        prog.control(w, "No.%d_" % (k + 1), "list item")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了 of the naming")

    prog.click(prog.control(w, "計算", "push button"))
    prog.answer(NO_OUTER, "はい")
    prog.control(w, UNCLEAR, "label")
    run_fuzzy(prog, w)

    prog.click(prog.control(w, "印刷", "push button"))
    prog.no_message("印刷")
    for caption in ("A　計算調書", "B　根拠図", "C　部位毎の基数量説明"):
        tick = prog.control(w, caption, "check box")
        prog.click(tick)
        wait_for(caption + " ticked", lambda: has_state(tick, Atspi.StateType.CHECKED))
    prog.screenshot(w, "the print conditions, A, B and C ticked")
    prog.click(prog.control(w, "印刷開始", "push button"))
    preview = prog.window(PREVIEW, timeout=30)
    prog.screenshot(preview, "the sheets of two rooms")
    pdf = os.path.join(prog.home, "sheets.pdf")
    print_to_pdf(prog, preview, pdf)
    prog.gone(PREVIEW)
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
    pages = [p for p in text.split("\f") if p.strip()]
    prog.expect(len(pages) == 10, "the PDF holds %d pages, not ten" % len(pages))
    for k, (page, (kind, room, number)) in enumerate(zip(pages, ORDER)):
        mark = re.compile(r"Type%s-\S+ #%d - %d ｜" % (kind, room, number))
        prog.expect(mark.search(page), "page %d is not Type%s of room %d, page %d" % (k + 1, kind, room, number))
    for wanted in ("基数量根拠図＋式", "部屋毎寸法図+部位毎数量集計表", "No.2_"):
        prog.expect(wanted in text, "the PDF lacks %r" % wanted)

    # The result view with 根拠図 ticked and 実図 cleared: the basis sketch
    # of the walls (F3) takes the plan's place.
    open_results(prog, w)
    for caption, state in (("根拠図", True), ("実図", False)):
        box = prog.control(w, caption, "check box")
        if has_state(box, Atspi.StateType.CHECKED) != state:
            prog.click(box)
            wait_for(caption + (" ticked" if state else " cleared"),
                     lambda: has_state(box, Atspi.StateType.CHECKED) == state)
    prog.focus_is(w, "部位行入力", "text")
    prog.key("F3")
    prog.no_message("F3")
    prog.screenshot(w, "the basis sketch of the walls")
