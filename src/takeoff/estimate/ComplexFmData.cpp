/*
 * Loads and saves the estimate's files and keeps its row lists in step. FmAllRows is the image of
 * the rows file. The shown page is edited as FmPageRows, copied out by LoadPageRows and put back
 * by CommitPageRows; both are keyed on ShownPage, so ShownPage must not change between the two
 * calls. Fittings come from the register and the plan editor's fix-size file, and the fittings
 * page rows are copied as target candidates.
 */
#include "takeoff/estimate/ComplexFmData.h"

#include <algorithm>

#include "common/Files.h"
#include "common/Numerics.h"
#include "framing/FszFiles.h"

namespace vorb {

namespace {

// The lists of the estimate hold at most this many records of a file.
constexpr int64_t kFmCapacity = 1'000'000;

template <class R>
std::vector<R> ReadListNoCase(const fs::path& folder, std::string_view name) {
  auto f = FindNoCase(folder, name);
  // A missing file or a failed read gives an empty list rather than an error.
  if (!f) return {};
  return ReadCountedFile<R>(*f, kFmCapacity).value_or(std::vector<R>{});
}

float SizeNumber(const std::string& text) {
  double v = 0;
  // Text that is not a number reads as 0.
  return TryTextToReal(text, v) ? static_cast<float>(v) : 0.0f;
}

}  // namespace

std::string UpperLine(std::string_view text) {
  const size_t at = text.find(kFmSep);
  // Without a separator the whole text is the upper line.
  return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string LowerLine(std::string_view text) {
  const size_t at = text.find(kFmSep);
  // Skips the two characters of the CR LF separator.
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at + 2));
}

std::string StoredLine(std::string_view line) {
  std::string s(line);
  for (size_t at; (at = s.find(kFmSep)) != std::string::npos;) s.erase(at, 2);
  return s;
}

std::string TwoLines(std::string_view upper, std::string_view lower) {
  return StoredLine(upper) + kFmSep + StoredLine(lower);
}

FiniFinalFmRec BlankFmRow(int page) {
  FiniFinalFmRec r;
  r.PageCode = PageCodeOf(page);
  if (page >= 2) r.Tag40 = "0";
  const std::string two = std::string(kFmSep) + kFmSep;
  // Each of these texts holds only the separator, so both its lines read as empty.
  r.Name = r.Quality = r.Unit = r.Spare796 = two;
  return r;
}

void LoadFmKoujiUnit(TComplexFmData& d) {
  d.FmKoujiList.clear();
  d.FmUnitList.clear();
  for (const auto& r : ReadListNoCase<FmNameRec101>(d.ShareFolder, "FiniKouji.vrb")) d.FmKoujiList.push_back(r.Name);
  for (const auto& r : ReadListNoCase<FmNameRec21>(d.ShareFolder, "FiniUnit.vrb")) d.FmUnitList.push_back(r.Name);
}

void LoadFiniFinalFm(TComplexFmData& d) {
  d.FmAllRows = ReadListNoCase<FiniFinalFmRec>(d.WorkFolder, kFmRowsFileName);
}

void SaveFiniFinalFm(const TComplexFmData& d) {
  WriteCountedFile(ResolveNoCase(d.WorkFolder, kFmRowsFileName), d.FmAllRows);
}

void LoadFmLockFile(TComplexFmData& d) {
  d.FmLockRecs.clear();
  if (auto f = FindNoCase(d.ShareFolder, kFmLockFileName)) {
    bool isShort = false;
    d.FmLockRecs = ReadCountedFileThatExists<FiniFinalFmLockRec>(*f, isShort).value_or(std::vector<FiniFinalFmLockRec>{});
  }
  // Pads the list to three records with the defaults of the missing positions. A file of one
  // record keeps it and takes defaults 1 and 2; a file of three or more is kept whole.
  for (size_t i = d.FmLockRecs.size(); i < kFmDefaultLockTexts.size(); ++i) {
    FiniFinalFmLockRec r;
    r.Text = kFmDefaultLockTexts[i];
    d.FmLockRecs.push_back(r);
  }
}

void SaveFmLockFile(const TComplexFmData& d) {
  WriteCountedFile(ResolveNoCase(d.ShareFolder, kFmLockFileName), d.FmLockRecs);
}

void LoadFxRelatedMaster(TComplexFmData& d) {
  d.FmRelatedMaster = ReadListNoCase<FiniFinalFmRec>(d.ShareFolder, kFmRelatedMasterFileName);
  // Marked as read even when the file is missing and the list stays empty.
  d.RelatedMasterRead = true;
}

