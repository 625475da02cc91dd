/*
 * Reads a typed steel size into its type, its sizes in metres and its plates: ReadSteelSize takes
 * the type digit and the values that type needs, then MakePlates lays the plates as centre lines
 * round the origin.
 */
#include "finishing/steel/SteelSizeEntry.h"

#include "common/Numerics.h"

namespace vorb {

namespace {

void MakePlates(SteelSize& s) {
  const float a = s.A / 2, b = s.B / 2;
  auto add = [&](float x1, float y1, float x2, float y2, float t) { s.Plates.push_back({x1, y1, x2, y2, t}); };
  switch (s.Type) {
    case 1:
      add(-b, a, -b, -a, s.T1);
      add(-b, -a, b, -a, s.T2);
      break;
    case 2:
      add(-b, a, -b, -a, s.T1);
      for (float k : {1.0f, -1.0f}) add(-b, k * a, b, k * a, s.T2);
      for (float k : {1.0f, -1.0f}) add(b, k * a, b, k * (a - s.C), s.T1);
      break;
    case 3:
      add(-b, a, -b, -a, s.T1);
      for (float k : {1.0f, -1.0f}) add(-b, k * a, b, k * a, s.T2);
      break;
    case 4:
      for (float k : {1.0f, -1.0f}) add(-b, k * a, b, k * a, s.T2);
      add(0, a, 0, -a, s.T1);
      break;
    case 5:
      for (float k : {1.0f, -1.0f}) add(k * b, a, k * b, -a, s.T1);
      for (float k : {1.0f, -1.0f}) add(-b, k * a, b, k * a, s.T1);
      break;
    case 7:
      add(0, a, 0, -a, s.T2);
      add(-b, a, b, a, s.T1);
      break;
    case 8:
      add(0, a, 0, -a, s.T1);
      add(-b, 0, b, 0, s.T2);
      break;
    default: break;
  }
}

}  // namespace

SteelSize ReadSteelSize(const std::string& typed) {
  SteelSize s;
  // The added star ends the last value like all the others, so every value can be cut at a star.
  std::string text = typed + "*";
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    s.Error = kSteelSizeHelp;
    return s;
  }
  if (text[0] < '0' || text[0] > '9') {
    s.Error = NotRealMessage(text.substr(0, 1));
    return s;
  }
  // Only the first character gives the type; any further text up to the dash is skipped.
  s.Type = text[0] - '0';
  text.erase(0, dash + 1);
  std::vector<float*> wanted{&s.A};
  if (s.Type != 6) wanted.push_back(&s.B);
  if (s.Type == 2) wanted.push_back(&s.C);
  wanted.push_back(&s.T1);
  if (s.Type != 5 && s.Type != 6) wanted.push_back(&s.T2);
  // When the values run out, the cell is empty and its number message is returned.
  for (float* v : wanted) {
    const size_t star = text.find('*');
    const std::string cell = text.substr(0, star);
    double mm = 0;
    if (star == std::string::npos || !TryTextToReal(cell, mm)) {
      s.Error = NotRealMessage(cell);
      return s;
    }
    *v = static_cast<float>(mm / 1000.0);
    text.erase(0, star + 1);
  }
  if (s.Type == 6) s.Notice = kSteelPipeMessage;
  MakePlates(s);
  return s;
}

}  // namespace vorb
