/*
 * Fills run.Extra from files of the work folder and, for two rule images, of the program folder,
 * then serves the girder and wall passes from what it holds. Each floor's extra-concrete records
 * are placed on the floor's plan segments through the girder-run offsets, and their thicknesses
 * are measured against the matching girder's top. The fittings list is the register's entries
 * re-encoded as raw records, followed by the fix-size file's own entries. PlacedOpeningsOf reads
 * the FixAll and Fittings lists the loader filled, so LoadGirderExtraData must run first.
 */
#include "calc/basis/CalcExtra.h"

#include <cmath>

#include "calc/basis/CalcKit.h"
#include "common/Cp932.h"
#include "common/Record.h"
#include "common/UserIO.h"
#include "fittings/TategFiles.h"
#include "framing/MashiRules.h"

namespace vorb {

namespace {

// Upper bound on the record count of any raw list file, checked before the count is trusted for a
// resize.
constexpr int64_t kExtraCapacity = 1000000;

std::string FloorFile(const char* stem, int32_t f) { return stem + std::to_string(f) + ".vrb"; }

// The records of a counted file of fixed-size raw records, checked against
// the file's length; nothing for a missing file.
template <size_t N>
std::vector<std::array<uint8_t, N>> ReadRawList(const fs::path& folder, std::string_view name) {
  std::vector<std::array<uint8_t, N>> out;
  const auto file = FindNoCase(folder, name);
  if (!file) return out;
  const auto bytes = ReadFileBytes(*file);
  // An unreadable file is treated like a missing one: an empty list and no error.
  if (!bytes) return out;
  if (bytes->size() < 4) throw FileError(*file, DamagedFileMessage(*file));
  const int64_t count = ReadI32At(*bytes, 0);
  // The count must fit the bytes after the 4-byte header: with N = 72 and a 150-byte file, (150 -
  // 4) / 72 = 2, so a count of 3 marks the file as damaged.
  if (count < 0 || count > kExtraCapacity || static_cast<uint64_t>(count) > (bytes->size() - 4) / N)
    throw FileError(*file, DamagedFileMessage(*file));
  out.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < out.size(); ++i) std::copy_n(bytes->begin() + static_cast<long>(4 + N * i), N, out[i].begin());
  return out;
}

// The covered segments of an extra-concrete record on its floor's plan, or
// false when they leave the plan.
bool CoveredSegments(const GirderMashiRec& m, const CalcPlanFloor& plan, int32_t& first, int32_t& last) {
  const auto runs = static_cast<int32_t>(plan.GirderRuns.size());
  if (m.Run() < 0 || m.Run() >= runs || m.PosCount() < 1) return false;
  // Segments of all runs lie in one list, so the first covered segment is the run's start plus the
  // record's position: runs {3, 4}, Run 1, FirstPos 2 and PosCount 2 give first 5 and last 6,
  // inside the 7 segments.
  first = GirderRunStart(plan.GirderRuns, m.Run()) + m.FirstPos();
  last = first + m.PosCount() - 1;
  const auto segs = static_cast<int32_t>(plan.Lines.size());
  return first >= 0 && first < segs && last >= first && last < segs;
}

}  // namespace

