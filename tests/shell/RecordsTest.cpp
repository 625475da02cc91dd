/*
 * Tests the shell's fixed-size binary records and the files that hold them. Each record test fills
 * a Pattern buffer, writes values at fixed byte offsets with PutStr, PutF32 and PutI32, and
 * decodes it with DecodeRecord. It checks the named fields, then checks that EncodeRecord gives
 * back the buffer byte for byte. Changing fields or applying built-in defaults must rewrite only
 * those fields' bytes and keep padding and stale text from the decoded image. The ShellFiles tests
 * then save and load each record file in a temporary home, covering file names, other spellings of
 * a name, a fallback name and damaged files that must raise FileError.
 */
#include <map>

#include "ShellTestSupport.h"

namespace vorb::test {
namespace {

// Decoding an image and encoding it again gives the same bytes, unnamed and
// stale bytes included; strings hold valid cp932 so that they convert both
// ways.
template <class R>
void ExpectByteExact(const std::vector<uint8_t>& image) {
  // ASSERT stops the test here, so an image of the wrong length never reaches DecodeRecord.
  ASSERT_EQ(image.size(), R::kSize);
  R r = DecodeRecord<R>(std::span<const uint8_t>(image));
  EXPECT_EQ(EncodeRecord(r), image);
}

TEST(ShellRecords, BukkenHeaderFieldsAtTheirOffsets) {
  auto b = Pattern(BukkenHeaderRec::kSize);
  // Text fields hold a length byte and then the cp932 text: ProjectName starts at 0 and SiteName
  // at 41, and bytes 82 and 83 are padding before the first float.
  PutStr(b, 0, "物件Ａ");
  PutStr(b, 41, "東京都");
  PutF32(b, 84, 120.5f);
  PutF32(b, 88, 480.25f);
  PutF32(b, 92, 500.0f);
  PutI32(b, 96, 1);
  PutI32(b, 100, 3);
  PutI32(b, 104, 1);
  PutI32(b, 108, 30);
  PutI32(b, 112, 4);
  PutI32(b, 116, 1);
  PutStr(b, 120, "山田");
  // StoreyHeight has 301 entries, indices 0 to 300, at 4-byte steps from 144, so the last one sits
  // at 1344.
  for (size_t e = 0; e <= 300; ++e) PutF32(b, 144 + 4 * e, 3.0f + 0.01f * e);
  // GLSetting is filled from index 1, so entry g sits at 1344 + 4g; entry 21 lands at 1428, which
  // the encode check below reads back.
  for (size_t g = 1; g <= 21; ++g) PutF32(b, 1344 + 4 * g, -0.1f * g);

  auto h = DecodeRecord<BukkenHeaderRec>(std::span<const uint8_t>(b));
  EXPECT_EQ(h.ProjectName, "物件Ａ");
  EXPECT_EQ(h.SiteName, "東京都");
  EXPECT_EQ(h.BuildingArea, 120.5f);
  EXPECT_EQ(h.TotalFloorArea, 480.25f);
  EXPECT_EQ(h.WorkArea, 500.0f);
  EXPECT_EQ(h.BasementFloors, 1);
  EXPECT_EQ(h.AboveFloors, 3);
  EXPECT_EQ(h.PenthouseFloors, 1);
  EXPECT_EQ(h.DateYear, 30);
  EXPECT_EQ(h.DateMonth, 4);
  EXPECT_EQ(h.DateDay, 1);
  EXPECT_EQ(h.PersonName, "山田");
  EXPECT_EQ(h.StoreyHeight[0], 3.0f);
  EXPECT_EQ(h.StoreyHeight[300], 3.0f + 0.01f * 300);
  EXPECT_EQ(h.GLSetting[1], -0.1f);
  EXPECT_EQ(h.GLSetting[21], -0.1f * 21);
  // The 256 reserved bytes, 1432 to 1687, are copied from the image as they are.
  EXPECT_EQ(h.Reserved[0], b[1432]);
  EXPECT_EQ(h.Reserved[255], b[1687]);
  ExpectByteExact<BukkenHeaderRec>(b);

  // Setting fields writes only their bytes.
  h.AboveFloors = 12;
  h.GLSetting[21] = 1.5f;
  h.ProjectName = "X";
  auto out = EncodeRecord(h);
  EXPECT_EQ(I32At(out, 100), 12);
  EXPECT_EQ(F32At(out, 1428), 1.5f);
  // "X" gives a length byte of 1 and then the letter, while the old text after it is kept.
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 'X');
  EXPECT_EQ(out[2], b[2]);    // stale text bytes stay
  EXPECT_EQ(out[82], b[82]);  // padding stays
  EXPECT_EQ(out[142], b[142]);
}

// Layout checked here: 101 five-byte RebarName entries from 0, 101 RebarWeight floats from 508 and
// 101 nine-byte FormworkName entries from 912. Then come the 1-based thickness and web-bar arrays,
// six lone floats, the tie bar and 14 JointFlags bytes from 1928.
TEST(ShellRecords, RangeMaxFieldsAtTheirOffsets) {
  auto b = Pattern(RangeMaxRec::kSize);
  for (size_t i = 0; i <= 100; ++i) {
    // Using i % 100 makes entry 100 read "D0" again, while entry 99 reads "D99", so both ends of
    // the table are checked.
    PutStr(b, 5 * i, "D" + std::to_string(i % 100));
    PutF32(b, 508 + 4 * i, 0.5f * i);
    // Odd entries get a name ending in the last digit and even ones get an empty string, so entry
    // 99 is "型枠9" and entry 100 is "".
    PutStr(b, 912 + 9 * i, i % 2 ? "型枠" + std::to_string(i % 10) : "");
  }
  for (size_t k = 0; k < 5; ++k) {
    // Slot k is read as index k + 1, so LeanConcThick[5] comes from offset 1840 with 0.01 × 5.
    PutF32(b, 1824 + 4 * k, 0.01f * (k + 1));
    PutF32(b, 1844 + 4 * k, 0.1f * (k + 1));
  }
  // The six floats at 4-byte steps from 1864 map in order to RubbleThick, WebDepthFrom1 to 3 and
  // WebDepthTo1 to 2.
  const std::map<size_t, float> singles = {{1864, 0.3f}, {1868, 0.6f}, {1872, 0.9f},
                                           {1876, 1.2f}, {1880, 0.9f}, {1884, 1.2f}};
  for (auto [off, v] : singles) PutF32(b, off, v);
  for (size_t k = 0; k < 4; ++k) {
    PutI32(b, 1888 + 4 * k, static_cast<int32_t>(k + 1));
    PutI32(b, 1904 + 4 * k, static_cast<int32_t>(2 * k + 2));
  }
  PutI32(b, 1920, 1);
  PutI32(b, 1924, 1000);
  for (size_t j = 0; j < 14; ++j) b[1928 + j] = j % 2;

  auto r = DecodeRecord<RangeMaxRec>(std::span<const uint8_t>(b));
  EXPECT_EQ(r.RebarName[0], "D0");
  EXPECT_EQ(r.RebarName[100], "D0");
  EXPECT_EQ(r.RebarName[99], "D99");
  // Entry 100 holds 0.5 × 100 = 50 at offset 908.
  EXPECT_EQ(r.RebarWeight[100], 50.0f);
  EXPECT_EQ(r.FormworkName[99], "型枠9");
  EXPECT_EQ(r.FormworkName[100], "");
  EXPECT_EQ(r.LeanConcThick[1], 0.01f);
  EXPECT_EQ(r.LeanConcThick[5], 0.01f * 5);
  EXPECT_EQ(r.GravelThick[1], 0.1f);
  EXPECT_EQ(r.GravelThick[5], 0.5f);
  EXPECT_EQ(r.RubbleThick, 0.3f);
  EXPECT_EQ(r.WebDepthFrom1, 0.6f);
  EXPECT_EQ(r.WebDepthFrom2, 0.9f);
  EXPECT_EQ(r.WebDepthFrom3, 1.2f);
  EXPECT_EQ(r.WebDepthTo1, 0.9f);
  EXPECT_EQ(r.WebDepthTo2, 1.2f);
  EXPECT_EQ(r.WebBarKind[1], 1);
  EXPECT_EQ(r.WebBarKind[4], 4);
  EXPECT_EQ(r.WebBarCount[1], 2);
  EXPECT_EQ(r.WebBarCount[4], 8);
  EXPECT_EQ(r.TieBarKind, 1);
  EXPECT_EQ(r.TieBarPitch, 1000);
  EXPECT_EQ(r.JointFlags[kJotColumnL], 0);
  EXPECT_EQ(r.JointFlags[kJotWall], 1);
  ExpectByteExact<RangeMaxRec>(b);
}

TEST(ShellRecords, BuiltInDefaultsWriteOnlyTheirFields) {
  auto b = Pattern(RangeMaxRec::kSize);
  for (size_t i = 0; i <= 100; ++i) {
    PutStr(b, 5 * i, "X");
    PutStr(b, 912 + 9 * i, "Y");
  }
  auto r = DecodeRecord<RangeMaxRec>(std::span<const uint8_t>(b));
  // The startup defaults cover rebar entries 0 to 9, formwork entries 0 to 4, both thickness
  // arrays, RubbleThick and the joint flags.
  PutStartupRangeMax(r);
  auto out = EncodeRecord(r);
  const char* names[] = {"   ", "D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35"};
  const float weights[] = {0, 0.56f, 0.995f, 1.56f, 2.25f, 3.04f, 3.98f, 5.04f, 6.23f, 7.51f};
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(StrAt(out, 5 * i), names[i]);
    EXPECT_EQ(F32At(out, 508 + 4 * i), weights[i]);
  }
  const char* formwork[] = {"普通型枠", "曲面型枠", "打放型枠", "型枠Ａ＊", "型枠Ｂ＊"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(StrAt(out, 912 + 9 * i), formwork[i]);
    EXPECT_EQ(out[912 + 9 * i], 8);  // eight cp932 bytes each
  }
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(F32At(out, 1824 + 4 * k), 0.05f);
    EXPECT_EQ(F32At(out, 1844 + 4 * k), 0.05f);
  }
  EXPECT_EQ(F32At(out, 1864), 0.0f);
  for (size_t j = 0; j < 14; ++j) EXPECT_EQ(out[1928 + j], 0);
  // Untouched: user kinds, user formwork, web bars, padding.
  EXPECT_EQ(StrAt(out, 5 * 10), "X");
  EXPECT_EQ(F32At(out, 508 + 40), F32At(b, 508 + 40));
  EXPECT_EQ(StrAt(out, 912 + 9 * 5), "Y");
  // Offsets 1868 to 1927 span WebDepthFrom1 through TieBarPitch.
  for (size_t off = 1868; off < 1928; ++off) EXPECT_EQ(out[off], b[off]) << off;
  // These are the padding bytes after the RebarName table, the FormworkName table and the
  // JointFlags.
  for (size_t off : {505, 506, 507, 1821, 1822, 1823, 1942, 1943}) EXPECT_EQ(out[off], b[off]) << off;
}

