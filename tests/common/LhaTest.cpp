#include "common/Lha.h"

#include <gtest/gtest.h>
#include <lhasa.h>

#include <cstring>
#include <cstdlib>
#include <ctime>
#include <random>
#include <set>

#include "common/Cp932.h"
#include "common/Files.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::ReadBytes;
using test::TempHome;
using test::WriteBytes;

// Seconds since 1970 of a local wall-clock time.
int64_t LocalTime(int y, int mo, int d, int h, int mi, int s) {
  struct tm tm {};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&tm));
}

void SetTime(const fs::path& f, int64_t t) { ASSERT_TRUE(SetFileTimeSeconds(f, t)); }
int64_t TimeOf(const fs::path& f) { return FileTimeSeconds(f); }

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng());
  return s;
}

// Text-like data with repeats near and far (up to the whole dictionary).
std::string Structured(size_t n) {
  std::mt19937 rng(7);
  std::string s;
  const char* words[] = {"girder", "column", "slab", "壁", "基礎", "G1", "FG2", "\x01\x02\x03\x00"};
  while (s.size() < n) {
    if (s.size() > 9000 && rng() % 4 == 0) {
      size_t back = 1 + rng() % 8190;
      size_t len = 3 + rng() % 300;
      size_t from = s.size() - back;
      for (size_t i = 0; i < len; ++i) s.push_back(s[from + i]);
    } else {
      s += words[rng() % 8];
      s.push_back(static_cast<char>(rng() % 3 == 0 ? ' ' : 'a' + rng() % 26));
    }
  }
  s.resize(n);
  return s;
}

// Decodes a raw -lh5- stream with liblhasa's decoder.
struct Source {
  const std::vector<uint8_t>* data;
  size_t at = 0;
};
size_t ReadSource(void* buf, size_t len, void* user) {
  auto* s = static_cast<Source*>(user);
  size_t n = std::min(len, s->data->size() - s->at);
  std::memcpy(buf, s->data->data() + s->at, n);
  s->at += n;
  return n;
}
std::string Lh5Decode(const std::vector<uint8_t>& packed, size_t length) {
  Source src{&packed};
  char method[] = "-lh5-";
  LHADecoder* d = lha_decoder_new(lha_decoder_for_name(method), ReadSource, &src, length);
  std::string out(length, '\0');
  size_t got = 0;
  while (got < length) {
    size_t r = lha_decoder_read(d, reinterpret_cast<uint8_t*>(out.data()) + got, length - got);
    if (r == 0) break;
    got += r;
  }
  lha_decoder_free(d);
  out.resize(got);
  return out;
}

TEST(Lh5, CompressedStreamsDecodeExactly) {
  struct Case {
    const char* what;
    std::string data;
  } cases[] = {
      {"one byte", "A"},
      {"two bytes", "AB"},
      {"one symbol only (single-code trees)", std::string(200000, '\0')},
      {"short period", [] {
         std::string s;
         for (int i = 0; i < 70000; ++i) s += "ab";
         return s;
       }()},
      {"structured, far matches, many blocks", Structured(600000)},
      {"random", RandomBytes(50000, 3)},
      {"matches at the longest distance", [] {
         std::string a = RandomBytes(8191, 9);
         return a + a + a;
       }()},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> in(c.data.begin(), c.data.end());
    auto packed = Lh5Compress(in);
    EXPECT_EQ(Lh5Decode(packed, in.size()), c.data) << c.what;
  }
  std::string rep(200000, 'x');
  EXPECT_LT(Lh5Compress(std::vector<uint8_t>(rep.begin(), rep.end())).size(), 2000u);
}

class LhaArchiveTest : public ::testing::Test {
 protected:
  TempHome home;
  fs::path src = home.Sub("src");
  fs::path out = home.Sub("out");

