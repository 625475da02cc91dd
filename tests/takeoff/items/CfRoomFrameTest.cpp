// The room frame panel and the gate in front of a typed room line: where
// Enter in the line input goes over a chosen underlay, the frame typed as
// width*depth, the outline's start fixed by the first Enter, and the scale
// the room's first line gives.
#include "takeoff/items/CfRoomFrame.h"

#include <gtest/gtest.h>

#include "support/ScriptedUserIO.h"
#include "takeoff/geometry/CfUnderlayAdjust.h"

namespace vorb::test {
namespace {

using Strings = std::vector<std::string>;

// The message the gate shows when Enter comes with nothing typed over a shown picture that already
// has a line.
constexpr const char* kNoLength = "上記L1=欄に今設定した最初のLine長さを単位（ｍ）を入力して[ENTER]を押します。";

// io records each message shown. AddLine gives the room one 4 m line, so a case can count as
// having lines drawn.
struct RoomFrame : ::testing::Test {
  ScriptedUserIO io;
  CfEditor e;
  void AddLine() {
    CfLineRec l;
    l.SetEnds(0, 0, 4, 0);
    e.Room.lines[CfRoomRecords::kLines].push_back(l);
  }
};

TEST_F(RoomFrame, TheGateFollowsTheUnderlayThePanelAndTheLinesDrawn) {
  using P = CfRoomFramePanel;
  using G = TypedLineGate;
  // chosen and shown are the underlay flags passed to the gate. tag and tagAfter are RoomFrameTag
  // before and after the call.
  struct Case {
    const char* what;
    bool chosen, shown;
    P panel;
    int tag;
    bool hasLine;
    std::string typed;
    G gate;
    Strings messages;
    int tagAfter;
  };
  // With the frame shown, tag 0 and no lines, the first Enter only sets tag 1. Tag 1 lets the line
  // through, and any other tag stops it without change. Once a line exists, tag 0 lets it through
  // too.
  const Case cases[] = {
      {"no underlay: typed lines as always", false, false, P::Hidden, 0, false, "4", G::AddLine, {}, 0},
      {"shown picture: the first line's length", true, true, P::Hidden, 0, true, "4", G::ScaleFirstLine, {}, 0},
      {"shown picture, nothing typed", true, true, P::Hidden, 0, true, "", G::Done, {kNoLength}, 0},
      {"frame asked, not typed as W*D", true, false, P::Asking, 0, false, "6", G::Done, {kRoomFrameGuide}, 0},
      {"frame shown, first Enter fixes the start", true, false, P::Shown, 0, false, "4", G::Done, {}, 1},
      {"frame shown, start fixed", true, false, P::Shown, 1, false, "4", G::AddLine, {}, 1},
      {"frame shown, other tag", true, false, P::Shown, 2, false, "4", G::Done, {}, 2},
      {"frame shown, lines drawn", true, false, P::Shown, 0, true, "4", G::AddLine, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The editor and messages are reset for each case, so a tag or message does not carry into the
    // next.
    e = CfEditor{};
    io.shown.clear();
    e.RoomFramePanel = c.panel;
    e.RoomFrameTag = c.tag;
    if (c.hasLine) AddLine();
    // An end point is given so the first-Enter case has a point to start from.
    e.LineEndX = 2.5f;
    e.LineEndY = 1.5f;
    e.LineInput = c.typed;
    EXPECT_EQ(GateTypedRoomLine(e, c.chosen, c.shown), c.gate);
    EXPECT_EQ(io.Texts(), c.messages);
    EXPECT_EQ(e.RoomFrameTag, c.tagAfter);
  }
}

TEST_F(RoomFrame, TheFirstEnterStartsTheOutlineWhereThePointStands) {
  e.RoomFramePanel = CfRoomFramePanel::Shown;
  e.LineStartX = e.LineStartY = 0;
  e.LineEndX = 2.5f;
  e.LineEndY = 1.5f;
  // The call returns Done, and the start moves from (0, 0) to the end point (2.5, 1.5), the
  // outline's first corner.
  EXPECT_EQ(GateTypedRoomLine(e, true, false), TypedLineGate::Done);
  EXPECT_EQ(e.LineStartX, 2.5f);
  EXPECT_EQ(e.LineStartY, 1.5f);
}

TEST_F(RoomFrame, AFrameTypedAsWidthTimesDepthIsShownRoundedUp) {
  struct Case {
    std::string typed;
    float w, d;
    std::string caption;
  };
  // 3.336 is captioned as 3.34 while field 188 keeps 3.336. A whole 6 is shown with two decimals.
  for (const Case& c : {Case{"6*4.5", 6, 4.5f, "6.00*4.50"}, Case{"5.25*3.336", 5.25f, 3.336f, "5.25*3.34"}}) {
    SCOPED_TRACE(c.typed);
    e = CfEditor{};
    e.RoomFramePanel = CfRoomFramePanel::Asking;
    e.LineInput = c.typed;
    EXPECT_EQ(GateTypedRoomLine(e, true, false), TypedLineGate::Done);
    EXPECT_EQ(e.RoomFramePanel, CfRoomFramePanel::Shown);
    EXPECT_EQ(e.RoomFrameCaption, c.caption);
    EXPECT_EQ(e.Room.room.F32(184), c.w);
    EXPECT_EQ(e.Room.room.F32(188), c.d);
    // The input is emptied so the next Enter starts a line, not another frame.
    EXPECT_EQ(e.LineInput, "");
  }
  EXPECT_TRUE(io.Texts().empty());
}

TEST_F(RoomFrame, ARefusedFrameKeepsAskingAndKeepsTheOldFrame) {
  // Each text lacks exactly two numbers joined by one star.
  for (const char* typed : {"6", "6*", "*4", "a*4", "6*4*2"}) {
    SCOPED_TRACE(typed);
    e = CfEditor{};
    io.shown.clear();
    e.RoomFramePanel = CfRoomFramePanel::Asking;
    // The earlier width of 3 must survive a refused text.
    e.Room.room.SetF32(184, 3);
    e.LineInput = typed;
    GateTypedRoomLine(e, true, false);
    EXPECT_EQ(io.Texts(), Strings{kRoomFrameGuide});
    EXPECT_EQ(e.RoomFramePanel, CfRoomFramePanel::Asking);
    EXPECT_EQ(e.Room.room.F32(184), 3.0f);
  }
}

TEST_F(RoomFrame, TakingAScheduleRoomAsksForTheFrameOnlyOverAnUnderlay) {
  e.Room.room.SetF32(184, 5);
  e.Room.room.SetF32(188, 4);
  // Over an underlay the panel asks and the room's sizes are kept.
  MarkRoomFrameOnTake(e, true);
  EXPECT_EQ(e.RoomFramePanel, CfRoomFramePanel::Asking);
  EXPECT_EQ(e.Room.room.F32(184), 5.0f);
  // Without an underlay the panel is shown at once, with both sizes zeroed and captioned
  // "0.00*0.00".
  MarkRoomFrameOnTake(e, false);
  EXPECT_EQ(e.RoomFramePanel, CfRoomFramePanel::Shown);
  EXPECT_EQ(e.RoomFrameCaption, "0.00*0.00");
  EXPECT_EQ(e.Room.room.F32(184), 0.0f);
  EXPECT_EQ(e.Room.room.F32(188), 0.0f);
  // An open room keeps its panel.
  e.RoomFramePanel = CfRoomFramePanel::Hidden;
  // An open room (edit state 2) leaves the panel as it is.
  e.RoomEditState = 2;
  MarkRoomFrameOnTake(e, true);
  EXPECT_EQ(e.RoomFramePanel, CfRoomFramePanel::Hidden);
}

TEST_F(RoomFrame, AfterARegistrationARoomWithoutLinesAsksAgain) {
  e.RoomFrameTag = 1;
  e.LineStartX = e.LineEndX = 3;
  // A registered room with an underlay and no lines asks again. The tag and the line points go to
  // zero, so the next outline starts fresh.
  AskRoomFrameAfterRegister(e, true);
  EXPECT_EQ(e.RoomFramePanel, CfRoomFramePanel::Asking);
  EXPECT_EQ(e.RoomFrameCaption, "0.00*0.00");
  EXPECT_EQ(e.RoomFrameTag, 0);
  EXPECT_EQ(e.LineStartX, 0.0f);
  EXPECT_EQ(e.LineEndX, 0.0f);
  // With lines, or without an underlay, nothing changes.
  for (const bool chosen : {false, true}) {
    CfEditor other;
    if (chosen) other.Room.lines[CfRoomRecords::kLines].emplace_back();
    AskRoomFrameAfterRegister(other, chosen);
    EXPECT_EQ(other.RoomFramePanel, CfRoomFramePanel::Hidden);
  }
}

TEST_F(RoomFrame, TheFirstLinesPixelsAndRealLengthGiveTheScale) {
  struct Case {
    std::array<int32_t, 4> pixels;
    std::string typed;
    bool whole;
    std::optional<float> scale;
    size_t messages;
  };
  // 400 px for 8 m and 200 px for 4 m both give 0.05, since both come to 50 px per metre. With
  // whole set, the same line gives twice that. A zero length, a non-number and a zero-pixel line
  // each give no scale and one message.
  const Case cases[] = {
      {{10, 10, 410, 10}, "8", false, 0.05f, 0},
      {{10, 10, 10, 210}, "4", false, 0.05f, 0},
      // The whole image shown at half its width: the image's own pixels.
      {{10, 10, 410, 10}, "8", true, 0.1f, 0},
      {{10, 10, 410, 10}, "0", false, std::nullopt, 1},
      {{10, 10, 410, 10}, "x", false, std::nullopt, 1},
      {{10, 10, 10, 10}, "8", false, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    io.shown.clear();
    const std::optional<float> s = ScaleOfFirstRoomLine(c.pixels, c.typed, c.whole, 2000, 1000);
    ASSERT_EQ(s.has_value(), c.scale.has_value());
    if (s) {
      EXPECT_FLOAT_EQ(*s, *c.scale);
    }
    EXPECT_EQ(io.Texts().size(), c.messages);
  }
}

TEST(TurnProgress, EveryRowOfTheTurnIsReportedInOrder) {
  CfPixels src;
  src.Width = 5;
  src.Height = 3;
  // A 5 × 3 image of 15 pixels, all one colour.
  src.Px.assign(15, 0xFF000000u);
  std::vector<int> rows;
  // A zero turn whose callback records each row as it is reported.
  const CfPixels out = TurnPixels(src, {2, 1}, 0.0, [&rows](int r) { rows.push_back(r); });
  // Rows are reported from 1 up to the height, 3, in order. A zero turn leaves the pixels as they
  // were.
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(out.Px, src.Px);
}

}  // namespace
}  // namespace vorb::test
