"""計算結果: on the small project of the calculation flow, made through the
windows, calculated and saved, 積算基準 opens the calculation menu,
計算結果 opens the memo on its part and floor; another part and floor are
chosen with the keys and shown with 表示; the memo is closed (a part and
floor without data take the menu with it, and the menu is opened again). Then
結果印刷パタン１ and 結果印刷パタン２(A4横置き) open the print panels, each
looked at whole; 総集計（部位別） (landscape) and, in pattern 1, the formula
details 部位別階別詳細 (portrait) are ticked and 印刷実行 shows the document in
the print preview (a document of both orientations each page on its own
paper), printed from there to a PDF file through the print dialog; the PDF
holds the pattern's grand totals, every page in its own orientation."""

import os
import shutil
import subprocess

from vorbe2e import MAIN_TITLE, check, name_of, role_of, send_close, showing, wait_for, will_type
import flow_calc_project as calc
from flow_all_print import calculated_project, print_to_pdf
from flow_print_menu import pdf_pages

LEVEL4 = "総集計（部位別）          レベル４"
LEVEL1 = "部位別階別詳細          レベル１"

PROJECT = calc.PROJECT
TITLE = "積算基準メニュー  (" + PROJECT + ")"
will_type(PROJECT)


def memo_window(prog, before):
    """The memo in display mode: the new window without a caption."""
    def probe():
        for w in prog.windows():
            if (w not in before and name_of(w) in ("", "VorbFN") and role_of(w) in ("dialog", "frame", "window")
                    and prog.find(w, "表示", "push button") is not None):
                return w
        return None
    return wait_for("the memo window" + prog._seen(), probe)


def preview_window(prog, before, title):
    """The preview: a new window named, as the document is, after the print
    window."""
    def probe():
        return next((w for w in prog.windows() if w not in before and name_of(w) == title), None)
    return wait_for(lambda: "the preview of " + title + prog._seen(), probe, timeout=30)


def close_untitled(prog):
    ids = [wid for wid, name in prog.x_windows() if name in ("", "VorbFN")]
    check(ids, "no untitled X window among %s" % [n for _, n in prog.x_windows()])
    send_close(prog.session.display, ids[-1])


def run(prog):
    for tool in ("pdftotext", "pdfinfo"):
        check(shutil.which(tool), tool + " is missing: tools/deps.sh installs it (package poppler-utils)")
    prog.start()
    calculated_project(prog, "memo")

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "積算基準", "push button"))
    menu = prog.window(TITLE)
    before = list(prog.windows())
    prog.click(prog.control(menu, "計算結果", "push button"))
    # A part and floor without formula lines say so in a message.
    texts = prog.message_texts()
    if any("データがありません" in t for t in texts):
        prog.answer("データがありません", "OK")
    memo = memo_window(prog, before)
    prog.screenshot(memo, "計算結果")
    prog.maximised(memo, "計算結果")
    # A combo box is named by the item it shows: the part, then the floor.
    part = prog.control(memo, "基礎", "combo box", index=0)
    prog.click(part)
    prog.key("Escape")
    prog.key("Down")  # 基礎柱
    prog.key("Tab")
    prog.key("Down")  # the floor below
    prog.click(prog.control(memo, "表示", "push button"))
    nodata = any("データがありません" in t for t in prog.message_texts())
    if nodata:
        prog.answer("データがありません", "OK")
    prog.no_message("表示")
    check(showing(memo), "the memo closed after 表示")
    close_untitled(prog)
    wait_for("the memo to close", lambda: memo not in prog.windows())
    if nodata:
        # A part and floor shown without data take the menu with the memo.
        prog.gone(TITLE)
        prog.click(prog.control(main, "積算基準", "push button"))
    menu = prog.window(TITLE)

    details = PROJECT + "・各部位計算式詳細"
    for button, title, sheet, level1, file in (
            ("結果印刷パタン１", "パタン１印刷", PROJECT + "・部位別総集計表", True, "pattern1.pdf"),
            ("結果印刷パタン２(A4横置き)", "パタン２印刷", "< 躯 体 >", False, "pattern2.pdf")):
        prog.click(prog.control(menu, button, "push button"))
        w = prog.window(title)
        prog.title_bar_is(title)
        prog.screenshot(w, title)
        prog.control(w, "プリンタ設定", "push button")
        prog.no_message("opening " + title)
        prog.click(prog.control(w, LEVEL4, "check box"))
        if level1:
            prog.click(prog.control(w, LEVEL1, "check box"))
        before = list(prog.windows())
        prog.click(prog.control(w, "印刷実行", "push button"))
        preview = preview_window(prog, before, title)
        prog.no_message("印刷実行 of " + title)
        prog.settle(preview, "the preview of " + title)
        prog.screenshot(preview, title + " preview")
        pdf = os.path.join(prog.home, file)
        print_to_pdf(prog, preview, pdf)
        wait_for("the preview of %s to close" % title, lambda: preview not in prog.windows())
        sizes, pages = pdf_pages(pdf)
        text = "".join(pages)
        prog.expect(sheet in text, "the PDF of %s does not hold %s" % (title, sheet))
        portrait = [n for n, t in enumerate(pages) if details in t]
        prog.expect(bool(portrait) == level1, "the PDF of %s holds %d formula detail pages" % (title, len(portrait)))
        for n, (width, height) in enumerate(sizes):
            want = n not in portrait
            prog.expect((width > height) == want, "page %d of the PDF of %s is %.0f x %.0f pt, not %s"
                        % (n + 1, title, width, height, "landscape" if want else "portrait"))
        prog.close_window(title)
        prog.gone(title)

    prog.close_window(TITLE)
    prog.gone(TITLE)
