"""意匠積算 reports: a room typed as lengths on 内部 (4 x 3) is printed by
個別 with TypeA2 only, through the preview to a PDF that states its plan
area; then the same choice goes to a workbook by Excelへ出力, answered
いいえ to opening it, and the workbook lies in the work folder. 全部屋 then
registers the typed room before it walks the list, writes it to the
workbook and leaves the window on the list's empty row; the room is saved
once."""

import os
import shutil
import subprocess
import zipfile

from flow_all_print import print_to_pdf
from flow_takeoff_room import open_takeoff, register_schedule_room
from vorbe2e import (check, find_file, has_state, new_project, read_file, short_string, text_of, wait_for, will_type,
                     work_folder)
from gi.repository import Atspi

PROJECT = "意匠帳票確認"
TITLE = "意匠積算"
PREVIEW = "意匠積算 TypeA帳票"
will_type(PROJECT, "LDK")


def typed_room(prog, w):
    prog.click(prog.control(w, "LDK", "list item"))
    prog.no_message("taking LDK")
    wait_for("LDK in the room name", lambda: text_of(prog.control(w, "部屋名", "text")) == "LDK", timeout=3)
    prog.click(prog.control(w, "X*Y", "text"))
    type_outline(prog, w)


def type_outline(prog, w):
    """The 4 x 3 outline typed into the line input that has the keys."""
    for length in ("4", "3", "-4", ""):
        if length:
            prog.type(length)
        prog.key("Return")
        prog.no_message("the line " + (length or "closing the outline"))
    wait_for("the perimeter of the outline", lambda: prog.find(w, "周囲長=14.000", "check box"), timeout=3)


def only_type_a2(prog, w):
    for caption in ("TypeA1計算根拠図", "TypeA1s立面展開", "TypeA3数量根拠式", "TypeA4部材計算書"):
        box = prog.control(w, caption, "check box")
        if has_state(box, Atspi.StateType.CHECKED):
            prog.click(box)
            wait_for(caption + " cleared", lambda: not has_state(box, Atspi.StateType.CHECKED))
    a2 = prog.control(w, "TypeA2平面面積図", "check box")
    if not has_state(a2, Atspi.StateType.CHECKED):
        prog.click(a2)
    prog.click(prog.control(w, "個別", "radio button"))


def takeoff_with_typed_room(prog, project):
    """A new project whose schedule room LDK is open in 意匠積算 as a 4 x 3
    outline typed as lengths; the window."""
    check(shutil.which("pdftotext"), "pdftotext is missing: tools/deps.sh installs it (package poppler-utils)")
    prog.start()
    new_project(prog, project)
    register_schedule_room(prog)
    w = open_takeoff(prog)
    typed_room(prog, w)
    return w


def run(prog):
    w = takeoff_with_typed_room(prog, PROJECT)

    # 印刷 chooses 個別 with TypeA1 ticked; the choice is made after it.
    printing = prog.control(w, "印刷", "check box")
    prog.click(printing)
    wait_for("印刷 ticked", lambda: has_state(printing, Atspi.StateType.CHECKED))
    only_type_a2(prog, w)
    prog.screenshot(w, TITLE + " with the report choices")
    prog.click(prog.control(w, "印刷実行", "push button"))
    preview = prog.window(PREVIEW, timeout=30)
    prog.screenshot(preview, PREVIEW + " of TypeA2")
    pdf = os.path.join(prog.home, "typea2.pdf")
    print_to_pdf(prog, preview, pdf)
    prog.gone(PREVIEW)
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
    for wanted in ("TypeA2-(平面面積根拠図・式)", "HTA(床面積)=12.00m2", "内部-LDK"):
        prog.expect(wanted in text, "the PDF lacks %r" % wanted)

    prog.click(prog.control(w, "Excelへ出力", "push button"))
    prog.answer("を作成しました。", "いいえ")
    work = work_folder(prog)
    wait_for("the workbook", lambda: find_file(work, PROJECT + "_TypeA.xlsx"), timeout=10)

    # 全部屋 walks the registered rooms: the typed room is registered first.
    os.remove(find_file(work, PROJECT + "_TypeA.xlsx"))
    prog.click(prog.control(w, "全部屋", "radio button"))
    prog.click(prog.control(w, "Excelへ出力", "push button"))
    prog.answer("を作成しました。", "いいえ")
    wait_for("the workbook of all rooms", lambda: find_file(work, PROJECT + "_TypeA.xlsx"), timeout=10)
    with zipfile.ZipFile(find_file(work, PROJECT + "_TypeA.xlsx")) as book:
        cells = "".join(book.read(n).decode("utf-8") for n in book.namelist() if n.startswith("xl/"))
    for wanted in ("部屋 #1", "&lt;LDK&gt;"):
        prog.expect(wanted in cells, "the workbook of all rooms lacks %r" % wanted)
    wait_for("no room shown after 全部屋", lambda: text_of(prog.control(w, "部屋名", "text")) == "", timeout=3)
    prog.screenshot(w, TITLE + " after 全部屋")

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    rooms = read_file(work, "ComplexformulaFiniRoomFm4.vrb")
    check(len(rooms) == 868, "ComplexformulaFiniRoomFm4.vrb holds %d bytes, not one room's 868" % len(rooms))
    check(short_string(rooms, 4 + 28, 100) == "LDK", "the saved room is not LDK")
