"""仕上表 rooms (共通仕上表): on 内部 a floor material is typed into the part
grid, then the room "LDK" is entered by Enter through its boxes (C.H. 2.4,
腰壁 0.9, FL上り 0, FL-SL 0.05) and registered; a second room "洋室" is
registered with 登　録. Closing writes both rooms and the room's rows with
the layer closed by "↑"; opened again, 部屋仕上CSV作成 writes the room
finishes CSV into the work folder."""

import os

from vorbe2e import MAIN_TITLE, i32, new_project, open_project, read_file, save_as, short_string, text_of, wait_for, will_type

PROJECT = "部屋確認"
FOLDER = "部屋物件"
TITLE = "共通仕上表"
will_type(PROJECT, FOLDER, "洋室")


def open_schedule(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "仕上表", "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    return w


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    save_as(prog, FOLDER)
    prog.no_message("名前を付けて保存")
    # Opened from its folder, the project works in its own "Tmp".
    open_project(prog, PROJECT)
    work = os.path.join(prog.home, FOLDER, "Tmp")

    w = open_schedule(prog)
    grid = prog.control(w, "仕上材料", "table")
    prog.click(prog.cell(grid, 1, 1))
    prog.type("PB12")
    prog.key("Return")
    prog.type("t12.5")
    prog.key("Return")

    name = prog.control(w, "部屋名 / 場所名", "text")
    prog.click(name)
    # Enter walks the boxes; Enter in FL-SL registers the room.
    for box, value in (("部屋名 / 場所名", "LDK"), ("C.H.天井高(m)", "2.4"), ("腰壁高(m)", "0.9"), ("FL上り↑(m)", "0"),
                       ("FL-SL(m)", "0.05")):
        prog.focus_is(w, box)
        prog.type(value)
        prog.key("Return")
    rooms = prog.control(w, "部屋一覧", "table")
    wait_for("LDK in the room list", lambda: text_of(prog.cell(rooms, 0, 0)) == "□LDK")
    prog.no_message("LDK registered")
    prog.focus_is(w, "部屋名 / 場所名")
    prog.type("洋室")
    prog.click(prog.control(w, "登　録", "push button"))
    wait_for("洋室 in the room list", lambda: text_of(prog.cell(rooms, 1, 0)) == "□洋室")
    prog.no_message("洋室 registered")
    prog.screenshot(w, TITLE + "_部屋")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing 共通仕上表")

    data = read_file(work, "FiniListRoom22.vrb")
    prog.expect(len(data) == 844, "FiniListRoom22.vrb holds %d bytes, not 844" % len(data))
    names = [short_string(data, 4 + 420 * i + 8, 100) for i in range(i32(data, 0))]
    prog.expect(names == ["LDK", "洋室"], "the rooms are %r" % names)
    rows = read_file(work, "FiniList1Bz2.vrb")
    prog.expect(len(rows) == 4 + 720 * 2, "FiniList1Bz2.vrb holds %d bytes, not two rows" % len(rows))
    materials = [short_string(rows, 4 + 720 * i + 120, 100) for i in range(i32(rows, 0))]
    prog.expect(materials == ["PB12", "↑"], "the rows are %r" % materials)

    w = open_schedule(prog)
    prog.click(prog.control(w, "入力条件・他の機能", "check box"))
    prog.click(prog.control(w, "部屋仕上CSV作成", "push button"))
    prog.answer(PROJECT + "仕上表をCSVファイルで作成します。", "はい")
    prog.answer("【" + PROJECT + "部屋別共通仕上表.CSV】を物件フォルダ内に作成しました。", "OK")
    csv = read_file(work, PROJECT + "部屋別共通仕上表.csv")
    empty3 = '"","","",'
    expected = ('"[部屋名]","[FL-SL]","[CH]","[腰壁H]","[床]","","","[巾木]","","","[壁]","","","[天井]","","","[雑]","","",\r\n'
                '"LDK","50","2400","900","床","PB12","t12.5",' + empty3 * 4 + '\r\n'
                '"","","","",\r\n'
                '"洋室","50","2400","900",\r\n'
                '\r\n')
    prog.expect(csv == expected.encode("cp932"), "the room CSV reads %r" % csv.decode("cp932", "replace"))

    # A bay window takes its dimension boxes, its small parts and its sketch.
    prog.click(prog.control(w, "出窓（内外共）", "radio button"))
    wait_for("出窓 in the room name", lambda: text_of(prog.control(w, "部屋名 / 場所名", "text")) == "出窓")
    prog.control(w, "a-腰高+SL(m)", "text")
    prog.control(w, "小部位図")
    prog.screenshot(w, TITLE + "_出窓")
    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing 共通仕上表 again")

