/*
 * Checks the fixed-size byte images of the calculation records. Filled records are encoded, then
 * texts and 32-bit integers are read back at fixed offsets and each image's length is compared
 * with its record size. Decoding and re-encoding must rebuild the same image, and clearing must
 * give the image of a default record. The file tests cover part prefixes, file names and list
 * files, which are a 4-byte count followed by whole records. They also cover damaged and missing
 * files and names spelled in another case.
 */
#include <gtest/gtest.h>

#include "calc/basis/CalcFiles.h"
#include "calc/basis/CalcRecords.h"
#include "calc/basis/RecordReset.h"
#include "common/Cp932.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::I32;
using test::Str;

// Copies the encoded bytes into a std::string so that substr, Str and I32 can address any offset
// of the image.
template <class R>
std::string Image(const R& r) {
  auto b = EncodeRecord(r);
  return std::string(b.begin(), b.end());
}

// A short string expected at an offset of a record image.
struct At {
  size_t off;
  std::string text;
};

// Texts are compared in their CP932 form, so a Japanese name such as 土間 is checked as its encoded
// bytes; the offset goes into the failure message.
void ExpectTexts(const std::string& img, std::initializer_list<At> cases) {
  for (const auto& c : cases) EXPECT_EQ(Str(img, c.off), ToCp932(c.text)) << "offset " << c.off;
}

TEST(CalcRecords, MemberBlockFieldsLieAtTheirOffsets) {
  MemberBlock m;
  m.Name = "G1";
  m.Memo = "memo";
  m.Conc.Kind = 3;
  m.Conc.Formula = "cf";
  m.Conc.Product = "=1.00*2";
  m.Conc.Qty = "2.00";
  m.Conc.AddKind[9] = 9;
  m.Conc.RowKind[99] = 99;
  m.Conc.AddFormula[0] = "caf";
  m.Conc.RowFormula[99] = "crf";
  m.Conc.AddProduct[9] = "cap";
  m.Conc.RowProduct[0] = "crp";
  m.Conc.AddQty[0] = "caq";
  m.Conc.RowQty[99] = "crq";
  m.Conc.AddName[9] = "can";
  m.Conc.RowName[0] = "土間";
  m.Form.Kind = 4;
  m.Form.Formula = "ff";
  m.Form.Qty = "fq";
  m.Form.AddKind[0] = 5;
  m.Form.RowKind[0] = 6;
  m.Form.AddFormula[0] = "faf";
  m.Form.RowFormula[0] = "frf";
  m.Form.AddProduct[0] = "fap";
  m.Form.RowProduct[0] = "frp";
  m.Form.AddQty[0] = "faq";
  m.Form.RowQty[0] = "frq";
  m.Form.AddName[0] = "fan";
  m.Form.RowName[99] = "frn";
  m.Earth[0] = {"e0f", "e0p", "e0q"};
  m.Earth[9] = {"e9f", "e9p", "e9q"};
  m.BarRowName[100] = "HOOP";
  m.BarRowKind[0] = "D13";
  m.BarRowFormula[100] = "brf";
  m.BarRowProduct[0] = "brp";
  m.BarRowWelds[0] = "brw";
  m.BarRowQty[100] = "brq";
  m.BarAddKind[9] = "D10";
  m.BarAddFormula[0] = "40d";
  m.BarAddProduct[0] = "bap";
  m.BarAddQty[0] = "baq";
  m.BarAddName[0] = "ban";
  m.BarAddWelds[9] = "baw";
  std::string img = Image(m);
  // The last field decides the size: the ten added weld counts start at 53398 and take 11 bytes
  // each, so they end at 53398 + 110 = 53508.
  ASSERT_EQ(img.size(), 53508u);
  // An array element lies at base + index * width. The concrete row formulas start at 1698 in
  // 101-byte fields, so row 99 ends at 1698 + 100 * 101 = 11798, where the added products begin.
  ExpectTexts(img, {{0, "G1"},          {7, "memo"},          {112, "cf"},
                    {213, "=1.00*2"},   {234, "2.00"},        {688, "caf"},
                    {1698 + 99 * 101, "crf"}, {11798 + 9 * 21, "cap"}, {12008, "crp"},
                    {14108, "caq"},     {14218 + 99 * 11, "crq"}, {15318 + 9 * 13, "can"},
                    {15448, "土間"},    {16752, "ff"},        {16874, "fq"},
                    {17328, "faf"},     {18338, "frf"},       {28438, "fap"},
                    {28648, "frp"},     {30748, "faq"},       {30858, "frq"},
                    {31958, "fan"},     {32088 + 99 * 13, "frn"}, {33388, "e0f"},
                    {33388 + 101, "e0p"}, {33388 + 122, "e0q"}, {33388 + 9 * 133, "e9f"},
                    {33388 + 9 * 133 + 122, "e9q"}, {34718 + 100 * 21, "HOOP"}, {36839, "D13"},
                    {37344 + 100 * 101, "brf"}, {47545, "brp"}, {49666, "brw"},
                    {50777 + 100 * 11, "brq"}, {51888 + 9 * 5, "D10"}, {51938, "40d"},
                    {52948, "bap"},     {53158, "baq"},       {53268, "ban"},
                    {53398 + 9 * 11, "baw"}});
  // Kinds are 32-bit integers: the concrete kind sits at 108 after the memo, the ten added kinds
  // at 248 and the hundred row kinds at 248 + 10 * 4 = 288.
  EXPECT_EQ(I32(img, 108), 3);
  EXPECT_EQ(I32(img, 248 + 36), 9);
  EXPECT_EQ(I32(img, 288 + 396), 99);
  EXPECT_EQ(I32(img, 16748), 4);
  EXPECT_EQ(I32(img, 16888), 5);
  EXPECT_EQ(I32(img, 16928), 6);
  // The padding after the main quantities stays zero.
  EXPECT_EQ(img.substr(245, 3), std::string(3, '\0'));
  EXPECT_EQ(img.substr(16885, 3), std::string(3, '\0'));

  // Decoding and re-encoding must reproduce every byte, so the CP932 row name and the last added
  // weld field survive the trip.
  MemberBlock back = DecodeRecord<MemberBlock>(EncodeRecord(m));
  EXPECT_EQ(back.Conc.RowName[0], "土間");
  EXPECT_EQ(back.BarAddWelds[9], "baw");
  EXPECT_EQ(Image(back), img);
}

