"""仕上表 common sets (共通仕上表): two rooms "LDK" and "洋室" are registered on
内部; in 仕上 mode a floor set is typed on the 床 page, both rooms are
ticked (a tick on LDK inverts 洋室 below it) and ｺﾋﾟｰ実行 copies it into them (置換, はい). Back in 部屋 mode,
入力条件・他の機能 and 材料呼称の変更: a click on LDK's name and on its floor
material, the name retyped in the new row, 変更, はい. The view controls on
the way: 編集 opens the spare header cell beside the wall kinds, the list
board switches to 大, a click on the take-off list hands the keys to the
part grid, 壁共通仕上材表示 keeps the shown rows, and 部位共通材確認 paints
the room list's check column. Closing writes both rooms' floor rows under
the new name and one copy-history entry."""

import os

from vorbe2e import (MAIN_TITLE, extents, grab_screen, i32, new_project, open_project, read_file, save_as,
                    short_string, text_of, wait_for, will_type)

PROJECT = "共通材確認"
FOLDER = "共通材物件"
TITLE = "共通仕上表"
will_type(PROJECT, FOLDER, "洋室", "*PB")


def click_item(prog, w, name, x_off):
    """Clicks a room of a tick list: at x_off from its left (the tick box
    stands in the first 20 pixels)."""
    item = prog.control(w, name, "list item")
    x, y, _, h = extents(item)
    prog.click_at(x + x_off, y + h // 2)


def pixel(prog, obj, dx, dy):
    """(red, green, blue) on the screen at dx, dy from obj's top left
    corner (negative: from its right or bottom edge)."""
    x, y, w, h = extents(obj)
    _, _, data = grab_screen(prog.session.display, (x + (dx if dx >= 0 else w + dx), y + (dy if dy >= 0 else h + dy),
                                                    1, 1))
    return data[2], data[1], data[0]


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    save_as(prog, FOLDER)
    prog.no_message("名前を付けて保存")
    open_project(prog, PROJECT)
    work = os.path.join(prog.home, FOLDER, "Tmp")

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "仕上表", "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)

    # The view controls of the empty window. The 壁 page shows the wall
    # kinds with the spare header cell, which 編集 opens for typing.
    grid = prog.control(w, "仕上材料", "table")
    prog.click(prog.cell(grid, 1, 1))
    prog.key("F3")
    prog.click(prog.control(w, "編集", "push button"))
    prog.type("*PB")
    prog.key("Return")
    spare = prog.control(w, "小部位ﾍｯﾀﾞｰ", "table")
    wait_for("the typed header", lambda: text_of(prog.cell(spare, 0, 5)) == "*PB")
    prog.screenshot(w, TITLE + "_編集")
    prog.click(prog.cell(grid, 1, 1))
    prog.key("F1")
    # The list board at the larger type.
    prog.click(prog.control(w, "一覧ボード(Max)", "check box"))
    prog.click(prog.control(w, "大", "radio button"))
    prog.control(w, "材料一覧", "table")
    prog.screenshot(w, TITLE + "_一覧ボード大")
    prog.click(prog.control(w, "一覧ボード(Max)", "check box"))
    # The take-off list is for reading: a click hands the keys to the grid.
    prog.click(prog.control(w, "意匠拾い済部屋", "list"))
    prog.focus_is(w, "仕上材料", "table")

    # Two rooms, entered through their boxes.
    prog.click(prog.control(w, "部屋名 / 場所名", "text"))
    for box, value in (("部屋名 / 場所名", "LDK"), ("C.H.天井高(m)", "2.4"), ("腰壁高(m)", "0.9"), ("FL上り↑(m)", "0"),
                       ("FL-SL(m)", "0.05")):
        prog.focus_is(w, box)
        prog.type(value)
        prog.key("Return")
    rooms = prog.control(w, "部屋一覧", "table")
    wait_for("LDK in the room list", lambda: text_of(prog.cell(rooms, 0, 0)) == "□LDK")
    prog.focus_is(w, "部屋名 / 場所名")
    prog.type("洋室")
    prog.click(prog.control(w, "登　録", "push button"))
    wait_for("洋室 in the room list", lambda: text_of(prog.cell(rooms, 1, 0)) == "□洋室")
    prog.no_message("rooms registered")

    # 仕上: a floor set copied into both rooms.
    prog.click(prog.control(w, "仕上", "radio button"))
    prog.control(w, "コピー先部屋")
    wait_for("the set counter at 0/0", lambda: text_of(prog.control(w, "0/0", "label")) == "0/0")
    grid = prog.control(w, "仕上材料", "table")
    prog.click(prog.cell(grid, 1, 1))
    prog.type("FL12")
    prog.key("Return")
    prog.type("t15")
    prog.key("Return")
    # A tick inverts the rooms below the one ticked: LDK's ticks both.
    click_item(prog, w, "□LDK", 8)
    prog.screenshot(w, TITLE + "_仕上")
    prog.click(prog.control(w, "ｺﾋﾟｰ実行", "push button"))
    prog.answer("表示中の [床部材料] を指定部屋の登録済材料と【置換】します。", "はい")
    prog.control(w, "1/1", "label")

    # 部屋, then the material renamed across the rooms.
    prog.click(prog.control(w, "部屋", "radio button"))
    prog.click(prog.control(w, "入力条件・他の機能", "check box"))
    # 部位共通材確認 marks the room list's check column.
    prog.click(prog.control(w, "部位共通材確認", "check box"))
    mark = prog.cell(prog.control(w, "部屋一覧", "table"), 0, 1)
    wait_for("the check column painted", lambda: pixel(prog, mark, -3, -3) == (0xFF, 0xF4, 0xF4))
    prog.screenshot(w, TITLE + "_部位共通材確認")
    prog.click(prog.control(w, "材料呼称の変更", "check box"))
    click_item(prog, w, "□LDK", 60)
    prog.control(w, "☆LDK", "list item")
    grid = prog.control(w, "仕上材料", "table")
    wait_for("LDK's floor row", lambda: text_of(prog.cell(grid, 1, 1)) == "FL12")
    prog.click(prog.cell(grid, 1, 1))
    before = prog.control(w, "変更前の材料", "table")
    wait_for("the picked material", lambda: text_of(prog.cell(before, 0, 1)) == "FL12")
    prog.type("FL15")
    prog.key("Return")
    prog.screenshot(w, TITLE + "_呼称変更")
    prog.click(prog.control(w, "変更", "push button"))
    prog.answer("[名称]の【FL12】を⇒【FL15】へ", "はい")
    wait_for("the new name in the grid", lambda: text_of(prog.cell(grid, 1, 1)) == "FL15")
    prog.click(prog.control(w, "壁共通仕上材表示", "check box"))
    prog.expect(text_of(prog.cell(grid, 1, 1)) == "FL15", "壁共通仕上材表示 keeps the shown rows")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing 共通仕上表")

    # LDK, shown when the window closed, is registered with its layer closed.
    rows = read_file(work, "FiniList1Bz2.vrb")
    names = [short_string(rows, 4 + 720 * i + 120, 100) for i in range(i32(rows, 0))]
    prog.expect(names == ["FL15", "↑", "FL15"], "the rooms' rows are %r" % names)
    data = read_file(work, "FiniListRoom22.vrb")
    runs = [(i32(data, 4 + 420 * i + 120), i32(data, 4 + 420 * i + 124)) for i in range(i32(data, 0))]
    prog.expect(runs == [(0, 2), (2, 3)], "the rooms' runs are %r" % runs)
    refs = [i32(data, 4 + 420 * i + 392 + 4) for i in range(i32(data, 0))]
    prog.expect(refs == [0, 0], "the rooms' floor copies are %r" % refs)
    ids = read_file(work, "FiniListWallBzZcId.vrb")
    prog.expect(len(ids) == 272, "FiniListWallBzZcId.vrb holds %d bytes, not 272" % len(ids))
