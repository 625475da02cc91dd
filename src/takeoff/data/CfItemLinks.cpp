/*
 * Turns the range text in an item row's field at 852 into 0-based lines, and builds the row's link
 * text from that range and the nearest earlier small-part row of the same part.
 * ParseItemLineRanges writes that link into each row that has one and leaves the other rows
 * untouched.
 */
#include "takeoff/data/CfItemLinks.h"

#include "common/Numerics.h"
#include "shell/Global.h"

namespace vorb {

namespace {

bool ToLine(const std::string& text, int32_t& line) {
  int32_t n = 0;
  if (!TryTextToInt(text, n) || n < -kRoundI32Limit || n > kRoundI32Limit) return false;
  line = n - 1;
  return true;
}

}  // namespace

std::optional<ItemLineRange> ParseItemLineRange(const std::string& text) {
  if (text.empty() || text == ".") return std::nullopt;
  ItemLineRange r;
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    // 9999 stands for the block's end, which ItemLineRangeLink resolves.
    if (text == "A" || text == "a") return ItemLineRange{0, 9999};
    if (!ToLine(text, r.From)) return std::nullopt;
    r.To = r.From;
    return r;
  }
  if (dash + 1 == text.size()) return std::nullopt;
  if (dash == 0) r.From = 0;
  else if (!ToLine(text.substr(0, dash), r.From)) return std::nullopt;
  if (!ToLine(text.substr(dash + 1), r.To)) return std::nullopt;
  return r;
}

std::optional<std::string> ItemLineRangeLink(const std::vector<CfItemRec>& rows, size_t r) {
  if (r >= rows.size()) return std::nullopt;
  const CfItemRec& row = rows[r];
  std::optional<ItemLineRange> range = ParseItemLineRange(row.Str(kItemLineRangeOffset, 100));
  if (!range) return std::nullopt;
  const int32_t part = row.Code() / 100;
  size_t head = r;
  // head-- tests and then steps back; when no row matches it wraps past zero, and the next check
  // catches that.
  while (head-- > 0)
    if (rows[head].Code() / 100 == part && rows[head].Name().find('*') != std::string::npos) break;
  if (head == static_cast<size_t>(-1)) return std::nullopt;
  if (range->To == 9999) {
    for (size_t k = head + 1; k < rows.size(); ++k)
      if (rows[k].Name() == "↑") {
        // Example: head at 5, "↑" at 9, From 0: To = 0 + 3 - 1 = 2.
        range->To = range->From + static_cast<int32_t>(k - head - 1) - 1;
        break;
      }
  }
  const float q = row.Quantity();
  const std::string value = q >= 0 ? "-" + FormatUp2(q) : "+" + FormatUp2(-q);
  return rows[head].Name() + "_" + std::to_string(range->From) + "-" + std::to_string(range->To) + "_" + value +
         "\\";
}

void ParseItemLineRanges(std::vector<CfItemRec>& rows) {
  for (size_t r = 0; r < rows.size(); ++r)
    if (std::optional<std::string> link = ItemLineRangeLink(rows, r))
      rows[r].SetStr(kItemLinkOffset, kItemLinkChars, *link);
}

}  // namespace vorb
