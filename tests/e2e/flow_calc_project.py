"""A small project made as an estimator makes one, then calculated: the
overview with two floors above ground and their storey heights, a grid of
2 × 2 bays, the project's own specification; a footing, a pressure slab and
a foundation girder on the foundation floor, a girder, a column and a slab
on 1F, registered in リスト部 with their sizes and placed on the 伏図 plan
(footings and columns on every node, girders on every line, the slabs in
every bay); then 積算基準 → 計算開始 run to its end. The level-2 result
files hold each member by name with its count and the concrete its sizes
give."""

from flow_fsz_net import focus_in_entry
from flow_grid import enter_grid
from vorbe2e import (MAIN_TITLE, box_showing, check, choose, drag_between, focus_in_box, i32, make_specification,
                     new_project, plan_point, read_file, short_string, will_type, work_folder)

PROJECT = "積算物件確認"
will_type(PROJECT)
X_SPANS, Y_SPANS = ["6", "6"], ["5", "5"]
WIDTH, HEIGHT = 12.0, 10.0
HEIGHTS = ["3.5", "3.2"]  # 1F and 2F, SL to SL
AROUND = 12  # pixels a rectangle around the whole grid keeps beyond it

# Level-2 result records: a count, then records of 7,752 bytes with the
# member name at 31, the member count at 40 and the concrete texts of the
# hundred kinds from 44, 21 bytes apart.
LEVEL2_SIZE = 7752
OUT4_SIZE = 190960


# --- リスト部 -----------------------------------------------------------------

def register(prog, w, proposal, rest, sizes, question=None):
    """A member named in the name box showing proposal, its sizes typed into
    the size grid one after another."""
    name = box_showing(w, proposal)
    prog.click(name)
    prog.key("End")
    prog.type(rest)
    prog.key("Return")
    prog.no_message("the name %s%s and Enter" % (proposal, rest))
    prog.focus_inside(w, prog.control(w, "コピー", "combo box"), "the copy box after the name's Enter")
    prog.key("Return")
    prog.focus_inside(w, prog.control(w, "サイズ", "table"), "the size grid after Enter in the empty copy box")
    for size in sizes:
        prog.type(size)
        prog.key("Return")
    if question:
        prog.answer(*question)
    prog.no_message("the sizes of %s%s" % (proposal, rest))
    prog.screenshot(w, "リスト部 " + proposal + rest)


def enter_lists(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "リスト部", "push button"))
    w = prog.window("リスト部", prefix=True)
    title = w.get_name()
    # x, y, the base height, no slope, the base bottom 1.5 m below SL
    register(prog, w, "F", "1", ["2", "2", "0.5", "0", "-1.5"])
    prog.click(prog.tab(w, "耐圧版"))
    register(prog, w, "FS", "1", ["0.4"], ("モチアミ配筋ですか？", "いいえ"))
    prog.click(prog.tab(w, "梁"))
    register(prog, w, "FG", "1", ["0.4", "0.9"])
    prog.click(prog.control(w, "上階", "push button"))
    register(prog, w, "G", "1", ["0.35", "0.7"])
    prog.click(prog.tab(w, "柱"))
    register(prog, w, "C", "1", ["0.6", "0.6"])
    prog.click(prog.tab(w, "スラブ"))
    register(prog, w, "S", "1", ["0.15"], ("モチアミ配筋ですか？", "いいえ"))
    prog.close_window(title)
    prog.no_message("closing リスト部")
    prog.gone(title)


# --- 伏図 -------------------------------------------------------------------

def name_all(prog, w, plan, proposal, rest, over=False):
    """名称 and a rectangle around the whole grid, which picks every node,
    line or bay of the layer; the name typed after the proposal, or over
    whatever the name box proposes."""
    prog.click(prog.control(w, "名称", "push button"))
    (x1, y1), (x2, y2) = plan_point(plan, 0, HEIGHT, WIDTH, HEIGHT), plan_point(plan, WIDTH, 0, WIDTH, HEIGHT)
    drag_between(prog, (x1 - AROUND, y1 - AROUND), (x2 + AROUND, y2 + AROUND))
    if over:
        focus_in_entry(prog, w)
        prog.key("ctrl+a")
    else:
        focus_in_box(prog, w, proposal)
    prog.type(rest)
    prog.key("Return")
    prog.no_message("naming %s%s on the whole grid" % ("" if over else proposal, rest))


