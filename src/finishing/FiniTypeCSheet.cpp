/*
 * Draws the TypeC sheet of a room. On the left, DrawBasisViews draws two views from the room's
 * formula lines. On the right are two tables: floor and ceiling on page 1, with group 500 (the
 * corners) below the floor table, and skirting and walls on page 2. TypeCRows takes, for each part
 * code of a group, every "↓" heading with the lines after it, and PartRows turns them into
 * backslash-separated rows followed by a "9999" separator. TypeCPage splits each row into up to
 * six fields across the table's columns and draws a rule for each separator.
 */
#include "finishing/FiniTypeCSheet.h"

#include <algorithm>
#include <cstdlib>

#include "finishing/FiniBasisSketch.h"
#include "plan/model/PlanRoomsData.h"
#include "shell/Global.h"

namespace vorb {

namespace {

bool Has(const std::string& s, const char* t) { return s.find(t) != std::string::npos; }

// The number a text holds whole, or none.
bool ReadAmount(const std::string& text, double& v) {
  if (text.empty()) return false;
  char* stop = nullptr;
  v = std::strtod(text.c_str(), &stop);
  return *stop == '\0';
}

// The amount after the first "=" of a heading, its sign dropped.
bool HeadingAmount(const std::string& line, double& v) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  std::string t = line.substr(eq + 1);
  if (!t.empty() && t[0] == '-') t.erase(0, 1);
  return ReadAmount(t, v);
}

// Empty fields are kept: "a\b" gives {"a","b"}, "a\" gives {"a",""}, and "" gives {""}.
std::vector<std::string> SplitFields(const std::string& s) {
  std::vector<std::string> out;
  size_t at = 0;
  for (;;) {
    const size_t e = s.find('\\', at);
    out.push_back(s.substr(at, e == std::string::npos ? std::string::npos : e - at));
    if (e == std::string::npos) return out;
    at = e + 1;
  }
}

// The rows of one part: its heading row, its items and the separator.
void PartRows(const std::vector<std::string>& picked, std::vector<std::string>& rows) {
  // The part's heading is its first line containing "["; without one, the part adds no rows.
  size_t head = 0;
  while (head < picked.size() && !Has(picked[head], "[")) ++head;
  if (head == picked.size()) return;
  std::string h = picked[head];
  // The text up to the first backslash is dropped. Without a backslash, find gives npos, npos + 1
  // wraps to 0, and nothing is erased.
  h.erase(0, std::min(h.size(), h.find('\\') + 1));
  const std::string label = h.substr(0, h.find("↓"));
  double value = 0;
  if (!HeadingAmount(h, value)) value = 0;
  double deducted = 0;
  for (size_t k = head + 1; k < picked.size(); ++k) {
    double v = 0;
    // Lines with "[", "⊿" and a readable amount are deductions; their amounts add up without their
    // signs.
    if (Has(picked[k], "[") && Has(picked[k], "⊿") && HeadingAmount(picked[k], v)) deducted += v;
  }
  const std::string ded = FormatUp2D(deducted);
  // The fields are label, result, addition and deduction, where addition is the result plus the
  // deduction as printed. A result of 20 with 3.5 deducted shows 23.5 added and 3.5 deducted.
  rows.push_back(label + "\\" + FormatUp2D(value) + "\\ + \\" + FormatUp2D(value + std::atof(ded.c_str())) +
                 "\\ - \\" + ded + "\\");
  // The position items: the text before the "\" ahead of the "_".
  std::vector<std::string> items;
  for (size_t k = head + 1; k < picked.size(); ++k) {
    const std::string rest = BasisLineRest(picked[k]);
    const size_t u = rest.find('_');
    // The character just before "_" is left out.
    if (u != std::string::npos) items.push_back(rest.substr(0, u > 0 ? u - 1 : 0));
  }
  std::vector<std::string> objects;
  for (const std::string& it : items) {
    if (!Has(it, "+")) continue;
    const size_t p = it.find('\\');
    if (p == std::string::npos) continue;
    const std::string a = it.substr(1, p);
    std::string t = it.substr(p + 1);
    const size_t q = t.find('\\');
    const std::string b = t.substr(0, q);
    const std::string rest = q == std::string::npos ? std::string() : t.substr(q + 1);
    // The two leading empty fields put the position and the "=" sum under 位置 and 加算部; a ends with
    // the backslash that closes its field.
    objects.push_back("\\\\" + a + rest + "=" + b + "\\");
  }
  size_t k = 0;
  for (const std::string& it : items) {
    const size_t minus = it.find('-');
    if (minus == std::string::npos) continue;
    const std::string t = it.substr(minus + 1);
    const size_t d = t.find('\\');
    if (d == std::string::npos) continue;
    const std::string dPart = t.substr(0, d + 1);
    const std::string t2 = t.substr(d + 1);
    const size_t e = t2.find('\\');
    const std::string ePart = t2.substr(0, e);
    const std::string fPart = e == std::string::npos ? std::string() : t2.substr(e + 1);
    // The subtractive position and its sum fill the last two columns. The k-th one is appended to
    // the k-th additive row, otherwise to a row with four empty fields.
    const std::string piece = dPart + fPart + "=" + ePart + "\\";
    if (k < objects.size())
      objects[k] += piece;
    else
      objects.push_back("\\\\\\\\" + piece);
    ++k;
  }
  rows.insert(rows.end(), objects.begin(), objects.end());
  // "9999" closes the part; TypeCPage draws a rule for it instead of text.
  rows.push_back("9999");
}

}  // namespace

