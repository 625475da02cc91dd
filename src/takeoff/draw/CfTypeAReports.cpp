/*
 * Lays out the TypeA take-off reports of rooms, either drawn on a PageCanvas for printing or
 * written as text cells into an export grid. RunTypeAReports builds a ReportRun from the source,
 * the choice and a '1'/'0' flag string. Its Rooms() takes the editor's current room, or loads each
 * room of the tab in turn, and makes TypeA1, TypeA1s, TypeA2, TypeA3 and TypeA4 in that order
 * where the flags ask. Printed pages share a kRows-row grid set up by Geometry(). Exporting moves
 * a row index through the grid and sizes the grid to it at the end. The reports read the editor's
 * room records and reorder some of them.
 */
#include "takeoff/draw/CfTypeAReports.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

#include "common/Cp932.h"
#include "common/Numerics.h"
#include "common/draw/QtText.h"
#include "common/draw/WinColor.h"
#include "shell/Global.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/geometry/CfAreaFormula.h"
#include "common/PlaneGeometry.h"
#include "takeoff/geometry/CfPrimitives.h"
#include "takeoff/geometry/CfTriangles.h"
#include "takeoff/items/CfRoomEdit.h"

namespace vorb {

namespace {

// The page height is cut into this many rows; with the binding margin on, the top 5 rows are left
// blank (t_ is 5 rows).
constexpr int kRows = 50;
// Tab numbers of the editor's Page1 that the reports test. kTabAxis has no plan area report and
// prints a wall height range. kTabInsulation leaves some items out and draws insulation lines. The
// printed skirting and cornice sections of TypeA3 appear only on kTabInner and kTabOuter.
constexpr int kTabInner = 0, kTabOuter = 1, kTabAxis = 2, kTabInsulation = 5;

int Rnd(double x) { return static_cast<int>(std::nearbyint(x)); }
// Counts CP932 bytes, so a full-width character counts 2 and a half-width one 1; text boxes and
// label offsets are sized by this count.
int Bytes(const std::string& s) { return static_cast<int>(Cp932Length(s)); }

// Kinds other than 0, 1 and 2 get no prefix.
std::string TabPrefix(int kind) {
  switch (kind) {
    case 0: return "内部-";
    case 1: return "外部-";
    case 2: return "その他-";
    default: return "";
  }
}

// Goes by the hundreds digit of the code: 305 gives 壁; codes outside 100 to 599 give an empty
// name.
std::string PartName(int32_t code) {
  switch (code / 100) {
    case 1: return "床";
    case 2: return "天井";
    case 3: return "壁";
    case 4: return "巾木";
    case 5: return "雑";
    default: return "";
  }
}

// The value a printed text stands for (0 for none).
double Printed(const std::string& s) {
  // Any text TryTextToReal rejects counts as 0 rather than failing.
  double v = 0;
  return TryTextToReal(s, v) ? v : 0;
}

// An opening of a room line as its record text gives it, with the size its
// elevation outline measures.
struct LineOpening {
  // Position of the opening in the room's openings; the same index is used into its fixtures.
  size_t Index = 0;
  std::string Name, WText, HText;
  double W = 0, H = 0;     // from the text (0 when not a number)
  double Dw = 0, Dh = 0;   // measured
  double Cu = 0, Cv = 0;   // centre of the outline (u along the wall from its end, v up)
  std::array<double, 4> Corners{};  // u, v of two opposite corners
  // True when the outline has at least three segments, so its corners can be drawn as a box.
  bool Outline = false;
  // Taken from the fixture record at the same index; it picks the blue or cyan colour and decides
  // the skirting deductions.
  bool BreaksSkirting = false;
};

// Collects the openings of one room line, len being that line's length, and reads each opening's
// text after its first colon. For example ":W1[0.400*0.900]" gives Name "W1", WText "0.400", HText
// "0.900", W 0.4 and H 0.9. The measured size and the centre come from the box of the outline's
// segment ends, in wall coordinates. An opening without segments takes its measured size from the
// text.
std::vector<LineOpening> OpeningsOnLine(const CfRoomRecords& r, size_t line, float len) {
  std::vector<LineOpening> out;
  for (size_t k = 0; k < r.openings.size(); ++k) {
    const CfOpeningIndexRec& o = r.openings[k];
    // An opening belongs to the line whose zero-based index its value at offset 8 rounds to.
    if (Rnd(o.F32(8)) != static_cast<int>(line)) continue;
    LineOpening op;
    op.Index = k;
    std::string text = o.Str(12, 255);
    const size_t colon = text.find(':');
    // With no colon the whole text is read.
    text = colon == std::string::npos ? text : text.substr(colon + 1);
    const size_t lb = text.find('[');
    // Everything before '[' is the name; with no bracket the whole text is the name and the sizes
    // stay empty.
    op.Name = text.substr(0, lb);
    if (lb != std::string::npos) {
      std::string size = text.substr(lb + 1);
      const size_t rb = size.find(']');
      // A missing ']' lets the size run to the end of the text, as record texts without a closing
      // bracket need.
      if (rb != std::string::npos) size = size.substr(0, rb);
      const size_t star = size.find('*');
      op.WText = size.substr(0, star);
      // Without '*' only a width is given and H stays 0.
      op.HText = star == std::string::npos ? std::string() : size.substr(star + 1);
    }
    op.W = Printed(op.WText);
    op.H = Printed(op.HText);
    // The outline, walked from its last segment to its first.
    const int32_t first = std::max<int32_t>(0, o.I32(0));
    const int32_t end = std::min<int32_t>(static_cast<int32_t>(r.segs.size()), o.I32(4));
    double u0 = 1e9, u1 = -1e9, v0 = 1e9, v1 = -1e9;
    int walked = 0;
    for (int32_t s = end - 1; s >= first; --s, ++walked) {
      // u is counted back from the wall's far end: a point at X2 = 0.5 on a 3.0 m wall gives u =
      // 2.5.
      const double u = len - r.segs[static_cast<size_t>(s)].X2(), v = r.segs[static_cast<size_t>(s)].Y2();
      u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
      // The ends of the last and the third-from-last segments, two vertices apart, are the corners
      // the elevation's white box spans.
      if (walked == 0) op.Corners[0] = u, op.Corners[1] = v;
      if (walked == 2) op.Corners[2] = u, op.Corners[3] = v;
    }
    if (walked > 0) {
      op.Outline = walked >= 3;
      op.Dw = u1 - u0;
      op.Dh = v1 - v0;
      op.Cu = (u0 + u1) / 2;
      op.Cv = (v0 + v1) / 2;
    } else {
      // With no segments the centre stays at 0, 0 and the measured size equals the text's, so
      // SizeText prints the text size.
      op.Dw = op.W;
      op.Dh = op.H;
    }
    // An opening with no fixture at its index never breaks the skirting.
    op.BreaksSkirting = k < r.fixtures.size() && r.fixtures[k].I32(24) == 0;
    out.push_back(op);
  }
  return out;
}

// A size of the text, or the measured one when they differ by more than a millimetre.
std::string SizeText(double text, double measured) {
  // Text 0.9 and measured 0.9005 differ by 0.0005, so 0.900 from the text is printed; a measured
  // 0.95 would be printed instead.
  return FormatFix3D(std::fabs(text - measured) > 0.001 ? measured : text);
}

// The (W, H) of every bracket group "[W*H]" or "[W]" of a text, at most 1000.
std::vector<std::pair<double, double>> BracketGroups(const std::string& text) {
  // "-W1[0.400*0.900]-D1[0.800]" gives (0.4, 0.9) and (0.8, 0). An unclosed '[' takes the rest of
  // the text as its group and ends the scan.
  std::vector<std::pair<double, double>> out;
  size_t at = 0;
  while (out.size() < 1000) {
    const size_t lb = text.find('[', at);
    if (lb == std::string::npos) break;
    const size_t rb = text.find(']', lb);
    const std::string g = text.substr(lb + 1, rb == std::string::npos ? std::string::npos : rb - lb - 1);
    const size_t star = g.find('*');
    out.emplace_back(Printed(g.substr(0, star)), star == std::string::npos ? 0.0 : Printed(g.substr(star + 1)));
    if (rb == std::string::npos) break;
    at = rb + 1;
  }
  return out;
}

// Subtotals by line kind in the order the kinds first appear.
struct KindSum {
  std::string Kind;
  double A = 0, B = 0;
};
// A linear search keeps each kind once; a repeated kind adds into its first entry, so the list
// stays in first-seen order.
void AddKind(std::vector<KindSum>& sums, const std::string& kind, double a, double b) {
  for (KindSum& s : sums)
    if (s.Kind == kind) {
      s.A += a;
      s.B += b;
      return;
    }
  sums.push_back({kind, a, b});
}

// The item rows in the part order 床, 巾木, 壁, 天井, 雑, keeping their order within a part.
void OrderItemsByPart(std::vector<CfItemRec>& items) {
  // Codes outside 100 to 599 sort after all parts; stable_sort keeps rows of equal rank in their
  // old order.
  auto rank = [](const CfItemRec& r) {
    switch (r.Code() / 100) {
      case 1: return 0;
      case 4: return 1;
      case 3: return 2;
      case 2: return 3;
      case 5: return 4;
      default: return 5;
    }
  };
  std::stable_sort(items.begin(), items.end(), [&](const CfItemRec& a, const CfItemRec& b) { return rank(a) < rank(b); });
}

// On the insulation tab, items whose names contain any of these marks are left out of the TypeA4
// sheets, and so is a layer mark row straight after them.
bool InsulationLeftOut(const std::string& name) {
  return CfHas(name, "巾木") || CfHas(name, "廻縁") || CfHas(name, "隅");
}

// Where a wall formula is cut: the byte positions (1-based) probed for a sign.
constexpr int kWrapProbes[] = {60, 61, 63, 66, 70, 75, 81, 88, 96, 105, 115};

// The pieces a wall formula prints on, one per row: each at most 60 bytes
// or ending before a "+" or "-" at a probe; a text with no sign at any probe
// is cut at 60 bytes on a character boundary.
std::vector<std::string> WrapWallFormula(const std::string& formula) {
  // Works on CP932 bytes, so the probes and the 60-byte limit count full-width characters as two.
  // Each round takes the first probe, in table order, whose byte is a sign, and cuts just before
  // it so the sign opens the next piece. With no sign at bytes 60 and 61 but a '+' at byte 63, the
  // first piece is 62 bytes long. At most 11 pieces are made; any text left after them is not
  // returned.
  std::vector<std::string> out;
  std::string rest = ToCp932(formula);
  for (int round = 0; round < 11 && !rest.empty(); ++round) {
    if (rest.size() <= 60) {
      out.push_back(FromCp932(rest));
      return out;
    }
    size_t cut = 0;
    for (int p : kWrapProbes)
      if (static_cast<size_t>(p) <= rest.size() && (rest[static_cast<size_t>(p - 1)] == '+' || rest[static_cast<size_t>(p - 1)] == '-')) {
        // p - 1 is the sign's 0-based index, so the piece ends on the byte before it.
        cut = static_cast<size_t>(p - 1);
        break;
      }
    // With no sign at any probe, the cut falls at 60 bytes, moved back so that no two-byte
    // character is split.
    if (cut == 0) cut = Cp932SafeCut(rest, 60);
    out.push_back(FromCp932(rest.substr(0, cut)));
    rest = rest.substr(cut);
  }
  return out;
}

// One run over the chosen rooms and reports. A non-null grid means exporting, and reports with
// export rows then write cells instead of drawing; otherwise drawing goes to cv_. Each printed
// report starts by resetting the page state (PW_, PH_, h_, t_, m_) in Geometry(), and its frame
// sets u_.
class ReportRun {
 public:
  // The source and choice are held by reference and must outlive the run. The flag string is
  // copied and read by report index, so it needs one character per report, as RunTypeAReports
  // ensures.
  ReportRun(CfReportSource& s, const CfReportChoice& c, const std::string& flags, PageCanvas* canvas,
            std::vector<CfExportRow>* grid)
      : s_(s), c_(c), flags_(flags), cv_(canvas), grid_(grid) {
    // Only printed pages carry numbers: an export does not read the first page's box.
    if (canvas && !TryTextToInt(c.FirstPage, pageNo_))
      throw std::invalid_argument("'" + c.FirstPage + "' は整数ではありません。");
    // A ratio that is not a whole number falls back to 7: a plan box more than 7 times wider than
    // tall, or taller than wide, is treated specially by SplitState.
    if (!TryTextToInt(c.WideRatio, wideRatio_)) wideRatio_ = 7;
    // A limit that is not a number falls back to 0.5. Openings whose W × H is above it are
    // coloured blue or cyan in TypeA1s and subtracted in the export's wall rows.
    if (!TryTextToReal(c.DeductLimit, deductLimit_)) deductLimit_ = 0.5;
    // Export rows are appended after any rows the grid already holds.
    if (grid_) exportRow_ = static_cast<int>(grid_->size());
    colours_ = s.d.CfWallColors;
  }

