"""意匠積算 opened on a new saved project with one registered underlay image:
the take-off window opens maximised, the underlay is chosen (its image under
the plan, then whole with the mini locator) and the core-line set switched
ON, its tabs are switched, and closing it saves the take-off files: an empty
room list and empty result rows; the memo file the menu wrote is there while
the window is open."""

import os
import struct

from vorbe2e import MAIN_TITLE, check, find_file, new_project, open_project, read_file, save_as, will_type, write_picture

PROJECT = "意匠確認"
FOLDER = "意匠物件"
TITLE = "意匠積算"
will_type(PROJECT, FOLDER)


def short_string(text, capacity):
    data = text.encode("cp932")
    return bytes([len(data)]) + data + b"\0" * (capacity - len(data))


def underlay_files(work):
    """One underlay "A.jpg" on floor entry 2 with a scale and a slab of 0.15,
    and its image."""
    record = short_string("A.jpg", 63) + struct.pack("<fif", 0.05, 2, 0.15) + short_string("A.jpg", 63)
    with open(os.path.join(work, "ComplexformulaWallPaper2.vrb"), "wb") as f:
        f.write(struct.pack("<i", 1) + record)
    with open(os.path.join(work, "ComplexformulaWallpapermul.vrb"), "wb") as f:
        f.write(struct.pack("<iii", 1, 0, 1) + b"\0" * 20)
    write_picture(os.path.join(work, "A.jpg"), 600, 400)


def run(prog):
    main = prog.start()
    prog.click(prog.control(main, TITLE, "push button"))
    prog.answer("物件概要から入力してください", "OK")
    prog.window(MAIN_TITLE, prefix=True)

    new_project(prog, PROJECT)
    save_as(prog, FOLDER)
    prog.no_message("名前を付けて保存")
    open_project(prog, PROJECT)
    work = os.path.join(prog.home, FOLDER, "Tmp")
    check(find_file(work, "BukkenFN1.vrb"), "名前を付けて保存 left no overview in %s" % work)

    underlay_files(work)

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, TITLE, "push button"))
    w = prog.window(TITLE)
    # The menu made the memo file before the window opened.
    memo = read_file(work, "MyMemo.csv")
    prog.expect(memo == '"","","","質疑書等にお役立て下さい。",\r\n\r\n'.encode("cp932"), "MyMemo.csv holds %r" % memo)
    prog.maximised(w, TITLE)
    prog.screenshot(w, TITLE)
    # A combo box is named by the item it shows.
    prog.click(prog.control(w, "*背景壁紙None", "combo box"))
    prog.key("Down")
    prog.key("Return")
    prog.click(prog.control(w, "ON", "radio button"))
    prog.screenshot(w, TITLE + "_芯線組ON")
    # The whole image in the plan and the mini locator beside it.
    for caption in ("ﾐﾆﾛｹ", "全図"):
        prog.click(prog.control(w, caption, "check box"))
    prog.screenshot(w, TITLE + "_全図")
    prog.no_message("whole image and mini locator")
    for caption in ("外部[0]", "断熱他[0]", "内部[0]"):
        prog.click(prog.tab(w, caption))
    prog.screenshot(w, TITLE + "_内部")
    prog.no_message("tabs switched")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing 意匠積算")

    for name in ("ComplexformulaFiniRoomFm4.vrb", "ComplexformulaRoomCore1.vrb", "FiniFinal1.vrb"):
        data = read_file(work, name)
        prog.expect(data == b"\0\0\0\0", "%s holds %d bytes, not the count 0" % (name, len(data)))
