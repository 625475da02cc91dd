"""Beams and openings in an individual room: a project of two storeys with
its grid, a 300 × 600 girder G1 and a 150 wall W1 on 1F in リスト部 and the
fitting D1 in the fittings register; in 意匠部材 a 4 × 3 room 事務室 (C.H. 3)
is typed, registered and opened again from the room list. 【壁】 lays W1 on
the bottom line; 【梁】 with St_B[300x600] lays a beam across the room where
the pointer is; 【開口】 with D1 puts the fitting on the bottom wall line (a
click selects the line, the next one places it); 登録 and closing write the
beam (chain 2500) into FiniFormGB2.vrb, the room's opening into
FiniFormFx2.vrb and its placed opening (second word 1) into FixAll2.vrb."""

import flow_plan_rooms as rooms
from flow_calc_project import HEIGHTS, PROJECT, X_SPANS, Y_SPANS, register
from flow_grid import enter_grid
from flow_plan_rooms import ROOM, open_editor
from flow_tategu import enter_fittings
from vorbe2e import (MAIN_TITLE, check, extents, f32, i32, new_project, read_file, short_string, text_of,
                     wait_for, will_type, work_folder)

TITLE = "意匠部材"
will_type(PROJECT, ROOM, "-4/2.5")


def enter_girder(prog):
    """FG1 on the foundation, then G1 of 0.3 × 0.6 and the wall W1 of 0.15
    on 1F."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "リスト部", "push button"))
    w = prog.window("リスト部", prefix=True)
    title = w.get_name()
    prog.click(prog.tab(w, "梁"))
    register(prog, w, "FG", "1", ["0.4", "0.9"])
    prog.click(prog.control(w, "上階", "push button"))
    register(prog, w, "G", "1", ["0.3", "0.6"])
    prog.click(prog.tab(w, "壁"))
    register(prog, w, "W", "1", ["0.15", "0.15"])
    prog.close_window(title)
    prog.no_message("closing リスト部")
    prog.gone(title)


def room_point(box, x, y):
    """The screen point of metre (x, y) on the room view: the approximate
    frame of 10 × 10 m and a metre of margin round it fill the box, the
    frame's centre (5, 5) at the box's centre."""
    bx, by, bw, bh = extents(box)
    scale = min(bw / 12000.0, bh / 12000.0) * 1000
    return bx + bw // 2 + round((x - 5) * scale), by + bh // 2 - round((y - 5) * scale)


def pick(prog, w, item):
    prog.click(prog.control(w, item, "list item"))


def run(prog):
    prog.start()
    new_project(prog, PROJECT, "2", HEIGHTS)
    enter_grid(prog, X_SPANS, Y_SPANS)
    folder = work_folder(prog)
    enter_girder(prog)
    enter_fittings(prog, full=False)

    w = open_editor(prog)
    rooms.type_room(prog, w)
    rooms.register_room(prog, w, ch="3")  # in a storey of 3.5 m a 600 deep girder hangs 0.1 m below

    # Opened again from the list.
    rooms.reopen_room(prog, w)

    # 【壁】: W1 on the bottom line, structure-based: the room line moves
    # half the wall (75 mm) into the room.
    box = prog.control(w, "伏図")
    prog.click(prog.control(w, "【壁】", "radio button"))
    pick(prog, w, "W1[150*S>S]")
    bx, by = room_point(box, 4.5, 3.5)
    prog.click_at(bx, by)
    prog.no_message("laying the wall")

    # 【梁】: the girder's size; the pointer at the room's middle previews
    # the beam along the first room line, the click places it.
    prog.click(prog.control(w, "【梁】", "radio button"))
    prog.no_message("【梁】 in a named room")
    pick(prog, w, "St_B[300x600]")
    check(text_of(prog.control(w, "腰高・丸め(mm)", "text")) == "50", "Edit30 reads 50 for beams")
    prog.screenshot(w, "room panel in 梁")
    mx, my = room_point(box, 5, 5)
    prog.click_at(mx, my)
    prog.no_message("placing the beam")
    prog.screenshot(w, "beam placed")

    # 【開口】: D1 on the bottom wall line (y 3.575).
    prog.click(prog.control(w, "【開口】", "radio button"))
    pick(prog, w, "D1[0.900x2.100]☆")  # its shape code "01" is not the plain "1"
    prog.screenshot(w, "room panel in 開口")
    lx, ly = room_point(box, 4.5, 3.575)
    prog.click_at(lx, ly)
    prog.click_at(lx + 2, ly + 3)
    prog.no_message("placing the opening")
    prog.screenshot(w, "opening placed")

    prog.click(prog.control(w, "登録", "push button"))
    prog.no_message("登録 with the beam and the opening")
    rooms.end_room_mode(prog, w)
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    beams = read_file(folder, "FiniFormGB2.vrb")
    check(beams is not None and i32(beams, 0) == 4 and len(beams) == 4 + 4 * 52,
          "FiniFormGB2.vrb holds one beam of four points (%s bytes)" % (None if beams is None else len(beams)))
    chains = [i32(beams, 4 + 52 * k + 16) for k in range(4)]
    check(chains == [2500] * 4, "the beam's chain is %r" % chains)
    # The faces 0.3 apart either side of the pointer (a pixel is about 12 mm).
    ys = sorted({round(f32(beams, 4 + 52 * k + 32), 3) for k in range(4)})
    check(len(ys) == 2 and abs(ys[1] - ys[0] - 0.3) < 0.001 and abs(ys[0] + ys[1] - 10) < 0.05,
          "the beam's faces lie at %r" % ys)
    xs = sorted({round(f32(beams, 4 + 52 * k + 28), 3) for k in range(4)})
    check(xs == [3, 7], "the beam runs wall to wall: %r" % xs)
    check(abs(f32(beams, 4 + 44) - 0.1) < 1e-4, "the beam hangs %r below the ceiling" % f32(beams, 4 + 44))

    openings = read_file(folder, "FiniFormFx2.vrb")
    check(openings is not None and i32(openings, 0) == 1 and len(openings) == 4 + 48,
          "FiniFormFx2.vrb holds one opening (%s bytes)" % (None if openings is None else len(openings)))
    check(i32(openings, 4 + 8) == 0 and i32(openings, 4 + 12) == 0,
          "the opening sits on line %d, placed opening %d" % (i32(openings, 4 + 8), i32(openings, 4 + 12)))
    placed = read_file(folder, "FixAll2.vrb")
    check(placed is not None and i32(placed, 0) == 1 and len(placed) == 4 + 72,
          "FixAll2.vrb holds one placed opening (%s bytes)" % (None if placed is None else len(placed)))
    check(i32(placed, 4 + 4) == 1, "its second word is %d" % i32(placed, 4 + 4))
    check(short_string(placed, 4 + 8, 12) == "D1", "its name is %r" % short_string(placed, 4 + 8, 12))
    check(i32(placed, 4 + 24) == 2, "its kind is %d (掃出)" % i32(placed, 4 + 24))