  struct File {
    std::string name;
    std::string bytes;
    int64_t time;
    const char* method;
  };
  std::vector<File> files = {
      {"物件名.Txt", "テスト物件\r\n", LocalTime(2016, 3, 4, 5, 6, 8), "-lh0-"},
      {"ﾚﾍﾞﾙ1.DB", std::string(5000, 'L') + "level", LocalTime(2001, 12, 31, 23, 59, 58), "-lh5-"},
      {"表ソ.vrb", Structured(300000), LocalTime(2020, 7, 1, 0, 0, 0), "-lh5-"},  // 0x5C trail bytes
      {"Grid.vrb", RandomBytes(120000, 5), LocalTime(2019, 1, 2, 3, 4, 6), "-lh0-"},
      {"Empty.vrb", "", LocalTime(2018, 2, 3, 4, 5, 10), "-lh0-"},
  };

  std::vector<fs::path> WriteSources() {
    std::vector<fs::path> paths;
    for (const auto& f : files) {
      fs::path p = src / PathOf(f.name);
      WriteBytes(p, f.bytes);
      SetTime(p, f.time);
      paths.push_back(p);
    }
    return paths;
  }
};

TEST_F(LhaArchiveTest, RoundTripKeepsNamesBytesAndTimes) {
  fs::path arc = src / "VorbData.Lzh";
  ASSERT_EQ(CreateLhaArchive(arc, WriteSources()), kLhaOk);

  // The archive holds cp932 names.
  std::string raw = ReadBytes(arc);
  EXPECT_NE(raw.find(ToCp932("物件名.Txt")), std::string::npos);
  EXPECT_NE(raw.find(ToCp932("ﾚﾍﾞﾙ1.DB")), std::string::npos);

  std::vector<LhaMember> listed;
  ASSERT_EQ(TestLhaArchive(arc, &listed), kLhaOk);
  ASSERT_EQ(listed.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(listed[i].name, files[i].name);
    EXPECT_EQ(listed[i].method, files[i].method) << files[i].name;
    EXPECT_EQ(listed[i].size, files[i].bytes.size());
    EXPECT_EQ(listed[i].time, files[i].time) << files[i].name;
  }

  ASSERT_EQ(ExtractLhaArchive(arc, out / "Tmp"), kLhaOk);
  for (const auto& f : files) {
    fs::path p = out / "Tmp" / PathOf(f.name);
    ASSERT_TRUE(fs::exists(p)) << f.name;
    EXPECT_EQ(ReadBytes(p), f.bytes) << f.name;
    EXPECT_EQ(TimeOf(p), f.time) << f.name;
  }
  // Only the members, no temporary leftovers.
  EXPECT_EQ(std::distance(fs::directory_iterator(out / "Tmp"), fs::directory_iterator()),
            static_cast<long>(files.size()));
}

TEST_F(LhaArchiveTest, ExtractionReplacesExistingFileOfAnyCase) {
  fs::path arc = src / "VorbData.Lzh";
  ASSERT_EQ(CreateLhaArchive(arc, WriteSources()), kLhaOk);
  WriteBytes(out / "GRID.VRB", "old");
  ASSERT_EQ(ExtractLhaArchive(arc, out), kLhaOk);
  EXPECT_EQ(ReadBytes(out / "GRID.VRB"), files[3].bytes);
  EXPECT_FALSE(fs::exists(out / "Grid.vrb") && fs::exists(out / "GRID.VRB") &&
               !fs::equivalent(out / "Grid.vrb", out / "GRID.VRB"));
}

TEST_F(LhaArchiveTest, DebianLhaCommandReadsOurArchives) {
  if (std::system("command -v lha >/dev/null 2>&1") != 0) GTEST_SKIP() << "lha command not installed";
  fs::path arc = src / "VorbData.Lzh";
  ASSERT_EQ(CreateLhaArchive(arc, WriteSources()), kLhaOk);
  std::string test = "lha t '" + arc.string() + "' >'" + (out / "log.txt").string() + "' 2>&1";
  EXPECT_EQ(std::system(test.c_str()), 0) << ReadBytes(out / "log.txt");
  std::string extract = "cd '" + out.string() + "' && lha xq '" + arc.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(extract.c_str()), 0);
  // The command writes the cp932 names as they are.
  EXPECT_EQ(ReadBytes(out / ToCp932("表ソ.vrb")), files[2].bytes);
  EXPECT_EQ(ReadBytes(out / "Grid.vrb"), files[3].bytes);
}

