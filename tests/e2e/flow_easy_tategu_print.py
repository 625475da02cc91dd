"""建具一括入力 印刷: a row typed into the bulk grid cell by cell with Enter
(the fitting, the wall, the position typed as a lower-case "e" and shown as
"E", the places, which commits the row), then 印刷 confirmed; the preview
opens large enough to read a page and is printed to a PDF through the print
dialog; the PDF holds the sheet's title, the project name and the row."""

import os
import shutil
import subprocess

from flow_all_print import print_to_pdf
from vorbe2e import MAIN_TITLE, check, extents, new_project, text_of, wait_for, will_type

PROJECT = "一括建具印刷"
will_type(PROJECT)
TITLE = "建具一括入力"
PREVIEW = "建具一括入力印刷"


def run(prog):
    check(shutil.which("pdftotext"), "pdftotext is missing: tools/deps.sh installs it (package poppler-utils)")
    prog.start()
    new_project(prog, PROJECT)
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "建具一括入力", "push button"))
    w = prog.window(TITLE)
    grid = prog.control(w, "建具一括入力", "table")
    prog.focus_inside(w, grid, "the bulk grid")
    for typed in ("DW1", "W25", "e", "3"):
        prog.type(typed)
        prog.key("Return")
    prog.no_message("typing the row")
    wait_for("the committed row", lambda: text_of(prog.cell(grid, 0, 4)) == "3", timeout=3)
    prog.expect(text_of(prog.cell(grid, 0, 3)) == "E", "the position reads %r" % text_of(prog.cell(grid, 0, 3)))
    prog.click(prog.control(w, "印刷", "push button"))
    prog.answer("印刷を開始してよろしいですか？", "はい")
    preview = prog.window(PREVIEW, timeout=30)
    _, _, pw, ph = extents(preview)
    prog.expect(pw >= 1000 and ph >= 850, "the preview opens at %d × %d" % (pw, ph))
    prog.screenshot(preview, PREVIEW)
    pdf = os.path.join(prog.home, "easy-tategu.pdf")
    print_to_pdf(prog, preview, pdf)
    prog.gone(PREVIEW)
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    for wanted in ("建具一括入力", PROJECT, "DW1", "W25", "縦総本数"):
        prog.expect(wanted in text, "the PDF lacks %r" % wanted)
    prog.close_window(TITLE)
    prog.answer("建具一括入力の作業を終了してもいいですか？", "OK")
    prog.gone(TITLE)