  // Rooms 0 reports the room already in the editor. Rooms 1 loads each room listed for the current
  // tab into the editor and work lists, with the shown underlay's name if any, and reports it;
  // rooms whose load returns a negative value are skipped. Any other value reports nothing.
  void Rooms() {
    CfEditor& e = s_.e;
    if (c_.Rooms == 0) {
      RoomReports();
    } else if (c_.Rooms == 1) {
      const std::string underlay = e.UnderlayShown ? e.UnderlayName : std::string();
      const size_t count = TabRooms(s_.d, e.Page1, underlay).size();
      for (size_t k = 0; k < count; ++k) {
        e.RoomGridRow = static_cast<int>(k);
        if (LoadGridRoomIntoWorkLists(s_.d, e, s_.w, static_cast<int>(k), 0, underlay, false) < 0) continue;
        RoomReports();
      }
      // The room list's last row: the one after the rooms.
      e.RoomGridRow = static_cast<int>(count);
    }
    // Cell grows the grid only to the last row written, so this sets it to exactly exportRow_
    // rows, keeping blank rows that Advance stepped over at the end.
    if (grid_) grid_->resize(static_cast<size_t>(exportRow_));
  }

 private:
  bool Exporting() const { return grid_ != nullptr; }
  CfRoomRecords& R() { return s_.e.Room; }
  // The room's outline lines; their positions give the "#n" numbers the reports print (n = index +
  // 1).
  std::vector<CfLineRec>& Lines() { return R().lines[CfRoomRecords::kLines]; }
  int Tab() const { return s_.e.Page1; }

  // When printing, every room after the first starts on a new page, so rooms never share one.
  void RoomReports() {
    if (!Exporting()) {
      if (roomsDone_ > 0) cv_->NewPage();
      ++roomsDone_;
    }
    // Each report made is followed by a new page when a later one will be.
    if (Made(kTypeA1)) TypeA1(), Break(1);
    if (Made(kTypeA1s)) TypeA1s(), Break(2);
    if (Made(kTypeA2)) TypeA2(), Break(3);
    if (Made(kTypeA3)) TypeA3(), Break(4);
    if (Made(kTypeA4)) TypeA4();
  }

  // Whether a chosen report is made for the room: the plan area report is
  // not made on 軸関連, and the triangle method has no export rows.
  bool Made(size_t k) const {
    // flags_ holds exactly kReportTypes characters, so any k below that is in range.
    if (flags_[k] != '1') return false;
    if (k == kTypeA2) return Tab() != kTabAxis && (!Exporting() || !TrianglesFirst());
    return true;
  }
  // Any area method other than kAreaRectanglesFirst uses the triangle method.
  bool TrianglesFirst() const { return s_.d.Condition.AreaMethod != kAreaRectanglesFirst; }

  // A new page when a report after position k will be made.
  void Break(size_t k) {
    // Export rows are never paged.
    if (Exporting()) return;
    for (size_t i = k; i < flags_.size(); ++i)
      if (Made(i)) {
        cv_->NewPage();
        return;
      }
  }

  // --- page conventions ---

  void Geometry() {
    // A page 5000 high gives rows of h_ = 100; with Binding, m_ = 5 and the grid starts at t_ =
    // 500.
    PW_ = cv_->PageWidth();
    PH_ = cv_->PageHeight();
    m_ = c_.Binding ? 5 : 0;
    h_ = Rnd(PH_ / static_cast<double>(kRows));
    t_ = Rnd(h_ * m_);
  }

  // Sets the reports' fixed-pitch gothic face, 8 points by default, and a 1-wide pen in the text
  // colour.
  void Font(double points = 8, const QColor& colour = Qt::black) {
    PrintFont f;
    f.name = QStringLiteral("ＭＳ ゴシック");
    f.points = points;
    f.fixedPitch = true;
    cv_->SetFont(f);
    cv_->SetPen(1, PenStyle::Solid, colour);
  }
  void Put(int x, int y, const std::string& text, const QColor& colour = Qt::black) {
    // An empty text draws nothing and leaves the pen as it was.
    if (text.empty()) return;
    cv_->SetPen(1, PenStyle::Solid, colour);
    cv_->Text(x, y, Q(text));
  }
  // A text on a solid background of its own size.
  void PutOn(int x, int y, const std::string& text, double points, const QColor& back, const QColor& colour = Qt::black) {
    // px is the font size in device units: 8 points at a resolution of 600 gives 66.7. The word
    // "Room" (4 bytes) then gets a box 133 wide and 73 high, half of px per byte.
    const double px = points * cv_->Resolution() / 72.0;
    cv_->Fill(x, y, x + Rnd(Bytes(text) * px / 2), y + Rnd(px * 1.1), back);
    Put(x, y, text, colour);
  }
  void Thin(const QColor& colour = Qt::black, PenStyle style = PenStyle::Solid) { cv_->SetPen(1, style, colour); }
  int RowTop(int r) const { return t_ + r * h_; }

  // Border, footer band, page number, title and room identification.
  void Frame(const std::string& title, int borderRight) {
    // The border runs from the top of the grid to the page bottom; the last row is the footer
    // band.
    Thin();
    cv_->Rectangle(0, t_, borderRight, PH_);
    cv_->Rectangle(0, PH_ - h_, PW_, PH_);
    Font();
    if (c_.PageNumbers) {
      Put(PW_ - 300, PH_ - h_ + 4, "No." + std::to_string(pageNo_));
      // When page numbers are on, they count up over every framed page of the run, not per room.
      ++pageNo_;
    }
    Put(4, PH_ - h_ + 4, title);
    // The footer divider stands 40 device units per title byte from the left edge.
    const int rule = 40 * Bytes(title);
    Thin();
    cv_->Line(rule, PH_ - h_, rule, PH_);
    // Joined with '-': the project, the tab prefix of the room's kind and the room name.
    Put(rule + 4, PH_ - h_ + 4, s_.Project + "-" + TabPrefix(R().room.TabKind()) + R().room.Name());
  }

  // --- the room's plan on the page ---

  struct Mapping {
    // The plan's box in metres; the start values stand for "no point yet".
    float MinX = 9999, MaxY = -9999, MaxX = -9999, MinY = 9999;
    // Bw and Bh are the box's width and height × 1000; S is device units per such thousandth.
    double Bw = 0, Bh = 0, S = 0;
    int Ox = 0, Oy = 0;
    bool Ok = false;
  } map_;

  // Fits the lines' box into the area W × H (its margins taken off W and
  // H); false when the box has no width or height, and no plan is drawn.
  bool MapPlan(const std::vector<CfLineRec>& lines, int& W, int& H) {
    // The margin g is a twentieth of the page width on each side, and W and H go back to the
    // caller shrunk by it even when false is returned. S is the smaller of the two fits, and Ox,
    // Oy centre the box in the area below t_. A 10 × 5 box in an area left at 3000 × 2000 gives S
    // = min(0.3, 0.4) = 0.3 and a plan of 3000 × 1500.
    Mapping m;
    for (const CfLineRec& l : lines) {
      m.MinX = std::min({m.MinX, l.X1(), l.X2()});
      m.MaxX = std::max({m.MaxX, l.X1(), l.X2()});
      m.MinY = std::min({m.MinY, l.Y1(), l.Y2()});
      m.MaxY = std::max({m.MaxY, l.Y1(), l.Y2()});
    }
    m.Bw = (static_cast<double>(m.MaxX) - m.MinX) * 1000;
    m.Bh = (static_cast<double>(m.MaxY) - m.MinY) * 1000;
    const int g = PW_ / 20;
    W -= 2 * g;
    H -= 2 * g;
    if (lines.empty() || m.Bw <= 0 || m.Bh <= 0 || W <= 0 || H <= 0) {
      map_ = m;
      return false;
    }
    m.S = std::min(W / m.Bw, H / m.Bh);
    m.Ox = W / 2 - Rnd(m.Bw * m.S / 2) - Rnd(m.MinX * m.S * 1000) + g;
    m.Oy = Rnd(m.Bh * m.S / 2) + H / 2 + Rnd(m.MinY * m.S * 1000) + g + t_;
    m.Ok = true;
    map_ = m;
    return true;
  }
  // Maps plan metres to device units, with y turned to run down the page; dy is added after
  // rounding. The box's lower left corner lands at g + W/2 − Bw·S/2 across and t_ + g + H/2 +
  // Bh·S/2 down.
  QPoint Dev(double x, double y, int dy = 0) const {
    return {Rnd(x * map_.S * 1000 + map_.Ox), Rnd(map_.Oy - y * map_.S * 1000) + dy};
  }
  // Gives 1 for a wide box, 2 for a tall one and 0 otherwise: with ratio 7, a 16 × 2 box gives 8 >
  // 7 and is wide.
  int SplitState() const {
    if (map_.Bh > 0 && map_.Bw / map_.Bh > wideRatio_) return 1;
    if (map_.Bw > 0 && map_.Bh / map_.Bw > wideRatio_) return 2;
    return 0;
  }
  // A straight room line, or an arc from its start to its end (its end to
  // its start on side 1) counter-clockwise about its centre.
  void PlanLine(const CfLineRec& l, int dy = 0) {
    // Lines with |radius| under 0.01 are straight.
    if (std::fabs(l.Radius()) < 0.01f) {
      const QPoint a = Dev(l.X1(), l.Y1(), dy), b = Dev(l.X2(), l.Y2(), dy);
      cv_->Line(a.x(), a.y(), b.x(), b.y());
      return;
    }
    // Arcs need a scale; before any fit, or after a failed one, S is 0 and the arc is skipped.
    if (map_.S == 0) return;
    cv_->Polyline(ArcPoints(l, [&](double x, double y) { return Dev(x, y, dy); }));
  }

  // --- TypeA1 ---

  void TypeA1() {
    Geometry();
    // The table takes the right fifth of the page from x0; the plan is fitted into the area left
    // of it.
    const int x0 = PW_ - Rnd(PW_ * 0.2);
    Frame("TypeA1-(部屋部材配置図・部位数量計)", PW_);
    TypeA1Table(x0);
    int W = x0, H = PH_ - t_ - h_;
    if (!MapPlan(Lines(), W, H)) return;
    if (SplitState() == 1) {
      WideRoomPlan(W, H);
      return;
    }
    // A tall room is drawn as any other.
    if (!MapPlan(Lines(), W, H)) return;
    DrawRoomLines(Lines());
    LabelRoomLines();
  }

