// The member memo sheets of the second print pattern: one entry per
// member (identical members once, their places summed), concrete,
// formwork, rebar and weld rows side by side, 29 bands to a page; an entry
// that does not fit the rest of a page starts on the next.
#include <algorithm>
#include <cmath>

#include "calc/basis/CalcKit.h"
#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/Formula.h"
#include "reports/MemoCsv.h"
#include "reports/MemoLoad.h"
#include "reports/MemoSheetRows.h"
#include "reports/draw/MemoPrint.h"
#include "shell/Global.h"

namespace vorb {
namespace {

// Bands per page. StartPage takes the first two (block titles, then column heads), so entries
// start at band 2 of each page.
constexpr int kBands = 29;

// Parts 1 to 8 have fixed titles, and 9 to 11 read MiscNames at indices 1 to 3; any other number
// gives an empty title.
std::string PartTitle(int32_t p, const MemoRun& run) {
  static constexpr std::array<const char*, 8> kNames = {"基礎", "基礎柱", "柱", "梁", "耐圧版", "床", "壁", "階段"};
  if (p >= 1 && p <= 8) return kNames[static_cast<size_t>(p - 1)];
  if (p >= 9 && p <= 11) return run.MiscNames[static_cast<size_t>(p - 8)];
  return {};
}

// Every 'c' is removed first, so a piece split into half lines is valued as one formula. The
// result passes through FormatUp2D text and is read back, so it holds only what that text keeps.
double Value(const std::string& piece) {
  std::string t = piece;
  std::erase(t, 'c');
  TFormula f;
  double v = 0;
  TryTextToReal(FormatUp2D(EvalBracketFormula(f, t)), v);
  return v;
}

// One printed entry: first is the header line index and last the member's last line index. extra
// counts the identical members folded into it, names joins their labels with '!', and sub is the
// member's SubLine.
struct Entry {
  size_t first, last;
  int32_t extra;
  std::string names;
  SubLine sub;
};

// Draws the entries of one floor and part on landscape sheets of 40 columns by 30 rows, with the
// concrete, formwork and rebar blocks of each entry side by side from the same band.
class MemberSheets {
 public:
  MemberSheets(MemoPrintContext& ctx, int32_t floor, int32_t part, const std::vector<Level1Line>& lines)
      : ctx_(ctx), floor_(floor), part_(part), lines_(lines), sh_(ctx, 40, 30, false, kMemoMincho) {}

