"""意匠積算 views: 平面 folds the plan away and back; the schedule room "LDK"
is taken on 内部 without an underlay, its 4 x 3 outline typed as lengths and
一覧 shows its rows beside the item grid before 登録＞次へ registers it.
Over a drawing image whose picture cannot be read the room frame is asked
for first: "6*4.5" is typed and shown, then the outline, and the room is
registered. Over the calibrated image "plan.jpg" a room is traced from four
core lines (Ctrl+click zooming in about the pointer, the middle button
back, 白紙 hiding the picture) and the real length of its first line, typed
as 8 m, measures the image again; the insulation tab shows the fold-back with 1次壁 and
2次壁. Closing writes the three rooms (the second with its frame
6 x 4.5) and the image's new scale."""

import os
import struct

from flow_takeoff_reports import type_outline, typed_room
from flow_takeoff_room import open_takeoff, register_schedule_room
from flow_takeoff_underlay import calibrate, draw_core_lines, plan_click, records
from vorbe2e import Atspi, check, extents, has_state, new_project, read_file, text_of, wait_for, will_type, work_folder
from vorbe2e import write_picture

PROJECT = "意匠表示確認"
TITLE = "意匠積算"
PICTURE = "plan.jpg"
BROKEN = "zz.jpg"
will_type(PROJECT, "LDK")


def tick(prog, w, caption, on):
    box = prog.control(w, caption, "check box")
    prog.click(box)
    wait_for(caption + (" ticked" if on else " cleared"), lambda: has_state(box, Atspi.StateType.CHECKED) == on,
             timeout=3)


def register(prog, w, row):
    prog.click(prog.control(w, "登録＞次へ", "push button"))
    for text in prog.message_texts():
        prog.answer(text[:10], "はい")
    prog.no_message("登録＞次へ")
    grid = prog.control(w, "部屋・場所", "table")
    wait_for("LDK in row %d of the room list" % row, lambda: text_of(prog.cell(grid, row, 2)) == "LDK", timeout=3)


def ctrl_click(prog, button):
    """A click of the button with Ctrl held, where the pointer is."""
    prog.xdo("keydown", "ctrl")
    prog.xdo("click", str(button))
    prog.xdo("keyup", "ctrl")
    prog.idle()


