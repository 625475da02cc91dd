"""Deleting a secondary wall in 意匠部材: 1F of a two-storey project holds
the room (0, 0)–(5, 4) split by the secondary wall S (x 2.45 … 2.55), the
secondary wall T butting into S's right face (y 1.95 … 2.05, free at
x 4) and a second walled box 10 m to the right. 部屋 makes "No.1_" left
of S and "No.2_" in the box; under ２次壁 the estimator chooses 削除,
clicks S and 削除実行, and accepts the question naming [No.1_]: S leaves
the plan, the room along it is dropped and No.2_ is traced again with its
name. T is left loose: 接着必要壁[1]; 接着 and 接着実行 carry both its ends
to the walls beyond them. After 処理終了 and closing, 1F's files hold one
room named No.2_ and T running from x 0 to x 5."""

import os
import struct

import flow_plan_rooms as rooms
from flow_plan_editor import open_editor
from flow_plan_second_walls import OBJECT, VERTEX, click_at, records
from vorbe2e import check, f32, i32, read_file, short_string

TITLE = "意匠部材"
T, W, H = 0.2, 5.0, 4.0
QUESTION = "指定された壁の抹消により図内で赤色表示される部屋と、"


def box(dx, joints=()):
    """Four RC walls round the space (dx, 0)–(dx + 5, 4); the points where
    secondary walls meet the bottom and top faces set in."""
    bottom = [(-T, -T), (W + T, -T), (W + T, 0), (W, 0)] + [(x, 0, 0) for x in reversed(joints)] + [(0, 0), (-T, 0)]
    top = [(-T, H), (0, H)] + [(x, H, 0) for x in joints] + [(W, H), (W + T, H), (W + T, H + T), (-T, H + T)]
    walls = [bottom, [(-T, 0), (0, 0), (0, H), (-T, H)], [(W, 0), (W + T, 0), (W + T, H), (W, H)], top]
    return [("W1", 0, [(p[0] + dx, p[1]) + tuple(p[2:]) for p in wall], None) for wall in walls]


def write_floor(folder):
    """1F's members (name, key, outline with joint flags, joined references)
    and the two axis points of T; the foundation empty."""
    s_outline = [(2.45, 0), (2.55, 0), (2.55, 1.95, 0), (2.55, 2.05, 0), (2.55, 4), (2.45, 4)]
    members = box(0, (2.45, 2.55)) + [("*LGS100", 8, s_outline, None),
                                       ("*LGS100", 9, [(2.55, 1.95), (4, 1.95), (4, 2.05), (2.55, 2.05)],
                                        (4, 0, 9999, 1))] + box(10)
    objects, vertices = [], []
    for name, key, outline, links in members:
        rec = bytearray(168)
        struct.pack_into("<iii", rec, 0, 0, 0, 5)
        raw = name.encode("cp932")
        rec[12] = len(raw)
        rec[13:13 + len(raw)] = raw
        struct.pack_into("<iii", rec, 28, key, 0, 1 if links else 0)
        struct.pack_into("<ii", rec, 52, len(vertices), len(vertices) + len(outline))
        struct.pack_into("<f", rec, 72, -1.0)
        struct.pack_into("<iiii", rec, 80, *(links or (9999, 9999, 9999, 9999)))
        objects.append(bytes(rec))
        for p in outline:
            v = bytearray(44)
            v[8] = p[2] if len(p) > 2 else 1
            struct.pack_into("<ff", v, 12, p[0], p[1])
            vertices.append(bytes(v))
    points = []
    for x, y in ((2.55, 2.0), (4.0, 2.0)):
        p = bytearray(24)
        struct.pack_into("<ff", p, 8, x, y)
        points.append(bytes(p))
    node = bytearray(56)  # T's axis
    struct.pack_into("<iii", node, 4, 5, 9, 0)
    struct.pack_into("<ii", node, 24, 0, 1)
    for name, recs in (("ComplexFini1.vrb", []), ("ComplexFini2.vrb", objects), ("ComplexFiniPt2.vrb", vertices),
                       ("ComplexFiniGX2.vrb", points), ("ComplexFiniGL2.vrb", [bytes(node)])):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(struct.pack("<i", len(recs)) + b"".join(recs))
    return len(objects)


def run(prog):
    folder = rooms.gridded_project(prog)
    count = write_floor(folder)
    extents = (-T, 10 + W + T, -T, H + T)
    w = open_editor(prog)
    prog.click(prog.control(w, "部屋", "push button"))
    box_ = prog.control(w, "伏図")
    click_at(prog, box_, extents, 1.2, 3.0)
    prog.control(w, "No.1_", "list item")
    click_at(prog, box_, extents, 12.5, 2.0)
    prog.control(w, "No.2_", "list item")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了 of the naming")

    prog.click(prog.control(w, "２次壁", "push button"))
    prog.click(prog.control(w, "削除", "radio button"))
    click_at(prog, box_, extents, 2.5, 3.0)
    prog.screenshot(w, "S marked for deletion")
    prog.click(prog.control(w, "削除実行", "push button"))
    prog.message("[No.1_]")  # the question names the room along S
    prog.answer(QUESTION, "はい")
    prog.control(w, "接着必要壁[1]", "check box")
    prog.screenshot(w, "S deleted, T waiting to be glued")
    prog.click(prog.control(w, "接着", "radio button"))
    prog.screenshot(w, "T's ends shown for the glue run")
    prog.click(prog.control(w, "接着実行", "push button"))
    prog.control(w, "接着必要壁", "check box")
    prog.no_message("接着実行")
    prog.click(prog.control(w, "処理終了", "push button"))
    prog.no_message("処理終了")
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    data = read_file(folder, "FiniFormRI2.vrb")
    check(data is not None and i32(data, 0) == 1, "one room in 1F's room file: %r" % (data and i32(data, 0)))
    check(short_string(data, 4 + 16, 20) == "No.2_", "the room kept its name: %r" % short_string(data, 4 + 16, 20))
    objs = records(read_file(folder, "ComplexFini2.vrb"), OBJECT)
    check(len(objs) == count - 1, "S left the plan: %d objects, were %d" % (len(objs), count))
    verts = records(read_file(folder, "ComplexFiniPt2.vrb"), VERTEX)
    glued = objs[-1]
    xs = [f32(verts[k], 12) for k in range(i32(glued, 52), i32(glued, 56))]
    check(short_string(glued, 12, 12) == "*LGS100" and min(xs) < 0.001 and max(xs) > 4.999,
          "T runs from x 0 to x 5: %r %r" % (short_string(glued, 12, 12), xs))

