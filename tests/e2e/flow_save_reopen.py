"""名前を付けて保存 and 上書保存 through the file form: the data of the
overview, member-list, input-default and grid flows saved, the program
quit and started again, the project opened from the open page (which starts
at the recent project) and found in the reopened project's files."""

import os

from vorbe2e import (MAIN_TITLE, FlowError, check, find_file, open_project, quit_program, read_file, save_as,
                     short_string, wait_for, will_type)
from flow_defaults import check_grade, enter_grade
from flow_grid import check_grid, enter_grid
from flow_lists import check_column, enter_column
from flow_overview import NAME, check_overview, enter_overview

FOLDER = "駅前ビル"
PERSON = "佐藤"
will_type(FOLDER, PERSON)


def run(prog):
    project = os.path.join(prog.home, FOLDER)
    prog.start()
    enter_overview(prog)
    enter_column(prog)
    enter_grade(prog)
    enter_grid(prog)
    save_as(prog, FOLDER)
    prog.no_message("名前を付けて保存")
    check(find_file(project, "物件名.Txt"), "名前を付けて保存 made no project in %s" % project)
    marker = read_file(project, "物件名.Txt")
    prog.expect(marker == (NAME + "\r\n").encode("cp932"), "物件名.Txt holds %r" % marker)
    quit_program(prog)

    prog.start()
    open_project(prog, NAME)
    work = os.path.join(project, "Tmp")
    check_overview(prog, work)
    check_column(prog, work)
    check_grade(prog, work)
    check_grid(prog, work, 6)

    # A change, then 上書保存 writes it into the project folder.
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "物件概要", "push button"))
    w = prog.window("物件概要")
    prog.click(prog.control(w, "担当者", "text"))
    prog.key("ctrl+a")
    prog.type(PERSON)
    prog.key("Return")
    prog.close_window("物件概要")
    prog.gone("物件概要")
    prog.menu(main, "ﾌｧｲﾙ(F)", "上書保存(S)")
    w = prog.window("上書保存")
    prog.click(prog.control(w, "保存", "push button"))
    prog.no_message("上書保存")
    prog.gone("上書保存")
    # The save goes on after its window has closed, showing its progress.
    def saved():
        return short_string(read_file(project, "BukkenFN1.vrb"), 120, 20)
    try:
        wait_for(lambda: "上書保存 to save 担当者 %s (the project holds %r)" % (PERSON, saved()),
                 lambda: saved() == PERSON)
    except FlowError as e:
        prog.expect(False, str(e))
    quit_program(prog)
    prog.expect(not os.path.exists(work), "quitting left the work folder %s" % work)
