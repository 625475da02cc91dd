"""意匠積算 room list: the schedule room "LDK" is taken twice on 内部, each
time its 4 x 3 outline typed as lengths and registered with 登録＞次へ;
the first is then opened from the room list and deleted with 抹消, the
question answered はい. Closing writes the one room left."""

from flow_takeoff_reports import typed_room
from flow_takeoff_room import open_takeoff, register_schedule_room
from vorbe2e import check, find_file, read_file, text_of, wait_for, will_type, work_folder, new_project

PROJECT = "意匠部屋登録"
TITLE = "意匠積算"
will_type(PROJECT, "LDK")


def take_and_register(prog, w, rows_before):
    typed_room(prog, w)
    prog.click(prog.control(w, "登録＞次へ", "push button"))
    # PB12 has no work type: the reminder asks before the room is registered.
    prog.answer("【床部】PB12の工種", "はい")
    prog.no_message("registering LDK")
    grid = prog.control(w, "部屋・場所", "table")
    wait_for("LDK in row %d of the room list" % rows_before,
             lambda: text_of(prog.cell(grid, rows_before, 2)) == "LDK", timeout=3)
    wait_for("no room open", lambda: text_of(prog.control(w, "部屋名", "text")) == "", timeout=3)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    register_schedule_room(prog)

    w = open_takeoff(prog)
    take_and_register(prog, w, 0)
    take_and_register(prog, w, 1)
    prog.screenshot(w, TITLE + " with two rooms registered")

    grid = prog.control(w, "部屋・場所", "table")
    prog.click(prog.cell(grid, 0, 2))
    wait_for("LDK opened", lambda: text_of(prog.control(w, "部屋名", "text")) == "LDK", timeout=3)
    prog.click(prog.control(w, "抹消", "push button"))
    prog.answer("表示されている【LDKx1】を抹消します。", "はい")
    prog.no_message("deleting LDK")
    wait_for("one room left", lambda: text_of(prog.cell(grid, 1, 2)) == "", timeout=3)
    check(text_of(prog.cell(grid, 0, 2)) == "LDK", "the room left is not LDK")

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    work = work_folder(prog)
    wait_for("the room file", lambda: find_file(work, "ComplexformulaFiniRoomFm4.vrb"), timeout=5)
    rooms = read_file(work, "ComplexformulaFiniRoomFm4.vrb")
    check(len(rooms) == 4 + 864, "ComplexformulaFiniRoomFm4.vrb holds %d bytes, not one room" % len(rooms))
