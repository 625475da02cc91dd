// The option files: their sizes, counts and field offsets, the stored
// names, and what happens to files the editor does not own.
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "specs/OptCalTestSupport.h"

namespace vorb {
namespace {

using Fixture = test::OptCalFixture;

// Closing writes the footing file, the part Open() shows, even when it is empty. It also writes
// the count file at 44 bytes, each kind file as a 4-byte zero count, and the name file at 33
// bytes. No column file is created.
TEST_F(Fixture, AProjectWithoutFilesWritesEmptyOnes) {
  auto d = Open();
  for (int32_t p = 1; p <= kOptParts; ++p) EXPECT_EQ(d->OptCount.Count[static_cast<size_t>(p)], 0);
  EXPECT_TRUE(d->OptList.empty() && d->StepList.empty() && d->ParaList.empty() && d->BalconyList.empty());
  CloseOptEditor(*d);
  EXPECT_EQ(fs::file_size(work / "FootingOptNew.vrb"), 0u);
  EXPECT_EQ(fs::file_size(work / "OptSecNumNew.vrb"), 44u);
  for (const char* f : {"StepKind.vrb", "ParaKind.vrb", "BalconyKind.vrb"})
    EXPECT_EQ(test::ReadBytes(work / f), std::string(4, '\0')) << f;
  EXPECT_EQ(fs::file_size(work / "ZatsuName.vrb"), 33u);
  EXPECT_FALSE(fs::exists(work / "ColumnOptNew.vrb"));
}

// The column count of 7 on disk is ignored. The count is taken from the records actually in the
// file, and closing rewrites it as 3.
TEST_F(Fixture, ThreeRecordsOfAPartMakeTheirFileAndCount) {
  // A stale count for the column part and a footing file of some other run.
  OptCountBlock stale;
  stale.Count[3] = 7;
  WriteBlockFile(work / kOptCountFile, stale);
  // The footing file belongs to a part this editor session never opened, so it must come back
  // unchanged.
  test::WriteBytes(work / "FootingOptNew.vrb", "kept");
  auto d = Open(kOptColumn);
  EXPECT_EQ(d->Count(), 0) << "the count follows the records the file holds";
  for (const char* name : {"C1", "C2", "C3"}) {
    Name(*d, name);
    NextOpt(*d);
  }
  CloseOptEditor(*d);
  // Each option record is 8200 bytes, so three records make 24600.
  EXPECT_EQ(fs::file_size(work / "ColumnOptNew.vrb"), 24600u);
  EXPECT_EQ(Counts().Count[3], 3);
  EXPECT_EQ(test::ReadBytes(work / "FootingOptNew.vrb"), "kept");
  EXPECT_EQ(Records(kOptColumn).at(2).Name, "C3");
}

// Names are stored as a length byte followed by at most 6 CP932 bytes. Two-byte characters are
// never split: "梁梁梁梁" is 8 bytes and keeps 3 characters. An empty name is stored as "***".
TEST_F(Fixture, NamesAreStoredCutToSixBytes) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"", "***"}, {"G1", "G1"}, {"ABCDEFGH", "ABCDEF"}, {"梁ABCD", "梁ABCD"}, {"梁梁梁梁", "梁梁梁"}};
  auto d = Open(kOptGirder);
  for (const auto& c : cases) {
    Name(*d, c.typed);
    NextOpt(*d);
  }
  CloseOptEditor(*d);
  const std::string bytes = test::ReadBytes(work / "GirderOptNew.vrb");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string want = ToCp932(cases[i].stored);
    // Record i starts at byte 8200·i, and its name field starts at byte 8 within it.
    EXPECT_EQ(bytes.substr(8200 * i + 8, 1 + want.size()), std::string(1, static_cast<char>(want.size())) + want)
        << cases[i].typed;
  }
}

