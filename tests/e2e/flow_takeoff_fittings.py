"""意匠積算's around-fittings tab (建具周) over a registered underlay "A.jpg"
with two core lines and three fittings placed on them: turning to the tab
makes the location "A建具", a click on its row opens it with its fittings,
the schedule's material 額縁 is pointed at and picked, one fitting is clicked
out of it and back in, and 対象材料確定 confirms it; a click on the confirmed
material in the item rows edits it again with its fittings chosen, and it is
confirmed once more. Closing writes the
location with its walls and the material's rows."""

import os
import struct

from flow_takeoff_openings import core_line, short_string
from flow_takeoff_room import open_takeoff
from vorbe2e import check, extents, new_project, read_file, text_of, wait_for, will_type, work_folder, write_picture

PROJECT = "建具周確認"
TITLE = "意匠積算"
will_type(PROJECT)


def opening(name):
    """A fitting placed on an underlay's core line (408 bytes)."""
    return (b"\0" * 12 + short_string("A.jpg", 255) + b"\0" * (280 - 12 - 256) + short_string(name, 127)).ljust(408, b"\0")


def segment(x1, x2):
    return b"\0" * 12 + struct.pack("<ffff", x1, 0, x2, 0) + b"\0" * 8


def material(code, name, unit):
    m = bytearray(720)
    struct.pack_into("<i", m, 116, code)
    m[120:120 + 101] = short_string(name, 100)
    m[322:322 + 21] = short_string(unit, 20)
    return bytes(m)


def project_files(work):
    schedule_room = bytearray(420)
    schedule_room[8:8 + 101] = short_string("建具周", 100)
    struct.pack_into("<ii", schedule_room, 120, 0, 2)
    files = {
        "ComplexformulaWallPaper2.vrb": struct.pack("<i", 1) + short_string("A.jpg", 63)
        + struct.pack("<fif", 0.05, 2, 0.15) + short_string("A.jpg", 63),
        "ComplexformulaWallpapermul.vrb": struct.pack("<iii", 1, 0, 1) + b"\0" * 20,
        "ComplexformulaCLineIndex.vrb": struct.pack("<iiiii", 1, 0, 0, 0, 2) + short_string("A.jpg", 63)
        + struct.pack("<f", 0.05),
        "ComplexformulaCenterLines2.vrb": struct.pack("<i", 2) + core_line(0, 0, 10, 0, "RC壁/150/")
        + core_line(10, 0, 10, 5, "RC壁/150/"),
        "ComplexformulaCLineFxIndex1.vrb": struct.pack("<i", 3) + opening("AW-1[1.8x2.0]") + opening("AW-1[1.8x2.0]")
        + opening("WD-2[0.8x2.0]"),
        "ComplexformulaCLineFxLoc.vrb": struct.pack("<i", 3) + segment(1, 2.8) + segment(4, 5.8) + segment(7, 7.8),
        "FiniListRoom26.vrb": struct.pack("<i", 1) + bytes(schedule_room),
        "FiniList1Bz6.vrb": struct.pack("<i", 2) + material(101, "額縁", "ヶ所") + material(101, "↑", ""),
    }
    for name, data in files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)
    write_picture(os.path.join(work, "A.jpg"), 800, 600)


def point_at(prog, cell):
    x, y, w, h = extents(cell)
    prog.xdo("mousemove", "--sync", str(x + w // 2 + 2), str(y + h // 2))
    prog.xdo("mousemove", "--sync", str(x + w // 2), str(y + h // 2))
    prog.idle()


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    work = work_folder(prog)
    project_files(work)

    w = open_takeoff(prog)
    prog.click(prog.tab(w, "建具部[0]"))
    prog.no_message("turning to 建具周")
    rooms = prog.control(w, "部屋・場所", "table")
    wait_for("the location A建具", lambda: any(text_of(prog.cell(rooms, r, 2)) == "A建具" for r in range(2)))
    row = next(r for r in range(2) if text_of(prog.cell(rooms, r, 2)) == "A建具")
    prog.click(prog.cell(rooms, row, 2))
    prog.no_message("opening A建具")
    prog.control(w, "×   AW-1[1.8x2.0] ", "list item")
    prog.screenshot(w, TITLE + "_建具周")

    materials = prog.control(w, "建具周材料", "table")
    point_at(prog, prog.cell(materials, 0, 2))
    prog.click(prog.cell(materials, 0, 2))
    prog.no_message("picking 額縁")
    fitting = prog.control(w, "○x2 AW-1[1.8x2.0]", "list item")
    prog.click(fitting)
    prog.click(prog.control(w, "×   AW-1[1.8x2.0] ", "list item"))
    prog.control(w, "○x2 AW-1[1.8x2.0]", "list item")
    prog.click(prog.control(w, "対象材料確定", "push button"))
    prog.no_message("対象材料確定")
    prog.screenshot(w, TITLE + "_建具周確定")

    # A click on the confirmed material in the item rows edits it again
    # with its fittings chosen; confirming closes it once more.
    items = prog.control(w, "材料行", "table")
    n = items.get_table_iface().get_n_rows()
    row = next(r for r in range(n) if text_of(prog.cell(items, r, 2)) == "*額縁")
    prog.click(prog.cell(items, row, 2))
    prog.no_message("choosing *額縁 again")
    wait_for("**額縁 edited again", lambda: any(text_of(prog.cell(items, r, 2)) == "**額縁"
                                                 for r in range(items.get_table_iface().get_n_rows())), timeout=3)
    prog.control(w, "○x2 AW-1[1.8x2.0]", "list item", timeout=3)
    prog.screenshot(w, TITLE + "_建具周再編集")
    prog.click(prog.control(w, "対象材料確定", "push button"))
    prog.no_message("対象材料確定 again")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    rooms = read_file(work, "ComplexformulaFiniRoomFm4.vrb")
    count = struct.unpack_from("<i", rooms, 0)[0]
    names = [rooms[4 + 864 * k + 29:4 + 864 * k + 29 + rooms[4 + 864 * k + 28]].decode("cp932") for k in range(count)]
    check("A建具" in names, "the room file holds %r" % names)
    items = read_file(work, "ComplexformulaRoomCoreContent2.vrb")
    confirmed = "*額縁".encode("cp932")
    check(bytes([len(confirmed)]) + confirmed in items, "the item rows do not hold the confirmed *額縁")
