"""ﾊﾞｰｼﾞｮﾝ情報: the about box opens from the help menu, shows its lines
and closes with 閉じる. It writes no file."""

import os

from vorbe2e import MAIN_TITLE, descendants, role_of, text_of


def run(prog):
    main = prog.start()
    before = sorted(os.listdir(prog.home))
    prog.menu(main, "ヘルプ", "ﾊﾞｰｼﾞｮﾝ情報")
    w = prog.window("バージョン情報")
    text = "\n".join(text_of(o) for o in descendants(w) if role_of(o) in ("text", "label"))
    for line in ("コンパイル日付", "ｲﾝｽﾄｰﾙ･ﾄﾞﾗｲﾌﾞ･空き領域", "ﾃﾞｰﾀ･ﾄﾞﾗｲﾌﾞ･空き領域"):
        prog.expect(line in text, "バージョン情報 does not show %r" % line)
    prog.click(prog.control(w, "閉じる", "push button"))
    prog.gone("バージョン情報")
    prog.window(MAIN_TITLE, prefix=True)
    prog.expect(sorted(os.listdir(prog.home)) == before, "the about box changed the program folder")