// A block cleared in place is the empty block, whatever it held: its
// texts, numbers and kept bytes, read from a full image.
TEST(CalcRecords, AClearedMemberBlockIsTheEmptyBlock) {
  // Every byte is nonzero, either 5 or a capital letter, and this includes bytes outside the named
  // fields; the comparison below therefore also needs clearing to zero those kept bytes.
  std::vector<uint8_t> image(MemberBlock::kSize);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i % 7 == 0 ? 5 : 'A' + i % 26);
  MemberBlock b = DecodeRecord<MemberBlock>(std::span<const uint8_t>(image));
  ASSERT_FALSE(b.Form.RowQty[99].empty());
  ASSERT_NE(b.Conc.RowKind[3], 0);
  ClearMemberBlock(b);
  EXPECT_EQ(EncodeRecord(b), EncodeRecord(MemberBlock{}));
  EXPECT_TRUE(b.BarAddWelds[9].empty());
  EXPECT_EQ(b.Form.Kind, 0);
}

TEST(CalcRecords, ResultAndLevel2RecordsShareTheirItemsThirtyTwoBytesApart) {
  ResultRec r;
  r.Name = "FG1";
  r.MemberCount = 99999;
  r.Concrete[0] = "c0";
  r.Formwork[99] = "f99";
  r.Earthwork[9] = "e9";
  r.Rebar[0] = "r1";
  r.Welds[56] = "w57";
  std::string ri = Image(r);
  // Name and count take 12 bytes, and the 310 concrete, formwork, earthwork and rebar fields take
  // 21 bytes each. The welds therefore start at 6522, and weld 57 ends at 6522 + 57 * 21 = 7719,
  // leaving one final byte.
  ASSERT_EQ(ri.size(), 7720u);
  ExpectTexts(ri, {{0, "FG1"}, {12, "c0"}, {2112 + 99 * 21, "f99"}, {4212 + 9 * 21, "e9"},
                   {4422, "r1"}, {6522 + 56 * 21, "w57"}});
  EXPECT_EQ(I32(ri, 8), 99999);
  EXPECT_EQ(ri[7719], '\0');

  Level2Rec l;
  l.PartCode = 3;
  l.PartName = "梁";
  l.Floor = 12;
  l.FloorName = "B1F/1S";
  l.MemberName = "FG1";
  l.MemberCount = 2;
  l.Concrete = r.Concrete;
  l.Formwork = r.Formwork;
  l.Earthwork = r.Earthwork;
  l.Rebar = r.Rebar;
  l.Welds = r.Welds;
  std::string li = Image(l);
  // The level-2 header of part code, part name, floor, floor name, member name and count takes 44
  // bytes, 32 more than the result record's 12, hence 7752 = 7720 + 32.
  ASSERT_EQ(li.size(), 7752u);
  EXPECT_EQ(I32(li, 0), 3);
  EXPECT_EQ(I32(li, 16), 12);
  EXPECT_EQ(I32(li, 40), 2);
  ExpectTexts(li, {{4, "梁"}, {20, "B1F/1S"}, {31, "FG1"}});
  // Byte 31 is the member name's leading count byte, so the first character of FG1 is at 32.
  EXPECT_EQ(li[32], 'F');
  // From Concrete on the level-2 image is the result image 32 bytes later.
  EXPECT_EQ(li.substr(44, 7720 - 12 - 1), ri.substr(12, 7720 - 12 - 1));
}