TEST(ShellRecords, GradesZatsuNamesAndInpCond) {
  auto g = Pattern(ReinBarTypeRec::kSize);
  // Grades are 11 bytes each and 0-based, and every third entry is empty: entry 98 gives "SD" +
  // (295 + 98) = SD393, and entry 99 is empty.
  for (size_t i = 0; i < 100; ++i) PutStr(g, 11 * i, i % 3 ? "SD" + std::to_string(295 + i) : "");
  auto t = DecodeRecord<ReinBarTypeRec>(std::span<const uint8_t>(g));
  EXPECT_EQ(t.Grade[1], "SD296");
  EXPECT_EQ(t.Grade[99], "");
  EXPECT_EQ(t.Grade[98], "SD393");
  ExpectByteExact<ReinBarTypeRec>(g);
  // Clearing is checked by the length byte of each of the 100 entries.
  ClearGrades(t);
  auto cleared = EncodeRecord(t);
  for (size_t i = 0; i < 100; ++i) EXPECT_EQ(cleared[11 * i], 0) << i;

  auto z = Pattern(ZatsuNameRec::kSize);
  // Names is 1-based: Names[1] is stored at offset 0 and each entry takes 11 bytes.
  PutStr(z, 0, "庇");
  PutStr(z, 11, "パラペット");
  PutStr(z, 22, "");
  auto names = DecodeRecord<ZatsuNameRec>(std::span<const uint8_t>(z));
  EXPECT_EQ(names.Names[1], "庇");
  EXPECT_EQ(names.Names[2], "パラペット");
  EXPECT_EQ(names.Names[3], "");
  ExpectByteExact<ZatsuNameRec>(z);

  auto c = Pattern(InpCondRec::kSize);
  c[0] = 0;
  c[1] = 1;
  PutF32(c, 32, 6.25f);
  auto cond = DecodeRecord<InpCondRec>(std::span<const uint8_t>(c));
  EXPECT_EQ(cond.GirderTopFollowsColumn, 0);
  EXPECT_EQ(cond.RedrawEachInput, 1);
  EXPECT_EQ(cond.ArcLengthSetting, 6.25f);
  // The reserved fields read raw bytes: a byte at 8, an int32 at 12, and int32s from 36, so
  // Reserved36[3] is at 48.
  EXPECT_EQ(cond.Reserved8, c[8]);
  EXPECT_EQ(cond.Reserved12, I32At(c, 12));
  EXPECT_EQ(cond.Reserved36[3], I32At(c, 48));
  ExpectByteExact<InpCondRec>(c);

  // The defaults set bytes 0 to 9 to one, which includes Reserved8, and zero everything from 12 to
  // 51, ArcLengthSetting included.
  PutInpCondDefaults(cond);
  auto d = EncodeRecord(cond);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(d[i], 1) << i;
  EXPECT_EQ(d[10], c[10]);  // padding keeps what it held
  EXPECT_EQ(d[11], c[11]);
  for (size_t i = 12; i < 52; ++i) EXPECT_EQ(d[i], 0) << i;
}

