"""意匠積算's 作成 of the zoom tool on the 外部 tab: over underlay "A.jpg"
with a 10 x 5 m frame of four core lines and its outer-wall room, the
parapet kind is chosen, 0.5 m typed as the zoom distance and 作成 clicked;
the outer frame 0.5 m outside becomes four parapet core lines. Closing
writes them with the walls into the core-line file."""

import struct

from flow_takeoff_openings import FRAME, open_on_underlay, project_on_underlay, short_string
from vorbe2e import read_file, text_of, will_type

PROJECT = "作成確認"
FOLDER = "作成物件"
TITLE = "意匠積算"
will_type(PROJECT, FOLDER, "0.5")

LINE = 132  # a core line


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


def run(prog):
    files = {}
    files["ComplexformulaFiniRoomFm4.vrb"] = struct.pack("<i", 1) + outer_room()
    files["ComplexformulaFiniRoomDt1.vrb"] = struct.pack("<i", 4) + b"".join(room_line(*line) for line in FRAME)
    files["ComplexformulaRoomCore1.vrb"] = struct.pack("<i", 1) + b"\0" * 128
    work = project_on_underlay(prog, PROJECT, FOLDER, FRAME, files)
    w = open_on_underlay(prog)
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