// A level-0 stored member with the given cp932 name.
std::string Level0Member(const std::string& name, const std::string& data) {
  std::string h;
  h.push_back(static_cast<char>(22 + name.size()));
  h.push_back(0);
  h += "-lh0-";
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(data.size() >> (8 * i)));
  h += std::string("\x00\x00\x21\x48", 4);  // MS-DOS time
  h.push_back(0x20);
  h.push_back(0);
  h.push_back(static_cast<char>(name.size()));
  h += name;
  uint16_t crc = LhaCrc16(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  h.push_back(static_cast<char>(crc & 0xFF));
  h.push_back(static_cast<char>(crc >> 8));
  unsigned sum = 0;
  for (size_t i = 2; i < h.size(); ++i) sum += static_cast<uint8_t>(h[i]);
  h[1] = static_cast<char>(sum);
  return h + data;
}

// Inputs that walk the match finder's edges: runs around the longest
// match, repeats at and just past the dictionary's reach, matches that end
// at the last byte, lazy choices, record files full of zero fields and
// random data. Each is read back byte for byte from the raw stream and
// from an archive (also by the lha command where installed).
TEST_F(LhaArchiveTest, MatchFinderEdgesReadBackExactly) {
  auto repeat = [](const std::string& s, int times) {
    std::string r;
    for (int i = 0; i < times; ++i) r += s;
    return r;
  };
  std::string runs;
  for (size_t len : {3, 4, 5, 255, 256, 257, 258, 511, 512, 513, 70000}) runs += std::string(len, 'r') + "|";
  std::string records;
  {
    std::mt19937 rng(11);
    for (int r = 0; r < 3000; ++r) {
      std::string rec(84, '\0');
      rec[0] = 2;
      rec[1] = 'G';
      rec[2] = static_cast<char>('1' + rng() % 9);
      for (size_t o = 12; o + 4 <= rec.size(); o += 4) {
        if (rng() % 3 == 0) continue;
        float v = static_cast<float>(rng() % 2000) * 0.5f;
        std::memcpy(rec.data() + o, &v, 4);
      }
      records += rec;
    }
  }
  std::string tail = RandomBytes(5000, 21);
  struct Case {
    const char* what;
    std::string data;
  } cases[] = {
      {"three bytes", "abc"},
      {"four equal bytes", "aaaa"},
      {"five equal bytes", "aaaaa"},
      {"long zero runs", std::string(100000, '\0') + "x" + std::string(70001, '\0')},
      {"runs around the longest match", runs},
      {"period 8190", repeat(RandomBytes(8190, 12), 3)},
      {"period 8191, the longest distance", repeat(RandomBytes(8191, 13), 4)},
      {"period 8192, just out of reach", repeat(RandomBytes(8192, 14), 3)},
      {"period 8193", repeat(RandomBytes(8193, 15), 3)},
      {"a repeat ending at the last byte", tail + tail},
      {"a short match before a longer one",
       "abcdZZ" + RandomBytes(50, 16) + "bcdefghijklmnopq" + RandomBytes(50, 17) + "abcdefghijklmnopq"},
      {"record file", records},
      {"random, many blocks of literals", RandomBytes(300000, 18)},
  };
  std::vector<fs::path> paths;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    std::vector<uint8_t> in(c.data.begin(), c.data.end());
    auto packed = Lh5Compress(in);
    EXPECT_EQ(Lh5Decode(packed, in.size()), c.data) << c.what;
    paths.push_back(src / ("stress" + std::to_string(i) + ".bin"));
    WriteBytes(paths.back(), c.data);
  }
  // The whole dictionary is used, and nothing beyond it: a repeat 8191
  // bytes back packs to little more than its first copy, one 8192 bytes
  // back cannot be matched.
  auto packedSize = [](const std::string& s) {
    return Lh5Compress(std::vector<uint8_t>(s.begin(), s.end())).size();
  };
  EXPECT_LT(packedSize(cases[6].data), 8191u + 1000u);
  EXPECT_GT(packedSize(cases[7].data), cases[7].data.size() * 95 / 100);

  fs::path arc = src / "Stress.lzh";
  ASSERT_EQ(CreateLhaArchive(arc, paths), kLhaOk);
  ASSERT_EQ(ExtractLhaArchive(arc, out), kLhaOk);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ReadBytes(out / paths[i].filename()), cases[i].data) << cases[i].what;
  if (std::system("command -v lha >/dev/null 2>&1") == 0) {
    std::string test = "lha t '" + arc.string() + "' >'" + (out / "log.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(test.c_str()), 0) << ReadBytes(out / "log.txt");
  }
}

