"""意匠積算's 仕上ｺﾋﾟｰ and small controls: in a new project with no rooms,
ｺﾋﾟｰ・入力条件など and 仕上ｺﾋﾟｰ open the folder list, the other project's
folder 他物件/Tmp is chosen by clicks, コピー取込実行 asks and はい copies its
finishes schedule in: the schedule room 応接室 appears among the schedule
rooms of 内部. Then 上裏> turns to 屋根>, ﾏﾆｭｱﾙ opens the manual pane with
the program folder's PDF manual, and 現データ保存 saves while the window
stays open. The work folder holds the other project's schedule files."""

import os
import struct

from flow_takeoff_fittings import material
from flow_takeoff_openings import short_string
from flow_takeoff_room import open_takeoff
from vorbe2e import check, find_file, has_state, new_project, read_file, wait_for, will_type, work_folder
from gi.repository import Atspi

PROJECT = "仕上複写確認"
TITLE = "意匠積算"
SOURCE = "他物件"
MANUAL = "操作説明.pdf"
will_type(PROJECT)


def source_schedule(folder):
    """The other project's schedule of 内部: the room 応接室 with a floor
    material and its layer end."""
    os.makedirs(folder, exist_ok=True)
    room = bytearray(420)
    room[8:8 + 101] = short_string("応接室", 100)
    struct.pack_into("<ii", room, 120, 0, 2)
    files = {
        "FiniListRoom22.vrb": struct.pack("<i", 1) + bytes(room),
        "FiniList1Bz2.vrb": struct.pack("<i", 2) + material(101, "ﾀｲﾙｶｰﾍﾟｯﾄ", "m2") + material(101, "↑", ""),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return files


def tick(prog, w, caption):
    box = prog.control(w, caption, "check box")
    prog.click(box)
    wait_for(caption + " ticked", lambda: has_state(box, Atspi.StateType.CHECKED))
    return box


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    copied = source_schedule(os.path.join(prog.home, SOURCE, "Tmp"))
    with open(os.path.join(prog.home, MANUAL), "wb") as f:
        f.write(b"%PDF-1.4\n")

    w = open_takeoff(prog)
    tick(prog, w, "ｺﾋﾟｰ・入力条件など")
    tick(prog, w, "仕上ｺﾋﾟｰ")
    prog.click(prog.control(w, SOURCE, "list item"))
    prog.click(prog.control(w, "Tmp", "list item"))
    prog.screenshot(w, TITLE + "_仕上ｺﾋﾟｰ")
    prog.click(prog.control(w, "コピー取込実行", "push button"))
    prog.answer("の仕上表を取込と", "はい")
    prog.no_message("the schedule copied")
    prog.control(w, "応接室", "list item")

    roof = prog.control(w, "上裏>", "push button")
    prog.click(roof)
    prog.control(w, "屋根>", "push button")
    manual = tick(prog, w, "ﾏﾆｭｱﾙ")
    prog.control(w, "表示マニュアル選択", "label")
    prog.screenshot(w, TITLE + "_ﾏﾆｭｱﾙ")
    prog.click(manual)
    work = work_folder(prog)
    prog.click(prog.control(w, "現データ保存", "push button"))
    prog.no_message("現データ保存")
    wait_for("the result rows saved", lambda: find_file(work, "FiniFinal1.vrb"), timeout=5)

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    for name, data in copied.items():
        check(read_file(work, name) == data, "%s is not the other project's" % name)
