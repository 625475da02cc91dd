"""初期化's erase of every floor in 意匠部材: a project of two storeys with
its grid, lists and framing plan, then 一括拾い, 個別 and a room typed and
registered as the room flow does; closing writes the room's finishing files.
Beside them lie other work's files: the take-off window's
"Complexformula…" and "FiniFinal1.vrb", the shared "FiniKouji.vrb" and
"FiniUnit.vrb", the finishes schedule's "FiniListRoom2.vrb" and the master
choice "ComplexPFMD.txt". Opened again, 初期化, 全階のVorbFN全設定抹消 and
抹消実行 ask first; はい erases: every finishing file is gone, the other
work's files are kept as they were, and so is the thickening file
"ComplexFiniMashiconG2.vrb" that the erase writes."""

import os

from flow_plan_editor import framed_project
from flow_plan_finishing_panels import ERASE_QUESTION
from flow_plan_groups import close_editor, folder_files
from flow_plan_rooms import end_room_mode, open_editor, register_room, type_room
from vorbe2e import check, find_file, wait_for

# Other work's files, as those windows leave them.
FOREIGN = {
    "ComplexformulaRoomCore1.vrb": b"\0" * 4,
    "FiniFinal1.vrb": b"\1\0\0\0" + b"\0" * 876,
    "FiniKouji.vrb": b"\0" * 4,
    "FiniUnit.vrb": b"\0" * 4,
    "FiniListRoom2.vrb": b"\0" * 4,
    "ComplexPFMD.txt": "新規マスタ\r\n".encode("cp932"),
}
MASHICON = "ComplexFiniMashiconG2.vrb"


def finishing_files(folder):
    """The files of the finishing side: names beginning "Fini" or
    "complex" in any case, other than the plan's own, the kept ones and
    the other work's."""
    plan = ("complexfinigx", "complexfinigl", "complexfinipt", "complexfiniploc", "complexfinibg",
            "complexfinimashi", "complexfiniregslit", "complexfinislit", "complexfinifixsize")
    out = []
    for name in os.listdir(folder):
        low = name.lower()
        if name in FOREIGN or not (low.startswith("fini") or low.startswith("complex")):
            continue
        if low.startswith(plan) or low[len("complexfini"):-len(".vrb")].isdigit():
            continue
        out.append(name)
    return sorted(out)


def run(prog):
    folder = framed_project(prog)
    w = open_editor(prog)
    type_room(prog, w)
    register_room(prog, w)
    end_room_mode(prog, w)
    close_editor(prog)
    for name, data in FOREIGN.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    made = finishing_files(folder)
    check(any(n.startswith("FiniFormRI") for n in made), "the room's files were written: %s" % made)

    w = open_editor(prog)
    prog.click(prog.control(w, "一括", "radio button"))
    prog.click(prog.control(w, "初期化", "push button"))
    prog.click(prog.control(w, "全階のVorbFN全設定抹消", "radio button"))
    prog.click(prog.control(w, "抹消実行", "push button"))
    prog.answer(ERASE_QUESTION, "はい")
    prog.no_message("はい")
    wait_for(lambda: "the finishing files to go (left: %s)" % finishing_files(folder),
             lambda: not finishing_files(folder))
    prog.screenshot(w, "全階の抹消")
    kept = folder_files(folder)
    for name, data in FOREIGN.items():
        check(kept.get(name) == data, "%s was not kept as it was" % name)
    check(find_file(folder, MASHICON) is not None, MASHICON + " is gone")
    close_editor(prog)