  void Print(const Entry& e) {
    const MemoSheetKind kind = MemoSheetKindOf(part_, lines_[e.first].ItemName, ctx_.Run.MiscWallPrefixes);
    MemoBlockRows rows = MemoCountRows(lines_, e.first, e.last, kind, e.sub);
    // Bands still to place per block (concrete, formwork, rebar). Each pass places what fits and
    // leaves the rest in left for the next pass.
    std::array<int, 3> left = {rows.Concrete, rows.Formwork, rows.Rebar};
    conc_ = form_ = rebarKg_ = "0.00";
    // printed is indexed by absolute line index, hence its size of e.last + 1, and marks lines
    // already drawn on an earlier pass.
    std::vector<bool> printed(e.last + 1, false);
    bool nameDone = false;
    // The pass count only caps the loop; an entry returns as soon as no rows are left.
    for (int pass = 0; pass < 10001; ++pass) {
      if (counter_ >= 1 && counter_ % kBands == 0 && open_) open_ = false;
      // An entry whose blocks count no rows returns here on its first pass, with no page, name or
      // totals.
      if (left[0] == 0 && left[1] == 0 && left[2] == 0) return;
      if (counter_ % kBands == 0) StartPage();
      const int b = counter_ % kBands, rem = kBands - b;
      std::array<int, 3> over{};
      bool overflow = false;
      for (size_t i = 0; i < 3; ++i) {
        // The +1 keeps a band for the totals line. Example: on a fresh page b is 2 and rem 27, so
        // a block of 30 rows gives over = 30 + 1 - 27 = 4.
        over[i] = std::max(0, left[i] + 1 - rem);
        overflow = overflow || over[i] > 0;
      }
      // An entry that will not fit below others moves whole to the next page. On a fresh page (b =
      // 2) it prints what fits and carries over the rest.
      if (b >= 3 && overflow) {
        counter_ = (counter_ / kBands + 1) * kBands;
        continue;
      }
      std::array<int, 3> done{};
      if (!nameDone) {
        nameDone = true;
        Names(e, b, rows);
      }
      // Each block stacks its own lines through done. Once a block has filled the rem bands left,
      // its later lines are skipped; they stay unprinted for the next pass.
      for (size_t i = e.first + 1; i <= e.last; ++i) {
        const Level1Line& l = lines_[i];
        if (printed[i] || !MemoLineTakesPart(l)) continue;
        const int block = l.LineClass == kLineConcrete || l.LineClass == kLineConcreteRow     ? 0
                          : l.LineClass == kLineFormwork || l.LineClass == kLineFormworkRow ? 1
                          : l.LineClass == kLineBar || l.LineClass == kLineBarAdded          ? 2
                                                                                             : -1;
        if (block < 0 || done[static_cast<size_t>(block)] >= rem) continue;
        const int at = counter_ + done[static_cast<size_t>(block)];
        int used = block == 0 ? ConcreteRows(l, kind, e, at) : block == 1 ? FormworkRows(l, kind, e, at) : RebarRows(l, kind, e, at);
        done[static_cast<size_t>(block)] += used;
        printed[i] = true;
      }
      // The entry advances by its tallest block.
      counter_ += std::max({done[0], done[1], done[2]});
      left = over;
      // Totals take the band after the last pass, and the next pass then returns at the all-zero
      // check.
      if (left[0] == 0 && left[1] == 0 && left[2] == 0) Totals();
    }
  }

  // Ends the open page when the last entry left it part-filled.
  void Finish() {
    if (counter_ % kBands != 0) counter_ = kBands;
    open_ = false;
  }

 private:
  // Band top plus a Top/12 drop. The band is taken modulo kBands, so running counters can be
  // passed in as they are.
  int Y(int band) const { return f_.Top + (band % kBands) * f_.RowH + f_.Top / 12; }
  int X(int c) const { return f_.X(c) + f_.PrintUnit / 60; }
  void Text(int c, int band, double size, const std::string& t) { sh_.Text(X(c), Y(band), size, t); }
  // The size starts at 9 and goes to MemoFitText with the text; the returned text is drawn at
  // whatever size holds afterwards.
  void Fit(int c, int y, const std::string& t) {
    double size = 9;
    std::string s = MemoFitText(t, size);
    sh_.Text(X(c), y, size, s);
  }

