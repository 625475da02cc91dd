// The room records of the plan editor and the lists of the room being
// edited.
//
// A floor's registered rooms live in its finishing files, held whole in
// PlanFloor::Fini: the rooms ("FiniFormRI", CpxRoom), their outline lines
// ("FiniFormPt"), columns ("FiniFormCL") and beams ("FiniFormGB",
// CpxRoomMember), wall lines ("FiniFormPtWall"), openings ("FiniFormFx"),
// boundary pieces ("FiniFormFl", CpxRoomFaceSeg), wall bodies
// ("FiniFormWall") and centre lines ("FiniFormPtGrd"). Each room holds the
// range (first, end exclusive) of its records in every one of these lists.
// The typed records below read and write those bytes at their offsets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Record.h"

namespace vorb {

// A range of records of a room in one of the floor's lists.
struct RoomRange {
  int32_t First = 0, End = 0;
};

// A room (224 bytes).
struct CpxRoom {
  static constexpr size_t kSize = 224;
  std::array<uint8_t, kSize> Raw{};
  int32_t Mark = 0;         // -1 marked
  int32_t Kind = 0;         // 0 bulk room, 1 individual room
  uint8_t Flag = 0;         // 1 once its parts are registered
  int32_t MasterIndex = 0;  // index of its name in the schedule's rooms, 9999 none
  std::string Name;         // at most 20 bytes
  std::string TypeText;     // "new", "edit" or empty (bulk rooms: the room-type index)
  std::string TypeGroup;    // at most 40 bytes, empty = not grouped
  float SlFl = 0;           // S.L.+F.L., metres
  float Ch = 0;             // ceiling height, metres
  std::array<float, 2> Spare{};
  float SlabLevel = 0;      // slab-level correction, metres
  float UpperSlab = 0;      // upper slab thickness, metres
  RoomRange Lines, DimLines, Columns, Beams, WallLines, Openings, Pieces, CentreLines, Walls;
  std::array<int32_t, 4> Exterior{};  // exterior result words
  int32_t InnerX = 0, InnerY = 0;     // inner point, millimetres
  uint8_t Calculated = 0;             // 1 after its finishing calculation

  static constexpr size_t kTypeGroup = 58;
  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Mark);
    v.I32(4, r.Kind);
    v.U8(8, r.Flag);
    v.I32(12, r.MasterIndex);
    v.Str(16, 20, r.Name);
    v.Str(37, 20, r.TypeText);
    v.Str(kTypeGroup, 40, r.TypeGroup);
    v.F32(100, r.SlFl);
    v.F32(104, r.Ch);
    v.F32(108, r.Spare[0]);
    v.F32(112, r.Spare[1]);
    v.F32(116, r.SlabLevel);
    v.F32(120, r.UpperSlab);
    auto range = [&v](size_t off, auto& g) {
      v.I32(off, g.First);
      v.I32(off + 4, g.End);
    };
    range(124, r.Lines);
    range(132, r.DimLines);
    range(140, r.Columns);
    range(148, r.Beams);
    range(156, r.WallLines);
    range(164, r.Openings);
    range(172, r.Pieces);
    range(180, r.CentreLines);
    range(188, r.Walls);
    for (size_t k = 0; k < 4; ++k) v.I32(196 + 4 * k, r.Exterior[k]);
    v.I32(212, r.InnerX);
    v.I32(216, r.InnerY);
    v.U8(220, r.Calculated);
  }
};
VORB_CHECK_RECORD(CpxRoom);

// A room outline, wall or centre line (92 bytes).
struct CpxRoomLine {
  static constexpr size_t kSize = 92;
  std::array<uint8_t, kSize> Raw{};
  int32_t Flag = 0;       // 1 selected, -1 marked or used by a walk
  int32_t Back = 0;       // element number after registration
  uint8_t ByteFlag = 0;
  int32_t Aux = 0;        // auxiliary index
  int32_t Kind = 0;       // 0 plain line, 1 column face, 5 wall line
  int32_t After = 0;      // wall lines: RC code; -1 a centre line not drawn
  uint8_t New = 0;        // 1 for lines made by input
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // metres
  std::array<int32_t, 5> Attr{};
  float Offset = 0;
  uint8_t OuterFace = 0;  // 1 an exterior line
  std::string WallName;   // at most 20 bytes

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Flag);
    v.I32(4, r.Back);
    v.U8(8, r.ByteFlag);
    v.I32(12, r.Aux);
    v.I32(16, r.Kind);
    v.I32(20, r.After);
    v.U8(24, r.New);
    v.F32(28, r.X1);
    v.F32(32, r.Y1);
    v.F32(36, r.X2);
    v.F32(40, r.Y2);
    for (size_t k = 0; k < 5; ++k) v.I32(44 + 4 * k, r.Attr[k]);
    v.F32(64, r.Offset);
    v.U8(68, r.OuterFace);
    v.Str(69, 20, r.WallName);
  }
};
VORB_CHECK_RECORD(CpxRoomLine);

