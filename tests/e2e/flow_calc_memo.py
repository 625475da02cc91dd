"""計算結果: on a calculated project, 積算基準 opens the calculation menu,
計算結果 opens the memo on its part and floor; another part and floor are
chosen with the keys and shown with 表示; the memo is closed. Then
結果印刷パタン１ and 結果印刷パタン２(A4横置き) open the print panels, each
looked at whole; 総集計（部位別） is ticked and 印刷実行 shows the document in
the print preview, printed from there to a PDF file through the print
dialog; the PDF holds the pattern's grand totals."""

import os
import shutil
import subprocess

from vorbe2e import (MAIN_TITLE, check, name_of, new_project, role_of, send_close, showing, wait_for, will_type)
import flow_calcmenu
from flow_all_print import print_to_pdf

PREVIEW = "印刷のプレビュー"
LEVEL4 = "総集計（部位別）          レベル４"

PROJECT = flow_calcmenu.PROJECT
TITLE = flow_calcmenu.TITLE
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


def close_untitled(prog):
    ids = [wid for wid, name in prog.x_windows() if name in ("", "VorbFN")]
    check(ids, "no untitled X window among %s" % [n for _, n in prog.x_windows()])
    send_close(prog.session.display, ids[-1])


def run(prog):
    check(shutil.which("pdftotext"), "pdftotext is missing: tools/deps.sh installs it (package poppler-utils)")
    prog.start()
    new_project(prog, PROJECT)
    flow_calcmenu.make_specification(prog, PROJECT)
    flow_calcmenu.run_calculation(prog)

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
    if any("データがありません" in t for t in prog.message_texts()):
        prog.answer("データがありません", "OK")
    prog.no_message("表示")
    check(showing(memo), "the memo closed after 表示")
    close_untitled(prog)
    wait_for("the memo to close", lambda: memo not in prog.windows())
    prog.window(TITLE)

    for button, title, sheet, file in (("結果印刷パタン１", "パタン１印刷", PROJECT + "・部位別総集計表", "pattern1.pdf"),
                                       ("結果印刷パタン２(A4横置き)", "パタン２印刷", "< 躯 体 >", "pattern2.pdf")):
        prog.click(prog.control(menu, button, "push button"))
        w = prog.window(title)
        prog.title_bar_is(title)
        prog.screenshot(w, title)
        prog.control(w, "プリンタ設定", "push button")
        prog.no_message("opening " + title)
        prog.click(prog.control(w, LEVEL4, "check box"))
        prog.click(prog.control(w, "印刷実行", "push button"))
        # The preview's caption names the document: the print window's title.
        preview_title = PREVIEW + ": " + title
        preview = prog.window(preview_title, timeout=30)
        prog.no_message("印刷実行 of " + title)
        prog.screenshot(preview, preview_title)
        pdf = os.path.join(prog.home, file)
        print_to_pdf(prog, preview, pdf)
        prog.gone(preview_title)
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
        prog.expect(sheet in text, "the PDF of %s does not hold %s" % (title, sheet))
        prog.close_window(title)
        prog.gone(title)

    prog.close_window(TITLE)
    prog.gone(TITLE)
