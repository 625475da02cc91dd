"""Room-type groups in 意匠部材's finishing mode: a project of two storeys
with its grid whose 1F plan holds walls round two spaces side by side
(written as the plan editor's files), then 一括拾い. 部屋 makes a room in
each space by pointing into it and clicking. タイプ on TypeG: a click in
each room picks it, the type name "A1" typed and 登録実行 lists the group
"A1 <*1>". 階倍 shows the group's multipliers by floor: 2 typed for 1F and
階倍実行 lists "A1 <*2>". Closing writes 1F's group file: one 252-byte
group named A1 whose code holds 02 for 1F and 00 for every other floor.
Before closing, 接着 on manual gluing shows its guide and the two faces
picked, and キャンセル drops them."""

import flow_plan_rooms as rooms
from flow_plan_editor import open_editor
from flow_plan_finishing_trace import write_walls
from flow_plan_second_walls import click_at, point_at
from vorbe2e import check, i32, read_file, short_string, text_of, wait_for

TITLE = "意匠部材"
T, W, H = 0.2, 5.0, 4.0
# The four walls of the trace flow with a partition at x = 2.4 … 2.6, the
# bottom and top walls holding the points where it meets them.
WALLS = [
    [(-T, -T), (W + T, -T), (W + T, 0), (W, 0), (2.6, 0), (2.4, 0), (0, 0), (-T, 0)],
    [(-T, 0), (0, 0), (0, H), (-T, H)],
    [(W, 0), (W + T, 0), (W + T, H), (W, H)],
    [(-T, H), (0, H), (2.4, H), (2.6, H), (W, H), (W + T, H), (W + T, H + T), (-T, H + T)],
    [(2.4, 0), (2.6, 0), (2.6, H), (2.4, H)],
]
EXTENTS = (-T, W + T, -T, H + T)
ROOMS = [(1.0, 2.0), (4.0, 2.0)]


def run(prog):
    folder = rooms.gridded_project(prog)
    write_walls(folder, WALLS)
    w = open_editor(prog)
    box = prog.control(w, "伏図")

    # A room in each space.
    prog.click(prog.control(w, "部屋", "push button"))
    prog.no_message("部屋")
    for k, (x, y) in enumerate(ROOMS):
        point_at(prog, box, EXTENTS, x, y)
        click_at(prog, box, EXTENTS, x, y)
        prog.no_message("the click in space %d" % (k + 1))
        prog.control(w, "No.%d_" % (k + 1), "list item")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了 of the naming")

    # TypeG: both rooms picked, named A1 and registered.
    prog.click(prog.control(w, "タイプ", "push button"))
    prog.no_message("タイプ")
    for x, y in ROOMS:
        click_at(prog, box, EXTENTS, x, y)
    prog.screenshot(w, "two rooms picked")
    prog.click(prog.control(w, "タイプ名", "text"))
    prog.type("A1")
    prog.click(prog.control(w, "登録実行", "push button"))
    prog.no_message("登録実行")
    prog.control(w, "A1 <*1>", "list item")
    prog.screenshot(w, "group A1 registered")

    # 階倍: 2 for 1F (the grid's last row: the floors top down).
    prog.click(prog.control(w, "階倍", "radio button"))
    prog.no_message("階倍 with a group")
    grid = prog.control(w, "階倍", "table")
    one_f = prog.cell(grid, 1, 0)
    wait_for("1F's multiplier shown", lambda: text_of(one_f) == "1")
    prog.click(one_f)
    prog.type("2")
    prog.key("Return")
    prog.click(prog.control(w, "階倍実行", "push button"))
    prog.no_message("階倍実行")
    prog.control(w, "A1 <*2>", "list item")
    prog.screenshot(w, "floor multipliers")

    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了")

    # 接着 on manual gluing: its guide; the partition's right face and the
    # right wall's inner face picked, then キャンセル.
    prog.click(prog.control(w, "接着", "push button"))
    prog.click(prog.control(w, "手動による壁仕口面の接着", "radio button"))
    prog.control(w, "1＞接着したい壁面をクリック指定 ", "list item")
    click_at(prog, box, EXTENTS, 2.6, 2.0)
    click_at(prog, box, EXTENTS, 5.0, 2.0)
    prog.no_message("the two faces picked")
    prog.screenshot(w, "glue faces picked")
    prog.click(prog.control(w, "キャンセル", "push button"))
    prog.no_message("キャンセル")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    data = read_file(folder, "FiniGTypeAsnNew2.vrb")
    check(data is not None and len(data) == 4 + 252, "one group in 1F's group file: %r" % (data and len(data)))
    check(i32(data, 0) == 1, "the group file counts one group")
    check(short_string(data, 4 + 8, 40) == "A1", "the group is named A1: %r" % short_string(data, 4 + 8, 40))
    code = short_string(data, 4 + 49, 200)
    check(code == "**02" + "00" * 98, "the code holds 02 for 1F only: %r" % code)