// Group 100 covers codes 101…108. A heading must start with the code and contain "↓". The
// following lines must start with the group's digit ('1') and have no "↓".
std::vector<std::string> TypeCRows(const std::vector<std::string>& lines, int32_t group) {
  std::vector<std::string> rows;
  const char digit = static_cast<char>('0' + group / 100);
  for (int32_t c = group + 1; c <= group + 8; ++c) {
    const std::string code = std::to_string(c);
    // Each "↓" heading of the code with the lines after it, up to another
    // part group or the next heading: a part of its own.
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].compare(0, 3, code) != 0 || !Has(lines[i], "↓")) continue;
      std::vector<std::string> picked{lines[i]};
      for (size_t j = i + 1; j < lines.size(); ++j) {
        const std::string& l = lines[j];
        if (l.empty() || l[0] != digit || Has(l, "↓")) break;
        picked.push_back(l);
      }
      PartRows(picked, rows);
    }
  }
  return rows;
}

FiniSheetPage TypeCPage(const TakeoffFloor& f, int32_t room, int32_t page, int32_t W, int32_t H, int32_t m) {
  FiniSheetPage p;
  const double rowH = SheetRound(static_cast<double>(H) / (kSheetRows - m));
  const int32_t top = SheetRound(m * rowH), foot = SheetRound(rowH * (kSheetRows - m - 1));
  // The views take the left 30 %, and the tables split the rest in half. With W 1000: xd 300, G
  // 350, xI 650.
  const int32_t xd = SheetRound(W / 3.3333333), G = (W - xd) / 2, xI = xd + G;
  auto line = [&p](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { p.Lines.push_back({x1, y1, x2, y2}); };
  auto rowY = [&](double r) { return SheetRound(top + rowH * r); };

  // The two views of the room, side by side with the tables.
  const std::vector<std::string> none;
  // A room without formula lines gives empty tables and views drawn from no lines.
  const std::vector<std::string>& lines =
      room >= 0 && static_cast<size_t>(room) < f.FormulaLines.size() ? f.FormulaLines[static_cast<size_t>(room)] : none;
  if (f.Plan && room >= 0 && static_cast<size_t>(room) < f.Rooms.size()) {
    const CpxRoom& r = f.Rooms[static_cast<size_t>(room)];
    const std::vector<CpxRoomLine> all = ReadRoomList<CpxRoomLine>(*f.Plan, kFiniRoomLines);
    float minX = 9999, minY = 9999, maxX = -9999, maxY = -9999;
    const int32_t n = static_cast<int32_t>(all.size());
    for (int32_t k = std::clamp(r.Lines.First, 0, n); k < std::clamp(r.Lines.End, 0, n); ++k) {
      const CpxRoomLine& l = all[static_cast<size_t>(k)];
      minX = std::min(minX, l.X1), maxX = std::max(maxX, l.X1), minY = std::min(minY, l.Y1), maxY = std::max(maxY, l.Y1);
    }
    // minX stays above maxX only when the room has no lines, and then no views are drawn.
    if (minX <= maxX) {
      minX -= 1.1f, minY -= 1.1f, maxX += 1.1f, maxY += 1.1f;
      const double spanX = (static_cast<double>(maxX) - minX) * 1000, spanY = (static_cast<double>(maxY) - minY) * 1000;
      const int32_t cw = SheetRound(W / 3.3333333) - 20, u = SheetRound((H / kSheetRows) * m);
      const int32_t vh = SheetRound(H / 2.0) - 20 - u;
      const double s = std::min(cw / spanX, vh / spanY);
      // Both views share one scale, fitted to the padded outline in a box of the left column's
      // width and half the page's height, less the margin rows.
      BasisView upper{s, SheetRound(-1000.0 * minX * s) + cw / 2 - SheetRound(spanX * s / 2),
                      SheetRound(minY * s * 1000) + vh + u};
      BasisView lower = upper;
      // The lower view is the same drawing moved half a page down.
      lower.OriginY = upper.OriginY + H / 2;
      DrawBasisViews(*f.Plan, room, lines, page == 1 ? 200 : 300, upper, lower, kSheetStyle, p, p);
    }
  }

  // The frame.
  line(0, top, W, top);
  line(W, top, W, H);
  line(W, H, 0, H);
  line(0, H, 0, top);
  line(xd, top, xd, H);
  line(0, top + SheetRound((H - top) / 2.0), xd, top + SheetRound((H - top) / 2.0));
  line(xd, top + static_cast<int32_t>(rowH), W, top + static_cast<int32_t>(rowH));
  line(xd, rowY(2), W, rowY(2));
  line(xd, foot, W, foot);
  line(xI, top, xI, foot);
  p.Texts.push_back({xd + 4, top + 2, page == 1 ? "床部" : "巾木部", true});
  p.Texts.push_back({xI + 4, top + 2, page == 1 ? "天井部" : "壁部", true});
  // Widths in tenths of G. The first five add to 7.5, so the last column, 減算部, gets the remaining
  // 2.5.
  const double steps[] = {1.3, 1.3, 1.2, 2.5, 1.2, 2.5};
  const char* titles[] = {"部位", "結果", "位置", "加算部", "位置", "減算部"};
  auto columns = [&](int32_t x0) {
    std::vector<int32_t> out{x0};
    for (int k = 0; k < 5; ++k) out.push_back(out.back() + SheetRound(steps[k] * G / 10));
    return out;
  };
  for (int32_t x0 : {xd, xI}) {
    const std::vector<int32_t> cols = columns(x0);
    for (int k = 0; k < 6; ++k) p.Texts.push_back({cols[static_cast<size_t>(k)] + 4, rowY(1) + 2, titles[k], false});
  }
  // The rows of a group in a half, from row r on; the number of rows.
  auto table = [&](int32_t x0, int32_t group, int32_t r) {
    const std::vector<int32_t> cols = columns(x0);
    const std::vector<std::string> rows = TypeCRows(lines, group);
    for (const std::string& row : rows) {
      if (row == "9999") {
        line(x0, rowY(r), x0 + G, rowY(r));
        continue;
      }
      const std::vector<std::string> fields = SplitFields(row);
      for (size_t k = 0; k < 6 && k < fields.size(); ++k) {
        // Empty fields and "0" are not printed.
        if (fields[k].empty() || fields[k] == "0") continue;
        p.Texts.push_back({cols[k] + 4, rowY(r) + 2, fields[k], false});
        // A field with "[" is a part heading; a rule under it runs from the second column to the
        // table's right edge.
        if (Has(fields[k], "[")) line(x0 + SheetRound(1.3 * G / 10), rowY(r + 1), x0 + G, rowY(r + 1));
      }
      ++r;
    }
    return static_cast<int32_t>(rows.size());
  };
  // Both tables start at row 2. n counts the floor table's rows and separators, so the corner
  // table's title sits at row n + 2 and its rows start one below.
  const int32_t n = table(xd, page == 1 ? 100 : 400, 2);
  table(xI, page == 1 ? 200 : 300, 2);
  if (page == 1) {
    const int32_t k = n + 2;
    line(xd, rowY(k), xI, rowY(k));
    line(xd, rowY(k + 1), xI, rowY(k + 1));
    p.Texts.push_back({xd + 4, rowY(k) + 2, "出隅・入隅部", true});
    table(xd, 500, k + 1);
  }
  p.Texts.push_back({xd + 4, SheetRound(rowH * (kSheetRows - m - 1) + 4), SheetIdentLine(f, room, " TypeC-", page,
                     page == 1 ? "［床・天井・出入隅］基数量根拠図＋式" : "［巾木・壁］基数量根拠図＋式"), true});
  return p;
}

}  // namespace vorb
