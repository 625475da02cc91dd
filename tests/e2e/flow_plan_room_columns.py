"""A column placed in an individual room of 意匠部材: a two-storey project
with its grid; a 4 × 3 m room typed into the offsets editor, named 倉庫 and
registered, then opened again from its cell in the room list. 【柱】 offers
only "Fn_C[柱面線]"; 新サイズの柱を作成する opens the size box, where 500*600
and Enter add St_C[500x600] to the list. Chosen, the column is placed with
a click in the room's lower left corner, clear of the walls; 登録 and
closing write it to the 1F column file FiniFormCL2.vrb as one run of four
corner records of chain 1500, 500 × 600 mm round the point clicked."""

import flow_plan_rooms as rooms
from flow_calc_project import HEIGHTS, PROJECT, X_SPANS, Y_SPANS
from flow_grid import enter_grid
from flow_plan_rooms import TITLE, open_editor
from vorbe2e import check, extents, f32, i32, new_project, read_file, text_of, wait_for, will_type, work_folder

ROOM = "倉庫"
will_type(ROOM, "-4/2.5", "500*600")


def room_point(box, x, y):
    """The screen point of room position (x, y), metres, as the room view
    fits its 10 × 10 m frame with a metre kept free on every side."""
    left, top, w, h = extents(box)
    per_mm = min(w / 12000, h / 12000)
    origin_x = w // 2 - round(5000 * per_mm)
    origin_y = round(5000 * per_mm) + h // 2
    return left + origin_x + round(x * 1000 * per_mm), top + origin_y - round(y * 1000 * per_mm)


def run(prog):
    prog.start()
    new_project(prog, PROJECT, "2", HEIGHTS)
    enter_grid(prog, X_SPANS, Y_SPANS)
    folder = work_folder(prog)

    w = open_editor(prog)
    rooms.type_room(prog, w)
    rooms.register_room(prog, w)

    # Opened again from its cell of the room list.
    rooms.reopen_room(prog, w)

    prog.click(prog.control(w, "【柱】", "radio button"))
    prog.no_message("【柱】 on a closed room")
    prog.control(w, "Fn_C[柱面線]", "list item")
    prog.click(prog.control(w, "新サイズの柱を作成する", "check box"))
    prog.focus_is(w, "部材新規作成", "text")
    prog.type("500*600")
    prog.key("Return")
    prog.no_message("the size 500*600")
    item = prog.control(w, "St_C[500x600]", "list item")
    check(text_of(prog.control(w, "部材新規作成", "text")) == "", "the size box is emptied")
    prog.click(item)

    # The room runs from (3, 3.5) to (7, 6.5): the column's middle half a
    # metre in from the lower left corner.
    box = prog.control(w, "伏図")
    prog.click_at(*room_point(box, 3.5, 4.0))
    prog.no_message("the column placed")
    prog.screenshot(w, "room columns")
    prog.click(prog.control(w, "登録", "push button"))
    prog.no_message("登録 with the column")
    rooms.end_room_mode(prog, w)
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    columns = read_file(folder, "FiniFormCL2.vrb")
    check(columns is not None and len(columns) == 4 + 4 * 52 and i32(columns, 0) == 4,
          "FiniFormCL2.vrb holds four corner records (%s bytes)" % (None if columns is None else len(columns)))
    corners = [(f32(columns, 4 + 52 * k + 28), f32(columns, 4 + 52 * k + 32)) for k in range(4)]
    chains = [i32(columns, 4 + 52 * k + 16) for k in range(4)]
    check(chains == [1500] * 4, "the corners are chain 1500: %r" % chains)
    check(abs(corners[1][0] - corners[0][0] - 0.5) < 1e-4 and abs(corners[2][1] - corners[1][1] - 0.6) < 1e-4,
          "500 × 600 mm: %r" % corners)
    mid = ((corners[0][0] + corners[2][0]) / 2, (corners[0][1] + corners[2][1]) / 2)
    check(abs(mid[0] - 3.5) < 0.05 and abs(mid[1] - 4.0) < 0.05, "round the point clicked: %r" % (mid,))
