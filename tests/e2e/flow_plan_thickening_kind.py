"""A girder thickening of its own concrete kind through 仕様変更: the project
of the plan editor flow, the concrete kind "普通21" named in 仕様書, then
一括拾い. 梁増打: the girder of line Y2 thickened by 100 on its left side over
its whole span, its concrete kind "1.普通21" chosen, OK. ﾃﾞｰﾀ表示, 仕様変更,
a click on its row and 変更決定 store it again: closing saves the record
with concrete kind 1."""

from flow_calc_project import PROJECT
from flow_plan_editor import framed_project, open_editor
from flow_plan_openings import plan_pixel
from flow_plan_thickening import cross_section, red_in
from gi.repository import Atspi
from vorbe2e import (MAIN_TITLE, check, descendants, extents, has_state, i32, name_of, read_file, text_of, wait_for,
                     will_type)

KIND = "普通21"
will_type(KIND, "100", "99999")
TITLE = "意匠部材"
SPEC = "計算仕様( " + PROJECT + " )"
RECORD = 1704
CONCRETE_KIND = 1300  # offset of the concrete-kind index in the record


def name_concrete_kind(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "仕様書", "push button"))
    prog.answer("仕様データは( " + PROJECT + " )用のデータを呼び込みますか？", "はい")
    w = prog.window(SPEC)
    names = prog.control(w, "コンクリートタイプ名", "table")
    prog.click(prog.cell(names, 0, 1))
    prog.type(KIND)
    prog.key("Return")
    prog.no_message("the concrete-kind name " + KIND)
    prog.close_window(SPEC)
    prog.answer("この仕様データを( " + PROJECT + " )のデータと同じ場所に保存しますか？", "はい")
    prog.answer("この仕様データを共有データとして保存しますか？", "いいえ")
    prog.gone(SPEC)


def thicken(prog, w, plan):
    prog.click(prog.control(w, "梁増打", "push button"))
    prog.click_at(*plan_pixel(plan, 3, 5))
    detail = prog.control(w, "詳細")
    wait_for("the girder's detail box", lambda: extents(detail)[2] == 180)
    left, top, bottom = wait_for("the girder's cross-section", lambda: cross_section(prog, detail))
    middle = (top + bottom) // 2
    marked = None
    for px in (left, left + 1, left - 1, left + 2, left - 2):
        prog.xdo("mousemove", "--sync", str(px), str(middle + 1))
        prog.xdo("mousemove", "--sync", str(px), str(middle))
        if red_in(prog, detail):
            marked = px
            break
    check(marked is not None, "no side of the cross-section was marked red near column %d" % left)
    prog.xdo("click", "1")
    prog.idle()
    prog.focus_is(w, "W =")
    prog.type("100")
    prog.key("Return")
    prog.focus_is(w, "始点")
    prog.type("0")
    prog.key("Return")
    prog.focus_is(w, "終点")
    prog.type("99999")
    prog.key("Return")
    prog.no_message("the span")


def shows_kind(box):
    """The concrete-kind box shows 1.KIND: as its text, or as its list's
    selected item."""
    shown = "1." + KIND
    if shown in (name_of(box), text_of(box)):
        return True
    return any(name_of(o) == shown and has_state(o, Atspi.StateType.SELECTED) for o in descendants(box))


def choose_kind(prog, w):
    box = prog.control(w, "ｺﾝｸリ種類", "combo box")
    prog.click(box)
    prog.key("Escape")  # the list closes, the box keeps the focus
    prog.type("1")      # the item that begins with it
    wait_for("the concrete kind 1." + KIND, lambda: shows_kind(box))


def run(prog):
    folder = framed_project(prog)
    name_concrete_kind(prog)
    w = open_editor(prog)
    plan = prog.control(w, "伏図")
    thicken(prog, w, plan)
    choose_kind(prog, w)
    prog.screenshot(w, "意匠部材 梁増打 concrete kind 1")
    prog.click(prog.control(w, "OK", "push button"))
    prog.no_message("OK")

    prog.click(prog.control(w, "ﾃﾞｰﾀ表示", "push button"))
    grid = prog.control(w, "登録データ", "table")
    wait_for("the thickening listed", lambda: text_of(prog.cell(grid, 1, 2)).strip() == "G1")
    prog.click(prog.control(w, "仕様変更", "push button"))
    prog.click(prog.cell(grid, 1, 2))
    prog.no_message("the row picked for the change")
    prog.screenshot(w, "意匠部材 梁増打 仕様変更 row picked")
    prog.click(prog.control(w, "変更決定", "push button"))
    prog.no_message("変更決定")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    data = read_file(folder, "ComplexFiniMashiconG2.vrb")
    check(data is not None and len(data) == 4 + RECORD and i32(data, 0) == 1,
          "ComplexFiniMashiconG2.vrb does not hold one thickening")
    prog.expect(i32(data, 4 + CONCRETE_KIND) == 1,
                "the thickening's concrete kind is %d, not 1" % i32(data, 4 + CONCRETE_KIND))
