"""積算基準, the conditions before printing: a project of the calculation
flow's overview, grid and specification with one footing registered in
リスト部 and placed on every node of the foundation in 伏図, made through
the windows and calculated; in the
calculation menu 余掘 is set to ﾊﾟﾀﾝ1 and 鉄筋出力単位 to m with the mouse.
積算基準印刷メニュー and 結果印刷パタン２(A4横置き) each warn with both
changes named and open nothing on いいえ; 結果印刷パタン１ opens its print
window without a question; はい opens the print window of pattern 2. Then
計算結果 and 表示 of a part without data: the message, and the menu closes
with the memo."""

from flow_calc_memo import close_untitled, memo_window
import flow_calc_project as calc
from flow_grid import enter_grid
from vorbe2e import (MAIN_TITLE, Atspi, children, has_state, make_specification, name_of, new_project, role_of, wait_for,
                     will_type)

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


def shown_controls(win):
    """The shown controls of the window as (name, role, control), found in
    one walk that passes over hidden parts (the data check's long lists
    that the calculation menu keeps out of sight)."""
    found = []

    def walk(obj):
        for c in children(obj):
            if has_state(c, Atspi.StateType.SHOWING):
                found.append((name_of(c), role_of(c), c))
                walk(c)
    walk(win)
    return found


def footings_only(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "リスト部", "push button"))
    w = prog.window("リスト部", prefix=True)
    title = w.get_name()
    calc.register(prog, w, "F", "1", ["2", "2", "0.5", "0", "-1.5"])
    prog.close_window(title)
    prog.no_message("closing リスト部")
    prog.gone(title)
    prog.click(prog.control(main, "伏図", "push button"))
    title = "伏図作成  (%s)" % PROJECT
    w = prog.window(title)
    calc.name_all(prog, w, prog.control(w, "伏図"), "F", "1")
    prog.close_window(title)
    prog.no_message("closing 伏図")
    prog.gone(title)


def run(prog):
    prog.start()
    new_project(prog, PROJECT, "2", calc.HEIGHTS)
    enter_grid(prog, calc.X_SPANS, calc.Y_SPANS)
    make_specification(prog, PROJECT)
    footings_only(prog)
    calc.calculate(prog)

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "積算基準", "push button"))
    menu = prog.window(TITLE)
    prog.no_message("opening 積算基準")
    shown = shown_controls(menu)
    # One button per print window, each named after it.
    buttons = [name for name, role, _ in shown if role == "push button"]
    prog.expect(buttons.count("結果印刷パタン１") == 1 and "積算基準印刷メニュー" in buttons,
                "the print buttons read %r" % [b for b in buttons if "印刷" in b])

    def control(name, role="push button"):
        return next(c for n, r, c in shown if (n, r) == (name, role))
    prog.click(control("ﾊﾟﾀﾝ1", "radio button"))
    prog.click(control("m", "radio button"))

    # いいえ: nothing opens.
    for name, opens in (("積算基準印刷メニュー", PRINT_MENU), ("結果印刷パタン２(A4横置き)", "パタン２印刷")):
        prog.click(control(name))
        warning_names_both(prog, name)
        prog.screenshot(prog.message(CLOSING[1]), "the conditions' warning after " + name)
        prog.answer(CLOSING[1], "いいえ")
        prog.no_message("いいえ after " + name)
        prog.expect(all(name_of(w) != opens for w in prog.windows()), "%s opened %s after いいえ" % (name, opens))

    # Pattern 1 of the memo asks nothing.
    prog.click(control("結果印刷パタン１"))
    prog.window("パタン１印刷")
    prog.no_message("結果印刷パタン１")
    prog.close_window("パタン１印刷")
    prog.gone("パタン１印刷")

    # はい: the print window of pattern 2.
    prog.click(control("結果印刷パタン２(A4横置き)"))
    warning_names_both(prog, "結果印刷パタン２(A4横置き)")
    prog.answer(CLOSING[1], "はい")
    prog.window("パタン２印刷")
    prog.close_window("パタン２印刷")
    prog.gone("パタン２印刷")

    # 計算結果, then 表示 of the last part, which the project does not have:
    # the menu closes as the memo does.
    before = list(prog.windows())
    prog.click(control("計算結果"))
    memo = memo_window(prog, before)
    prog.no_message("計算結果 on 基礎")
    part = prog.control(memo, "基礎", "combo box", index=0)
    prog.click(part)
    # The list is open before Escape closes it; End then takes the last part
    # in the closed box.
    wait_for("the list of parts to open", lambda: has_state(part, Atspi.StateType.EXPANDED))
    prog.key("Escape")
    wait_for("the list of parts to close", lambda: not has_state(part, Atspi.StateType.EXPANDED))
    prog.key("End")
    wait_for("the last part in the box", lambda: name_of(part).strip() not in ("", "基礎"))
    prog.click(prog.control(memo, "表示", "push button"))
    prog.answer("データがありません", "OK")
    prog.window(TITLE)
    close_untitled(prog)
    prog.gone(TITLE)
