// A project for the formula editor tests: 1 basement and 3 floors above
// ground (5 floor entries), the rebar kinds D10, D13, D16 and D19 (kinds 1
// to 4), two formwork kinds and, when asked, concrete kind names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/Files.h"
#include "shell/BukkenHeader.h"
#include "shell/Global.h"
#include "specs/OptCalData.h"
#include "specs/OptCalSub.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {

struct OptCalFixture : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  fs::path work, share;

  void SetUp() override {
    work = home.Sub("Tmp");
    share = home.Path();
    BukkenHeaderRec h{};
    h.ProjectName = "テスト";
    h.BasementFloors = 1;
    h.AboveFloors = 3;
    WriteBukkenHeaderFile(work, h);
    G().BukkenHeader = h;
    ASSERT_TRUE(BuildFloorNames(1, 3, 0));
    G().RangeMaxData = RangeMaxRec{};
    const char* bars[] = {"D10", "D13", "D16", "D19"};
    for (size_t k = 0; k < 4; ++k) G().RangeMaxData.RebarName[k + 1] = bars[k];
    G().RangeMaxData.FormworkName[0] = "普通型枠";
    G().RangeMaxData.FormworkName[1] = "打放型枠";
    G().ZatsuPartNames = {"", "雑１", "雑２", "雑３"};
    G().CurLstKind = 0;
  }

  // Concrete kind names 1.. of the specification, written to the project.
  void WriteConcreteNames(std::initializer_list<const char*> names) {
    ShiyoTypeBlockRec b;
    size_t i = 0;
    for (const char* n : names) b.ConName[i++] = n;
    WriteBlockFile(work / kShiyoTypeNewFileName, b);
  }

  // An editor's data opened as the window opens it: on the list editor's
  // last kind, or on a part (parts without a list kind are changed to).
  std::unique_ptr<TOptCalData> Open(int32_t part = 0) {
    if (part >= 1 && part <= kOptWall) G().CurLstKind = ListKindOfOptPart(part, 0);
    auto d = std::make_unique<TOptCalData>();
    d->WorkFolder = work;
    d->ShareFolder = share;
    d->ProjectName = "テスト";
    OpenOptEditor(*d);
    if (part > kOptWall) ChangeOptPart(*d, part);
    return d;
  }

  // Names and counts the shown new record, as Enter in the name box does.
  static void Name(TOptCalData& d, const std::string& name) {
    CommitOptName(d, name);
    ShowOptHeader(d);
  }

  // The records of a part's file.
  std::vector<OptionRec> Records(int32_t part) const {
    std::vector<OptionRec> out;
    const auto bytes = ReadFileBytes(work / OptFileName(part));
    if (!bytes) return out;
    for (size_t at = 0; at + OptionRec::kSize <= bytes->size(); at += OptionRec::kSize)
      out.push_back(DecodeRecord<OptionRec>(std::span<const uint8_t>(*bytes).subspan(at)));
    return out;
  }

  std::vector<ParaKindRec> ParaFile() const {
    return ReadCountedFile<ParaKindRec>(work / kParaKindFile, 1000).value_or(std::vector<ParaKindRec>{});
  }
  std::vector<StepKindRec> StepFile() const {
    return ReadCountedFile<StepKindRec>(work / kStepKindFile, 1000).value_or(std::vector<StepKindRec>{});
  }
  OptCountBlock Counts() const { return *ReadBlockFile<OptCountBlock>(work / kOptCountFile); }
};

}  // namespace vorb::test
