"""意匠積算's 作成 of the zoom tool on the 外部 tab: over underlay "A.jpg"
with a 10 x 5 m frame of four core lines and its outer-wall room, the
parapet kind is chosen, 0.5 m typed as the zoom distance and 作成 clicked;
the outer frame 0.5 m outside becomes four parapet core lines. Closing
writes them with the walls into the core-line file."""

import os
import struct

from vorbe2e import (MAIN_TITLE, check, find_file, new_project, open_project, read_file, save_as, text_of, will_type,
                     write_picture)

PROJECT = "作成確認"
FOLDER = "作成物件"
TITLE = "意匠積算"
will_type(PROJECT, FOLDER, "0.5")

LINE = 132  # a core line
FRAME = ((0, 0, 10, 0), (10, 0, 10, 5), (10, 5, 0, 5), (0, 5, 0, 0))


def short_string(text, capacity):
    data = text.encode("cp932")
    return bytes([len(data)]) + data + b"\0" * (capacity - len(data))


def core_line(x1, y1, x2, y2, name):
    """A finished core line of exterior kind 0 (132 bytes)."""
    head = struct.pack("<iii", 0, 0, 0) + bytes([1, 0, 0, 0]) + struct.pack("<ffff", x1, y1, x2, y2)
    return head + short_string(name, 32) + b"\0" * (LINE - 32 - 33)


def outer_room():
    """The outer-wall room of A.jpg on the 外部 tab (floor entry 2, x1),
    its lines 0 to 4 of the room lines."""
    room = bytearray(864)
    struct.pack_into("<i", room, 8, 2)
    struct.pack_into("<i", room, 20, 1)
    room[28:28 + 101] = short_string("外周", 100)
    struct.pack_into("<iii", room, 140, 1, 0, 4)
    room[448:448 + 64] = short_string("A.jpg", 63)
    return bytes(room)


def room_line(x1, y1, x2, y2):
    line = bytearray(184)
    struct.pack_into("<ffff", line, 28, x1, y1, x2, y2)
    return bytes(line)


def project_files(work):
    """Underlay "A.jpg" (scale 0.05 px/mm, floor entry 2, slab 0.15) with its
    image, the frame of four core lines on it and the outer-wall room."""
    record = short_string("A.jpg", 63) + struct.pack("<fif", 0.05, 2, 0.15) + short_string("A.jpg", 63)
    files = {
        "ComplexformulaWallPaper2.vrb": struct.pack("<i", 1) + record,
        "ComplexformulaWallpapermul.vrb": struct.pack("<iii", 1, 0, 1) + b"\0" * 20,
        "ComplexformulaCLineIndex.vrb": struct.pack("<iiiii", 1, 0, 0, 0, 4) + short_string("A.jpg", 63)
        + struct.pack("<f", 0.05),
        "ComplexformulaCenterLines2.vrb": struct.pack("<i", 4) + b"".join(
            core_line(*line, "RC壁/150/") for line in FRAME),
        "ComplexformulaFiniRoomFm4.vrb": struct.pack("<i", 1) + outer_room(),
        "ComplexformulaFiniRoomDt1.vrb": struct.pack("<i", 4) + b"".join(room_line(*line) for line in FRAME),
        "ComplexformulaRoomCore1.vrb": struct.pack("<i", 1) + b"\0" * 128,
    }
    for name, data in files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)
    write_picture(os.path.join(work, "A.jpg"), 800, 600)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    save_as(prog, FOLDER)
    prog.no_message("名前を付けて保存")
    open_project(prog, PROJECT)
    work = os.path.join(prog.home, FOLDER, "Tmp")
    check(find_file(work, "BukkenFN1.vrb"), "名前を付けて保存 left no overview in %s" % work)
    project_files(work)

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, TITLE, "push button"))
    w = prog.window(TITLE)
    prog.click(prog.control(w, "*背景壁紙None", "combo box"))
    prog.key("Down")
    prog.key("Return")
    prog.click(prog.control(w, "ON", "radio button"))
    prog.click(prog.tab(w, "外部[1]"))
    prog.click(prog.control(w, "ﾊﾟﾗﾍﾟｯﾄ・屋根など", "radio button"))
    prog.no_message("the parapet kind")
    zoom = prog.control(w, "Zm値", "text")
    prog.expect(text_of(zoom) == "-0.75", "the zoom distance shows %r" % text_of(zoom))
    prog.click(zoom)
    prog.key("ctrl+a")
    prog.type("0.5")
    prog.click(prog.control(w, "作成", "push button"))
    prog.no_message("作成")
    prog.screenshot(w, TITLE + "_作成")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    data = read_file(work, "ComplexformulaCenterLines2.vrb")
    count = struct.unpack_from("<i", data, 0)[0]
    prog.expect(count == 8 and len(data) == 4 + 8 * LINE, "the core-line file holds %d lines" % count)
    made = []
    for k in range(count):
        line = data[4 + k * LINE:4 + (k + 1) * LINE]
        if struct.unpack_from("<i", line, 68)[0] == 2:
            made.append(tuple(round(v, 3) for v in struct.unpack_from("<ffff", line, 16)))
    expected = {(-0.5, -0.5), (10.5, -0.5), (10.5, 5.5), (-0.5, 5.5)}
    corners = {(x, y) for x1, y1, x2, y2 in made for x, y in ((x1, y1), (x2, y2))}
    prog.expect(len(made) == 4 and corners == expected, "the parapet lines are %r" % made)
