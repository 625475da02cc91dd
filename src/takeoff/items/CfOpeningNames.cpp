/*
 * Builds the opening-type picker's entries, and reads or makes the names, sizes and placement
 * texts of openings. Sizes and positions are carried as text in the type records and parsed here.
 * A failed parse through ReadNumber shows an error and stops the calling step. CreateNewOpening
 * appends a type to both opening lists and builds its outline segments. TakeChosenOpening later
 * copies those segments by the row's index range to size the chosen opening.
 */
#include "takeoff/items/CfOpeningNames.h"

#include <algorithm>
#include <cmath>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/UserIO.h"
#include "shell/Global.h"
#include "takeoff/data/CfSchedule.h"

namespace vorb {

namespace {

std::string TrimSpaces(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A number typed or stored as text; false after the conversion's error.
bool ReadNumber(const std::string& text, double& v) {
  if (TryTextToReal(text, v)) return true;
  ShowError(NotRealMessage(text));
  return false;
}

// A size text as the list shows it: trimmed, or `whole` above 8000.
bool ListedSize(const std::string& text, const char* whole, std::string& shown) {
  shown = TrimSpaces(text);
  double v = 0;
  if (!ReadNumber(shown, v)) return false;
  // Magnitudes above 8000 are shown as the placeholder letter rather than as a number.
  if (std::fabs(v) > 8000) shown = whole;
  return true;
}

bool HasPositionMark(const std::string& entry) {
  for (const char* m : {"/K", "/k", "/T", "/t"})
    if (CfHas(entry, m)) return true;
  return false;
}

}  // namespace

CfOpeningList OpeningListEntries(const std::vector<CfOpeningTypeRec>& types) {
  CfOpeningList list;
  for (const CfOpeningTypeRec& t : types) {
    const int32_t kind = t.I32(4);
    std::string w, h;
    // An unreadable size ends the list at that type; the entries already built are kept.
    if (!ListedSize(t.SizeText(0), "W", w)) break;
    std::string entry = t.Name();
    if (kind == kOpeningCircle) {
      entry += "[R=" + w + "]";
    } else {
      if (!ListedSize(t.SizeText(1), "H", h)) break;
      entry += "[" + w + "x" + h + "]";
    }
    int32_t shape = 0;
    // A shape text other than 1, or one that cannot be read, gets a star, e.g. "D1[0.8x2.0]☆".
    if (!TryTextToInt(t.Shape(), shape) || shape != 1) entry += "☆";
    if (kind == kOpeningArch) entry += "ｱｰﾁ";
    if (kind == kOpeningCircle) entry += "円";
    if (kind == kOpeningTriangle) entry += "三角";
    if (HasPositionMark(entry)) list.PositionMarks = true;
    list.Entries.push_back(std::move(entry));
  }
  return list;
}

std::optional<CfOpeningPosition> OpeningPositionOfName(const std::string& name) {
  CfOpeningPosition pos;
  const size_t slash = name.find('/');
  // A name without "/" gives the default position with no sill.
  if (slash == std::string::npos) return pos;
  const std::string part = name.substr(slash + 1);
  // Later matches override earlier ones.
  if (CfHas(part, "OPB")) pos.Position = 0;
  if (CfHas(part, "OPC")) pos.Position = 1;
  if (CfHas(part, "OPS")) pos.Position = 2;
  if (CfHas(part, "OPM")) pos.Position = 0;
  // "K" reads the rest after the first character as a sill in millimetres: "W1/K900" gives
  // position 1 and a sill of 0.9 formatted to three decimals. "T" is checked last, so it overrides
  // the position and clears any sill.
  if (CfHas(part, "K") || CfHas(part, "k")) {
    double mm = 0;
    if (!ReadNumber(part.substr(1), mm)) return std::nullopt;
    pos.Position = 1;
    pos.Sill = FormatFix3(static_cast<float>(mm / 1000));
  }
  if (CfHas(part, "T") || CfHas(part, "t")) {
    pos.Position = 2;
    pos.Sill.clear();
  }
  return pos;
}

void TakeChosenOpening(const TComplexFormulaData& d, CfEditor& e, int row, const std::string& entry) {
  e.FittingShapeWork.clear();
  e.ChosenOpeningWidth = e.ChosenOpeningHeight = 0;
  if (row >= 0 && static_cast<size_t>(row) < d.CfFittingShapeIndex.size()) {
    const CfOpeningIndexRec& ix = d.CfFittingShapeIndex[static_cast<size_t>(row)];
    const int32_t first = std::max(ix.I32(0), 0);
    const int32_t end = std::min(ix.I32(4), static_cast<int32_t>(d.CfFittingShapeSegs.size()));
    // Copies the segments in the record's range from field 0 up to field 4, clamped to the stored
    // segments. An empty range leaves the width and height at 0.
    for (int32_t k = first; k < end; ++k) e.FittingShapeWork.push_back(d.CfFittingShapeSegs[static_cast<size_t>(k)]);
    if (!e.FittingShapeWork.empty()) {
      // The box spans only the start point of each segment.
      float x0 = e.FittingShapeWork[0].X1(), x1 = x0, y0 = e.FittingShapeWork[0].Y1(), y1 = y0;
      for (const CfSegRec& s : e.FittingShapeWork) {
        x0 = std::min(x0, s.X1());
        x1 = std::max(x1, s.X1());
        y0 = std::min(y0, s.Y1());
        y1 = std::max(y1, s.Y1());
      }
      e.ChosenOpeningWidth = x1 - x0;
      e.ChosenOpeningHeight = y1 - y0;
    }
  }
  // The name is the entry text before its first "[", or the whole entry when it has none.
  e.ChosenOpeningName = entry.substr(0, entry.find('['));
}

std::string SuggestNewOpeningName(const std::vector<CfOpeningTypeRec>& types, bool dummy) {
  if (dummy) return "OP";
  int32_t largest = 0;
  for (const CfOpeningTypeRec& t : types) {
    const std::string name = t.Name();
    if (!CfStarts(name, "Fix")) continue;
    // Only the digits right after "Fix" are read: "Fix12a" counts as 12, and "Fixture" counts as
    // nothing.
    size_t end = 3;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
    int32_t n = 0;
    if (end > 3 && TryTextToInt(name.substr(3, end - 3), n)) largest = std::max(largest, n);
  }
  // Adding in 64 bits keeps the next number from overflowing at the int32 limit.
  return "Fix" + std::to_string(static_cast<int64_t>(largest) + 1);
}

std::string NewOpeningSizeNotice(const std::string& name) {
  return "新規建具は 【" + name + "】という名称で作成されます。\r\n"
         "建具サイズは必ず【建具横(W)*建具縦(H)】を、単位m(ﾒｰﾄﾙ)で入力【例：1.25*2.5】します。";
}

bool CreateNewOpening(TComplexFormulaData& d, const std::string& typedName, const std::string& typedSize) {
  std::string name = typedName, size = typedSize;
  const std::string head = name.substr(0, 3);
  // For OPB, the typed text is taken as a height alone, with the width 0.
  if (head == "OPB") size = "0*" + typedSize;
  if (head == "OPC") {
    const size_t star = typedSize.find('*');
    // For OPC, a "sill*height" text such as "0.9*1.2" gives the name "OPC/K900" and the size
    // "0*1.200". Without "*", the typed text is used as the size.
    if (star != std::string::npos) {
      double sill = 0, height = 0;
      if (!ReadNumber(typedSize.substr(0, star), sill) || !ReadNumber(typedSize.substr(star + 1), height)) return false;
      name += "/K" + FormatFix0(static_cast<float>(sill * 1000));
      size = "0*" + FormatFix3(static_cast<float>(height));
    }
  }
  const size_t star = size.find('*');
  if (star == std::string::npos) {
    ShowMessage(NewOpeningSizeNotice(name));
    return false;
  }
  double wv = 0, hv = 0;
  if (!ReadNumber(size.substr(0, star), wv) || !ReadNumber(size.substr(star + 1), hv)) return false;
  const std::string w = FormatFix3(static_cast<float>(wv)), h = FormatFix3(static_cast<float>(hv));

  CfOpeningTypeRec t;
  t.SetStr(8, 15, name);
  t.SetI32(24, 4);
  t.SetF32(92, static_cast<float>(wv / 2));
  t.SetF32(96, static_cast<float>(hv / 2));
  t.SetStr(120, 15, name);
  t.SetStr(136, 2, "01");
  t.SetStr(139, 6, w);
  t.SetStr(146, 6, h);
  TategFN1Rec f;
  f.Name = CutToBytes(name, 15);
  f.Shape = "01";
  f.Size[0] = CutToBytes(w, 6);
  f.Size[1] = CutToBytes(h, 6);
  d.CfTateguList.push_back(f);
  d.CfOpeningTypes.push_back(t);
  // The type is pushed before BuildFittingShape is called, so back() is the new record.
  BuildFittingShape(d.CfOpeningTypes.back(), d.CfFittingShapeIndex, d.CfFittingShapeSegs);
  return true;
}

bool ReadOpeningPlacement(const std::string& text, float& x1, float& y1, float& x2, float& y2, std::string& label) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  const std::string pts = text.substr(0, colon);
  const size_t a = pts.find('\\');
  const size_t u = a == std::string::npos ? std::string::npos : pts.find('_', a);
  const size_t b = u == std::string::npos ? std::string::npos : pts.find('\\', u);
  if (b == std::string::npos) return false;
  double v[4];
  // The layout is "x1\y1_x2\y2:label" in millimetres: "1000\2000_3000\2000:D1" gives (1, 2) to (3,
  // 2) metres and the label "D1".
  const std::string parts[4] = {pts.substr(0, a), pts.substr(a + 1, u - a - 1), pts.substr(u + 1, b - u - 1), pts.substr(b + 1)};
  for (int i = 0; i < 4; ++i)
    if (!TryTextToReal(parts[i], v[i])) return false;
  x1 = static_cast<float>(v[0] / 1000);
  y1 = static_cast<float>(v[1] / 1000);
  x2 = static_cast<float>(v[2] / 1000);
  y2 = static_cast<float>(v[3] / 1000);
  label = text.substr(colon + 1);
  return true;
}

bool SplitOpeningPlacementLabel(std::string& text, float& x1, float& y1, float& x2, float& y2) {
  std::string label;
  if (!ReadOpeningPlacement(text, x1, y1, x2, y2, label)) return false;
  // On success, text keeps only the label before "["; on failure it is left as it was.
  text = label.substr(0, label.find('['));
  return true;
}

std::optional<float> OpeningRowWidth(const std::string& entry) {
  const size_t open = entry.find('[');
  // Circle entries ("[R=") and entries without an "x" after "[" give no width; "D1[0.8x2.0]" gives
  // 0.8.
  if (open == std::string::npos || CfStarts(entry.substr(open), "[R=")) return std::nullopt;
  const size_t x = entry.find('x', open);
  if (x == std::string::npos) return std::nullopt;
  double w = 0;
  if (!TryTextToReal(entry.substr(open + 1, x - open - 1), w)) return std::nullopt;
  return static_cast<float>(w);
}

}  // namespace vorb
