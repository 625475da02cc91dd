/*
 * Cuts a member's detail lines into the pieces, row counts and figures of the member memo sheets.
 * MemoSheetKindOf picks the sheet kind from the part code, and the kind chooses the markers at
 * which the sub-texts are cut: A and B for footings, A to D (concrete) or A to G (formwork) for
 * girders, and A, #B to #E plus <基礎壁分> for walls. MemoHas*Sub decides whether a sub-text yields
 * pieces, MemoSplit* cuts them, and MemoCountRows counts the rows the same markers give, so these
 * must keep to the same markers. Rebar figures and fitted print sizes are read from a line's value
 * texts.
 */
#include "reports/MemoSheetRows.h"

#include <algorithm>
#include <cctype>

#include "calc/basis/CalcKit.h"
#include "common/Cp932.h"
#include "common/Formula.h"
#include "common/Numerics.h"
#include "shell/Global.h"

namespace vorb {
namespace {

constexpr size_t npos = std::string::npos;

// Text between the first a and the first b after it (both excluded); empty
// when either is missing.
std::string Between(const std::string& t, const std::string& a, const std::string& b) {
  // Only the first a counts, then the first b after it: Between("xA12B3B", "A", "B") gives "12".
  auto i = t.find(a);
  if (i == npos) return {};
  i += a.size();
  auto j = t.find(b, i);
  return j == npos ? std::string() : t.substr(i, j - i);
}

std::string After(const std::string& t, const std::string& a) {
  auto i = t.find(a);
  return i == npos ? std::string() : t.substr(i + a.size());
}

// When a is missing, find gives npos and substr keeps the whole text, unlike Between and After,
// which give an empty text.
std::string Before(const std::string& t, const std::string& a) { return t.substr(0, t.find(a)); }

// Splits a %-separated list into (name, formula) pairs: "W1?2*3" gives ("W1", "2*3"), an item
// without "?" or with an empty name takes 開口, and empty items are dropped, so "a%%b" gives two
// pairs.
std::vector<std::pair<std::string, std::string>> Openings(const std::string& list) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t at = 0;
  while (at < list.size()) {
    auto end = list.find('%', at);
    std::string item = list.substr(at, end == npos ? npos : end - at);
    if (!item.empty()) {
      auto q = item.find('?');
      std::string name = q == npos ? std::string() : item.substr(0, q);
      std::string formula = q == npos ? item : item.substr(q + 1);
      out.emplace_back(name.empty() ? "開口" : name, formula);
    }
    if (end == npos) break;
    at = end + 1;
  }
  return out;
}

const std::array<const char*, 5> kGirderConcMarks = {"A", "B", "C", "D", ""};
// Consecutive marks bound the girder formwork pieces P1 to P6; the text after G is P7.
const std::array<const char*, 7> kGirderFormMarks = {"A", "B", "C", "D", "E", "F", "G"};

}  // namespace

MemoSheetKind MemoSheetKindOf(int32_t part, const std::string& memberName, const std::array<std::string, 2>& wallPrefixes) {
  if (part == 1) return MemoSheetKind::Footing;
  if (part == 4) return MemoSheetKind::Girder;
  if (part == 6) return MemoSheetKind::Slab;
  if (part == 7) return MemoSheetKind::Wall;
  // For parts 9 to 11 the name is compared in ASCII upper case, and a prefix must match at
  // position 0; empty prefixes never match.
  if (part >= 9 && part <= 11)
    for (const std::string& p : wallPrefixes)
      if (!p.empty() && AsciiUpper(memberName).rfind(AsciiUpper(p), 0) == 0) return MemoSheetKind::Wall;
  return MemoSheetKind::Other;
}

