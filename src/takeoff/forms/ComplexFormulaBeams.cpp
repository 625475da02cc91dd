// Beams of the core-line set on the plan: the working lines built when the
// member kind turns to 梁 and committed when it turns away or the window
// saves, the preview that follows the pointer along the clicked wall and
// snaps to nearby lines, the placement of its spans by a click, the marks
// and the deletion of placed beams (the member "*削除[0*0]"), and the beam
// lines, placed beams and wall faces the column tools point at, with the
// column offset (偏芯) onto a wall face.
#include <QListWidget>

#include "common/UserIO.h"
#include "common/draw/QtText.h"
#include "shell/Settings.h"
#include "takeoff/draw/CfPlanDraw.h"
#include "takeoff/forms/CfPlanBox.h"
#include "takeoff/forms/ComplexFormula.h"
#include "takeoff/items/CfPlanPointer.h"
#include "takeoff/location/CfBeams.h"

namespace vorb {

namespace {
constexpr int kColumn = 1, kBeam = 2;
constexpr int kOffset = 1;
}  // namespace

GeoPoint TComplexFormula::BeamPointer(int x, int y) {
  return PixelToPlan(PlanTransformOf(e_, PaintBox1->View()), x, y);
}

std::string TComplexFormula::ChosenBeamMember() const {
  const QListWidgetItem* item = ListBox20 ? ListBox20->currentItem() : nullptr;
  return item ? S(item->text()) : std::string();
}

int32_t TComplexFormula::ChosenBeamWidth() const {
  const int row = ListBox20 ? ListBox20->currentRow() : -1;
  return row >= 0 && row < static_cast<int>(d_.CfBeamMembers.size()) ? MemberWidth(d_.CfBeamMembers[static_cast<size_t>(row)]) : 0;
}

void TComplexFormula::BuildBeamBaseLines() { vorb::BuildBeamBaseLines(e_, geo_); }

void TComplexFormula::CommitPlacedBeams(CfEditor& e, bool addLineKind) {
  ClearPlacedBeamMarks(e);
  if (e.MemberKind != kBeam) return;
  vorb::CommitPlacedBeams(e);
  if (!addLineKind || e.CfCalcBeamIndex.empty()) return;
  for (const CfNamedEntryRec& k : d_.CfWallColors)
    if (CfHas(k.Text(), "RC梁")) return;
  d_.CfWallColors.push_back(NamedEntry(currentPage_, std::string("*RC梁\\") + ColorToText(kDefaultBeamColour)));
}

void TComplexFormula::BeamModeFollowsUnderlay(bool reloaded) {
  if (reloaded && e_.MemberKind == kBeam) BuildBeamBaseLines();
}

void TComplexFormula::HoverPlacedBeam(Qt::KeyboardModifiers, int x, int y) {
  vorb::HoverPlacedBeam(e_, geo_, BeamPointer(x, y));
  PaintBox1->update();
}

void TComplexFormula::HighlightWallUnderPointer(Qt::KeyboardModifiers, int x, int y) {
  vorb::HighlightWallUnderPointer(e_, BeamPointer(x, y), PlanTransformOf(e_, PaintBox1->View()).Scale);
  PaintBox1->update();
}

void TComplexFormula::PreviewBeamAtPointer(Qt::KeyboardModifiers, int x, int y) {
  if (ChosenBeamMember().empty()) return;
  vorb::PreviewBeamAtPointer(e_, geo_, BeamPointer(x, y), ChosenBeamWidth());
}

void TComplexFormula::SnapBeamPreview(Qt::KeyboardModifiers, int x, int y) {
  const std::string member = ChosenBeamMember();
  if (member.empty()) return;
  vorb::SnapBeamPreview(e_, geo_, BeamPointer(x, y), member);
  PaintBox1->update();
}

void TComplexFormula::PlaceOrDeleteBeamAtClick(Qt::KeyboardModifiers, int x, int y) {
  if (e_.MemberKind != kBeam) return;
  const std::string member = ChosenBeamMember();
  if (member.empty()) {
    ShowMessage("ﾘｽﾄから設置する梁を選択するか、削除したい場合は*削除[0*0]を選択してください。");
    return;
  }
  if (CfHas(member, kDeletionMember))
    DeleteSelectedBeams(e_);
  else
    ChooseBeamGuideOrPlace(e_, geo_, BeamPointer(x, y), ChosenBeamWidth(), member);
  PaintBox1->update();
}

void TComplexFormula::ToggleBeamsInFrame() {
  if (PaintBox1->View().FrameEndX == 9999) return;
  vorb::ToggleBeamsInFrame(e_, geo_, PlanFrameMetres(false));
}

void TComplexFormula::FrameSelectBeamLines() {
  if (PaintBox1->View().FrameEndX == 9999) return;
  vorb::FrameSelectBeamLines(e_, geo_, PlanFrameMetres(false));
}

std::optional<PlanFrame> TComplexFormula::OffsetFrameMetres() {
  if (!e_.PlanFrameActive || PaintBox1->View().FrameEndX == 9999) return std::nullopt;
  const int angle = LineAngle();
  if (angle == kAngleRight) return std::nullopt;
  return PlanFrameMetres(angle == kAngleFree);
}

void TComplexFormula::FrameSelectPlacedBeams() {
  if (const auto frame = OffsetFrameMetres()) vorb::FrameSelectPlacedBeams(e_, geo_, *frame);
}

void TComplexFormula::TrackBeamLine(Qt::KeyboardModifiers, int x, int y) {
  vorb::TrackBeamLine(e_, BeamPointer(x, y), e_.MemberKind == kBeam);
}

void TComplexFormula::TrackPlacedBeam(Qt::KeyboardModifiers, int x, int y) { vorb::TrackPlacedBeam(e_, BeamPointer(x, y)); }

void TComplexFormula::TrackBeamOrColumnLine(Qt::KeyboardModifiers, int x, int y) {
  vorb::TrackBeamOrColumnLine(e_, BeamPointer(x, y), e_.MemberKind == kBeam);
}

bool TComplexFormula::SnapBeamsToColumnLines() {
  if (e_.MemberKind != kColumn || e_.MemberAction != kOffset) return false;
  return OffsetColumnsToWallFace(e_, geo_);
}

void TComplexFormula::RebuildWallLineLists() { vorb::RebuildWallLineLists(e_, geo_); }

}  // namespace vorb
