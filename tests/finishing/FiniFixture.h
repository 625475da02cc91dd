// Small synthetic floors for the finishing engine: floor entry 2 of a
// two-entry plan with walls and columns as the plan editor holds them
// (counter-clockwise outlines, a vertex inserted where another member
// meets a face), rooms made by pointing into them, and the scripted
// answers and kept messages of the user interaction.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "finishing/FiniEngine.h"
#include "plan/rooms/PlanRooms.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {

using Pts = std::vector<std::pair<float, float>>;

inline int32_t AddMember(PlanFloor& f, int32_t kind, const std::string& name, const Pts& pts) {
  CpxPlanObject o;
  o.Kind = kind;
  o.Name = name;
  o.OutlineFirst = static_cast<int32_t>(f.OutlineVertices.size());
  for (const auto& [x, y] : pts) {
    CpxOutlineVertex v;
    v.X = x;
    v.Y = y;
    f.OutlineVertices.push_back(v);
  }
  o.OutlineEnd = static_cast<int32_t>(f.OutlineVertices.size());
  f.PlanObjects.push_back(o);
  return static_cast<int32_t>(f.PlanObjects.size()) - 1;
}

// A free column of w × d centred at (cx, cy).
inline int32_t AddColumn(PlanFloor& f, float cx, float cy, float w, float d, const std::string& name = "C1") {
  return AddMember(f, 1, name,
                   {{cx - w / 2, cy - d / 2}, {cx + w / 2, cy - d / 2}, {cx + w / 2, cy + d / 2}, {cx - w / 2, cy + d / 2}});
}

// Walls 0.2 thick round the room (0, 0)–(5, 4): bottom, left, right and
// top; extra points inserted on the bottom and top faces (ascending x)
// where partitions meet them.
inline std::array<int32_t, 4> FourWallsOn(PlanFloor& f, const std::vector<float>& bottomJoints = {},
                                          const std::vector<float>& topJoints = {}) {
  const float t = 0.2f, W = 5, H = 4;
  Pts b{{-t, -t}, {W + t, -t}, {W + t, 0}, {W, 0}};
  for (auto it = bottomJoints.rbegin(); it != bottomJoints.rend(); ++it) b.push_back({*it, 0});
  b.push_back({0, 0});
  b.push_back({-t, 0});
  std::array<int32_t, 4> w{};
  w[0] = AddMember(f, 5, "W1", b);
  w[1] = AddMember(f, 5, "W1", {{-t, 0}, {0, 0}, {0, H}, {-t, H}});
  w[2] = AddMember(f, 5, "W1", {{W, 0}, {W + t, 0}, {W + t, H}, {W, H}});
  Pts tp{{-t, H}, {0, H}};
  for (float x : topJoints) tp.push_back({x, H});
  for (const auto& p : Pts{{W, H}, {W + t, H}, {W + t, H + t}, {-t, H + t}}) tp.push_back(p);
  w[3] = AddMember(f, 5, "W1", tp);
  return w;
}

// Walls 0.2 thick round the L-shaped space (0, 0)–(6, 0)–(6, 3)–(3, 3)–
// (3, 6)–(0, 6), each wall's outline counter-clockwise.
inline void LWallsOn(PlanFloor& f) {
  const float t = 0.2f;
  AddMember(f, 5, "W1", {{-t, -t}, {6 + t, -t}, {6 + t, 0}, {6, 0}, {0, 0}, {-t, 0}});
  AddMember(f, 5, "W1", {{6, 0}, {6 + t, 0}, {6 + t, 3}, {6, 3}});
  AddMember(f, 5, "W1", {{3, 3}, {6, 3}, {6 + t, 3}, {6 + t, 3 + t}, {3 + t, 3 + t}, {3, 3 + t}});
  AddMember(f, 5, "W1", {{3, 3 + t}, {3 + t, 3 + t}, {3 + t, 6}, {3, 6}});
  AddMember(f, 5, "W1", {{-t, 6}, {0, 6}, {3, 6}, {3 + t, 6}, {3 + t, 6 + t}, {-t, 6 + t}});
  AddMember(f, 5, "W1", {{-t, 0}, {0, 0}, {0, 6}, {-t, 6}});
}

// Walls 0.2 thick round the U-shaped space (0, 0)–(9, 0)–(9, 6)–(6, 6)–
// (6, 3)–(3, 3)–(3, 6)–(0, 6), each wall's outline counter-clockwise.
inline void UWallsOn(PlanFloor& f) {
  const float t = 0.2f;
  AddMember(f, 5, "W1", {{-t, -t}, {9 + t, -t}, {9 + t, 0}, {9, 0}, {0, 0}, {-t, 0}});
  AddMember(f, 5, "W1", {{9, 0}, {9 + t, 0}, {9 + t, 6}, {9, 6}});
  AddMember(f, 5, "W1", {{6 - t, 6}, {6, 6}, {9, 6}, {9 + t, 6}, {9 + t, 6 + t}, {6 - t, 6 + t}});
  AddMember(f, 5, "W1", {{6 - t, 3 + t}, {6, 3 + t}, {6, 6}, {6 - t, 6}});
  AddMember(f, 5, "W1", {{3, 3}, {6, 3}, {6, 3 + t}, {6 - t, 3 + t}, {3 + t, 3 + t}, {3, 3 + t}});
  AddMember(f, 5, "W1", {{3, 3 + t}, {3 + t, 3 + t}, {3 + t, 6}, {3, 6}});
  AddMember(f, 5, "W1", {{-t, 6}, {0, 6}, {3, 6}, {3 + t, 6}, {3 + t, 6 + t}, {-t, 6 + t}});
  AddMember(f, 5, "W1", {{-t, 0}, {0, 0}, {0, 6}, {-t, 6}});
}