std::string MemoMemberLabel(const std::string& headerFormula) {
  auto dots = headerFormula.find("..");
  if (dots == npos) return {};
  std::string label = headerFormula.substr(0, dots);
  // Only a label holding "[" is trimmed; each pass drops everything through the next "]", so
  // "[a][b]W1..x" gives "W1".
  if (label.find('[') != npos) {
    if (auto c = label.find(']'); c != npos) label.erase(0, c + 1);
    if (auto c = label.find(']'); c != npos) label.erase(0, c + 1);
  }
  return label;
}

bool MemoLineTakesPart(const Level1Line& l) { return !l.Quantity.empty() && l.Quantity != "0.00"; }

std::string MemoMemberSignature(const std::vector<Level1Line>& lines, size_t first, size_t last, int32_t part,
                                const SubLine& sub) {
  // Starts from the first line's name and adds only later lines that print, so members whose
  // printing lines carry the same texts share a signature; footings also fold in the concrete
  // sub-text once per concrete line.
  std::string sig = lines[first].ItemName;
  for (size_t i = first + 1; i <= last; ++i) {
    const Level1Line& l = lines[i];
    if (!MemoLineTakesPart(l)) continue;
    switch (l.LineClass) {
      case kLineConcrete:
      case kLineConcreteRow:
        sig += l.Formula + l.ProductText + l.Quantity + l.WeldCount;
        if (part == 1) sig += sub.Text1;
        break;
      case kLineFormwork:
      case kLineFormworkRow: sig += l.KindText + l.BarKind + l.Formula + l.ProductText + l.Quantity + l.WeldCount; break;
      case kLineBar:
      case kLineBarAdded: sig += l.Formula + l.ProductText + l.Quantity + l.WeldCount; break;
      default: break;
    }
  }
  return sig;
}

bool MemoHasConcreteSub(MemoSheetKind kind, const std::string& t) {
  if (t.empty()) return false;
  switch (kind) {
    // A footing has a concrete sub only when something follows A.
    case MemoSheetKind::Footing: return !After(t, "A").empty();
    case MemoSheetKind::Girder:
      return !Between(t, "A", "B").empty() || !Between(t, "B", "C").empty() || !Between(t, "C", "D").empty() ||
             !After(t, "D").empty();
    case MemoSheetKind::Wall:
      // The <基礎壁分> marker alone is enough, even when every piece is empty.
      return !Between(t, "A", "#B").empty() || !Between(t, "#B", "#C").empty() || !Between(t, "#C", "#D").empty() ||
             t.find("<基礎壁分>") != npos;
    default: return false;
  }
}

bool MemoHasFormworkSub(MemoSheetKind kind, const std::string& t) {
  if (t.empty()) return false;
  switch (kind) {
    // Footing formwork needs only an A somewhere, unlike concrete, which needs text after it.
    case MemoSheetKind::Footing: return t.find('A') != npos;
    case MemoSheetKind::Girder:
      for (size_t i = 0; i + 1 < kGirderFormMarks.size(); ++i)
        if (!Between(t, kGirderFormMarks[i], kGirderFormMarks[i + 1]).empty()) return true;
      return !After(t, "G").empty();
    case MemoSheetKind::Wall:
      return !Between(t, "A", "#B").empty() || !Between(t, "#B", "#C").empty() || !Between(t, "#C", "#D").empty() ||
             !Between(t, "#D", "#E").empty() || !After(t, "#E").empty();
    default: return false;
  }
}

