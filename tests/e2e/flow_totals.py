"""結果集計 on a project with take-off results: the view 工種別集計 chosen
with the keyboard, a unit price typed into the breakdown sheet (its amount
follows), another view and back (the price stays), CSV written, the BCS
buttons opened by 部屋属性別集計 and BCS1 written, a part renamed in the
part-name panel and 決定 without sharing, the window closed. The CSV holds
the sheet with the price and amount, 全工事BCS1.csv opens with the AAA line,
FiniKoujiBui2.vrb is one 298-byte block with the new name, and the two
favourites files hold the count 0."""

import os
import struct

from vorbe2e import check, choose, find_file, focus_in_box, new_project, read_file, text_of, wait_for, will_type, work_folder

PROJECT = "本館"
TITLE = "結果集計"
PART = "ゆか"
will_type(PROJECT, PART)


def short(text, capacity):
    data = text.encode("cp932")
    return bytes([len(data)]) + data + b"\0" * (capacity - len(data))


def result(room, index, code, name, quantity, work_type, unit="m2", price=0.0, multiplier=1):
    """One 880-byte result row as the take-off writes it."""
    rec = bytearray(880)
    rec[4:8] = struct.pack("<i", 0)
    rec[8:49] = short("", 40)
    rec[49:150] = short(room, 100)
    rec[152:160] = struct.pack("<ii", index, code)
    rec[160:261] = short(name, 100)
    rec[261:362] = short("", 100)
    rec[362:383] = short(unit, 20)
    rec[383:484] = short(work_type, 100)
    rec[844:852] = struct.pack("<fi", quantity, multiplier)
    rec[876:880] = struct.pack("<f", price)
    return bytes(rec)


def write_results(work):
    rows = [
        result("事務室", 0, 101, "【仕上】", 1, "内装"),
        result("事務室", 0, 101, "フローリング", 12.5, "内装"),
        result("事務室", 0, 101, "↑", 0, "内装"),
        result("事務室", 0, 301, "【RC壁】", 1, "内装"),
        result("事務室", 0, 301, "クロス", 30, "内装", price=1200),
        result("事務室", 0, 301, "↑", 0, "内装"),
        result("廊下", 1, 501, "手摺", 4, "左官", unit="m"),
    ]
    with open(os.path.join(work, "FiniFinal1.vrb"), "wb") as f:
        f.write(struct.pack("<i", len(rows)) + b"".join(rows))
    kouji = [short(w, 100) for w in ("内装", "左官", "塗装")]
    with open(os.path.join(work, "FiniKouji.vrb"), "wb") as f:
        f.write(struct.pack("<i", len(kouji)) + b"".join(kouji))


def run(prog):
    prog.start()
    main = new_project(prog, PROJECT)
    work = work_folder(prog)
    write_results(work)

    prog.click(prog.control(main, "結果集計", "push button"))
    w = prog.window(TITLE)
    # A drop-down box is named by the item it shows.
    focus_in_box(prog, w, "集計データ非表示")
    prog.key("Down")
    sheet = prog.control(w, "集計表", "table")
    wait_for("the breakdown sheet", lambda: text_of(prog.cell(sheet, 1, 5)) == "フローリング")
    prog.screenshot(w, TITLE)

    # A unit price typed into the first material row.
    prog.click(prog.cell(sheet, 1, 9))
    prog.type("2000")
    prog.key("Return")
    wait_for("the amount of the priced row", lambda: text_of(prog.cell(sheet, 1, 10)) == "25,000")
    prog.no_message("the price typed")

    # Another view and back.
    choose(prog, w, "工種別集計 [内訳書形式]", 1)
    wait_for("the room sheet", lambda: text_of(prog.cell(sheet, 0, 9)) == "事務室")
    choose(prog, w, "部屋別集計 [横書→表示]", -1)
    wait_for("the breakdown sheet again", lambda: text_of(prog.cell(sheet, 1, 9)) == "2,000")
    prog.no_message("views switched")

    prog.click(prog.control(w, "CSV", "push button"))
    prog.no_message("CSV")
    prog.click(prog.control(w, "その他の機能", "check box"))
    prog.click(prog.control(w, "部屋属性別集計(ｱﾝﾀﾞｰﾊﾞｰ）", "check box"))
    prog.click(prog.control(w, "BCS1", "push button"))
    prog.answer("全工事BCS1.csvを作成しました。", "OK")
    prog.screenshot(w, TITLE + "_その他の機能")

    prog.click(prog.control(w, "[工種別集計表①] 部位表示", "push button"))
    names = prog.control(w, "任意", "table")
    prog.click(prog.cell(names, 1, 0))
    prog.key("F2")
    prog.key("ctrl+a")
    prog.type(PART)
    prog.key("Return")
    prog.screenshot(w, TITLE + "_部位表示")
    prog.click(prog.control(w, "決　　定　（閉じる）", "push button"))
    prog.answer("任意設定を共有データとして保存しますか？", "いいえ")
    prog.no_message("決定")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)

    csv = read_file(work, PROJECT + "_工種別集計 [内訳書形式].CSV")
    check(csv is not None, "no CSV of the breakdown sheet in %s" % work)
    lines = csv.decode("cp932").split("\r\n")
    check(lines[0] == "No.,工事名称,大部位,中部位,小部位,名称,仕様,数量,単位,単価,金額,備考,ＣＯＤＥ",
          "the CSV's title row is %r" % lines[0])
    check(lines[1] == "1,内装,内部,床,仕上,フローリング,,12.50,m2,2000,25000,,", "the CSV's first row is %r" % lines[1])
    bcs = read_file(work, "全工事BCS1.csv")
    check(bcs is not None and bcs.decode("cp932").startswith(
        '1,,,,,,,,,"P","AAA","",1,"式",0,"","","",""\r\n2,,,,,,,1,,"P","内装","",1,"式",0,"","","",""\r\n'),
        "全工事BCS1.csv begins %r" % (bcs[:120] if bcs else None))
    block = read_file(work, "FiniKoujiBui2.vrb")
    check(block is not None and len(block) == 298, "FiniKoujiBui2.vrb holds %s bytes" % (None if block is None else len(block)))
    check(block[4:5 + block[4]].decode("cp932", "replace")[1:] == PART, "the first part name is %r" % block[4:26])
    check(find_file(prog.home, "FiniKoujiBui2.vrb") is None, "the part names were shared without a yes")
    for name in ("ComplexformulaHPName.vrb", "ComplexformulaHPAddress.vrb"):
        data = read_file(prog.home, name)
        check(data == b"\0\0\0\0", "%s holds %r, not the count 0" % (name, data))
