"""意匠積算 room list: the schedule room "LDK" is taken twice on 内部, each
typed as a 4 x 3 outline and registered. The first is opened from the list,
↓ steps to the second, whose multiplier is typed as 2; 部屋順番手動入替 closes
that room and moves it in front of the first. With AS ticked at 1 second
and ↓ pressed, the list steps on by itself to its empty last row. 印刷 of the
list modes opens the print panel, where 全部屋 and Excelへ出力 write the
workbook; it unzips. Closing writes both rooms, the x2 room first."""

import os
import zipfile

from flow_takeoff_register import take_and_register
from flow_takeoff_room import open_takeoff, register_schedule_room
from vorbe2e import Atspi, check, find_file, has_state, i32, new_project, read_file, text_of, wait_for, will_type
from vorbe2e import work_folder

PROJECT = "意匠部屋順確認"
TITLE = "意匠積算"
will_type(PROJECT, "LDK", "2", "1")

ROOM_SIZE = 864


def room_name(prog, w):
    return text_of(prog.control(w, "部屋名", "text"))


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    register_schedule_room(prog)

    w = open_takeoff(prog)
    prog.screenshot(w, TITLE + " room list at opening")
    take_and_register(prog, w, 0)
    take_and_register(prog, w, 1)
    grid = prog.control(w, "部屋・場所", "table")

    # Open the first room, step to the second and make it x2.
    prog.click(prog.cell(grid, 0, 2))
    wait_for("LDK opened", lambda: room_name(prog, w) == "LDK", timeout=3)
    prog.click(prog.control(w, "↓", "push button"))
    prog.no_message("stepping down")
    mul = prog.control(w, "x", "text")
    prog.click(mul)
    prog.key("ctrl+a")
    prog.type("2")
    prog.key("Return")
    prog.no_message("the multiplier 2")

    # The manual order closes the open room first, then moves rooms.
    order = prog.control(w, "部屋順番手動入替", "check box")
    prog.click(order)
    prog.no_message("starting the manual order")
    wait_for("the room closed", lambda: room_name(prog, w) == "", timeout=3)
    wait_for("x2 in row 1", lambda: text_of(prog.cell(grid, 1, 1)) == "x2", timeout=3)
    prog.click(prog.cell(grid, 1, 2))
    prog.click(prog.cell(grid, 0, 2))
    wait_for("x2 moved to row 0", lambda: text_of(prog.cell(grid, 0, 1)) == "x2", timeout=3)
    prog.click(order)
    wait_for("the manual order off", lambda: not has_state(order, Atspi.StateType.CHECKED), timeout=3)

    # Automatic stepping every second, downwards.
    interval = prog.control(w, "AS", "text")
    prog.click(interval)
    prog.key("ctrl+a")
    prog.type("1")
    prog.key("Return")
    prog.no_message("the interval 1")
    prog.click(prog.control(w, "AS", "check box"))
    prog.click(prog.cell(grid, 0, 2))
    wait_for("the x2 room opened", lambda: room_name(prog, w) == "LDK", timeout=3)
    prog.click(prog.control(w, "↓", "push button"))
    wait_for("the list stepped by itself to its empty row", lambda: room_name(prog, w) == "", timeout=6)
    prog.click(prog.control(w, "AS", "check box"))
    prog.click(prog.control(w, "部屋関連ｻﾌﾞ機能", "check box"))
    prog.screenshot(w, TITLE + " room list with its sub-functions")

    # 印刷 mode: the print panel with the workbook export of every room.
    prog.click(prog.control(w, "印刷", "radio button"))
    prog.no_message("the print mode")
    prog.click(prog.control(w, "全部屋", "radio button"))
    prog.click(prog.control(w, "Excelへ出力", "push button"))
    prog.answer("を作成しました。", "いいえ")
    work = work_folder(prog)
    wait_for("the workbook", lambda: find_file(work, PROJECT + "_TypeA.xlsx"), timeout=10)
    book = find_file(work, PROJECT + "_TypeA.xlsx")
    with zipfile.ZipFile(book) as z:
        check(z.testzip() is None, "the workbook's members are damaged")
        check("xl/workbook.xml" in z.namelist(), "the workbook has no xl/workbook.xml")
        sheets = "".join(z.read(n).decode("utf-8") for n in z.namelist() if n.startswith("xl/"))
        check("LDK" in sheets, "the workbook does not name the room LDK")

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    wait_for("the room file", lambda: find_file(work, "ComplexformulaFiniRoomFm4.vrb"), timeout=5)
    rooms = read_file(work, "ComplexformulaFiniRoomFm4.vrb")
    check(len(rooms) == 4 + 2 * ROOM_SIZE, "ComplexformulaFiniRoomFm4.vrb holds %d bytes, not two rooms" % len(rooms))
    muls = [i32(rooms, 4 + k * ROOM_SIZE + 140) for k in range(2)]
    check(muls == [2, 1], "the rooms' multipliers are %r, not [2, 1]" % muls)
