// The fittings estimate's engine: its files, the conversion of the
// fittings, related quantities, targets, editing orders and the drawing
// images.
#include <gtest/gtest.h>

#include "TakeoffFixture.h"
#include "common/Files.h"
#include "takeoff/estimate/ComplexFmImages.h"
#include "takeoff/estimate/ComplexFmOrder.h"
#include "takeoff/estimate/ComplexFmRows.h"

namespace vorb::test {
namespace {

struct ComplexFmFixture : ::testing::Test {
  TempHome home;
  ScriptedUserIO io;
  TComplexFmData d;
  void SetUp() override {
    d.ShareFolder = home.Sub("prog");
    d.WorkFolder = home.Sub("proj/Tmp");
    d.FloorCount = 3;
  }
  fs::path Work(const char* name) const { return d.WorkFolder / name; }

  // A legacy register record (45 bytes).
  static std::string Legacy(const std::string& name, const std::string& shape, const std::string& a,
                            const std::string& b) {
    std::string r(45, '\0');
    PutStr(r, 0, name);
    PutStr(r, 7, shape);
    PutStr(r, 10, a);
    PutStr(r, 17, b);
    return r;
  }
  static std::string Fn1(const std::string& name, const std::string& a, const std::string& b) {
    std::string r(54, '\0');
    PutStr(r, 0, name);
    PutStr(r, 16, "1");
    PutStr(r, 19, a);
    PutStr(r, 26, b);
    return r;
  }
  static CpxFitting Fitting(const std::string& name, const std::string& a, const std::string& b, int shape = 1) {
    CpxFitting c;
    c.Name = name;
    c.Shape = shape;
    c.SizeText[0] = a;
    c.SizeText[1] = b;
    return c;
  }
  static FiniFinalFmRec FittingRow(const std::string& quality, float qty, float coef = 0) {
    FiniFinalFmRec r;
    r.Quality = std::string(kFmSep) + quality;
    r.Quantity = qty;
    r.Coefficient = coef;
    return r;
  }
};

TEST_F(ComplexFmFixture, RecordsHaveTheirSizesAndBlankRowsTheirTexts) {
  EXPECT_EQ(RecordExtent<FiniFinalFmRec>(), 1080u);
  EXPECT_EQ(RecordExtent<FiniFinalFmLockRec>(), 272u);
  const FiniFinalFmRec fit = BlankFmRow(0), user = BlankFmRow(3);
  EXPECT_EQ(fit.PageCode, 700);
  EXPECT_EQ(user.PageCode, 703);
  EXPECT_EQ(fit.Tag40, "");
  EXPECT_EQ(user.Tag40, "0");
  EXPECT_EQ(fit.Name, "\r\n\r\n");
  EXPECT_EQ(fit.Spare796, "\r\n\r\n");
  EXPECT_EQ(fit.WorkType, "");
  EXPECT_EQ(UpperLine("a\r\nb\r\nc"), "a");
  EXPECT_EQ(LowerLine("a\r\nb\r\nc"), "b\r\nc");
  EXPECT_EQ(LowerLine("a"), "");
  EXPECT_EQ(TwoLines("a\r\nb", "c"), "ab\r\nc");
}

// The first close of the window writes the three default order records;
// a lock file of one record keeps it and takes the defaults for the rest.
TEST_F(ComplexFmFixture, LockFileDefaultsAndShortFiles) {
  LoadFmLockFile(d);
  SaveFmLockFile(d);
  const std::string bytes = ReadBytes(d.ShareFolder / kFmLockFileName);
  ASSERT_EQ(bytes.size(), 820u);
  EXPECT_EQ(I32(bytes, 0), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(I32(bytes, 4 + 272 * i), 0);
    EXPECT_EQ(Str(bytes, 4 + 272 * i + 16), kFmDefaultLockTexts[static_cast<size_t>(i)]);
  }
  std::string one(272, '\0');
  PutStr(one, 16, "03333333000000\\00000000000000\\   ");
  // The count says three, the file holds one.
  WriteBytes(d.ShareFolder / kFmLockFileName, Counted(3, one));
  LoadFmLockFile(d);
  ASSERT_EQ(d.FmLockRecs.size(), 3u);
  EXPECT_EQ(d.FmLockRecs[0].Text, "03333333000000\\00000000000000\\   ");
  EXPECT_EQ(d.FmLockRecs[1].Text, kFmDefaultLockTexts[1]);
  EXPECT_EQ(LoadPageOrder(d, 0).A, "03333333000000");
  EXPECT_EQ(LoadPageOrder(d, 5).A, "00000000000000");
  // An empty text gives zeros for both orders.
  d.FmLockRecs[2].Text.clear();
  EXPECT_EQ(LoadPageOrder(d, 2).A, "00000000000000");
  EXPECT_EQ(LoadPageOrder(d, 2).B, "00000000000000");
}

// Short files are reported by name and never read past their end; a lock
// file too short for its count takes the defaults.
TEST_F(ComplexFmFixture, DamagedFilesAreReportedNotReadPast) {
  WriteBytes(Work(kFmRowsFileName), Counted(2, std::string(1080, '\0')));
  EXPECT_THROW(LoadFiniFinalFm(d), FileError);
  WriteBytes(d.ShareFolder / kFmLockFileName, "ab");
  LoadFmLockFile(d);
  ASSERT_EQ(d.FmLockRecs.size(), 3u);
  EXPECT_EQ(d.FmLockRecs[2].Text, kFmDefaultLockTexts[2]);
  WriteBytes(Work("FixAll2.vrb"), Counted(5, std::string(72, '\0')));
  EXPECT_THROW(LoadFmPlacedOpenings(d), FileError);
  WriteBytes(Work("ComplexFiniFixSize.vrb"), std::string(6, '\0'));
  EXPECT_THROW(LoadFmFittings(d), FileError);
}

TEST_F(ComplexFmFixture, FittingsFromTheRegisterAndThePlanEditor) {
  // Without any register: the wall-beam file is made with count 0.
  LoadFmFittings(d);
  EXPECT_TRUE(d.FmFittings.empty());
  EXPECT_EQ(ReadBytes(Work("TategWallG.vrb")), std::string(4, '\0'));

  // The legacy register: an empty size b gives half sizes a/2 and a/2; a
  // missing wall-beam file is made with its count.
  fs::remove(Work("TategWallG.vrb"));
  WriteBytes(Work("Tateg.vrb"), Counted(2, Legacy("SD1", "1", "800", "2000") + Legacy("W2", "2", "1200", "")));
  // The plan editor's file: one mirrored record, one of its own.
  FixSizeFile fix;
  fix.BaseCount = 1;
  fix.Fittings = {Fitting("SD1", "800", "2000"), Fitting("P1", "600", "600")};
  WriteFixSizeFile(d.WorkFolder, fix);
  LoadFmFittings(d);
  ASSERT_EQ(d.FmFittings.size(), 3u);
  EXPECT_EQ(ReadBytes(Work("TategWallG.vrb")).size(), 4u + 2 * 7);
  EXPECT_EQ(d.FmFittings[0].Name, "SD1");
  EXPECT_EQ(d.FmFittings[1].Shape, 2);
  EXPECT_FLOAT_EQ(d.FmFittings[1].HalfWidth, 600);
  EXPECT_FLOAT_EQ(d.FmFittings[1].HalfHeight, 600);
  EXPECT_EQ(d.FmFittings[2].Name, "P1");

  // The current register wins over the legacy one; names cut to 6 bytes.
  WriteBytes(Work("TategFN1.vrb"), Counted(1, Fn1("LONGNAME1", "900", "2100")));
  LoadFmFittings(d);
  ASSERT_EQ(d.FmFittings.size(), 2u);
  EXPECT_EQ(d.FmFittings[0].Name, "LONGNA");
  EXPECT_EQ(d.FmFittings[1].Name, "P1");
}

TEST_F(ComplexFmFixture, ConversionWritesSizesAndReferenceCounts) {
  struct Case {
    const char *a, *b;
    int shape;
    const char* line;
  } cases[] = {
      {"9000", "2100", 1, "Wx2100"},
      {"800", "8000", 1, "800x8000"},
      {"800", "-9000", 1, "800xH"},
      {" 800 ", "", 1, "800x"},
      {"abc", "2000", 1, "abcx2000"},
      {"1200", "", 15, "R=1200"},
  };
  for (const auto& c : cases) EXPECT_EQ(FittingSizeLine(Fitting("X", c.a, c.b, c.shape)), c.line) << c.a << " " << c.b;

  d.FmFittings = {Fitting("SD1", "800", "2000"), Fitting("SD2", "900", "2000")};
  // SD1 placed 3 times on floor entry 2 and once on the foundation.
  auto placed = [](const char* name) {
    FixAllRec r;
    r.FixName = name;
    return r;
  };
  d.FmPlacedOpenings = {{placed("SD1")}, {placed("SD1"), placed("SD1"), placed("sd2")}, {placed("SD1")}};
  ConvertFittingsList(d, true);
  ASSERT_EQ(d.FmPageRows.size(), 2u);
  EXPECT_EQ(d.FmPageRows[0].Mark, 0);
  EXPECT_EQ(d.FmPageRows[1].Mark, 1);
  EXPECT_EQ(d.FmPageRows[0].Name, "SD1\r\n");
  EXPECT_EQ(d.FmPageRows[0].Quality, "\r\n800x2000");
  EXPECT_EQ(d.FmPageRows[0].Remarks, "\r\n");
  EXPECT_EQ(d.FmPageRows[0].RefQuantity, 300);
  EXPECT_EQ(d.FmPageRows[1].RefQuantity, 0);  // names compare with case
  EXPECT_EQ(CellText(0, 6, d.FmPageRows[0]).Upper, "*3.00");
  // A second conversion appends a second set; unchecked, no reference.
  d.FmPageRows[0].RefQuantity = 0;
  ConvertFittingsList(d, false);
  EXPECT_EQ(d.FmPageRows.size(), 4u);
  EXPECT_EQ(d.FmPageRows[0].RefQuantity, 0);
  d.FmPageRows[1].RefQuantity = 250;
  d.FmPageRows[2].Quantity = 7;
  AdoptReferenceQuantities(d);
  EXPECT_FLOAT_EQ(d.FmPageRows[1].Quantity, 2.5f);
  EXPECT_FLOAT_EQ(d.FmPageRows[2].Quantity, 0.0f);
}

TEST_F(ComplexFmFixture, RelatedQuantitiesOverTheTargets) {
  struct Case {
    const char* formula;
    const char* quality;
    float qty, coef;
    const char* expression;
    double quantity;
    bool failed;
  } cases[] = {
      {"(W+H)*2/1000", "800x2000", 3, 0, "(800+2000)*2/1000", 16.8, false},
      {"k", "800x2000", 2, 1.5f, "800*2000*1.50", 4'800'000, false},
      {"W*W", "800x2000", 1, 0, "800*800", 640'000, false},
      {"w+d+h", "800x100x2000", 1, 0, "800+100+2000", 2900, false},
      {"H", "2000", 2, 0, "2000", 4000, false},          // no x: W empty, H the line
      {"W*2", "Wx2100", 1, 0, "W*2", 0, true},           // a size kept as its letter
      {"(W+", "800x2000", 1, 0, "(800+", 0, true},       // does not evaluate
  };
  for (const auto& c : cases) {
    d.FmFittingRows = {FittingRow(c.quality, c.qty, c.coef)};
    EXPECT_EQ(RelatedExpression(c.formula, d.FmFittingRows[0]), c.expression) << c.formula;
    d.FmTargets = {FmTargetEntry{0, 0, 0, false}};
    const RelatedResult r = RelatedQuantity(d, c.formula);
    EXPECT_NEAR(r.Quantity, c.quantity, 1e-6 * std::max(1.0, c.quantity)) << c.formula;
    EXPECT_EQ(r.Failed, c.failed) << c.formula;
  }
  // A failing target after a good one does not take the good one's value.
  d.FmFittingRows = {FittingRow("800x2000", 1), FittingRow("Wx2000", 1)};
  d.FmTargets = {FmTargetEntry{0, 0, 0, false}, FmTargetEntry{0, 1, 0, false}};
  const RelatedResult r = RelatedQuantity(d, "W");
  EXPECT_DOUBLE_EQ(r.Quantity, 800);
  EXPECT_TRUE(r.Failed);
  EXPECT_TRUE(d.FmTargets[1].Failed);
  EXPECT_EQ(d.FmFittingRows[0].RefQuantity, 80000);
}

TEST_F(ComplexFmFixture, TargetsTextsFiltersAndMoves) {
  EXPECT_EQ(ParseTargetText("1_4_9"), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(ParseTargetText("0_3_4_"), (std::vector<int32_t>{0, 3, 4}));
  auto row = [](const char* kind, const char* name, const char* quality) {
    FiniFinalFmRec r;
    r.WorkType = kind;
    r.Name = std::string(name) + kFmSep;
    r.Quality = std::string(kFmSep) + quality;
    return r;
  };
  d.FmFittingRows = {row("木製建具", "WD1", "800x2000"), row("鋼製建具", "SD1", "900x2100"),
                     row("鋼製建具", "SD2", "800x2000"), row("", "AW1", "1800x1200")};
  FiniFinalFmRec related;
  related.Targets = "1_9_3_x";
  LoadRowTargets(d, related);
  ASSERT_EQ(d.FmTargets.size(), 2u);
  EXPECT_EQ(d.FmTargets[0].Position, 1);
  EXPECT_EQ(d.FmTargets[1].Position, 3);
  EXPECT_EQ(d.FmNonTargets.size(), 2u);

  auto chosen = [&] {
    std::vector<int32_t> p;
    for (const auto& e : d.FmTargets) p.push_back(e.Position);
    return p;
  };
  struct Case {
    const char *kind, *name;
    bool orMode;
    std::vector<int32_t> targets;
  } cases[] = {
      {"", "SD", false, {}},                 // AND without work-type tokens
      {"", "SD", true, {1, 2}},
      {"", "800x2000", true, {0, 2}},        // by quality
      {"鋼製", "800", false, {2}},
      {"木製　鋼製", "", true, {0, 1, 2}},   // full-width space between tokens
      {"木製 鋼製", "AW", true, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    FilterTargets(d, c.kind, c.name, c.orMode);
    EXPECT_EQ(chosen(), c.targets) << c.kind << "/" << c.name;
    EXPECT_EQ(d.FmTargets.size() + d.FmNonTargets.size(), 4u);
  }
  FilterTargets(d, "", "SD", true);  // targets 1, 2; non-targets 0, 3
  MoveTarget(d, false, 1);          // AW1 joins in row order
  EXPECT_EQ(chosen(), (std::vector<int32_t>{1, 2, 3}));
  MoveTarget(d, true, 0);
  EXPECT_EQ(chosen(), (std::vector<int32_t>{2, 3}));
  ASSERT_EQ(d.FmNonTargets.size(), 2u);
  EXPECT_EQ(d.FmNonTargets[0].Position, 0);
  EXPECT_EQ(d.FmNonTargets[1].Position, 1);
  StoreRowTargets(d, related);
  EXPECT_EQ(related.Targets, "2_3_");
}

// Committing a page keeps the rows of each page together where the page's
// first row stood, and rows of pages no window shows untouched.
TEST_F(ComplexFmFixture, CommitKeepsPagesInPlace) {
  auto row = [](int page, const char* name) {
    FiniFinalFmRec r = BlankFmRow(page);
    r.Name = name;
    return r;
  };
  d.FmAllRows = {row(0, "a"), row(1, "r1"), row(0, "b"), row(5, "u5"), row(1, "r2")};
  d.ShownPage = 1;
  LoadPageRows(d);
  ASSERT_EQ(d.FmPageRows.size(), 2u);
  d.FmPageRows.push_back(row(1, "r3"));
  CommitPageRows(d);
  std::vector<std::string> names;
  for (const auto& r : d.FmAllRows) names.push_back(r.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "r1", "r2", "r3", "b", "u5"}));
  d.ShownPage = 2;
  LoadPageRows(d);
  d.FmPageRows.push_back(row(2, "u2"));
  CommitPageRows(d);
  EXPECT_EQ(d.FmAllRows.back().Name, "u2");
  SaveFiniFinalFm(d);
  EXPECT_EQ(ReadBytes(Work(kFmRowsFileName)).size(), 4u + 1080u * 7);
  LoadFiniFinalFm(d);
  EXPECT_EQ(d.FmAllRows.size(), 7u);
  EXPECT_EQ(d.FmAllRows[5].PageCode, 705);

  d.ShownPage = 0;
  LoadPageRows(d);
  BuildFittingRowCopies(d);
  EXPECT_EQ(d.FmFittingRows.size(), 2u);
  EXPECT_EQ(d.FmNonTargets.size(), 2u);
}

TEST_F(ComplexFmFixture, RelatedMasterOnlyFromTheRelatedPage) {
  d.FmPageRows = {BlankFmRow(0)};
  d.ShownPage = 0;
  EXPECT_FALSE(SaveFxRelatedMaster(d));
  EXPECT_FALSE(fs::exists(d.ShareFolder / kFmRelatedMasterFileName));
  d.ShownPage = 1;
  d.FmPageRows = {BlankFmRow(1), BlankFmRow(1)};
  EXPECT_TRUE(SaveFxRelatedMaster(d));
  d.FmRelatedMaster.clear();
  LoadFxRelatedMaster(d);
  EXPECT_EQ(d.FmRelatedMaster.size(), 2u);
}

TEST_F(ComplexFmFixture, BulkSettingsNeedACursorAndAPick) {
  d.FmPageRows = {BlankFmRow(0), BlankFmRow(0), BlankFmRow(0)};
  EXPECT_EQ(BulkSetWorkType(d, 9999, "建具"), kFmBulkKoujiNoCursor);
  EXPECT_EQ(BulkSetWorkType(d, 1, ""), kFmBulkKoujiNoPick);
  EXPECT_EQ(BulkSetWorkType(d, 1, "建具"), "");
  EXPECT_EQ(d.FmPageRows[0].WorkType, "");
  EXPECT_EQ(d.FmPageRows[2].WorkType, "建具");
  EXPECT_EQ(BulkSetUnit(d, 2, "箇所"), "");
  EXPECT_EQ(d.FmPageRows[2].Unit, "\r\n箇所");
  EXPECT_EQ(d.FmPageRows[1].Unit, "\r\n\r\n");
}

// Enter through a fittings row with the default order visits 工種, 名称
// upper and lower, 品質 upper and lower, 係数, 単位, 数量, 備考 upper and
// lower, then 工種 of the next row.
TEST(ComplexFmOrderTest, EnterFollowsTheOrder) {
  const std::string order = "02113331000000";
  FmCellCursor c{1, 0, 0};
  std::vector<std::pair<int, int>> visited;
  bool grow = false;
  for (int i = 0; i < 10; ++i) {
    c = AdvanceCursorByOrder(c, order, 5, grow);
    visited.emplace_back(c.Col, c.Line);
  }
  EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{
                         {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 0}, {7, 1}, {1, 0}}));
  EXPECT_EQ(c.Row, 1);
  EXPECT_FALSE(grow);
  // Onto the empty last grid row the grid grows.
  c = AdvanceCursorByOrder(FmCellCursor{7, 3, 1}, order, 5, grow);
  EXPECT_EQ(c, (FmCellCursor{1, 4, 0}));
  EXPECT_TRUE(grow);
  // One visited column: the same column of the next row; zeros: no move.
  EXPECT_EQ(AdvanceCursorByOrder(FmCellCursor{4, 0, 1}, "00003000000000", 5, grow), (FmCellCursor{4, 1, 1}));
  EXPECT_EQ(AdvanceCursorByOrder(FmCellCursor{4, 0, 1}, "00000000000000", 5, grow), (FmCellCursor{4, 0, 1}));
}

TEST(ComplexFmOrderTest, HeaderDigitsAndClickLines) {
  struct Case {
    int page, col;
    bool ctrl;
    int third;
    char digit;
  } cases[] = {
      {0, 2, false, 0, '2'}, {0, 2, false, 1, '1'}, {0, 2, false, 2, '3'}, {0, 2, true, 1, '0'},
      {0, 4, false, 0, '3'}, {0, 1, true, 1, '2'},  {1, 5, false, 0, '3'}, {1, 4, false, 0, '2'},
      {2, 10, false, 1, '0'}, {2, 12, false, 1, '1'}, {2, 6, false, 1, '3'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HeaderDigit(c.page, c.col, c.ctrl, c.third), c.digit) << c.page << "/" << c.col;
  EXPECT_EQ(ClickLine(0, 4, "02113331000000"), 1);
  EXPECT_EQ(ClickLine(0, 2, "02113331000000"), 0);
  EXPECT_EQ(ClickLine(0, 6, "00000000000000"), 1);
  EXPECT_EQ(ClickLine(2, 10, "00000000000000"), 0);
  EXPECT_EQ(OrderMark('1'), "[TB]");
  EXPECT_EQ(OrderMark('0'), "");
}

TEST(ComplexFmImagesTest, LongRunsRemovedShortOnesKept) {
  FmImage img(40, 40);
  for (int x = 0; x < 21; ++x) img.Set(x + 2, 5, 0, 0, 0);   // 21 pixels: removed
  for (int x = 0; x < 20; ++x) img.Set(x + 2, 10, 0, 0, 0);  // 20 pixels: kept
  for (int y = 0; y < 30; ++y) img.Set(30, y + 5, 0, 0, 0);  // vertical 30: removed
  img.Set(35, 35, 255, 0, 0);                                // pure blue: channel sum 255
  FmImage work = RotateCW(img);
  RemoveDrawingLines(img, work);
  EXPECT_FALSE(img.Black(5, 5));
  EXPECT_TRUE(img.Black(5, 10));
  EXPECT_TRUE(img.Black(21, 10));
  EXPECT_FALSE(img.Black(30, 20));
  EXPECT_EQ(img.At(35, 35)[0], 255);
  EXPECT_EQ(img.At(35, 35)[1], 255);
  // A run reaching the row's end counts too.
  FmImage edge(25, 1);
  for (int x = 3; x < 25; ++x) edge.Set(x, 0, 0, 0, 0);
  MarkLongBlackRuns(edge, 20);
  EXPECT_TRUE(edge.Marked(24, 0));

  FmImage r(3, 2);
  r.Set(0, 0, 1, 2, 3);
  const FmImage back = RotateCCW(RotateCW(r));
  EXPECT_EQ(back.Bgr, r.Bgr);
  EXPECT_EQ(RotateCW(r).At(1, 0)[2], 3);  // column 0, row 0 goes to column (2 - 1 - 0)

  FmImage dwg(4, 4), w(4, 4);
  dwg.Set(1, 1, 0, 0, 0);
  dwg.Set(2, 2, 0, 0, 0);
  EXPECT_TRUE(OverlayBlackPixels(dwg, w).Black(1, 1));
  const auto px = BlackPixelsOfArea(dwg, 3, 3, 1, 1);
  ASSERT_EQ(px.size(), 2u);
  EXPECT_EQ(px[1].Col, 1);
  EXPECT_EQ(px[1].Left, 1);
}

TEST(ComplexFmImagesTest, DrawingFilesAreBmpAndJpgOnly) {
  TempHome home;
  const fs::path folder = home.Sub("draw");
  for (const char* n : {"a.bmp", "b.JPG", "c.jpeg", "d.png"}) WriteBytes(folder / n, "x");
  fs::create_directory(folder / "e.bmp");
  EXPECT_EQ(ListDrawingFiles(folder), (std::vector<std::string>{"a.bmp", "b.JPG"}));
}

}  // namespace
}  // namespace vorb::test
