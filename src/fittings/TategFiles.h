// The fittings register and its files.
//
// "TategFN1.vrb" is the register: an Int32 count and 54-byte records (name
// of up to 15 bytes, shape code "01".."16", sizes a to e as texts with
// three decimals). Projects of the earlier register generation keep the
// list in "Tateg.vrb" (45-byte records, names of up to 6 bytes) with the
// parallel wall beams of "TategWallG.vrb". The plan editor keeps its own
// fittings, built from the register and completed with their outlines, in
// "ComplexFiniFixSize.vrb".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Record.h"

namespace vorb {

inline constexpr const char* kRegisterFileName = "TategFN1.vrb";
inline constexpr const char* kLegacyRegisterFileName = "Tateg.vrb";
inline constexpr const char* kLegacyWallBeamFileName = "TategWallG.vrb";
inline constexpr const char* kFixSizeFileName = "ComplexFiniFixSize.vrb";

// The register holds at most this many fittings (the rows of its grid).
inline constexpr int32_t kRegisterCapacity = 500;

// The earlier register record (45 bytes, "Tateg.vrb").
struct TategLegacyRec {
  static constexpr size_t kSize = 45;
  std::array<uint8_t, kSize> Raw{};
  std::string Name, Shape;
  std::array<std::string, 5> Size;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 6, r.Name);
    v.Str(7, 2, r.Shape);
    for (size_t k = 0; k < 5; ++k) v.Str(10 + 7 * k, 6, r.Size[k]);
  }
};
VORB_CHECK_RECORD(TategLegacyRec);

// The register record (54 bytes, "TategFN1.vrb").
struct TategFN1Rec {
  static constexpr size_t kSize = 54;
  std::array<uint8_t, kSize> Raw{};
  std::string Name, Shape;
  std::array<std::string, 5> Size;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 15, r.Name);
    v.Str(16, 2, r.Shape);
    for (size_t k = 0; k < 5; ++k) v.Str(19 + 7 * k, 6, r.Size[k]);
  }
};
VORB_CHECK_RECORD(TategFN1Rec);

// The wall beam of the fitting of the same index in "Tateg.vrb" (7 bytes).
struct TategWallGRec {
  static constexpr size_t kSize = 7;
  std::array<uint8_t, kSize> Raw{};
  std::string Name;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.Str(0, 6, r.Name);
  }
};
VORB_CHECK_RECORD(TategWallGRec);

// The plan editor's fitting (164 bytes): the register's texts and the
// outline in the wall's elevation plane derived from them (x along the
// wall, y upwards, metres, centred on the opening). For shape 14 the x and
// y slots of vertex 5 hold the arc centre and the x slot of vertex 6 the
// arc radius.
struct CpxFitting {
  static constexpr size_t kSize = 164;
  static constexpr int kSlots = 8;
  std::array<uint8_t, kSize> Raw{};
  int32_t Flag = 0;
  int32_t Shape = 0;
  std::string Name;  // the key by which placed openings find their fitting
  int32_t VertexCount = 0;
  std::array<float, kSlots> X{}, Y{};
  float HalfWidth = 0, HalfHeight = 0;  // used for placement
  float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
  std::string RegisterName, ShapeText;
  std::array<std::string, 5> SizeText;
  std::string WallBeam;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Flag);
    v.I32(4, r.Shape);
    v.Str(8, 6, r.Name);
    v.I32(16, r.VertexCount);
    for (size_t j = 0; j < kSlots; ++j) {
      v.F32(20 + 4 * j, r.X[j]);
      v.F32(52 + 4 * j, r.Y[j]);
    }
    v.F32(84, r.HalfWidth);
    v.F32(88, r.HalfHeight);
    v.F32(92, r.MinX);
    v.F32(96, r.MaxX);
    v.F32(100, r.MinY);
    v.F32(104, r.MaxY);
    v.Str(112, 6, r.RegisterName);
    v.Str(119, 2, r.ShapeText);
    for (size_t k = 0; k < 5; ++k) v.Str(122 + 7 * k, 6, r.SizeText[k]);
    v.Str(157, 6, r.WallBeam);
  }
};
VORB_CHECK_RECORD(CpxFitting);

// A register file as read: its fittings (at most the register's capacity)
// and, when the file held fewer whole records than its count said or more
// than the register takes, the message naming the file and what was shown.
struct RegisterFileRead {
  std::vector<TategFN1Rec> Fittings;  // legacy records carry their texts over
  bool FromLegacy = false;            // read from "Tateg.vrb"
  std::string Notice;
};

// The register of the work folder: "TategFN1.vrb" when it exists, else
// "Tateg.vrb", else nothing. A count of 0 or less reads nothing; a count
// beyond the capacity or the file's length reads the records that fit and
// exist and sets the notice. Never reads past the end of the file.
RegisterFileRead ReadRegisterFile(const fs::path& workFolder);

// The notice of a register file whose count and records do not agree.
std::string RegisterPartlyReadMessage(const fs::path& file, size_t shown);

// Writes "TategFN1.vrb" anew (under a temporary name, then renamed, so
// that the previous file survives a failure). Texts are cut to their
// fields without splitting a character. Throws FileError.
void WriteRegisterFile(const fs::path& workFolder, const std::vector<TategFN1Rec>& fittings);

// The earlier register's files, read as they come (nothing when missing;
// FileError for a damaged one).
std::vector<TategLegacyRec> ReadLegacyRegister(const fs::path& workFolder);
std::vector<TategWallGRec> ReadLegacyWallBeams(const fs::path& workFolder);
void WriteLegacyWallBeams(const fs::path& workFolder, const std::vector<TategWallGRec>& beams);

// A register entry as the framing plan and the calculation take it: the
// name cut to the 6 bytes of their records (at a character boundary, as
// the bulk rows cut it), and with "Tateg.vrb" the wall beam of the same
// index in "TategWallG.vrb" (that file's count is not used; entries beyond
// its names keep none). "TategFN1.vrb" has no wall beams.
struct RegisterEntry {
  std::string Name, WallBeam, Shape;
  std::array<std::string, 5> Size;
};
inline constexpr size_t kRegisterEntryNameBytes = 6;

// "TategFN1.vrb", else "Tateg.vrb" with "TategWallG.vrb"; nothing when
// neither exists. FileError names a damaged file.
std::vector<RegisterEntry> ReadRegisterEntries(const fs::path& workFolder);

// "ComplexFiniFixSize.vrb": the number of fittings that came from the
// register when it was written, then the fittings.
struct FixSizeFile {
  int32_t BaseCount = 0;
  std::vector<CpxFitting> Fittings;
};
std::optional<FixSizeFile> ReadFixSizeFile(const fs::path& workFolder);
void WriteFixSizeFile(const fs::path& workFolder, const FixSizeFile& file);

}  // namespace vorb
