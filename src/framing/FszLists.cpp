/*
 * Reads the framing editor's member lists and fittings register from the work folder into
 * ed.Lists, then looks up named sections and writes them into the shared work record ed.Work,
 * which the drawing code reads. Every name search goes through the whole list and keeps the last
 * exact match. Girders choose their floor list by a leading F. The section lookups return nothing
 * useful and fill Work fields instead, so callers read Work after the call. CalcMemberOffset reads
 * Work.Girder.OwnWidthB in the footing-band view, so LookupGirderSection must run before it there.
 */
#include "framing/FszLists.h"

#include <cstring>
#include <span>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/UserIO.h"

namespace vorb {

namespace {

// Lookups accept floor entries 1 to kLstMaxFloorEntry only, so entry 0 is never searched here.
bool ValidFloor(int32_t f) { return f >= 1 && f <= kLstMaxFloorEntry; }

// The floor whose girder list holds a girder name.
int32_t GirderFloor(const FszEditor& ed, const std::string& name) {
  // The result can still fall outside the valid range, for example when CurFloor is 0, so callers
  // check ValidFloor before indexing.
  return StartsWithLetter(name, 'F') ? 1 : ed.CurFloor;
}

// The search does not stop at the first match, so among duplicate names the later record wins. On
// no match it returns nullptr and leaves *index untouched.
template <class R>
const R* LastNamed(const std::vector<R>& list, const std::string& name, size_t* index = nullptr) {
  const R* found = nullptr;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Name == name) {
      found = &list[i];
      if (index) *index = i;
    }
  return found;
}

// Rebuilds Tateg and TategWall together from the register, so TategWall[i] belongs to Tateg[i].
// The fix-size fittings appended later go to Tateg only, so Tateg can end up longer. A FileError
// escaping this function is reported by the kind 7 case of LoadFszMemberLists.
void LoadFittings(FszEditor& ed) {
  const fs::path& work = ed.Project.WorkFolder;
  FszMemberLists& L = ed.Lists;
  L.Tateg.clear();
  L.TategWall.clear();
  for (RegisterEntry& e : ReadRegisterEntries(work)) {
    L.Tateg.push_back({std::move(e.Name), std::move(e.Shape), std::move(e.Size)});
    L.TategWall.push_back(std::move(e.WallBeam));
  }
  auto fix = ReadFixSizeFile(work);
  // The fix-size fittings are added only when the file reads and holds more entries than
  // BaseCount. When they are added, every fitting is scanned, the base ones included.
  if (!fix || static_cast<int64_t>(fix->Fittings.size()) <= fix->BaseCount) return;
  for (const CpxFitting& r : fix->Fittings) {
    std::string upper = r.Name;
    // Only ASCII letters are raised, so "fx", "Fx" and "FX" all pass the test below.
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper.find("FX") == std::string::npos) continue;
    FszTategEntry e{r.RegisterName, r.ShapeText, r.SizeText};
    // A size text containing "8888" is replaced by the letter W or H.
    if (e.Size[0].find("8888") != std::string::npos) e.Size[0] = "W";
    if (e.Size[1].find("8888") != std::string::npos) e.Size[1] = "H";
    L.Tateg.push_back(std::move(e));
  }
}

// Base columns made from the column records when the project has no
// base-column file: the name, sizes and bars up to byte 332.
void BaseColumnsFromColumns(FszEditor& ed) {
  LstLists& L = ed.Lists.Lst;
  // Each entry from 0 upward is cleared first, so no earlier base columns remain beside the
  // derived ones.
  for (int32_t f = 0; f <= kLstMaxFloorEntry; ++f) {
    L.BColumn[static_cast<size_t>(f)].clear();
    for (const ColumnLstRec& c : L.Column[static_cast<size_t>(f)]) {
      std::vector<uint8_t> image(BColumnLstRec::kSize, 0);
      const std::vector<uint8_t> column = EncodeRecord(c);
      // The first 332 bytes of the encoded column go into a zero-filled base-column image, so
      // every later field decodes from zeros.
      std::memcpy(image.data(), column.data(), 332);
      BColumnLstRec b;
      DecodeRecord(std::span<const uint8_t>(image), b);
      L.BColumn[static_cast<size_t>(f)].push_back(std::move(b));
    }
  }
}

}  // namespace

