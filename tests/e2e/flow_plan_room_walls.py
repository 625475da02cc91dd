"""Walls and shape edits of an individual room in 意匠部材: a project of two
storeys with its grid and the wall RC150 (0.15 m) registered in リスト部. A
room 4 × 3 m is typed and registered, then opened again from the registered
rooms: with 【壁】 the wall kind RC150[150*S>S] is laid structure-based on
its four lines (clicked on the plan), which moves each room line 75 mm
inside the wall's centre line. With 【線】 the right side is picked,
縮小と拡大 enlarges it by 500 mm typed into the distance box, and 戻す takes
it back. Registered and closed, the room files of 1F hold the outline as it
was after the walls, every line a wall line named RC150 with its wall
line record and a body 0.15 m thick."""

import flow_plan_rooms as rooms
from flow_calc_project import HEIGHTS, PROJECT, X_SPANS, Y_SPANS
from flow_grid import enter_grid
from flow_plan_rooms import ROOM, open_editor
from vorbe2e import (MAIN_TITLE, box_showing, check, extents, f32, i32, new_project, read_file, short_string, text_of,
                     wait_for, will_type, work_folder)

TITLE = "意匠部材"
WALL = "RC150"
KIND = WALL + "[150*S>S]"
will_type(WALL, "500")


def enter_wall(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "リスト部", "push button"))
    w = prog.window("リスト部", prefix=True)
    title = w.get_name()
    prog.click(prog.tab(w, "壁"))
    # The name typed over the proposal "W", then the two thicknesses.
    prog.click(box_showing(w, "W"))
    prog.key("ctrl+a")
    prog.type(WALL)
    prog.key("Return")
    prog.no_message("the name " + WALL)
    prog.focus_inside(w, prog.control(w, "コピー", "combo box"), "the copy box after the name's Enter")
    # Enter takes the focus on to the size grid (on a freshly opened 壁 page
    # the accessibility focus stays reported on the page tab, so the
    # thicknesses are checked by the wall kind they make in 意匠部材).
    prog.key("Return")
    for size in ("0.15", "0.15"):
        prog.type(size)
        prog.key("Return")
    prog.no_message("the thicknesses of " + WALL)
    prog.close_window(title)
    prog.no_message("closing リスト部")
    prog.gone(title)


def room_point(box, x, y):
    """The screen point of the room view at (x, y) metres: the 10 m frame
    fitted into the plan box with a metre to spare on each side."""
    bx, by, width, height = extents(box)
    k = min(width, height) / 12.0
    ox = width // 2 - round(5 * k)
    oy = round(5 * k) + height // 2
    return bx + round(ox + x * k), by + round(oy - y * k)


def lines_of(folder):
    data = read_file(folder, "FiniFormPt2.vrb")
    n = i32(data, 0)
    check(len(data) == 4 + 92 * n, "FiniFormPt2.vrb is %d bytes for %d lines" % (len(data), n))
    return [data[4 + 92 * k:4 + 92 * (k + 1)] for k in range(n)]


def run(prog):
    prog.start()
    new_project(prog, PROJECT, "2", HEIGHTS)
    enter_grid(prog, X_SPANS, Y_SPANS)
    enter_wall(prog)
    folder = work_folder(prog)

    w = open_editor(prog)
    rooms.type_room(prog, w)
    rooms.register_room(prog, w)

    # The registered room opened again.
    prog.click(prog.control(w, ROOM, "list item"))
    name = prog.control(w, "部屋名", "text")
    wait_for("the room's name back in its box", lambda: text_of(name) == ROOM)
    box = prog.control(w, "伏図")

    prog.click(prog.control(w, "【壁】", "radio button"))
    prog.no_message("【壁】")
    prog.click(prog.control(w, KIND, "list item"))
    for at in ((5, 3.5), (7, 5), (5, 6.5), (3, 5)):
        prog.click_at(*room_point(box, *at))
        prog.no_message("the wall laid at %r" % (at,))
    prog.screenshot(w, "room walls RC150 laid")

    prog.click(prog.control(w, "【線】", "radio button"))
    prog.click(prog.control(w, "縮小と拡大", "radio button"))
    prog.click_at(*room_point(box, 6.925, 5))
    distance = prog.control(w, "mm", "text")
    prog.click(distance)
    prog.key("ctrl+a")
    prog.type("500")
    prog.click(prog.control(w, "拡大", "push button"))
    prog.no_message("拡大")
    prog.screenshot(w, "room lines enlarged")
    prog.click(prog.control(w, "戻す", "push button"))
    prog.screenshot(w, "room lines back")

    prog.click(prog.control(w, "登録", "push button"))
    prog.no_message("登録 again")
    rooms.end_room_mode(prog, w)
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    registered = read_file(folder, "FiniFormRI2.vrb")
    check(i32(registered, 0) == 1, "one room is registered, not %d" % i32(registered, 0))
    lines = lines_of(folder)
    starts = [(round(f32(r, 28), 3), round(f32(r, 32), 3)) for r in lines]
    check(starts == [(3.075, 3.575), (6.925, 3.575), (6.925, 6.425), (3.075, 6.425)], "the outline starts at %r" % starts)
    kinds = [(i32(r, 16), short_string(r, 69, 20)) for r in lines]
    check(kinds == [(5, WALL)] * 4, "the lines' kinds and wall names are %r" % kinds)
    walls = read_file(folder, "FiniFormPtWall2.vrb")
    check(i32(walls, 0) == 4 and len(walls) == 4 + 4 * 92, "FiniFormPtWall2.vrb holds four wall lines")
    check(round(f32(walls, 4 + 32), 3) == 3.575, "the first wall line runs along the bottom room line")
    bodies = read_file(folder, "FiniFormWall2.vrb")
    check(i32(bodies, 0) == 4 and len(bodies) == 4 + 4 * 76, "FiniFormWall2.vrb holds four bodies")
    for k in range(4):
        at = 4 + 76 * k
        check(short_string(bodies, at + 9, 20) == WALL and abs(f32(bodies, at + 36) - 0.15) < 1e-6,
              "body %d is %r, %r m thick" % (k, short_string(bodies, at + 9, 20), f32(bodies, at + 36)))