MemoPieces MemoSplitConcrete(bool hasSub, const std::string& t, MemoSheetKind kind, const std::string& formula) {
  MemoPieces p;
  // Without a sub the whole formula becomes P0 and every other piece stays empty.
  if (!hasSub) {
    p.P[0] = formula;
    return p;
  }
  p.P[0] = Before(t, "A");
  switch (kind) {
    // A footing keeps one piece: the A..B text and the text after B joined by "c", so "xA2B3"
    // gives P1 "2c3".
    case MemoSheetKind::Footing: p.P[1] = Between(t, "A", "B") + "c" + After(t, "B"); break;
    case MemoSheetKind::Girder:
      p.P[1] = Between(t, "A", "B");
      p.P[2] = Between(t, "B", "C");
      p.P[3] = Between(t, "C", "D");
      p.P[4] = After(t, "D");
      break;
    case MemoSheetKind::Wall: {
      p.P[1] = Between(t, "A", "#B");
      p.P[2] = Between(t, "#B", "#C");
      // The #B..#C text is kept raw in P2 and also parsed as the opening list.
      p.Openings = Openings(p.P[2]);
      p.P[3] = Between(t, "#C", "#D");
      std::string rest = After(t, "#D");
      // P4 is the text after #D up to <基礎壁分>, or all of it when the marker is absent; P5 is what
      // follows the marker.
      p.P[4] = Before(rest, "<基礎壁分>");
      p.P[5] = After(t, "<基礎壁分>");
      break;
    }
    default: break;
  }
  return p;
}

MemoPieces MemoSplitFormwork(bool hasSub, const std::string& t, MemoSheetKind kind, const std::string& formula) {
  MemoPieces p;
  if (!hasSub) {
    p.P[0] = formula;
    return p;
  }
  p.P[0] = Before(t, "A");
  switch (kind) {
    case MemoSheetKind::Footing:
      // Unlike the concrete split, a footing without B leaves P1 empty.
      if (t.find('B') != npos) p.P[1] = Between(t, "A", "B") + "c" + After(t, "B");
      break;
    case MemoSheetKind::Girder:
      for (size_t i = 0; i + 1 < kGirderFormMarks.size(); ++i)
        p.P[i + 1] = Between(t, kGirderFormMarks[i], kGirderFormMarks[i + 1]);
      p.P[7] = After(t, "G");
      break;
    case MemoSheetKind::Wall:
      p.P[1] = Between(t, "A", "#B");
      p.P[2] = Between(t, "#B", "#C");
      p.Openings = Openings(p.P[2]);
      p.P[3] = Between(t, "#C", "#D");
      p.P[4] = Between(t, "#D", "#E");
      p.P[5] = After(t, "#E");
      break;
    default: break;
  }
  return p;
}

bool MemoIsDeductionLine(const Level1Line& l, MemoSheetKind kind) {
  // Only wall-kind sheets and lines of class kLineBar qualify; any "-" in the formula counts.
  return kind == MemoSheetKind::Wall && l.LineClass == kLineBar && l.Formula.find('-') != npos;
}

MemoBlockRows MemoCountRows(const std::vector<Level1Line>& lines, size_t first, size_t last, MemoSheetKind kind,
                            const SubLine& sub) {
  MemoBlockRows n;
  // Only the first concrete and the first formwork line add the rows of their sub-text pieces;
  // every later line adds one row.
  bool firstConc = true, firstForm = true;
  // Counts the non-empty texts between consecutive marks: marks A, B, C, D over "A1BC2D" give 2
  // (A-B and C-D).
  auto gaps = [](const std::string& t, std::initializer_list<const char*> marks) {
    int count = 0;
    const char* prev = nullptr;
    for (const char* m : marks) {
      if (prev && !Between(t, prev, m).empty()) ++count;
      prev = m;
    }
    return count;
  };
  for (size_t i = first + 1; i <= last; ++i) {
    const Level1Line& l = lines[i];
    if (!MemoLineTakesPart(l)) continue;
    if (l.LineClass == kLineConcrete || l.LineClass == kLineConcreteRow) {
      ++n.Concrete;
      if (!firstConc) continue;
      firstConc = false;
      const std::string& t = sub.Text1;
      if (kind == MemoSheetKind::Footing && !After(t, "A").empty()) ++n.Concrete;
      if (kind == MemoSheetKind::Girder) n.Concrete += gaps(t, {"A", "B", "C", "D"}) + (After(t, "D").empty() ? 0 : 1);
      if (kind == MemoSheetKind::Wall) {
        n.Concrete += !Between(t, "A", "#B").empty();
        n.Concrete += static_cast<int>(Openings(Between(t, "#B", "#C")).size());
        n.Concrete += !Between(t, "#C", "#D").empty();
        // The <基礎壁分> marker adds two rows by its presence alone.
        n.Concrete += t.find("<基礎壁分>") != npos ? 2 : 0;
      }
    } else if (l.LineClass == kLineFormwork || l.LineClass == kLineFormworkRow) {
      ++n.Formwork;
      if (!firstForm) continue;
      firstForm = false;
      const std::string& t = sub.Text2;
      if (kind == MemoSheetKind::Footing && !After(t, "A").empty()) ++n.Formwork;
      if (kind == MemoSheetKind::Girder)
        n.Formwork += gaps(t, {"A", "B", "C", "D", "E", "F", "G"}) + (After(t, "G").empty() ? 0 : 1);
      if (kind == MemoSheetKind::Wall) {
        n.Formwork += !Between(t, "A", "#B").empty();
        n.Formwork += static_cast<int>(Openings(Between(t, "#B", "#C")).size());
        n.Formwork += !Between(t, "#C", "#D").empty();
        n.Formwork += !Between(t, "#D", "#E").empty();
        n.Formwork += !After(t, "#E").empty();
      }
    } else if (l.LineClass == kLineBar || l.LineClass == kLineBarAdded) {
      // A deduction line takes two rows, the gross and the deduction.
      n.Rebar += MemoIsDeductionLine(l, kind) ? 2 : 1;
    }
  }
  return n;
}

