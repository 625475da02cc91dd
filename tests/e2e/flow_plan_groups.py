"""意匠部材's saved plan, its member groups and its material master: the
two-storey project of the plan editor flow is opened through 一括拾い and
closed; opened and closed once more, every file of the work folder is as
it was, byte for byte. 鉄骨系 opens the steel panel, whose マスタ shows the
material master beside the plan: a price typed over the first material's
shows as typed, and "EMMaster.vrb" is never written. Then a right click on
a wall of 1F/2S opens the plan's popup: 部材名称表示 ticks the name
condition, and グループ化 on the next right click makes every member of that
kind and name green, which the saved plan holds in the colour word of its
members."""

import os
import struct

from flow_plan_editor import framed_project, open_editor
from vorbe2e import check, extents, f32, i32, read_file, text_of, wait_for, will_type

will_type("1234.5")
TITLE = "意匠部材"
GROUPED = 65280
OBJECT, VERTEX, POINT = 168, 44, 24  # record sizes of ComplexFini2, ComplexFiniPt2, ComplexFiniGX2


def records(data, size):
    n = i32(data, 0)
    return [data[4 + k * size:4 + (k + 1) * size] for k in range(n)]


def name_at(rec, at):
    return rec[at + 1:at + 1 + rec[at]].decode("cp932")


def folder_files(folder):
    out = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                out[name] = f.read()
    return out


def close_editor(prog):
    prog.close_window(TITLE)
    prog.no_message("closing " + TITLE)
    prog.gone(TITLE)