// Kinds outside 1 to 7 do nothing and count as success.
bool LoadFszMemberLists(FszEditor& ed, int32_t kind) {
  const fs::path& work = ed.Project.WorkFolder;
  const int32_t floors = ed.Project.FloorCount;
  LstLists& L = ed.Lists.Lst;
  switch (kind) {
    case 1: return LoadLstFiles(L, kLstFooting, work, floors);
    case 2: {
      bool ok = LoadLstFiles(L, kLstColumn, work, floors);
      // The base-column file is found regardless of letter case. Without it, base columns are
      // derived from the column records loaded just above, so that load must come first.
      if (ExistsNoCase(work, kBColumnLstFile)) {
        ok &= LoadLstFiles(L, kLstBColumn, work, floors);
      } else {
        BaseColumnsFromColumns(ed);
      }
      return ok;
    }
    case 3: return LoadLstFiles(L, kLstGirder, work, floors);
    case 4: return LoadLstFiles(L, kLstRPlate, work, floors);
    case 5: return LoadLstFiles(L, kLstSlab, work, floors);
    case 6: return LoadLstFiles(L, kLstWall, work, floors);
    case 7:
      try {
        LoadFittings(ed);
      } catch (const FileError& e) {
        ShowError(e.what());
        return false;
      }
      return true;
    default: return true;
  }
}

bool LoadAllFszMemberLists(FszEditor& ed) {
  bool ok = true;
  // All seven kinds are attempted even after one fails, and the result is false if any of them
  // failed.
  for (int32_t kind = 1; kind <= 7; ++kind) ok &= LoadFszMemberLists(ed, kind);
  return ok;
}

const GirderLstRec* FindFszGirder(const FszEditor& ed, const std::string& name, const NunoLstEntry** nuno) {
  // *nuno is cleared first so it stays null when the girder or its paired entry is missing. Nuno
  // runs parallel to the girder list by position.
  if (nuno) *nuno = nullptr;
  const int32_t floor = GirderFloor(ed, name);
  if (!ValidFloor(floor)) return nullptr;
  const auto& list = ed.Lists.Lst.Girder[static_cast<size_t>(floor)];
  size_t index = 0;
  const GirderLstRec* g = LastNamed(list, name, &index);
  if (g && nuno) {
    const auto& names = ed.Lists.Lst.Nuno[static_cast<size_t>(floor)];
    if (index < names.size()) *nuno = &names[index];
  }
  return g;
}

const FootingLstRec* FindFszFooting(const FszEditor& ed, const std::string& name) {
  // Footings and walls are searched in one list each, with no floor entry chosen.
  return LastNamed(ed.Lists.Lst.Footing, name);
}

const WallLstRec* FindFszWall(const FszEditor& ed, const std::string& name) {
  return LastNamed(ed.Lists.Lst.Wall, name);
}

float GirderListDepth(FszEditor& ed, const std::string& name) {
  const GirderLstRec* g = FindFszGirder(ed, name);
  if (!g) return 0;
  // As a side effect, the matched record is copied into Work.GirderWork. The depth returned is
  // DepthB.
  ed.Work.GirderWork = *g;
  return g->DepthB;
}

void LookupFszSection(FszEditor& ed, int32_t kind, const std::string& name) {
  FszWork& w = ed.Work;
  if (kind == 0) {
    const FootingLstRec* f = FindFszFooting(ed, name);
    if (!f) {
      w.A = 1.0f;
      w.B = 1.0f;
      w.C = 0;
      w.Cut = {};
      w.FootingShape = 1;
      w.FootingLevel = 0;
      return;
    }
    w.A = f->SizeX;
    w.B = f->SizeY;
    w.C = f->SizeZ;
    w.Cut = f->CutSize;
    w.FootingShape = f->ShapeType;
    w.FootingLevel = f->SLToBaseBottom;
    // For shape 5 the sizes are rebalanced. With A=2.0 and C=1.5, Cut[2] becomes 0.5 and Cut[3]
    // becomes B. With A=1.2 and C=1.8, Cut[6] becomes 0.6 and A is widened to 1.8.
    if (w.FootingShape == 5) {
      if (w.A >= w.C) {
        w.Cut[2] = w.A - w.C;
        w.Cut[3] = w.B;
      } else {
        w.Cut[6] = w.C - w.A;
        w.A = w.C;
      }
    }
    return;
  }
  // With UpperColumnFound the base columns of floor CurFloor+1 are searched. Otherwise the current
  // floor's columns are searched, and only from floor 2 up, so on floor 1 the 0.5 m default
  // applies.
  const ColumnHead* c = nullptr;
  if (ed.UpperColumnFound) {
    const int32_t floor = ed.CurFloor + 1;
    if (ValidFloor(floor)) c = LastNamed(ed.Lists.Lst.BColumn[static_cast<size_t>(floor)], name);
  } else if (ed.CurFloor >= 2 && ValidFloor(ed.CurFloor)) {
    c = LastNamed(ed.Lists.Lst.Column[static_cast<size_t>(ed.CurFloor)], name);
  }
  if (!c) {
    w.Dx = 0.5f;
    w.Dy = 0.5f;
    w.T = 0;
    w.ColumnShape = 1;
    return;
  }
  w.Dx = c->SizeX;
  w.Dy = c->SizeY;
  w.T = c->SizeZ;
  w.ColumnShape = c->ShapeType;
}

