"""物件複写: a saved project picked in the source tree, a new folder name
typed, 物件複写 confirmed; the new folder holds the project's files."""

import filecmp
import os

from vorbe2e import check, copy_project, find_file, new_project, save_as, will_type

PROJECT = "複写元"
will_type(PROJECT)


def run(prog):
    prog.start()
    new_project(prog, PROJECT)
    save_as(prog, "ProjectA")
    source, target = os.path.join(prog.home, "ProjectA"), os.path.join(prog.home, "ProjectB")
    check(find_file(source, "物件名.Txt"), "名前を付けて保存 made no project in " + source)

    copy_project(prog, source, "ProjectB")

    check(os.path.isdir(target), "物件複写 made no folder " + target)
    files = sorted(n for n in os.listdir(source) if os.path.isfile(os.path.join(source, n)))
    prog.expect(sorted(os.listdir(target)) == files, "ProjectB holds %s, not %s" % (sorted(os.listdir(target)), files))
    _, mismatch, errors = filecmp.cmpfiles(source, target, files, shallow=False)
    prog.expect(not mismatch and not errors, "ProjectB's copies differ: %s" % (mismatch + errors))
