"""建具拾い: the register's fitting D1 converted into a fittings row, its
quantity typed, then on 建具関連 a material row typed by keyboard with its
formula and its target chosen through the name box; closing writes
FiniFinalFm.vrb with both rows and the order records."""

from flow_tategu import enter_fittings
from vorbe2e import MAIN_TITLE, check, find_file, i32, new_project, read_file, short_string, text_of, wait_for, \
    will_type, work_folder

PROJECT = "建具拾い確認"
TITLE = "建具拾い"
FORMULA = "(W+H)*2"
will_type(PROJECT)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_fittings(prog, full=False)
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, TITLE, "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    grid = prog.control(w, "明細", "table")
    prog.shown_whole(grid, TITLE)
    prog.screenshot(w, TITLE + " at opening")

    prog.click(prog.button(w, "建具リスト変換"))
    prog.answer("変換を開始してよろしいですか", "はい")
    wait_for("the converted row of D1", lambda: text_of(prog.cell(grid, 0, 2)).startswith("D1"), timeout=3)
    prog.expect(prog.button(w, "建具数CADR") is not None, "the conversion button did not turn to 建具数CADR")

    # The quantity of D1: 3.
    prog.click(prog.cell(grid, 0, 6))
    prog.type("3")
    prog.key("Return")
    prog.no_message("the quantity of D1")
    wait_for("the quantity 3.00", lambda: text_of(prog.cell(grid, 0, 6)).endswith("3.00"), timeout=3)
    prog.screenshot(w, TITLE + " with D1")

    # 建具関連: a row typed from its name on, Enter walking the order.
    prog.click(prog.tab(w, "建具関連"))
    prog.click(prog.cell(grid, 0, 2))
    prog.type("KAMACHI")
    for _ in range(4):  # name lower, quality upper and lower, to the formula
        prog.key("Return")
    prog.type(FORMULA)
    prog.key("Return")
    prog.no_message("the formula")
    wait_for("the formula in its cell", lambda: text_of(prog.cell(grid, 0, 4)).startswith(FORMULA), timeout=3)
    # The target by the name box.
    prog.click(prog.control(w, "名", "text"))
    prog.type("D1")
    prog.key("Return")
    prog.no_message("choosing the target")
    targets = prog.control(w, "対象建具", "table")
    wait_for("D1 among the targets", lambda: "D1" in text_of(prog.cell(targets, 0, 2)), timeout=3)
    prog.screenshot(w, TITLE + " with a related row")
    # 対象建具: the targeted row drawn over the detail grid.
    prog.click(prog.control(w, "対象建具", "radio button"))
    prog.no_message("対象建具")
    wait_for("the targeted row's formula in 式", lambda: text_of(prog.control(w, "式", "text")) == FORMULA, timeout=3)
    prog.screenshot(w, TITLE + " with the targeted row")
    prog.click(prog.control(w, "材料編集", "radio button"))

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    work = work_folder(prog)
    wait_for("FiniFinalFm.vrb", lambda: find_file(work, "FiniFinalFm.vrb"), timeout=5)
    d = read_file(work, "FiniFinalFm.vrb")
    check(len(d) == 4 + 1080 * 2, "FiniFinalFm.vrb holds %d bytes, not 4 + 1080 x 2" % len(d))
    related = 4 + 1080
    prog.expect(i32(d, 0) == 2 and i32(d, 4 + 156) == 700 and i32(d, related + 156) == 701,
                "FiniFinalFm.vrb: count %d, pages %d and %d" % (i32(d, 0), i32(d, 4 + 156), i32(d, related + 156)))
    prog.expect(short_string(d, related + 585, 200) == FORMULA and short_string(d, related + 824, 255) == "0_",
                "the related row holds the formula %r and targets %r"
                % (short_string(d, related + 585, 200), short_string(d, related + 824, 255)))
    lock = read_file(prog.home, "FiniFinalFmLock.vrb")
    prog.expect(len(lock) == 820, "FiniFinalFmLock.vrb holds %d bytes, not 820" % len(lock))
