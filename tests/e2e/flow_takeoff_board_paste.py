"""意匠積算's copy-paste board: a project whose board keeps one entry of two
wall rows (ｸﾛｽ 12.5 and its layer end) copied from another room; the room
LDK typed as lengths on 内部 is open, 壁[F3] chosen, ｺﾋﾟﾍﾟ板 opens the
board, pointing at the entry opens it, a click pastes it into the room's
item rows and (切貼) takes it off the board; the rows marked with
Shift+Down and cut with Ctrl+C show on the board at once and Ctrl+V puts
them back. Closing the window writes the
room's rows with ｸﾛｽ and an empty board."""

import os
import struct

from flow_takeoff_fittings import point_at
from flow_takeoff_openings import short_string
from flow_takeoff_picks import ITEM, item_row
from flow_takeoff_reports import typed_room
from flow_takeoff_room import open_takeoff, register_schedule_room
from flow_takeoff_underlay import records
from vorbe2e import check, has_state, new_project, read_file, text_of, wait_for, will_type, work_folder
from gi.repository import Atspi

PROJECT = "意匠貼付確認"
TITLE = "意匠積算"
will_type(PROJECT, "LDK")

ENTRY = 268  # an entry of the board


def board_files(work):
    """One entry (items 0 to 2) copied from 会議室 on 1F, part 壁."""
    entry = bytearray(ENTRY)
    struct.pack_into("<iif", entry, 0, 0, 2, -1.0)
    entry[12:12 + 256] = short_string("2_1F会議室:-1", 255)
    files = {
        "ComplexformulaCopyAndPasteIndex.vrb": struct.pack("<i", 1) + bytes(entry),
        "ComplexformulaCopyAndPasteItems.vrb": struct.pack("<i", 2) + item_row(301, "ｸﾛｽ", 12.5)
        + item_row(301, "↑", 0.0),
    }
    for name, data in files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    register_schedule_room(prog)
    work = work_folder(prog)
    board_files(work)

    w = open_takeoff(prog)
    typed_room(prog, w)
    prog.click(prog.tab(w, "壁[F3]"))
    prog.no_message("turning to 壁")
    # The part tab lists the board: its count shows before it is opened.
    board = prog.control(w, "ｺﾋﾟﾍﾟ板[01]", "check box")
    prog.click(board)
    wait_for("ｺﾋﾟﾍﾟ板 ticked", lambda: has_state(board, Atspi.StateType.CHECKED))
    entries = prog.control(w, "ｺﾋﾟﾍﾟ項目", "table")
    entry = prog.cell(entries, 0, 1)
    point_at(prog, entry)
    contents = prog.control(w, "ｺﾋﾟﾍﾟ内容", "table")
    wait_for("the entry's rows under the board", lambda: text_of(prog.cell(contents, 0, 1)) == "ｸﾛｽ", timeout=3)
    prog.screenshot(w, TITLE + "_ｺﾋﾟﾍﾟ板")
    # The opened entry's row is drawn anew: its cell is looked up again.
    prog.click(prog.cell(entries, 0, 1))
    prog.no_message("pasting the entry")
    items = prog.control(w, "材料行", "table")
    rows = items.get_table_iface().get_n_rows()
    wait_for("ｸﾛｽ among the item rows",
             lambda: any(text_of(prog.cell(items, r, 2)) == "ｸﾛｽ" for r in range(rows + 2)), timeout=3)
    prog.control(w, "ｺﾋﾟﾍﾟ板[00]", "check box")
    prog.screenshot(w, TITLE + "_ｺﾋﾟﾍﾟ投入")

    # The pasted rows marked with Shift+Down and cut with Ctrl+C are listed
    # on the board at once; Ctrl+V puts them back and (切貼) off the board.
    rows = items.get_table_iface().get_n_rows()
    cloth = next(r for r in range(rows) if text_of(prog.cell(items, r, 2)) == "ｸﾛｽ")
    prog.click(prog.cell(items, cloth, 2))
    prog.key("shift+Down", "shift+Down", "ctrl+c")
    prog.no_message("cutting the marked rows")
    prog.control(w, "ｺﾋﾟﾍﾟ板[01]", "check box", timeout=3)
    wait_for("ｸﾛｽ cut from the item rows",
             lambda: all(text_of(prog.cell(items, r, 2)) != "ｸﾛｽ"
                         for r in range(items.get_table_iface().get_n_rows())), timeout=3)
    prog.screenshot(w, TITLE + "_ｺﾋﾟﾍﾟ切取")
    prog.key("ctrl+v")
    prog.no_message("pasting the cut rows")
    prog.control(w, "ｺﾋﾟﾍﾟ板[00]", "check box", timeout=3)
    wait_for("ｸﾛｽ back among the item rows",
             lambda: any(text_of(prog.cell(items, r, 2)) == "ｸﾛｽ"
                         for r in range(items.get_table_iface().get_n_rows())), timeout=3)

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    named = [(struct.unpack_from("<i", r, 8)[0], r[17:17 + r[16]].decode("cp932"))
             for r in records(read_file(work, "ComplexformulaRoomCoreContent2.vrb"), ITEM)]
    check((301, "ｸﾛｽ") in named, "the room's rows are %r" % named)
    index = read_file(work, "ComplexformulaCopyAndPasteIndex.vrb")
    check(struct.unpack_from("<i", index, 0)[0] == 0, "the board still holds %d entries" % struct.unpack_from("<i", index, 0)[0])