class ShellFiles : public ShellTest {
 protected:
  TempHome home;
  // work is declared after home, so home already exists when Sub builds the path.
  fs::path work = home.Sub("Tmp");
};

TEST_F(ShellFiles, HeaderFileNamesAndFallback) {
  // With no header file present the read gives an empty result rather than throwing.
  EXPECT_FALSE(ReadBukkenHeaderFile(work));

  BukkenHeaderRec old;
  old.ProjectName = "旧";
  // BUKKEN.VRB is the fallback name, read only while BukkenFN1.vrb is absent.
  WriteBytes(work / "BUKKEN.VRB", AsString(EncodeRecord(old)));
  ASSERT_TRUE(ReadBukkenHeaderFile(work));
  EXPECT_EQ(ReadBukkenHeaderFile(work)->ProjectName, "旧");

  BukkenHeaderRec cur;
  cur.ProjectName = "新";
  WriteBukkenHeaderFile(work, cur);
  EXPECT_TRUE(fs::exists(work / "BukkenFN1.vrb"));
  EXPECT_EQ(ReadBukkenHeaderFile(work)->ProjectName, "新");  // the current name wins

  // A save over a file of another spelling replaces it.
  fs::rename(work / "BukkenFN1.vrb", work / "bukkenfn1.VRB");
  cur.ProjectName = "三";
  WriteBukkenHeaderFile(work, cur);
  EXPECT_FALSE(fs::exists(work / "BukkenFN1.vrb"));
  EXPECT_EQ(ReadBytes(work / "bukkenfn1.VRB").size(), BukkenHeaderRec::kSize);
  EXPECT_EQ(ReadBukkenHeaderFile(work)->ProjectName, "三");

  // 1000 bytes is shorter than the header record, so the read must throw and name the file in its
  // message.
  WriteBytes(work / "bukkenfn1.VRB", std::string(1000, '\0'));
  try {
    ReadBukkenHeaderFile(work);
    FAIL() << "a short header must not be read";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("bukkenfn1.VRB"), std::string::npos) << e.what();
  }
}

