"""意匠積算 at the size it opens with on a 1280 x 1024 screen, over a
registered underlay with 芯線組 ON: on every tab, with ﾏｽﾀ closed and open,
the window keeps to the screen, the room column and the left tool column
lie inside it; the splitter right of the tool column narrows it by the
drag and the plan takes the room, and widens it again; Help opens the help pane, ﾏﾆｭｱﾙ the pane with the manuals of
the program folder. The window closes without a message."""

import os

from flow_takeoff_openings import FRAME, open_on_underlay, project_on_underlay
from vorbe2e import descendants, drag_between, extents, name_of, role_of, showing, wait_for, will_type

PROJECT = "配置確認"
FOLDER = "配置物件"
TITLE = "意匠積算"
will_type(PROJECT, FOLDER)

TABS = ("内部", "外部", "軸関連", "外構", "建具", "断熱他")


def tab_of(win, caption):
    """The page tab whose caption begins with caption (the tabs show their
    room counts after it)."""
    return wait_for("the tab %r" % caption, lambda: next(
        (o for o in descendants(win, cells=False, shown=True)
         if role_of(o) == "page tab" and name_of(o).strip().startswith(caption) and showing(o)), None))


def inside(prog, win, obj, what):
    x, y, w, h = extents(obj)
    wx, wy, ww, wh = extents(win)
    prog.expect(w > 0 and h > 0 and x >= wx and y >= wy and x + w <= wx + ww and y + h <= wy + wh,
                "%s lies at %r, outside the window at %r" % (what, (x, y, w, h), (wx, wy, ww, wh)))


def fits(prog, w, what):
    _, _, ww, wh = extents(w)
    prog.expect(ww <= 1280 and wh <= 1024, "%s: the window is %d x %d" % (what, ww, wh))
    for name, role in (("部屋・場所", "table"), ("共通仕上表の部屋", "list"), ("ツール欄", None)):
        inside(prog, w, prog.control(w, name, role), "%s: %s" % (what, name))


def run(prog):
    project_on_underlay(prog, PROJECT, FOLDER, FRAME)
    share = prog.home
    for name in ("操作マニュアル.pdf", "旧_マニュアル.pdf", "readme.txt"):
        with open(os.path.join(share, name), "wb") as f:
            f.write(b"%PDF-1.4\n")
    w = open_on_underlay(prog)
    master = prog.control(w, "ﾏｽﾀ", "check box")
    for caption in TABS:
        prog.click(tab_of(w, caption))
        on = prog.find(w, "ON", "radio button")
        if on is not None and caption != "建具":
            prog.click(on)
        fits(prog, w, caption)
        prog.screenshot(w, TITLE + "_" + caption)
        prog.click(master)
        prog.control(w, "複合材料")
        fits(prog, w, caption + " with ﾏｽﾀ")
        prog.screenshot(w, TITLE + "_" + caption + "_ﾏｽﾀ")
        prog.click(master)
        prog.no_message(caption)

    # The splitter right of the tool column: 60 pixels to the left, the plan
    # takes them; back to the right, the column takes them again and no
    # more than the window spares (it is full at its opening size).
    prog.click(tab_of(w, "内部"))
    column = prog.control(w, "ツール欄")
    _, _, before, _ = extents(column)
    for travel, least, most in ((-60, before - 60, before - 60), (80, before, before + 2)):
        bar = prog.control(w, "ツール欄の幅")
        x, y, bw, bh = extents(bar)
        drag_between(prog, (x + bw // 2, y + bh // 2), (x + bw // 2 + travel, y + bh // 2))
        prog.idle()
        _, _, after, _ = extents(column)
        prog.expect(least <= after <= most, "the tool column is %d wide after a drag by %d, was %d" % (
            after, travel, before))
        prog.click(master)
        fits(prog, w, "the tool column dragged by %d with ﾏｽﾀ" % travel)
        prog.screenshot(w, TITLE + "_ツール欄%+d_ﾏｽﾀ" % travel)
        prog.click(master)

    # The bar beside the plan widens the master panel by its drag; the bar
    # above the plan lowers the elevation 立面 shows.
    for box, bar_name, travel in (("ﾏｽﾀ", "マスタ・ヘルプ欄の幅", (-60, 0)), ("立面", "立面図の高さ", (0, -30))):
        prog.click(prog.control(w, box, "check box"))
        bar = prog.control(w, bar_name)
        x, y, bw, bh = extents(bar)
        drag_between(prog, (x + bw // 2, y + bh // 2), (x + bw // 2 + travel[0], y + bh // 2 + travel[1]))
        prog.idle()
        wait_for(lambda: "%s to stand at %r after a drag by %r; it is at %r" % (
            bar_name, (x + travel[0], y + travel[1]), travel, extents(bar)[:2]),
            lambda: tuple(extents(bar)[:2]) == (x + travel[0], y + travel[1]))
        fits(prog, w, "%s dragged" % bar_name)
        prog.screenshot(w, TITLE + "_" + box + "_幅")
        prog.click(prog.control(w, box, "check box"))
        prog.no_message(bar_name)

    # Help opens the pane; the manual's start page is missing, which is
    # said. ﾏﾆｭｱﾙ opens it with the manuals of the program folder.
    prog.click(prog.control(w, "Help", "check box"))
    prog.answer("Manual/Chapter/index.html", "OK")
    fits(prog, w, "the help pane")
    prog.screenshot(w, TITLE + "_ヘルプ")
    prog.click(prog.control(w, "Help", "check box"))
    prog.click(prog.control(w, "ﾏﾆｭｱﾙ", "check box"))
    manuals = prog.control(w, "表示マニュアル選択", "combo box")
    inside(prog, w, manuals, "the manual list")
    fits(prog, w, "the manual pane")
    prog.click(manuals)
    prog.control(w, "操作マニュアル.pdf", "list item")
    prog.expect(prog.find(w, "旧_マニュアル.pdf", "list item") is None, "a manual with _ is listed")
    prog.key("Escape")
    prog.screenshot(w, TITLE + "_ﾏﾆｭｱﾙ")
    prog.click(prog.control(w, "ﾏﾆｭｱﾙ", "check box"))

    prog.close_window(TITLE)
    prog.gone(TITLE)
    prog.no_message("closing " + TITLE)
