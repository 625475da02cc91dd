"""データ統合: the input defaults of a second project merged into the open
one; the open project's work folder then holds the source's defaults."""

import os

from vorbe2e import (Atspi, check, has_state, new_project, open_project, read_file, save_as, short_string,
                     will_type, work_folder)

PROJECT = "統合確認"
FORMWORK = "kata6"
will_type(PROJECT)


def formwork_names(data):
    return [short_string(data, 912 + 9 * i, 8) for i in range(6)]


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    save_as(prog, "ProjectA")
    # The second project: the same one with a sixth formwork type.
    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.click(prog.control(main, "入力初期値設定", "push button"))
    w = prog.window("入力初期値設定")
    names = prog.control(w, "タイプ名", "table")
    prog.click(prog.cell(names, 5, 1))
    prog.type(FORMWORK)
    prog.key("Return")
    prog.close_window("入力初期値設定")
    prog.answer("共有データとして保存しますか", "いいえ")
    prog.gone("入力初期値設定")
    save_as(prog, "ProjectB")
    open_project(prog, PROJECT)
    source = os.path.join(prog.home, "ProjectA")
    work = work_folder(prog, os.path.join(prog.home, "ProjectB"))
    check(formwork_names(read_file(work, "RangeMaxNew2.vrb"))[5] == FORMWORK,
          "入力初期値設定 did not keep the formwork type %s (the merge has nothing to show)" % FORMWORK)

    prog.menu(main, "ﾌｧｲﾙ(F)", "データ統合")
    w = prog.window("データ統合")
    prog.click(prog.reveal(prog.control(w, "物件の存在する場所を指定して下さい。", "tree"), source))
    for box, wanted in (("入力初期値", True), ("ﾘｽﾄ部", False), ("建具部", False), ("計算式", False)):
        b = prog.control(w, box, "check box")
        if has_state(b, Atspi.StateType.CHECKED) != wanted:
            prog.click(b)
        prog.expect(has_state(b, Atspi.StateType.CHECKED) == wanted, "データ統合: %s is not %s"
                    % (box, "ticked" if wanted else "cleared"))
    prog.click(prog.control(w, "ﾃﾞｰﾀ統合", "push button"))
    prog.answer("すでに入力初期値データが、存在します。", "OK")
    prog.answer("データ統合します", "OK")
    prog.answer("データ統合は、終了しました", "OK")
    prog.gone("データ統合")
    merged = read_file(work, "RangeMaxNew2.vrb")
    prog.expect(merged == read_file(source, "RangeMaxNew2.vrb"),
                "データ統合: the work folder's defaults are not ProjectA's (formwork types %s)" % formwork_names(merged))