  // A wide room: the whole plan in the upper third, then each half of it,
  // cut at the middle of its box, enlarged below, labelled with the line
  // numbers of the whole room.
  void WideRoomPlan(int W, int H) {
    const std::vector<CfLineRec> all = Lines();
    int w2 = W, h2 = H;
    // The whole plan is fitted and moved up a third of the area. Half 1 is then fitted again to
    // the full area at its centre, and half 2 likewise but moved down a third; each half gets a
    // scale of its own.
    if (!MapPlan(all, w2, h2)) return;
    const int third = h2 / 3;
    map_.Oy -= third;
    DrawRoomLines(all);
    const std::vector<int> half = SplitWideRoom(all);
    for (int p = 1; p <= 2; ++p) {
      std::vector<CfLineRec> lines;
      std::vector<size_t> numbers;
      for (size_t i = 0; i < all.size(); ++i)
        if (half[i] == p) lines.push_back(all[i]), numbers.push_back(i);
      int wp = W, hp = H;
      if (!MapPlan(lines, wp, hp)) continue;
      if (p == 2) map_.Oy += third;
      DrawRoomLines(lines);
      LabelHalf(lines, numbers);
    }
  }

  // The half (1 or 2) of every line of a wide room: the lines from the
  // first to the last that the middle vertical crosses (column faces at
  // either end passed over to the next wall) form half 1.
  static std::vector<int> SplitWideRoom(const std::vector<CfLineRec>& lines) {
    float x0 = 9999, x1 = -9999;
    for (const CfLineRec& l : lines) x0 = std::min({x0, l.X1(), l.X2()}), x1 = std::max({x1, l.X1(), l.X2()});
    const GeoSeg cut{(x0 + x1) / 2, -5000, (x0 + x1) / 2, 5000};
    int a = -1, b = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
      GeoPoint at;
      if (!IntersectSegments(cut, {lines[i].X1(), lines[i].Y1(), lines[i].X2(), lines[i].Y2()}, at)) continue;
      if (a < 0) a = static_cast<int>(i);
      b = static_cast<int>(i);
    }
    std::vector<int> half(lines.size(), 2);
    // A cut that crosses no line puts every line in half 2.
    if (a < 0) return half;
    auto column = [&](int i) { return CfHas(lines[static_cast<size_t>(i)].KindName(), "柱"); };
    while (a > 0 && column(a)) --a;
    while (b + 1 < static_cast<int>(lines.size()) && column(b)) ++b;
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i)
      if (a <= b ? (i >= a && i <= b) : (i >= a || i <= b)) half[static_cast<size_t>(i)] = 1;
    return half;
  }

  // The numbers of a half's lines beside them, outside its outline: runs
  // of column faces share one label at the face nearest the middle height.
  void LabelHalf(const std::vector<CfLineRec>& lines, const std::vector<size_t>& numbers) {
    if (lines.empty()) return;
    CfGeoWork& w = s_.w;
    std::vector<GeoPoint> outline;
    float lo = 9999, hi = -9999;
    for (const CfLineRec& l : lines) {
      outline.push_back({l.X1(), l.Y1()});
      lo = std::min({lo, l.Y1(), l.Y2()}), hi = std::max({hi, l.Y1(), l.Y2()});
    }
    outline.push_back({lines.back().X2(), lines.back().Y2()});
    FillPointBuffer(w, outline);
    const float mid = (lo + hi) / 2, d = static_cast<float>(8 * map_.S);
    Font();
    auto label = [&](const CfLineRec& l, float dist, const std::string& text) {
      const float mx = (l.X1() + l.X2()) / 2, my = (l.Y1() + l.Y2()) / 2;
      OffsetSegment(w, l.X1(), l.Y1(), l.X2(), l.Y2(), mx, my);
      IntersectLineCircle(w, mx, my, dist);
      GeoPoint at{w.CircleHits.x1, w.CircleHits.y1};
      if (at.x >= kCfNone || FindNearPoint(w, at.x, at.y, 300)) at = {w.CircleHits.x2, w.CircleHits.y2};
      if (at.x >= kCfNone) at = {mx, my};
      if (at.y <= mid) at.y += dist / 2;
      const QPoint p = Dev(at.x, at.y);
      PutOn(p.x(), p.y(), text, 8, Qt::white);
    };
    for (size_t i = 0; i < lines.size(); ++i)
      if (!CfHas(lines[i].KindName(), "柱")) label(lines[i], d, "#" + std::to_string(numbers[i] + 1));
    for (size_t i = 0; i < lines.size();) {
      if (!CfHas(lines[i].KindName(), "柱")) {
        ++i;
        continue;
      }
      std::string text;
      size_t best = i;
      float nearest = 1e9f;
      size_t k = i;
      for (; k < lines.size() && CfHas(lines[k].KindName(), "柱"); ++k) {
        text += (k > i ? "-" : "") + std::to_string(numbers[k] + 1);
        const float off = std::fabs((lines[k].Y1() + lines[k].Y2()) / 2 - mid);
        if (off < nearest) nearest = off, best = k;
      }
      label(lines[best], nearest, "#" + text);
      i = k;
    }
  }

  void TypeA1Table(int x0) {
    Font();
    Thin();
    cv_->Line(x0, t_, x0, PH_ - h_);
    // The column unit c is a tenth of the table's width: quantities start at 7c and references at
    // 8.8c.
    const int c = (PW_ - x0) / 10;
    const int qx = x0 + Rnd(7 * c), rx = x0 + Rnd(8.8 * c);
    auto rule = [&](int r) { Thin(), cv_->Line(x0, RowTop(r), PW_, RowTop(r)); };
    auto text = [&](int r, int x, const std::string& s) { Put(x + 4, RowTop(r) + 4, s); };
    text(0, x0, TabPrefix(R().room.TabKind()) + R().room.Name());
    if (Tab() == kTabInner) {
      // The inner tab prints the room's value at offset 132 as the ceiling height.
      text(1, x0, "(S.L.-F.L.=0.000m) C.H.(天井高)=" + FormatFix3(R().room.F32(132)) + "m");
    } else if (Tab() == kTabAxis && !Lines().empty()) {
      // On the axis tab one height is printed when the lines' values at offset 104 agree within
      // 0.01; otherwise the highest and the lowest are printed.
      float hi = -1e9f, lo = 1e9f;
      for (const CfLineRec& l : Lines()) hi = std::max(hi, l.F32(104)), lo = std::min(lo, l.F32(104));
      text(1, x0, hi - lo < 0.01f ? "軸壁高=" + FormatFix3(hi) + "m" : "軸壁高=" + FormatFix3(hi) + "～" + FormatFix3(lo) + "m");
    }
    rule(1), rule(2), rule(3);
    text(3, x0, "部位");
    text(3, qx, "数量");
    text(3, rx, "参照");
    rule(4), rule(5);
    text(4, x0, "[面積関係]");
    std::vector<const CfItemRec*> areas, lengths;
    for (const CfItemRec& it : R().items) {
      const std::string f = it.Str(340, 255), n = it.Name();
      // Only rows whose formula starts with L[, A[ or HTL, or starred names with an HTA formula,
      // are listed. Any formula containing an L goes under lengths and the rest under areas.
      if (!(CfStarts(f, "L[") || CfStarts(f, "A[") || CfStarts(f, "HTL") || (CfStarts(n, "*") && CfStarts(f, "HTA")))) continue;
      (CfHas(f, "L") ? lengths : areas).push_back(&it);
    }
    // Entries start on row 5, under the 面積関係 heading in row 4.
    int r = 5;
    auto entry = [&](const CfItemRec& it, bool length) {
      std::string name = it.Name();
      // On the insulation tab a length's name is cut before its first 巾; a name without 巾 prints
      // blank.
      if (length && Tab() == kTabInsulation) {
        const size_t k = name.find("巾");
        name = k == std::string::npos ? std::string() : name.substr(0, k);
      }
      text(r, x0, name);
      text(r, qx, FormatUp2(it.Quantity()));
      ++r;
      rule(r);
    };
    for (const CfItemRec* it : areas) entry(*it, false);
    // One blank ruled row separates the two sections.
    ++r;
    rule(r);
    text(r, x0, "[長さ/周長関係]");
    ++r;
    rule(r);
    for (const CfItemRec* it : lengths) entry(*it, true);
    Thin();
    // The column rules run from the header row to the last entry.
    cv_->Line(qx, RowTop(3), qx, RowTop(r));
    cv_->Line(rx, RowTop(3), rx, RowTop(r));
  }

