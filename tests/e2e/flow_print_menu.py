"""積算基準印刷メニュー: the small project of the calculation flow made through
the windows and calculated; the calculation menu's print button opens the
print menu on the tables the run wrote. Cells are marked by dragging over
the columns row and 印刷設定 and by a double click, levels 1, 2 and 4 checked,
and 印刷実行 prints each level as a document of its own: one preview after
another, each titled after its level and printed from its preview to a PDF
file through the print dialog, which proposes each next document beside the
last one under its own title. The level-1 document holds portrait pages, the
others landscape ones, with the marked parts and the project's values."""

import os
import re
import shutil
import subprocess

import flow_calc_project as calc
from flow_grid import enter_grid
from vorbe2e import (MAIN_TITLE, _safe, check, make_specification, new_project, text_of, wait_for, will_type)

PROJECT = calc.PROJECT
will_type(PROJECT)
CALC_TITLE = "積算基準メニュー  (" + PROJECT + ")"
TITLE = "積算基準印刷メニュー  （ " + PROJECT + " ）"
# The documents of the levels printed, in the order 階別.
LEVEL1_DOC = "Vorb 計算式詳細"
LEVEL2_DOC = "Vorb 部位別階別集計表"
LEVEL4_DOC = "Vorb 部位別総集計表"
LEVEL1 = "計算式詳細                   （レベル１）"
LEVEL2 = "部位別階別集計             （レベル２）"
LEVEL4 = "部位別総集計表             （レベル４）"
# Grid columns of the parts.
COLUMN, GIRDER = 6, 7


def rows_of(prog, grid):
    """The grid's floor names by row (row 0 is the header row)."""
    t = _safe(grid.get_table_iface)
    n = _safe(t.get_n_rows, 0) if t else 0
    return [text_of(prog.cell(grid, r, 0)) for r in range(n)]


def marked(prog, grid, row):
    return [c for c in range(1, 16) if text_of(prog.cell(grid, row, c)) == "印刷"]


def centre(cell):
    ext = cell.get_extents(0)  # screen coordinates
    return ext.x + ext.width // 2, ext.y + ext.height // 2


def pdf_pages(path):
    """(width, height) in points and the text of every page of the PDF."""
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", path], capture_output=True, text=True,
                          check=True).stdout
    sizes = [(float(w), float(h)) for w, h in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info)]
    pages = []
    for n in range(1, len(sizes) + 1):
        pages.append(subprocess.run(["pdftotext", "-layout", "-f", str(n), "-l", str(n), path, "-"],
                                    capture_output=True, text=True, check=True).stdout)
    return sizes, pages


