/*
 * Keeps the condition as one line of a text file in the work folder. ConditionLine writes fourteen
 * slash-terminated segments, each pairing a value with a tag, and ParseConditionLine reads them
 * back by position. LoadACCondition reads the first line, writing the defaults out when no line is
 * read. It then parses that line and resets the curtain word list. SaveACCondition writes the line
 * back in CP932 with CRLF.
 */
#include "takeoff/data/CfCondition.h"

#include <optional>
#include <vector>

#include "common/Numerics.h"

namespace vorb {

namespace {

constexpr const char* kConditionFile = "FiniACCondition.txt";

std::string YesNo(bool v) { return v ? "yes" : "no"; }

// Gives the text before the first underscore, or the whole text when there is none.
std::string BeforeUnderscore(const std::string& s) { return s.substr(0, s.find('_')); }

// Leaves v untouched when the text is not an integer, so the field keeps its earlier value.
void ReadInt(const std::string& text, int32_t& v) {
  int32_t n = 0;
  if (TryTextToInt(text, n)) v = n;
}

}  // namespace

std::string ConditionLine(const CfCondition& c) {
  // The segment order is the file format: segment 0 holds both EDL texts split by backslashes,
  // segment 2 puts its tag before the number, and every other segment puts the value first.
  return c.EdlA + "\\" + c.EdlB + "\\_EDL/" + YesNo(c.MouldingDeduct) + "_MDL/" + "ml_" + std::to_string(c.Tag) + "/" +
         YesNo(c.CrossBeams) + "_Bm/" + YesNo(c.ShiftDeletes) + "_wlalgn/" + c.FittingReach + "_FXNWL/" +
         YesNo(c.DropOriginal) + "_LINC/" + std::to_string(c.GroupLines) + "_PRIG/" + std::to_string(c.WallHeightBy) +
         "_OFWH/" + std::to_string(c.AreaMethod) + "_SQHRN/" + c.CurtainPlus + "_CPLS/" + c.FittingMin + "_FXMIN/" +
         c.BeamMin + "_BMMIN/" + c.SplitRatio + "_VHRATIO/";
}

CfCondition ParseConditionLine(const std::string& line) {
  // The values a segment takes when the line ends before it.
  CfCondition c;
  c.MouldingDeduct = false;
  c.CrossBeams = true;
  c.ShiftDeletes = true;
  c.DropOriginal = false;
  c.GroupLines = 1;
  c.SplitRatio = "10";
  std::vector<std::string> seg;
  std::string rest = line;
  // Only text followed by a slash becomes a segment, at most 14 of them; for a\b\_EDL/yes_MDL only
  // the first segment is taken, and MouldingDeduct stays false.
  for (size_t slash; seg.size() < 14 && (slash = rest.find('/')) != std::string::npos;) {
    seg.push_back(rest.substr(0, slash));
    rest = rest.substr(slash + 1);
  }
  auto has = [&](size_t i) { return seg.size() > i; };
  if (has(0)) {
    const std::string& s = seg[0];
    // EdlA is the text before the first backslash and EdlB the text between the first and second;
    // with no backslash EdlB is empty.
    size_t first = s.find('\\');
    c.EdlA = s.substr(0, first);
    if (first == std::string::npos) {
      c.EdlB.clear();
    } else {
      size_t second = s.find('\\', first + 1);
      c.EdlB = s.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
  }
  // A segment containing yes anywhere counts as true, and anything else as false.
  auto yes = [](const std::string& s) { return s.find("yes") != std::string::npos; };
  if (has(1)) c.MouldingDeduct = yes(seg[1]);
  if (has(2)) {
    size_t u = seg[2].find('_');
    // Reads the number after the underscore, so ml_7 gives Tag 7.
    if (u != std::string::npos) ReadInt(seg[2].substr(u + 1), c.Tag);
  }
  if (has(4)) c.ShiftDeletes = yes(seg[4]);
  if (has(5)) c.FittingReach = BeforeUnderscore(seg[5]);
  if (has(6)) c.DropOriginal = yes(seg[6]);
  if (has(8)) ReadInt(BeforeUnderscore(seg[8]), c.WallHeightBy);
  if (has(9)) ReadInt(BeforeUnderscore(seg[9]), c.AreaMethod);
  if (has(10)) c.CurtainPlus = BeforeUnderscore(seg[10]);
  if (has(11)) c.FittingMin = BeforeUnderscore(seg[11]);
  if (has(12)) c.BeamMin = BeforeUnderscore(seg[12]);
  if (has(13)) c.SplitRatio = BeforeUnderscore(seg[13]);
  // Segments 4 and 8 are read and overruled: the box stays ticked and the
  // group at wall lines first.
  c.CrossBeams = true;
  c.GroupLines = 1;
  return c;
}

std::string ConditionFileText(const TComplexFormulaData& d) { return ToCp932(ConditionLine(d.Condition)) + "\r\n"; }

void SaveACCondition(const TComplexFormulaData& d) {
  WriteFileAtomic(ResolveNoCase(d.WorkFolder, kConditionFile), ConditionFileText(d));
}

void LoadACCondition(TComplexFormulaData& d) {
  std::optional<std::string> line;
  try {
    line = ReadFirstLine(d.WorkFolder, kConditionFile);
    if (!line) {
      // When no line is read, the default condition is written out, so the file has a line on the
      // next load.
      line = ConditionLine(CfCondition{});
      WriteFileAtomic(ResolveNoCase(d.WorkFolder, kConditionFile), ToCp932(*line) + "\r\n");
    }
  } catch (const FileError& e) {
    ShowError(e.what());
    // If writing the new file failed, the default line already built is kept; either way the
    // parser gets a line.
    if (!line) line = ConditionLine(CfCondition{});
  }
  d.Condition = ParseConditionLine(*line);
  d.CfCurtainWords.clear();
  // Each load resets the curtain words to these four fixed entries.
  for (const char* w : {"カーテン", "ｶｰﾃﾝ", "ブラインド", "ﾌﾞﾗｲﾝﾄﾞ"}) d.CfCurtainWords.push_back(NamedEntry(0, w));
}

}  // namespace vorb