  // Dmy lines are dotted. Other lines take their kind's colour from colours_, with pen 20 when
  // byte 72 is 1 and pen 10 otherwise.
  void DrawRoomLines(const std::vector<CfLineRec>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      if (CfHas(l.KindName(), "Dmy")) cv_->SetPen(1, PenStyle::Dot, Qt::black);
      else cv_->SetPen(l.b[72] == 1 ? 20 : 10, PenStyle::Solid, FromWinColor(GetLineKindColor(colours_, l.KindName())));
      PlanLine(l);
      // Only outlines of more than 50 lines get the start mark.
      if (i == 0 && lines.size() > 50) {
        // The first line of a long outline: a tick away from the middle with "St".
        const double mid = (map_.MinY + map_.MaxY) / 2.0;
        const QPoint a = Dev((l.X1() + l.X2()) / 2.0, (l.Y1() + l.Y2()) / 2.0);
        const int len = Rnd(1.0 * map_.S * 1000);
        // A first line that starts at or above the box's middle height gets its 1 m tick upward on
        // the page; otherwise the tick goes down.
        const int y2 = l.Y1() >= mid ? a.y() - len : a.y() + len;
        cv_->SetPen(1, PenStyle::Solid, Qt::black);
        cv_->Line(a.x(), a.y(), a.x(), y2);
        Font();
        Put(a.x(), y2, "St");
      }
    }
  }

  // "#n" at the middle of every line; short lines in a row (under 1 m,
  // their run within 2 m) share one label "#a-b-c" at the middle one.
  void LabelRoomLines() {
    const auto& lines = Lines();
    struct Group {
      std::vector<size_t> Lines;
    };
    std::vector<Group> groups;
    std::vector<bool> grouped(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (RoomEdgeLength(lines[i]) >= 1.0f) continue;
      grouped[i] = true;
      bool joined = false;
      for (Group& g : groups) {
        if (g.Lines.back() + 1 != i || g.Lines.size() >= 1000) continue;
        const CfLineRec& f = lines[g.Lines.front()];
        if (Dist(f.X1(), f.Y1(), lines[i].X2(), lines[i].Y2()) < 2.0f) {
          g.Lines.push_back(i);
          joined = true;
          break;
        }
      }
      if (!joined) groups.push_back({{i}});
    }
    Font();
    auto label = [&](const CfLineRec& l, const std::string& text) {
      const QPoint p = Dev((l.X1() + l.X2()) / 2.0, (l.Y1() + l.Y2()) / 2.0);
      PutOn(p.x(), p.y(), text, 8, Qt::white);
    };
    for (size_t i = 0; i < lines.size(); ++i)
      if (!grouped[i]) label(lines[i], "#" + std::to_string(i + 1));
    for (const Group& g : groups) {
      std::string text = "#";
      for (size_t k = 0; k < g.Lines.size(); ++k) text += (k ? "-" : "") + std::to_string(g.Lines[k] + 1);
      label(lines[g.Lines[g.Lines.size() / 2]], text);
    }
  }

  // --- TypeA1s ---

  void TypeA1s() {
    // Six walls go on each sheet, three across and two tiers down, all at one scale s. The longest
    // wall plus 1 m must fit a third of the width, and the room's ceiling height (its value at
    // offset 132) plus 1 m must fit half the height less a row. W = 6000 with a longest wall of 4
    // m gives 2000 / 5000 = 0.4 across. Each panel shows dotted floor and ceiling lines, the wall
    // as a rectangle of its length and its value at offset 104, and its openings.
    Geometry();
    int sheet = 1;
    TypeA1sFrame(sheet);
    const int W = PW_, H = PH_ - h_ - t_;
    const auto& lines = Lines();
    const float ch = R().room.F32(132);
    float lmax = 0;
    for (const CfLineRec& l : lines) lmax = std::max(lmax, RoomEdgeLength(l));
    const double ew = (lmax + 1.0) * 1000, eh = (ch + 1.0) * 1000;
    const double s = std::min((W / 3) / ew, ((H / 2) - h_) / eh);
    int j = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      const int col = j % 3, low = j < 3 ? 0 : H / 2;
      const int pw = W / 3;
      // The panel's centre; oy, its floor line, sits half the ceiling height below it.
      const int cx = pw * col + pw / 2, cy = ((H / 2) - h_) / 2 + t_ + low;
      const float len = RoomEdgeLength(l), hl = l.F32(104);
      const int ox = cx - Rnd(len / 2.0 * s * 1000), oy = Rnd(ch / 2.0 * s * 1000) + cy;
      cv_->SetPen(1, PenStyle::Dot, Qt::black);
      cv_->Line(pw * col, oy, pw * (col + 1), oy);
      const int ceil = oy - Rnd(ch * s * 1000);
      cv_->Line(pw * col, ceil, pw * (col + 1), ceil);
      const int top = oy - Rnd(hl * s * 1000), right = ox + Rnd(len * s * 1000);
      const QColor kind = FromWinColor(GetLineKindColor(colours_, l.KindName()));
      if (CfHas(l.KindName(), "Dmy")) {
        cv_->SetPen(1, PenStyle::Dot, Qt::black);
      } else {
        if (c_.ColourFill) cv_->Fill(ox, top, right, oy, kind);
        cv_->SetPen(1, PenStyle::Solid, kind);
      }
      cv_->Rectangle(ox, top, right, oy);
      // 耐火 walls get an extra black border 20 wide.
      if (CfHas(l.KindName(), "耐火")) {
        cv_->SetPen(20, PenStyle::Solid, Qt::black);
        cv_->Rectangle(ox, top, right, oy);
      }
      const float waist = l.F32(60);
      // A nonzero value at offset 60 draws a yellow line at that height and adds the 腰壁 note to
      // the caption.
      if (std::fabs(waist) > 0.001f) {
        const int wy = oy - Rnd(waist * s * 1000);
        cv_->SetPen(5, PenStyle::Solid, Qt::yellow);
        cv_->Line(ox, wy, right, wy);
      }
      for (const LineOpening& op : OpeningsOnLine(R(), i, len)) {
        auto pt = [&](double u, double v) { return QPoint(ox + Rnd(u * s * 1000), oy - Rnd(v * s * 1000)); };
        if (op.Outline) {
          const QPoint a = pt(op.Corners[0], op.Corners[1]), b = pt(op.Corners[2], op.Corners[3]);
          const int l0 = std::min(a.x(), b.x()), r0 = std::max(a.x(), b.x());
          const int t0 = std::min(a.y(), b.y()), b0 = std::max(a.y(), b.y());
          cv_->Fill(l0, t0, r0, b0, Qt::white);
          cv_->SetPen(3, PenStyle::Solid, Qt::black);
          cv_->Rectangle(l0, t0, r0, b0);
        }
        // Openings whose text W × H exceeds deductLimit_ are blue when they break the skirting and
        // cyan otherwise; smaller ones are grey.
        const QColor back = op.W * op.H > deductLimit_ ? (op.BreaksSkirting ? QColor(Qt::blue) : QColor(Qt::cyan))
                                                      : QColor(192, 192, 192);
        const std::string size = SizeText(op.W, op.Dw) + "*" + SizeText(op.H, op.Dh);
        const QPoint c = pt(op.Cu, op.Cv);
        // Chosen so the font is 80 device units high. Each byte is then about 40 wide, so moving
        // left 20 per byte centres the text; the name goes above the centre and the size below it.
        const double points = 80 * 72.0 / cv_->Resolution();
        Font(points);
        PutOn(c.x() - Rnd(Bytes(op.Name) * 80 * 0.25), c.y() - 80 - 2, op.Name, points, back, Qt::white);
        PutOn(c.x() - Rnd(Bytes(size) * 80 * 0.25), c.y() + 2, size, points, back, Qt::white);
      }
      Font();
      std::string caption = "#" + std::to_string(i + 1) + l.KindName() + " [W=" + FormatFix3(len) + "*" + "H=" +
                            FormatFix3(hl) + "]";
      if (std::fabs(waist) > 0.001f)
        caption += " 腰壁=" + FormatUp2(l.F32(108)) + "m2" + "(H=" + FormatUp2(waist) + "m)";
      Put(pw * col + 4, t_ + (H / 2) - h_ + 4 + low, caption);
      ++j;
      // A new sheet starts after every sixth wall, unless that wall was the last.
      if (i + 1 < lines.size() && (i + 1) % 6 == 0) {
        cv_->NewPage();
        TypeA1sFrame(++sheet);
        j = 0;
      }
    }
  }

  // The rules split the page into three columns and mark off the two caption rows: the row above
  // the middle and the row above the footer.
  void TypeA1sFrame(int n) {
    Frame("TypeA1s-#" + std::to_string(n) + "-(立面展開図)", PW_);
    Thin();
    const int third = PW_ / 3;
    cv_->Line(third, t_, third, PH_ - h_);
    cv_->Line(2 * third, t_, 2 * third, PH_ - h_);
    const int mid = ((PH_ - h_) - t_) / 2 + t_;
    for (int y : {mid, mid - h_, (PH_ - h_) - h_}) cv_->Line(0, y, PW_, y);
  }

  // --- TypeA2 ---

  void TypeA2() {
    // Nothing is made for a room without lines.
    if (Lines().empty()) return;
    if (TrianglesFirst()) {
      TypeA2ByTriangles();
      return;
    }
    // Fills s_.w.AreaPieces with the rectangle-method pieces; each piece's value at offset 8 is
    // its area, and their sum is the HTA total.
    BuildRoomAreaFormula(s_.w, Lines(), kAreaRectanglesFirst, Tab());
    const auto& pieces = s_.w.AreaPieces;
    float total = 0;
    for (const CfNamedEntryRec& p : pieces) total += p.F32(8);
    if (Exporting()) {
      ExportTypeA2(total);
      return;
    }
    Geometry();
    // The formula table takes the right third of the page; the plan is fitted into the left two
    // thirds.
    const int x0 = (PW_ / 3) * 2;
    Frame("TypeA2-(平面面積根拠図・式)", PW_ - 1);
    std::vector<std::pair<std::string, std::string>> rows;
    for (const CfNamedEntryRec& p : pieces) rows.emplace_back(FormatUp2(p.F32(8)), PieceFormula(p));
    TypeA2Table(x0, total, rows, Tab() == kTabInsulation);
    int W = x0, H = PH_ - t_ - h_;
    if (!MapPlan(Lines(), W, H)) return;
    // A wide room's outline moves up a third of the area, a tall one's a
    // quarter of its width; the pieces are drawn under it in two tiers
    // (wide) or not at all (tall).
    const int state = SplitState();
    // A wide room in an area H = 3000 moves up 1000.
    const int shift = state == 1 ? H / 3 : state == 2 ? W / 4 : 0;
    cv_->SetPen(3, PenStyle::Solid, Qt::green);
    for (const CfLineRec& l : Lines()) PlanLine(l, -shift);
    if (Tab() == kTabInsulation) InsulationLines();
    // Only a room that is neither wide nor tall gets its pieces drawn and numbered in place; a
    // piece without text gets its edges but no number.
    if (state == 0) {
      for (size_t k = 0; k < pieces.size(); ++k) {
        cv_->SetPen(5, PenStyle::Solid, Qt::blue);
        for (const GeoSeg& e : PieceEdges(pieces[k])) SegLine(e, 0, 0);
        const std::string num = "#" + std::to_string(k + 1);
        GeoPoint lp;
        if (!PieceLabel(pieces[k], lp)) continue;
        Font(10);
        const QPoint at = Dev(lp.x, lp.y);
        Put(at.x() - Rnd(5.0 * Bytes(num)), at.y() - 5, num);
      }
    } else if (state == 1) {
      WideRoomPieces(x0, shift);
    }
  }

  // The floor insulation lines in red up to the first without fold-back,
  // then the ceiling lines in blue up to the first without fold-back or
  // folding back as the last floor line does.
  void InsulationLines() {
    // A value above 9000 at offset 56 ends each list. The last floor value drawn is remembered,
    // and a ceiling line with the same value, within 0.01, ends the ceiling list too.
    const auto& floor = R().lines[CfRoomRecords::kHMFloor];
    const auto& ceil = R().lines[CfRoomRecords::kHMCeiling];
    cv_->SetPen(20, PenStyle::Solid, Qt::red);
    float last = 0;
    bool anyFloor = false;
    for (const CfLineRec& l : floor) {
      if (l.F32(56) > 9000) break;
      PlanLine(l);
      last = l.F32(56);
      anyFloor = true;
    }
    cv_->SetPen(20, PenStyle::Solid, Qt::blue);
    for (const CfLineRec& l : ceil) {
      if (l.F32(56) > 9000 || (anyFloor && std::fabs(l.F32(56) - last) < 0.01f)) break;
      PlanLine(l);
    }
  }

  // The edges of a rectangle-method piece, held to the segment list.
  std::vector<GeoSeg> PieceEdges(const CfNamedEntryRec& p) const {
    // I32(0) and I32(4) give the piece's range [first, end) in AreaPieceSegs, clamped to it.
    std::vector<GeoSeg> out;
    const int32_t first = std::max<int32_t>(0, p.I32(0));
    const int32_t end = std::min<int32_t>(static_cast<int32_t>(s_.w.AreaPieceSegs.size()), p.I32(4));
    for (int32_t e = first; e < end; ++e) {
      const CfSegRec& sg = s_.w.AreaPieceSegs[static_cast<size_t>(e)];
      out.push_back({sg.X1(), sg.Y1(), sg.X2(), sg.Y2()});
    }
    return out;
  }
  // Where a piece's number goes ("x_y\formula"); false for a piece without text.
  static bool PieceLabel(const CfNamedEntryRec& p, GeoPoint& at) {
    // "1.5_2.25\3.0x1.5" puts the number at (1.5, 2.25); without '_' the y is 0.
    const std::string text = p.Text();
    if (text.empty()) return false;
    const std::string head = text.substr(0, text.find('\\'));
    const size_t us = head.find('_');
    at = {static_cast<float>(Printed(head.substr(0, us))),
          static_cast<float>(us == std::string::npos ? 0 : Printed(head.substr(us + 1)))};
    return true;
  }
  // The offsets are in device units and are added after mapping.
  void SegLine(const GeoSeg& e, int dx, int dy) {
    const QPoint a = Dev(e.x1, e.y1), b = Dev(e.x2, e.y2);
    cv_->Line(a.x() + dx, a.y() + dy, b.x() + dx, b.y() + dy);
  }

  // The pieces of a wide room under its shifted outline: the left half's
  // pieces enlarged to the drawing area as the upper tier, the right
  // half's moved left onto them as the lower tier, and the left half's
  // rightmost piece marked on the outline.
  void WideRoomPieces(int x0, int shift) {
    // A piece counts as left when more than three of its edges lie wholly left of the box's middle
    // x. After the rightmost left piece is marked on the outline, the left pieces are fitted again
    // to the whole area and drawn there. The others are drawn shifted left by the gap between the
    // two halves' smallest last-edge x, and down a third of the area.
    const auto& pieces = s_.w.AreaPieces;
    // Bw is in thousandths, so Bw / 2000 is half the box width in metres.
    const float mid = static_cast<float>(map_.MinX + map_.Bw / 2000.0);
    std::vector<bool> left(pieces.size(), false);
    for (size_t k = 0; k < pieces.size(); ++k) {
      int n = 0;
      for (const GeoSeg& e : PieceEdges(pieces[k]))
        if (e.x1 < mid && e.x2 < mid) ++n;
      left[k] = n > 3;
    }
    // The left-half piece reaching furthest right, on the outline.
    int far = -1;
    // The left piece with the largest edge start x is the one marked.
    float farX = -1e30f;
    for (size_t k = 0; k < pieces.size(); ++k)
      if (left[k])
        for (const GeoSeg& e : PieceEdges(pieces[k]))
          if (e.x1 > farX) farX = e.x1, far = static_cast<int>(k);
    if (far >= 0) {
      cv_->SetPen(10, PenStyle::Solid, Qt::red);
      for (const GeoSeg& e : PieceEdges(pieces[static_cast<size_t>(far)])) SegLine(e, 0, -shift);
      GeoPoint lp;
      if (PieceLabel(pieces[static_cast<size_t>(far)], lp)) {
        const std::string num = "#" + std::to_string(far + 1);
        Font(10);
        const QPoint at = Dev(lp.x, lp.y, -shift);
        Put(at.x() - Rnd(5.0 * Bytes(num)), at.y() - 5, num);
      }
    }
    // The left half fills the drawing area, measured on one line per piece
    // along its last edge.
    std::vector<CfLineRec> spans;
    // xl and xr are the smallest last-edge start x of the left and the right pieces; when a side
    // has none its value stays 1e30 and no shift is made.
    float xl = 1e30f, xr = 1e30f;
    for (size_t k = 0; k < pieces.size(); ++k) {
      const std::vector<GeoSeg> edges = PieceEdges(pieces[k]);
      if (edges.empty()) continue;
      const GeoSeg& last = edges.back();
      if (left[k]) {
        CfLineRec l;
        l.SetF32(28, last.x1), l.SetF32(32, last.y1), l.SetF32(36, last.x2), l.SetF32(40, last.y2);
        spans.push_back(l);
        xl = std::min(xl, last.x1);
      } else {
        xr = std::min(xr, last.x1);
      }
    }
    int W = x0, H = PH_ - t_ - h_;
    if (spans.empty()) return;
    if (!MapPlan(spans, W, H)) {
      // One piece's last edge has no box of its own: the half's edges give it.
      spans.clear();
      for (size_t k = 0; k < pieces.size(); ++k)
        if (left[k])
          for (const GeoSeg& e : PieceEdges(pieces[k])) {
            CfLineRec l;
            l.SetF32(28, e.x1), l.SetF32(32, e.y1), l.SetF32(36, e.x2), l.SetF32(40, e.y2);
            spans.push_back(l);
          }
      W = x0, H = PH_ - t_ - h_;
      if (!MapPlan(spans, W, H)) return;
    }
    const int down = H / 3;
    const int dShift = xr < 1e29f && xl < 1e29f ? Rnd((static_cast<double>(xr) - xl) * map_.S * 1000) : 0;
    cv_->SetPen(5, PenStyle::Solid, Qt::blue);
    for (size_t k = 0; k < pieces.size(); ++k)
      for (const GeoSeg& e : PieceEdges(pieces[k])) left[k] ? SegLine(e, 0, 0) : SegLine(e, -dShift, down);
    // Numbers staggered by the piece's first dimension: far apart for
    // pieces deeper than 5 cm, else alternately a little up and down.
    Font(8);
    // v is the number before 'x' in the latest formula without '/', and it carries over to the
    // pieces after it. "0.030x2.000" gives 0.03, so the numbers alternate 30 up and 30 down. A v
    // of 2.0 puts pieces at even indices 200 up and odd ones 150 down.
    double v = 0;
    bool up = true;
    for (int tier = 0; tier < 2; ++tier)
      for (size_t k = 0; k < pieces.size(); ++k) {
        if (left[k] != (tier == 0)) continue;
        const std::string f = PieceFormula(pieces[k]);
        if (!f.empty() && !CfHas(f, "/")) v = Printed(f.substr(0, f.find('x')));
        GeoPoint lp;
        if (!PieceLabel(pieces[k], lp)) continue;
        const std::string num = "#" + std::to_string(k + 1);
        QPoint at = Dev(lp.x, lp.y);
        if (tier == 1) at += QPoint(-dShift, down);
        int dy;
        if (v > 0.05) {
          dy = k % 2 == 0 ? -200 : 150;
        } else {
          dy = up ? -30 : 30;
          up = !up;
        }
        Put(at.x() - Rnd(5.0 * Bytes(num)), at.y() - 5 + dy, num);
      }
  }

  // --- TypeA2 by triangles ---

  // A piece of the triangle method: a triangle with its base and height,
  // or the circular segment of an arc line with its rise.
  struct TrianglePiece {
    bool Arc = false;
    std::array<GeoSeg, 3> Edges{};
    // Index into Edges of the longest side.
    int Base = 0;
    // True when an earlier piece has the same base, either way round within 0.01; that base is
    // then not drawn a second time.
    bool SharedBase = false;
    GeoSeg Height{};  // from the foot on the base to the opposite vertex; the rise of an arc
    // For a triangle, its first record's Value / 100; for an arc, the value at offset 8 rounded to
    // three decimals.
    double Area = 0;
    float Radius = 0;
    // Where the piece's number is printed.
    GeoPoint Label;
  };

  static double SegLength(const GeoSeg& e) { return Dist(e.x1, e.y1, e.x2, e.y2); }

  // The room's polygon (lines without deduction value) cut into
  // triangles, each based on its longest side, then the arc segments.
  std::vector<TrianglePiece> BuildTypeA2Triangles() {
    // The points are the starts of lines whose value at offset 56 is 0. Collinear points are
    // dropped and the polygon is triangulated into WorkTriangles, three records per triangle; a
    // triangle whose first record's Value is under 1 is skipped. Base (0,0)–(4,0) with apex (1,3)
    // gives u = 0.25, a foot at (1,0) and a height of 3. The lines' arc segments follow, each tied
    // to its line by I32(4); indices out of range are skipped.
    std::vector<GeoPoint> points;
    for (const CfLineRec& l : Lines())
      if (l.F32(56) == 0) points.push_back({l.X1(), l.Y1()});
    std::vector<TrianglePiece> out;
    FillWorkPolygon(s_.w, points);
    DropCollinearPolygonPoints(s_.w);
    TriangulatePolygon(s_.w);
    const auto& t = s_.w.WorkTriangles;
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
      if (t[k].Value() < 1) continue;
      const GeoPoint v[3] = {{t[k].X1(), t[k].Y1()}, {t[k + 1].X1(), t[k + 1].Y1()}, {t[k + 2].X1(), t[k + 2].Y1()}};
      TrianglePiece p;
      for (int i = 0; i < 3; ++i) p.Edges[static_cast<size_t>(i)] = {v[i].x, v[i].y, v[(i + 1) % 3].x, v[(i + 1) % 3].y};
      for (int i = 1; i < 3; ++i)
        if (SegLength(p.Edges[static_cast<size_t>(i)]) > SegLength(p.Edges[static_cast<size_t>(p.Base)])) p.Base = i;
      const GeoSeg& b = p.Edges[static_cast<size_t>(p.Base)];
      // Edge i runs from vertex i to vertex i+1, so vertex i+2 is the one off the base.
      const GeoPoint apex = v[(p.Base + 2) % 3];
      // The foot of the perpendicular from the apex: on the longest side
      // it lies between the side's ends.
      const double bx = static_cast<double>(b.x2) - b.x1, by = static_cast<double>(b.y2) - b.y1;
      const double bb = bx * bx + by * by;
      // A base of zero length puts the foot at its start.
      const double u = bb > 0 ? ((apex.x - b.x1) * bx + (apex.y - b.y1) * by) / bb : 0;
      p.Height = {static_cast<float>(b.x1 + u * bx), static_cast<float>(b.y1 + u * by), apex.x, apex.y};
      p.Area = t[k].Value() / 100.0;
      p.Label = {t[k].X2(), t[k].Y2()};
      auto near = [](float a, float c) { return std::fabs(a - c) <= 0.01f; };
      for (const TrianglePiece& q : out) {
        const GeoSeg& o = q.Edges[static_cast<size_t>(q.Base)];
        if ((near(o.x1, b.x1) && near(o.y1, b.y1) && near(o.x2, b.x2) && near(o.y2, b.y2)) ||
            (near(o.x1, b.x2) && near(o.y1, b.y2) && near(o.x2, b.x1) && near(o.y2, b.y1)))
          p.SharedBase = true;
      }
      out.push_back(p);
    }
    ArcSegmentsArea(s_.w, Lines());
    for (const CfNamedEntryRec& a : s_.w.WorkArcSegments) {
      const int32_t i = a.I32(4);
      if (i < 0 || static_cast<size_t>(i) >= Lines().size()) continue;
      const CfLineRec& l = Lines()[static_cast<size_t>(i)];
      TrianglePiece p;
      p.Arc = true;
      p.Area = std::nearbyint(a.F32(8) * 1000.0) / 1000.0;
      p.Radius = l.Radius();
      p.Height = ArcPieceRadiusPoints(l);
      p.Label = {(p.Height.x1 + p.Height.x2) / 2, (p.Height.y1 + p.Height.y2) / 2};
      out.push_back(p);
    }
    return out;
  }

  // The rise of an arc line: from the middle of its chord to where the ray
  // from the centre through that middle meets the arc.
  static GeoSeg ArcPieceRadiusPoints(const CfLineRec& l) {
    // Chord (−1,0)–(1,0) with centre (0,−1) and radius √2 gives a rise from (0,0) to (0, 0.414).
    // When the chord's middle is the centre, the ray is taken square to the chord and turned round
    // when ArcSide is not 0. A chord of no length gives a rise of zero length at its middle.
    const double mx = (static_cast<double>(l.X1()) + l.X2()) / 2, my = (static_cast<double>(l.Y1()) + l.Y2()) / 2;
    double ux = mx - l.CentreX(), uy = my - l.CentreY();
    double n = std::hypot(ux, uy);
    if (n < 1e-6) {
      // A half circle: the ray stands square on the chord.
      ux = -(static_cast<double>(l.Y2()) - l.Y1());
      uy = static_cast<double>(l.X2()) - l.X1();
      if (l.ArcSide() != 0) ux = -ux, uy = -uy;
      n = std::hypot(ux, uy);
      if (n < 1e-6) return {static_cast<float>(mx), static_cast<float>(my), static_cast<float>(mx), static_cast<float>(my)};
    }
    const double r = std::fabs(l.Radius());
    return {static_cast<float>(mx), static_cast<float>(my), static_cast<float>(l.CentreX() + ux / n * r),
            static_cast<float>(l.CentreY() + uy / n * r)};
  }

  // Each triangle row prints base × height / 2 from the drawn geometry, such as 6.00 with
  // "(4.000*3.000)/2", while the HTA total adds the pieces' Area values. Arc rows are starred and
  // name the radius. Pieces are numbered in list order, triangles before arcs.
  void TypeA2ByTriangles() {
    const std::vector<TrianglePiece> pieces = BuildTypeA2Triangles();
    double total = 0;
    std::vector<std::pair<std::string, std::string>> rows;
    for (const TrianglePiece& p : pieces) {
      total += p.Area;
      if (p.Arc) {
        rows.emplace_back("*" + FormatUp2(p.Area), "ﾗｼﾞｱﾝ比と半径=" + FormatFix3(p.Radius) + "で算出");
      } else {
        const double a = SegLength(p.Edges[static_cast<size_t>(p.Base)]), h = SegLength(p.Height);
        rows.emplace_back(FormatUp2(a * h / 2), "(" + FormatFix3(a) + "*" + FormatFix3(h) + ")/2");
      }
    }
    Geometry();
    const int x0 = (PW_ / 3) * 2;
    Frame("TypeA2-(平面面積根拠図・式)", PW_ - 1);
    TypeA2Table(x0, static_cast<float>(total), rows, false);
    int W = x0, H = PH_ - t_ - h_;
    if (!MapPlan(Lines(), W, H)) return;
    cv_->SetPen(3, PenStyle::Solid, Qt::green);
    for (const CfLineRec& l : Lines()) PlanLine(l);
    if (Tab() == kTabInsulation) InsulationLines();
    cv_->SetPen(5, PenStyle::Solid, Qt::blue);
    // Triangle edges are drawn in blue, skipping a base an earlier piece already drew; heights and
    // arc rises follow in cyan.
    for (const TrianglePiece& p : pieces)
      if (!p.Arc)
        for (int i = 0; i < 3; ++i)
          if (!(p.SharedBase && i == p.Base)) SegLine(p.Edges[static_cast<size_t>(i)], 0, 0);
    cv_->SetPen(5, PenStyle::Solid, Qt::cyan);
    for (const TrianglePiece& p : pieces) SegLine(p.Height, 0, 0);
    // f is the dimension font size in device units, about 80: W = 1000 gives 1000 / 12 = 83, and
    // an area narrower than 80 gets 80.
    const int f = W >= 80 ? Rnd(static_cast<double>(W) / (W / 80)) : 80;
    for (const TrianglePiece& p : pieces)
      if (!p.Arc) DrawDimensionText(p.Edges[static_cast<size_t>(p.Base)], f, Qt::blue, true);
    for (size_t k = 0; k < pieces.size(); ++k) {
      const TrianglePiece& p = pieces[k];
      DrawDimensionText(p.Height, f, Qt::cyan, false);
      const std::string num = "#" + std::to_string(k + 1);
      Font(10);
      const QPoint at = Dev(p.Label.x, p.Label.y);
      Put(at.x() - Rnd(5.0 * Bytes(num)), at.y() - 5, num);
    }
  }

  // The length of a segment written along it, a quarter of the text's
  // length off its middle towards the end its direction class names, read
  // upright (turned end to start when it would run upside down).
  void DrawDimensionText(const GeoSeg& e, int f, const QColor& colour, bool underline) {
    // The bearing picks a class: 2 between 45° and 135°, 3 between 135° and 225°, 4 between 225°
    // and 315°, and 1 otherwise. Bearings strictly between 135° and 315° are read from end to
    // start, so the text stays upright. q is bytes × f / 4 device units turned into metres by the
    // scale. Classes 1 and 2 move the text that far towards the start, classes 3 and 4 towards the
    // end. The escapement is in tenths of a degree.
    const double len = SegLength(e);
    if (len <= 0 || map_.S <= 0) return;
    const std::string text = FormatFix3(len);
    const double b = LineBearingDeg(e.x1, e.y1, e.x2, e.y2);
    const int cls = b > 135 && b < 225 ? 3 : b > 45 && b < 135 ? 2 : b > 225 && b < 315 ? 4 : 1;
    const double upright = b > 135 && b < 315 ? LineBearingDeg(e.x2, e.y2, e.x1, e.y1) : b;
    PrintFont font;
    font.name = QStringLiteral("ＭＳゴシック");
    font.points = f * 72.0 / cv_->Resolution();
    font.escapement = Rnd(10 * upright);
    font.underline = underline;
    cv_->SetFont(font);
    cv_->SetPen(1, PenStyle::Solid, colour);
    const double q = Bytes(text) * f / (map_.S * 1000) / 4;
    const double mx = (static_cast<double>(e.x1) + e.x2) / 2, my = (static_cast<double>(e.y1) + e.y2) / 2;
    const double ux = (static_cast<double>(e.x2) - e.x1) / len, uy = (static_cast<double>(e.y2) - e.y1) / len;
    const double sign = cls <= 2 ? -1 : 1;
    const QPoint at = Dev(mx + sign * q * ux, my + sign * q * uy);
    // On a white box of the text's extent, turned with it about its top left.
    const QSize ext = cv_->TextExtent(Q(text));
    const double turn = font.escapement / 10.0 * std::numbers::pi / 180, ct = std::cos(turn), st = std::sin(turn);
    auto corner = [&](double u, double v) { return QPoint(Rnd(at.x() + u * ct + v * st), Rnd(at.y() - u * st + v * ct)); };
    cv_->FillPolygon({corner(0, 0), corner(ext.width(), 0), corner(ext.width(), ext.height()), corner(0, ext.height())},
                     Qt::white);
    cv_->Text(at.x(), at.y(), Q(text));
  }

  // The formula is the text after the first backslash; a text without one has no formula.
  static std::string PieceFormula(const CfNamedEntryRec& p) {
    const std::string t = p.Text();
    const size_t k = t.find('\\');
    return k == std::string::npos ? std::string() : t.substr(k + 1);
  }

  // The formula table: one row (result, formula) per piece, then HTA and,
  // on 断熱他 by rectangles, the insulation areas.
  void TypeA2Table(int x0, float total, const std::vector<std::pair<std::string, std::string>>& rows,
                   bool insulationTab) {
    // Each half of the table holds perHalf piece rows from row 4: 40 with the binding margin, 45
    // without. Piece 41 or 46 starts the right half again at row 4, and the HTA row follows the
    // last piece. On the insulation tab the floor text starts two rows below the HTA row and the
    // ceiling text four rows after that. A first line whose value at offset 56 is above 9000
    // prints the whole HTA; otherwise the area is HTA less its value at offset 64, and the fold
    // value is printed negated.
    const int n = static_cast<int>(rows.size());
    Thin();
    cv_->Line(x0, t_, x0, PH_ - h_);
    const int c = (PW_ - x0) / 10;
    const int half2 = x0 + (PW_ - x0) / 2;
    const int divide = x0 + (PW_ - 1 - x0) / 2;
    cv_->Line(divide, RowTop(3), divide, RowTop(n + 5));
    // Rules under rows 3 to 43 with the margin, under rows 0 to 48 without it.
    const int lastRule = c_.Binding ? 44 : 49;
    for (int r = c_.Binding ? 3 : 1; r <= lastRule; ++r) cv_->Line(x0, RowTop(r), PW_ - 1, RowTop(r));
    cv_->Line(x0, RowTop(1), PW_ - 1, RowTop(1));
    cv_->Line(x0, RowTop(2), PW_ - 1, RowTop(2));
    Font();
    auto text = [&](int r, int x, const std::string& s) { Put(x + 4, RowTop(r) + 4, s); };
    text(0, x0, TabPrefix(R().room.TabKind()) + R().room.Name());
    text(1, x0, (insulationTab ? "HTA(断熱枠内面積)=" : "HTA(床面積)=") + FormatUp2(total) + "m2");
    for (int left : {x0, half2}) {
      text(3, left, "番号");
      text(3, left + Rnd(0.8 * c), "結果");
      text(3, left + Rnd(2.0 * c), "計算式");
      Thin();
      // The column rules stop at the last piece row or at the last ruled row, whichever comes
      // first.
      cv_->Line(left + Rnd(0.8 * c), RowTop(3), left + Rnd(0.8 * c), RowTop(std::min(n + 5, lastRule)));
      cv_->Line(left + Rnd(2.0 * c), RowTop(3), left + Rnd(2.0 * c), RowTop(std::min(n + 5, lastRule)));
    }
    const int perHalf = c_.Binding ? 40 : 45;
    int row = 4, left = x0;
    for (int k = 0; k < n; ++k) {
      if (k == perHalf) row = 4, left = half2;
      text(row, left, "#" + std::to_string(k + 1));
      text(row, left + Rnd(0.8 * c), rows[static_cast<size_t>(k)].first);
      text(row, left + Rnd(2.0 * c), rows[static_cast<size_t>(k)].second);
      ++row;
    }
    text(row, left, "HTA");
    text(row, left + Rnd(0.8 * c), FormatUp2(total));
    if (!insulationTab) return;
    const auto& floor = R().lines[CfRoomRecords::kHMFloor];
    const auto& ceil = R().lines[CfRoomRecords::kHMCeiling];
    const int fr = row + 2, cr = fr + 4;
    auto insulation = [&](int r, const std::vector<CfLineRec>& lines, const char* none, const char* whole,
                          const char* folded, const std::string& label) {
      if (lines.empty()) {
        text(r, left, none);
        return;
      }
      const float v = lines.front().F32(56), a = lines.front().F32(64);
      if (v > 9000) {
        text(r, left, std::string(whole) + FormatUp2(total) + "m2");
        return;
      }
      text(r, left, std::string(folded) + FormatUp2(total - a) + "m2" + label + FormatUp2(-v) + "m");
      text(r + 1, left, "*" + FormatUp2(total - a) + "m2 = " + FormatUp2(total) + " - " + FormatUp2(a) +
                            "   *面積 = HTA - 断熱外面積");
    };
    insulation(fr, floor, "床断熱無し= 0m2", "床断熱全面積 = ", "床断熱折返面積 = ", " *赤線折返値 = ");
    // The ceiling's note names the red (floor) line when both first fold values agree within 0.01.
    const bool sameAsFloor =
        !floor.empty() && !ceil.empty() && std::fabs(ceil.front().F32(56) - floor.front().F32(56)) < 0.01f;
    insulation(cr, ceil, "天井断熱無し= 0m2", "天井断熱全面積 = ", "天井断熱折返面積 = ",
               sameAsFloor ? " *赤線(=床線)折返値 = " : " *青線折返値 = ");
  }

  // --- TypeA3 ---

  struct WallTexts {
    std::string Area, Skirting;
  };
  // Gives one pair of texts per room line: its openings for the wall area and, where they break
  // the skirting, for the skirting. Printing writes "-Name[W*H]" with SizeText sizes, so a 0.4 ×
  // 0.9 opening W1 gives "-W1[0.400*0.900]" and "-W1[0.400]". Exporting copies the record text
  // after its colon: ":W1[0.400*0.900" gives "-W1[0.400*0.900]" and, from the part before '*',
  // "-W1[0.400]". Both texts are cut to 255 bytes.
  std::vector<WallTexts> WallOpeningTexts(bool forExport) {
    std::vector<WallTexts> out;
    const auto& lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      WallTexts t;
      for (const LineOpening& op : OpeningsOnLine(R(), i, RoomEdgeLength(lines[i]))) {
        const std::string text = R().openings[op.Index].Str(12, 255);
        const size_t colon = text.find(':');
        const std::string after = colon == std::string::npos ? text : text.substr(colon + 1);
        if (forExport) {
          // The record's text ends at the height (":W1[0.400*0.900"): the
          // export closes its bracket.
          t.Area += "-" + after + "]";
          if (op.BreaksSkirting) {
            const size_t lb = after.find('['), star = after.find('*');
            const std::string head = lb == std::string::npos ? after : after.substr(0, lb + 1);
            const std::string w = lb == std::string::npos ? std::string() : after.substr(lb + 1, star == std::string::npos ? std::string::npos : star - lb - 1);
            t.Skirting += "-" + head + w + "]";
          }
        } else {
          const std::string wt = SizeText(op.W, op.Dw), ht = SizeText(op.H, op.Dh);
          t.Area += "-" + op.Name + "[" + wt + "*" + ht + "]";
          if (op.BreaksSkirting) t.Skirting += "-" + op.Name + "[" + wt + "]";
        }
      }
      t.Area = CutToBytes(t.Area, 255);
      t.Skirting = CutToBytes(t.Skirting, 255);
      out.push_back(t);
    }
    return out;
  }

  // u_ is the column unit, a hundredth of the page width; a3Row_ is the next TypeA3 row and
  // a3Last_ the last row on a page.
  int u_ = 0, a3Row_ = 0, a3Last_ = 0;

  void TypeA3Frame() {
    Frame("TypeA3-(壁面積＋巾木など長さ関連計算式)", PW_);
    u_ = PW_ / 100;
    Thin();
    const int usable = Rnd(kRows - m_);
    for (int r = 0; r <= usable - 2; ++r) cv_->Line(0, RowTop(r), PW_, RowTop(r));
    // Column boundaries are in units of u_; those at 26 and 37 are dotted.
    for (int k : {2, 14, 17, 22, 26, 33, 37}) {
      cv_->SetPen(1, k == 26 || k == 37 ? PenStyle::Dot : PenStyle::Solid, Qt::black);
      cv_->Line(k * u_, t_, k * u_, PH_ - h_);
    }
    Font();
    const std::pair<int, const char*> heads[] = {{0, "番"},  {2, "線種"},      {14, "腰壁"}, {17, "結果"},
                                                 {22, "小計"}, {26, "サイズW*H"}, {33, "小計"}, {37, "開口控除"}};
    for (const auto& [k, s] : heads) Put(k * u_ + 4, RowTop(0) + 4, s);
  }

  // One row of TypeA3: texts by column unit; then the next row, on a new page after the last.
  void A3Row(const std::vector<std::pair<int, std::string>>& cells, const QColor& colour = Qt::black) {
    for (const auto& [k, s] : cells) Put(k * u_ + 4, RowTop(a3Row_) + 4, s, colour);
    // When the last row of a page has been written, the page turns through Break(3), the frame is
    // drawn again and writing resumes at row 1, below the heads.
    if (a3Row_ == a3Last_) {
      Break(3);
      TypeA3Frame();
      a3Row_ = 1;
    } else {
      ++a3Row_;
    }
  }

  // Each wall row of a line not marked Dmy prints the waist value at offset 108, the stored result
  // at offset 116 as "A n=", the gross length × height, the size, and the W × H of every opening
  // group with their texts. Kind subtotals add the waist and the printed result as whole
  // thousandths, so a printed 12.35 adds 12350.
  void TypeA3() {
    if (Exporting()) {
      ExportTypeA3();
      return;
    }
    Geometry();
    const auto texts = WallOpeningTexts(false);
    const auto& lines = Lines();
    a3Last_ = c_.Binding ? 43 : 48;
    a3Row_ = 1;
    TypeA3Frame();
    A3Row({{2, " ***** 壁・腰壁関連 *****"}}, Qt::red);
    std::vector<KindSum> walls;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      const std::string n = std::to_string(i + 1);
      std::vector<std::pair<int, std::string>> row{{0, "#" + n}, {2, l.KindName()}};
      if (!CfHas(l.KindName(), "Dmy")) {
        const float len = RoomEdgeLength(l), hl = l.F32(104);
        const bool waist = std::fabs(l.F32(60)) > 0.001f;
        if (waist) row.push_back({14, "-" + FormatUp2(l.F32(108))});
        const std::string result = FormatUp2(l.F32(116));
        row.push_back({17, "A" + n + "=" + result});
        row.push_back({22, "+" + FormatUp2(len * hl)});
        row.push_back({26, FormatFix3(len) + "*" + FormatFix3(hl)});
        if (!texts[i].Area.empty()) {
          double d = 0;
          for (const auto& [w, h] : BracketGroups(texts[i].Area)) d += w * h;
          row.push_back({33, "-" + FormatUp2D(d)});
          row.push_back({37, texts[i].Area});
        }
        AddKind(walls, l.KindName(), Rnd(l.F32(108) * 1000.0), Rnd(Printed(result) * 1000));
      }
      A3Row(row);
    }
    A3Row({{2, "***  壁種毎面積小計  ***"}});
    double waistAll = 0, wallAll = 0;
    for (const KindSum& k : walls) {
      A3Row({{2, k.Kind}, {14, FormatUp2D(k.A / 1000)}, {17, FormatUp2D(k.B / 1000)}});
      waistAll += k.A / 1000;
      wallAll += k.B;
    }
    // The totals turn the thousandths back into square metres.
    A3Row({{2, "*****  全壁総面積  *****"}, {14, FormatUp2D(waistAll)}, {17, FormatUp2D(wallAll / 1000)}});
    // The skirting and cornice sections print only on the inner and outer tabs.
    if (Tab() != kTabInner && Tab() != kTabOuter) return;
    A3Row({});
    A3Row({{2, "  ****** 巾木関連 ******"}}, Qt::red);
    std::vector<KindSum> skirts;
    double skirtAll = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      if (CfHas(l.KindName(), "Dmy")) continue;
      const std::string n = std::to_string(i + 1), printed = FormatUp2(l.F32(96));
      std::vector<std::pair<int, std::string>> row{
          {0, "#" + n}, {2, l.KindName()}, {17, "L" + n + "=" + printed}, {26, FormatFix3(RoomEdgeLength(l))}};
      if (!texts[i].Skirting.empty()) {
        double wsum = 0;
        // Skirting deductions add only the widths of the groups.
        for (const auto& g : BracketGroups(texts[i].Skirting)) wsum += g.first;
        row.push_back({33, "-" + FormatUp2D(wsum)});
        row.push_back({37, texts[i].Skirting});
      }
      A3Row(row);
      AddKind(skirts, l.KindName(), 0, l.F32(96));
      // The total adds each printed length rounded to hundredths, so it agrees with the rows
      // shown.
      skirtAll += Rnd(Printed(printed) * 100) / 100.0;
    }
    A3Row({{2, "*** 壁種毎巾木小計 ***"}});
    for (const KindSum& k : skirts) A3Row({{2, k.Kind}, {17, FormatUp2D(k.B)}});
    A3Row({{2, "**** 全巾木総長 ****"}, {17, FormatUp2D(skirtAll)}});
    A3Row({});
    A3Row({{2, "  ****** 廻縁関連 ******"}}, Qt::red);
    std::vector<KindSum> cornices;
    double corniceAll = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      if (CfHas(l.KindName(), "Dmy")) continue;
      const std::string n = std::to_string(i + 1);
      const float len = RoomEdgeLength(l);
      A3Row({{0, "#" + n}, {2, l.KindName()}, {17, "L" + n + "=" + FormatUp2(len)}, {22, "+" + FormatUp2(len)},
             {26, FormatFix3(len)}});
      AddKind(cornices, l.KindName(), 0, len);
      corniceAll += Rnd(Printed(FormatUp2(len)) * 100) / 100.0;
    }
    A3Row({{2, "*** 壁種毎廻縁小計 ***"}});
    for (const KindSum& k : cornices) A3Row({{2, k.Kind}, {17, FormatUp2D(k.B)}});
    A3Row({{2, "**** 全廻縁総長 ****"}, {17, FormatUp2D(corniceAll)}});
  }

  // --- TypeA4 ---

  void TypeA4Frame(int sheet, int U) {
    // The frame rules U + 1 row lines and the column boundaries, in units of u_.
    Frame("TypeA4-#" + std::to_string(sheet) + "(部材計算調書)", PW_);
    u_ = PW_ / 100;
    Thin();
    for (int r = 0; r <= U; ++r) cv_->Line(0, RowTop(r), PW_, RowTop(r));
    for (int k : {3, 19, 39, 43, 46, 51, 55, 62}) cv_->Line(k * u_, t_, k * u_, PH_ - h_);
    Font();
    const std::pair<int, const char*> heads[] = {{0, "部位"},  {3, "名称"},  {19, "仕様"},     {39, "結果"}, {43, "単位"},
                                                 {46, "工種"}, {51, "調整"}, {55, "コメント"}, {62, "備考"}};
    for (const auto& [k, s] : heads) Put(k * u_ + 4, RowTop(0) + 4, s);
  }

  // Printing hides every starred item that is followed straight by a layer mark, hiding both rows,
  // then sorts the rows by part. One row is written per item, U = kRows − m_ − 2 rows to a sheet,
  // and wall formulas wrap onto the following rows through WrapWallFormula. The sort works in
  // place on the room's items, so they keep the part order afterwards.
  void TypeA4() {
    auto& items = R().items;
    if (Exporting()) {
      OrderItemsByPart(items);
      ExportTypeA4();
      return;
    }
    Geometry();
    std::vector<bool> hidden(items.size(), false);
    for (size_t i = 0; i + 1 < items.size(); ++i)
      if (CfStarts(items[i].Name(), "*") && items[i + 1].Name() == kLayerMark) hidden[i] = hidden[i + 1] = true;
    // The hidden mark is stored in I32(0) before the sort so it moves with its row.
    for (size_t i = 0; i < items.size(); ++i) items[i].SetI32(0, hidden[i] ? -1 : items[i].I32(0));
    OrderItemsByPart(items);
    const int U = Rnd(kRows - m_ - 2);
    int sheet = 1, r = 0;
    TypeA4Frame(sheet, U);
    // y() is the text line of grid row r + 1, below the heads in row 0.
    auto y = [&]() { return t_ + (r + 1) * h_ + 4; };
    auto advance = [&]() {
      ++r;
      // A sheet holds rows 0 to U − 1 below the heads; moving past them turns the page and draws
      // the frame again.
      if (r > U - 1) {
        cv_->NewPage();
        TypeA4Frame(++sheet, U);
        r = 0;
      }
    };
    bool skipNextLayer = false;
    for (const CfItemRec& it : items) {
      const std::string name = it.Name(), spec = it.Str(117, 100), formula = it.Str(340, 255);
      const bool afterLeftOut = skipNextLayer;
      skipNextLayer = false;
      // Hidden rows, and rows whose name, spec and formula are all empty, are skipped; any such
      // row also ends a left-out run.
      if (it.I32(0) == -1 || (name.empty() && spec.empty() && formula.empty())) continue;
      if (Tab() == kTabInsulation) {
        if (InsulationLeftOut(name)) {
          skipNextLayer = true;
          continue;
        }
        // A layer mark right after a left-out item is dropped with it.
        if (afterLeftOut && name == kLayerMark) continue;
      }
      Font();
      if (name == kLayerMark) {
        Put(3 * u_ + 4, y(), kLayerMark);
        advance();
        continue;
      }
      std::string comment = it.Str(596, 255), note;
      Put(4, y(), PartName(it.Code()));
      Put(3 * u_ + 4, y(), name);
      Put(19 * u_ + 4, y(), spec);
      // Unnamed rows print no quantity.
      if (!name.empty()) Put(39 * u_ + 4, y(), FormatFix3(it.Quantity()));
      Put(43 * u_ + 4, y(), it.Str(218, 20));
      Put(46 * u_ + 4, y(), it.Str(239, 100));
      Put(51 * u_ + 4, y(), it.Str(852, 100));
      if (it.Code() / 100 == 3) {
        const std::vector<std::string> pieces = WrapWallFormula(formula);
        Put(55 * u_ + 4, y(), comment);
        for (size_t k = 0; k < pieces.size(); ++k) {
          if (k > 0) advance();
          Put(62 * u_ + 4, y(), pieces[k]);
        }
      } else {
        // Other formulas without '[' or '<' are split at "⇒": the part after it replaces the
        // item's comment and the part before it is the note. Without an arrow the whole formula is
        // the note.
        if (!formula.empty() && !CfHas(formula, "[") && !CfHas(formula, "<")) {
          const size_t arrow = formula.find("⇒");
          if (arrow != std::string::npos) {
            comment = formula.substr(arrow + std::string("⇒").size());
            note = formula.substr(0, arrow);
          } else {
            note = formula;
          }
        }
        Put(55 * u_ + 4, y(), comment);
        Put(62 * u_ + 4, y(), note);
      }
      advance();
    }
    // Every item's I32(0) is then set to 0, hidden or not.
    for (CfItemRec& it : items) it.SetI32(0, 0);
  }

  // --- export rows ---

  void Cell(int col, const std::string& text) {
    // The grid grows only when a cell is written, to one row past exportRow_; rows stepped over on
    // the way come out blank.
    if (static_cast<int>(grid_->size()) <= exportRow_) grid_->resize(static_cast<size_t>(exportRow_) + 1);
    (*grid_)[static_cast<size_t>(exportRow_)][static_cast<size_t>(col)] = text;
  }
  // Moves to a later row without writing; Rooms() sizes the grid so that rows left empty at the
  // end are kept.
  void Advance(int n = 1) { exportRow_ += n; }
  // Grid columns A to J are indices 0 to 9.
  enum Col { A = 0, B, C, D, E, F, G, H, I, J };

  void ExportTypeA2(float total) {
    // Only while the row index is below 2, as at the top of a fresh grid, is the project title
    // written. It goes on row 0, so the room heading lands on row 2.
    if (exportRow_ < 2) {
      Cell(C, "【" + s_.Project + "】");
      Advance();
    }
    Advance();
    // The room's number is its editor grid row, counted from 1.
    Cell(A, "部屋 #" + std::to_string(s_.e.RoomGridRow + 1));
    Cell(C, "<" + R().room.Name() + ">");
    Advance();
    Cell(C, "[床/天井]");
    Advance();
    Cell(B, "番"), Cell(C, "形状"), Cell(E, "結果"), Cell(G, "計算式");
    Advance();
    const auto& pieces = s_.w.AreaPieces;
    for (size_t k = 0; k < pieces.size(); ++k) {
      const std::string f = PieceFormula(pieces[k]);
      Cell(B, "#" + std::to_string(k + 1));
      // Pieces whose formula contains '(' are listed as triangles, the rest as rectangles.
      Cell(C, CfHas(f, "(") ? "三角形" : "矩形");
      Cell(E, FormatUp2(pieces[k].F32(8)));
      Cell(G, f);
      Advance();
    }
    Cell(C, "<床・天井面積計 *HTA>");
    Cell(E, FormatUp2(total));
    Advance();
  }

  // Unlike the print, the wall results are worked out here: length × height less the W × H of only
  // those opening groups above deductLimit_. Openings of 0.36 and 1.6 with a limit of 0.5 deduct
  // 1.6. The wall, skirting and cornice sections are written on every tab, each with kind
  // subtotals and a total.
  void ExportTypeA3() {
    const auto texts = WallOpeningTexts(true);
    const auto& lines = Lines();
    auto heads = [&](const char* g, const char* h, const char* i) {
      Cell(B, "番"), Cell(C, "線種"), Cell(E, "結果"), Cell(G, g), Cell(H, h), Cell(I, i);
      Advance();
    };
    // The total row is written without advancing; callers then step two rows on, which leaves one
    // blank row.
    auto sums = [&](const char* title, const std::vector<KindSum>& kinds, const char* totalTitle, double total) {
      Cell(C, title);
      Advance();
      for (const KindSum& k : kinds) {
        Cell(C, k.Kind), Cell(E, FormatUp2D(k.B));
        Advance();
      }
      Cell(C, totalTitle), Cell(E, FormatUp2D(total));
    };
    Advance();
    Cell(C, "[壁]");
    Advance();
    Cell(F, "小計");
    heads("サイズWxH", "小計", "開口控除");
    std::vector<KindSum> walls;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      Cell(B, "#" + std::to_string(i + 1));
      Cell(C, l.KindName());
      if (!CfHas(l.KindName(), "Dmy")) {
        const double len = RoomEdgeLength(l), hl = l.F32(104);
        Cell(F, "+" + FormatUp2D(len * hl));
        Cell(G, FormatFix3D(len) + "*" + FormatFix3D(hl));
        double d = 0;
        if (!texts[i].Area.empty()) {
          for (const auto& [w, h] : BracketGroups(texts[i].Area))
            if (w * h > deductLimit_) d += w * h;
          Cell(H, "-" + FormatUp2D(d));
          Cell(I, texts[i].Area);
        }
        Cell(E, FormatUp2D(len * hl - d));
        AddKind(walls, l.KindName(), 0, len * hl - d);
      }
      Advance();
    }
    double wallAll = 0;
    for (const KindSum& k : walls) wallAll += k.B;
    sums("<壁種毎面積小計>", walls, "<壁総面積>", wallAll);
    Advance(2);
    Cell(C, "[巾木]");
    Advance();
    heads("壁長L", "小計", "開口控除");
    std::vector<KindSum> skirts;
    double skirtAll = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      if (CfHas(l.KindName(), "Dmy")) continue;
      const std::string printed = FormatUp2(l.F32(96));
      Cell(B, "#" + std::to_string(i + 1)), Cell(C, l.KindName()), Cell(E, printed);
      Cell(G, FormatFix3(RoomEdgeLength(l)));
      if (!texts[i].Skirting.empty()) {
        double wsum = 0;
        for (const auto& g : BracketGroups(texts[i].Skirting)) wsum += g.first;
        Cell(H, "-" + FormatFix3D(wsum));
        Cell(I, texts[i].Skirting);
      }
      Advance();
      AddKind(skirts, l.KindName(), 0, l.F32(96));
      // The total adds the printed two-decimal values.
      skirtAll += Printed(printed);
    }
    sums("<壁種毎巾木小計>", skirts, "<巾木総長>", skirtAll);
    Advance(2);
    Cell(C, "[廻縁]");
    Advance();
    heads("壁長L", "", "");
    std::vector<KindSum> cornices;
    double corniceAll = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CfLineRec& l = lines[i];
      if (CfHas(l.KindName(), "Dmy")) continue;
      const float len = RoomEdgeLength(l);
      Cell(B, "#" + std::to_string(i + 1)), Cell(C, l.KindName()), Cell(E, FormatUp2(len)), Cell(G, FormatFix3(len));
      Advance();
      AddKind(cornices, l.KindName(), 0, len);
      corniceAll += Printed(FormatUp2(len));
    }
    sums("<壁種毎廻縁小計>", cornices, "<廻縁総長>", corniceAll);
    Advance();
  }

  // Items go out in the order TypeA4 sorted them. Starred rows followed by a layer mark are not
  // hidden here. A layer mark right after an item left out on the insulation tab still takes its
  // row, left empty.
  void ExportTypeA4() {
    Advance();
    const char* heads[] = {"部位", "名称", "仕様", "結果", "単位", "工種", "調整層", "コメント", "補正計算式・調整値"};
    for (int k = 0; k < 9; ++k) Cell(B + k, heads[k]);
    Advance();
    bool afterLeftOut = false;
    for (const CfItemRec& it : R().items) {
      const std::string name = it.Name(), spec = it.Str(117, 100), formula = it.Str(340, 255);
      const bool leftOutBefore = afterLeftOut;
      afterLeftOut = false;
      if (name.empty() && spec.empty() && formula.empty()) continue;
      if (Tab() == kTabInsulation && InsulationLeftOut(name)) {
        afterLeftOut = true;
        continue;
      }
      if (name == kLayerMark) {
        if (!leftOutBefore) Cell(C, kLayerMark);
        Advance();
        continue;
      }
      Cell(B, PartName(it.Code()));
      Cell(C, name);
      Cell(D, spec);
      Cell(E, name.empty() ? std::string() : FormatFix3(it.Quantity()));
      Cell(F, it.Str(218, 20));
      Cell(G, it.Str(239, 100));
      const std::string adj = it.Str(852, 100);
      Cell(H, adj.empty() ? std::string() : "[" + adj + "]");
      // Starred names show *元数量 in the comment column instead of the item's comment.
      Cell(I, CfStarts(name, "*") ? std::string("*元数量") : it.Str(596, 255));
      if (it.Code() / 100 == 3) {
        Cell(J, formula);
      } else if (!formula.empty() && !CfHas(formula, "[") && !CfHas(formula, "<")) {
        const size_t arrow = formula.find("⇒");
        // Non-wall formulas without '[' or '<' give the part after "⇒", or the whole formula when
        // there is no arrow.
        Cell(J, arrow == std::string::npos ? formula : formula.substr(arrow + std::string("⇒").size()));
      }
      Advance();
    }
  }

  CfReportSource& s_;
  const CfReportChoice& c_;
  std::string flags_;
  PageCanvas* cv_;
  std::vector<CfExportRow>* grid_;
  std::vector<CfNamedEntryRec> colours_;
  int pageNo_ = 1, wideRatio_ = 7;
  double deductLimit_ = 0.5;
  int exportRow_ = 0, roomsDone_ = 0;
  int PW_ = 0, PH_ = 0, h_ = 0, t_ = 0, m_ = 0;
};

}  // namespace

