"""意匠積算 memo and masters: in the room LDK typed as lengths on 内部, a
material "PB" typed on 雑[F5] and its layer closed teaches the masters; ﾏｽﾀ
shows the composite master "PB", and with 直 ticked, as the window opens,
one click on it puts it with its layer end into the next item rows. MyMemo.CSV opens the memo, a note
typed in the note box goes onto its row, 印刷 prints the notes through the
preview to a PDF titled "My Memo", and closing the window keeps the note
in "MyMemo.csv"."""

import os
import subprocess

from flow_all_print import print_to_pdf
from flow_takeoff_reports import takeoff_with_typed_room
from vorbe2e import check, find_file, has_state, read_file, text_of, wait_for, will_type, work_folder
from gi.repository import Atspi

PROJECT = "意匠メモ確認"
TITLE = "意匠積算"
NOTE = "ask about PB"
will_type(PROJECT, "LDK", NOTE)


def row_count(table):
    return table.get_table_iface().get_n_rows()


def master_into_item_row(prog, w):
    prog.click(prog.tab(w, "雑[F5]"))
    items = prog.control(w, "材料行", "table")
    last = row_count(items) - 1  # the empty row under the room's own rows
    prog.click(prog.cell(items, last, 2))
    prog.type("PB")
    for _ in range(4):  # name, specification, unit, work type
        prog.key("Return")
    prog.key("Return")  # the empty name under it closes the layer
    prog.no_message("closing the layer of PB")
    wait_for("the layer end", lambda: text_of(prog.cell(items, last + 1, 2)) == "↑", timeout=3)

    masters = prog.control(w, "ﾏｽﾀ", "check box")
    prog.click(masters)
    wait_for("ﾏｽﾀ ticked", lambda: has_state(masters, Atspi.StateType.CHECKED))
    composites = prog.control(w, "複合材料", "table")
    wait_for("PB among the composite masters", lambda: text_of(prog.cell(composites, 0, 2)) == "PB", timeout=3)
    check(has_state(prog.control(w, "直", "check box"), Atspi.StateType.CHECKED), "直 is not ticked as the window opens")
    prog.click(prog.cell(composites, 0, 2))
    prog.no_message("taking the master PB")
    wait_for("PB in the next item row", lambda: text_of(prog.cell(items, last + 2, 2)) == "PB", timeout=3)
    check(text_of(prog.cell(items, last + 3, 2)) == "↑", "the composite PB came without its layer end")
    prog.screenshot(w, TITLE + " with the master panel")


def open_board(prog, w):
    """ｺﾋﾟﾍﾟ板 opens the board beside the item grid: no entry yet."""
    board = prog.control(w, "ｺﾋﾟﾍﾟ板[00]", "check box")
    prog.click(board)
    wait_for("ｺﾋﾟﾍﾟ板 ticked", lambda: has_state(board, Atspi.StateType.CHECKED))
    prog.control(w, "ｺﾋﾟﾍﾟ項目", "table")
    prog.screenshot(w, TITLE + " with the copy-paste board")
    prog.click(board)


def run(prog):
    w = takeoff_with_typed_room(prog, PROJECT)
    master_into_item_row(prog, w)
    open_board(prog, w)

    memo = prog.control(w, "MyMemo.CSV", "check box")
    prog.click(memo)
    wait_for("MyMemo.CSV ticked", lambda: has_state(memo, Atspi.StateType.CHECKED))
    prog.focus_is(w, "式・Memo", "text")
    prog.type(NOTE)
    prog.key("Return")
    # Row 0 holds the hint a new project's memo starts with.
    notes = prog.control(w, "MyMemo", "table")
    wait_for("the note in the memo", lambda: text_of(prog.cell(notes, 1, 3)) == NOTE, timeout=3)
    check(text_of(prog.cell(notes, 1, 1)) == "LDK", "the note names the room %r" % text_of(prog.cell(notes, 1, 1)))
    check(text_of(prog.cell(notes, 1, 2)) == "内/雑", "the note names %r" % text_of(prog.cell(notes, 1, 2)))
    prog.screenshot(w, TITLE + " with the memo")

    prog.click(prog.control(w, "印刷", "push button"))
    preview = prog.window("My Memo", timeout=30)
    pdf = os.path.join(prog.home, "memo.pdf")
    print_to_pdf(prog, preview, pdf)
    prog.gone("My Memo")
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
    prog.expect("[LDK][内/雑][" + NOTE + "]" in text, "the PDF lacks the note: %r" % text)

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    work = work_folder(prog)
    wait_for("the memo file", lambda: find_file(work, "MyMemo.csv"), timeout=5)
    memo_text = read_file(work, "MyMemo.csv").decode("cp932")
    check('"' + NOTE + '",' in memo_text, "MyMemo.csv lacks the note: %r" % memo_text)
    check('"LDK","内/雑"' in memo_text, "MyMemo.csv lacks the note's room and place: %r" % memo_text)