def wall_point(prog, w, folder):
    """The screen point in the middle of floor entry 2's first named wall,
    fitted as the editor fits the floor (its points and member outlines)
    into the plan box, and a point a little along the wall."""
    objects = records(read_file(folder, "ComplexFini2.vrb"), OBJECT)
    vertices = records(read_file(folder, "ComplexFiniPt2.vrb"), VERTEX)
    points = records(read_file(folder, "ComplexFiniGX2.vrb"), POINT)
    xs, ys = [0.0], [0.0]
    for p in points:
        x = f32(p, 8) + f32(p, 16)
        xs.append(x + 10000 if f32(p, 8) < -5000 else x)
        ys.append(f32(p, 12) + f32(p, 20))
    for o in objects:
        for k in range(max(i32(o, 52), 0), min(i32(o, 56), len(vertices))):
            xs.append(f32(vertices[k], 12))
            ys.append(f32(vertices[k], 16))
    span_x, span_y = abs(min(xs)) + abs(max(xs)), abs(min(ys)) + abs(max(ys))
    left, top, bw, bh = extents(prog.control(w, "伏図"))
    oy = bh - bh // 10
    scale = min((bw - bw // 10 - 50) / (span_x * 1000), (oy - 50) / (span_y * 1000))
    p = scale * 1000
    origin_x = bw // 2 + round(p * abs(min(xs))) - round(p * span_x / 2)
    origin_y = bh // 2 + round(p * span_y / 2) - round(p * abs(min(ys)))
    walls = [o for o in objects if i32(o, 8) == 5 and o[12] > 0 and i32(o, 4) != -1]
    wall = next((o for o in walls if i32(o, 56) - i32(o, 52) == 4), walls[0])
    corners = vertices[i32(wall, 52):i32(wall, 56)]
    cx = sum(f32(v, 12) for v in corners) / len(corners)
    cy = sum(f32(v, 16) for v in corners) / len(corners)
    # A second point 10 pixels along the wall: two right clicks on one
    # spot in quick succession make a double click, which opens no popup.
    along_x = max(f32(v, 12) for v in corners) - min(f32(v, 12) for v in corners) > \
        max(f32(v, 16) for v in corners) - min(f32(v, 16) for v in corners)
    x, y = left + origin_x + round(cx * p), top + origin_y - round(cy * p)
    return (x, y), (x + 10, y) if along_x else (x, y - 10)


# The popup's items from the top, as the keyboard walks them (the disabled
# 切り取り and 貼り付け and the separators are passed over).
POPUP_ITEMS = ["部材名称表示", "高さ情報表示", "同一通り（Red Line）", "グループ化  [↑And条件]", "グループ解除",
               "断面確認（現階）", "断面確認（全階）"]


def choose_in_popup(prog, at, caption):
    """A right click at the screen point opens the plan's popup; the item
    is chosen with the arrow keys and Return."""
    prog.click_at(*at, button=3)
    prog.key(*(["Down"] * (POPUP_ITEMS.index(caption) + 1)), "Return")


def run(prog):
    folder = framed_project(prog)
    # A material master kept outside the program, in the work folder.
    material = bytearray(136)
    for at, text in ((0, "RW25"), (95, "m2"), (102, "耐火被覆".encode("cp932"))):
        raw = text.encode("ascii") if isinstance(text, str) else text
        material[at] = len(raw)
        material[at + 1:at + 1 + len(raw)] = raw
    struct.pack_into("<q", material, 128, 35000000)
    master = struct.pack("<i", 1) + bytes(material)
    with open(os.path.join(folder, "EMMaster.vrb"), "wb") as f:
        f.write(master)

    # The saved plan reloads equal: open and close change nothing more.
    open_editor(prog)
    close_editor(prog)
    saved = folder_files(folder)
    open_editor(prog)
    close_editor(prog)
    again = folder_files(folder)
    changed = sorted(n for n in set(saved) | set(again) if saved.get(n) != again.get(n))
    check(not changed, "reopening and closing 意匠部材 changed %s" % changed)

    # A mode switch clears the group marks: the steel panel comes first.
    w = open_editor(prog)
    # The steel panel's master beside the plan; a price typed over.
    prog.click(prog.control(w, "鉄骨系", "push button"))
    box = prog.control(w, "マスタ", "check box")
    x, y, _, h = extents(box)
    prog.click_at(x + 8, y + h // 2)
    grid = prog.control(w, "マスタ", "table")
    price = prog.cell(grid, 1, 6)
    check(text_of(price).strip() == "3500", "the first material's price reads %r" % text_of(price))
    # A click puts the cursor on the row's first entry; the price is five
    # cells to the right.
    prog.click(price)
    for _ in range(5):
        prog.key("Right")
    prog.type("1234.5")
    prog.key("Return")
    wait_for("the price to show 1234.5", lambda: text_of(prog.cell(grid, 1, 6)).strip() == "1234.5")
    prog.screenshot(w, "意匠部材 material master")
    prog.click(prog.control(w, "処理終了", "push button", index=1))  # the steel panel's
    close_editor(prog)
    check(read_file(folder, "EMMaster.vrb") == master, "EMMaster.vrb was written")

    # Leaving the steel panel leaves the group items disabled: a fresh
    # opening has them.
    w = open_editor(prog)
    # The popup: names compared, then the members like the wall grouped.
    at, along = wall_point(prog, w, folder)
    choose_in_popup(prog, at, "部材名称表示")
    choose_in_popup(prog, along, "グループ化  [↑And条件]")
    prog.screenshot(w, "意匠部材 grouped walls")

    close_editor(prog)

    objects = records(read_file(folder, "ComplexFini2.vrb"), OBJECT)
    grouped = [o for o in objects if i32(o, 48) == GROUPED]
    check(len(grouped) >= 2, "%d members of 1F/2S are grouped, not two or more" % len(grouped))
    kinds = {(i32(o, 8), name_at(o, 12)) for o in grouped}
    check(len(kinds) == 1, "the group mixes kinds or names: %s" % sorted(kinds))
    kind = next(iter(kinds))
    alike = [o for o in objects if (i32(o, 8), name_at(o, 12)) == kind]
    check(len(alike) == len(grouped), "%d of the %d members %s are grouped" % (len(grouped), len(alike), kind))
    check(all(i32(o, 48) in (0, GROUPED) for o in objects), "a member of another colour was saved")
