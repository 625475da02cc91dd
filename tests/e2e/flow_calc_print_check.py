"""積算基準, the conditions before printing: the small project of the
calculation flow made through the windows and calculated; in the
calculation menu 余掘 is set to ﾊﾟﾀﾝ1 and 鉄筋出力単位 to m with the mouse.
積算基準印刷メニュー and 結果印刷パタン２(A4横置き) each warn with both
changes named and open nothing on いいえ; 結果印刷パタン１ opens its print
window without a question; はい opens the print window of pattern 2. Then
計算結果 and 表示 of a part without data: the message, and the menu closes
with the memo."""

from flow_calc_memo import close_untitled, memo_window
from flow_calcmenu import radio
import flow_calc_project as calc
from flow_grid import enter_grid
from vorbe2e import MAIN_TITLE, make_specification, new_project, will_type

PROJECT = calc.PROJECT
will_type(PROJECT)
TITLE = "積算基準メニュー  (" + PROJECT + ")"
PRINT_MENU = "積算基準印刷メニュー  （ " + PROJECT + " ）"
CHANGES = ("鉄筋出力単位が計算時と異なっています", "余掘が計算時と異なっています")
CLOSING = ("計算時の指定が有効になります。", "このまま、処理を実行しますか。")


def warning_names_both(prog, button):
    """The warning after button: both changes, in the order of the check,
    then the two closing sentences."""
    prog.message(CLOSING[1])
    text = " ".join(prog.message_texts())
    places = [text.find(t) for t in CHANGES + CLOSING]
    prog.expect(-1 not in places and places == sorted(places),
                "%s warns %r, not the two changes and the closing sentences in order" % (button, text))


def run(prog):
    prog.start()
    new_project(prog, PROJECT, "2", calc.HEIGHTS)
    enter_grid(prog, calc.X_SPANS, calc.Y_SPANS)
    make_specification(prog, PROJECT)
    calc.enter_lists(prog)
    calc.enter_plan(prog)
    calc.calculate(prog)

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "積算基準", "push button"))
    menu = prog.window(TITLE)
    prog.no_message("opening 積算基準")
    # One button per print window, each named after it.
    prog.expect(prog.find(menu, "結果印刷パタン１", "push button", index=1) is None,
                "two buttons read 結果印刷パタン１")
    radio(prog, menu, "余掘", "ﾊﾟﾀﾝ1")
    radio(prog, menu, "鉄筋出力単位", "m")

    # いいえ: nothing opens.
    for button, opens in (("積算基準印刷メニュー", PRINT_MENU), ("結果印刷パタン２(A4横置き)", "パタン２印刷")):
        prog.click(prog.control(menu, button, "push button"))
        warning_names_both(prog, button)
        prog.screenshot(prog.message(CLOSING[1]), "the conditions' warning after " + button)
        prog.answer(CLOSING[1], "いいえ")
        prog.no_message("いいえ after " + button)
        prog.expect(all(w.get_name() != opens for w in prog.windows()), "%s opened %s after いいえ" % (button, opens))

    # Pattern 1 of the memo asks nothing.
    prog.click(prog.control(menu, "結果印刷パタン１", "push button"))
    prog.window("パタン１印刷")
    prog.no_message("結果印刷パタン１")
    prog.close_window("パタン１印刷")
    prog.gone("パタン１印刷")

    # はい: the print window of pattern 2.
    prog.click(prog.control(menu, "結果印刷パタン２(A4横置き)", "push button"))
    warning_names_both(prog, "結果印刷パタン２(A4横置き)")
    prog.answer(CLOSING[1], "はい")
    prog.window("パタン２印刷")
    prog.close_window("パタン２印刷")
    prog.gone("パタン２印刷")

    # 計算結果, then 表示 of the last part, which the project does not have:
    # the menu closes as the memo does.
    before = list(prog.windows())
    prog.click(prog.control(menu, "計算結果", "push button"))
    memo = memo_window(prog, before)
    prog.no_message("計算結果 on 基礎")
    prog.click(prog.control(memo, "基礎", "combo box", index=0))
    prog.key("Escape", "End")
    prog.click(prog.control(memo, "表示", "push button"))
    prog.answer("データがありません", "OK")
    prog.window(TITLE)
    close_untitled(prog)
    prog.gone(TITLE)
