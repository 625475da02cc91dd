"""入力処理設定: the girder-top question answered いいえ, the window closed;
the shared settings file of the program folder keeps the answer."""

from vorbe2e import MAIN_TITLE, Atspi, check, has_state, read_file


def run(prog):
    main = prog.start()
    prog.click(prog.control(main, "入力処理設定", "push button"))
    w = prog.window("入力処理設定（伏図）")
    yes = prog.control(w, "はい(梁天が初期値になっているときのみ）\u3000\u3000\u3000\u3000", "radio button")
    prog.expect(has_state(yes, Atspi.StateType.CHECKED), "入力処理設定: はい is not chosen at first")
    no = prog.control(w, "いいえ", "radio button")
    prog.click(no)
    prog.expect(has_state(no, Atspi.StateType.CHECKED), "入力処理設定: clicking いいえ does not choose it")
    prog.close_window("入力処理設定（伏図）")
    prog.no_message("closing 入力処理設定")
    prog.gone("入力処理設定（伏図）")
    prog.window(MAIN_TITLE, prefix=True)
    block = read_file(prog.home, "InpCond.vrb")
    check(len(block) == 52, "InpCond.vrb has %d bytes, not 52" % len(block))
    prog.expect(block[0] == 0 and block[1] == 1, "InpCond.vrb starts %r, not 0 (いいえ) and 1" % block[:2])