TEST_F(ShellFiles, FloorNameAndWallModeFiles) {
  FloorNames names;
  names[1] = "基礎";
  names[2] = "1F/2S";
  names[3] = "屋上階です長い名前";  // cut to 10 bytes
  WriteFloorNameFile(work, 3, names);
  auto bytes = ReadBytes(work / "FloorName.vrb");
  // The file holds an int32 count and then 11 bytes for each of the 3 names, taken from names[1]
  // onward.
  ASSERT_EQ(bytes.size(), 4u + 3 * 11);
  EXPECT_EQ(I32At(AsBytes(bytes), 0), 3);
  auto back = ReadFloorNameFile(work);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, (std::vector<std::string>{"基礎", "1F/2S", "屋上階です"}));

  // Counts beyond the table or beyond the file's length are damage.
  for (int32_t count : {101, -1, 4}) {
    auto b = AsBytes(bytes);
    PutI32(b, 0, count);
    // The damaged copy goes under a lowercase name and the original is removed, so the reader must
    // find the file under the other spelling.
    WriteBytes(work / "floorname.vrb", AsString(b));
    fs::remove(work / "FloorName.vrb");
    EXPECT_THROW(ReadFloorNameFile(work), FileError) << count;
  }

  EXPECT_FALSE(ReadWallModeFile(work));
  WriteWallModeFile(work, kWallModeCode);
  EXPECT_EQ(ReadBytes(work / "Kabe8461.vrb"), std::string("\x0D\x21\0\0", 4));
  EXPECT_EQ(ReadWallModeFile(work), 8461);
  // A two-byte file is too short for the code, so the read throws.
  WriteBytes(work / "Kabe8461.vrb", "ab");
  EXPECT_THROW(ReadWallModeFile(work), FileError);
}

