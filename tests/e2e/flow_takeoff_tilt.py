"""意匠積算's tilt correction of a drawing image as an estimator does it: the
image "plan.jpg" is chosen and calibrated (400 pixels are 8 m); 壁紙Ad is
ticked and the tilt chosen, the tilt line drawn with two clicks, the blue
point clicked beside its end; the turn is kept and no size adjustment
follows. The turned picture is written as "AJ-plan.jpg", which replaces the
underlay with its scale; closing saves it so."""

import os

from flow_takeoff_room import open_takeoff
from flow_takeoff_underlay import calibrate, choose_first_image, plan_click, records
from vorbe2e import check, find_file, new_project, read_file, will_type, work_folder
from vorbe2e import write_picture

PROJECT = "傾き調整確認"
TITLE = "意匠積算"
PICTURE = "plan.jpg"
will_type(PROJECT)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    work = work_folder(prog)
    write_picture(os.path.join(work, PICTURE), 800, 600)

    w = open_takeoff(prog)
    box = choose_first_image(prog, w)
    calibrate(prog, box)

    prog.click(prog.control(w, "壁紙Ad", "check box"))
    prog.answer("壁紙の傾きを調整しますか？", "はい")
    prog.answer("傾き基準線を引いてください。", "OK")
    plan_click(prog, box, 100, 100)
    plan_click(prog, box, 500, 100)
    prog.answer("壁紙の傾きを調整しますか？", "はい")
    plan_click(prog, box, 480, 120)
    prog.answer("表示中の青が赤点に重なる", "はい")
    prog.answer("この傾き調整された壁紙を作業原図壁紙としますか？", "はい")
    prog.answer("引き続き壁紙のサイズ調整を行いますか？", "いいえ")
    prog.no_message("the turned picture kept")
    check(find_file(work, "AJ-plan.jpg"), "no AJ-plan.jpg was written into %s" % work)
    prog.control(w, "*AJ-plan.jpg", "combo box")
    prog.screenshot(w, TITLE + " turned")

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
    underlays = records(read_file(work, "ComplexformulaWallPaper2.vrb"), 140)
    names = [u[1:1 + u[0]].decode("cp932") for u in underlays]
    check(names == ["AJ-plan.jpg"], "the underlays are %r" % names)
