"""意匠積算's picks into 雑 rows: over underlay "A.jpg" the room 居室 (4 x 3 m)
has two miscellaneous items, hooks counted in ヶ所 and a rail measured in m
whose formula is 2.50. The room opened from the room list, 雑[F5] chosen,
the hooks' formula cell clicked and three points clicked on the drawing
count 1+1+1; the rail's formula cell clicked and a line of 1.2 m measured
by two clicks clear of the hooks' marks adds +1.20. Closing the window writes both rows with their
formulas and quantities."""

import struct

from flow_takeoff_modes import plan_click, plan_move
from flow_takeoff_openings import FRAME, project_on_underlay, short_string
from flow_takeoff_room import open_takeoff
from flow_takeoff_underlay import records
from vorbe2e import check, read_file, text_of, wait_for, will_type

PROJECT = "意匠拾い確認"
FOLDER = "意匠拾い物件"
TITLE = "意匠積算"
will_type(PROJECT, FOLDER)

ITEM = 1268  # an item row of a room
ROOM = 864
ROOM_LINE = 184
FORMULA = 340  # offset of an item's formula
UNIT = 218
NAME_COL, QTY_COL, FORMULA_COL = 2, 1, 6  # columns of the item grid


def item_row(code, name, quantity=0.0, unit="", formula=""):
    item = bytearray(ITEM)
    struct.pack_into("<if", item, 8, code, quantity)
    item[16:16 + 101] = short_string(name, 100)
    item[UNIT:UNIT + 21] = short_string(unit, 20)
    item[FORMULA:FORMULA + 256] = short_string(formula, 255)
    return bytes(item)


def room_files():
    """The room 居室 on A.jpg (tab 内部, floor entry 2, slab 0.15, ceiling
    2.5) with its four lines and its 雑 rows."""
    room = bytearray(ROOM)
    struct.pack_into("<ifi", room, 8, 2, 0.15, 0)
    struct.pack_into("<i", room, 24, -1)
    room[28:28 + 101] = short_string("居室", 100)
    struct.pack_into("<f", room, 132, 2.5)
    struct.pack_into("<iii", room, 140, 1, 0, 4)  # multiplier, its lines 0 to 4
    room[448:448 + 64] = short_string("A.jpg", 63)
    lines = b""
    corners = ((0, 0), (4, 0), (4, 3), (0, 3), (0, 0))
    for k in range(4):
        line = bytearray(ROOM_LINE)
        line[24] = 1
        struct.pack_into("<ffff", line, 28, *corners[k], *corners[k + 1])
        struct.pack_into("<f", line, 104, 2.5)
        lines += bytes(line)
    rows = [item_row(501, "ﾌｯｸ", unit="ヶ所"), item_row(501, "↑"), item_row(502, "手摺", unit="m", formula="2.50"),
            item_row(502, "↑")]
    core = bytearray(128)
    struct.pack_into("<ii", core, 120, 0, len(rows))
    schedule_room = bytearray(136)
    schedule_room[28:28 + 21] = short_string("居室", 20)
    return {
        "ComplexformulaFiniRoomFm4.vrb": struct.pack("<i", 1) + bytes(room),
        "ComplexformulaFiniRoomDt1.vrb": struct.pack("<i", 4) + lines,
        "ComplexformulaRoomCore1.vrb": struct.pack("<i", 1) + bytes(core),
        "ComplexformulaRoomCoreContent2.vrb": struct.pack("<i", len(rows)) + b"".join(rows),
        "ComplexformulaBzRoom.vrb": struct.pack("<i", 1) + bytes(schedule_room),
    }


def row_named(prog, items, name):
    rows = items.get_table_iface().get_n_rows()
    return wait_for("the row " + name, lambda: next(
        (r for r in range(rows) if text_of(prog.cell(items, r, NAME_COL)) == name), None), timeout=3)


def saved_rows(work):
    out = {}
    for r in records(read_file(work, "ComplexformulaRoomCoreContent2.vrb"), ITEM):
        name = r[17:17 + r[16]].decode("cp932")
        out[name] = (r[FORMULA + 1:FORMULA + 1 + r[FORMULA]].decode("cp932"), round(struct.unpack_from("<f", r, 12)[0], 3))
    return out


def run(prog):
    work = project_on_underlay(prog, PROJECT, FOLDER, FRAME, room_files())
    w = open_takeoff(prog)
    prog.click(prog.control(w, "*背景壁紙None", "combo box"))
    prog.key("Down")
    prog.key("Return")
    prog.no_message("showing A.jpg")
    rooms = prog.control(w, "部屋・場所", "table")
    wait_for("the room 居室", lambda: text_of(prog.cell(rooms, 0, 2)) == "居室", timeout=3)
    prog.click(prog.cell(rooms, 0, 2))
    prog.no_message("opening 居室")
    prog.click(prog.tab(w, "雑[F5]"))
    items = prog.control(w, "材料行", "table")
    box = prog.control(w, "平面")
    # The plan scrolled back to the drawing's top by the wheel, as the
    # pixels below count from there.
    plan_move(prog, box, 1.0, 9.0)
    for _ in range(10):
        prog.xdo("click", "4")
    prog.idle()

    hooks = row_named(prog, items, "ﾌｯｸ")
    prog.click(prog.cell(items, hooks, FORMULA_COL))
    # Above the room: the part of the drawing the plan shows whole under
    # the header.
    for x in (0.5, 1.0, 1.5):
        plan_click(prog, box, x, 4.0)
    prog.no_message("counting the hooks")
    wait_for("three hooks counted", lambda: text_of(prog.cell(items, hooks, FORMULA_COL)) == "1+1+1", timeout=3)
    check(text_of(prog.cell(items, hooks, QTY_COL)) == "3.000", "the hooks come to %r" % text_of(
        prog.cell(items, hooks, QTY_COL)))

    rail = row_named(prog, items, "手摺")
    prog.click(prog.cell(items, rail, FORMULA_COL))
    # Clear of the hooks' marks: a click on a mark takes that pick back.
    plan_click(prog, box, 2.2, 4.0)
    plan_move(prog, box, 3.4, 4.0)
    plan_click(prog, box, 3.4, 4.0)
    prog.no_message("measuring the rail")
    wait_for("the rail measured", lambda: text_of(prog.cell(items, rail, FORMULA_COL)) == "2.50+1.20", timeout=3)
    check(text_of(prog.cell(items, rail, QTY_COL)) == "3.700", "the rail comes to %r" % text_of(
        prog.cell(items, rail, QTY_COL)))
    prog.screenshot(w, TITLE + "_拾い")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    rows = saved_rows(work)
    check(rows.get("ﾌｯｸ") == ("1+1+1", 3.0), "the hooks were saved as %r" % (rows.get("ﾌｯｸ"),))
    check(rows.get("手摺") == ("2.50+1.20", 3.7), "the rail was saved as %r" % (rows.get("手摺"),))