def enter_plan(prog):
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "伏図", "push button"))
    title = "伏図作成  (%s)" % PROJECT
    w = prog.window(title)
    plan = prog.control(w, "伏図")
    name_all(prog, w, plan, "F", "1")  # footings on the foundation floor
    choose(prog, w, "基礎・柱", 1)  # 梁
    name_all(prog, w, plan, "", "FG1", over=True)
    choose(prog, w, "梁", 2)  # 耐圧版
    name_all(prog, w, plan, "", "FS1", over=True)
    choose(prog, w, "基礎", -1)  # 1F, which has no pressure slabs: the layer goes back to 基礎・柱
    choose(prog, w, "基礎・柱", 1)  # 梁
    name_all(prog, w, plan, "", "G1", over=True)
    choose(prog, w, "梁", -1)  # 基礎・柱
    name_all(prog, w, plan, "", "C1", over=True)
    choose(prog, w, "基礎・柱", 4)  # スラブ
    name_all(prog, w, plan, "S", "1")
    prog.screenshot(w, "伏図 after the members")
    prog.close_window(title)
    prog.no_message("closing 伏図")
    prog.gone(title)


# --- 積算基準 -----------------------------------------------------------------

def calculate(prog, before_start=None):
    """積算基準 and 計算開始; before_start(prog, window) sets the menu first."""
    main = prog.window(MAIN_TITLE, prefix=True)
    prog.click(prog.control(main, "積算基準", "push button"))
    title = "積算基準メニュー  (" + PROJECT + ")"
    w = prog.window(title)
    prog.no_message("opening 積算基準")
    if before_start:
        before_start(prog, w)
    prog.click(prog.control(w, "計算開始", "push button"))
    prog.answer("計算が終了しました", "OK", timeout=60)
    prog.no_message("after the run")
    prog.screenshot(w, title + " after the run")
    prog.close_window(title)
    prog.no_message("closing 積算基準")
    prog.gone(title)


def level2(folder, name):
    """The records of a level-2 result file: (member name, member count,
    concrete texts that are not empty)."""
    data = read_file(folder, name)
    check(len(data) >= 4, "%s has %d bytes, not even a count" % (name, len(data)))
    n = i32(data, 0)
    check(len(data) == 4 + n * LEVEL2_SIZE, "%s has %d bytes for %d records" % (name, len(data), n))
    out = []
    for k in range(n):
        at = 4 + k * LEVEL2_SIZE
        conc = [short_string(data, at + 44 + 21 * i, 20).strip() for i in range(100)]
        out.append((short_string(data, at + 31, 6), i32(data, at + 40), [c for c in conc if c]))
    return out


def total(texts):
    """The sum of the concrete texts, or None when one is not a number."""
    try:
        return sum(float(t) for t in texts)
    except ValueError:
        return None


def each(count, volume):
    """The concrete of count members of one volume, each rounded to 0.01 m3
    as the run's texts are."""
    return count * round(volume + 1e-9, 2)


# (file, member, members placed, concrete m3 its sizes give). Slabs
# lie between the girders' faces; the base columns stand from the footing
# tops 1 m below SL up to the foundation girders' top at SL; the columns
# take the whole storey.
RESULTS = [
    ("F-Level2_1.vrb", "F1", 9, each(9, 2 * 2 * 0.5)),
    ("BC-Level2_1.vrb", "C1", 9, each(9, 0.6 * 0.6 * 1.0)),
    ("R-Level2_1.vrb", "FS1", 4, each(4, (6 - 0.4) * (5 - 0.4) * 0.4)),
    ("C-Level2_2.vrb", "C1", 9, each(9, 0.6 * 0.6 * 3.5)),
    ("S-Level2_2.vrb", "S1", 4, each(4, (6 - 0.35) * (5 - 0.35) * 0.15)),
    ("FG-Level2_1.vrb", "FG1", 12, each(6, 0.4 * 0.9 * 5.4) + each(6, 0.4 * 0.9 * 4.4)),
    ("G-Level2_2.vrb", "G1", 12, each(6, 0.35 * 0.7 * 5.4) + each(6, 0.35 * 0.7 * 4.4)),
]


def check_results(prog, folder):
    for name, member, placed, concrete in RESULTS:
        try:
            records = level2(folder, name)
        except AssertionError as e:
            prog.expect(False, str(e))
            continue
        found = [r for r in records if r[0] == member]
        if not prog.expect(found, "%s holds no %s (it holds %s)" % (name, member, [r[0] for r in records])):
            continue
        _, count, conc = found[0]
        prog.expect(count == placed, "%s: %s counts %d members, not %d" % (name, member, count, placed))
        got = total(conc)
        prog.expect(got is not None and abs(got - concrete) < 0.005, "%s: the concrete of %s reads %r, not %.2f"
                    % (name, member, [c for c in conc if c != "0.00"], concrete))
    out4 = read_file(folder, "ResultOut4.vrb")
    prog.expect(len(out4) == OUT4_SIZE, "ResultOut4.vrb has %d bytes, not %d" % (len(out4), OUT4_SIZE))


def run(prog):
    prog.start()
    new_project(prog, PROJECT, "2", HEIGHTS)
    enter_grid(prog, X_SPANS, Y_SPANS)
    make_specification(prog, PROJECT)
    enter_lists(prog)
    enter_plan(prog)
    calculate(prog)
    check_results(prog, work_folder(prog))
