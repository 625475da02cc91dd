// A project and a program folder for the specification tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/Files.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "specs/ShiyoData.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {

// ShiyoFgHokyo.vrb is the file the joint sub-form writes to the share folder.
inline const char* const kSpecFiles[] = {"ShiyoTypeNew.vrb", "ShiyoNameReg.vrb", "Shiyo.vrb",
                                         "ShiyoCanti.vrb",   "Shiyo2.vrb",       "Shiyo2Canti.vrb",
                                         "ShiyoKikaku.vrb",  "ShiyoKikakuCanti.vrb", "ShiyoFgHokyo.vrb"};

// Each test gets a fresh temporary home, with the work folder in its Tmp subfolder and the share
// folder at its root. The global project header, rebar names, grade table, joint table and
// copied-grade index are all reset here, so no earlier test's state carries over.
struct ShiyoFixture : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  fs::path work, share;

  void SetUp() override {
    work = home.Sub("Tmp");
    share = home.Path();
    BukkenHeaderRec h{};
    h.ProjectName = "テスト";
    h.AboveFloors = 3;
    WriteBukkenHeaderFile(work, h);
    G().BukkenHeader = h;
    // The 3 matches the header's AboveFloors, and a failure stops the test in SetUp.
    ASSERT_TRUE(BuildFloorNames(0, 3, 0));
    G().RangeMaxData = RangeMaxRec{};
    // Index 0 is left unnamed, so kind 0 stands for no kind. D10, D13 and D16 are kinds 1 to 3.
    G().RangeMaxData.RebarName[1] = "D10";
    G().RangeMaxData.RebarName[2] = "D13";
    G().RangeMaxData.RebarName[3] = "D16";
    G().ReinBarTypeTable = ReinBarTypeRec{};
    FgHokyoTable() = ShiyoFgHokyoFile{};
    // PasteGradeColumn before any copy takes this index, which is grade 0.
    CopiedGradeIndex() = 0;
  }

  // Built from G() on each call, so a name changed during a test is seen by the next call.
  RebarNames Names() const { return RebarNames(G().RangeMaxData.RebarName); }

  // The record is not read yet. Saved() passes it to OpenShiyoData.
  TShiyoData Data() const {
    TShiyoData d;
    d.WorkFolder = work;
    d.ShareFolder = share;
    d.ProjectName = "テスト";
    return d;
  }

  // Every file of a folder with its bytes.
  static std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Only the folder's own regular files are read, keyed by file name; subfolders are skipped.
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_regular_file()) m[e.path().filename().string()] = ReadBytes(e.path());
    return m;
  }
};

// A length text 5 in a byte image (length byte, then the text).
inline void PutText(std::string& bytes, size_t at, const std::string& text) {
  // `bytes` must already hold at+1+size bytes. For example, PutText(b, 10, "40d") sets b[10] = 3
  // and b[11..13] = '4', '0', 'd'.
  bytes[at] = static_cast<char>(text.size());
  for (size_t i = 0; i < text.size(); ++i) bytes[at + 1 + i] = text[i];
}

}  // namespace vorb::test
