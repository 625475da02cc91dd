// Every shared reader meets short files, impossible counts and random bytes
// without reading past the end or loading what the file does not hold.
#include <gtest/gtest.h>

#include <random>

#include "common/Files.h"
#include "common/Lha.h"
#include "support/DamagedBytes.h"
#include "support/TempHome.h"

namespace vorb {
namespace {

using test::CountAt;
using test::DamagedImages;
using test::ExpectReaderSurvives;
using test::TempHome;
using test::WriteBytes;

// A small record with every kind of field.
struct Probe {
  // Every field offset given in Fields must fit within these 20 bytes; Code, at 15 with 4 chars,
  // ends at byte 18.
  static constexpr size_t kSize = 20;
  std::array<uint8_t, kSize> Raw{};
  int32_t Id = 0;
  float Value = 0;
  std::string Name;  // string[6]
  std::string Code;  // 4 chars

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Id);
    v.F32(4, r.Value);
    v.Str(8, 6, r.Name);
    v.Chars(15, 4, r.Code);
  }
};
VORB_CHECK_RECORD(Probe);

// This capacity lies above the five records written, so damaged counts from 6 to 8 pass the
// capacity limit and must be refused by the file's length instead.
constexpr int64_t kProbeCapacity = 8;

std::vector<Probe> Probes(int n) {
  std::vector<Probe> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    out[static_cast<size_t>(i)].Id = i + 1;
    out[static_cast<size_t>(i)].Value = 1.5f * static_cast<float>(i);
    // The kanji takes two bytes in CP932, so a name's byte length differs from its character
    // count.
    out[static_cast<size_t>(i)].Name = "柱" + std::to_string(i);
    out[static_cast<size_t>(i)].Code = "AB";
  }
  return out;
}

std::vector<uint8_t> FileImage(const fs::path& file) {
  auto b = ReadFileBytes(file);
  // An unreadable file gives an empty image.
  return b ? *b : std::vector<uint8_t>();
}

TEST(DamagedFiles, CountedFileGivesWholeRecordsWithinCapacityOrFileError) {
  TempHome home;
  const fs::path file = home.Path() / "Probe.vrb";
  WriteCountedFile(file, Probes(5));
  const auto valid = FileImage(file);
  std::optional<std::vector<Probe>> got;
  ExpectReaderSurvives(
      file, DamagedImages(valid, {{0, kProbeCapacity}}, 4, Probe::kSize),
      [&] {
        // The result is reset first so that a result from the previous damaged image is never
        // checked.
        got.reset();
        got = ReadCountedFile<Probe>(file, kProbeCapacity);
      },
      [&] {
        if (!got) return;
        const auto size = fs::file_size(file);
        EXPECT_LE(got->size(), static_cast<size_t>(kProbeCapacity));
        // Whatever is returned must lie within the file: a 4-byte count followed by whole 20-byte
        // records.
        EXPECT_LE(4 + got->size() * Probe::kSize, size);
        for (const Probe& p : *got) EXPECT_LE(ToCp932(p.Name).size(), 6u);
      });
}

TEST(DamagedFiles, BlockFilesOfAnySpellingNeedTheWholeBlock) {
  TempHome home;
  Probe p = Probes(1)[0];
  WriteBlockFile(home.Path() / "PROBE.VRB", p);
  const auto valid = FileImage(home.Path() / "PROBE.VRB");
  std::optional<Probe> got;
  ExpectReaderSurvives(
      home.Path() / "PROBE.VRB", DamagedImages(valid),
      [&] {
        got.reset();
        // The file is written in upper case and looked up in mixed case.
        got = ReadBlockFileNoCase<Probe>(home.Path(), "Probe.vrb");
      },
      [&] {
        if (got) {
          // A record may come back only when the file holds at least one whole record.
          EXPECT_GE(fs::file_size(home.Path() / "PROBE.VRB"), Probe::kSize);
        }
      });
}

