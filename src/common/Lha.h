// LHA archives ("VorbData.Lzh").
//
// liblhasa reads; the writer is our own and makes -lh5- members (LZSS over
// an 8 KiB dictionary, static Huffman codes per block) with level-1
// headers that carry the MS-DOS time of each file. Members that do not
// shrink are stored (-lh0-). Member names are cp932 inside the archive and
// UTF-8 on disk. Every function returns 0 or one of the archiver's error
// codes below, so callers can show the archiver's message for it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vorb {

// The archiver's result codes (0 = success).
enum LhaCode : int {
  kLhaOk = 0,
  kLhaDiskSpace = 0x8005,
  kLhaMethod = 0x8009,
  kLhaFileCrc = 0x800C,
  kLhaFileOpen = 0x800D,
  kLhaMakeDirectory = 0x8012,
  kLhaCannotWrite = 0x8013,
  kLhaHeaderBroken = 0x8017,
  kLhaArcFileOpen = 0x8018,
  kLhaNotArcFile = 0x8019,
  kLhaCannotRead = 0x801A,
  kLhaFileStyle = 0x801B,
  kLhaCommandName = 0x801C,
  kLhaTmpOpen = 0x8025,
  kLhaNotFilename = 0x802B,
  kLhaEof = 0x802D,
  kLhaNotFindFile = 0x8031,
};

// One member as the archive lists it.
struct LhaMember {
  std::string name;    // UTF-8, folder part removed
  std::string method;  // "-lh5-", "-lh0-", ...
  uint64_t size = 0;
  uint64_t packed = 0;
  int64_t time = 0;  // seconds since 1970 (the header's local MS-DOS time)
};

// The raw -lh5- bit stream of data (no header).
std::vector<uint8_t> Lh5Compress(std::span<const uint8_t> data);

// CRC-16 of LHA members (polynomial 0xA001, start 0).
uint16_t LhaCrc16(std::span<const uint8_t> data, uint16_t crc = 0);

// Writes an archive holding the given files (plain names, no folders), each
// with its modification time. The archive is written under a hidden
// temporary name beside its place, read back and checked, and only then
// renamed into place: an existing archive stays until the new one is
// complete.
int CreateLhaArchive(const std::filesystem::path& archive,
                     const std::vector<std::filesystem::path>& files);

// Adds the files to an archive as the archiver's add command does: members
// of the same name (in any case) are replaced, the others kept; a missing
// archive is created. Written and checked like CreateLhaArchive.
int AddToLhaArchive(const std::filesystem::path& archive,
                    const std::vector<std::filesystem::path>& files);

// Reads every member and checks its length and CRC without writing
// anything; members receives the listing when given. Reading an archive
// (here and below) decodes each member once, its CRC taken by the decoder
// as it decodes, and decodes the members of a large archive side by side
// on several threads.
int TestLhaArchive(const std::filesystem::path& archive, std::vector<LhaMember>* members = nullptr);

// Extracts every file member into folder (created when missing) without
// the members' folder parts, over any existing file, restoring the file
// times. Each member is decoded once and checked against its CRC into a
// hidden folder; the files are put in place only when every member passed
// (an empty folder is filled directly). A damaged archive, or a member
// whose name is absolute or climbs out with "..", leaves folder as it was.
int ExtractLhaArchive(const std::filesystem::path& archive, const std::filesystem::path& folder);

}  // namespace vorb
