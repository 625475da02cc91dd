"""The finishing mode of 意匠部材 on a floor with a registered room: a
project of two storeys with its grid (no framing plan, so the plan shows
no members), a room of 1F registered through 個別
(its outline typed as offsets, named 事務室), then 意匠部材 again: 部屋 shows
the room finishing panel, 名称 its name boxes; 処理終了 ends the mode;
結果 opens the bulk-room panel with 名称 ticked and enables 式, which before
any calculation says that results come after the room calculation; 結果
cleared closes the panel again;
closing leaves the room file as it was. With a calculated row of the
room in the floor's results file, 個別, 結果 then 式 opens the result view on
that room: 根拠式 shows
the formula legend beside the part grids, 根拠図 with 実図 cleared puts
the basis sketch in the plan's place, 実図 brings the plan back with the
room list above it, and 図 closes the view."""

import flow_plan_editor as editor
import flow_plan_rooms as rooms
import os
import struct

from vorbe2e import Atspi, box_showing, check, has_state, name_of, read_file, role_of, wait_for, will_type

ROOM = "倉庫"
NO_RESULTS = "部屋計算の実行後、結果確認・編集が可能です。現在、計算済の部屋はありません。"
will_type(ROOM, "-4/2.5")


def register_room(prog):
    """Registers one individual room on 1F and closes the editor."""
    w = rooms.open_editor(prog)
    rooms.type_room(prog, w)
    rooms.register_room(prog, w)
    rooms.end_room_mode(prog, w)
    prog.close_window(rooms.TITLE)
    prog.gone(rooms.TITLE)


def write_result_row(folder):
    """One result row of room 0 (part 101, floor) in 1F's results file, as
    the finishing calculation leaves it."""
    row = bytearray(824)
    struct.pack_into("<ii", row, 152, 0, 101)
    with open(os.path.join(folder, "FiniFinal2.vrb"), "wb") as f:
        f.write(struct.pack("<i", 1) + bytes(row))


def sketch_box(prog, w):
    """The shown basis sketch box (not the check box of the same name)."""
    return wait_for("the basis sketch", lambda: next(
        (o for o in [prog.find(w, "根拠図", None, k) for k in range(3)]
         if o is not None and role_of(o) != "check box"), None))


def result_view(prog, folder):
    """The result view's basis formulas and sketch on the calculated row."""
    write_result_row(folder)
    w = editor.open_editor(prog)
    # The calculated room is an individual one: the view lists those.
    single = prog.control(w, "個別", "radio button")
    prog.click(single)
    wait_for("個別 chosen", lambda: has_state(single, Atspi.StateType.CHECKED))
    prog.click(prog.control(w, "結果", "check box"))
    prog.no_message("結果")
    prog.click(prog.control(w, "式", "push button"))
    prog.no_message("式 with a calculated row")
    prog.control(w, "図", "push button")
    prog.control(w, "部位行入力", "text")
    box_showing(w, rooms.ROOM)
    prog.screenshot(w, "result view")

    prog.click(prog.control(w, "根拠式", "check box"))
    prog.control(w, "根拠式", "table")
    prog.screenshot(w, "basis formulas beside the grids")

    prog.click(prog.control(w, "根拠図", "check box"))
    prog.click(prog.control(w, "実図", "check box"))
    wait_for("the plan to give its place", lambda: prog.find(w, "伏図") is None)
    check(name_of(sketch_box(prog, w)) == "根拠図", "the basis sketch takes the plan's place")
    prog.screenshot(w, "basis sketch in the plan's place")
    prog.click(prog.control(w, "実図", "check box"))
    prog.control(w, "伏図")
    prog.control(w, "個別部屋一覧")
    prog.screenshot(w, "plan with the room list above")

    prog.click(prog.control(w, "図", "push button"))
    prog.control(w, "式", "push button")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了")
    prog.close_window(editor.TITLE)
    prog.no_message("closing " + editor.TITLE)
    prog.gone(editor.TITLE)


def run(prog):
    folder = rooms.gridded_project(prog)
    register_room(prog)
    registered = read_file(folder, "FiniFormRI2.vrb")
    check(registered is not None and len(registered) == 4 + 224, "one room is registered on 1F")

    w = editor.open_editor(prog)
    prog.click(prog.control(w, "部屋", "push button"))
    prog.no_message("部屋")
    panel = prog.control(w, "部屋一覧")
    check(panel is not None, "the room finishing panel shows its room list")
    prog.click(prog.control(w, "名称", "radio button"))
    prog.control(w, "SL-FL", "text")
    prog.screenshot(w, "room finishing panel")

    prog.click(prog.control(w, "処理終了", "push button", index=1))
    prog.no_message("処理終了")

    result = prog.control(w, "結果", "check box")
    prog.click(result)
    prog.no_message("結果")
    names = prog.control(w, "名称", "check box")
    check(has_state(names, Atspi.StateType.CHECKED), "結果 opens the bulk-room panel with 名称 ticked")
    prog.screenshot(w, "result check")
    check(has_state(prog.control(w, "式", "push button"), Atspi.StateType.ENABLED), "結果 enables 式")
    prog.click(prog.control(w, "式", "push button"))
    prog.message(NO_RESULTS)
    prog.screenshot(w, "no results yet")
    prog.answer(NO_RESULTS, "OK")
    prog.no_message("the message closed")

    prog.click(prog.control(w, "処理終了", "push button"))
    prog.click(result)
    wait_for("the bulk-room panel closed", lambda: prog.find(w, "名称", "check box") is None)
    prog.close_window(editor.TITLE)
    prog.no_message("closing " + editor.TITLE)
    prog.gone(editor.TITLE)
    check(read_file(folder, "FiniFormRI2.vrb") == registered, "the room file is as it was")
    result_view(prog, folder)