TEST(CalcRecords, DetailAndSubLinesLieAtTheirOffsets) {
  Level1Line l;
  l.PartCode = 2;
  l.PartName = "柱";
  l.Floor = 4;
  l.FloorName = "2F/3S";
  l.LineClass = kLineBar;
  l.ItemName = "鉄筋";
  l.KindText = "HOOP";
  l.BarKind = "D13";
  l.Formula = "3.20*2";
  l.ProductText = "=6.40*1";
  l.Quantity = "6.40";
  l.WeldCount = "2.00";
  std::string img = Image(l);
  ASSERT_EQ(img.size(), 280u);
  EXPECT_EQ(I32(img, 0), 2);
  EXPECT_EQ(I32(img, 16), 4);
  // The bar line class is stored as the number 2101 at offset 32; a concrete line holds 101 there,
  // as the list-file test reads.
  EXPECT_EQ(I32(img, 32), 2101);
  ExpectTexts(img, {{4, "柱"}, {20, "2F/3S"}, {36, "鉄筋"}, {57, "HOOP"}, {78, "D13"},
                    {83, "3.20*2"}, {184, "=6.40*1"}, {215, "6.40"}, {246, "2.00"}});

  SubLine s;
  s.Text1 = "a";
  s.Text2 = std::string(200, 'x');
  std::string si = Image(s);
  // Each text takes 201 bytes, a leading byte and 200 characters, so a 200-character text fills
  // its field exactly.
  ASSERT_EQ(si.size(), 402u);
  ExpectTexts(si, {{0, "a"}, {201, std::string(200, 'x')}});
}

