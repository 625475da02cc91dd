// Small framing-plan floors for the framing tests: an editor on a temporary
// work folder with a floor built from a base grid, and member lists held in
// memory.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Record.h"
#include "framing/FszEditor.h"
#include "framing/FszFiles.h"
#include "framing/GridGeometry.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"

namespace vorb::test {

// An editor of a project with floorCount floor entries, none below ground,
// on floor entry `floor`, whose floor is the base grid of the given spans
// (metres): X lines at the running sums of xs, Y lines of ys.
struct FszFixture : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  FszEditor ed;

  void Make(const std::vector<double>& xs, const std::vector<double>& ys, int32_t floorCount = 3,
            int32_t floor = 2) {
    GridModel g;
    ASSERT_TRUE(BuildBaseGrid(g, static_cast<int32_t>(xs.size()) + 1, static_cast<int32_t>(ys.size()) + 1, xs, ys));
    ed.Project.WorkFolder = home.Path();
    ed.Project.FloorCount = floorCount;
    ed.Project.FloorNames = {"", "基礎"};
    for (int32_t f = 2; f <= floorCount; ++f) ed.Project.FloorNames.push_back(std::to_string(f - 1) + "F");
    ed.Project.StoreyHeight.assign(301, 3.5f);
    ed.CurFloor = floor;
    ed.Grid = g;
    BuildFloorFromGrid(g, ed.Floor);
  }

  // The segment of line l between nodes a and b.
  int32_t SegOf(int32_t l, int32_t a, int32_t b) const {
    const auto& line = ed.Floor.Line[static_cast<size_t>(l)];
    for (size_t s = 0; s < line.size(); ++s)
      if ((line[s].StartPoint == a && line[s].EndPoint == b) || (line[s].StartPoint == b && line[s].EndPoint == a))
        return static_cast<int32_t>(s);
    return -1;
  }
  // The line holding a segment between nodes a and b.
  int32_t LineOf(int32_t a, int32_t b) const {
    for (int32_t l = 0; l < ed.Floor.LineCount(); ++l)
      if (SegOf(l, a, b) >= 0) return l;
    return -1;
  }
  FszGbwRec& Member(int32_t a, int32_t b) {
    const int32_t l = LineOf(a, b);
    return ed.Floor.Gbw(l, SegOf(l, a, b));
  }

  // Member list records held in memory.
  GirderLstRec& AddGirder(int32_t floor, const std::string& name, float width, float depth,
                          const std::string& band = kNunoNone) {
    GirderLstRec g;
    g.Name = name;
    g.WidthA = g.WidthB = g.WidthC = width;
    g.DepthA = g.DepthB = g.DepthC = depth;
    auto& list = ed.Lists.Lst.Girder[static_cast<size_t>(floor)];
    list.push_back(g);
    NunoLstEntry n = NewNunoLstEntry();
    n.Name = band;
    ed.Lists.Lst.Nuno[static_cast<size_t>(floor)].push_back(n);
    return list.back();
  }
  ColumnLstRec& AddColumn(int32_t floor, const std::string& name, float dx, float dy, int32_t shape = 1,
                          float t = 0) {
    ColumnLstRec c;
    c.Name = name;
    c.SizeX = dx;
    c.SizeY = dy;
    c.SizeZ = t;
    c.ShapeType = shape;
    auto& list = ed.Lists.Lst.Column[static_cast<size_t>(floor)];
    list.push_back(c);
    return list.back();
  }
  BColumnLstRec& AddBaseColumn(int32_t floor, const std::string& name, float dx, float dy, int32_t shape = 1,
                               float t = 0) {
    BColumnLstRec c;
    c.Name = name;
    c.SizeX = dx;
    c.SizeY = dy;
    c.SizeZ = t;
    c.ShapeType = shape;
    auto& list = ed.Lists.Lst.BColumn[static_cast<size_t>(floor)];
    list.push_back(c);
    return list.back();
  }
  FootingLstRec& AddFooting(const std::string& name, float a, float b, int32_t shape = 1) {
    FootingLstRec f;
    f.Name = name;
    f.SizeX = a;
    f.SizeY = b;
    f.ShapeType = shape;
    ed.Lists.Lst.Footing.push_back(f);
    return ed.Lists.Lst.Footing.back();
  }
  WallLstRec& AddWall(const std::string& name, float thickness) {
    WallLstRec w;
    w.Name = name;
    w.ThickTop = thickness;
    ed.Lists.Lst.Wall.push_back(w);
    return ed.Lists.Lst.Wall.back();
  }

  std::vector<uint8_t> Bytes(const std::string& name) const {
    auto f = FindNoCase(home.Path(), name);
    if (!f) return {};
    auto b = ReadFileBytes(*f);
    return b ? *b : std::vector<uint8_t>();
  }
};

inline int32_t I32At(const std::vector<uint8_t>& b, size_t off) { return ReadI32At(b, off); }
inline float F32At(const std::vector<uint8_t>& b, size_t off) {
  float f;
  std::memcpy(&f, b.data() + off, 4);
  return f;
}

inline std::string StrOf(const std::vector<uint8_t>& b, size_t off) {
  const size_t len = b[off];
  return FromCp932(std::string_view(reinterpret_cast<const char*>(b.data() + off + 1), len));
}
inline void PutI32At(std::vector<uint8_t>& b, size_t off, int32_t v) { RecordWriter(b).I32(off, v); }

}  // namespace vorb::test