void LoadGirderExtraData(CalcRun& run) {
  GirderExtraData& x = run.Extra;
  const int32_t floors = std::min(run.W.FloorCount, kLstMaxFloorEntry);

  // The rules start from their fresh values, never from a previous
  // project's; a short file fills only what it holds.
  const auto freshBasis = EncodeRecord(FreshMashiBasis());
  std::copy_n(freshBasis.begin(), x.MashiBasis.size(), x.MashiBasis.begin());
  // The work folder is tried first; the first folder whose file ReadRuleImage accepts wins, and a
  // problem it reports is shown without falling back to the next folder.
  for (const fs::path& folder : {run.Work, run.ProgramDir}) {
    const auto file = FindNoCase(folder, kMashiBasisFile);
    std::string problem;
    if (!file || !ReadRuleImage(*file, x.MashiBasis, problem)) continue;
    if (!problem.empty()) ShowMessage(problem);
    break;
  }

  // Every floor's list is emptied, floors above the count too, so nothing of a previous run stays.
  for (auto& l : x.Mashicon) l.clear();
  for (int32_t f = 1; f <= floors; ++f) {
    const CalcPlanFloor& plan = run.Plans[static_cast<size_t>(f)];
    auto& out = x.Mashicon[static_cast<size_t>(f)];
    const auto file = FindNoCase(run.Work, MashiconFileName(f));
    if (!file) continue;
    std::string problem;
    std::vector<MashiconRec> recs = ReadMashiconFile(*file, problem);
    if (!problem.empty()) ShowMessage(problem);
    out.reserve(recs.size());
    for (size_t i = 0; i < recs.size(); ++i) {
      // Built in its place in the list; a record that is skipped leaves it.
      GirderMashiRec& m = out.emplace_back();
      m.Rec = std::move(recs[i]);
      int32_t first = 0, last = 0;
      if (!CoveredSegments(m, plan, first, last)) {
        out.pop_back();
        // Records are numbered from 1 in the message.
        ShowMessage(std::string(kExtraDataCheckMessage) + "\r\rファイル「" + PathText(file->filename()) + "」の" +
                    std::to_string(i + 1) + "番目の梁打ち増しは伏図にない梁を指しています。この梁打ち増しは計算しません。");
        continue;
      }
      const FszGbwRec& seg = plan.Lines[static_cast<size_t>(first)];
      // A record on a segment without girder is of no girder: skipped.
      if (seg.Name.empty()) {
        out.pop_back();
        continue;
      }
      // A girder name starting with F in either case is looked up in floor entry 1's list; any
      // other name is looked up in this floor's list.
      const int32_t listFloor = seg.Name[0] == 'F' || seg.Name[0] == 'f' ? 1 : f;
      const auto& girders = run.Lists.Girder[static_cast<size_t>(listFloor)];
      const auto g = std::find_if(girders.begin(), girders.end(),
                                  [&](const GirderLstRec& r) { return r.Name == seg.Name; });
      m.Thick1 = m.Rec.LevelInput / 1000;
      m.Thick2 = m.Rec.SideInput / 1000;
      if (g != girders.end()) {
        // A top level above 9000 stands for none and takes the girder's BeamTop; the start comes
        // from the first covered segment and the end from the last.
        const float s = seg.TopSt > 9000 ? g->BeamTop : seg.TopSt;
        const float e0 = plan.Lines[static_cast<size_t>(last)].TopEd;
        const float e = e0 > 9000 ? g->BeamTop : e0;
        const float mean = (s + e) / 2;
        // Kinds 1 and 4 measure from the mean top, and kinds 2 and 5 from the girder's bottom
        // (mean minus DepthB): tops -0.05 and -0.15 give a mean of -0.10, and a kind-1 input of
        // 200 gives |-0.10 - 0.2| = 0.30. Without a matching girder, both thicknesses stay the
        // inputs / 1000.
        if (m.Kind() == 1 || m.Kind() == 4) m.Thick1 = std::fabs(mean - m.Thick1);
        if (m.Kind() == 2 || m.Kind() == 5) m.Thick1 = std::fabs(m.Thick1 - (mean - g->DepthB));
      }
    }
  }

  x.SlitTypes.clear();
  for (const fs::path& folder : {run.Work, run.ProgramDir})
    if (ExistsNoCase(folder, "ComplexFiniSlitTypeV1.vrb")) {
      x.SlitTypes = ReadRawList<21>(folder, "ComplexFiniSlitTypeV1.vrb");
      break;
    }
  std::vector<uint8_t> shiyo = SlitShiyoFileBytes(FreshSlitShiyoTable());
  for (const fs::path& folder : {run.Work, run.ProgramDir}) {
    const auto file = FindNoCase(folder, kSlitShiyoFile);
    std::string problem;
    if (!file || !ReadRuleImage(*file, shiyo, problem)) continue;
    if (!problem.empty()) ShowMessage(problem);
    break;
  }
  // Each spec entry takes its kSize-byte slice of the image, in entry order.
  for (size_t i = 0; i < x.SlitShiyo.size(); ++i)
    std::copy_n(shiyo.begin() + static_cast<long>(SlitShiyoRec::kSize * i), SlitShiyoRec::kSize, x.SlitShiyo[i].begin());
  for (auto& l : x.Slits) l.clear();
  for (int32_t f = 1; f <= floors; ++f)
    x.Slits[static_cast<size_t>(f)] = ReadRawList<104>(run.Work, FloorFile("ComplexFiniRegSlit", f));

  x.Fittings.clear();
  // Each register entry becomes a 164-byte raw fitting: the name at bytes 8 and 112, the shape at
  // 119, the five sizes at 122, 129, 136, 143 and 150, and the wall girder at 157.
  // PlacedOpeningsOf reads the name and the first two sizes back from these offsets.
  for (const TategCalcRec& t : run.Tateg) {
    std::array<uint8_t, 164> b{};
    RecordWriter w{std::span<uint8_t>(b)};
    w.Str(8, 6, t.Name);
    w.Str(112, 6, t.Name);
    w.Str(119, 2, t.Shape);
    for (size_t k = 0; k < 5; ++k) w.Str(122 + 7 * k, 6, t.Size[k]);
    w.Str(157, 6, t.WallGirder);
    x.Fittings.push_back(b);
  }
  x.FittingsFromRegister = 0;
  // The file's own fittings follow its first BaseCount entries, so only the entries after them are
  // appended; FittingsFromRegister keeps the file's BaseCount and stays 0 without the file.
  if (const auto fix = ReadFixSizeFile(run.Work)) {
    // The first k fittings of the file are the register's, built above.
    const int32_t k = fix->BaseCount;
    if (k < 0) {
      const fs::path file = *FindNoCase(run.Work, kFixSizeFileName);
      throw FileError(file, DamagedFileMessage(file));
    }
    x.FittingsFromRegister = k;
    for (size_t i = static_cast<size_t>(k); i < fix->Fittings.size(); ++i) x.Fittings.push_back(fix->Fittings[i].Raw);
  }

  for (auto& l : x.FixAll) l.clear();
  for (int32_t f = 1; f <= floors; ++f)
    x.FixAll[static_cast<size_t>(f)] = ReadRawList<72>(run.Work, FloorFile("FixAll", f));
}

