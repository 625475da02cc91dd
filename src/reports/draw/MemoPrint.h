// The printed pages of the calculation memo, drawn on PageCanvas pages in
// device units: the page frame every sheet shares (title line, date, page
// number, page counting), the level-1 formula details, the slit-length
// tables and the grand-total sheet.
//
// One print run is one document: a MemoPageTarget hands out its pages, each
// in the orientation its sheet asks for. MemoSettings carries the run's
// page numbering; MemoPageCount counts every page printed.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/basis/RunTotals.h"
#include "common/draw/PageCanvas.h"
#include "reports/MemoFrame.h"
#include "reports/MemoSettings.h"

namespace vorb {

class MemoPageTarget {
 public:
  virtual ~MemoPageTarget() = default;
  // Starts the next page of the document in the given orientation.
  virtual PageCanvas& NextPage(bool landscape) = 0;
};

// Keeps every page on a RecordingCanvas of its own: landscape pages are
// width x height, portrait pages height x width.
class MemoRecordingTarget : public MemoPageTarget {
 public:
  MemoRecordingTarget(int width, int height, int resolution = 600)
      : width_(width), height_(height), resolution_(resolution) {}
  PageCanvas& NextPage(bool landscape) override;
  const std::vector<std::unique_ptr<RecordingCanvas>>& Pages() const { return pages_; }
  std::vector<bool> Landscape() const { return landscape_; }

 private:
  int width_, height_, resolution_;
  std::vector<std::unique_ptr<RecordingCanvas>> pages_;
  std::vector<bool> landscape_;
};

// The pages of a run one after the other on one canvas: the first page is
// the canvas's own (the document's orientation must be the first page's),
// each later one starts a page in the orientation its sheet asks for.
class MemoCanvasTarget : public MemoPageTarget {
 public:
  explicit MemoCanvasTarget(PageCanvas& canvas) : c_(canvas) {}
  PageCanvas& NextPage(bool landscape) override;

 private:
  PageCanvas& c_;
  bool first_ = true;
};

// What every sheet routine reads.
struct MemoPrintContext {
  MemoPageTarget& Target;
  MemoSettings& Settings;
  const MemoRun& Run;
  const RunTotals* Totals = nullptr;
};

// One page in the frame of the memo: geometry, fonts, header.
class MemoSheet {
 public:
  MemoSheet(MemoPrintContext& ctx, int cols, int rows, bool portrait, const QString& font);
  // Starts a page and computes its frame.
  void Begin();
  // Title (project name + suffix), date and page number; counts the page.
  void Header(const std::string& suffix, double titleSize, double dateSize, double numberSize = 10);
  // The date, the page number with its rule, and the page count.
  void PageMarks(double dateSize, double numberSize);
  void Text(int x, int y, double size, const std::string& utf8);
  void Line(int x1, int y1, int x2, int y2, int pen);
  const MemoPageFrame& F() const { return f_; }
  PageCanvas& C() { return *canvas_; }

 private:
  MemoPrintContext& ctx_;
  int cols_, rows_;
  bool portrait_;
  QString font_;
  PageCanvas* canvas_ = nullptr;
  MemoPageFrame f_;
};

inline const QString kMemoGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kMemoMincho = QStringLiteral("ＭＳ Ｐ明朝");

// Level-1 formula details of one part (1-11) and floor entry, portrait.
void PrintLevel1Details(MemoPrintContext& ctx, int32_t floor, int32_t part);
// The slit-length tables over all floors, horizontal slits first.
void PrintSlitLengths(MemoPrintContext& ctx);
// The grand-total sheet, by report part or (Settings.TotalsByFloor) by floor.
void PrintGrandTotalSheet(MemoPrintContext& ctx);

// Concrete, formwork and earthwork totals: level 4 by report part and by
// floor, level 3 for one floor and for one calculation part (1-11) over
// the floors floorFrom..floorTo.
void PrintConcFormTotals(MemoPrintContext& ctx);
void PrintConcFormTotalsByFloor(MemoPrintContext& ctx);
void PrintFloorConcForm(MemoPrintContext& ctx, int32_t floor);
void PrintPartConcForm(MemoPrintContext& ctx, int32_t part, int32_t floorFrom, int32_t floorTo);

// Rebar and pressure-weld pages: level 4 (by part, or by floor with
// Settings.TotalsByFloor), level 3 for one floor and for one calculation
// part over the floors floorFrom..floorTo.
void PrintRebarTotals(MemoPrintContext& ctx);
void PrintFloorRebar(MemoPrintContext& ctx, int32_t floor);
void PrintPartRebar(MemoPrintContext& ctx, int32_t part, int32_t floorFrom, int32_t floorTo);

// Level-2 member tables of one floor entry and calculation part (1-11):
// concrete and formwork, rebar and pressure welds, earthwork.
void PrintLevel2Concrete(MemoPrintContext& ctx, int32_t floor, int32_t part);
void PrintLevel2Rebar(MemoPrintContext& ctx, int32_t floor, int32_t part);
void PrintLevel2Earthwork(MemoPrintContext& ctx, int32_t floor, int32_t part);

// The sheets of the second print pattern: the floor sheet and the level-2
// sheets of concrete and formwork, of rebar and welds.
struct MemoSheetTotals;
void PrintFloorSheet(MemoPrintContext& ctx, const MemoSheetTotals& st, int32_t floor);
void PrintSheetConcrete(MemoPrintContext& ctx, int32_t floor, int32_t part);
void PrintSheetRebar(MemoPrintContext& ctx, int32_t floor, int32_t part);

// The member memo sheets of one floor entry and part (1-11).
void PrintMemberMemoSheets(MemoPrintContext& ctx, int32_t floor, int32_t part);

// What a print run prints: the level boxes of the memo, its part choice
// (0: every part) and floor range.
struct MemoPrintRequest {
  bool Level4 = false, Level4ByFloor = false, Level3 = false, Level3ByPart = false, Level2 = false,
       Level1 = false, SlitLengths = false;
  int32_t PartChoice = 0, FirstFloor = 1, LastFloor = 0;
};
// The pages of print pattern 1 in their order; ctx.Totals holds the run
// totals. Settings.TotalsByFloor is set for each level-4 set.
void PrintMemoPattern1(MemoPrintContext& ctx, const MemoPrintRequest& r);
// The floor sheets, level-2 sheets and member memo sheets of pattern 2
// (its level-4 sheets are the memo form's own).
void PrintMemoPattern2(MemoPrintContext& ctx, const MemoPrintRequest& r);

// One print command for a run: a document whose pages are the run's, drawn
// anew at every drawing of the job, in the orientation of the run's first
// page. The run is drawn once here on recording pages to learn it, so an
// error of the run is raised before anything is shown; nothing when the
// run prints no page.
std::optional<PrintJob> MemoPrintJob(const QString& title, std::function<void(MemoPageTarget&)> run);

}  // namespace vorb
