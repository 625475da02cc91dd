"""The finishing panels of 意匠部材 on a floor with a registered room: a
project of two storeys with its grid, lists and framing plan, then 一括拾い,
個別 and a room typed and registered as the room flow does. Back in 一括: タイプ, 階倍 tells that
rooms are grouped by type first; 初期化 shows its erase panel; 接着's
元に戻す asks before it erases, and いいえ leaves every file of the work
folder as it was. 鉄骨系 lists the floors top down and then 全階 in its 階指定
box; 全階 shows 総集計表示; its 処理終了 ends the mode and the window
closes."""


from flow_plan_editor import framed_project
from flow_plan_groups import folder_files
from flow_plan_rooms import TITLE, open_editor, register_room, type_room
from vorbe2e import check, descendants, extents, name_of, role_of, showing, wait_for

TYPES_FIRST = "階倍は部屋のタイプ毎に行います。最初に各部屋をタイプ別に仕訳してください。"
ERASE_QUESTION = "右欄で指定される全ての情報を抹消・初期化します！"


def rightmost(prog, w, name, role):
    """The shown control of that name and role furthest right."""
    found = wait_for("the control %r" % name, lambda: [
        o for o in descendants(w, cells=False, shown=True) if role_of(o) == role and name_of(o) == name and showing(o)])
    return max(found, key=lambda o: extents(o)[0])


def box_below(w, label):
    """The drop-down box right below a label."""
    lx, ly, _, lh = extents(wait_for("the label %r" % label, lambda: next(
        (o for o in descendants(w, cells=False, shown=True) if role_of(o) == "label" and name_of(o) == label), None)))
    boxes = [o for o in descendants(w, cells=False, shown=True) if role_of(o) == "combo box" and showing(o)]
    below = [o for o in boxes if extents(o)[1] >= ly + lh - 2 and abs(extents(o)[0] - lx) < 40]
    return min(below, key=lambda o: extents(o)[1])


def listed(prog, box):
    """The items of a drop-down box, read from its open list; the list is
    closed again with Escape."""
    prog.click(box)
    items = wait_for("the open list", lambda: [
        name_of(o) for o in descendants(box) if role_of(o) == "list item"] or None)
    prog.key("Escape")
    return items


def run(prog):
    folder = framed_project(prog)
    w = open_editor(prog)
    type_room(prog, w)
    register_room(prog, w)
    prog.click(prog.control(w, "一括", "radio button"))

    # タイプ, 階倍 without a type group.
    prog.click(prog.control(w, "タイプ", "push button"))
    prog.screenshot(w, "タイプ")
    prog.click(prog.control(w, "階倍", "radio button"))
    prog.answer(TYPES_FIRST, "OK")
    prog.click(prog.control(w, "処理終了", "push button"))

    # 初期化 shows the erase items; 接着's 元に戻す asks, いいえ keeps all.
    prog.click(prog.control(w, "初期化", "push button"))
    prog.click(prog.control(w, "現階の設定済全部屋抹消", "radio button"))
    prog.control(w, "［警告］", "list item")
    prog.screenshot(w, "初期化")
    prog.click(prog.control(w, "処理終了", "push button"))
    before = folder_files(folder)
    prog.click(prog.control(w, "接着", "push button"))
    prog.screenshot(w, "接着")
    prog.click(prog.control(w, "元に戻す", "push button"))
    prog.answer(ERASE_QUESTION, "いいえ")
    prog.no_message("いいえ")
    after = folder_files(folder)
    check(after == before, "いいえ leaves every file as it was (changed: %s)" % sorted(
        n for n in set(before) | set(after) if before.get(n) != after.get(n)))
    prog.click(prog.control(w, "処理終了", "push button"))

    # 鉄骨系: the floors top down, then 全階.
    floor_box = min((o for o in descendants(w, cells=False, shown=True) if role_of(o) == "combo box" and showing(o)),
                    key=lambda o: (extents(o)[1], extents(o)[0]))
    floors = listed(prog, floor_box)
    prog.click(prog.control(w, "鉄骨系", "push button"))
    box = box_below(w, "階指定")
    items = listed(prog, box)
    check(items == floors + ["全階"], "階指定 lists %r" % items)
    prog.click(box)
    prog.key("End")
    prog.key("Return")
    prog.control(w, "総集計表示", "push button")
    prog.screenshot(w, "鉄骨系")
    prog.click(rightmost(prog, w, "処理終了", "push button"))
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