def choose_underlay(prog, w, shown, downs):
    """The underlay box, named by the item it shows, moved by Down keys."""
    prog.click(prog.control(w, shown, "combo box"))
    for _ in range(abs(downs)):
        prog.key("Down" if downs > 0 else "Up")
    prog.key("Return")


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    register_schedule_room(prog)
    work = work_folder(prog)
    write_picture(os.path.join(work, PICTURE), 800, 600)
    with open(os.path.join(work, BROKEN), "wb") as f:
        f.write(b"no picture at all")

    w = open_takeoff(prog)
    prog.screenshot(w, TITLE + " views at opening")

    # 平面 folds the plan down to its strip (the item grid moves up under
    # it) and opens it again.
    items = prog.control(w, "材料行", "table")
    top = extents(items)[1]
    tick(prog, w, "平面", False)
    wait_for("the plan folded", lambda: extents(items)[1] < top - 100, timeout=3)
    prog.screenshot(w, TITLE + " with the plan folded")
    folded = extents(items)[1]
    tick(prog, w, "平面", True)
    wait_for("the plan open again", lambda: extents(items)[1] > folded + 100, timeout=3)

    # A typed room and its rows in 一覧.
    typed_room(prog, w)
    tick(prog, w, "一覧", True)
    overview = prog.control(w, "一覧", "table")
    wait_for("PB12 in the overview", lambda: any(text_of(prog.cell(overview, r, 1)) == "PB12" for r in range(3)),
             timeout=3)
    prog.screenshot(w, TITLE + " with the overview")
    tick(prog, w, "一覧", False)
    register(prog, w, 0)

    # The image that cannot be shown: the room frame is asked for first.
    choose_underlay(prog, w, "*背景壁紙None", 2)
    prog.answer("を画像として読み込めません", "OK")
    prog.click(prog.control(w, "LDK", "list item"))
    prog.no_message("taking LDK over " + BROKEN)
    prog.control(w, "0.00*0.00", "label", timeout=3)
    prog.click(prog.control(w, "X*Y", "text"))
    prog.type("6*4.5")
    prog.key("Return")
    prog.no_message("the frame 6*4.5")
    prog.control(w, "6.00*4.50", "label", timeout=3)
    prog.screenshot(w, TITLE + " with the room frame")
    # Enter fixes the outline's start; the pointer passes over the plan and
    # the lines are typed.
    prog.key("Return")
    prog.no_message("the outline's start")
    bx, by, _, _ = extents(prog.control(w, "平面"))
    prog.xdo("mousemove", "--sync", str(bx + 40), str(by + 40))
    prog.idle()
    prog.click(prog.control(w, "X*Y", "text"))
    prog.key("ctrl+a")
    type_outline(prog, w)
    register(prog, w, 0)

    # The calibrated image: a traced room's first line measures it again.
    choose_underlay(prog, w, BROKEN, -1)
    prog.answer("最初に指定壁紙の縮尺を決定します。", "OK")
    box = prog.control(w, "平面")
    calibrate(prog, box)
    draw_core_lines(prog, w, box)
    # Ctrl+click zooms the picture in about the pointer; Ctrl with the
    # middle button brings back its own size; 白紙 hides the picture.
    width = extents(box)[2]
    bx, by, _, _ = extents(box)
    prog.xdo("mousemove", "--sync", str(bx + 150), str(by + 120))
    ctrl_click(prog, 1)
    wait_for("the plan zoomed to twice its size", lambda: extents(box)[2] == 2 * width, timeout=3)
    prog.no_message("the zoom click")
    prog.screenshot(w, TITLE + " zoomed in")
    ctrl_click(prog, 2)
    wait_for("the plan at its own size again", lambda: extents(box)[2] == width, timeout=3)
    tick(prog, w, "白紙", True)
    prog.screenshot(w, TITLE + " on blank paper")
    tick(prog, w, "白紙", False)
    prog.click(prog.control(w, "LDK", "list item"))
    prog.no_message("taking LDK over " + PICTURE)
    prog.click(prog.control(w, "部屋", "radio button"))
    prog.answer("名称がないためトリム", "いいえ")
    plan_click(prog, box, 200, 185)
    prog.no_message("the room click")
    prog.click(prog.control(w, "X*Y", "text"))
    prog.key("ctrl+a")
    prog.type("8")
    prog.key("Return")
    prog.no_message("the first line's real length")
    prog.screenshot(w, TITLE + " measured by the first line")
    register(prog, w, 0)

    # The insulation tab shows the fold-back with 1次壁 and 2次壁.
    prog.click(prog.tab(w, "断熱他[0]"))
    prog.control(w, "1次壁", "check box", timeout=3)
    prog.control(w, "2次壁", "check box", timeout=3)
    prog.no_message("the insulation tab")
    prog.screenshot(w, TITLE + " with the fold-back on the insulation tab")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)

    rooms = records(read_file(work, "ComplexformulaFiniRoomFm4.vrb"), 864)
    check(len(rooms) == 3, "the room file holds %d rooms, not 3" % len(rooms))
    frames = [struct.unpack_from("<ff", r, 184) for r in rooms]
    check((6.0, 4.5) in frames, "no room keeps the frame 6 x 4.5: %r" % frames)
    underlays = records(read_file(work, "ComplexformulaWallPaper2.vrb"), 140)
    scale = struct.unpack_from("<f", underlays[0], 64)[0]
    # The traced room's first line is 4 m or 2.6 m long at 0.05 px/mm.
    check(any(abs(scale - 0.05 * length / 8) < 1e-4 for length in (4.0, 2.6)),
          "the image's scale is %r after the first line's 8 m" % scale)