  // Opens a page and draws its fixed frame. Heavy verticals at columns 3, 13, 23 and 38 start the
  // concrete, formwork, rebar and weld blocks, and the rule under band 1 closes the column heads.
  // Block titles go in band 0 and heads in band 1, leaving counter_ two bands on.
  void StartPage() {
    sh_.Begin();
    f_ = sh_.F();
    open_ = true;
    const MemoRun& run = ctx_.Run;
    sh_.C().SetPen(6);
    sh_.C().Polyline({{f_.Left, f_.Top}, {f_.W - 1, f_.Top}, {f_.W - 1, f_.FooterY - 1}, {f_.Left, f_.FooterY - 1}, {f_.Left, f_.Top}});
    for (int k : {3, 13, 23, 38}) sh_.Line(f_.X(k), f_.Top, f_.X(k), f_.FooterY - 1, 6);
    for (int k : {4, 10, 11, 14, 20, 21, 25, 26, 32, 34, 35, 36}) sh_.Line(f_.X(k), f_.Y(1), f_.X(k), f_.FooterY - 1, 2);
    sh_.Line(f_.Left, f_.Y(1), f_.W, f_.Y(1), 2);
    sh_.Line(f_.Left, f_.Y(2), f_.W, f_.Y(2), 6);
    sh_.C().SetPen(2);
    // floor_ lies between 1 and 100, as PrintMemberMemoSheets checks before building the sheets.
    const std::string where = run.FloorNames[static_cast<size_t>(floor_)] + "/" + PartTitle(part_, run) + " >　";
    sh_.Text(f_.Left + f_.PrintUnit / 3, f_.Top - f_.Top / 3, 12, "< " + where);
    sh_.Text(f_.Left + f_.PrintUnit / 60, f_.FooterY + f_.Top / 60, 12, run.ProjectName + "  < " + where);
    sh_.PageMarks(12, 12);
    const int y0 = f_.Top + f_.Top / 12;
    sh_.Text(f_.X(6), y0, 10, "コンクリート");
    sh_.Text(f_.X(16), y0, 10, "型        枠");
    sh_.Text(f_.X(29), y0, 10, "鉄           筋");
    sh_.Text(f_.X(38), y0, 10, "圧(溶)接");
    ++counter_;
    const int y1 = Y(counter_);
    const std::pair<int, const char*> heads[] = {
        {X(1), "名 称"}, {X(3), "種類"}, {X(13), "種類"}, {X(6), "寸   法"}, {X(16), "寸   法"}, {X(10), "ヵ所"},
        {X(20), "ヵ所"}, {X(35), "ヵ所"}, {X(11) + f_.ColW / 2, "ｍ3"}, {X(21) + f_.ColW / 2, "ｍ2"},
        {X(23) + f_.ColW / 2, "形状"}, {f_.Left + f_.PrintUnit / 30 + 25 * f_.ColW + f_.ColW / 5, "径"},
        {X(28) + f_.ColW / 2, "計算式"}, {X(32) + f_.ColW / 2, "長さ"},
        {f_.Left + f_.PrintUnit / 30 + 34 * f_.ColW + f_.ColW / 4, "本"}, {X(36) + (f_.ColW / 3) * 2, "ｍ"},
        {X(38) + f_.ColW / 2, "ヵ所"}};
    for (auto [x, t] : heads) sh_.Text(x, y1, 8, t);
    ++counter_;
  }

  // The item name goes on the entry's first band, then one band for each label of the folded
  // members. Labels stop at the entry's tallest block minus one: with at most 3 rows, 2 labels
  // show.
  void Names(const Entry& e, int b, const MemoBlockRows& rows) {
    Text(0, counter_, 10, lines_[e.first].ItemName);
    (void)b;
    std::vector<std::string> labels;
    size_t at = 0;
    while (true) {
      auto bang = e.names.find('!', at);
      labels.push_back(e.names.substr(at, bang == std::string::npos ? std::string::npos : bang - at));
      if (bang == std::string::npos) break;
      at = bang + 1;
    }
    const int most = std::max({rows.Concrete, rows.Formwork, rows.Rebar}) - 1;
    int k = 1;
    for (size_t i = 0; i < labels.size(); ++i) {
      const std::string& label = labels[i];
      // Only the last label may take a second band. Past 16 bytes it is cut at 16, or at 17 when
      // the 16-byte cut comes out shorter, and up to 12 bytes of the rest go on the next band.
      if (i + 1 < labels.size() || Cp932Length(label) <= 16) {
        Text(0, counter_ + k, 8, label);
      } else {
        std::string head = CutToBytes(label, 16);
        if (Cp932Length(head) < 16) head = CutToBytes(label, 17);
        Text(0, counter_ + k, 8, head);
        Text(0, counter_ + k + 1, 8, CutToBytes(label.substr(head.size()), 12));
      }
      if (++k > most) return;
    }
  }