bool NameHoldsFX(const std::string& s) {
  // Checks each pair of adjacent bytes, so a name shorter than two bytes never matches, while "fX"
  // and "Fx" match as well.
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if ((s[i] == 'F' || s[i] == 'f') && (s[i + 1] == 'X' || s[i + 1] == 'x')) return true;
  return false;
}

std::vector<PlacedOpening> PlacedOpeningsOf(
    const CalcRun& run, int32_t floor, const std::vector<int32_t>& runs, int32_t first, int32_t last,
    const std::function<std::string(const std::string& w, const std::string& h)>& sizeName) {
  std::vector<PlacedOpening> out;
  // A floor outside the per-floor arrays has no openings.
  if (floor < 1 || floor > kLstMaxFloorEntry) return out;
  std::vector<FixAllRec> fixAll;
  for (const auto& raw : run.Extra.FixAll[static_cast<size_t>(floor)]) {
    FixAllRec r;
    DecodeRecord(std::span<const uint8_t>(raw), r);
    fixAll.push_back(r);
  }
  for (int32_t piece = first; piece <= last; ++piece) {
    int32_t r = 0;
    // The piece index becomes a run and a position in it, which is how fixed records address
    // segments: with runs {3, 4}, piece 4 is run 1, position 1.
    const int32_t pos = PosInGirderRun(runs, piece, r);
    for (const FixAllRec& fx : fixAll) {
      if (fx.FixLine != r || fx.FixSeg != pos) continue;
      PlacedOpening o{CutToBytes(fx.FixName, 12), fx.FixPos};
      if (NameHoldsFX(o.Name)) {
        // The first fitting whose 30-byte name at byte 8 equals the opening's name gives the width
        // text at byte 122 and the height text at 129.
        for (const auto& size : run.Extra.Fittings) {
          RecordReader in(size);
          std::string name, w, h;
          in.Str(8, 30, name);
          if (name != o.Name) continue;
          in.Str(122, 6, w);
          in.Str(129, 6, h);
          o.Name = CutToBytes(sizeName(w, h), 12);
          break;
        }
        // A name with no matching fitting, or whose size name again holds FX, is kept and reported
        // once per opening.
        if (NameHoldsFX(o.Name)) ShowMessage("FX異常");
      }
      out.push_back(o);
    }
  }
  return out;
}

void SplitLastChars(const std::string& name, int32_t n, std::string& head, std::string& tail) {
  size_t cut = name.size();
  // Each step back skips UTF-8 continuation bytes (10xxxxxx), so a multi-byte character counts as
  // one: "梁AB" with n = 2 gives head "梁" and tail "AB". An n beyond the length leaves head empty.
  for (int32_t k = 0; k < n && cut > 0; ++k) {
    --cut;
    while (cut > 0 && (static_cast<uint8_t>(name[cut]) & 0xC0) == 0x80) --cut;
  }
  head = name.substr(0, cut);
  tail = name.substr(cut);
}

}  // namespace vorb