TEST_F(LhaArchiveTest, NamesThatLeaveTheFolderRefuseTheWholeArchive) {
  for (std::string bad : {"..\\evil.txt", "/etc/evil.txt", "sub\\..\\..\\evil.txt", "C:\\evil.txt", ".."}) {
    fs::path arc = src / "bad.lzh";
    WriteBytes(arc, Level0Member("good.txt", "fine") + Level0Member(bad, "evil") + std::string(1, '\0'));
    fs::path target = out / "t";
    EXPECT_EQ(ExtractLhaArchive(arc, target), kLhaHeaderBroken) << bad;
    EXPECT_FALSE(fs::exists(target / "good.txt")) << bad;
    EXPECT_FALSE(fs::exists(out / "evil.txt")) << bad;
    EXPECT_FALSE(fs::exists(src / "evil.txt")) << bad;
  }
  // A harmless folder part is dropped, and a cp932 trail 0x5C stays part
  // of the name.
  fs::path arc = src / "ok.lzh";
  WriteBytes(arc, Level0Member("sub\\" + ToCp932("表.vrb"), "x") + std::string(1, '\0'));
  ASSERT_EQ(ExtractLhaArchive(arc, out), kLhaOk);
  EXPECT_EQ(ReadBytes(out / "表.vrb"), "x");
}

TEST_F(LhaArchiveTest, DamagedArchivesLeaveTheTargetAlone) {
  fs::path arc = src / "VorbData.Lzh";
  ASSERT_EQ(CreateLhaArchive(arc, WriteSources()), kLhaOk);
  std::string good = ReadBytes(arc);
  WriteBytes(out / "Grid.vrb", "keep");

  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x55);
  std::string truncated = good.substr(0, good.size() - 1000);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {{"flipped byte", flipped}, {"cut short", truncated}};
  for (const auto& c : cases) {
    WriteBytes(arc, c.bytes);
    int rc = ExtractLhaArchive(arc, out);
    EXPECT_TRUE(rc == kLhaFileCrc || rc == kLhaEof) << c.what << " " << rc;
    EXPECT_EQ(ReadBytes(out / "Grid.vrb"), "keep") << c.what;
    EXPECT_FALSE(fs::exists(out / "物件名.Txt")) << c.what;
  }
  WriteBytes(arc, "this is not an archive at all");
  EXPECT_EQ(ExtractLhaArchive(arc, out), kLhaFileStyle);
  EXPECT_EQ(ExtractLhaArchive(src / "missing.lzh", out), kLhaArcFileOpen);
}

