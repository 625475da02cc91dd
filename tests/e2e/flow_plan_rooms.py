"""Individual rooms in 意匠部材: a project of two storeys with its grid, then
一括拾い. 個別 shows the empty room list (個別部屋登録[0], page 1/1);
新個別部屋作成 starts a room whose outline is typed as metre offsets into the
offsets editor (4, 3, −4, "/" closes), named 事務室 with S.L.+F.L. 0 and
C.H. 2.5 and registered with 登録. Closing writes the room files of 1F: one 224-byte
room of kind 1 named 事務室 and its four 92-byte outline lines. Opened
again, the room's cell in the list opens it with its name and outline."""

from flow_calc_project import HEIGHTS, PROJECT, X_SPANS, Y_SPANS
from flow_grid import enter_grid
from vorbe2e import (MAIN_TITLE, Atspi, check, descendants, extents, f32, has_state, i32, new_project, read_file,
                     role_of, short_string, text_of, wait_for, will_type, work_folder)

TITLE = "意匠部材"
ROOM = "事務室"
will_type(ROOM, "-4/2.5")


def open_editor(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "一括拾い", "push button"))
    w = prog.window(TITLE)
    prog.click(prog.control(w, "個別", "radio button"))
    return w


def gridded_project(prog):
    """Starts the program on a two-storey project with its grid; returns its
    work folder."""
    prog.start()
    new_project(prog, PROJECT, "2", HEIGHTS)
    enter_grid(prog, X_SPANS, Y_SPANS)
    return work_folder(prog)


def type_room(prog, w):
    """新個別部屋作成 and the 4 × 3 m outline typed as offsets."""
    prog.click(prog.control(w, "新個別部屋作成（ここからStart)", "push button"))
    prog.focus_is(w, "オフセット入力", "text")
    for entry in ("4", "3", "-4", "/"):
        prog.type(entry)
        prog.key("Return")
        prog.no_message("the offset " + entry)
    prog.focus_is(w, "オフセット入力", "text")


def register_room(prog, w, ch="2.5"):
    """The room named 事務室 with its S.L.+F.L. (0) and C.H., registered."""
    prog.click(prog.control(w, "部屋名", "text"))
    prog.type(ROOM)
    prog.click(prog.control(w, "S.L.+F.L.", "text"))
    prog.type("0")
    prog.click(prog.control(w, "C.H.", "text"))
    prog.type(ch)
    prog.click(prog.control(w, "登録", "push button"))
    prog.no_message("登録")


def end_room_mode(prog, w):
    """一括 ends the room mode, which holds the tool buttons and the closing."""
    bulk = prog.control(w, "一括", "radio button")
    prog.click(bulk)
    wait_for("一括 chosen", lambda: has_state(bulk, Atspi.StateType.CHECKED))


def reopen_room(prog, w):
    """The registered room opened for editing from its cell of the room list."""
    prog.click(prog.control(w, "個別部屋一覧メニュー", "push button"))
    x, y, width, height = extents(prog.control(w, "個別部屋一覧"))
    prog.click_at(x + width // 10, y + height // 8)
    name = prog.control(w, "部屋名", "text")
    wait_for("the room opened for editing", lambda: text_of(name) == ROOM)


def run(prog):
    folder = gridded_project(prog)

    w = open_editor(prog)
    caption = prog.control(w, "個別部屋登録[0]", "label")
    check(caption is not None, "the list counts no room")
    prog.screenshot(w, "room list empty")
    type_room(prog, w)
    prog.screenshot(w, "room outline closed")
    register_room(prog, w)
    end_room_mode(prog, w)
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    rooms = read_file(folder, "FiniFormRI2.vrb")
    check(rooms is not None and len(rooms) == 4 + 224,
          "FiniFormRI2.vrb is %s bytes" % (None if rooms is None else len(rooms)))
    check(i32(rooms, 0) == 1 and i32(rooms, 4 + 4) == 1, "one room of kind 1")
    check(short_string(rooms, 4 + 16, 20) == ROOM, "the room is named %r" % short_string(rooms, 4 + 16, 20))
    check(abs(f32(rooms, 4 + 104) - 2.5) < 1e-6, "C.H. is %r" % f32(rooms, 4 + 104))
    lines = read_file(folder, "FiniFormPt2.vrb")
    check(lines is not None and len(lines) == 4 + 4 * 92 and i32(lines, 0) == 4,
          "FiniFormPt2.vrb holds four lines (%s bytes)" % (None if lines is None else len(lines)))
    starts = [(round(f32(lines, 4 + 92 * k + 28), 3), round(f32(lines, 4 + 92 * k + 32), 3)) for k in range(4)]
    check(starts == [(3, 3.5), (7, 3.5), (7, 6.5), (3, 6.5)], "the outline starts at %r" % starts)

    # Opened again, the room's cell opens the room.
    w = open_editor(prog)
    prog.control(w, "個別部屋登録[1]", "label")
    box = prog.control(w, "個別部屋一覧")
    x, y, width, height = extents(box)
    prog.screenshot(w, "room list with one room")
    prog.click_at(x + width // 10, y + height // 8)
    name = prog.control(w, "部屋名", "text")
    wait_for("the room's name back in its box", lambda: text_of(name) == ROOM)
    check(text_of(prog.control(w, "C.H.", "text")) == "2.500", "C.H. reads 2.500")
    grid = prog.control(w, "部屋ラインオフセット")
    wait_for("the outline's offsets back in the grid",
             lambda: "4.000*0.000" in [text_of(c) for c in descendants(grid) if role_of(c) == "table cell"])
    prog.screenshot(w, "room reopened")
    end_room_mode(prog, w)
    prog.close_window(TITLE)
    prog.gone(TITLE)