struct FiniFloor {
  TempHome home;
  ScriptedUserIO io;
  PlanModel m;
  FinishResults results;
  FiniPanelState state;
  FiniEngine engine;
  // The four walls of the 5.00 × 4.00 m room: bottom, left, right, top.
  int32_t bottom = 0, left = 0, right = 0, top = 0;

  FiniFloor() {
    ResetPlanModel(m, home.Sub("Tmp"), 2);
    m.CurFloor = 2;
    m.PlanWorkMode = 20;
    m.PlanFiniSubMode = 0;
  }
  PlanFloor& F() { return m.Cur(); }
  FiniContext C() { return {m, results, state}; }

  // The walls round the room (0, 0)–(5, 4), see FourWallsOn.
  void FourWalls(const std::vector<float>& bottomJoints = {}, const std::vector<float>& topJoints = {}) {
    const auto w = FourWallsOn(F(), bottomJoints, topJoints);
    bottom = w[0], left = w[1], right = w[2], top = w[3];
  }

  FiniRun Move(float x, float y) {
    FiniContext c = C();
    return engine.FiniMouseMove(c, x, y);
  }
  FiniClickOutcome Click(float x, float y, FiniClick click = {}) {
    FiniContext c = C();
    click.X = x;
    click.Y = y;
    return engine.FiniMouseUp(c, click);
  }
  // Points into the space at (x, y) and clicks there: the room made (9999 none).
  int32_t MakeRoom(float x, float y, FiniClick click = {}) {
    Move(x, y);
    click.Listed = static_cast<int32_t>(Rooms().size());
    return Click(x, y, click).Room;
  }
  std::vector<CpxRoom> Rooms() const { return ReadRoomList<CpxRoom>(m.Floor(2), kFiniRooms); }
  std::vector<CpxRoomLine> Lines() const { return ReadRoomList<CpxRoomLine>(m.Floor(2), kFiniRoomLines); }
  std::vector<RoomPartRec> Columns() const { return ReadRoomList<RoomPartRec>(m.Floor(2), kFiniRoomColumns); }
  std::vector<RoomPartRec> Beams() const { return ReadRoomList<RoomPartRec>(m.Floor(2), kFiniRoomBeams); }
  std::vector<CpxRoomOpening> Openings() const {
    return ReadRoomList<CpxRoomOpening>(m.Floor(2), kFiniRoomOpenings);
  }
  // The room's outline start points.
  Pts Outline(int32_t room) const {
    const CpxRoom r = Rooms().at(static_cast<size_t>(room));
    const auto lines = Lines();
    Pts out;
    for (int32_t k = r.Lines.First; k < r.Lines.End; ++k)
      out.push_back({lines[static_cast<size_t>(k)].X1, lines[static_cast<size_t>(k)].Y1});
    return out;
  }
};

// An engine whose result step makes one row per room, as the results of a
// calculated room do, and which keeps the rooms whose results were shown.
class ResultEngine : public FiniEngine {
 public:
  std::vector<int32_t> Shown;
  FiniRun ShowRoomResult(FiniContext&, int32_t room) override {
    Shown.push_back(room);
    return FiniRun::Done;
  }

 protected:
  bool CollectRoomFormulaResults(FiniContext& c, int32_t room) override {
    FiniResultRow row;
    row.SetRoom(room);
    c.Results.Results.push_back(row);
    return true;
  }
};

inline bool Same(const std::pair<float, float>& a, const std::pair<float, float>& b) {
  return std::fabs(a.first - b.first) < 0.0005f && std::fabs(a.second - b.second) < 0.0005f;
}

// The exterior faces' step builds a zone's perimeter line; here the 5 × 4
// rectangle from the origin stands for it.
class RectanglePerimeterEngine : public FiniEngine {
 public:
  FiniRun BuildOuterFaceOffsetLine(PlanModel& m, int32_t, int32_t) override {
    for (auto [x, y] : Pts{{0, 0}, {5, 0}, {5, 4}, {0, 4}}) {
      CpxRoomLine l;
      l.X1 = x, l.Y1 = y;
      m.Cur().RoomEdit.Lines.push_back(l);
    }
    return FiniRun::Done;
  }
};

}  // namespace vorb::test
