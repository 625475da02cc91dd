"""The outer perimeter of a floor set in 意匠部材's finishing mode: 1F's plan
holds four walls 0.2 m thick round a 5.00 × 4.00 m space. 部屋, a click in
the space (room No.1_, given a C.H. of 2.5 through 名称, the room list and
its CH box) and 処理終了, then 断熱
opens 対外面部材指定 on 外周線設定; with ﾄﾚｰｽ実行 checked the pointer on the
outer face of the bottom wall shows the trace round the outside, and a
click takes the walls it touched (調整壁指定 / 調整壁確認 appear).
調整壁確認 and 外面作成 make the zone "A-Zone" in the zone list. On 面計算・編集
the zone is checked by Space and 自動作成, confirmed, gives the room its
exterior parts: the zone reads "A-Zone【済】". 処理終了; 計算 on the schedule's
RC-wall lines (no face named), 仕上材あいまい適用 and 計算実行 give the room's
exterior walls their insulation block. Closing writes 1F's zone file, one
268-byte zone named "A-Zone【済】", the room's exterior parts of 40 bytes
each, its exterior face file, the four faces of 92 bytes along the room
side of the walls, and its result rows, where the walls' "【外面断熱】"
block holds the default master's "ウレタンフォーム吹付" over the walls' area."""

import struct

import flow_plan_rooms as rooms
from flow_plan_editor import open_editor
from flow_plan_finishing_print import UNCLEAR, give_ceiling_height, run_fuzzy, write_schedule
from flow_plan_finishing_trace import EXTENTS, write_walls
from flow_plan_second_walls import click_at, point_at
from vorbe2e import check, i32, read_file, short_string, text_of

TITLE = "意匠部材"


def run(prog):
    folder = rooms.gridded_project(prog)
    write_walls(folder)
    write_schedule(folder)
    w = open_editor(prog)
    prog.click(prog.control(w, "部屋", "push button"))
    prog.no_message("部屋")
    box = prog.control(w, "伏図")
    click_at(prog, box, EXTENTS, 2.5, 2.0)
    prog.no_message("the click in the space")
    prog.control(w, "No.1_", "list item")
    give_ceiling_height(prog, w, "2.5")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了 of the naming")
    prog.click(prog.control(w, "断熱", "push button"))
    prog.no_message("断熱")
    prog.click(prog.control(w, "ﾄﾚｰｽ実行", "radio button"))
    point_at(prog, box, EXTENTS, 2.5, -0.2)
    prog.screenshot(w, "the outer trace under the pointer")
    click_at(prog, box, EXTENTS, 2.5, -0.2)
    prog.no_message("the click on the outer wall")
    confirm = prog.control(w, "調整壁確認", "radio button")
    prog.screenshot(w, "the traced walls")
    prog.click(confirm)
    prog.click(prog.control(w, "外面作成", "push button"))
    prog.no_message("外面作成")
    zone = prog.control(w, "A-Zone", "list item")
    prog.screenshot(w, "zone A-Zone made")

    # The room's exterior parts along the zone.
    prog.click(prog.control(w, "面計算・編集", "radio button"))
    prog.no_message("面計算・編集")
    prog.click(zone)
    prog.key("space")
    prog.click(prog.control(w, "自動作成", "push button"))
    prog.answer("計算実行してもよろしいですか", "はい")
    prog.control(w, "A-Zone【済】", "list item")
    prog.screenshot(w, "the zone's parts made")
    # No unit list in the program folder: the areas count in m2.
    result = prog.control(w, "外面結果", "table")
    units = [text_of(prog.cell(result, row, 5)) for row in range(7)]
    check(units == ["m2"] * 7, "the exterior result grid's 単位 column: %r" % units)
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了")

    # The calculation: the walls' inner side is unclear in the schedule.
    prog.click(prog.control(w, "計算", "push button"))
    prog.control(w, UNCLEAR, "label")
    run_fuzzy(prog, w)
    prog.screenshot(w, "calculated with the exterior parts")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了 after the calculation")

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    zones = read_file(folder, "ComplexOutFacedZone2.vrb")
    check(zones is not None and len(zones) == 4 + 268, "one zone in 1F's zone file: %r" % (zones and len(zones)))
    check(i32(zones, 0) == 1, "the zone file counts one zone")
    check(i32(zones, 4) == 0 and i32(zones, 8) == 4, "the zone runs over faces 0 … 3")
    check(short_string(zones, 4 + 12, 255) == "A-Zone【済】",
          "the zone is A-Zone【済】: %r" % short_string(zones, 4 + 12, 255))
    parts = read_file(folder, "FiniOutFacedSec2.vrb")
    check(parts is not None and len(parts) > 4 and (len(parts) - 4) % 40 == 0 and i32(parts, 0) == (len(parts) - 4) // 40,
          "the room's exterior parts, 40 bytes each: %r" % (parts and len(parts)))
    faces = read_file(folder, "FiniFormPtOut2.vrb")
    check(faces is not None and len(faces) == 4 + 4 * 92, "four faces in 1F's face file: %r" % (faces and len(faces)))
    for k in range(4):
        at = 4 + 92 * k
        kind = i32(faces, at + 16)
        x1, y1 = struct.unpack_from("<ff", faces, at + 28)
        check(kind == 5, "face %d is a wall face: %d" % (k, kind))
        check(-0.001 <= x1 <= 5.001 and -0.001 <= y1 <= 4.001, "face %d starts on the room side: %r" % (k, (x1, y1)))

    rows = read_file(folder, "FiniFinal2.vrb")
    check(rows is not None and len(rows) >= 4 and len(rows) == 4 + 824 * i32(rows, 0),
          "1F's result rows: %r bytes" % (rows and len(rows)))
    walls = [(short_string(rows, 4 + 824 * k + 160, 100), struct.unpack_from("<f", rows, 4 + 824 * k + 788)[0])
             for k in range(i32(rows, 0)) if i32(rows, 4 + 824 * k + 156) == 301]
    heads = [k for k, (name, _) in enumerate(walls) if name == "【外面断熱】"]
    check(len(heads) == 1 and heads[0] + 2 < len(walls), "the walls' insulation block: %r" % (walls,))
    name, area = walls[heads[0] + 1]
    check(name == "ウレタンフォーム吹付" and area > 0.1, "the insulation layer over the walls: %r" % (walls,))
    check(walls[heads[0] + 2][0] == "↑", "the block ends in its base row: %r" % (walls,))
