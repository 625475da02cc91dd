"""建具一括入力: with the fitting D1 in the register and a wall W15 in
リスト部, a row picked as an estimator picks it (the fitting D1, the wall,
keypad 5, 2 places), the floor changed (which stores the shown one) and
the window closed with OK; EasyTategu1.vrb holds the row. Its printing is
the flow easy_tategu_print."""

from flow_tategu import enter_fittings
from vorbe2e import MAIN_TITLE, box_showing, check, choose, find_file, i32, new_project, read_file, short_string, text_of, wait_for, will_type, \
    work_folder

PROJECT = "一括建具確認"
will_type(PROJECT)
TITLE = "建具一括入力"


def enter_wall(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "リスト部", "push button"))
    w = prog.window("リスト部", prefix=True)
    title = w.get_name()
    prog.click(prog.tab(w, "壁"))
    prog.click(box_showing(w, "W"))
    prog.key("End")
    prog.type("15")
    prog.key("Return")
    prog.no_message("the wall name W15 and Enter")
    prog.focus_inside(w, prog.control(w, "コピー", "combo box"), "the copy box after the name's Enter")
    prog.close_window(title)
    prog.no_message("closing リスト部")
    prog.gone(title)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_fittings(prog, full=False)
    enter_wall(prog)
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "建具一括入力", "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    grid = prog.control(w, "建具一括入力", "table")
    prog.shown_whole(grid, TITLE)
    prog.focus_inside(w, grid, "the bulk grid")
    prog.click(prog.control(w, "D1", "list item"))
    prog.click(prog.control(w, "W15", "list item"))
    prog.click(prog.control(w, "5", "push button"))
    prog.click(prog.control(w, "2", "list item"))
    prog.no_message("picking the row")
    wait_for("the committed row", lambda: text_of(prog.cell(grid, 0, 4)) == "2", timeout=3)
    got = [text_of(prog.cell(grid, 0, c)) for c in range(1, 5)]
    prog.expect(got == ["D1", "W15", "5", "2"], "建具一括入力: the row reads %r" % got)
    prog.screenshot(w, TITLE + " with a row")

    choose(prog, w, "基礎", -1)
    wait_for("the floor change", lambda: find_file(work_folder(prog), "EasyTategu1.vrb"), timeout=5)
    d = read_file(work_folder(prog), "EasyTategu1.vrb")
    check(len(d) == 80, "EasyTategu1.vrb holds %d bytes, not 80" % len(d))
    prog.expect(i32(d, 0) == 1 and short_string(d, 4, 6) == "D1" and short_string(d, 11, 6) == "W15"
                and short_string(d, 18, 1) == "5" and i32(d, 20) == 2,
                "EasyTategu1.vrb holds %r" % d)
    prog.close_window(TITLE)
    prog.answer("建具一括入力の作業を終了してもいいですか？", "OK")
    prog.gone(TITLE)
    prog.expect(len(read_file(work_folder(prog), "EasyTategu2.vrb")) == 4, "closing on 1F did not store it empty")