  // A piece at column c of band; "c" splits it into two half lines at
  // font 8, the second indented by five blanks.
  void Piece(int c, int band, const std::string& piece) {
    auto split = piece.find('c');
    if (split == std::string::npos) {
      Fit(c, Y(band), piece);
      return;
    }
    // The halves start from the band top plus Top/60, not the Top/12 of Y, so both fit in one
    // band.
    const int top = f_.Top + f_.Top / 60 + (band % kBands) * f_.RowH;
    sh_.Text(X(c), top, 8, MemoFitTextOnly(piece.substr(0, split)));
    sh_.Text(X(c), top + f_.RowH / 2, 8, "     " + MemoFitTextOnly(piece.substr(split + 1)));
  }
  // A footing's second formula and its continuation: two half lines, each
  // sized by its own length, without indent.
  void FootingHalves(int c, int band, const std::string& piece) {
    const auto split = piece.find('c');
    const int top = f_.Top + f_.Top / 60 + (band % kBands) * f_.RowH;
    Fit(c, top, piece.substr(0, split));
    Fit(c, top + f_.RowH / 2, split == std::string::npos ? std::string() : piece.substr(split + 1));
  }
  // Only MemoFitText's text is kept; the callers draw these halves at the fixed size 8.
  static std::string MemoFitTextOnly(const std::string& t) {
    double size = 0;
    return MemoFitText(t, size);
  }

  // A girder piece that may be a deduction ("-" in front), its halves
  // valued apart: both on two half lines, or the non-zero one alone.
  void GirderDeduction(int c, int band, std::string piece) {
    const bool minus = !piece.empty() && piece[0] == '-';
    if (minus) piece.erase(0, 1);
    const auto cut = piece.find('c');
    std::string first = piece.substr(0, cut), second = cut == std::string::npos ? std::string() : piece.substr(cut + 1);
    // A half cut from a bracketed pair can keep a lone '(' or ')', which is dropped so the half
    // evaluates alone. An empty half is worth 0.
    auto value = [](std::string half) {
      for (int i = 0; i < 11; ++i) {
        if (std::count(half.begin(), half.end(), '(') == 1 && half.find(')') == std::string::npos) std::erase(half, '(');
        if (std::count(half.begin(), half.end(), ')') == 1 && half.find('(') == std::string::npos) std::erase(half, ')');
      }
      return half.empty() ? 0.0 : Value(half);
    };
    const double a = value(first), b = value(second);
    const int top = f_.Top + f_.Top / 60 + (band % kBands) * f_.RowH;
    // When both halves are non-zero, the minus is written once, as "-(" before the first half and
    // ")" after the second.
    if (a != 0 && b != 0) {
      sh_.Text(X(c), top, 8, MemoFitTextOnly(minus ? "-(" + first : first));
      sh_.Text(X(c), top + f_.RowH / 2, 8, "     " + MemoFitTextOnly(minus ? second + ")" : second));
      return;
    }
    // Otherwise the non-zero half goes alone on one line (the second half when both are zero), its
    // sign flipped for a deduction: "-12.5c0" prints "-12.5".
    std::string alone = a != 0 ? first : second;
    if (minus) alone = !alone.empty() && alone[0] == '-' ? alone.substr(1) : "-" + alone;
    Fit(c, Y(band), alone);
  }