def open_print_menu(prog):
    """Opens 積算基準 and the print menu from its button; the print menu's
    window."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "積算基準", "push button"))
    menu = prog.window(CALC_TITLE)
    prog.click(prog.control(menu, "積算基準印刷メニュー", "push button"))
    w = prog.window(TITLE)
    prog.title_bar_is(TITLE)
    prog.no_message("opening " + TITLE)
    return w


def print_document(prog, title, path=None, proposed=None):
    """The preview of the document titled title, printed through the print
    dialog's PDF printer to path, or to the file the dialog proposes. The
    dialog must propose the file proposed, when given (a bare name: in any
    folder). The file written."""
    preview = prog.window(title, timeout=30)
    prog.no_message("the preview of " + title)
    prog.screenshot(preview, title)
    prog.click(prog.control(preview, "印刷", "push button"))
    d = prog.window("印刷")
    check(prog.find(d, "PDF ファイルに出力", "combo box"), "the print dialog does not offer the PDF printer")
    out = prog.control(d, "出力ファイル名(F):", "text")
    shown = text_of(out)
    if proposed is not None:
        seen = shown if os.path.dirname(proposed) else os.path.basename(shown)
        prog.expect(seen == proposed, "the print dialog of %s proposes %r, not %r" % (title, shown, proposed))
    if path is None:
        path = shown
    else:
        prog.click(out)
        prog.key("ctrl+a")
        prog.type(path)
    prog.click(prog.button(d, "印刷"))
    prog.gone("印刷")
    prog.gone(title)
    check(os.path.isfile(path), "the print dialog wrote no " + path)
    return path


def pdf_title(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    found = re.search(r"^Title:\s*(.*)$", info, re.M)
    return found.group(1).strip() if found else None


def run(prog):
    for tool in ("pdftotext", "pdfinfo"):
        check(shutil.which(tool), tool + " is missing: tools/deps.sh installs it (package poppler-utils)")
    prog.start()
    new_project(prog, PROJECT, "2", calc.HEIGHTS)
    enter_grid(prog, calc.X_SPANS, calc.Y_SPANS)
    make_specification(prog, PROJECT)
    calc.enter_lists(prog)
    calc.enter_plan(prog)
    calc.calculate(prog)

    w = open_print_menu(prog)
    prog.screenshot(w, TITLE)

    grid = prog.control(w, "印刷する階と部位", "table")
    floors = rows_of(prog, grid)
    prog.expect(floors[:1] == ["全て"], "the grid's corner reads %r, not 全て" % floors[:1])
    first = next((r for r, name in enumerate(floors) if name.startswith("1")), None)
    check(first is not None, "the grid lists no first floor among %r" % floors)
    floor = floors[first]

    # The column and the girder of 1F dragged over and marked.
    prog.xdo("mousemove", "--sync", *map(str, centre(prog.cell(grid, first, COLUMN))))
    prog.xdo("mousedown", "1")
    prog.xdo("mousemove", "--sync", *map(str, centre(prog.cell(grid, first, GIRDER))))
    prog.xdo("mouseup", "1")
    prog.click(prog.control(w, "印刷設定", "push button"))
    prog.expect(marked(prog, grid, first) == [COLUMN, GIRDER], "印刷設定 marks %r of %s, not 柱 and 大梁"
                % (marked(prog, grid, first), floor))
    # A double click on the column's cell clears it, a second marks it again.
    for want in ([GIRDER], [COLUMN, GIRDER]):
        prog.click(prog.cell(grid, first, COLUMN), double=True)
        wait_for("the double click on 柱 of " + floor, lambda: marked(prog, grid, first) == want, timeout=3)
    # Level 1 keeps the girder columns together.
    prog.click(prog.control(w, LEVEL1, "check box"))
    prog.expect(marked(prog, grid, first) == [4, 5, COLUMN, GIRDER, 8],
                "level 1 marks %r of %s, not the girder columns with 柱" % (marked(prog, grid, first), floor))
    prog.click(prog.control(w, LEVEL2, "check box"))
    prog.click(prog.control(w, LEVEL4, "check box"))
    prog.screenshot(w, TITLE + " marked")

    prog.click(prog.control(w, "印刷実行", "push button"))
    # One document a level: the first printed where the estimator types, the
    # others proposed beside it under their own titles.
    first_pdf = os.path.join(prog.home, "print-menu.pdf")
    files = [print_document(prog, LEVEL1_DOC, first_pdf)]
    for doc in (LEVEL2_DOC, LEVEL4_DOC):
        files.append(print_document(prog, doc, proposed=os.path.join(prog.home, doc + ".pdf")))
    prog.control(w, "印刷開始", "push button")

    sizes, pages, titles = [], [], []
    for f in files:
        s, p = pdf_pages(f)
        sizes += s
        pages += p
        titles.append(pdf_title(f))
    prog.expect(titles == [LEVEL1_DOC, LEVEL2_DOC, LEVEL4_DOC], "the documents are titled %r" % titles)
    level1 = [n for n, t in enumerate(pages) if "・各部材計算式詳細［" in t]
    level2 = [n for n, t in enumerate(pages) if "・部位別階別集計表［" in t]
    prog.expect(level1 and level2, "the PDF's %d pages hold %d level-1 and %d level-2 sheets"
                % (len(pages), len(level1), len(level2)))
    for n in level1:
        prog.expect(sizes[n][0] < sizes[n][1], "level-1 page %d is %.0f x %.0f pt, not portrait" % ((n + 1,) + sizes[n]))
    for n in level2:
        prog.expect(sizes[n][0] > sizes[n][1], "level-2 page %d is %.0f x %.0f pt, not landscape"
                    % ((n + 1,) + sizes[n]))
    text = "".join(pages)
    for title in ("柱・" + floor, "大梁・" + floor):
        prog.expect(PROJECT + "・部位別階別集計表［" + title + "］" in text, "the PDF has no level-2 sheet of " + title)
    prog.expect(PROJECT + "・各部材計算式詳細［柱・" + floor + "］" in text, "the PDF has no level-1 sheet of 柱")
    # Level 4 in the default order by floor.
    prog.expect(PROJECT + "・階別総集計表" in text, "the PDF has no level-4 sheet by floor")
    # The columns of 1F: nine of 0.6 x 0.6 x 3.5 m.
    column = next(c for f, m, _, c in calc.RESULTS if f == "C-Level2_2.vrb")
    conc = "%.2f" % (column + 1e-9)
    sheet = next((t for t in pages if "部位別階別集計表［柱・" in t), "")
    prog.expect(re.search(r"\bC1\b", sheet) and conc in sheet,
                "the level-2 sheet of 柱 does not list C1 with %s m3:\n%s" % (conc, sheet))

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.close_window(CALC_TITLE)
    prog.gone(CALC_TITLE)
