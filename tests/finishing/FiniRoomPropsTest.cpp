// A room's beams against its ceiling and the rooms marked for erasing: the
// room (0, 0)–(5, 4) of a storey 3 m high, with a beam piece of an
// unlisted girder (0.6 m deep) whose levels are 0.
#include <gtest/gtest.h>

#include "finishing/FiniFixture.h"
#include "finishing/FiniRoomProps.h"
#include "plan/section/PlanSectionGeometry.h"
#include "shell/Global.h"

namespace vorb::test {
namespace {

// Puts one room and one beam piece on floor entry 2 and sets that storey's height to 3 m. The
// destructor puts the height back, so later tests see the value they started with.
struct BeamRoom : FiniFloor {
  float kept;
  BeamRoom() : kept(G().BukkenHeader.StoreyHeight[2]) {
    G().BukkenHeader.StoreyHeight[2] = 3.0f;
    // The beam's outline runs from x 0 to 5 and from y 1.9 to 2.1, so it crosses the room. Its
    // returned index is what the beam piece points at.
    const int32_t beam = AddMember(F(), 2, "G9", {{0, 1.9f}, {5, 1.9f}, {5, 2.1f}, {0, 2.1f}});
    std::vector<CpxRoom> rooms(1);
    // Sets the room's run of beam pieces to {0, 1}, which covers only the single piece written to
    // kFiniRoomBeams below.
    rooms[0].Beams = {0, 1};
    WriteRoomList(F(), kFiniRooms, rooms);
    RoomPartRec piece;
    piece.Member = beam;
    // The check writes 0 or -1 here, never 7. A 7 still present afterwards shows the piece was
    // left alone.
    piece.Zero4 = 7;
    WriteRoomList(F(), kFiniRoomBeams, std::vector<RoomPartRec>{piece});
  }
  ~BeamRoom() { G().BukkenHeader.StoreyHeight[2] = kept; }
  // Rooms are read and written as a whole list, so changing one C.H. means rewriting them all.
  void SetCh(float ch) {
    std::vector<CpxRoom> rooms = Rooms();
    rooms[0].Ch = ch;
    WriteRoomList(F(), kFiniRooms, rooms);
  }
};

TEST(FiniRoomProps, ABeamShowsUnlessItStaysAMillimetreAboveTheCeiling) {
  const struct {
    float v;
    int32_t flag;
  } flags[] = {{0, 0}, {-0.0005f, 0}, {-0.002f, -1}, {0.3f, 0}, {-1, -1}};
  // The cases place the limit between -0.0005 and -0.002. Only values more than a millimetre below
  // zero give -1, while zero, positive values and -0.0005 give 0.
  for (const auto& c : flags) EXPECT_EQ(BeamClearanceFlag(c.v), c.flag) << c.v;

  // v = SL-FL + C.H. − 3 + 0.6 − 0: the C.H. sets it.
  const struct {
    float ch;
    int32_t flag;
  } rooms[] = {{2.4f, 0}, {2.3995f, 0}, {2.398f, -1}, {2.6f, 0}};
  for (const auto& c : rooms) {
    // Each case builds a fresh fixture so that no flag or level carries over from the case before
    // it.
    BeamRoom t;
    t.SetCh(c.ch);
    FiniContext ctx = t.C();
    EXPECT_EQ(t.engine.CheckRoomBeamClearance(ctx, 0), FiniRun::Done);
    EXPECT_EQ(t.Beams()[0].Zero4, c.flag) << c.ch;
    // The level stored on the piece is v itself, that is C.H. minus 2.4.
    EXPECT_NEAR(t.Beams()[0].Level, c.ch - 2.4f, 1e-5) << "the clearance is kept";
  }
  BeamRoom t;
  FiniContext ctx = t.C();
  // Index 3 lies past the only room in the list, so the piece keeps its 7.
  t.engine.CheckRoomBeamClearance(ctx, 3);
  EXPECT_EQ(t.Beams()[0].Zero4, 7) << "a room out of the list changes nothing";
}

TEST(FiniRoomProps, MarkedRoomsAreErasedOnlyWhenMarkedAndConfirmed) {
  FiniFloor t;
  // Two rooms are made either side of the wall W1 at x 2.45 … 2.55.
  t.FourWalls({2.45f, 2.55f}, {2.45f, 2.55f});
  AddMember(t.F(), 5, "W1", {{2.45f, 0}, {2.55f, 0}, {2.55f, 4}, {2.45f, 4}});
  ASSERT_EQ(t.MakeRoom(1.2f, 2), 0);
  ASSERT_EQ(t.MakeRoom(3.8f, 2), 1);
  FiniContext c = t.C();
  // With no room marked, the erase asks nothing, shows kNoRoomMarked and keeps both rooms.
  EXPECT_EQ(t.engine.EraseMarkedRooms(c), FiniRun::NotRun);
  EXPECT_EQ(t.io.LastText(), kNoRoomMarked);
  EXPECT_EQ(t.Rooms().size(), 2u);

  std::vector<CpxRoom> rooms = t.Rooms();
  rooms[0].Mark = -1;
  WriteRoomList(t.F(), kFiniRooms, rooms);
  const struct {
    Answer answer;
    size_t left;
  } cases[] = {{Answer::No, 2}, {Answer::Yes, 1}};
  for (const auto& k : cases) {
    // Each call takes the queued answer to its confirmation question.
    t.io.answers.push_back(k.answer);
    t.engine.EraseMarkedRooms(c);
    EXPECT_EQ(t.io.LastText(), kEraseMarkedRoomsQuestion);
    EXPECT_EQ(t.Rooms().size(), k.left);
  }
  // The only marked room was erased, so no marks are left.
  EXPECT_FALSE(HasMarkedRooms(t.m));
}

}  // namespace
}  // namespace vorb::test
