"""物件複写: a saved project picked in the source tree, a new folder name
typed, 物件複写 confirmed; the new folder holds the project's files."""

import filecmp
import os

from vorbe2e import check, find_file, new_project, save_as, text_of, will_type

PROJECT = "複写元"
will_type(PROJECT)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    save_as(prog, "ProjectA")
    source, target = os.path.join(prog.home, "ProjectA"), os.path.join(prog.home, "ProjectB")
    check(find_file(source, "物件名.Txt"), "名前を付けて保存 made no project in " + source)

    main = prog.window("VorbFN(意匠積算)", prefix=True)
    prog.menu(main, "ﾌｧｲﾙ(F)", "物件複写")
    w = prog.window("物件複写")
    prog.click(prog.reveal(prog.control(w, "複写する物件を選択して下さい。", "tree"), source))
    name = prog.control(w, "複写先のﾌｫﾙﾀﾞｰ名", "text")
    prog.expect(text_of(name) == "ProjectA", "物件複写: the new folder name proposed is %r" % text_of(name))
    prog.click(name)
    prog.key("ctrl+a")
    prog.type("ProjectB")
    prog.click(prog.control(w, "物件複写", "push button"))
    prog.answer("物件複写を実行してよろしいですか。", "はい")
    prog.no_message("物件複写")
    prog.click(prog.control(w, "ｷｬﾝｾﾙ", "push button"))
    prog.gone("物件複写")

    check(os.path.isdir(target), "物件複写 made no folder " + target)
    files = sorted(n for n in os.listdir(source) if os.path.isfile(os.path.join(source, n)))
    prog.expect(sorted(os.listdir(target)) == files, "ProjectB holds %s, not %s" % (sorted(os.listdir(target)), files))
    _, mismatch, errors = filecmp.cmpfiles(source, target, files, shallow=False)
    prog.expect(not mismatch and not errors, "ProjectB's copies differ: %s" % (mismatch + errors))