// A wall body along a room line (76 bytes); corners 0 and 3 on the room
// line, 1 and 2 on the far face.
struct CpxRoomWall {
  static constexpr size_t kSize = 76;
  std::array<uint8_t, kSize> Raw{};
  int32_t Head = 0, State = 0;  // State -1 hides the body
  uint8_t Fill = 0;             // 1 filled
  std::string Name;             // wall kind name, at most 20 bytes
  int32_t WallType = 0;         // 0 RC wall, 1 secondary wall, 9999 virtual, -1 column face
  float Thickness = 0;
  std::array<float, 4> X{}, Y{};

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Head);
    v.I32(4, r.State);
    v.U8(8, r.Fill);
    v.Str(9, 20, r.Name);
    v.I32(32, r.WallType);
    v.F32(36, r.Thickness);
    for (size_t k = 0; k < 4; ++k) {
      v.F32(40 + 4 * k, r.X[k]);
      v.F32(56 + 4 * k, r.Y[k]);
    }
  }
};
VORB_CHECK_RECORD(CpxRoomWall);

// A point of a column or beam outline of a room (52 bytes). The points of
// one column or beam share a chain number: columns count from 1500, beams
// from 2500.
inline constexpr int32_t kFirstColumnChain = 1500, kFirstBeamChain = 2500;
struct CpxRoomMember {
  static constexpr size_t kSize = 52;
  std::array<uint8_t, kSize> Raw{};
  int32_t State = 0, Protrusion = 0, Third = 0, LineLink = 0, Chain = 0, One = 0;
  float X = 0, Y = 0;
  float Depth = 0;
  uint8_t OuterFace = 0;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.State);
    v.I32(4, r.Protrusion);
    v.I32(8, r.Third);
    v.I32(12, r.LineLink);
    v.I32(16, r.Chain);
    v.I32(24, r.One);
    v.F32(28, r.X);
    v.F32(32, r.Y);
    v.F32(44, r.Depth);
    v.U8(48, r.OuterFace);
  }
};
VORB_CHECK_RECORD(CpxRoomMember);

// An opening in a room's wall (48 bytes); corners 2 and 3 on the room line.
struct CpxRoomOpening {
  static constexpr size_t kSize = 48;
  std::array<uint8_t, kSize> Raw{};
  int32_t Mark = 0, Second = 0, Line = 0, Opening = 0;
  std::array<float, 4> X{}, Y{};

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Mark);
    v.I32(4, r.Second);
    v.I32(8, r.Line);
    v.I32(12, r.Opening);
    for (size_t k = 0; k < 4; ++k) {
      v.F32(16 + 4 * k, r.X[k]);
      v.F32(32 + 4 * k, r.Y[k]);
    }
  }
};
VORB_CHECK_RECORD(CpxRoomOpening);

// A boundary piece of a room along its wall faces (32 bytes).
struct CpxRoomFaceSeg {
  static constexpr size_t kSize = 32;
  std::array<uint8_t, kSize> Raw{};
  int32_t Mark = 0, Room = 0, Third = 0;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float Last = 0;

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(0, r.Mark);
    v.I32(4, r.Room);
    v.I32(8, r.Third);
    v.F32(12, r.X1);
    v.F32(16, r.Y1);
    v.F32(20, r.X2);
    v.F32(24, r.Y2);
    v.F32(28, r.Last);
  }
};
VORB_CHECK_RECORD(CpxRoomFaceSeg);

// A dimension line of a room (56 bytes, "FiniFormSc").
struct CpxRoomDimLine {
  static constexpr size_t kSize = 56;
  std::array<uint8_t, kSize> Raw{};
  int32_t Side = 0;  // 0 and 2 text along x, 1 and 3 along y
  int32_t Kind = 0;  // 0 an overall dimension, else the measured wall's kind
  int32_t Mark = 0;  // -1: no end dots and no length text; 1 a wall dimension
  float Length = 0;  // metres
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // metres
  float TextX = 0, TextY = 0;            // the middle of the measured stretch

  template <class V, class R>
  static constexpr void Fields(V& v, R& r) {
    v.I32(4, r.Side);
    v.I32(8, r.Kind);
    v.I32(12, r.Mark);
    v.F32(16, r.Length);
    v.F32(20, r.X1);
    v.F32(24, r.Y1);
    v.F32(28, r.X2);
    v.F32(32, r.Y2);
    v.F32(36, r.TextX);
    v.F32(40, r.TextY);
  }
};
VORB_CHECK_RECORD(CpxRoomDimLine);

// Positions of the room lists in PlanFloor::Fini.
inline constexpr size_t kFiniRoomLines = 1, kFiniRoomDimLines = 2, kFiniRoomColumns = 3, kFiniRoomBeams = 4, kFiniRoomWallLines = 5,
                        kFiniRoomOpenings = 6, kFiniRoomPieces = 7, kFiniRoomWalls = 8, kFiniCentreLines = 9;

// The room being edited: the working room (first of EditRoom) and its
// parts, kept per floor.
struct RoomWork {
  std::vector<CpxRoom> EditRoom;
  std::vector<CpxRoomLine> Lines, CentreLines, LinesBackup;
  std::vector<CpxRoomMember> Columns, Beams;
  std::vector<CpxRoomOpening> Openings;
  std::vector<CpxRoomWall> Walls;
  // Saved by an outline edit beside LinesBackup, so that 戻す brings the
  // three parallel lists back together (empty: only the lines come back);
  // BackupLineAt[k] is where backup line k went (empty: the same index).
  std::vector<CpxRoomLine> CentreLinesBackup;
  std::vector<CpxRoomWall> WallsBackup;
  std::vector<int32_t> BackupLineAt;
};

}  // namespace vorb
