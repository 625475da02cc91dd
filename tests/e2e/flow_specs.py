"""仕様書 (計算仕様): the project's own specification data opened, the
footing's lap, hook and blinding depth of grade 0 typed down the standard
grid (a bare "40" completes to "40d"), two concrete-kind names, a concrete
kind and a specification type for one floor; the footing-joint sub-form
set to its standard values with one count typed over; the window closed,
saved with the project and not as shared data."""

from vorbe2e import (MAIN_TITLE, check, f32, find_file, i32, near, new_project, read_file, short_string, text_of,
                     will_type, work_folder)

PROJECT = "仕様確認"
KIND1, KIND2 = "普通21", "普通24"  # six cp932 bytes each, the names' capacity
CAPTION = "計算仕様( " + PROJECT + " )"
HOKYO = "地中梁の基礎接合部の補強"
will_type(PROJECT, KIND1, KIND2)

# Floor entry 2 (the first floor) is row 1 of the type grids; the columns
# run 基礎, 基礎柱, 耐圧版, 地中梁, 柱, 梁, …
FLOOR_ROW, COLUMN_COL, BEAM_COL = 1, 4, 5


def snapshot(folder, name):
    p = find_file(folder, name)
    if p is None:
        return None
    with open(p, "rb") as f:
        return f.read()


def enter_standard_grid(prog, w):
    grid = prog.control(w, "仕様基本データ", "table")
    # Grade 0 ("規格なし") of the footing: rows 継手, フック, 捨ｺﾝﾌｶｼ.
    prog.expect(text_of(prog.cell(grid, 0, 2)).strip() == "規格なし", "計算仕様: the first grade reads %r, not 規格なし"
                % text_of(prog.cell(grid, 0, 2)))
    prog.expect(text_of(prog.cell(grid, 2, 1)).strip() == "継手(d,m)", "計算仕様: row 2 is %r, not 継手(d,m)"
                % text_of(prog.cell(grid, 2, 1)))
    prog.click(prog.cell(grid, 2, 2))
    for value in ("40", "10", "0.05"):  # Enter moves down a row
        prog.type(value)
        prog.key("Return")
        prog.no_message("the footing value " + value)
    for row, shown in ((2, "40d"), (3, "10d"), (4, "0.05")):
        prog.expect(text_of(prog.cell(grid, row, 2)).strip() == shown, "計算仕様: footing row %d shows %r, not %s"
                    % (row, text_of(prog.cell(grid, row, 2)), shown))


def enter_concrete(prog, w):
    names = prog.control(w, "コンクリートタイプ名", "table")
    prog.click(prog.cell(names, 0, 1))
    for name in (KIND1, KIND2):
        prog.type(name)
        prog.key("Return")
        prog.no_message("the concrete-kind name " + name)
    kinds = prog.control(w, "コンクリートタイプ設定", "table")
    prog.click(prog.cell(kinds, FLOOR_ROW, BEAM_COL))
    prog.type("2")
    prog.key("Return")
    prog.no_message("concrete kind 2 for the beams of the first floor")
    prog.expect(text_of(prog.cell(kinds, FLOOR_ROW, BEAM_COL)).strip() == "2",
                "計算仕様: the beams' concrete kind shows %r, not 2" % text_of(prog.cell(kinds, FLOOR_ROW, BEAM_COL)))
    types = prog.control(w, "仕様設定", "table")
    prog.click(prog.cell(types, FLOOR_ROW, COLUMN_COL))
    prog.type("3")
    prog.key("Return")
    prog.no_message("specification type 3 for the columns of the first floor")
    prog.expect(text_of(prog.cell(types, FLOOR_ROW, COLUMN_COL)).strip() == "3",
                "計算仕様: the columns' specification type shows %r, not 3"
                % text_of(prog.cell(types, FLOOR_ROW, COLUMN_COL)))


def enter_joint(prog, w):
    prog.click(prog.control(w, "基礎接合部", "push button"))
    h = prog.window(HOKYO)
    prog.click(prog.control(h, "標準値に設定", "push button"))
    upper = prog.control(h, "図1の補強筋", "table")
    length = text_of(prog.cell(upper, 1, 1)).strip()
    prog.expect(length == "35d+D+H+0.15", "%s: the standard length of 縦Ａ reads %r" % (HOKYO, length))
    prog.click(prog.cell(upper, 2, 1))  # 縦Ａ, the count
    prog.type("4")
    prog.key("Return")
    prog.no_message("the count 4 of 縦Ａ")
    prog.expect(text_of(prog.cell(upper, 2, 1)).strip() == "本4", "%s: the count of 縦Ａ shows %r, not 本4"
                % (HOKYO, text_of(prog.cell(upper, 2, 1))))
    prog.close_window(HOKYO)
    prog.no_message("closing " + HOKYO)
    prog.gone(HOKYO)


