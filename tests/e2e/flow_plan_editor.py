"""The plan editor 意匠部材: a project of two storeys with its grid, lists
and 伏図 plan entered through the windows, then 一括拾い, which makes the
plan editor's files from the framing plan first and opens 意匠部材
maximised on 1F/2S. The floor box lists the floors top first (down from 1F is
基礎, and back up). 梁増打 holds the tool buttons, so closing is refused
until 処理終了. 一般仕様書 確認・変更 opens the rules, where "D13" replaces
"D16" and the rules are not shared. Closing saves; the seeded rule files
and the work block hold what was entered, and the plan files are there.
Opened again and closed, the editor writes the saved plan back unchanged."""

import flow_calc_thickening as thickening
from flow_calc_project import HEIGHTS, PROJECT, X_SPANS, Y_SPANS
from flow_grid import enter_grid
from vorbe2e import (MAIN_TITLE, box_showing, check, choose, new_project, read_file, short_string, will_type,
                     work_folder)

will_type(PROJECT, "D13")
TITLE = "意匠部材"
REFUSED = "【処理終了】Clickなどで作業を終了してから画面を閉じてください。"


def framed_project(prog):
    """Starts the program on a two-storey project with its grid, member lists
    and framing plan entered through the windows; returns its work folder."""
    prog.start()
    new_project(prog, PROJECT, "2", HEIGHTS)
    enter_grid(prog, X_SPANS, Y_SPANS)
    thickening.enter_lists(prog)
    thickening.enter_plan(prog)
    return work_folder(prog)


def open_editor(prog):
    """Opens 意匠部材 through 一括拾い, maximised; returns its window."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "一括拾い", "push button"))
    w = prog.window(TITLE)
    prog.maximised(w, TITLE)
    return w


def run(prog):
    folder = framed_project(prog)
    w = open_editor(prog)
    for name in ("ComplexFini1.vrb", "ComplexFini2.vrb", "ComplexFiniGX2.vrb"):
        prog.expect(read_file(folder, name) is not None, "一括拾い made " + name)
    box_showing(w, "1F/2S")
    prog.screenshot(w, "意匠部材 on 1F")

    # Top first: one step down is the foundation, one step up is back.
    choose(prog, w, "1F/2S", 1)
    box_showing(w, "基礎")
    choose(prog, w, "基礎", -1)
    box_showing(w, "1F/2S")

    prog.click(prog.control(w, "梁増打", "push button"))
    prog.close_window(TITLE)
    prog.answer(REFUSED, "OK")
    prog.window(TITLE)
    prog.click(prog.control(w, "処理終了", "push button"))

    prog.click(prog.control(w, "一般仕様書　　確認・変更", "push button"))
    rules = prog.window("一般仕様書")
    prog.click(prog.control(rules, "梁打増補強要領", "push button"))
    edit = prog.control(rules, "固定", "text")
    prog.click(edit)
    prog.key("ctrl+a")
    prog.type("D13")
    prog.key("Return")
    prog.screenshot(rules, "一般仕様書 D13")
    prog.close_window("一般仕様書")
    prog.answer("梁打増補強要領の仕様を共有データとして保存しますか？", "いいえ")
    prog.gone("一般仕様書")

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    sizes = {"ComplexFiniMashiBasisV2.vrb": 76, "ComplexFiniSlitTypeV1.vrb": 46, "ComplexFiniSlitShiyo.vrb": 3392}
    for name, size in sizes.items():
        data = read_file(folder, name)
        check(data is not None and len(data) == size,
              "%s is %s bytes, not %d" % (name, None if data is None else len(data), size))
    block = read_file(folder, "ComplexFiniMashiBasisV2.vrb")
    check(short_string(block, 12, 5) == "D13", "the girder rule's bar kind is %r" % short_string(block, 12, 5))

    # The saved plan comes back as it was: opened again and closed, every
    # plan file of both floors is the same to the byte.
    names = ["%s%d.vrb" % (base, f) for base in ("ComplexFini", "ComplexFiniGX", "ComplexFiniGL", "ComplexFiniPt",
                                                "FixAll", "ComplexFiniRegSlit") for f in (1, 2)]
    names += ["ComplexFiniBGX.vrb", "ComplexFiniBGY.vrb", "ComplexFiniMashiconG2.vrb"]
    saved = {name: read_file(folder, name) for name in names}
    check(all(saved[n] is not None for n in ("ComplexFini2.vrb", "ComplexFiniGX2.vrb")), "the plan files were saved")
    w = open_editor(prog)
    box_showing(w, "1F/2S")
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE + " again")
    prog.gone(TITLE)
    for name in names:
        check(read_file(folder, name) == saved[name], "%s is written back as it was read" % name)
