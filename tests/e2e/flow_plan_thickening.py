"""A girder thickened in 意匠部材 with the mouse and the keys: the project of
the plan editor flow (a girder G1, a wall and a slab on every line and bay
of 1F), then 一括拾い. 梁増打: a click on the girder of line Y2 opens its
section, its detail box and the span bar below them; a click on the left
side of the girder's cross-section in the detail box takes that side and
puts the focus in "W =", where 100 and Return give the added width; the
focus goes on to 始点 in the span bar: 0 and Return, then 終点: a length
past the girder, which ends at the girder's end; OK stores the thickening.
処理終了 and closing save it: ComplexFiniMashiconG2.vrb holds exactly one
record of 1,704 bytes, on G1."""

from flow_plan_editor import framed_project, open_editor
from flow_plan_openings import pixels_of, plan_pixel
from vorbe2e import check, extents, i32, read_file, short_string, wait_for

TITLE = "意匠部材"
RECORD = 1704
YELLOW = (255, 255, 0)  # the girder's cross-section in the detail box
RED = (255, 0, 0)


def cross_section(prog, box):
    """Screen left, top and bottom of the yellow cross-section in the box."""
    x, y, w, h, colour = pixels_of(prog, box)
    for px in range(w):
        rows = [py for py in range(h) if colour(px, py) == YELLOW]
        if rows:
            return x + px, y + rows[0], y + rows[-1]
    return None


def red_in(prog, box):
    _, _, w, h, colour = pixels_of(prog, box)
    return any(colour(px, py) == RED for py in range(h) for px in range(w))


def run(prog):
    folder = framed_project(prog)
    w = open_editor(prog)
    plan = prog.control(w, "伏図")

    prog.click(prog.control(w, "梁増打", "push button"))
    prog.click_at(*plan_pixel(plan, 3, 5))
    detail = prog.control(w, "詳細")
    wait_for("the girder's detail box", lambda: extents(detail)[2] == 180)
    start = prog.control(w, "始点", "text")
    wait_for("the span bar", lambda: extents(start)[3] > 0)
    left, top, bottom = wait_for("the girder's cross-section", lambda: cross_section(prog, detail))

    # The left side of the cross-section, marked red under the pointer.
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
    prog.no_message("the added width")
    prog.focus_is(w, "始点")
    prog.type("0")
    prog.key("Return")
    prog.focus_is(w, "終点")
    prog.type("99999")
    prog.key("Return")
    prog.no_message("the span")
    prog.screenshot(w, "意匠部材 梁増打 with the span bar")
    prog.click(prog.control(w, "OK", "push button"))
    prog.no_message("OK")
    prog.click(prog.control(w, "処理終了", "push button"))

    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)

    data = read_file(folder, "ComplexFiniMashiconG2.vrb")
    check(data is not None, "ComplexFiniMashiconG2.vrb was not written")
    check(len(data) == 4 + RECORD and i32(data, 0) == 1,
          "ComplexFiniMashiconG2.vrb has %d bytes and count %d, not one %d-byte record" % (
              len(data), i32(data, 0) if len(data) >= 4 else -1, RECORD))
    name = short_string(data, 4 + 16, 12)
    prog.expect(name == "G1", "the thickening is on %r, not G1" % name)