def edit_specification(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "仕様書", "push button"))
    # The project has its own copy since its overview was saved.
    prog.answer("仕様データは( " + PROJECT + " )用のデータを呼び込みますか？", "はい")
    w = prog.window(CAPTION)
    prog.maximised(w, "計算仕様")
    enter_standard_grid(prog, w)
    enter_concrete(prog, w)
    enter_joint(prog, w)
    prog.close_window(CAPTION)
    prog.answer("この仕様データを( " + PROJECT + " )のデータと同じ場所に保存しますか？", "はい")
    prog.answer("この仕様データを共有データとして保存しますか？", "いいえ")
    prog.gone(CAPTION)


def check_files(prog, folder, legacy_before):
    grades = read_file(folder, "ShiyoKikaku.vrb")
    check(len(grades) == 35400, "ShiyoKikaku.vrb has %d bytes, not 35400" % len(grades))
    # Grade 0, type 0, the footing record first.
    prog.expect(short_string(grades, 16, 5) == "40d", "ShiyoKikaku.vrb: the footing lap is %r, not 40d"
                % short_string(grades, 16, 5))
    prog.expect(short_string(grades, 22, 5) == "10d", "ShiyoKikaku.vrb: the footing hook is %r, not 10d"
                % short_string(grades, 22, 5))
    prog.expect(near(f32(grades, 28), 0.05), "ShiyoKikaku.vrb: the blinding depth is %r, not 0.05" % f32(grades, 28))

    block = read_file(folder, "ShiyoTypeNew.vrb")
    check(len(block) == 7908, "ShiyoTypeNew.vrb has %d bytes, not 7908" % len(block))
    for k, name in enumerate((KIND1, KIND2)):
        prog.expect(short_string(block, 7 * k, 6) == name, "ShiyoTypeNew.vrb: concrete kind %d is %r, not %s"
                    % (k + 1, short_string(block, 7 * k, 6), name))
    floor = FLOOR_ROW + 1

    def entry(base):
        return i32(block, 708 + 4 * (base + floor - 1))
    prog.expect(entry(400) == 1, "ShiyoTypeNew.vrb: the beams of floor entry 2 hold concrete index %d, not 1"
                % entry(400))
    prog.expect(entry(1100) == 2, "ShiyoTypeNew.vrb: the columns of floor entry 2 hold type index %d, not 2"
                % entry(1100))

    legacy = read_file(folder, "Shiyo2.vrb")
    check(len(legacy) == 3000, "Shiyo2.vrb has %d bytes, not 3000" % len(legacy))
    if legacy_before is not None:
        prog.expect(legacy == legacy_before, "Shiyo2.vrb changed, though its records are only carried")

    joint = read_file(folder, "ShiyoFgHokyo.vrb")
    check(len(joint) == 1100, "ShiyoFgHokyo.vrb has %d bytes, not 1100" % len(joint))
    prog.expect([round(f32(joint, at), 4) for at in (0, 4, 8)] == [0, 0.5, 1.0],
                "ShiyoFgHokyo.vrb: the limits are %r" % [f32(joint, at) for at in (0, 4, 8)])
    # (offset, kind, count or pitch, kinds, mode, formula) of the four groups
    for n, (at, kind, count, mode, formula) in enumerate(((12, 2, 4, 0, "35d+D+H+0.15"),
                                                          (64, 2, 3, 0, "35d+D+H+0.15"),
                                                          (116, 1, 250, 1, "35d+D+35d"),
                                                          (168, 1, 250, 1, "35d+L+35d")), 1):
        got = (i32(joint, at), i32(joint, at + 4), i32(joint, at + 8), i32(joint, at + 16), joint[at + 20],
               short_string(joint, at + 21, 30))
        prog.expect(got == (kind, 0, count, 1, mode, formula), "ShiyoFgHokyo.vrb: group %d is %r, not %r"
                    % (n, got, (kind, 0, count, 1, mode, formula)))


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    folder = work_folder(prog)
    legacy_before = snapshot(folder, "Shiyo2.vrb")
    shared_before = {n: snapshot(prog.home, n) for n in ("ShiyoKikaku.vrb", "ShiyoTypeNew.vrb", "ShiyoFgHokyo.vrb")}
    edit_specification(prog)
    check_files(prog, folder, legacy_before)
    for name, before in shared_before.items():
        prog.expect(snapshot(prog.home, name) == before, "answered いいえ, yet the shared %s changed" % name)
