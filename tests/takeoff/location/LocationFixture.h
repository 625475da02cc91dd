// Small core-line sets for the location tests: walls drawn as core lines
// (name "kind/thickness/", top height), the editor of a room on a tab,
// and the lines and frame a build leaves.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "../quantities/MeasureFixture.h"
#include "takeoff/location/CfLocation.h"

namespace vorb::test {

struct LocationFixture : MeasureFixture {
  // The edited room's name (a room without one is not recalculated).
  std::string roomName = "事務室";

  void SetUp() override {
    MeasureFixture::SetUp();
    Fresh();
  }
  // Each case of a table starts afresh.
  void Reset() {
    d = TComplexFormulaData{};
    SetTakeoffFolders(d, work, share);
    e = CfEditor{};
    w = CfGeoWork{};
    io.shown.clear();
    Fresh();
  }
  void Fresh() {
    e.Room.room.SetF32(kRoomCeilingHeight, 2.4f);
    e.Room.room.SetStr(28, 100, roomName);
    e.RoomEditState = 2;
  }

  // A core line with its top height (m) and the exterior kind it was
  // drawn with.
  CfCoreLineRec& Core(float x1, float y1, float x2, float y2, const std::string& name, float top = 3.0f,
                      int32_t frameKind = 0) {
    CfCoreLineRec c;
    c.Set(x1, y1, x2, y2);
    c.SetName(name);
    c.SetEndHeight(top);
    c.SetI32(68, frameKind);
    e.CfCurCoreLines.push_back(c);
    return e.CfCurCoreLines.back();
  }
  // Walls round the points, wall i named names[i % size].
  void Walls(const std::vector<GeoPoint>& pts, const std::vector<std::string>& names, float top = 3.0f,
             int32_t frameKind = 0) {
    for (size_t i = 0; i < pts.size(); ++i) {
      const GeoPoint a = pts[i], b = pts[(i + 1) % pts.size()];
      Core(a.x, a.y, b.x, b.y, names[i % names.size()], top, frameKind);
    }
  }
  void CoreBox(float wdt, float hgt, const std::vector<std::string>& names, float top = 3.0f, int32_t frameKind = 0) {
    Walls({{0, 0}, {wdt, 0}, {wdt, hgt}, {0, hgt}}, names, top, frameKind);
  }

  // The walk alone: the first insulation pass stops before the wall lines.
  void WalkOnly(float x, float y) {
    e.InsulationPass = 1;
    BuildLocationFromCoreLines(d, e, w, x, y);
    e.InsulationPass = 0;
  }

  std::vector<std::string> LineNames(int kind = CfRoomRecords::kLines) {
    std::vector<std::string> out;
    for (const auto& l : Lines(kind)) out.push_back(l.KindName());
    return out;
  }
  std::vector<std::string> CoreNames() const {
    std::vector<std::string> out;
    for (const auto& c : e.CfCurCoreLines) out.push_back(c.Name());
    return out;
  }
  // Twice the signed area of a chain of edges (positive counter-clockwise).
  static double Turning(const std::vector<CfSegRec>& edges) {
    double s = 0;
    for (const auto& r : edges) s += static_cast<double>(r.X1()) * r.Y2() - static_cast<double>(r.X2()) * r.Y1();
    return s;
  }
};

}  // namespace vorb::test