  // Pieces and value rows of a concrete or formwork line.
  int QuantityRows(const Level1Line& l, MemoSheetKind kind, const Entry& e, int at, bool form) {
    const int c0 = form ? 13 : 3;
    sh_.Text(X(c0), Y(at), 6, form ? CutToBytes(l.KindText, 6) : l.KindText);
    // Only the main line of a block reads the member's sub text; its row lines print their formula
    // alone.
    const bool main = l.LineClass == (form ? kLineFormwork : kLineConcrete);
    std::string sub = form ? e.sub.Text2 : e.sub.Text1;
    // A footing's formwork text opens with a bracketed figure: its value stands for it.
    if (form && main && kind == MemoSheetKind::Footing && !sub.empty())
      if (auto close = sub.find(')'); close != std::string::npos) {
        TFormula f;
        sub = FormatUp2D(EvalBracketFormula(f, sub.substr(1, close - 1))) + sub.substr(close + 1);
      }
    const bool hasSub = main && (form ? MemoHasFormworkSub(kind, sub) : MemoHasConcreteSub(kind, sub));
    MemoPieces p = form ? MemoSplitFormwork(hasSub, sub, kind, l.Formula) : MemoSplitConcrete(hasSub, sub, kind, l.Formula);
    std::vector<std::string> valued;  // pieces in value order
    int row = at;
    Fit(c0 + 1, Y(row), p.P[0]);
    valued.push_back(p.P[0]);
    ++row;
    auto piece = [&](const std::string& t) {
      if (t.empty()) return;
      Piece(c0 + 1, row, t);
      valued.push_back(t);
      ++row;
    };
    // valued follows the band order, so valued[i] is the piece drawn on band at + i. The branches
    // below push only pieces that get a value.
    if (kind == MemoSheetKind::Wall && hasSub) {
      piece(p.P[1]);
      for (auto& [name, formula] : p.Openings) {
        sh_.Text(X(c0), Y(row), 6, name);
        Fit(c0 + 1, Y(row), "-" + formula);
        valued.push_back("-" + formula);
        ++row;
      }
      piece(p.P[3]);
      piece(p.P[4]);
      if (!form && !p.P[5].empty()) {
        // The wall below the first-floor slab; a continued one keeps its row empty.
        if (p.P[5].find('c') == std::string::npos) {
          sh_.Text(X(c0), Y(row), 6, "1SL下");
          TFormula f;
          Fit(c0 + 1, Y(row), "(" + p.P[5] + "=" + FormatUp2D(EvalBracketFormula(f, p.P[5])) + ")");
        }
        // The band is taken even when nothing is drawn on it, yet the piece gets no value row and
        // stays out of the total.
        ++row;
      } else if (form && !p.P[5].empty()) {
        // The reveal formwork of the openings: its size follows the formula alone.
        if (p.P[5].find('c') == std::string::npos) {
          double size = 9;
          const std::string t = MemoFitText(p.P[5], size);
          sh_.Text(X(c0 + 1), Y(row), size, "開口部抱き型枠  " + t);
        } else {
          Piece(c0 + 1, row, p.P[5]);
        }
        valued.push_back(p.P[5]);
        ++row;
      }
    } else if (hasSub && kind == MemoSheetKind::Girder && !form) {
      piece(p.P[1]);
      piece(p.P[2]);
      // The third and fourth pieces are deductions and are drawn by GirderDeduction.
      for (size_t i : {3u, 4u}) {
        if (p.P[i].empty()) continue;
        GirderDeduction(c0 + 1, row, p.P[i]);
        valued.push_back(p.P[i]);
        ++row;
      }
    } else if (hasSub && kind == MemoSheetKind::Footing) {
      if (!p.P[1].empty()) {
        FootingHalves(c0 + 1, row, p.P[1]);
        valued.push_back(p.P[1]);
        ++row;
      }
    } else if (hasSub) {
      for (size_t i = 1; i < p.P.size(); ++i) piece(p.P[i]);
    }
    // Each folded identical member adds one place. A line of 2 places with extra 1 counts 3 times,
    // so a piece worth 1.25 prints 3.75.
    const int32_t places = MemoPlacesOf(l.ProductText) + e.extra;
    std::string& total = form ? form_ : conc_;
    for (size_t i = 0; i < valued.size(); ++i) {
      const int band = at + static_cast<int>(i);
      const std::string v = FormatUp2D(Value(valued[i]) * places);
      Text(form ? 20 : 10, band, 9, PadLeftBlanks(std::to_string(places), 3));
      Text(form ? 21 : 11, band, 9, PadLeftBlanks(v, 7));
      // The total is kept as formatted text, so each addition works on two-decimal values.
      total = FormatUp2D(MemoNumber(total) + MemoNumber(v));
    }
    return row - at;
  }
  int ConcreteRows(const Level1Line& l, MemoSheetKind kind, const Entry& e, int at) {
    return QuantityRows(l, kind, e, at, false);
  }
  int FormworkRows(const Level1Line& l, MemoSheetKind kind, const Entry& e, int at) {
    return QuantityRows(l, kind, e, at, true);
  }

