"""リスト部: on the 柱 tab a column C1 is registered by its name and Enter,
given its sizes, a main-bar cell and an additional concrete formula typed
with real keys (* needs Shift on a US keyboard) with its multiplier, and
the window closed."""

from vorbe2e import (check, f32, i32, near, new_project, number, read_file, short_string, text_of,
                     will_type, work_folder)

PROJECT = "リスト確認"
FORMULA = "0.8*0.8*3"
will_type(PROJECT)


def enter_column(prog):
    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.click(prog.control(main, "リスト部", "push button"))
    w = prog.window("リスト部", prefix=True)
    prog.maximised(w, "リスト部")
    prog.click(prog.tab(w, "柱"))
    name = prog.control(w, "C", "combo box")
    prog.focus_inside(w, name, "the name box")
    prog.type("1")
    prog.expect(text_of(name) == "C1", "リスト部: the name box shows %r, not C1" % text_of(name))
    prog.key("Return")
    prog.no_message("name C1 and Enter")
    # The name registers the column and the focus goes on to the copy box;
    # an empty copy box hands on to the size grid.
    prog.focus_inside(w, prog.control(w, "コピー", "combo box"), "the copy box after the name's Enter")
    prog.key("Return")
    prog.focus_inside(w, prog.control(w, "サイズ", "table"), "the size grid after Enter in the empty copy box")
    for size in ("0.8", "0.8"):
        prog.type(size)
        prog.key("Return")
    prog.no_message("the sizes")

    bars = prog.control(w, "鉄筋", "table")
    prog.click(prog.cell(bars, 1, 1))  # 主筋Ａ, 径
    prog.type("D13")
    prog.key("Return")
    prog.type("12")
    prog.key("Return")
    prog.no_message("the main bars")
    prog.expect(text_of(prog.cell(bars, 1, 1)).strip() == "D13", "リスト部: 主筋Ａ 径 shows %r, not D13"
                % text_of(prog.cell(bars, 1, 1)))
    prog.expect("12" in text_of(prog.cell(bars, 1, 2)), "リスト部: 主筋Ａ 本数 shows %r, not 12"
                % text_of(prog.cell(bars, 1, 2)))

    adds = prog.control(w, "追加コンクリート", "table")
    prog.click(prog.cell(adds, 1, 2))  # row 1, the formula
    prog.type(FORMULA)
    prog.key("Return")
    prog.no_message("the additional concrete formula %s" % FORMULA)
    prog.type("1")  # the multiplier, next to the formula
    prog.key("Return")
    prog.no_message("the multiplier 1")
    prog.expect(text_of(prog.cell(adds, 1, 2)).strip() == FORMULA,
                "リスト部: the concrete formula shows %r, not %s" % (text_of(prog.cell(adds, 1, 2)), FORMULA))
    result = number(text_of(prog.cell(adds, 1, 4)))
    prog.expect(result is not None and near(result, 1.92, 1e-3),
                "リスト部: the concrete result shows %r, not 1.920" % text_of(prog.cell(adds, 1, 4)))

    prog.close_window(w.get_name())
    prog.no_message("closing リスト部")
    prog.gone(w.get_name())


def check_column(prog, folder):
    counts = read_file(folder, "SecNumLstNew.vrb")
    check(len(counts) == 820, "SecNumLstNew.vrb has %d bytes, not 820" % len(counts))
    if not prog.expect(i32(counts, 8) == 1, "SecNumLstNew.vrb counts %d columns on floor entry 2, not 1"
                       % i32(counts, 8)):
        return
    rec = read_file(folder, "ColumnLstNew.vrb")
    check(len(rec) >= 2224, "ColumnLstNew.vrb has %d bytes, less than one column" % len(rec))
    prog.expect(short_string(rec, 0, 6) == "C1", "ColumnLstNew.vrb: the name is %r" % short_string(rec, 0, 6))
    prog.expect(near(f32(rec, 12), 0.8) and near(f32(rec, 16), 0.8),
                "ColumnLstNew.vrb: the sizes are %r, %r, not 0.8" % (f32(rec, 12), f32(rec, 16)))
    prog.expect((i32(rec, 32), i32(rec, 40)) == (2, 12), "ColumnLstNew.vrb: 主筋Ａ is kind %d × %d, not D13 (2) × 12"
                % (i32(rec, 32), i32(rec, 40)))
    add = 332
    prog.expect(short_string(rec, add, 25) == FORMULA, "ColumnLstNew.vrb: the concrete formula is %r"
                % short_string(rec, add, 25))
    prog.expect(short_string(rec, add + 780, 15) == "1", "ColumnLstNew.vrb: the multiplier is %r, not 1"
                % short_string(rec, add + 780, 15))
    prog.expect(near(f32(rec, add + 1732), 1.92, 1e-4), "ColumnLstNew.vrb: the concrete result is %r, not 1.92"
                % f32(rec, add + 1732))


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_column(prog)
    check_column(prog, work_folder(prog))
