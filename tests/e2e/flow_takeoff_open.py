"""意匠積算 opened on a new saved project: the take-off window opens
maximised, its tabs are switched, and closing it saves the take-off files:
an empty room list, empty result rows and the memo file the menu wrote."""

import os

from vorbe2e import MAIN_TITLE, check, find_file, new_project, open_project, read_file, save_as, will_type

PROJECT = "意匠確認"
FOLDER = "意匠物件"
TITLE = "意匠積算"
will_type(PROJECT, FOLDER)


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

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, TITLE, "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    prog.screenshot(w, TITLE)
    for caption in ("外部[0]", "断熱他[0]", "内部[0]"):
        prog.click(prog.tab(w, caption))
    prog.screenshot(w, TITLE + "_内部")
    prog.no_message("tabs switched")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing 意匠積算")

    memo = read_file(work, "MyMemo.csv")
    prog.expect(memo == '"","","","質疑書等にお役立て下さい。",\r\n\r\n'.encode("cp932"), "MyMemo.csv holds %r" % memo)
    for name in ("ComplexformulaFiniRoomFm4.vrb", "ComplexformulaRoomCore1.vrb", "FiniFinal1.vrb"):
        data = read_file(work, name)
        prog.expect(data == b"\0\0\0\0", "%s holds %d bytes, not the count 0" % (name, len(data)))
