"""計算式: a footing option typed through the header with real keys (its
name, multiplier, floors, the numeral A and the bar settings), a concrete
row and a rebar row typed into their grids, registered with 登録　次へ; the first miscellaneous part renamed with its ↑
button, found under its new name, and the window closed."""

from vorbe2e import Atspi, FlowError, check, f32, has_state, i32, near, new_project, number, read_file, \
    short_string, text_of, wait_for, will_type, work_folder

PROJECT = "計算式確認"
TITLE = "計算式  (" + PROJECT + ")"
RAIL = "手摺"
will_type(PROJECT, RAIL)


def focus_on(prog, win, name):
    """Whether the focus comes to the edit box named name. The grids mark
    their current cells as focused too, so the box itself is asked."""
    box = prog.control(win, name, "text")
    try:
        wait_for("the focus on %r" % name, lambda: has_state(box, Atspi.StateType.FOCUSED), 3.0)
    except FlowError:
        prog.expect(False, "計算式: the focus should be on %r" % name)


def enter_option(prog):
    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.click(prog.control(main, "計算式", "push button"))
    w = prog.window(TITLE)
    prog.title_bar_is(TITLE)
    prog.maximised(w, "計算式")
    focus_on(prog, w, "名称")
    prog.type("F1")
    prog.key("Return")
    prog.no_message("the name F1")
    focus_on(prog, w, "倍数")
    prog.type("2")
    prog.key("Return")
    # The floors as proposed (基礎 to 基礎), A, then B and C as they stand.
    prog.key("Return", "Return")
    focus_on(prog, w, "A=")
    prog.type("1.5")
    prog.key("Return", "Return", "Return")
    focus_on(prog, w, "定")
    prog.type("40")
    prog.key("Return")
    # 継 and 余 keep the caret after the 0 they show; 圧 after its "D".
    prog.type("45")
    prog.key("Return", "Return")
    focus_on(prog, w, "圧")
    prog.type("19")
    prog.key("Return")
    prog.no_message("the bar settings")
    focus_on(prog, w, "メモ")
    prog.key("Return")

    # The concrete grid's editor opens on its first cell, the kind; a project
    # whose specification names no concrete kind is told so, and kind 1 stays.
    prog.type("1")
    prog.key("Return")
    prog.answer("該当するコンクリート種類が登録されていません。", "OK")
    prog.type("2*A")
    prog.key("Return")
    prog.type("3")
    prog.key("Return")
    prog.no_message("the concrete row 2*A × 3")
    con = prog.control(w, "コンクリ計算式", "table")
    result = number(text_of(prog.cell(con, 0, 3)))
    prog.expect(result is not None and near(result, 9.0, 1e-3),
                "計算式: the concrete result shows %r, not 9.000" % text_of(prog.cell(con, 0, 3)))

    # A D13 bar of 2 m with one anchorage (40d) and one lap (45d), 4 bars.
    iron = prog.control(w, "鉄筋計算式", "table")
    prog.click(prog.cell(iron, 0, 0))
    prog.type("13")  # after the "D" the cell shows
    prog.key("Return")
    for text in ("2", "1", "1", "0", "4"):
        prog.type(text)
        prog.key("Return")
    prog.no_message("the rebar row")
    result = number(text_of(prog.cell(iron, 0, 6)))
    prog.expect(result is not None and near(result, 12.42, 1e-3),
                "計算式: the rebar result shows %r, not 12.420" % text_of(prog.cell(iron, 0, 6)))

    prog.click(prog.control(w, "登録　次へ", "push button"))
    prog.no_message("登録　次へ")
    focus_on(prog, w, "名称")
    prog.screenshot(w, "計算式")

    # The first miscellaneous part renamed over its button: a user of a
    # screen reader finds it under the new name.
    prog.click(prog.control(w, "部位名の変更", "push button"))
    focus_on(prog, w, "部位名")
    prog.key("ctrl+a")
    prog.type(RAIL)
    prog.key("Return")
    prog.control(w, RAIL, "push button")
    prog.close_window(TITLE)
    prog.answer("雑部の名称が編集されています。共有データとしても保存しますか？", "いいえ")
    prog.no_message("closing 計算式")
    prog.gone(TITLE)


def check_option(prog, folder):
    counts = read_file(folder, "OptSecNumNew.vrb")
    check(len(counts) == 44, "OptSecNumNew.vrb has %d bytes, not 44" % len(counts))
    prog.expect(i32(counts, 0) == 1, "OptSecNumNew.vrb counts %d footing options, not 1" % i32(counts, 0))
    rec = read_file(folder, "FootingOptNew.vrb")
    check(len(rec) == 8200, "FootingOptNew.vrb has %d bytes, not one option of 8200" % len(rec))
    prog.expect(short_string(rec, 8, 6) == "F1", "FootingOptNew.vrb: the name is %r" % short_string(rec, 8, 6))
    prog.expect((i32(rec, 16), i32(rec, 20), i32(rec, 24)) == (2, 1, 1),
                "FootingOptNew.vrb: multiplier and floors are %r, not 2, 1, 1"
                % ((i32(rec, 16), i32(rec, 20), i32(rec, 24)),))
    prog.expect(near(f32(rec, 28), 1.5), "FootingOptNew.vrb: A is %r, not 1.5" % f32(rec, 28))
    prog.expect((i32(rec, 40), i32(rec, 44), i32(rec, 48), i32(rec, 52)) == (40, 45, 0, 4),
                "FootingOptNew.vrb: 定 継 余 圧 are %r, not 40 45 0 4 (D19)"
                % ((i32(rec, 40), i32(rec, 44), i32(rec, 48), i32(rec, 52)),))
    prog.expect((i32(rec, 160), short_string(rec, 164, 25), short_string(rec, 190, 15)) == (1, "2*A", "3"),
                "FootingOptNew.vrb: the concrete row is %r" % ((i32(rec, 160), short_string(rec, 164, 25),
                                                                 short_string(rec, 190, 15)),))
    bar = 2560
    prog.expect((i32(rec, bar), short_string(rec, bar + 4, 25), i32(rec, bar + 32), i32(rec, bar + 36),
                 short_string(rec, bar + 44, 15)) == (2, "2", 1, 1, "4"),
                "FootingOptNew.vrb: the rebar row is %r" % ((i32(rec, bar), short_string(rec, bar + 4, 25),
                                                              i32(rec, bar + 32), i32(rec, bar + 36),
                                                              short_string(rec, bar + 44, 15)),))


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_option(prog)
    check_option(prog, work_folder(prog))
