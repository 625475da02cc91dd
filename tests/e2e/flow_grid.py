"""通り芯: a base grid of two X spans and one Y span typed into the span
grid and confirmed, the window closed."""

from vorbe2e import check, f32, find_file, i32, new_project, read_file, will_type, work_folder

PROJECT = "通り芯確認"
will_type(PROJECT)
X_SPANS, Y_SPANS = ["6", "7.5"], ["5"]


def enter_grid(prog, x_spans=X_SPANS, y_spans=Y_SPANS):
    """The spans typed row by row, X then Y; the labels then show the
    whole widths."""
    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.click(prog.control(main, "通り芯", "push button"))
    w = prog.window("通り芯（基準線）")
    prog.maximised(w, "通り芯")
    prog.click(prog.control(w, "基準線", "push button"))
    spans = prog.control(w, "スパン", "table")
    prog.focus_inside(w, spans, "the span grid")
    for row in (x_spans, y_spans):
        for span in row:
            prog.type(span)
            prog.key("Return")
        prog.key("Return")  # an empty cell ends the row
    prog.answer("基本線入力はこれで終了してよろしいですか？", "OK")
    for label in ("X=%.3fm" % sum(map(float, x_spans)), "Y=%.3fm" % sum(map(float, y_spans))):
        prog.expect(prog.find(w, label, "label") is not None, "通り芯: no label %r after the spans" % label)
    prog.close_window("通り芯（基準線）")
    prog.no_message("closing 通り芯")
    prog.gone("通り芯（基準線）")


def check_grid(prog, folder, floors):
    d = read_file(folder, "Grid.vrb")
    nx, ny, npt = i32(d, 0), i32(d, 4), i32(d, 8)
    check((nx, ny, npt) == (3, 2, 6), "Grid.vrb holds %d × %d lines and %d points, not 3 × 2 and 6" % (nx, ny, npt))
    at = 12 + 16 * nx * ny + 40 * npt
    nl = i32(d, at)
    segments = sum(i32(d, at + 4 + 4 * i) for i in range(nl))
    at += 4 + 4 * nl + 48 * segments + 7 * nl
    xs = [f32(d, at + 4 * i) for i in range(nx)]
    ys = [f32(d, at + 4 * nx + 4 * i) for i in range(ny)]
    prog.expect(xs == [6000.0, 7500.0, 0.0] and ys == [5000.0, 0.0],
                "Grid.vrb: spans X %s and Y %s, not 6000, 7500 and 5000 mm" % (xs, ys))
    for n in range(1, floors + 1):
        prog.expect(find_file(folder, "Fsz%d.vrb" % n), "closing 通り芯 wrote no Fsz%d.vrb" % n)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_grid(prog)
    check_grid(prog, work_folder(prog), 3)
