"""入力初期値設定, page 2 (rebar kinds): a grade typed into the grade cell of
D10, the window closed without sharing the defaults."""

from vorbe2e import check, find_file, new_project, read_file, short_string, text_of, will_type, work_folder

PROJECT = "初期値確認"
GRADE = "SD390"
will_type(PROJECT)


def enter_grade(prog):
    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.click(prog.control(main, "入力初期値設定", "push button"))
    w = prog.window("入力初期値設定")
    prog.click(prog.tab(w, "2鉄筋種類"))
    grid = prog.control(w, "規格", "table")
    prog.expect(text_of(prog.cell(grid, 0, 1)) == "D10", "入力初期値設定: row 1 shows %r, not D10"
                % text_of(prog.cell(grid, 0, 1)))
    prog.click(prog.cell(grid, 0, 3))  # D10, 規格
    prog.type(GRADE)
    prog.key("Return")
    prog.no_message("the grade " + GRADE)
    prog.expect(text_of(prog.cell(grid, 0, 3)).strip() == GRADE, "入力初期値設定: the grade of D10 shows %r, not %s"
                % (text_of(prog.cell(grid, 0, 3)), GRADE))
    prog.close_window("入力初期値設定")
    prog.answer("この入力初期値データを共有データとして保存しますか？", "いいえ")
    prog.gone("入力初期値設定")


def check_grade(prog, folder):
    grades = read_file(folder, "ReinBarTypeNew2.vrb")
    check(len(grades) == 1100, "ReinBarTypeNew2.vrb has %d bytes, not 1100" % len(grades))
    prog.expect(short_string(grades, 0, 10) == GRADE, "ReinBarTypeNew2.vrb: the grade of D10 is %r, not %s"
                % (short_string(grades, 0, 10), GRADE))
    check(len(read_file(folder, "RangeMaxNew2.vrb")) == 1944, "RangeMaxNew2.vrb is not 1944 bytes")


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_grade(prog)
    check_grade(prog, work_folder(prog))
    prog.expect(not find_file(prog.home, "ReinBarTypeNew2.vrb"),
                "answered いいえ, yet the grades were saved as shared defaults")
