"""仕上表 (共通仕上表): refused while there is no project overview; with a
saved project and the master set "住宅" in the program folder, the window
opens maximised, 住宅 is picked in the set box (いいえ to saving the default
set's masters), the place tabs are switched and the window is closed: the
project names its set in ComplexPFMD.txt, the set's masters are written into
the project, and every per-tab schedule file holds only its count 0."""

import os

from vorbe2e import MAIN_TITLE, check, find_file, new_project, open_project, read_file, save_as, text_of, wait_for, will_type

PROJECT = "仕上確認"
FOLDER = "仕上物件"
TITLE = "共通仕上表"
will_type(PROJECT, FOLDER)


def run(prog):
    main = prog.start()
    prog.click(prog.control(main, "仕上表", "push button"))
    prog.answer("物件概要から入力してください", "OK")
    prog.window(MAIN_TITLE, prefix=True)

    os.makedirs(os.path.join(prog.home, "PFMD_住宅"), exist_ok=True)
    new_project(prog, PROJECT)
    save_as(prog, FOLDER)
    prog.no_message("名前を付けて保存")
    # Opened from its folder, the project works in its own "Tmp".
    open_project(prog, PROJECT)
    project = os.path.join(prog.home, FOLDER)
    work = os.path.join(project, "Tmp")
    check(find_file(work, "BukkenFN1.vrb"), "名前を付けて保存 left no overview in %s" % work)

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "仕上表", "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    prog.screenshot(w, TITLE)
    for caption in ("内部", "断熱他"):
        prog.tab(w, caption)

    # A combo box is named by the item it shows.
    box = prog.control(w, "新規マスタ", "combo box")
    prog.click(box)
    prog.key("Down")
    prog.key("Return")
    prog.answer("保存しますか？", "いいえ")
    prog.no_message("住宅 picked")

    name = prog.control(w, "部屋名 / 場所名", "text")
    prog.click(prog.tab(w, "断熱他"))
    wait_for("断熱関連 in the room name", lambda: text_of(name) == "断熱関連")
    prog.screenshot(w, TITLE + "_断熱他")
    prog.click(prog.tab(w, "内部"))
    prog.no_message("tabs switched")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing 共通仕上表")

    pfmd = read_file(work, "ComplexPFMD.txt")
    prog.expect(pfmd == "住宅\r\n".encode("cp932"), "ComplexPFMD.txt holds %r" % pfmd)
    sets = os.path.join(project, "PFMD_住宅")
    prog.expect(find_file(sets, "FiniMaster1.vrb") is not None, "no FiniMaster1.vrb in %s" % sets)
    for t in range(2, 8):
        for stem in ("FiniListRoom2", "FiniList1Bz"):
            data = read_file(work, "%s%d.vrb" % (stem, t))
            prog.expect(data == b"\0\0\0\0", "%s%d.vrb holds %d bytes, not the count 0" % (stem, t, len(data)))
