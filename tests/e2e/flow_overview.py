"""物件概要: the project overview typed through its Enter walk, over the
values the fields show, then the storey heights in the storey grid."""

from vorbe2e import (MAIN_TITLE, check, f32, find_file, i32, near, number, read_file, short_string, text_of,
                     will_type, work_folder)

NAME = "駅前ビル新築工事"
# (field, typed text, value stored) in the order of the Enter walk
FIELDS = [
    ("物件名", NAME, NAME),
    ("施工場所", "東京都港区", "東京都港区"),
    ("建築面積", "120.5", 120.5),
    ("延床面積", "300", 300.0),
    ("施工面積", "250", 250.0),
    ("地下", "1", 1),
    ("地上", "3", 3),
    ("ＰＨ", "1", 1),
    ("平成", "30", 30),
    ("月", "4", 4),
    ("日", "1", 1),
    ("担当者", "山田", "山田"),
]
# storey heights of floor entries 2.. (B1, 1F, 2F, 3F, PH1)
HEIGHTS = ["3.5", "4.2", "3.6", "3.6", "3"]
will_type(*(typed for _, typed, _ in FIELDS))


def enter_overview(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "物件概要", "push button"))
    w = prog.window("物件概要")
    prog.title_bar_is("物件概要")
    for field, typed, _ in FIELDS:
        prog.focus_is(w, field, "text")
        prog.type(typed)
        edit = prog.find(w, field, "text")
        prog.expect(edit is not None and text_of(edit) == typed,
                    "物件概要: %s shows %r after typing %r over its shown value"
                    % (field, text_of(edit) if edit else None, typed))
        prog.key("Return")
    grid = prog.control(w, "（ＳＬからＳＬまで）", "table")
    prog.shown_whole(grid, "物件概要: the storey grid")
    prog.focus_is(w, "（ＳＬからＳＬまで）", "table")
    for typed in HEIGHTS:
        prog.type(typed)
        prog.key("Return")
    for row, typed in enumerate(HEIGHTS):
        shown = text_of(prog.cell(grid, row, 1))
        prog.expect(number(shown) is not None and near(number(shown), float(typed)),
                    "物件概要: storey row %d shows %r after %r was typed" % (row + 1, shown, typed))
    prog.close_window("物件概要")
    prog.gone("物件概要")
    title = MAIN_TITLE + " （ " + NAME + " ）"
    prog.window(title)


def check_overview(prog, folder):
    """The header and floor names written in folder."""
    h = read_file(folder, "BukkenFN1.vrb")
    check(len(h) == 1688, "BukkenFN1.vrb has %d bytes, not 1688" % len(h))
    got = {
        "物件名": short_string(h, 0, 40), "施工場所": short_string(h, 41, 40),
        "建築面積": f32(h, 84), "延床面積": f32(h, 88), "施工面積": f32(h, 92),
        "地下": i32(h, 96), "地上": i32(h, 100), "ＰＨ": i32(h, 104),
        "平成": i32(h, 108), "月": i32(h, 112), "日": i32(h, 116), "担当者": short_string(h, 120, 20),
    }
    for field, _, want in FIELDS:
        ok = near(got[field], want, 1e-3) if isinstance(want, float) else got[field] == want
        prog.expect(ok, "BukkenFN1.vrb: %s is %r, not %r" % (field, got[field], want))
    for n, typed in enumerate(HEIGHTS):
        got_h = f32(h, 144 + 4 * (n + 2))
        prog.expect(near(got_h, float(typed)), "BukkenFN1.vrb: storey height of floor entry %d is %r, not %s"
                    % (n + 2, got_h, typed))
    names = read_file(folder, "FloorName.vrb")
    prog.expect(i32(names, 0) == 6, "FloorName.vrb counts %d floor entries, not 6" % i32(names, 0))


def run(prog):
    prog.start()
    enter_overview(prog)
    check_overview(prog, work_folder(prog))
    check(find_file(work_folder(prog), "RangeMaxNew2.vrb"), "closing the overview wrote no RangeMaxNew2.vrb")
