// A project for the take-off tests: a program folder and a project folder
// with its work folder "Tmp", the take-off data pointed at them, and
// helpers that build record files byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/Cp932.h"
#include "support/ScriptedUserIO.h"
#include "support/StringBytes.h"
#include "support/TempHome.h"
#include "takeoff/data/CfData.h"

namespace vorb::test {

// count, then the records.
inline std::string Counted(int32_t count, const std::string& records) {
  std::string s(4, '\0');
  PutI32(s, 0, count);
  return s + records;
}

// Every file of a folder by name, with its bytes.
inline std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) out[e.path().filename().string()] = ReadBytes(e.path());
  return out;
}

// A registered underlay image: scale 0.05 px/mm, the floor entry, slab
// 0.15 m, its core lines kept under its own name; and that core-line set.
inline CfUnderlayRec RegisteredUnderlay(const std::string& name, int32_t floor) {
  CfUnderlayRec u;
  u.SetStr(0, 63, name);
  u.SetF32(64, 0.05f);
  u.SetI32(68, floor);
  u.SetF32(72, 0.15f);
  u.SetStr(76, 63, name);
  return u;
}
inline CfCoreLineSetRec CoreLineSetOf(const std::string& underlay) {
  CfCoreLineSetRec set;
  set.SetI32(12, 1);
  set.SetStr(16, 63, underlay);
  return set;
}

// Adds a room (tab kind, multiplier, underlay) with its core over the
// given item rows.
inline void AddRoom(TComplexFormulaData& d, const std::string& name, int32_t tab, int32_t mul,
                    const std::string& underlay, const std::vector<CfItemRec>& rows) {
  CfRoomRec r;
  r.SetI32(20, tab);
  r.SetStr(28, 100, name);
  r.SetI32(140, mul);
  r.SetStr(448, 63, underlay);
  d.CfRooms.push_back(r);
  CfRoomCoreRec c;
  c.SetI32(120, static_cast<int32_t>(d.CfRoomItems.size()));
  d.CfRoomItems.insert(d.CfRoomItems.end(), rows.begin(), rows.end());
  c.SetI32(124, static_cast<int32_t>(d.CfRoomItems.size()));
  d.CfRoomCores.push_back(c);
}

struct TakeoffFixture : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  TComplexFormulaData d;
  fs::path project, work, share;
  void SetUp() override {
    share = home.Sub("prog");
    project = home.Sub("proj");
    work = home.Sub("proj/Tmp");
    SetTakeoffFolders(d, work, share);
  }
  // A record of size bytes, zero but for a short string at off.
  static std::string RecWithText(size_t size, size_t off, const std::string& utf8) {
    std::string r(size, '\0');
    PutStr(r, off, ToCp932(utf8));
    return r;
  }
};

}  // namespace vorb::test
