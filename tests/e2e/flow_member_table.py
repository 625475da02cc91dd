"""一覧表/印刷: two columns C1 and C2 registered on the first floor through
リスト部, the member table opened from its button; C2 selected as copy
source and copied onto the floor above, then C1 erased on the first floor
at once, without a question; the table and リスト部 closed."""

from vorbe2e import (check, f32, i32, near, new_project, read_file, short_string, text_of, wait_for, will_type,
                     work_folder)

PROJECT = "一覧確認"
TABLE = "一覧表"
COLUMNS = (("C1", ("0.8", "0.8")), ("C2", ("0.6", "0.7")))
RECORD = 2224  # bytes of one column record
will_type(PROJECT)


def register_columns(prog):
    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.click(prog.control(main, "リスト部", "push button"))
    w = prog.window("リスト部", prefix=True)
    prog.click(prog.tab(w, "柱"))
    name = prog.control(w, "C", "combo box")
    for n, (column, sizes) in enumerate(COLUMNS):
        if n:
            prog.click(prog.control(w, "登録 /次へ", "push button"))
            name = prog.control(w, "C", "combo box")
            if not prog.focus_inside(w, name, "the name box on a new record"):
                prog.click(name)
                prog.key("End")
        prog.focus_inside(w, name, "the name box")
        prog.type(column[1:])  # the box proposes the kind's letter
        prog.expect(text_of(name) == column, "リスト部: the name box shows %r, not %s" % (text_of(name), column))
        prog.key("Return")
        prog.no_message("name %s and Enter" % column)
        prog.focus_inside(w, prog.control(w, "コピー", "combo box"), "the copy box after the name's Enter")
        prog.key("Return")
        prog.focus_inside(w, prog.control(w, "サイズ", "table"), "the size grid")
        for size in sizes:
            prog.type(size)
            prog.key("Return")
        prog.no_message("the sizes of " + column)
    return w


def floor_shown(prog, t):
    return text_of(prog.control(t, "階", "text")).strip()


def count_shown(prog, t):
    return text_of(prog.control(t, "登録数", "text")).strip()


def names_shown(prog, grid, n=3):
    return [text_of(prog.cell(grid, r, 0)).strip() for r in range(n)]


def use_table(prog, w):
    prog.click(prog.control(w, "一覧表/印刷", "push button"))
    t = prog.window(TABLE)
    grid = prog.control(t, "部材名称", "table")
    prog.expect(count_shown(prog, t) == "2", "一覧表: 登録数 shows %r, not 2" % count_shown(prog, t))
    prog.expect(names_shown(prog, grid) == ["C1", "C2", ""], "一覧表: the names are %r" % names_shown(prog, grid))
    first = floor_shown(prog, t)

    prog.click(prog.cell(grid, 1, 0))  # C2
    prog.menu(t, "コピー", "コピー元範囲指定")
    prog.click(prog.control(t, "上階"))
    upper = wait_for("the floor above %r" % first, lambda: next(
        (s for s in (floor_shown(prog, t),) if s != first), None))
    prog.menu(t, "コピー", "コピー先へコピー実行")
    prog.no_message("the copy onto " + upper)
    prog.expect(count_shown(prog, t) == "1", "一覧表: 登録数 on %s shows %r, not 1" % (upper, count_shown(prog, t)))
    prog.expect(names_shown(prog, grid) == ["C2", "", ""], "一覧表: %s shows %r" % (upper, names_shown(prog, grid)))

    prog.click(prog.control(t, "下階"))
    wait_for("the floor %r again" % first, lambda: floor_shown(prog, t) == first)
    prog.click(prog.cell(grid, 0, 0))  # C1
    prog.menu(t, "抹消", "抹消  実行")
    # The chosen record goes at once, without a question.
    wait_for("the erase of C1", lambda: count_shown(prog, t) == "1")
    prog.no_message("抹消  実行")
    prog.expect(names_shown(prog, grid) == ["C2", "", ""], "一覧表: after the erase %r" % names_shown(prog, grid))

    prog.close_window(TABLE)
    prog.gone(TABLE)
    prog.close_window(w.get_name())
    prog.no_message("closing リスト部")
    prog.gone(w.get_name())


def check_lists(prog, folder):
    counts = read_file(folder, "SecNumLstNew.vrb")
    check(len(counts) == 820, "SecNumLstNew.vrb has %d bytes, not 820" % len(counts))
    got = [i32(counts, 4 * f) for f in (2, 3, 4)]
    if not prog.expect(got == [1, 1, 0], "SecNumLstNew.vrb counts %r columns on floor entries 2 to 4, not 1, 1, 0"
                       % got):
        return
    rec = read_file(folder, "ColumnLstNew.vrb")
    check(len(rec) == 2 * RECORD, "ColumnLstNew.vrb has %d bytes, not two columns" % len(rec))
    for n in range(2):  # floor entry 2, then 3: both C2, whole
        at = n * RECORD
        prog.expect(short_string(rec, at, 6) == "C2", "ColumnLstNew.vrb: record %d is %r, not C2"
                    % (n + 1, short_string(rec, at, 6)))
        prog.expect(near(f32(rec, at + 12), 0.6) and near(f32(rec, at + 16), 0.7),
                    "ColumnLstNew.vrb: record %d has the sizes %r, %r, not 0.6, 0.7"
                    % (n + 1, f32(rec, at + 12), f32(rec, at + 16)))


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    w = register_columns(prog)
    use_table(prog, w)
    check_lists(prog, work_folder(prog))