TEST(CalcRecords, RunHeaderBlocksLieAtTheirOffsets) {
  BukkenMainBlock b;
  b.ProjectName = "物件";
  b.KgOutput = "1";
  b.ConcNames[99] = "Fc24";
  b.FormNames[0] = "普通";
  b.Areas = {"1.00", "2.00", "3.00"};
  b.RebarNames[0] = "D10";
  b.UnitWeights[99] = "0.560";
  b.LossRates[0] = "0.00";
  b.GasLabels[56] = "SD345";
  b.FloorNames[99] = "PH";
  b.FloorCount = 7;
  std::string img = Image(b);
  // FloorCount is the final four bytes at 8196. The gas labels, for example, start at 6466 in
  // 11-byte fields, so the 57 of them end at 6466 + 57 * 11 = 7093, where the floor names begin.
  ASSERT_EQ(img.size(), 8200u);
  ExpectTexts(img, {{0, "物件"}, {41, "1"}, {43 + 99 * 7, "Fc24"}, {743, "普通"}, {1643, "1.00"},
                    {1684, "2.00"}, {1725, "3.00"}, {1766, "D10"}, {2266 + 99 * 21, "0.560"},
                    {4366, "0.00"}, {6466 + 56 * 11, "SD345"}, {7093 + 99 * 11, "PH"}});
  EXPECT_EQ(I32(img, 8196), 7);

  CalcConditionBlock c;
  c.ShiyoDrive = 2;
  c.PanelMinus = 1;
  c.KgOutput = 1;
  c.LossRateOn = 1;
  c.YoboriPattern = 6;
  std::string ci = Image(c);
  // All five condition fields are checked together as one 20-byte image.
  EXPECT_EQ(ci, std::string("\x02\0\0\0\x01\0\0\0\x01\0\0\0\0\x01\0\0\x06\0\0\0", 20));

  CalcCondition2Block c2;
  c2.OpenLackDeduct = 1;
  c2.EarthMode = 2;
  c2.StirrupJointDepth = 1.5f;
  std::string c2i = Image(c2);
  ASSERT_EQ(c2i.size(), 56u);
  // Only the first 12 bytes hold the three fields set here; the rest of the 56-byte image stays
  // zero.
  EXPECT_EQ(c2i.substr(0, 12), std::string("\x01\0\0\0\x02\0\0\0\0\0\xC0\x3F", 12));
  EXPECT_EQ(c2i.substr(12), std::string(44, '\0'));

  YoboriDataBlock y;
  y.YoboriFixed = "0.5";
  // A text field is a count byte followed by the text and zero-filled to its width, here 11 bytes.
  EXPECT_EQ(Image(y), std::string("\x03" "0.5\0\0\0\0\0\0\0", 11));
}

