"""統合印刷: the small project of the calculation flow made, calculated and
saved, then copied with 物件複写 as a second calculated project; both picked
in the merged print window's folder tree with the keyboard and 物件決定,
and 印刷実行 printed from its preview to a PDF file through the print
dialog. The PDF holds the merged sheet's title and the concrete of both
projects summed."""

import os
import re
import shutil
import subprocess

import flow_calc_project as calc
from flow_grid import enter_grid
from vorbe2e import (MAIN_TITLE, Atspi, check, copy_project, has_state, make_specification, new_project, save_as,
                     text_of, will_type)

TITLE = "躯体積算（ＶＯＲＢ）"
SHEET = "部位別総集計表＜統合＞"
TREE = "物件の存在する場所を指定して下さい。"


def calculated_project(prog, folder_name):
    """The calculation flow's project made through the windows, calculated
    and saved as folder_name in the program folder; returns its folder."""
    new_project(prog, calc.PROJECT, "2", calc.HEIGHTS)
    enter_grid(prog, calc.X_SPANS, calc.Y_SPANS)
    make_specification(prog, calc.PROJECT)
    calc.enter_lists(prog)
    calc.enter_plan(prog)
    calc.calculate(prog)
    save_as(prog, folder_name)
    folder = os.path.join(prog.home, folder_name)
    check(os.path.isfile(os.path.join(folder, "ResultOut4.vrb")), "the saved project holds no ResultOut4.vrb")
    return folder


def pick(prog, w, keys, listed, row):
    """Keys that move to a project in the tree and press 物件決定; the
    project then shows in the list's row."""
    prog.key(*keys)
    prog.no_message("物件決定 on %s" % listed)
    names = prog.control(w, "物件一覧", "table")
    got = (text_of(prog.cell(names, row, 1)), text_of(prog.cell(names, row, 2)))
    prog.expect(got == (calc.PROJECT, listed + "/"), "統合印刷: row %d lists %r, not %r"
                % (row, got, (calc.PROJECT, listed + "/")))


def print_to_pdf(prog, preview, path):
    """The preview's 印刷 button, then the print dialog's PDF printer
    writing to path."""
    prog.click(prog.control(preview, "印刷", "push button"))
    d = prog.window("印刷")
    check(prog.find(d, "PDF ファイルに出力", "combo box"), "the print dialog does not offer the PDF printer")
    out = prog.control(d, "出力ファイル名(F):", "text")
    prog.click(out)
    prog.key("ctrl+a")
    prog.type(path)
    prog.click(prog.button(d, "印刷"))
    prog.gone("印刷")
    check(os.path.isfile(path), "the print dialog wrote no " + path)


def run(prog):
    check(shutil.which("pdftotext"), "pdftotext is missing: tools/deps.sh installs it (package poppler-utils)")
    prog.start()
    first = calculated_project(prog, "ProjectA")
    second = copy_project(prog, first, "ProjectB")

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.menu(main, "ﾌｧｲﾙ(F)", "統合印刷")
    w = prog.window(TITLE)
    # The tree opens at the project last saved (ProjectA), with the focus.
    prog.focus_is(w, TREE, "tree")
    pick(prog, w, ["Tab", "space"], first, 1)
    pick(prog, w, ["shift+Tab", "Down", "Tab", "space"], second, 2)
    prog.screenshot(w, TITLE + " with two projects")

    prog.key("Tab", "Tab", "Tab", "Tab")
    run_button = prog.control(w, "印刷実行", "push button")
    prog.expect(has_state(run_button, Atspi.StateType.FOCUSED), "統合印刷: four Tabs from 物件決定 miss 印刷実行")
    prog.key("space")
    preview = prog.window(SHEET, timeout=30)
    prog.no_message("印刷実行")
    pdf = os.path.join(prog.home, "merged.pdf")
    print_to_pdf(prog, preview, pdf)
    prog.gone(SHEET)

    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    prog.expect(SHEET in text, "the PDF does not hold the title %s" % SHEET)
    # Both projects are the same building: twice its concrete, member by
    # member as each project's run rounds it.
    concrete = "%.2f" % (2 * sum(r[3] for r in calc.RESULTS) + 1e-9)
    total = re.search(r"コンクリート総量\s+(\S+)", text)
    prog.expect(total and total.group(1) == concrete, "the PDF's コンクリート総量 reads %r, not %s"
                % (total.group(1) if total else None, concrete))
    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing 統合印刷")
