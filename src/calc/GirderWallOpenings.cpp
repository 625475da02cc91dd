// Wall girders (壁梁) over openings: an opening on a wall line whose name
// ends with a girder's name gets a member of that girder's section with
// the opening's width as its span; concrete, formwork and bars only.
#include <algorithm>

#include "calc/CalcKit.h"
#include "calc/GirderWork.h"
#include "common/Cp932.h"
#include "common/UserIO.h"
#include "framing/FszData.h"
#include "shell/Global.h"

namespace vorb {

namespace {

// Upper bound on how many line groups the main loop takes; the loop also ends once every plan line
// has been consumed.
constexpr int32_t kMaxWallLines = 30001;
// Upper bound on steps of the duplicate-merge loop; each step either merges one opening away or
// moves past one.
constexpr int32_t kMaxMergeSteps = 1001;

// One opening found on a wall group: its name cut to 12 bytes, its fix position code, and how many
// equal openings were merged into it.
struct WallOpening {
  std::string Name;
  int32_t Code = 0;
  int32_t Count = 1;
};

// Matches "FX" in any letter case; such a name is looked up in the fittings list and replaced by
// that fitting's size text.
bool HasFX(const std::string& s) {
  std::string u = s;
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u.find("FX") != std::string::npos;
}

// The last k characters of a name (cp932 characters) and the rest.
void SplitTail(const std::string& name, int32_t k, std::string& head, std::string& tail) {
  // Works on cp932 bytes so a double-byte character counts as one; lead bytes 0x81-0x9F and
  // 0xE0-0xFC take two bytes.
  const std::string b = ToCp932(name);
  std::vector<size_t> starts;
  for (size_t i = 0; i < b.size();) {
    starts.push_back(i);
    const auto c = static_cast<unsigned char>(b[i]);
    i += ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
  }
  const size_t n = starts.size();
  // When k covers the whole name or more, the cut is 0: head is empty and tail is the whole name.
  // Example: "W1G3" with k=2 gives head "W1" and tail "G3".
  const size_t cut = static_cast<size_t>(k) >= n ? 0 : starts[n - static_cast<size_t>(k)];
  head = FromCp932(b.substr(0, cut));
  tail = FromCp932(b.substr(cut));
}

}  // namespace

// Walks the plan's lines group by group, collects the fix records on each group's pieces as
// openings, merges equal ones, and builds one girder member for each distinct opening whose code
// is at least 100.
void GirderPass::GirderWallOpeningPass() {
  for (auto& s : Plan.Lines) s.Sel = 9999;
  SpanMode = 2;
  const int32_t n = static_cast<int32_t>(Plan.Lines.size());
  std::vector<FixAllRec> fixAll;
  // Decodes the floor's fix records once, so that each piece is matched against decoded records
  // rather than raw bytes.
  for (const auto& raw : R.Extra.FixAll[static_cast<size_t>(F)]) {
    FixAllRec r;
    DecodeRecord(std::span<const uint8_t>(raw), r);
    fixAll.push_back(r);
  }
  int32_t idx = 0;
  for (int32_t iter = 0; idx < n && iter < kMaxWallLines; ++iter) {
    const FszGbwRec& s = Plan.Lines[static_cast<size_t>(idx)];
    // Arc lines (Kind 2) keep their end columns in separate fields.
    int32_t node1 = s.Kind == 2 ? s.ArcStColumnW : s.StColumnW;
    int32_t node2 = s.Kind == 2 ? s.ArcEdColumnW : s.EdColumnW;
    const int32_t first = idx;
    int32_t last = idx;
    // A line without an end column runs on into the following lines. The group extends to the
    // first line from idx that has one, and that column becomes the far node. If no line has one,
    // the group is this line alone and node2 stays negative.
    if (node2 < 0) {
      for (int32_t i = idx; i < n; ++i)
        if (Plan.Lines[static_cast<size_t>(i)].EdColumnW >= 0) {
          node2 = Plan.Lines[static_cast<size_t>(i)].EdColumnW;
          last = i;
          break;
        }
    }
    // Openings are gathered only when the group's first line names a wall and its Kind is not -1.
    if (!Plan.Lines[static_cast<size_t>(first)].WallName.empty() && Plan.Lines[static_cast<size_t>(first)].Kind != -1) {
      std::vector<WallOpening> openings;
      for (int32_t piece = first; piece <= last; ++piece) {
        int32_t run = 0;
        // Gives the piece's run (through run) and its position in that run; a fix record belongs
        // to the piece only when both match.
        const int32_t pos = PosInGirderRun(Plan.GirderRuns, piece, run);
        for (const FixAllRec& fx : fixAll) {
          if (fx.FixLine != run || fx.FixSeg != pos) continue;
          WallOpening o{CutToBytes(fx.FixName, 12), fx.FixPos, 1};
          // An FX name becomes the matching fitting's "width*height" text, cut to 12 bytes. If no
          // fitting matches, the name keeps FX and a message is shown.
          if (HasFX(o.Name)) {
            for (const auto& size : R.Extra.Fittings) {
              RecordReader in(size);
              std::string name, w, h;
              in.Str(8, 30, name);
              if (name != o.Name) continue;
              in.Str(122, 6, w);
              in.Str(129, 6, h);
              o.Name = CutToBytes(w + "*" + h, 12);
              break;
            }
            if (HasFX(o.Name)) ShowMessage("FX異常");
          }
          openings.push_back(o);
        }
      }
      // Folds each opening into the first earlier one with the same name and code, raising that
      // one's count. i advances only when nothing merged, because erase moves the next opening
      // into slot i. Example: A, B, A becomes A(2), B.
      for (size_t i = 0, steps = 0; i < openings.size() && steps < kMaxMergeSteps; ++steps) {
        bool merged = false;
        for (size_t j = 0; j < i; ++j)
          if (openings[j].Name == openings[i].Name && openings[j].Code == openings[i].Code) {
            ++openings[j].Count;
            openings.erase(openings.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
          }
        if (!merged) ++i;
      }
      for (const WallOpening& o : openings) {
        // Code/100 is the number of trailing characters that form the girder name, so codes below
        // 100 give no member. Example: "W1G3" with code 250 splits into opening "W1" and girder
        // "G3".
        if (o.Code < 100) continue;
        std::string head, tail;
        SplitTail(o.Name, o.Code / 100, head, tail);
        // Each wall girder starts from a fresh member, not the last one's.
        ResetGirderMember();
        Name = tail;
        OpeningName = head;
        MemberCount = o.Count;
        EndCode1 = "A";
        EndCode2 = "C";
        PlanTop1 = PlanTop2 = 9999;
        SegFirst = first;
        SegLast = last;
        Node1 = node1;
        Node2 = node2;
        SecondGeometryRun = NunoGeomRun = false;
        LoadGirderListRecord();
        // The first fitting record that names both this opening and this girder; failing that, the
        // first one for the opening that names no girder.
        const TategCalcRec* fit = nullptr;
        for (const auto& t : R.Tateg)
          if (t.Name == OpeningName && t.WallGirder == Name) {
            fit = &t;
            break;
          }
        if (!fit)
          for (const auto& t : R.Tateg)
            if (t.Name == OpeningName && t.WallGirder.empty()) {
              fit = &t;
              break;
            }
        // Without a fitting record, or with no girder list entry (LstIndex negative), the opening
        // yields no member.
        if (!fit || LstIndex < 0) continue;
        const std::string shape = fit->Shape.empty() ? "1" : fit->Shape;
        // The span is the fitting's first size, and shape 15 doubles it. An empty shape counts as
        // "1" and an empty size as 0.
        float span = TextNumber(fit->Size[0].empty() ? "0" : fit->Size[0]);
        if (TextNumber(shape) == 15) span *= 2;
        // The span goes into the geometry, the member variables and both formula names L and l, so
        // the concrete, formwork and bar builds all use it.
        Geo = SpanResult{};
        Geo.SpanL = Geo.SpanClear = span;
        Geo.SlopeFactor = 1;
        W.Work.Vars.SpanLength = span;
        W.Formula1.SetVar("L", span);
        W.Formula1.SetVar("l", span);
        // Ends, neighbours and end members are cleared here so that nothing from the previous
        // member reaches the builds that follow.
        EndLevel1 = EndLevel2 = 0;
        Block = MemberBlock{};
        Sub = SubLine{};
        MashiIdx.clear();
        EndZone1 = EndZone2 = MidColumnDeduct = MidColumnSum = 0;
        EndKind1 = EndKind2 = 2;
        EndMember1.clear();
        EndMember2.clear();
        BuildGirderConcrete();
        BuildGirderFormwork();
        W.Work.BarLineCount = 0;
        Prev = GirderNeighbour{};
        Next = GirderNeighbour{};
        UpperEndMember1.clear();
        UpperEndMember2.clear();
        MemberBars(false);
        AddedItems();
        FinishGirderMember();
      }
    }
    // last is never below idx, so every pass of the loop moves forward.
    idx = last + 1;
  }
}

}  // namespace vorb
