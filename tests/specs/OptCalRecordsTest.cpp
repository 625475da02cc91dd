// Moving between the records of a part: new records and their defaults,
// the record buttons, 初期化, 抹消, copies, part changes and the links to
// section records that follow their lists.
#include <gtest/gtest.h>

#include "specs/OptCalSection.h"
#include "specs/OptCalTestSupport.h"

namespace vorb {
namespace {

using Fixture = test::OptCalFixture;

TEST_F(Fixture, NewRecordDefaults) {
  auto d = Open(kOptColumn);
  EXPECT_EQ(d->Header.Number, "   1");
  EXPECT_EQ(std::make_pair(d->WorkOpt.FromFL, d->WorkOpt.ToFL), std::make_pair(2, 2));
  EXPECT_EQ(d->WorkOpt.Member, 1);
  Name(*d, "C1");
  EXPECT_EQ(d->CountTexts[kOptColumn], std::string(12, ' ') + "1");
  CommitFromFloor(*d, 0);
  CommitToFloor(*d, 1, 0);
  CommitNumeral(*d, 0, "3");
  CommitHeaderMult(*d, 0, "35");
  CommitBarKindText(*d, "D19", 0, true);
  NextOpt(*d);
  // The next record takes the floors and bar settings of the one before.
  const OptionRec& w = d->WorkOpt;
  EXPECT_EQ(d->Header.Number, "   2");
  EXPECT_EQ(std::make_pair(w.FromFL, w.ToFL), std::make_pair(5, 4));
  EXPECT_EQ(w.Anchor, 35);
  EXPECT_EQ(w.Gas, 4);
  EXPECT_EQ(w.NumeralA, 0.0f);
  EXPECT_EQ(d->Header.Gas, "D19");
  EXPECT_EQ(Open(kOptFooting)->WorkOpt.FromFL, 1);
}

TEST_F(Fixture, RecordButtons) {
  auto d = Open();
  for (const char* n : {"F1", "F2"}) {
    Name(*d, n);
    NextOpt(*d);
  }
  // 前頁 on a new record without a name drops what was typed.
  CommitOptCell(*d, kGrpConcrete, 2, 1, "9");
  ASSERT_TRUE(BackOpt(*d));
  EXPECT_EQ(d->WorkOpt.Name, "F2");
  EXPECT_EQ(d->OptList.size(), 2u);
  EXPECT_EQ(d->Grids[kGrpConcrete].At(2, 1), "");
  // 次頁 from the last stored record reaches no new record.
  io.Clear();
  EXPECT_FALSE(ForeOpt(*d));
  EXPECT_EQ(io.LastText(), "これ以上は登録されていません");
  ASSERT_TRUE(BackOpt(*d));
  CommitOptCell(*d, kGrpConcrete, 2, 1, "1.5");
  ASSERT_TRUE(ForeOpt(*d));
  EXPECT_EQ(d->OptList[0].ConRows[0].Formula, "1.5") << "the record left is stored";
  // A named new record: 次頁 stores nothing, 前頁 appends it.
  NextOpt(*d);
  Name(*d, "F3");
  EXPECT_FALSE(ForeOpt(*d));
  EXPECT_EQ(d->OptList.size(), 2u);
  ASSERT_TRUE(BackOpt(*d));
  EXPECT_EQ(d->OptList.size(), 3u);
  EXPECT_EQ(d->OptList[2].Name, "F3");
  EXPECT_EQ(d->WorkOpt.Name, "F2");
}

TEST_F(Fixture, InitialiseAndErase) {
  auto d = Open();
  io.Clear();
  EXPECT_FALSE(EraseOptRecord(*d));
  EXPECT_EQ(io.LastText(), "登録データがありません");
  for (const char* n : {"F1", "F2", "F3"}) {
    Name(*d, n);
    CommitOptCell(*d, kGrpConcrete, 2, 1, "2");
    NextOpt(*d);
  }
  EXPECT_FALSE(EraseOptRecord(*d));
  EXPECT_EQ(io.LastText(), "抹消データがありません");

  BackOpt(*d);
  io.answers = {Answer::Cancel, Answer::Ok};
  EXPECT_FALSE(InitOptRecord(*d));
  EXPECT_EQ(io.LastText(), "F3値を初期化します");
  EXPECT_EQ(d->WorkOpt.ConRows[0].Formula, "2");
  EXPECT_TRUE(InitOptRecord(*d));
  EXPECT_EQ(d->WorkOpt.ConRows[0].Formula, "");
  EXPECT_EQ(d->OptList[2].ConRows[0].Formula, "2") << "until the record is stored";

  // Erasing the last of three shows the second.
  io.answers = {Answer::Ok};
  EXPECT_TRUE(EraseOptRecord(*d));
  EXPECT_EQ(io.LastText(), "F3 を抹消します");
  EXPECT_EQ(d->Count(), 2);
  EXPECT_EQ(d->WorkOpt.Name, "F2");
  EXPECT_EQ(d->Header.Number, "   2");
  d->SilentErase = true;
  EraseOptRecord(*d);
  EraseOptRecord(*d);
  EXPECT_EQ(d->Count(), 0);
  EXPECT_EQ(d->Header.Number, "   1");
  EXPECT_EQ(d->Header.Name, "");
}

TEST_F(Fixture, PartChangesStoreAndSave) {
  auto d = Open(kOptZatsu3);
  Name(*d, "Z1");
  CommitOptCell(*d, kGrpNegiri, 1, 1, "2*3");
  EXPECT_EQ(NextOptPart(d->PartNo), kOptFooting);
  ASSERT_TRUE(ChangeOptPart(*d, NextOptPart(d->PartNo)));
  EXPECT_EQ(d->PartNo, kOptFooting);
  EXPECT_EQ(Records(kOptZatsu3).at(0).EarthRows[0][0].Formula, "2*3");
  EXPECT_EQ(Counts().Count[11], 1);
  // While the section page is open the part stays.
  ChangeOptPart(*d, kOptStair);
  Name(*d, "ST1");
  ASSERT_TRUE(OpenSectionPage(*d));
  EXPECT_FALSE(ChangeOptPart(*d, kOptWall));
  EXPECT_EQ(d->PartNo, kOptStair);
}

TEST_F(Fixture, CopiesTakeTheChosenRecordAndItsSectionList) {
  auto d = Open(kOptStair);
  auto stair = [&](const char* name, float tread) {
    Name(*d, name);
    OpenSectionPage(*d);
    d->WorkStep.Tread = tread;
    MakeSectionFormulas(*d);
    NextOpt(*d);
  };
  stair("ST1", 0.25f);
  stair("ST2", 0.3f);
  Name(*d, "PLAIN");
  CommitOptCell(*d, kGrpConcrete, 2, 1, "7");
  NextOpt(*d);
  ASSERT_EQ(d->StepList.size(), 2u);

  // ST2 copied onto ST1 overwrites ST1's own section record.
  BackOpt(*d);
  BackOpt(*d);
  BackOpt(*d);
  ASSERT_EQ(d->WorkOpt.Name, "ST1");
  EXPECT_EQ(OptCopyItems(*d), (std::vector<std::string>{"ST1(B1F/1S～B1F/1S)", "ST2(B1F/1S～B1F/1S)", "PLAIN(B1F/1S～B1F/1S)"}));
  io.answers = {Answer::Yes};
  ASSERT_TRUE(CopyOptRecord(*d, 1));
  EXPECT_EQ(io.LastText(), "コピーしてもよろしいですか？");
  EXPECT_EQ(d->WorkOpt.Name, "ST1");
  EXPECT_EQ(d->WorkStep.Name, "ST1");
  ForeOpt(*d);
  ASSERT_EQ(d->StepList.size(), 2u);
  EXPECT_FLOAT_EQ(d->StepList[0].Tread, 0.3f);
  EXPECT_EQ(d->StepList[0].Name, "ST1");

  // An option without a section list copied onto ST1 removes ST1's record;
  // ST2's link moves down with the list.
  BackOpt(*d);
  io.answers = {Answer::Yes};
  ASSERT_TRUE(CopyOptRecord(*d, 2));
  EXPECT_EQ(d->WorkOpt.LinkKind, kLinkNone);
  EXPECT_EQ(d->WorkOpt.ConRows[0].Formula, "7");
  ASSERT_EQ(d->StepList.size(), 1u);
  EXPECT_EQ(d->OptList[1].LinkIndex, 0);
  EXPECT_EQ(d->StepList[0].Name, "ST2");
  // No answers Yes: nothing copied.
  io.answers = {Answer::No};
  EXPECT_FALSE(CopyOptRecord(*d, 1));
}

TEST_F(Fixture, RemovingAParapetMovesTheLinksOfTheOtherMiscellaneousParts) {
  auto d = Open(kOptZatsu1);
  auto parapet = [&](const char* name) {
    Name(*d, name);
    OpenSectionPage(*d);
    d->WorkPara.A = 0.15f;
    MakeSectionFormulas(*d);
    NextOpt(*d);
  };
  parapet("P1");  // parapet entry 0
  ChangeOptPart(*d, kOptZatsu2);
  parapet("P2");  // entry 1
  ChangeOptPart(*d, kOptZatsu3);
  parapet("P3");  // entry 2
  ChangeOptPart(*d, kOptZatsu1);
  ASSERT_EQ(d->ParaList.size(), 3u);

  // Erase P1: entry 0 goes, the links of P2 and P3 move down.
  BackOpt(*d);
  io.answers = {Answer::Ok};
  ASSERT_TRUE(EraseOptRecord(*d));
  ChangeOptPart(*d, kOptZatsu2);
  EXPECT_EQ(d->ParaList.size(), 2u);
  EXPECT_EQ(Records(kOptZatsu2).at(0).LinkIndex, 0);
  EXPECT_EQ(Records(kOptZatsu3).at(0).LinkIndex, 1);
  BackOpt(*d);
  EXPECT_EQ(d->WorkPara.Name, "P2");
}

}  // namespace
}  // namespace vorb