// Members are decoded once, each checked against its CRC, into a hidden
// folder; they replace the folder's files only when every one of them can
// go. A member that cannot be put in place (a folder in its way) leaves
// every file as it was and nothing of ours behind.
TEST_F(LhaArchiveTest, ExtractionPutsFilesInPlaceOnlyWhenAllCan) {
  fs::path arc = src / "VorbData.Lzh";
  ASSERT_EQ(CreateLhaArchive(arc, WriteSources()), kLhaOk);
  WriteBytes(out / "物件名.Txt", "old marker");
  fs::create_directories(out / "Grid.vrb" / "x");
  EXPECT_EQ(ExtractLhaArchive(arc, out), kLhaCannotWrite);
  EXPECT_EQ(ReadBytes(out / "物件名.Txt"), "old marker");
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(out)) names.insert(PathText(e.path().filename()));
  EXPECT_EQ(names, (std::set<std::string>{"物件名.Txt", "Grid.vrb"}));

  fs::path fresh = out / "new";
  ASSERT_EQ(ExtractLhaArchive(arc, fresh), kLhaOk);
  for (const auto& f : files) EXPECT_EQ(ReadBytes(fresh / PathOf(f.name)), f.bytes) << f.name;
}

TEST_F(LhaArchiveTest, FailedWriteKeepsThePreviousArchive) {
  fs::path arc = src / "VorbData.Lzh";
  auto paths = WriteSources();
  ASSERT_EQ(CreateLhaArchive(arc, paths), kLhaOk);
  std::string before = ReadBytes(arc);
  paths.push_back(src / "missing.vrb");
  EXPECT_EQ(CreateLhaArchive(arc, paths), kLhaCannotRead);
  EXPECT_EQ(ReadBytes(arc), before);
  for (const auto& e : fs::directory_iterator(src))
    EXPECT_NE(PathText(e.path().filename())[0], '.') << "temporary file left: " << e.path();
}

}  // namespace
}  // namespace vorb

namespace vorb {
namespace {

// An archive large enough to be decoded on several threads: its members
// come out whole into a new folder and over a folder that holds them, and
// of several damaged members the first in the archive's order is the one
// reported, whichever thread met it first.
TEST_F(LhaArchiveTest, LargeArchivesDecodedSideBySideKeepTheArchivesOrder) {
  std::string members;
  std::vector<std::pair<std::string, std::string>> want;
  for (int i = 0; i < 24; ++i) {
    std::string name = "Fsz" + std::to_string(i) + ".vrb";
    std::string bytes = RandomBytes(90000 + 1000 * static_cast<size_t>(i), static_cast<unsigned>(i));
    members += Level0Member(name, bytes);
    want.emplace_back(name, bytes);
  }
  const fs::path arc = src / "big.lzh";
  WriteBytes(arc, members + std::string(1, '\0'));
  for (const fs::path& to : {out / "new", out / "new"}) {
    ASSERT_EQ(ExtractLhaArchive(arc, to), kLhaOk) << to;
    for (const auto& [name, bytes] : want) EXPECT_EQ(ReadBytes(to / name), bytes) << name;
  }
  // A data byte of member 5 damaged and member 20 named out of the
  // folder: member 5's CRC is reported, and the folder keeps what it held;
  // without the first, the name is.
  const auto build = [&](bool flip) {
    std::string a;
    for (size_t i = 0; i < want.size(); ++i) {
      std::string bytes = want[i].second;
      if (flip && i == 5) bytes[1000] = static_cast<char>(bytes[1000] ^ 0x5A);
      std::string m = Level0Member(i == 20 ? "..\\" + want[i].first : want[i].first, want[i].second);
      a += m.substr(0, m.size() - bytes.size()) + bytes;
    }
    return a + std::string(1, '\0');
  };
  WriteBytes(out / "new" / "Fsz0.vrb", "kept");
  WriteBytes(arc, build(true));
  EXPECT_EQ(ExtractLhaArchive(arc, out / "new"), kLhaFileCrc);
  EXPECT_EQ(ReadBytes(out / "new" / "Fsz0.vrb"), "kept");
  WriteBytes(arc, build(false));
  EXPECT_EQ(ExtractLhaArchive(arc, out / "new"), kLhaHeaderBroken);
  EXPECT_EQ(ReadBytes(out / "new" / "Fsz0.vrb"), "kept");
}

}  // namespace
}  // namespace vorb
