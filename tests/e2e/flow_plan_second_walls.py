"""Secondary walls in 意匠部材: the project of the plan editor flow (2 × 2
bays of 6 m by 5 m, G1 and W1 on every line of 1F), then 一括拾い. Under
２次壁 the target is 壁 and the operation 配置; the estimator shows the
primary walls in the list (１次壁リスト表示) and picks W1, clicks the right face of the wall on the left grid line (its side, so
the start slides along its axis), clicks the start halfway up, drags to the
left face of the middle wall and clicks: a wall runs from axis to axis.
処理終了 and closing save 1F: ComplexFini2.vrb gains the wall (kind 5, the
type as its text), ComplexFiniGL2.vrb one node and ComplexFiniGX2.vrb its
two points."""

from flow_plan_editor import framed_project, open_editor
from vorbe2e import check, extents, f32, i32, near, read_file, short_string, text_of, wait_for

TITLE = "意匠部材"
OBJECT, POINT, NODE, VERTEX = 168, 24, 56, 44


def records(data, size):
    """The records of a counted plan file."""
    check(data is not None and len(data) >= 4, "a counted plan file is there")
    n = i32(data, 0)
    check(len(data) >= 4 + n * size, "the file holds its %d records" % n)
    return [data[4 + k * size:4 + (k + 1) * size] for k in range(n)]


def plan_extents(folder):
    """The floor's extents as the editor fits them: every point and every
    outline vertex of 1F, from the origin."""
    xs, ys = [0.0], [0.0]
    for r in records(read_file(folder, "ComplexFiniGX2.vrb"), POINT):
        x = f32(r, 8) + f32(r, 16)
        if f32(r, 8) < -5000:
            x += 10000
        xs.append(x)
        ys.append(f32(r, 12) + f32(r, 20))
    for r in records(read_file(folder, "ComplexFiniPt2.vrb"), VERTEX):
        xs.append(f32(r, 12))
        ys.append(f32(r, 16))
    return min(xs), max(xs), min(ys), max(ys)


def to_screen(box, ext, x, y):
    left, top, w, h = extents(box)
    min_x, max_x, min_y, max_y = ext
    span_x, span_y = abs(min_x) + abs(max_x), abs(min_y) + abs(max_y)
    oy = h - h // 10
    p = min((w - w // 10 - 50) / (span_x * 1000), (oy - 50) / (span_y * 1000)) * 1000
    origin_x = w // 2 + round(p * abs(min_x)) - round(p * span_x / 2)
    origin_y = h // 2 + round(p * span_y / 2) - round(p * abs(min_y))
    return left + round(x * p) + origin_x, top + origin_y - round(y * p)


def point_at(prog, box, ext, x, y):
    sx, sy = to_screen(box, ext, x, y)
    prog.xdo("mousemove", "--sync", str(sx + 3), str(sy + 3))
    prog.xdo("mousemove", "--sync", str(sx), str(sy))
    prog.idle()


def click_at(prog, box, ext, x, y):
    point_at(prog, box, ext, x, y)
    prog.xdo("click", "1")
    prog.idle()


def run(prog):
    folder = framed_project(prog)
    w = open_editor(prog)
    ext = plan_extents(folder)
    walls = [r for r in records(read_file(folder, "ComplexFini2.vrb"), OBJECT) if i32(r, 8) == 5]
    check(walls, "1F holds the W1 walls")
    before = len(records(read_file(folder, "ComplexFini2.vrb"), OBJECT))
    points = len(records(read_file(folder, "ComplexFiniGX2.vrb"), POINT))
    nodes = len(records(read_file(folder, "ComplexFiniGL2.vrb"), NODE))

    prog.click(prog.control(w, "２次壁", "push button"))
    box = prog.control(w, "伏図")
    prog.click(prog.control(w, "配置", "radio button"))
    # The project has no secondary-wall type of its own: the list shows the
    # primary walls too, and W1 is placed as a partition.
    prog.click(prog.control(w, "１次壁リスト表示", "check box"))
    wall_type = "W1[150*S>S]"
    prog.click(prog.control(w, wall_type, "list item"))

    click_at(prog, box, ext, 0.075, 2.5)   # the right face of W1 on the left line
    point_at(prog, box, ext, 0.3, 2.5)     # the start slides to halfway up
    length = prog.control(w, "均等割数", "text")
    wait_for("the distance from the axis end", lambda: text_of(length) == "2500")
    click_at(prog, box, ext, 0.3, 2.5)
    point_at(prog, box, ext, 3, 2.5)
    point_at(prog, box, ext, 5.925, 2.5)   # over the left face of the middle W1
    prog.screenshot(w, "意匠部材 ２次壁 配置 to a wall face")
    click_at(prog, box, ext, 5.925, 2.5)
    prog.no_message("placing the wall")

    prog.click(prog.control(w, "処理終了", "push button"))
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    objs = records(read_file(folder, "ComplexFini2.vrb"), OBJECT)
    check(len(objs) == before + 1, "one plan object more: %d, was %d" % (len(objs), before))
    new = objs[-1]
    check(i32(new, 8) == 5, "the new object is a wall")
    check(short_string(new, 100, 64) == wall_type, "the wall keeps its type: %r" % short_string(new, 100, 64))
    pts = records(read_file(folder, "ComplexFiniGX2.vrb"), POINT)
    check(len(pts) == points + 2, "two points more: %d, was %d" % (len(pts), points))
    xs = sorted(f32(r, 8) for r in pts[-2:])
    check(near(xs[0], 0) and near(xs[1], 6) and all(near(f32(r, 12), 2.5) for r in pts[-2:]),
          "the wall runs from axis to axis at y 2.5: %r" % [(f32(r, 8), f32(r, 12)) for r in pts[-2:]])
    gl = records(read_file(folder, "ComplexFiniGL2.vrb"), NODE)
    check(len(gl) == nodes + 1, "one node more: %d, was %d" % (len(gl), nodes))
    check(i32(gl[-1], 24) == points and i32(gl[-1], 28) == points + 1, "the node joins the two new points")