bool SaveFxRelatedMaster(TComplexFmData& d) {
  if (d.ShownPage != kFmRelatedPage) return false;
  d.FmRelatedMaster.clear();
  // Only rows with the related page's code become the master.
  for (const auto& r : d.FmPageRows)
    if (r.PageCode == PageCodeOf(kFmRelatedPage)) d.FmRelatedMaster.push_back(r);
  WriteCountedFile(ResolveNoCase(d.ShareFolder, kFmRelatedMasterFileName), d.FmRelatedMaster);
  return true;
}

CpxFitting FittingOfRegisterEntry(const RegisterEntry& e) {
  CpxFitting c;
  c.Name = c.RegisterName = e.Name;
  c.ShapeText = e.Shape;
  c.SizeText = e.Size;
  c.WallBeam = e.WallBeam;
  int32_t shape = 0;
  c.Shape = TryTextToInt(e.Shape, shape) ? shape : 0;
  const float a = SizeNumber(e.Size[0]);
  c.HalfWidth = a / 2;
  // Without a second size the fitting is square: Size {"800", ""} gives a half width and half
  // height of 400.
  c.HalfHeight = e.Size[1].empty() ? a / 2 : SizeNumber(e.Size[1]) / 2;
  return c;
}

void LoadFmFittings(TComplexFmData& d) {
  d.FmFittings.clear();
  // A missing wall-beam file is created with one default record per entry of the legacy register.
  if (!ExistsNoCase(d.WorkFolder, kLegacyWallBeamFileName)) {
    const size_t legacy = ReadLegacyRegister(d.WorkFolder).size();
    WriteLegacyWallBeams(d.WorkFolder, std::vector<TategWallGRec>(legacy));
  }
  for (const auto& e : ReadRegisterEntries(d.WorkFolder)) d.FmFittings.push_back(FittingOfRegisterEntry(e));
  if (auto fix = ReadFixSizeFile(d.WorkFolder)) {
    // Entries before BaseCount are skipped; a negative count is taken as 0.
    const size_t base = static_cast<size_t>(std::max(fix->BaseCount, 0));
    for (size_t i = base; i < fix->Fittings.size(); ++i) d.FmFittings.push_back(fix->Fittings[i]);
  }
}

void LoadFmPlacedOpenings(TComplexFmData& d) {
  // One list per floor. A floor whose file is missing or unreadable keeps an empty list.
  d.FmPlacedOpenings.assign(static_cast<size_t>(std::max(d.FloorCount, 0)), {});
  for (int32_t f = 1; f <= d.FloorCount; ++f) {
    auto file = FindNoCase(d.WorkFolder, FixAllFileName(f));
    if (!file) continue;
    if (auto bytes = ReadFileBytes(*file)) d.FmPlacedOpenings[f - 1] = DecodeFixAllFile(*file, *bytes);
  }
}

void LoadPageRows(TComplexFmData& d) {
  d.FmPageRows.clear();
  for (const auto& r : d.FmAllRows)
    if (r.PageCode == PageCodeOf(d.ShownPage)) d.FmPageRows.push_back(r);
}

void CommitPageRows(TComplexFmData& d) {
  const int32_t code = PageCodeOf(d.ShownPage);
  std::vector<FiniFinalFmRec> out;
  bool placed = false;
  // The shown page's old rows are replaced by FmPageRows, placed where its first old row stood.
  // For example, [p0a, p1a, p0b] with page 0 edited to [x, y] becomes [x, y, p1a]. A page with no
  // stored rows has its rows appended at the end.
  for (const auto& r : d.FmAllRows) {
    if (r.PageCode != code) {
      out.push_back(r);
    } else if (!placed) {
      out.insert(out.end(), d.FmPageRows.begin(), d.FmPageRows.end());
      placed = true;
    }
  }
  if (!placed) out.insert(out.end(), d.FmPageRows.begin(), d.FmPageRows.end());
  // Cleared so that after committing the page's rows live only in FmAllRows.
  d.FmPageRows.clear();
  d.FmAllRows = std::move(out);
}

void BuildFittingRowCopies(TComplexFmData& d) {
  d.FmFittingRows.clear();
  d.FmTargets.clear();
  d.FmNonTargets.clear();
  for (const auto& r : d.FmAllRows) {
    if (r.PageCode != PageCodeOf(kFmFittingsPage)) continue;
    FiniFinalFmRec c = r;
    c.Mark = 0;
    // Every fittings row starts as a non-target whose Position is its index in FmFittingRows, and
    // the copy's Mark is cleared; FmTargets starts empty.
    d.FmNonTargets.push_back(FmTargetEntry{0, static_cast<int32_t>(d.FmFittingRows.size()), 0.0f, false});
    d.FmFittingRows.push_back(std::move(c));
  }
}

}  // namespace vorb