TEST_F(Fixture, FieldsLieAtTheirOffsets) {
  auto d = Open(kOptSlab);
  Name(*d, "S1");
  d->WorkOpt.Member = 2;
  d->WorkOpt.Gas = 4;
  d->WorkOpt.IronRows[1].BarKind = 2;
  d->WorkOpt.IronRows[1].Honsu = "7";
  EarthRowsOf(d->WorkOpt, kGrpZando)[0].Formula = "1.5";
  NextOpt(*d);
  CloseOptEditor(*d);
  const std::string b = test::ReadBytes(work / "SlabOptNew.vrb");
  ASSERT_EQ(b.size(), 8200u);
  // Reads a little 32-bit field at a byte offset of the file. Each check below pins one field, so
  // any shift in the record layout fails here.
  auto i32 = [&](size_t at) { return static_cast<int32_t>(ReadI32At(std::span<const uint8_t>(
                                  reinterpret_cast<const uint8_t*>(b.data()), b.size()), at)); };
  EXPECT_EQ(i32(4), 9999) << "no section record";
  EXPECT_EQ(i32(16), 2);
  EXPECT_EQ(i32(20), 2) << "a slab starts on floor entry 2";
  EXPECT_EQ(i32(52), 4);
  EXPECT_EQ(i32(160), 1) << "a shown concrete row keeps kind 1";
  EXPECT_EQ(i32(2560 + 76), 2);
  // Text fields are stored as a length byte followed by the text, so "7" is stored as 0x01 then
  // '7'.
  EXPECT_EQ(b.substr(2560 + 76 + 44, 2), std::string("\x01" "7"));
  EXPECT_EQ(b.substr(4840 + 840, 4), std::string("\x03" "1.5")) << "残土 is the third earthwork group";
}

TEST_F(Fixture, AShownRecordKeepsKindOneInEveryConcreteAndFormworkRow) {
  auto d = Open();
  Name(*d, "F1");
  NextOpt(*d);
  CloseOptEditor(*d);
  const OptionRec r = Records(kOptFooting).at(0);
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(r.ConRows[i].KindNo, 1) << i;
    EXPECT_EQ(r.KataRows[i].KindNo, 1) << i;
  }
}

// The count file claims 3, but the file holds 2 whole records plus 100 spare bytes. The reader
// keeps the 2 records, lets the count follow them, and shows one message naming the file.
TEST_F(Fixture, AShortOptionFileIsReportedAndItsRecordsRead) {
  OptCountBlock c;
  c.Count[1] = 3;
  WriteBlockFile(work / kOptCountFile, c);
  OptionRec a, b;
  a.Name = "F1";
  b.Name = "F2";
  std::vector<uint8_t> bytes;
  AppendRecords(bytes, std::vector<OptionRec>{a, b});
  bytes.resize(bytes.size() + 100);
  WriteFileAtomic(work / "FootingOptNew.vrb", bytes);
  auto d = Open();
  ASSERT_EQ(d->OptList.size(), 2u);
  EXPECT_EQ(d->OptList[1].Name, "F2");
  EXPECT_EQ(d->Count(), 2);
  ASSERT_EQ(io.shown.size(), 1u);
  EXPECT_NE(io.LastText().find("FootingOptNew.vrb"), std::string::npos);
}

// A count of 2 followed by two 476-byte records with a patterned body. Closing an editor that
// never touched them must write the same bytes back.
TEST_F(Fixture, BalconyRecordsAreWrittenBackAsRead) {
  std::string balcony(4 + 2 * 476, '\0');
  balcony[0] = 2;
  for (size_t i = 4; i < balcony.size(); ++i) balcony[i] = static_cast<char>(i % 7 + 1);
  balcony[4] = 3;  // a name of 3 bytes
  test::WriteBytes(work / "BalconyKind.vrb", balcony);
  auto d = Open(kOptZatsu1);
  CloseOptEditor(*d);
  EXPECT_EQ(test::ReadBytes(work / "BalconyKind.vrb"), balcony);
}

// Answering Yes saves the edited names in both the work folder and the shared folder.
TEST_F(Fixture, MiscellaneousNamesAreWrittenAndSharedOnYes) {
  auto d = Open();
  G().ZatsuPartNames[2] = "庇";
  d->ZatsuNameEdited = true;
  io.answers = {Answer::Yes};
  CloseOptEditor(*d);
  EXPECT_EQ(io.LastText(), "雑部の名称が編集されています。共有データとしても保存しますか？");
  for (const fs::path& folder : {work, share}) {
    const auto r = ReadZatsuNameFile(folder);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Names[2], "庇");
  }
}

}  // namespace
}  // namespace vorb
