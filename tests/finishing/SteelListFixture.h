// A project for the steel and material list: three floor entries (基礎, 1F,
// 2F) with columns C1 and C2 on floor entries 2 and 3 and girders of every
// naming on each floor.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/Files.h"
#include "lists/LstFiles.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {

// Floor entry 1 gets three girder names and every other floor the same nine; the vectors are
// function statics, so the references returned stay valid.
inline const std::vector<std::string>& SteelFixtureGirders(int32_t floor) {
  static const std::vector<std::string> foundation{"FG1", "FB1", "fcg1"};
  static const std::vector<std::string> upper{"FCG1", "fcg2", "FCB1", "CG1", "CB1", "G1", "FG2", "FB2", "B1"};
  return floor == 1 ? foundation : upper;
}

// The header counts for floor entries 1 to 3 are set as records are appended to one column stream
// and one girder stream, so each floor's records follow the previous floor's.
inline void WriteSteelMemberLists(const std::filesystem::path& work) {
  SecNumLstHeader h;
  std::vector<uint8_t> cols, girders;
  for (int32_t f = 1; f <= 3; ++f) {
    // Floor entry 1 gets no columns, and its ColumnCount slot keeps the header's default.
    if (f >= 2) {
      h.ColumnCount[static_cast<size_t>(f)] = 2;
      for (const char* n : {"C1", "C2"}) {
        ColumnLstRec c;
        c.Name = n;
        c.ShapeType = 1;
        c.SizeX = 0.6f;
        // C1 is 0.6 × 0.6 and C2 is 0.6 × 0.7.
        c.SizeY = n[1] == '1' ? 0.6f : 0.7f;
        const auto b = EncodeRecord(c);
        cols.insert(cols.end(), b.begin(), b.end());
      }
    }
    h.GirderCount[static_cast<size_t>(f)] = static_cast<int32_t>(SteelFixtureGirders(f).size());
    for (const std::string& n : SteelFixtureGirders(f)) {
      GirderLstRec g;
      g.Name = n;
      g.WidthB = 0.4f;
      g.DepthB = 0.8f;
      const auto b = EncodeRecord(g);
      girders.insert(girders.end(), b.begin(), b.end());
    }
  }
  WriteFileAtomic(work / kSecNumLstFile, EncodeRecord(h));
  WriteFileAtomic(work / kColumnLstFile, cols);
  WriteFileAtomic(work / kGirderLstFile, girders);
}

struct SteelProject {
  TempHome home;
  ScriptedUserIO io;
  // This relies on home being declared first, since members are initialised in declaration order.
  std::filesystem::path work = home.Sub("Tmp");
  SteelProject() { WriteSteelMemberLists(work); }
};

}  // namespace vorb::test
