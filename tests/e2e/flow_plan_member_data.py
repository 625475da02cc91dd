"""The member data of 意匠部材: the project of the plan editor flow, then
一括拾い. 梁増打 opens on its 仕様確認 tab: the sub-hoop kind "D13" with Enter moves
on to its count box, where Space turns the pitch "@" into a count "本" and
back, and "200" with Enter reads "@200". The floor copy box copies the
top floor's thickenings (none) after its question. ﾃﾞｰﾀ表示 lists the
thickenings; ﾃﾞｰﾀ抹消 asks, empties every floor's thickening file and ends
the mode with the tool buttons free. Closing saves: every floor's
thickening file holds the count 0, and the floors have no openings; the
editor opened on plan files just made kept each floor's openings as its
reserve."""

import os

import flow_calc_thickening as thickening
from flow_calc_project import HEIGHTS, PROJECT, X_SPANS, Y_SPANS
from flow_grid import enter_grid
from flow_plan_editor import framed_project, open_editor
from vorbe2e import (MAIN_TITLE, check, has_state, i32, new_project, read_file, text_of, wait_for, will_type,
                     work_folder)
from gi.repository import Atspi

will_type(PROJECT, "D13", "200")
TITLE = "意匠部材"
ERASE_ALL = "全階の複合部材のデータを抹消します。実行してよろしいですか？"


def shows(box, text):
    return wait_for("%r in the box" % text, lambda: text_of(box) == text)


def run(prog):
    folder = framed_project(prog)
    w = open_editor(prog)

    prog.click(prog.control(w, "梁増打", "push button"))
    prog.screenshot(w, "意匠部材 梁増打")
    kind = prog.control(w, "副帯径", "text")
    count = prog.control(w, "副帯本数・ピッチ", "text")
    prog.click(kind)
    prog.key("ctrl+a")
    prog.type("D13")
    prog.key("Return")
    shows(kind, "D13")
    prog.focus_is(w, "副帯本数・ピッチ", "text")
    shows(count, "@")
    prog.key("space")
    shows(count, "本")
    prog.key("space")
    shows(count, "@")
    prog.type("200")
    prog.key("Return")
    shows(count, "@200")
    prog.focus_is(w, "副帯長さ式", "text")
    prog.screenshot(w, "意匠部材 梁増打 仕様確認")

    # The floor copy: its question, then no thickening was there to copy.
    prog.click(prog.control(w, "梁増打階コピー", "combo box"))
    prog.key("Down")
    prog.key("Return")
    prog.answer("の梁増打ﾃﾞｰﾀをコピーしてもよろしいですか？", "はい")
    prog.no_message("copying a floor without thickenings")

    prog.click(prog.control(w, "ﾃﾞｰﾀ表示", "push button"))
    grid = prog.control(w, "登録データ", "table")
    wait_for("the thickening grid's header", lambda: text_of(prog.cell(grid, 0, 2)) == "梁名")
    prog.screenshot(w, "意匠部材 梁増打 ﾃﾞｰﾀ表示")
    prog.click(prog.control(w, "ﾃﾞｰﾀ抹消", "push button"))
    prog.answer(ERASE_ALL, "はい")
    wall = prog.control(w, "２次壁", "push button")
    wait_for("the tool buttons free again", lambda: has_state(wall, Atspi.StateType.ENABLED))
    for f in (1, 2, 3):
        data = read_file(folder, "ComplexFiniMashiconG%d.vrb" % f)
        check(data is not None and len(data) == 4 and i32(data, 0) == 0,
              "ComplexFiniMashiconG%d.vrb is %r after ﾃﾞｰﾀ抹消" % (f, None if data is None else len(data)))

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)
    for f in (1, 2, 3):
        openings = read_file(folder, "FixAll%d.vrb" % f)
        check(openings is not None and i32(openings, 0) == 0, "FixAll%d.vrb holds openings after ﾃﾞｰﾀ抹消" % f)
    check("ComplexFiniMashiconG4.vrb" not in os.listdir(folder), "a thickening file for no floor was written")
    for f in (1, 2, 3):
        check("ComplexFiniFixFszRsv%d.vrb" % f in os.listdir(folder), "opening on new plan files kept no reserve of floor %d" % f)
