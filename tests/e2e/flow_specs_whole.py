"""仕様書 (計算仕様), what a refusal leaves and what reads whole: a letter
typed into the concrete-kind grid is refused and the cell shows the stored
kind 1 again; the first specification type renamed to a name of 20 bytes,
which its button shows whole; the concrete-kind grid in display mode, its
ten columns inside the grid with the kind names. The window closed, saved
with the project; the name and the kind found in its files."""

from flow_specs import BEAM_COL, FLOOR_ROW
from vorbe2e import MAIN_TITLE, i32, new_project, read_file, short_string, text_of, wait_for, will_type, work_folder

PROJECT = "仕様表示確認"
KIND1, KIND2 = "普通21", "普通24"
TYPE_NAME = "東京都港区芝浦三丁目"  # 20 cp932 bytes, the names' capacity
CAPTION = "計算仕様( " + PROJECT + " )"
will_type(PROJECT, KIND1, KIND2, TYPE_NAME)


def cell_is(prog, table, text):
    return text_of(prog.cell(table, FLOOR_ROW, BEAM_COL)).strip() == text


def edit(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "仕様書", "push button"))
    prog.answer("仕様データは( " + PROJECT + " )用のデータを呼び込みますか？", "はい")
    w = prog.window(CAPTION)
    names = prog.control(w, "コンクリートタイプ名", "table")
    prog.click(prog.cell(names, 0, 1))
    for name in (KIND1, KIND2):
        prog.type(name)
        prog.key("Return")
    prog.no_message("the concrete-kind names")

    # A letter is no number: refused, the cell shows the stored kind 1.
    kinds = prog.control(w, "コンクリートタイプ設定", "table")
    prog.click(prog.cell(kinds, FLOOR_ROW, BEAM_COL))
    prog.type("x")
    prog.key("Return")
    prog.answer("'x' は有効な整数値ではありません", "OK")
    wait_for("the refused cell to show the stored kind 1", lambda: cell_is(prog, kinds, "1"))

    prog.click(prog.control(w, "仕様名変更", "push button"))
    prog.click(prog.cell(prog.control(w, "仕様名", "table"), 0, 0))
    prog.type(TYPE_NAME)
    prog.key("Return")
    prog.click(prog.control(w, "終了", "push button"))
    prog.screenshot(w, "計算仕様 with a type name of 20 bytes")

    prog.click(prog.control(w, "入力モード", "push button"))
    wait_for("the kind name in display mode", lambda: cell_is(prog, kinds, KIND1))
    prog.shown_whole(kinds, "コンクリートタイプ設定 in display mode")
    prog.screenshot(w, "計算仕様 in display mode")

    prog.close_window(CAPTION)
    prog.answer("この仕様データを( " + PROJECT + " )のデータと同じ場所に保存しますか？", "はい")
    prog.answer("この仕様データを共有データとして保存しますか？", "いいえ")
    prog.gone(CAPTION)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    folder = work_folder(prog)
    edit(prog)
    names = read_file(folder, "ShiyoNameReg.vrb")
    prog.expect(short_string(names, 0, 20) == TYPE_NAME, "ShiyoNameReg.vrb: the first type is %r, not %s"
                % (short_string(names, 0, 20), TYPE_NAME))
    block = read_file(folder, "ShiyoTypeNew.vrb")
    beams = i32(block, 708 + 4 * (400 + FLOOR_ROW))  # floor entry FLOOR_ROW + 1
    prog.expect(beams == 0, "ShiyoTypeNew.vrb: the beams hold concrete index %d after the refusal, not 0" % beams)
