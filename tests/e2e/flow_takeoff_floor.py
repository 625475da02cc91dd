"""意匠積算: the floor of a room drawn on an underlay. The room "LDK" is traced
on a calibrated image of 1F and registered; opened again from the room
list, the floor box reads its floor; 2F chosen there (the core-line height
question answered いいえ) and 登録＞次へ move the room to 2F. Closing writes
the room with floor entry 3."""

import struct

from flow_takeoff_underlay import open_calibrated, records, trace_and_register
from vorbe2e import check, descendants, name_of, read_file, role_of, text_of, wait_for, will_type

PROJECT = "意匠階確認"
TITLE = "意匠積算"
will_type(PROJECT, "LDK")


def floor_box(prog, w):
    """The floor box: the combo box naming a floor with its storey height."""
    def found():
        for o in descendants(w, cells=False, shown=True):
            if role_of(o) == "combo box" and " H=[" in name_of(o):
                return o
        return None
    return wait_for("the floor box", found)


def run(prog):
    w, box, work = open_calibrated(prog, PROJECT, heights=("3.5", "3.2"))
    trace_and_register(prog, w, box, TITLE + " with LDK traced on 1F")

    rooms = prog.control(w, "部屋・場所", "table")
    prog.click(prog.cell(rooms, 0, 2))
    prog.no_message("opening LDK")
    wait_for("LDK in the room name", lambda: text_of(prog.control(w, "部屋名", "text")) == "LDK", timeout=3)
    floors = floor_box(prog, w)
    check(name_of(floors).startswith("1F"), "the floor box reads %r for LDK of 1F" % name_of(floors))

    prog.click(floors)
    prog.key("Up")
    prog.key("Return")
    for text in prog.message_texts():
        prog.answer(text[:10], "いいえ")
    prog.no_message("the floor 2F")
    wait_for("2F in the floor box", lambda: name_of(floor_box(prog, w)).startswith("2F"), timeout=3)
    prog.screenshot(w, TITLE + " with LDK moved to 2F")

    prog.click(prog.control(w, "登録＞次へ", "push button"))
    for text in prog.message_texts():
        prog.answer(text[:10], "はい")
    prog.no_message("登録＞次へ")
    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)

    saved = records(read_file(work, "ComplexformulaFiniRoomFm4.vrb"), 864)
    check(len(saved) == 1, "the room file holds %d rooms, not 1" % len(saved))
    floor = struct.unpack_from("<i", saved[0], 8)[0]
    check(floor == 3, "LDK is stored on floor entry %d, not 3 (2F)" % floor)