  // Draws one rebar line in columns 23 to 38 and adds its weight to rebarKg_. A deduction line
  // takes two bands (gross, then deduction); any other line takes one.
  int RebarRows(const Level1Line& l, MemoSheetKind kind, const Entry& e, int at) {
    const MemoRun& run = ctx_.Run;
    const bool deduction = MemoIsDeductionLine(l, kind);
    auto slash = l.KindText.find('/');
    // A kind with '/' goes on two half lines, with the part after '/' as the anchor; on a slab the
    // short anchor forms are written out.
    if (slash != std::string::npos) {
      std::string anchor = l.KindText.substr(slash + 1);
      if (kind == MemoSheetKind::Slab) anchor = anchor == "片ア" ? "片アンカ" : anchor == "両ア" ? "両アンカ" : anchor == "ア" ? "アンカ" : anchor;
      const int y = f_.Top + (at % kBands) * f_.RowH + f_.Top / 50;
      sh_.Text(X(23), y, 6, l.KindText.substr(0, slash));
      sh_.Text(X(23), y + f_.RowH / 2, 6, PadLeftBlanks(anchor, 13));
    } else {
      Text(23, at, 6, l.KindText);
      if (deduction) Text(23, at + 1, 6, "(開口控除)");
    }
    Text(25, at, 10, l.BarKind);
    if (deduction) Text(25, at + 1, 10, l.BarKind);
    MemoRebarFigures r = MemoRebarValues(l, kind, e.extra);
    double weightPlace = r.LengthPerPlace;
    if (deduction) {
      // The formula splits at its first '-'. The gross part comes before it and the deduction,
      // with its '-', after, so g + m is the net length per place: "12.0-3.0" gives 12 and -3, net
      // 9.
      const std::string gross = l.Formula.substr(0, l.Formula.find('-'));
      const std::string minus = l.Formula.substr(l.Formula.find('-'));
      TFormula f;
      const double g = MemoNumber(FormatUp2D(EvalBracketFormula(f, gross)));
      const double m = MemoNumber(FormatUp2D(EvalBracketFormula(f, minus)));
      Text(32, at, 10, PadLeftBlanks(FormatUp2D(g), 7));
      Text(32, at + 1, 10, PadLeftBlanks(FormatUp2D(m), 7));
      Text(36, at, 10, PadLeftBlanks(FormatUp2D(g * r.Places), 7));
      Text(36, at + 1, 10, PadLeftBlanks(FormatUp2D(m * r.Places), 7));
      Text(35, at + 1, 10, PadLeftBlanks(std::to_string(r.Places), 3));
      Fit(26, Y(at), gross);
      Fit(26, Y(at + 1), minus);
      weightPlace = g + m;
    } else {
      Text(32, at, 10, PadLeftBlanks(r.Length, 7));
      Text(36, at, 10, PadLeftBlanks(r.Total, 7));
      Fit(26, Y(at), l.Formula);
    }
    if (!r.Bars.empty()) Text(34, at, 10, PadLeftBlanks(r.Bars, 3));
    Text(35, at, 10, PadLeftBlanks(std::to_string(r.Places), 3));
    // Each bar kind among 1 to 100 whose name matches BarKind adds places × length per place × its
    // unit weight; with no match the line adds no weight.
    for (int32_t k = 1; k <= 100; ++k)
      if (RebarKindText(k, 0, run.RebarNames) == l.BarKind)
        rebarKg_ = FormatUp2D(MemoNumber(rebarKg_) +
                              r.Places * weightPlace * static_cast<double>(run.UnitWeights[static_cast<size_t>(k)]));
    // A weld count prints only when it is non-empty and not written as zero; the figure shown is
    // places × count, to one decimal.
    if (!l.WeldCount.empty() && l.WeldCount != "0.0" && l.WeldCount != "0.00")
      Text(38, at, 9, PadLeftBlanks(FormatUp1(static_cast<float>(r.Places * MemoNumber(l.WeldCount))), 6));
    return deduction ? 2 : 1;
  }

