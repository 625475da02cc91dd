"""伏図 コピ-: a footing and a foundation girder named on the foundation
floor, then on 1F the copy panel opened, the foundation chosen from its
floor list with the keyboard and copied; the names arrive converted (C1, G1)
in the first floor's file."""

from flow_framing import choose, focus_in_box, plan_point
from flow_grid import enter_grid
from vorbe2e import check, find_file, new_project, read_file, will_type, work_folder

PROJECT = "伏図コピー確認"
will_type(PROJECT)
TITLE = "伏図作成  (%s)" % PROJECT


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    enter_grid(prog)
    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.click(prog.control(main, "伏図", "push button"))
    w = prog.window(TITLE)
    plan = prog.control(w, "伏図")

    prog.click(prog.control(w, "名称", "push button"))
    prog.click_at(*plan_point(prog, plan, 0, 0))
    focus_in_box(prog, w, "F")
    prog.type("1")
    prog.key("Return")
    choose(prog, w, "基礎・柱", 1)  # 梁
    prog.click(prog.control(w, "名称", "push button"))
    prog.click_at(*plan_point(prog, plan, 3, 0))
    focus_in_box(prog, w, "FG")
    prog.type("1")
    prog.key("Return")
    prog.no_message("naming on the foundation")
    choose(prog, w, "基礎", -1)  # 1F

    prog.click(prog.control(w, "コピ-", "push button"))
    prog.control(w, "コピー階")
    prog.screenshot(w, "伏図コピー")
    prog.key("End")  # 基礎, the last floor of the list
    prog.click(prog.control(w, "実    行", "push button"))
    prog.no_message("copying the foundation")
    prog.click(prog.control(w, "キャンセル", "push button"))

    prog.close_window(TITLE)
    prog.no_message("closing 伏図")
    prog.gone(TITLE)
    folder = work_folder(prog)
    check(find_file(folder, "Fsz2.vrb"), "no Fsz2.vrb after the copy")
    f2 = read_file(folder, "Fsz2.vrb")
    for name in (b"C1", b"G1"):
        prog.expect(bytes([len(name)]) + name in f2, "Fsz2.vrb holds no %s" % name.decode())
    prog.expect(b"\x03FG1" not in f2, "Fsz2.vrb still holds the foundation girder name FG1")
