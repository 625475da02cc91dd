"""意匠積算's その他の機能 and a bay window on a registered underlay: the
loose-end check lists the ends of a spur standing off a box of walls and
the adhesion (接着) brings the spur onto the box; the schedule room "出窓A"
(a bay window: a 0.9, b 1.2, c 0.3, d 0.04, e 0.06) is traced by a click
inside its sides and front, which places its opening in the box's wall.
Closing writes the glued core lines, the bay window, its opening on the
core line and its fitting."""

import os
import struct

from flow_takeoff_openings import core_line, short_string
from flow_takeoff_room import open_takeoff
from flow_takeoff_underlay import records, trace_register_and_close
from vorbe2e import check, new_project, read_file, will_type, work_folder, write_picture

PROJECT = "出窓確認"
TITLE = "意匠積算"
will_type(PROJECT)

SCALE = 0.05  # pixels per millimetre: 50 pixels a metre
HEIGHT = 600  # the picture's height in pixels


LINES = [
    # A 4 x 2 m box of walls.
    (2, 9, 6, 9, "RC壁/150/"), (6, 9, 6, 11, "RC壁/150/"), (6, 11, 2, 11, "RC壁/150/"), (2, 11, 2, 9, "RC壁/150/"),
    # A spur 0.1 m off the box's right side.
    (6.1, 10, 8, 10, "RC壁/150/"),
    # The bay window under the box's foot.
    (3, 9, 3, 8.4, "出窓ｻｲﾄﾞ/120/"), (3, 8.4, 4.8, 8.4, "出窓ﾌﾛﾝﾄ/120/"), (4.8, 8.4, 4.8, 9, "出窓ｻｲﾄﾞ/120/"),
]


def schedule_room(name, kind, dims):
    """A room of the finishes schedule (420 bytes): C.H. 2.4, its place kind
    and its dimension text."""
    room = bytearray(420)
    room[8:8 + 101] = short_string(name, 100)
    struct.pack_into("<ff", room, 112, 0.0, 2.4)
    struct.pack_into("<f", room, 132, kind)
    room[136:136 + 256] = short_string(dims, 255)
    return bytes(room)


def project_files(work):
    record = short_string("A.jpg", 63) + struct.pack("<fif", SCALE, 2, 0.15) + short_string("A.jpg", 63)
    files = {
        "ComplexformulaWallPaper2.vrb": struct.pack("<i", 1) + record,
        "ComplexformulaWallpapermul.vrb": struct.pack("<iii", 1, 0, 1) + b"\0" * 20,
        "ComplexformulaCLineIndex.vrb": struct.pack("<iiiii", 1, 0, 0, 0, len(LINES)) + short_string("A.jpg", 63)
        + struct.pack("<f", SCALE),
        "ComplexformulaCenterLines2.vrb": struct.pack("<i", len(LINES)) + b"".join(core_line(*l) for l in LINES),
        "FiniListRoom22.vrb": struct.pack("<i", 1) + schedule_room("出窓A", 1.0, "a:0.9b:1.2c:0.3d:0.04e:0.06"),
    }
    for name, data in files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)
    write_picture(os.path.join(work, "A.jpg"), 800, HEIGHT)


def pixel(x, y):
    return int(round(x * SCALE * 1000)), HEIGHT - int(round(y * SCALE * 1000))


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    work = work_folder(prog)
    project_files(work)

    w = open_takeoff(prog)
    prog.click(prog.control(w, "*背景壁紙None", "combo box"))
    prog.key("Down")
    prog.key("Return")
    prog.click(prog.control(w, "ON", "radio button"))
    prog.no_message("the underlay")
    box = prog.control(w, "平面")

    # The loose-end check: the spur's two ends among them.
    prog.click(prog.control(w, "その他の機能", "check box"))
    prog.click(prog.control(w, "袖壁　(未接着確認)", "check box"))
    texts = prog.message_texts()
    prog.answer("芯線が袖壁（未接着状態）のものが【", "OK")
    prog.screenshot(w, TITLE + "_袖壁")
    prog.click(prog.control(w, "接着", "push button"))
    prog.answer("0.2m以内にある芯線に接着します。", "OK")
    prog.no_message("接着 (after %s)" % texts)
    prog.click(prog.control(w, "その他の機能", "check box"))

    # The bay window traced by a click inside it and registered.
    trace_register_and_close(prog, w, box, "出窓A", *pixel(3.9, 8.7))

    lines = records(read_file(work, "ComplexformulaCenterLines2.vrb"), 132)
    level = [struct.unpack_from("<ffff", r, 16) for r in lines]
    spur = [(x1, y1, x2, y2) for x1, y1, x2, y2 in level if abs(y1 - 10) < 1e-4 and abs(y2 - 10) < 1e-4]
    check(any(abs(min(x1, x2) - 6) < 1e-3 and max(x1, x2) > 7.9 for x1, _, x2, _ in spur),
          "the spur does not start at the box: %s" % spur)
    bays = read_file(work, "ComplexformulaBayWindow.vrb")
    check(struct.unpack_from("<i", bays, 0)[0] == 1 and "A.jpg/出窓A1:C[".encode("cp932") in bays,
          "ComplexformulaBayWindow.vrb holds no bay window of A.jpg")
    placed = read_file(work, "ComplexformulaCLineFxIndex1.vrb")
    check(struct.unpack_from("<i", placed, 0)[0] == 1 and "出窓A1[".encode("cp932") in placed,
          "no bay-window opening on the core lines")
    check("出窓A1".encode("cp932") in read_file(work, "TategFN1.vrb"), "the register holds no 出窓A1")