int32_t MemoPlacesOf(const std::string& value) {
  // Reads the digits after the last "*": "=2.5*3*4" gives 4; a text without "*" gives 0.
  auto star = value.rfind('*');
  int32_t n = 0;
  if (star != npos) TryTextToInt(value.substr(star + 1), n);
  return n;
}

MemoRebarFigures MemoRebarValues(const Level1Line& l, MemoSheetKind kind, int32_t extra) {
  MemoRebarFigures r;
  // The first character is dropped before parsing; e.g. "=1.2*5*3" leaves "1.2*5*3": Length "1.2",
  // Bars "5", places "3", per-place formula "1.2*5" (6.0). With extra 1, Places is 4 and Total is
  // FormatUp2D of 24.
  const std::string v = l.ProductText.empty() ? std::string() : l.ProductText.substr(1);
  const auto star = v.find('*');
  r.Length = v.substr(0, star);
  const std::string rest = star == npos ? std::string() : v.substr(star + 1);
  std::string places;
  std::string perPlace = v;
  if (auto second = rest.find('*'); second != npos) {
    r.Bars = rest.substr(0, second);
    places = rest.substr(second + 1);
    // A trailing "*" with nothing after it means one place.
    if (places.empty()) places = "1";
    perPlace = v.substr(0, star + 1 + second);
  } else {
    places = rest;
    // With one "*" ("2.5*4") the per-place length is the bar length itself, 2.5, and Bars stays
    // empty.
    perPlace = r.Length;
    (void)kind;
  }
  int32_t n = 0;
  TryTextToInt(places, n);
  r.Places = n + extra;
  TFormula f;
  double lpp = 0;
  // The per-place value goes through FormatUp2D and is read back, so the total is built from the
  // formatted value.
  TryTextToReal(FormatUp2D(EvalBracketFormula(f, perPlace)), lpp);
  r.LengthPerPlace = lpp;
  r.Total = FormatUp2D(r.LengthPerPlace * r.Places);
  return r;
}

std::string MemoFitText(const std::string& text, double& size) {
  std::string out = text;
  std::replace(out.begin(), out.end(), '*', 'x');
  // Length is counted in CP932 bytes after the replacement, so a full-width character counts two:
  // twelve of them are 24 bytes and get size 8.
  const size_t n = Cp932Length(out);
  size = n < 24 ? 9 : n <= 30 ? 8 : 7;
  return out;
}

}  // namespace vorb
