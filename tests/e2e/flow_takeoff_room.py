"""意匠積算 rooms: the schedule room "LDK" registered in 共通仕上表 is taken
on 内部, its 4 x 3 outline typed as lengths (4, 3, -4 and an empty Enter
closing it), its ceiling height changed to 2.5 with the question answered
はい, a material typed on 壁[F3]; closing writes the room, its core and the result rows, and the
window opened again lists the room."""

from flow_finishes_rooms import open_schedule
from vorbe2e import MAIN_TITLE, check, find_file, i32, new_project, read_file, text_of, wait_for, will_type, work_folder

PROJECT = "意匠部屋確認"
TITLE = "意匠積算"
will_type(PROJECT, "LDK")


def register_schedule_room(prog):
    w = open_schedule(prog)
    grid = prog.control(w, "仕上材料", "table")
    prog.click(prog.cell(grid, 1, 1))
    prog.type("PB12")
    prog.key("Return")
    prog.click(prog.control(w, "部屋名 / 場所名", "text"))
    for box, value in (("部屋名 / 場所名", "LDK"), ("C.H.天井高(m)", "2.4"), ("腰壁高(m)", "0"), ("FL上り↑(m)", "0"),
                       ("FL-SL(m)", "0.05")):
        prog.focus_is(w, box)
        prog.type(value)
        prog.key("Return")
    rooms = prog.control(w, "部屋一覧", "table")
    wait_for("LDK in the room list", lambda: text_of(prog.cell(rooms, 0, 0)) == "□LDK")
    prog.close_window("共通仕上表")
    prog.gone("共通仕上表")
    prog.no_message("closing 共通仕上表")


def open_takeoff(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, TITLE, "push button"))
    return prog.window(TITLE)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    register_schedule_room(prog)

    w = open_takeoff(prog)
    prog.shown_whole(prog.control(w, "部屋・場所", "table"), TITLE)
    prog.screenshot(w, TITLE + " at opening")
    prog.click(prog.control(w, "LDK", "list item"))
    prog.no_message("taking LDK")
    wait_for("LDK in the room name", lambda: text_of(prog.control(w, "部屋名", "text")) == "LDK", timeout=3)

    line = prog.control(w, "X*Y", "text")
    prog.click(line)
    for length in ("4", "3", "-4", ""):
        if length:
            prog.type(length)
        prog.key("Return")
        prog.no_message("the line " + (length or "closing the outline"))
    wait_for("the perimeter of the outline", lambda: prog.find(w, "周囲長=14.000", "check box"), timeout=3)

    prog.click(prog.control(w, "CH", "text"))
    prog.key("ctrl+a")
    prog.type("2.5")
    prog.key("Return")
    prog.answer("全線分の壁高を【2.500m】に変更します。", "はい")
    wait_for("CH 2.500", lambda: text_of(prog.control(w, "CH", "text")) == "2.500", timeout=3)
    prog.screenshot(w, TITLE + " with the room LDK")

    # A material of the estimator's own on 壁[F3]: its name, then its
    # quantity as a formula.
    prog.click(prog.tab(w, "壁[F3]"))
    items = prog.control(w, "材料行", "table")
    prog.click(prog.cell(items, 0, 2))
    prog.type("CLOTH")
    prog.key("Return")
    prog.click(prog.cell(items, 0, 6))
    prog.type("10")
    prog.key("Return")
    prog.no_message("the formula 10")
    wait_for("the quantity 10.000", lambda: text_of(prog.cell(items, 0, 1)) == "10.000", timeout=3)
    prog.screenshot(w, TITLE + " with a wall material")

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    work = work_folder(prog)
    wait_for("the room file", lambda: find_file(work, "ComplexformulaFiniRoomFm4.vrb"), timeout=5)
    rooms = read_file(work, "ComplexformulaFiniRoomFm4.vrb")
    check(len(rooms) == 868, "ComplexformulaFiniRoomFm4.vrb holds %d bytes, not 868" % len(rooms))
    cores = read_file(work, "ComplexformulaRoomCore1.vrb")
    check(len(cores) == 132, "ComplexformulaRoomCore1.vrb holds %d bytes, not 132" % len(cores))
    final = read_file(work, "FiniFinal1.vrb")
    check(len(final) == 4 + 880 * i32(final, 0), "FiniFinal1.vrb holds %d bytes for %d rows" % (len(final), i32(final, 0)))
    check(b"CLOTH" in final, "the wall material is not among the result rows")

    w = open_takeoff(prog)
    grid = prog.control(w, "部屋・場所", "table")
    wait_for("LDK in the room list again", lambda: text_of(prog.cell(grid, 0, 2)) == "LDK", timeout=3)
    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE + " again")
