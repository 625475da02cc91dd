"""共通仕上表 with a damaged "FiniKouji.vrb" in the project: the program folder
holds the work types 左官工事 and 塗装工事 every project shares, the project
a FiniKouji.vrb whose count runs past its end and one take-off room whose
wall header has no material. Opening 仕上表 names the damaged file once and
lists the program folder's work types; 入力条件・他の機能 and
仕上材料欠落部位 ticked open the missing-finishes pane, unticked close it,
and every control of the master pane stays inside the window. Closing and
上書保存 leave the program folder's work types and the damaged project copy
as they were."""

import os
import struct

from vorbe2e import (MAIN_TITLE, descendants, extents, find_file, name_of, new_project, open_project, read_file,
                     role_of, save_as, showing, wait_for, will_type)

PROJECT = "工種確認"
FOLDER = "工種物件"
TITLE = "共通仕上表"
will_type(PROJECT, FOLDER)

# The master pane's controls, by accessible name and role.
MASTER_PANE = (("表示複合材削除", "push button"), ("表示単一材削除", "push button"), ("工種グループ", "table"),
               ("工種", "list"), ("単位", "list"), ("工種編", "check box"), ("単位編", "check box"))


def names_file(names, cap):
    out = struct.pack("<i", len(names))
    for n in names:
        b = n.encode("cp932")
        out += bytes([len(b)]) + b + bytes(cap - len(b))
    return out


def record(size, fields):
    """A record of size bytes with (offset, bytes) fields."""
    r = bytearray(size)
    for at, data in fields:
        r[at:at + len(data)] = data
    return bytes(r)


def short(text):
    b = text.encode("cp932")
    return bytes([len(b)]) + b


def take_off_room():
    """One take-off room whose wall header "*RC壁/150/" is followed by the
    end row at once: the missing-finishes table gets one row."""
    core = record(128, [(16, short("居室")), (120, struct.pack("<ii", 0, 2))])
    items = b"".join(record(1268, [(8, struct.pack("<i", 301)), (16, short(n))]) for n in ("*RC壁/150/", "↑"))
    return struct.pack("<i", 1) + core, struct.pack("<i", 2) + items


def outside(prog, w):
    """The master pane's controls that do not lie whole inside the window."""
    wx, wy, ww, wh = extents(w)
    out = []
    for name, role in MASTER_PANE:
        x, y, cw, ch = extents(prog.control(w, name, role))
        if x < wx or y < wy or x + cw > wx + ww or y + ch > wy + wh:
            out.append("%s at %d..%d (window %d..%d)" % (name, x, x + cw, wx, wx + ww))
    return out


def run(prog):
    prog.start()
    shared = names_file(["左官工事", "塗装工事"], 100)
    with open(os.path.join(prog.home, "FiniKouji.vrb"), "wb") as f:
        f.write(shared)
    new_project(prog, PROJECT)
    save_as(prog, FOLDER)
    prog.no_message("名前を付けて保存")
    project = os.path.join(prog.home, FOLDER)
    # The count of five over one record.
    damaged = struct.pack("<i", 5) + names_file(["内装"], 100)[4:]
    cores, items = take_off_room()
    for name, data in (("FiniKouji.vrb", damaged), ("ComplexformulaRoomCore1.vrb", cores),
                       ("ComplexformulaRoomCoreContent2.vrb", items)):
        with open(os.path.join(project, name), "wb") as f:
            f.write(data)
    open_project(prog, PROJECT)
    work = os.path.join(project, "Tmp")
    prog.expect(read_file(work, "FiniKouji.vrb") == damaged, "opening did not bring the damaged FiniKouji.vrb")

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "仕上表", "push button"))
    prog.answer("FiniKouji.vrb", "OK")
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    prog.no_message("opening 仕上表 after the damaged file was named")
    types = prog.control(w, "工種", "list")
    listed = wait_for("the work types", lambda: [name_of(o) for o in descendants(types) if role_of(o) == "list item"]
                      or None)
    prog.expect(listed == ["左官工事", "塗装工事"], "the work types listed are %r" % listed)

    prog.click(prog.control(w, "入力条件・他の機能", "check box"))
    prog.click(prog.control(w, "仕上材料欠落部位", "check box"))
    table = prog.control(w, "仕上材料欠落部位", "table")
    wait_for("the missing-finishes pane", lambda: showing(table))
    prog.screenshot(w, TITLE + "_仕上材料欠落部位")
    prog.expect(outside(prog, w) == [], "with the pane open: %s" % outside(prog, w))
    prog.click(prog.control(w, "仕上材料欠落部位", "check box"))
    wait_for("the missing-finishes pane to close", lambda: not showing(table))
    prog.screenshot(w, TITLE + "_欠落部位閉")
    prog.expect(outside(prog, w) == [], "after the pane closed: %s" % outside(prog, w))

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing 共通仕上表")
    prog.menu(main, "ﾌｧｲﾙ(F)", "上書保存(S)")
    prog.window("上書保存")
    prog.click(prog.control(prog.window("上書保存"), "保存", "push button"))
    prog.no_message("上書保存")
    prog.gone("上書保存")
    # The save goes on after its window has closed: the schedule's files
    # reach the project folder.
    wait_for("the schedule's rooms in the project", lambda: find_file(project, "FiniListRoom22.vrb"))
    prog.expect(read_file(prog.home, "FiniKouji.vrb") == shared, "the program folder's FiniKouji.vrb changed")
    prog.expect(read_file(work, "FiniKouji.vrb") == damaged, "the damaged project copy was rewritten")
