"""積算基準印刷メニュー, level 1 alone: the small project of the calculation
flow made through the windows and calculated, every cell of the print
menu's grid marked from its corner cell and 印刷設定, 計算式詳細 checked and
印刷実行. The one document, "Vorb 計算式詳細", comes up in its preview and is
printed through the print dialog, which proposes the document's title as
the file name, to a PDF file. Every page is a portrait sheet of one part
on one floor, numbered from 1, with the column headings and the formula
lines of the project's members, the columns' with their sizes."""

import os
import re

import flow_calc_project as calc
from flow_grid import enter_grid
from flow_print_menu import CALC_TITLE, LEVEL1, PROJECT, TITLE, open_print_menu, pdf_pages, pdf_title, print_document
from vorbe2e import check, make_specification, new_project, wait_for

DOCUMENT = "Vorb 計算式詳細"


def run(prog):
    prog.start()
    new_project(prog, PROJECT, "2", calc.HEIGHTS)
    enter_grid(prog, calc.X_SPANS, calc.Y_SPANS)
    make_specification(prog, PROJECT)
    calc.enter_lists(prog)
    calc.enter_plan(prog)
    calc.calculate(prog)

    w = open_print_menu(prog)
    grid = prog.control(w, "印刷する階と部位", "table")
    prog.click(prog.cell(grid, 0, 0))
    prog.click(prog.control(w, "印刷設定", "push button"))
    prog.click(prog.control(w, LEVEL1, "check box"))
    prog.click(prog.control(w, "印刷実行", "push button"))
    # The print dialog proposes a file named after the document.
    pdf = os.path.join(prog.home, "level1.pdf")
    print_document(prog, DOCUMENT, pdf, proposed=DOCUMENT + ".pdf")
    prog.control(w, "印刷開始", "push button")
    prog.no_message("the end of the run")

    prog.expect(pdf_title(pdf) == DOCUMENT, "the PDF is titled %r, not %s" % (pdf_title(pdf), DOCUMENT))
    sizes, pages = pdf_pages(pdf)
    check(pages, "the PDF has no page")
    for n, (size, text) in enumerate(zip(sizes, pages), 1):
        prog.expect(size[0] < size[1], "page %d is %.0f x %.0f pt, not portrait" % ((n,) + size))
        prog.expect(PROJECT + "・各部材計算式詳細［" in text, "page %d has no level-1 title:\n%s" % (n, text))
        prog.expect(re.search(r"Page;\s+%d\b" % n, text), "page %d is not numbered %d:\n%s" % (n, n, text))
        for heading in ("計算式", "結果", "備考（圧接等）"):
            prog.expect(heading in text, "page %d has no column %s" % (n, heading))
    text = "".join(pages)
    titles = re.findall(re.escape(PROJECT) + r"・各部材計算式詳細［([^］]*)］", text)
    for part in ("基礎", "基礎柱", "耐圧版", "梁", "柱", "スラブ"):
        prog.expect(any(t.startswith(part + "・") for t in titles), "no sheet of %s among %r" % (part, titles))
    # The columns of 1F: nine of 0.6 x 0.6 x 3.5 m, each with its formula.
    volume = "%.2f" % (next(c for f, _, _, c in calc.RESULTS if f == "C-Level2_2.vrb") / 9 + 1e-9)
    sheet = next((t for t in pages if "・各部材計算式詳細［柱・" in t), "")
    formulas = re.findall(r"0\.60\*0\.60\*3\.50\s+=%s\*1\s+%s" % (re.escape(volume), re.escape(volume)), sheet)
    prog.expect(len(formulas) == 9, "the sheet of 柱 holds %d concrete lines 0.60*0.60*3.50 = %s, not 9:\n%s"
                % (len(formulas), volume, sheet))
    # Every member the plan placed is named on its part's sheets.
    for member in ("F1", "FS1", "FG1", "G1", "C1", "S1"):
        prog.expect(re.search(r"\b%s\b" % member, text), "the sheets do not name %s" % member)

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.close_window(CALC_TITLE)
    prog.gone(CALC_TITLE)
