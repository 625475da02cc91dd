"""VorbNet: two projects made and saved through the program, each with take-
off results of one room, merged into a new folder; the merged folder opened
and 結果集計 run on it: the breakdown sheet totals both projects' floors in
one row and the room sheet shows both rooms."""

import os
import struct

from vorbe2e import MAIN_TITLE, check, choose, focus_in_box, new_project, read_file, save_as, \
    text_of, wait_for, will_type, work_folder

FIRST, SECOND = "本館", "別館"
MERGED = FIRST + "統合"
will_type(FIRST, SECOND)


def short(text, capacity):
    data = text.encode("cp932")
    return bytes([len(data)]) + data + b"\0" * (capacity - len(data))


def write_results(work, room, quantity):
    """One room and its floor finish, as the take-off window leaves them."""
    rec = bytearray(588)
    rec[28:129] = short(room, 100)
    with open(os.path.join(work, "ComplexformulaFiniRoomFm2.vrb"), "wb") as f:
        f.write(struct.pack("<i", 1) + bytes(rec))
    rows = []
    for name, qty in (("【仕上】", 1), ("フローリング", quantity), ("↑", 0)):
        row = bytearray(880)
        row[49:150] = short(room, 100)
        row[152:160] = struct.pack("<ii", 0, 101)
        row[160:261] = short(name, 100)
        row[362:383] = short("m2", 20)
        row[383:484] = short("内装", 100)
        row[844:852] = struct.pack("<fi", qty, 1)
        rows.append(bytes(row))
    with open(os.path.join(work, "FiniFinal1.vrb"), "wb") as f:
        f.write(struct.pack("<i", len(rows)) + b"".join(rows))
    with open(os.path.join(work, "FiniKouji.vrb"), "wb") as f:
        f.write(struct.pack("<i", 1) + short("内装", 100))


def new_file(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.menu(main, "ﾌｧｲﾙ(F)", "新規作成(N)")
    prog.no_message("新規作成")


def run(prog):
    prog.start()
    new_project(prog, FIRST)
    write_results(work_folder(prog), "事務室", 12.5)
    save_as(prog, "ProjectA")
    new_file(prog)
    new_project(prog, SECOND)
    write_results(work_folder(prog), "会議室", 7.5)
    save_as(prog, "ProjectB")
    new_file(prog)  # VorbNet works while no project is open

    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "VorbNet", "push button"))
    w = prog.window("VorbNet")
    prog.screenshot(w, "VorbNet")
    prog.click(prog.control(w, "結果集計", "radio button"))
    tree = prog.control(w, "物件フォルダー", "tree")
    picks = prog.control(w, "統合物件", "table")
    for row, (folder, name) in enumerate((("ProjectA", FIRST), ("ProjectB", SECOND))):
        prog.click(prog.reveal(tree, os.path.join(prog.home, folder)))
        wait_for("%s offered as pick %d" % (name, row + 1), lambda: text_of(prog.cell(picks, row, 2)) == name)
        prog.click(prog.control(w, "次物件指定", "push button"))
        wait_for("%s picked" % name, lambda: text_of(prog.cell(picks, row, 0)) == str(row + 1))
    prog.click(prog.control(w, "保存先指定", "push button"))
    wait_for("the proposed folder name", lambda: text_of(prog.control(w, "統合ﾃﾞｰﾀﾌｫﾙﾀﾞ名", "text")) == MERGED)
    prog.screenshot(w, "VorbNet_保存先指定")
    prog.click(prog.control(w, "統合実行", "push button"))
    prog.answer("結果集計データの統合が終了しました。", "OK")
    prog.close_window("VorbNet")
    prog.gone("VorbNet")
    merged = os.path.join(prog.home, MERGED)
    data = read_file(merged, "FiniFinal1.vrb")
    check(data is not None and len(data) == 4 + 6 * 880, "the merged FiniFinal1.vrb holds %s bytes"
          % (None if data is None else len(data)))

    # The merged folder opened as a project.
    prog.menu(main, "ﾌｧｲﾙ(F)", "開く(O)")
    o = prog.window("物件を開く")
    prog.click(prog.reveal(prog.control(o, "物件の存在する場所を指定して下さい。", "tree"), merged))
    prog.click(prog.control(o, "開く", "push button"))
    prog.no_message("開く")
    prog.gone("物件を開く")
    prog.window(MAIN_TITLE + " （ " + FIRST + " ）")

    prog.click(prog.control(main, "結果集計", "push button"))
    s = prog.window("結果集計")
    focus_in_box(prog, s, "集計データ非表示")
    prog.key("Down")
    sheet = prog.control(s, "集計表", "table")
    wait_for("the breakdown sheet", lambda: text_of(prog.cell(sheet, 1, 5)).endswith("フローリング"))
    total = text_of(prog.cell(sheet, 1, 7))
    check(total == "20.00", "the floor total of both projects reads %r, not 20.00" % total)
    choose(prog, s, "工種別集計 [内訳書形式]", 1)
    wait_for("the room sheet", lambda: text_of(prog.cell(sheet, 0, 9)) != "")
    rooms = [text_of(prog.cell(sheet, 0, c)) for c in (9, 10)]
    check(rooms == ["事務室", "会議室"], "the room sheet's rooms are %r" % rooms)
    prog.screenshot(s, "結果集計_統合")
    prog.close_window("結果集計")
    prog.gone("結果集計")
    prog.no_message("closing 結果集計")
