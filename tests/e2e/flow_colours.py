"""色の設定: the colour of grid lines and framing plans changed through the
colour dialog, then 決定; "Color.vrb" of the program folder keeps it."""

from vorbe2e import MAIN_TITLE, read_file, text_of

TITLE = "躯体積算（ＶＯＲＢ）"
NEW = "#102030"  # 0x00BBGGRR: 0x302010


def run(prog):
    main = prog.start()
    prog.menu(main, "ヘルプ", "色の設定")
    w = prog.window(TITLE)
    grid = prog.control(w, "色設定", "table")
    prog.expect(text_of(prog.cell(grid, 1, 2)) == "15326136", "色の設定: the current grid colour shows %r"
                % text_of(prog.cell(grid, 1, 2)))
    prog.click(prog.cell(grid, 1, 0))  # 通芯･伏図
    prog.click(prog.control(w, "色変更", "push button"))
    d = prog.window("色変更")
    prog.expect(prog.find(d, "キャンセル", "push button") is not None,
                "the colour dialog's buttons are not in Japanese: %s"
                % [name for name in ("Cancel", "OK") if prog.find(d, name, "push button")])
    html = prog.control(d, "HTML:", "text")
    prog.click(html)
    prog.key("ctrl+a")
    prog.type(NEW)
    prog.click(prog.control(d, "OK", "push button"))
    prog.gone("色変更")
    prog.expect(text_of(prog.cell(grid, 1, 3)) == "3153936", "色の設定: the new grid colour shows %r"
                % text_of(prog.cell(grid, 1, 3)))
    prog.click(prog.control(w, "決定", "push button"))
    prog.no_message("決定")
    prog.gone(TITLE)
    prog.window(MAIN_TITLE, prefix=True)
    colours = read_file(prog.home, "Color.vrb")
    prog.expect(colours == b"3153936\r\n14875646\r\n", "Color.vrb holds %r" % colours)