TEST(DamagedFiles, DecodeRecordsChecksOffsetCountAndLength) {
  const fs::path file = "Probe.vrb";
  // At 62 bytes the buffer holds three records with 2 bytes to spare, which is why offsets 0 to 2
  // pass and offset 3 fails.
  std::vector<uint8_t> b(3 * Probe::kSize + 2, 0x41);
  struct Case {
    size_t offset;
    int64_t count;
    bool ok;
  } cases[] = {{0, 3, true},
                {2, 3, true},
                {3, 3, false},
                {0, 4, false},
                {0, -1, false},
                {0, INT32_MAX, false},
                {0, INT64_MAX / 2, false},
                {0, 922337203685477581, false},  // 20 times that wraps to 4
                {b.size(), 0, true},
                {b.size() + 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "/" + std::to_string(c.count));
    if (c.ok) {
      // The capacity is INT64_MAX / 4, so it rejects none of these cases; only the offset, count
      // and length checks decide.
      EXPECT_EQ(DecodeRecords<Probe>(file, b, c.offset, c.count, INT64_MAX / 4).size(), static_cast<size_t>(c.count));
    } else {
      EXPECT_THROW(DecodeRecords<Probe>(file, b, c.offset, c.count, INT64_MAX / 4), FileError);
    }
  }
}

// An archive that fails its test leaves the target folder untouched; one
// that passes gives back exactly the members it lists.
TEST(DamagedFiles, LhaArchivesRefuseDamageWithoutTouchingTheFolder) {
  TempHome home;
  const fs::path src = home.Sub("src");
  // The fixed seed gives the same data on every run, and four letters give the compressor repeats
  // to work on.
  std::mt19937 rng(7);
  std::string big(3000, '\0');
  for (auto& c : big) c = static_cast<char>('a' + rng() % 4);
  WriteBytes(src / "BukkenFN1.vrb", big);
  WriteBytes(src / "FloorName.vrb", std::string(40, '\x01'));
  const fs::path archive = home.Path() / "Save.lzh";
  ASSERT_EQ(CreateLhaArchive(archive, {src / "BukkenFN1.vrb", src / "FloorName.vrb"}), kLhaOk);
  const auto valid = FileImage(archive);
  const fs::path target = home.Path() / "out";
  int tested = kLhaOk, extracted = kLhaOk;
  std::vector<LhaMember> members;
  ExpectReaderSurvives(
      archive, DamagedImages(valid, {}, 0, 0, 400),
      [&] {
        // The target is removed before each attempt so that each damaged image's extraction is
        // judged on its own.
        fs::remove_all(target);
        tested = TestLhaArchive(archive, &members);
        extracted = ExtractLhaArchive(archive, target);
      },
      [&] {
        // Testing and extracting must reach the same verdict on every image.
        EXPECT_EQ(tested, extracted);
        if (extracted != kLhaOk) {
          EXPECT_TRUE(!fs::exists(target) || fs::is_empty(target));
          return;
        }
        for (const LhaMember& m : members) {
          auto f = FindNoCase(target, m.name);
          ASSERT_TRUE(f.has_value()) << m.name;
          EXPECT_EQ(fs::file_size(*f), m.size);
        }
      });
}

// A header that claims a huge original size with an intact checksum is
// refused once its data runs out, without allocating that size first.
TEST(DamagedFiles, LhaHugeClaimedSizeEndsAtTheData) {
  TempHome home;
  WriteBytes(home.Path() / "a.vrb", std::string(500, 'x'));
  const fs::path archive = home.Path() / "Save.lzh";
  ASSERT_EQ(CreateLhaArchive(archive, {home.Path() / "a.vrb"}), kLhaOk);
  auto b = FileImage(archive);
  ASSERT_GT(b.size(), 22u);
  // In the LHA header, bytes 11 to 14 hold the little-endian original size. Writing F0 F0 F0 7F
  // claims 0x7FF0F0F0, about 2 GB, for 500 bytes of data.
  for (size_t i = 0; i < 4; ++i) b[11 + i] = i < 3 ? 0xF0 : 0x7F;
  uint8_t sum = 0;
  // The checksum in byte 1 sums the header bytes from offset 2 over the header length in byte 0.
  // It is recomputed so that the header passes and only the missing data can stop the reader.
  for (size_t i = 2; i < static_cast<size_t>(b[0]) + 2; ++i) sum = static_cast<uint8_t>(sum + b[i]);
  b[1] = sum;
  WriteBytes(archive, std::string(b.begin(), b.end()));
  EXPECT_NE(TestLhaArchive(archive), kLhaOk);
  EXPECT_NE(ExtractLhaArchive(archive, home.Path() / "out"), kLhaOk);
  // No partial file is left behind.
  EXPECT_FALSE(fs::exists(home.Path() / "out" / "a.vrb"));
}

}  // namespace
}  // namespace vorb