// One character per switch, in order: {true, false, true, true, false} gives "10110".
std::string ReportFlagsOf(const CfReportChoice& c) {
  std::string f;
  for (bool b : c.Types) f += b ? '1' : '0';
  return f;
}

// Reporting the current room (Rooms 0) needs the editor's RoomEditState to be 2. The message is
// returned otherwise, and an empty string when the run may go ahead.
std::string ReportRoomGuard(const CfReportChoice& c, const CfEditor& e) {
  if (c.Rooms == 0 && e.RoomEditState != 2) return "個別部屋印刷は印刷対象部屋を指定しなければなりません。";
  return {};
}

// The flags are cut or padded with '0' to kReportTypes, so every report has one. The constructor
// throws invalid_argument when printing with a first page number that is not a whole number.
void RunTypeAReports(CfReportSource& src, const CfReportChoice& c, const std::string& flags, PageCanvas* canvas,
                     std::vector<CfExportRow>* grid) {
  std::string f = flags;
  f.resize(kReportTypes, '0');
  ReportRun run(src, c, f, canvas, grid);
  run.Rooms();
}

// Records the printed pages at the fixed report size and resolution, with no export rows, so they
// can be replayed later.
std::shared_ptr<RecordingCanvas> LayOutTypeAReports(CfReportSource& src, const CfReportChoice& c) {
  auto rec = std::make_shared<RecordingCanvas>(kReportPageWidth, kReportPageHeight, kReportResolution);
  RunTypeAReports(src, c, ReportFlagsOf(c), rec.get(), nullptr);
  return rec;
}

// The job prints in landscape by replaying the recorded pages; the lambda holds the shared
// pointer, so the recording lives as long as the job's draw function.
PrintJob TypeAReportJob(std::shared_ptr<const RecordingCanvas> pages) {
  PrintJob job;
  job.title = QStringLiteral("意匠積算 TypeA帳票");
  job.landscape = true;
  job.draw = [pages](PageCanvas& canvas) { ReplayPages(*pages, canvas); };
  return job;
}

}  // namespace vorb
