"""Results and outer faces of an individual room in 意匠部材: a room's
outline typed as offsets, with the measuring ruler opened on the way by a
right click on the plan and put away by a right click on it (no outline
point added); the room named 事務室 and registered. 指定部屋結果のみ ticked,
a click on the room's cell shows its result panel with the room's name
(the grids stay empty until the finishing calculation has run). Cleared, the
cell opens the room: 意匠主体, 【外面】, its bottom line flagged and 自動作成
makes the sections; 初期化 answered はい takes them away and 作成 comes
back. 一括 ends the room mode; closing then writes 1F's files: the room's four outline lines, and
FiniOutFacedSec2.vrb without a section."""

import flow_plan_rooms as rooms
from flow_plan_room_faces import room_point
from flow_plan_rooms import ROOM, TITLE, gridded_project, open_editor, register_room
from vorbe2e import Atspi, box_showing, check, extents, has_state, i32, read_file, showing, text_of, wait_for

RESET = "現在の部屋で指定されている外面部を初期化します。よろしいですか？"


def type_room_with_ruler(prog, w):
    """新個別部屋作成, the first offset typed, the ruler opened above the
    last point and put away by a right click, then the rest typed."""
    prog.click(prog.control(w, "新個別部屋作成（ここからStart)", "push button"))
    prog.focus_is(w, "オフセット入力", "text")
    prog.type("4")
    prog.key("Return")
    prog.no_message("the offset 4")
    frame = [int(v) for v in text_of(prog.control(w, "概枠寸法[X*Y]", "text")).split("*")]
    plan = prog.control(w, "伏図")
    # The outline starts at the frame's origin: the last point is (4, 0).
    x, y = room_point(plan, frame, 4, 1.5)
    prog.click_at(x, y, button=3)  # the move there sets the step, the click opens the ruler
    ruler = prog.control(w, "計測パネル")
    wait_for("the ruler shown", lambda: showing(ruler))
    prog.screenshot(w, "measuring ruler")
    rx, ry, rw, rh = extents(ruler)
    prog.click_at(rx + rw // 2, ry + rh // 2, button=3)
    wait_for("the ruler put away", lambda: prog.find(w, "計測パネル") is None or not showing(ruler))
    prog.no_message("the ruler's right click")
    prog.click(prog.control(w, "オフセット入力", "text"))
    for entry in ("3", "-4", "/"):
        prog.type(entry)
        prog.key("Return")
        prog.no_message("the offset " + entry)


def run(prog):
    folder = gridded_project(prog)
    w = open_editor(prog)
    type_room_with_ruler(prog, w)
    register_room(prog, w)

    # The room's results from its cell of the list.
    prog.click(prog.control(w, "個別部屋一覧メニュー", "push button"))
    only = prog.control(w, "指定部屋結果のみ", "check box")
    prog.click(only)
    wait_for("指定部屋結果のみ ticked", lambda: has_state(only, Atspi.StateType.CHECKED))
    x, y, width, height = extents(prog.control(w, "個別部屋一覧"))
    prog.click_at(x + width // 10, y + height // 8)
    prog.no_message("the room's results")
    prog.control(w, "部位行入力", "text")
    box_showing(w, ROOM)
    prog.screenshot(w, "room result panel")

    # Cleared, the cell opens the room.
    prog.click(only)
    wait_for("指定部屋結果のみ cleared", lambda: not has_state(only, Atspi.StateType.CHECKED))
    x, y, width, height = extents(prog.control(w, "個別部屋一覧"))
    prog.click_at(x + width // 10, y + height // 8)
    name = prog.control(w, "部屋名", "text")
    wait_for("the room opened for editing", lambda: text_of(name) == ROOM)

    prog.click(prog.control(w, "意匠主体", "radio button"))
    prog.click(prog.control(w, "【外面】", "radio button"))
    prog.no_message("【外面】")
    frame = [int(v) for v in text_of(prog.control(w, "概枠寸法[X*Y]", "text")).split("*")]
    px, py = room_point(prog.control(w, "伏図"), frame, 5, 3.5)
    prog.click_at(px, py)
    prog.click(prog.control(w, "自動作成", "push button"))
    prog.no_message("自動作成")
    edit = prog.control(w, "編集", "radio button")
    wait_for("the outer-face work on 編集", lambda: has_state(edit, Atspi.StateType.CHECKED))

    prog.click(prog.control(w, "初期化", "radio button"))
    prog.answer(RESET, "はい")
    create = prog.control(w, "作成", "radio button")
    wait_for("作成 again", lambda: has_state(create, Atspi.StateType.CHECKED))
    prog.screenshot(w, "outer faces reset")
    rooms.end_room_mode(prog, w)
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    lines = read_file(folder, "FiniFormPt2.vrb")
    check(lines is not None and i32(lines, 0) == 4 and len(lines) == 4 + 4 * 92,
          "the room keeps its four outline lines (%s bytes)" % (None if lines is None else len(lines)))
    secs = read_file(folder, "FiniOutFacedSec2.vrb")
    check(secs is None or i32(secs, 0) == 0 and len(secs) == 4,
          "FiniOutFacedSec2.vrb holds no section (%s bytes)" % (None if secs is None else len(secs)))
