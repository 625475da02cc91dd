"""意匠積算's opening tools over a registered underlay with four core lines:
the 開口 tool lists the fittings register, an entry of the list is chosen
and shows its name, a new opening typed by name and size joins the list,
and closing the window saves it into the register."""

import os
import struct

from vorbe2e import (MAIN_TITLE, check, find_file, new_project, open_project, read_file, save_as, text_of, will_type,
                     write_picture)

PROJECT = "開口確認"
FOLDER = "開口物件"
TITLE = "意匠積算"
will_type(PROJECT, FOLDER)

REGISTER = "TategFN1.vrb"
RECORD = 54  # a fitting of the register


def short_string(text, capacity):
    data = text.encode("cp932")
    return bytes([len(data)]) + data + b"\0" * (capacity - len(data))


def core_line(x1, y1, x2, y2, name):
    """A finished core line of exterior kind 0 (132 bytes)."""
    head = struct.pack("<iii", 0, 0, 0) + bytes([1, 0, 0, 0]) + struct.pack("<ffff", x1, y1, x2, y2)
    return head + short_string(name, 32) + b"\0" * (132 - 32 - 33)


def fitting(name, width, height):
    sizes = short_string(width, 6) + short_string(height, 6) + short_string("", 6) * 3
    return short_string(name, 15) + short_string("01", 2) + sizes


def underlay_files(work, walls, extra=None):
    """Underlay "A.jpg" (scale 0.05 px/mm, floor entry 2, slab 0.15) with its
    image (800 × 600) and the walls (x1, y1, x2, y2 in metres) as its core
    lines, and the extra files."""
    record = short_string("A.jpg", 63) + struct.pack("<fif", 0.05, 2, 0.15) + short_string("A.jpg", 63)
    files = {
        "ComplexformulaWallPaper2.vrb": struct.pack("<i", 1) + record,
        "ComplexformulaWallpapermul.vrb": struct.pack("<iii", 1, 0, 1) + b"\0" * 20,
        "ComplexformulaCLineIndex.vrb": struct.pack("<iiiii", 1, 0, 0, 0, len(walls)) + short_string("A.jpg", 63)
        + struct.pack("<f", 0.05),
        "ComplexformulaCenterLines2.vrb": struct.pack("<i", len(walls)) + b"".join(
            core_line(*line, "RC壁/150/") for line in walls),
    }
    files.update(extra or {})
    for name, data in files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)
    write_picture(os.path.join(work, "A.jpg"), 800, 600)


def project_on_underlay(prog, project, folder, walls, extra=None):
    """A new project saved into its folder and opened again, its work folder
    given the underlay's files; the work folder."""
    prog.start()
    new_project(prog, project)
    save_as(prog, folder)
    prog.no_message("名前を付けて保存")
    open_project(prog, project)
    work = os.path.join(prog.home, folder, "Tmp")
    check(find_file(work, "BukkenFN1.vrb"), "名前を付けて保存 left no overview in %s" % work)
    underlay_files(work, walls, extra)
    return work


def open_on_underlay(prog):
    """意匠積算 opened from the main window with the underlay shown and 芯線組 ON."""
    prog.click(prog.control(prog.window(MAIN_TITLE, prefix=True), TITLE, "push button"))
    w = prog.window(TITLE)
    prog.click(prog.control(w, "*背景壁紙None", "combo box"))
    prog.key("Down")
    prog.key("Return")
    prog.click(prog.control(w, "ON", "radio button"))
    return w


FRAME = ((0, 0, 10, 0), (10, 0, 10, 5), (10, 5, 0, 5), (0, 5, 0, 0))


def register_files():
    """A register of two fittings."""
    return {REGISTER: struct.pack("<i", 2) + fitting("AW-1/K900", "1.650", "1.100") + fitting("SD-2", "0.800", "2.000")}


def open_on_frame(prog, project, folder):
    """A new project on a 10 × 5 m frame of four core lines with the register
    of two fittings, and 意匠積算 opened on A.jpg: the window and the work
    folder."""
    work = project_on_underlay(prog, project, folder, FRAME, register_files())
    prog.click(prog.control(prog.window(MAIN_TITLE, prefix=True), TITLE, "push button"))
    w = prog.window(TITLE)
    prog.click(prog.control(w, "*背景壁紙None", "combo box"))
    prog.key("Down")
    prog.key("Return")
    return w, work


def run(prog):
    # A 10 × 5 m frame of four core lines and a register of two fittings.
    work = project_on_underlay(prog, PROJECT, FOLDER, FRAME, register_files())
    w = open_on_underlay(prog)
    prog.click(prog.control(w, "開口", "radio button"))
    prog.control(w, "AW-1/K900[1.650x1.100]", "list item")
    prog.screenshot(w, TITLE + "_開口")

    prog.click(prog.control(w, "SD-2[0.800x2.000]", "list item"))
    prog.control(w, "SD-2x1", "label")
    # The name proposed for a general opening, then its size.
    name = prog.control(w, "新規建具名", "text")
    prog.expect(text_of(name) == "Fix1", "the proposed name is %r" % text_of(name))
    prog.click(name)
    prog.key("Return")
    prog.type("1.25*2.5")
    prog.key("Return")
    prog.control(w, "Fix1[1.250x2.500]", "list item")
    prog.screenshot(w, TITLE + "_新規建具")
    prog.no_message("a new opening")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing 意匠積算")
    data = read_file(work, REGISTER)
    prog.expect(len(data) == 4 + 3 * RECORD and data[:4] == struct.pack("<i", 3),
                "%s holds %d bytes, not three fittings" % (REGISTER, len(data)))
    prog.expect(data[4 + 2 * RECORD:4 + 2 * RECORD + 5] == short_string("Fix1", 15)[:5], "the new fitting is not Fix1")