void LookupGirderSection(FszEditor& ed, const std::string& name) {
  FszGirderSection s;
  const NunoLstEntry* nuno = nullptr;
  if (const GirderLstRec* g = FindFszGirder(ed, name, &nuno)) {
    ed.Work.GirderWork = *g;
    s = {g->WidthA, g->WidthB, g->WidthC, g->DepthA, g->DepthB, g->DepthC, g->BeamTop, true, false, 0};
  }
  // OwnWidthB keeps the girder's own centre width before any footing width replaces it.
  // CalcMemberOffset uses it in the band view.
  s.OwnWidthB = s.WidthB;
  // Footing widths replace the girder's only when the view is on, the girder was found, its paired
  // name is neither empty nor kNunoNone, and that footing exists. MemberWidth then becomes the
  // footing's SizeX.
  if (ed.FootingBandView && s.Found && nuno && !nuno->Name.empty() && nuno->Name != kNunoNone) {
    if (const FootingLstRec* f = FindFszFooting(ed, nuno->Name)) {
      s.WidthA = s.WidthB = s.WidthC = f->SizeX;
      s.BandFooting = true;
      s.BandSize = f->BaseHeight + f->SlopeHeight;
    }
  }
  ed.Work.Girder = s;
  ed.Work.MemberWidth = s.WidthB;
}

std::string ContinuousFootingName(const FszEditor& ed, const std::string& name) {
  if (!StartsWithLetter(name, 'F')) return {};
  const NunoLstEntry* nuno = nullptr;
  if (!FindFszGirder(ed, name, &nuno) || !nuno) return {};
  if (nuno->Name == kNunoNone) return {};
  return nuno->Name;
}

void LookupWallSection(FszEditor& ed, const std::string& name) {
  const WallLstRec* w = FindFszWall(ed, name);
  ed.Work.MemberWidth = w ? w->ThickTop : 0.15f;
}

void CalcNodeEccentricity(FszEditor& ed, const FszMemberRec& node, float sy, float sx) {
  const FszMemberRec* n = &node;
  // The matched upper column's settings are used only when its index is in range; otherwise the
  // node's own settings apply.
  if (ed.UpperColumnFound && ed.UpperColumnIndex >= 0 &&
      ed.UpperColumnIndex < static_cast<int32_t>(ed.Floor.UpperColumn.size()))
    n = &ed.Floor.UpperColumn[static_cast<size_t>(ed.UpperColumnIndex)];
  FszWork& w = ed.Work;
  // Modes 1 and 2 swap their signs between y and x. With sy=0.6 and EccY=0.1, mode 1 gives −0.2
  // and mode 2 gives 0.2, while in x mode 1 gives +0.2. Any other mode leaves the earlier offset
  // as it was.
  switch (n->EccModeY) {
    case 1: w.NodeOffsetY = n->EccY - sy / 2; break;
    case 2: w.NodeOffsetY = sy / 2 - n->EccY; break;
    case 3: w.NodeOffsetY = n->EccY; break;
    default: break;
  }
  switch (n->EccModeX) {
    case 1: w.NodeOffsetX = sx / 2 - n->EccX; break;
    case 2: w.NodeOffsetX = n->EccX - sx / 2; break;
    case 3: w.NodeOffsetX = n->EccX; break;
    default: break;
  }
}

float CalcMemberOffset(FszEditor& ed, int32_t line, int32_t seg, float w) {
  // Without a record the previous MemberOffset is returned unchanged.
  if (!ed.Floor.HasGbw(line, seg)) return ed.Work.MemberOffset;
  const FszGbwRec& g = ed.Floor.Gbw(line, seg);
  const bool wall = ed.InpGroup == kGroupWall;
  const int32_t mode = wall ? g.EccModeW : g.EccMode;
  const float value = wall ? g.EccValueW : g.EccValue;
  // In the band view a girder's offset is measured from its own width, not the footing's. With
  // w=0.4 and value=0.05, mode 1 gives −0.15.
  if (ed.FootingBandView && !wall) w = ed.Work.Girder.OwnWidthB;
  float& o = ed.Work.MemberOffset;
  switch (mode) {
    case 1: o = value - w / 2; break;
    case 2: o = w / 2 - value; break;
    case 3: o = value; break;
    default: break;
  }
  return o;
}

std::string OpeningSizeName(const FszEditor& ed, const std::string& fixName) {
  std::string upper = fixName;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper.find("FX") == std::string::npos) return fixName;
  // Unlike LastNamed, the first register entry with exactly this name is taken.
  for (const FszTategEntry& e : ed.Lists.Tateg) {
    if (e.Name != fixName) continue;
    // The width with "*" is cut to 7 bytes, the whole text to 13 and then 12. For example, "1200"
    // and "900" give "1200*900".
    std::string s = CutToBytes(e.Size[0] + "*", 7);
    s = CutToBytes(s + e.Size[1], 13);
    return CutToBytes(s, 12);
  }
  return fixName;
}

}  // namespace vorb