TEST(CalcFiles, NamesFollowThePartPrefixesAndTheFloorEntry) {
  struct Case {
    int32_t part;
    std::string level1, sub;
    std::vector<std::string> level2;
  } cases[] = {
      {kPartFooting, "F-Level1_", "F-Sub_", {"F-Level2_"}},
      {kPartBaseColumn, "BC-Level1_", "BC-Sub_", {"BC-Level2_"}},
      {kPartColumn, "C-Level1_", "C-Sub_", {"C-Level2_"}},
      {kPartGirder, "G-Level1_", "G-Sub_", {"FG-Level2_", "FB-Level2_", "G-Level2_", "B-Level2_"}},
      {kPartPressureSlab, "R-Level1_", "R-Sub_", {"R-Level2_"}},
      {kPartSlab, "S-Level1_", "S-Sub_", {"S-Level2_", "Do-Level2_"}},
      {kPartWall, "W-Level1_", "W-Sub_", {"W-Level2_"}},
      {kPartStair, "STR-Level1_", "STR-Sub_", {"STR-Level2_"}},
      {kPartMisc1, "Z1-Level1_", "Z1-Sub_", {"Z1-Level2_"}},
      {kPartMisc3, "Z3-Level1_", "Z3-Sub_", {"Z3-Level2_"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Level1Prefix(c.part), c.level1);
    EXPECT_EQ(SubPrefix(c.part), c.sub);
    // Girders map to four level-2 prefixes and slabs to two, in the order the vectors list them.
    EXPECT_EQ(Level2Prefixes(c.part), c.level2);
  }
  // The floor entry is appended without padding, so entries 12 and 1 give names of different
  // lengths.
  EXPECT_EQ(ResultFileName(Level1Prefix(kPartColumn), 12), "C-Level1_12.vrb");
  EXPECT_EQ(ResultFileName(Level1Prefix(kPartColumn), 1), "C-Level1_1.vrb");
  EXPECT_EQ(ZatsuBlockFileName(kPartSlab, 1, 3), "S-Level1Z1_3.vrb");
  EXPECT_EQ(ZatsuResultFileName(kPartWall, 3, 10), "W-Level2Z3_10.vrb");
  EXPECT_EQ(ZatsuSubFileName(kPartSlab, 2, 4), "S-Sub_Z2_4.vrb");

  // Part codes: base columns take 11, which no other part uses.
  int32_t codes[kPartCount];
  // Part indexes run from 1 to kPartCount; index 2 maps to 11, and the others take the ascending
  // codes 1 to 10.
  for (int32_t p = 1; p <= kPartCount; ++p) codes[p - 1] = PartCodeOf(p);
  EXPECT_EQ(std::vector<int32_t>(codes, codes + kPartCount),
            (std::vector<int32_t>{1, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(FixedPartName(kPartPressureSlab), "耐圧版");
}

TEST(CalcFiles, ListFilesAreACountAndWholeRecords) {
  test::TempHome home;
  auto work = home.Sub("Tmp");
  std::vector<Level1Line> lines(2);
  lines[0].ItemName = "G1";
  lines[1].LineClass = kLineConcrete;
  WriteResultList(work, "G-Level1_3.vrb", lines);
  std::string bytes = test::ReadBytes(work / "G-Level1_3.vrb");
  // The file is a 4-byte count of 2 followed by two 280-byte records, so the second record's line
  // class lies at 4 + 280 + 32.
  ASSERT_EQ(bytes.size(), 4u + 2 * 280);
  EXPECT_EQ(I32(bytes, 0), 2);
  EXPECT_EQ(I32(bytes, 4 + 280 + 32), 101);

  // The name is given in lower case with an upper-case extension, so the lookup must ignore case.
  auto back = ReadResultList<Level1Line>(work, "g-level1_3.VRB");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].ItemName, "G1");

  // An empty pass writes a file holding the count 0.
  WriteResultList(work, "R-Sub_2.vrb", std::vector<SubLine>{});
  EXPECT_EQ(test::ReadBytes(work / "R-Sub_2.vrb"), std::string(4, '\0'));
  // A missing file reads as an empty list.
  EXPECT_TRUE(ReadResultList<SubLine>(work, "R-Sub_9.vrb").empty());
}

TEST(CalcFiles, DamagedListFilesNameTheFile) {
  test::TempHome home;
  auto work = home.Sub("Tmp");
  std::string whole(4 + 402 * 2, '\0');
  test::PutI32(whole, 0, 2);
  struct Case {
    std::string bytes;
  } cases[] = {{whole.substr(0, 4 + 402 + 100)}, {whole.substr(0, 3)}, {std::string("\xFF\xFF\xFF\xFF", 4)}};
  for (const auto& c : cases) {
    test::WriteBytes(work / "W-Sub_1.vrb", c.bytes);
    try {
      ReadResultList<SubLine>(work, "W-Sub_1.vrb");
      // Reaching this line means the read accepted damaged bytes instead of throwing.
      ADD_FAILURE() << "read " << c.bytes.size() << " bytes";
    } catch (const FileError& e) {
      EXPECT_EQ(e.File().filename(), "W-Sub_1.vrb");
    }
  }
}

TEST(CalcFiles, StairSummariesAreWrittenInCapitalsAndFoundInAnyCase) {
  test::TempHome home;
  auto work = home.Sub("Tmp");
  // A file left by an older run in another spelling is replaced, not kept beside.
  test::WriteBytes(work / "Str-Level2_2.vrb", std::string(4, '\0'));
  std::vector<Level2Rec> recs(1);
  recs[0].MemberName = "K1";
  // The stair prefix is STR-Level2_, so the file is written in capitals and the older spelling
  // must be gone afterwards.
  WriteResultList(work, ResultFileName(Level2Prefixes(kPartStair)[0], 2), recs);
  EXPECT_TRUE(fs::exists(work / "STR-Level2_2.vrb"));
  EXPECT_FALSE(fs::exists(work / "Str-Level2_2.vrb"));
  // Reading with the older spelling still finds the capitalised file.
  auto back = ReadResultList<Level2Rec>(work, "Str-Level2_2.vrb");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].MemberName, "K1");
}

}  // namespace
}  // namespace vorb
