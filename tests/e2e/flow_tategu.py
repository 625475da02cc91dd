"""建具開口: opened from the main menu, two fittings typed into the grid as an
estimator types them (the name, then the sizes, each with Enter; the shape
taken as 01), a size of 100 refused with its message and typed again, the
window closed; TategFN1.vrb then holds the two fittings."""

from vorbe2e import MAIN_TITLE, check, i32, new_project, read_file, short_string, text_of, wait_for, will_type, \
    work_folder

PROJECT = "建具確認"
will_type(PROJECT)
TITLE = "建具開口"


def enter_fittings(prog, full=True):
    """D1 (and, in full, W1 with its refused size) typed into the register."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "建具開口", "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    grid = prog.control(w, "建具開口", "table")
    prog.shown_whole(grid, TITLE)
    prog.focus_inside(w, grid, "the register grid")
    prog.type("D1")
    prog.key("Return")
    wait_for("the shape 01 of D1", lambda: text_of(prog.cell(grid, 0, 0)) == "01", timeout=3)
    for size in ("0.9", "2.1"):
        prog.type(size)
        prog.key("Return")
    if not full:
        wait_for("the sizes of D1", lambda: text_of(prog.cell(grid, 0, 4)) == "2.100", timeout=3)
        prog.close_window(TITLE)
        prog.gone(TITLE)
        return
    prog.type("W1")
    prog.key("Return")
    prog.type("100")
    prog.key("Return")
    prog.answer("値が入力範囲外です。", "OK")
    prog.no_message("after the refused size")
    for size in ("1.8", "1.2"):
        prog.type(size)
        prog.key("Return")
    prog.no_message("entering W1")
    wait_for("the sizes of W1", lambda: text_of(prog.cell(grid, 1, 4)) == "1.200", timeout=3)
    prog.screenshot(w, TITLE + " with D1 and W1")
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_fittings(prog)
    d = read_file(work_folder(prog), "TategFN1.vrb")
    check(len(d) == 112, "TategFN1.vrb holds %d bytes, not 112" % len(d))
    prog.expect(i32(d, 0) == 2, "TategFN1.vrb counts %d fittings, not 2" % i32(d, 0))
    got = [(short_string(d, 4 + 54 * i, 15), short_string(d, 4 + 54 * i + 16, 2),
            short_string(d, 4 + 54 * i + 19, 6), short_string(d, 4 + 54 * i + 26, 6)) for i in range(2)]
    prog.expect(got == [("D1", "01", "0.900", "2.100"), ("W1", "01", "1.800", "1.200")],
                "TategFN1.vrb holds %r" % got)
