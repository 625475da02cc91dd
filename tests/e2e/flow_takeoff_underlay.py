"""意匠積算 on a drawing image: a picture "plan.jpg" laid into the work
folder is chosen as underlay; the reference line is drawn over 400 pixels
and its real length typed as 8 m (no tilt, no grid lines); with 芯線組 ON
four core lines are drawn round a 4 x 2.6 m room; the schedule room "LDK" is
taken, a click inside the lines with the 部屋 tool traces the room and
登録＞次へ registers it. Closing writes the calibrated underlay (0.05 px/mm),
the four core lines and the room."""

import os
import struct

from flow_takeoff_room import open_takeoff, register_schedule_room
from vorbe2e import check, extents, find_file, new_project, read_file, text_of, wait_for, will_type, work_folder
from vorbe2e import write_picture

PROJECT = "意匠壁紙確認"
TITLE = "意匠積算"
PICTURE = "plan.jpg"
will_type(PROJECT, "LDK")


def plan_click(prog, box, x, y):
    """A left click at pixel (x, y) of the plan, the pointer moved there first."""
    bx, by, _, _ = extents(box)
    prog.xdo("mousemove", "--sync", str(bx + x + 3), str(by + y + 3))
    prog.xdo("mousemove", "--sync", str(bx + x), str(by + y))
    prog.idle()
    prog.xdo("click", "1")
    prog.idle()


def choose_first_image(prog, w):
    """The first image of the underlay box, still without a scale, chosen by
    keys; returns the plan."""
    # A combo box is named by the item it shows.
    prog.click(prog.control(w, "*背景壁紙None", "combo box"))
    prog.key("Down")
    prog.key("Return")
    prog.answer("最初に指定壁紙の縮尺を決定します。", "OK")
    return prog.control(w, "平面")


def calibrate(prog, box):
    """The reference line: 400 pixels along the image's top part, then its
    real length, 8 m, into the box beside its end (no tilt, no grid lines)."""
    plan_click(prog, box, 100, 100)
    plan_click(prog, box, 500, 100)
    prog.answer("壁紙の傾きを調整しますか？", "いいえ")
    prog.answer("描画線の実長を入力", "OK")
    prog.type("8")
    prog.key("Return")
    # The notice of the attributes the new underlay received.
    prog.answer("この壁紙【", "OK")
    prog.answer("通り芯作成（お薦め）へ作業を進みますか？", "いいえ")
    prog.no_message("the scale 8 m")


def draw_core_lines(prog, w, box):
    """With 芯線組 ON, four core lines round (2, 7)-(6, 9.6) m: 50 pixels a
    metre, y from the image's foot 600 pixels down; all within the plan's
    first view."""
    prog.click(prog.control(w, "ON", "radio button"))
    for x, y in ((100, 250), (300, 250), (300, 120), (100, 120), (100, 250)):
        plan_click(prog, box, x, y)
    prog.no_message("the core lines")


def trace_and_register(prog, w, box, shot, room="LDK", x=200, y=185, trim=True):
    """The schedule room taken, a click inside the core lines at pixel
    (x, y) with the 部屋 tool traces it, 登録＞次へ registers it (every
    question answered はい)."""
    prog.click(prog.control(w, room, "list item"))
    prog.no_message("taking " + room)
    prog.click(prog.control(w, "部屋", "radio button"))
    if trim:
        # The room tool offers to trim the unnamed core lines; they are kept.
        prog.answer("名称がないためトリム", "いいえ")
    plan_click(prog, box, x, y)
    prog.no_message("the room click")
    prog.screenshot(w, shot)
    prog.click(prog.control(w, "登録＞次へ", "push button"))
    for text in prog.message_texts():
        prog.answer(text[:10], "はい")
    prog.no_message("登録＞次へ")


def trace_register_and_close(prog, w, box, room, x, y, trim=False):
    """trace_and_register, then the window closed."""
    trace_and_register(prog, w, box, TITLE + " with the room traced", room, x, y, trim)
    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)


def records(data, size):
    count = struct.unpack_from("<i", data, 0)[0]
    check(len(data) == 4 + size * count, "%d bytes for %d records of %d" % (len(data), count, size))
    return [data[4 + size * k:4 + size * (k + 1)] for k in range(count)]


def open_calibrated(prog, project, heights=()):
    """A new project with the schedule room LDK and the picture plan.jpg,
    意匠積算 opened on it, the picture calibrated and four core lines drawn;
    returns the window, its plan and the work folder."""
    prog.start()
    new_project(prog, project, heights=heights)
    register_schedule_room(prog)
    work = work_folder(prog)
    write_picture(os.path.join(work, PICTURE), 800, 600)

    w = open_takeoff(prog)
    box = choose_first_image(prog, w)
    calibrate(prog, box)
    prog.screenshot(w, TITLE + " calibrated")
    draw_core_lines(prog, w, box)
    prog.screenshot(w, TITLE + " with core lines")
    return w, box, work


def run(prog):
    w, box, work = open_calibrated(prog, PROJECT)

    trace_and_register(prog, w, box, TITLE + " with the room traced")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)

    underlays = records(read_file(work, "ComplexformulaWallPaper2.vrb"), 140)
    check(len(underlays) == 1, "%d underlays, not 1" % len(underlays))
    name = underlays[0][1:1 + underlays[0][0]].decode("cp932")
    scale = struct.unpack_from("<f", underlays[0], 64)[0]
    check(name == PICTURE and abs(scale - 0.05) < 1e-6, "the underlay is %r at %r px/mm" % (name, scale))
    lines = [r for r in records(read_file(work, "ComplexformulaCenterLines2.vrb"), 132) if r[12] == 1]
    check(len(lines) == 4, "%d finished core lines, not 4" % len(lines))
    rooms = records(read_file(work, "ComplexformulaFiniRoomFm4.vrb"), 864)
    check(len(rooms) == 1 and b"LDK" in rooms[0], "the room file holds %d rooms" % len(rooms))