  // Prints the entry's totals on the current band and rules below it. Ratios are per m3 of
  // concrete: 30.00 m2 of formwork on 10.00 m3 gives 3.000 m2/m3. With a concrete total of "0.00"
  // both ratios read 0.000, so nothing is divided by zero.
  void Totals() {
    const int y = f_.Top + (counter_ % kBands) * f_.RowH + ((f_.Top / 12) / 6) * 5;
    const double conc = MemoNumber(conc_), form = MemoNumber(form_);
    // Rebar is totalled in kg and printed in tonnes; the ratio uses the rounded tonnes.
    const std::string tons = FormatUp2D(MemoNumber(rebarKg_) / 1000);
    auto ratio = [&](double v) { return conc_ == "0.00" ? std::string("0.000") : FormatFix3(static_cast<float>(v / conc)); };
    sh_.Text(X(4), y, 10, "計  " + conc_ + "m3");
    sh_.Text(X(14), y, 10, "計  " + form_ + "m2" + " (" + ratio(form) + "m2/m3)");
    sh_.Text(X(26), y, 10, "計  " + tons + "t" + " (" + ratio(MemoNumber(tons)) + "t/m3)");
    ++counter_;
    const int rule = f_.Top + (counter_ % kBands) * f_.RowH;
    sh_.Line(f_.Left, rule, f_.W, rule, 2);
  }

  MemoPrintContext& ctx_;
  int32_t floor_, part_;
  const std::vector<Level1Line>& lines_;
  MemoSheet sh_;
  MemoPageFrame f_;
  // Running band number over all pages of the run; its band on the page is counter_ % kBands.
  int counter_ = 0;
  bool open_ = false;
  // Running totals of the entry being printed, as two-decimal text; Print resets them to "0.00".
  std::string conc_, form_, rebarKg_;

 public:
  int Counter() const { return counter_; }
  void SetCounter(int c) { counter_ = c; }
};

}  // namespace

void PrintMemberMemoSheets(MemoPrintContext& ctx, int32_t floor, int32_t part) {
  // Floors outside 1-100 print nothing, and so does data whose first line is not a header.
  if (floor < 1 || floor > 100) return;
  std::vector<Level1Line> lines;
  std::vector<SubLine> subs;
  LoadLevel1Lines(ctx.Run.WorkFolder, floor, part, lines);
  LoadSubLines(ctx.Run.WorkFolder, floor, part, subs);
  if (lines.empty() || lines[0].LineClass != kLineHeader) return;
  // Members: a header line and the lines up to the next header.
  std::vector<Entry> members;
  // Each header opens a member. The previous member ends on the line before it, and the last
  // member runs to the end of the lines.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].LineClass == kLineHeader) {
      if (!members.empty()) members.back().last = i - 1;
      members.push_back({i, lines.size() - 1, 0, {}, {}});
    }
  // Groups of identical members, as many as the data holds.
  std::vector<std::string> signatures;
  // leader[m] is the index of the earlier member that m was folded into, or -1 when m prints as
  // its own entry.
  std::vector<int> leader(members.size(), -1);
  for (size_t m = 0; m < members.size(); ++m) {
    Entry& e = members[m];
    // Sub lines pair with members by position; members beyond the sub lines keep an empty SubLine.
    if (m < subs.size()) e.sub = subs[m];
    const std::string sig = MemoMemberSignature(lines, e.first, e.last, part, e.sub);
    const std::string label = MemoMemberLabel(lines[e.first].Formula);
    // Only members that print as their own entry are matched, so each group folds into its first
    // member. With A, B, A' where A' matches A, A gets names "a!a'" and extra 1, and A' prints
    // nothing.
    for (size_t k = 0; k < m; ++k)
      if (leader[k] < 0 && signatures[k] == sig) {
        leader[m] = static_cast<int>(k);
        members[k].names += "!" + label;
        ++members[k].extra;
        break;
      }
    // A signature is stored for every member, folded or not, so signatures[k] stays aligned with
    // members[k].
    signatures.push_back(sig);
    if (leader[m] < 0) e.names = label;
  }
  MemberSheets sheets(ctx, floor, part, lines);
  for (size_t m = 0; m < members.size(); ++m)
    if (leader[m] < 0) sheets.Print(members[m]);
  // Closes the last page after all entries.
  sheets.Finish();
}

}  // namespace vorb