TEST_F(ShellFiles, DefaultsAndSettingsFilesRoundTrip) {
  RangeMaxRec r;
  PutStartupRangeMax(r);
  r.RebarName[10] = "D38";
  WriteRangeMaxFile(work, r);
  EXPECT_EQ(ReadBytes(work / "RangeMaxNew2.vrb").size(), 1944u);
  EXPECT_EQ(ReadRangeMaxFile(work)->RebarName[10], "D38");

  ReinBarTypeRec t;
  t.Grade[0] = "SD295A";
  WriteReinBarTypeFile(work, t);
  EXPECT_EQ(ReadBytes(work / "ReinBarTypeNew2.vrb").size(), 1100u);
  EXPECT_EQ(ReadReinBarTypeFile(work)->Grade[0], "SD295A");

  InpCondRec c;
  PutInpCondDefaults(c);
  c.GirderTopFollowsColumn = 0;
  WriteInpCondFile(work, c);
  auto cb = ReadBytes(work / "InpCond.vrb");
  ASSERT_EQ(cb.size(), 52u);
  EXPECT_EQ(cb[0], 0);
  EXPECT_EQ(cb[1], 1);

  ZatsuNameRec z;
  z.Names = {"", "雑１", "雑２", "雑３"};
  WriteZatsuNameFile(work, z);
  EXPECT_EQ(ReadBytes(work / "ZatsuName.vrb").size(), 33u);
  EXPECT_EQ(ReadZatsuNameFile(work)->Names[3], "雑３");

  // A file of 360 bytes is shorter than the 1944 bytes the record needs.
  WriteBytes(work / "RangeMaxNew2.vrb", std::string(360, '\0'));
  EXPECT_THROW(ReadRangeMaxFile(work), FileError);
}

}  // namespace
}  // namespace vorb::test
