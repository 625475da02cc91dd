"""積算基準: on a project whose overview and specification were made
through their windows, the calculation menu opened from the main menu, the
rebar unit, the extra-excavation pattern, the earthwork and a misc-routing
symbol set with the mouse and keys, 計算開始 run to "計算が終了しました";
the loss-rate table opened from the menu with a rate typed, the pattern
explanation looked at, the menu closed; ﾃﾞｰﾀ照合 opened and closed. The
files the run and the windows wrote are checked byte by byte."""

import struct

from vorbe2e import (MAIN_TITLE, check, descendants, f32, i32, make_specification, name_of, new_project, read_file,
                     role_of, short_string, showing, will_type, work_folder)

PROJECT = "積算確認"
TITLE = "積算基準メニュー  (" + PROJECT + ")"
CHECK_TITLE = "データ照合  (" + PROJECT + ")"
will_type(PROJECT)


def radio(prog, w, group, caption):
    """Clicks the radio button caption of the group box group."""
    box = prog.control(w, group)
    for o in descendants(box):
        if role_of(o) == "radio button" and name_of(o) == caption and showing(o):
            prog.click(o)
            return
    prog.expect(False, "積算基準: no radio button %r in %r" % (caption, group))


def run_calculation(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "積算基準", "push button"))
    w = prog.window(TITLE)
    prog.title_bar_is(TITLE)
    prog.no_message("opening 積算基準")

    radio(prog, w, "鉄筋出力単位", "m")
    radio(prog, w, "余掘", "ﾊﾟﾀﾝ5")
    radio(prog, w, "土工事の計算を行いますか？", "全て計算しない")
    # A slab symbol routed to misc part 1: Enter walks from the symbol to
    # its target, then on to the second slab symbol.
    prog.click(prog.control(w, "スラブ１の雑記号", "text"))
    prog.type("BA")
    prog.key("Return")
    prog.focus_is(w, "設定なし", "combo box")
    prog.key("Down", "Return")
    prog.focus_is(w, "スラブ２の雑記号", "text")
    prog.no_message("the misc routing")

    prog.click(prog.control(w, "計算開始", "push button"))
    prog.answer("計算が終了しました", "OK", timeout=120)
    prog.no_message("after the run")

    # The loss-rate table: kind 1 gets 5 %.
    prog.click(prog.control(w, "ロス率表", "push button"))
    prog.window("ロス率設定")
    prog.type("5")
    prog.key("Return")
    prog.no_message("the rate 5")
    prog.close_window("ロス率設定")
    prog.no_message("closing ロス率設定")
    prog.gone("ロス率設定")

    prog.click(prog.control(w, "余掘パタン説明", "push button"))
    prog.window("余掘設定")
    prog.close_window("余掘設定")
    prog.gone("余掘設定")

    prog.screenshot(w, TITLE + " after the run")
    prog.close_window(TITLE)
    prog.no_message("closing 積算基準")
    prog.gone(TITLE)


def data_check(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "ﾃﾞｰﾀ照合", "push button"))
    w = prog.window(CHECK_TITLE)
    prog.title_bar_is(CHECK_TITLE)
    prog.no_message("opening ﾃﾞｰﾀ照合")
    prog.control(w, "伏図中心", "table")
    prog.close_window(CHECK_TITLE)
    prog.gone(CHECK_TITLE)


def check_files(prog, folder):
    cond = read_file(folder, "CalcCondition.vrb")
    check(len(cond) == 20, "CalcCondition.vrb has %d bytes, not 20" % len(cond))
    # The project's own specification, connection deduction above 1 m2,
    # rebar in metres, the flags off, pattern 5.
    prog.expect((i32(cond, 0), i32(cond, 4), tuple(cond[8:16]), i32(cond, 16)) == (2, 2, (0,) * 8, 5),
                "CalcCondition.vrb holds %r" % ((i32(cond, 0), i32(cond, 4), tuple(cond[8:16]), i32(cond, 16)),))
    cond2 = read_file(folder, "CalcCondition2.vrb")
    check(len(cond2) == 56, "CalcCondition2.vrb has %d bytes, not 56" % len(cond2))
    prog.expect((cond2[0], i32(cond2, 4), f32(cond2, 8)) == (0, 2, 1.5),
                "CalcCondition2.vrb holds %r" % ((cond2[0], i32(cond2, 4), f32(cond2, 8)),))
    out4 = read_file(folder, "ResultOut4.vrb")
    prog.expect(len(out4) == 190960, "ResultOut4.vrb has %d bytes, not 190960" % len(out4))
    zatsu = read_file(folder, "ZatsuOption.vrb")
    check(len(zatsu) == 28, "ZatsuOption.vrb has %d bytes, not 28" % len(zatsu))
    prog.expect((short_string(zatsu, 0, 2), i32(zatsu, 6), short_string(zatsu, 3, 2), i32(zatsu, 10)) == ("BA", 1, "", 0),
                "ZatsuOption.vrb holds %r" % ((short_string(zatsu, 0, 2), i32(zatsu, 6), short_string(zatsu, 3, 2),
                                                i32(zatsu, 10)),))
    ini = read_file(folder, "Print.ini")
    prog.expect(ini == b"1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n4\r\n0\r\n", "Print.ini holds %r" % ini)
    rates = read_file(folder, "LossRateNew.vrb")
    check(len(rates) == 400, "LossRateNew.vrb has %d bytes, not 400" % len(rates))
    prog.expect(struct.unpack_from("<100f", rates) == (5.0,) + (0.0,) * 99,
                "LossRateNew.vrb holds %r…" % (struct.unpack_from("<4f", rates),))
    depth = read_file(prog.home, "StrJoint.vrb")
    prog.expect(len(depth) == 4 and f32(depth, 0) == 1.5, "StrJoint.vrb holds %r" % depth)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    make_specification(prog, PROJECT)
    run_calculation(prog)
    data_check(prog)
    check_files(prog, work_folder(prog))
