"""伏図印刷: the print form opened from the editor's second tool page; on
first use, before any scale page, 印刷実行 previews the floor at once; a
kind ticked, a measured length of 0 refused with a message and no page, and
the settings found in FszMesuring.vrb of the program folder after the form
is closed."""

from flow_grid import enter_grid
from vorbe2e import check, find_file, name_of, new_project, read_file, short_string, wait_for, will_type

PROJECT = "伏図印刷確認"
will_type(PROJECT)
TITLE = "伏図作成  (%s)" % PROJECT


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_grid(prog)
    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.click(prog.control(main, "伏図", "push button"))
    w = prog.window(TITLE)
    prog.click(prog.control(w, "→", "push button", index=1))  # the second tool page
    prog.click(prog.control(w, "印刷", "push button"))
    p = prog.window("伏図印刷")
    prog.screenshot(p, "伏図印刷")
    before = list(prog.windows())
    prog.click(prog.control(p, "印刷実行", "push button"))
    preview = wait_for("the preview of the floor" + prog._seen(), lambda: next(
        (x for x in prog.windows() if x not in before and name_of(x) == "伏図印刷"), None), timeout=30)
    prog.no_message("印刷実行 on first use")
    prog.screenshot(preview, "伏図印刷 preview")
    prog.key("Escape")
    wait_for("the preview to close", lambda: preview not in prog.windows())
    prog.click(prog.control(p, "梁", "check box"))
    scale = prog.control(p, "計測数値（ｍ）", "text")
    prog.click(scale)
    prog.focus_inside(p, scale, "the measured length")
    prog.key("ctrl+a")
    prog.type("0")
    prog.click(prog.control(p, "縮 尺 確 認", "push button"))
    prog.answer("計測数値（ｍ）には線分A-Bを計測した正の数値を入力してください。", "OK")
    prog.no_message("after the refused measure")
    prog.click(scale)
    prog.focus_inside(p, scale, "the measured length")
    prog.key("ctrl+a")
    prog.type("17.54")
    prog.close_window("伏図印刷")
    prog.gone("伏図印刷")
    prog.no_message("closing 伏図印刷")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    check(find_file(prog.home, "FszMesuring.vrb"), "no FszMesuring.vrb in the program folder")
    d = read_file(prog.home, "FszMesuring.vrb")
    check(len(d) == 57, "FszMesuring.vrb holds %d bytes, not 57" % len(d))
    prog.expect(short_string(d, 4, 10) == "17.54", "the measured length kept is %r" % short_string(d, 4, 10))
    prog.expect(d[16] == 1 and d[15] == 0, "the kind flags kept are %r" % list(d[15:21]))
