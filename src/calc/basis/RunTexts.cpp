#include "calc/basis/RunTexts.h"

namespace vorb {

namespace {

// Texts remembered per kind of conversion before the memory starts afresh
// (a run's formulas with Japanese in them would otherwise pile up).
constexpr size_t kRemembered = 20000;

}  // namespace

RunTexts::Map& RunTexts::Remembered(Map& m) {
  if (m.size() >= kRemembered) m.clear();
  return m;
}

const std::string& RunTexts::Converted(const std::string& utf8) {
  auto it = cp932_.find(utf8);
  if (it == cp932_.end()) it = Remembered(cp932_).emplace(utf8, ToCp932(utf8)).first;
  return it->second;
}

std::string_view RunTexts::Cp932(const std::string& utf8) {
  if (IsAsciiText(utf8)) return utf8;
  return Converted(utf8);
}

std::string_view RunTexts::JapaneseField(const std::string& utf8, size_t maxBytes) {
  const std::string_view s = Converted(utf8);
  return s.substr(0, Cp932SafeCut(s, maxBytes));
}

std::string_view RunTexts::JapaneseCut(const std::string& utf8, size_t maxBytes) {
  Map* m = nullptr;
  for (auto& [cap, map] : cuts_)
    if (cap == maxBytes) m = &map;
  if (!m) m = &cuts_.emplace_back(maxBytes, Map{}).second;
  auto it = m->find(utf8);
  if (it == m->end()) it = Remembered(*m).emplace(utf8, CutToBytes(utf8, maxBytes)).first;
  return it->second;
}

RunTexts& ThreadRunTexts() {
  thread_local RunTexts texts;
  return texts;
}

}  // namespace vorb
