// A small project for the tests of the take-off window's frame: three floor
// entries (foundation, 1F of 3.5 m, 2F), two registered underlays A.jpg
// and B.jpg with their core-line sets and grid lines, an image C.jpg not
// yet registered, and line kinds of the tabs; the window opened on it.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "../TakeoffFixture.h"
#include "UnderlayImage.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "takeoff/forms/ComplexFormula.h"

namespace vorb::test {

template <class R>
std::string RecBytes(const R& r) {
  return std::string(reinterpret_cast<const char*>(r.b.data()), r.b.size());
}
template <class R>
std::string ListBytes(const std::vector<R>& rs) {
  std::string s;
  for (const R& r : rs) s += RecBytes(r);
  return Counted(static_cast<int32_t>(rs.size()), s);
}

// Chooses an entry of a box as an estimator does: the box clicked open,
// the arrow keys to the entry in its list, Enter.
inline void ChooseEntry(QComboBox* box, int index) {
  const int from = box->currentIndex();
  Click(box);
  QApplication::processEvents();
  for (int k = from; k < index; ++k) Press(Qt::Key_Down);
  for (int k = from; k > index; --k) Press(Qt::Key_Up);
  Press(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(box->currentIndex(), index) << box->objectName().toStdString();
}

struct FrameFormFixture : TakeoffFixture {
  std::unique_ptr<TComplexFormula> w;
  int32_t savedFloorCount = 0, savedCurFloor = 0;
  FloorNames savedNames;
  std::array<float, 301> savedStoreys{};

  static CfCoreLineRec Line(const std::string& name, float x2) {
    CfCoreLineRec c;
    c.Set(0, 0, x2, 0);
    c.SetName(name);
    return c;
  }
  // A finished core line of an RC wall.
  static CfCoreLineRec Wall(float x1, float y1, float x2, float y2) {
    CfCoreLineRec c;
    c.Set(x1, y1, x2, y2);
    c.SetName("RC壁/150/");
    c.b[12] = 1;
    return c;
  }
  // A.jpg's core-line set made of the given walls; B.jpg keeps its line B1.
  void WriteUnderlayWalls(const std::vector<CfCoreLineRec>& walls) {
    std::vector<CfCoreLineRec> lines = walls;
    lines.push_back(Line("B1", 3));
    WriteBytes(work / "ComplexformulaCenterLines2.vrb", ListBytes(lines));
    const auto count = static_cast<int32_t>(walls.size());
    std::vector<CfCoreLineSetRec> sets(2);
    sets[0].SetI32(12, count);
    sets[0].SetStr(16, 63, "A.jpg");
    sets[1].SetI32(8, count);
    sets[1].SetI32(12, count + 1);
    sets[1].SetStr(16, 63, "B.jpg");
    WriteBytes(work / "ComplexformulaCLineIndex.vrb", ListBytes(sets));
  }
  static CfUnderlayRec Underlay(const std::string& name) {
    CfUnderlayRec u;
    u.SetStr(0, 63, name);
    u.SetF32(64, 0.05f);
    u.SetI32(68, 2);
    u.SetF32(72, 0.15f);
    u.SetStr(76, 63, name);
    return u;
  }

  void SetUp() override {
    TakeoffFixture::SetUp();
    savedFloorCount = G().FloorCount;
    savedCurFloor = G().CurFloor;
    savedNames = G().FloorNameTable;
    savedStoreys = G().BukkenHeader.StoreyHeight;
    G().FloorCount = 3;
    G().FloorNameTable[1] = "基礎";
    G().FloorNameTable[2] = "1F";
    G().FloorNameTable[3] = "2F";
    G().BukkenHeader.StoreyHeight[2] = 3.5f;
    G().BukkenHeader.StoreyHeight[3] = 3.2f;
    G().CurFloor = 1;
    WriteBytes(work / "ComplexformulaWallPaper2.vrb", ListBytes(std::vector<CfUnderlayRec>{Underlay("A.jpg"), Underlay("B.jpg")}));
    WriteBytes(work / "ComplexformulaWallpapermul.vrb", ListBytes(std::vector<CfUnderlayMulRec>(2, DefaultUnderlayMul())));
    std::vector<CfCoreLineSetRec> sets(2);
    sets[0].SetI32(12, 2);
    sets[0].SetStr(16, 63, "A.jpg");
    sets[1].SetI32(8, 2);
    sets[1].SetI32(12, 3);
    sets[1].SetStr(16, 63, "B.jpg");
    WriteBytes(work / "ComplexformulaCLineIndex.vrb", ListBytes(sets));
    WriteBytes(work / "ComplexformulaCenterLines2.vrb",
               ListBytes(std::vector<CfCoreLineRec>{Line("A1", 1), Line("A2", 2), Line("B1", 3)}));
    WriteBytes(work / "ComplexformulaStreetLines2.vrb",
               ListBytes(std::vector<CfCoreLineRec>{Line("A.jpg\\X1", 1), Line("B.jpg\\X1", 1)}));
    std::vector<CfNamedEntryRec> kinds = {NamedEntry(0, "LGS壁\\clRed"), NamedEntry(1, "外壁\\clBlue"),
                                          NamedEntry(0, "ALC壁\\clGreen")};
    WriteBytes(work / "ComplexformulaWallColor.vrb", ListBytes(kinds));
    for (const char* image : {"A.jpg", "B.jpg", "C.jpg"}) WriteUnderlayImage(work / image, 400, 300);
  }
  void TearDown() override {
    w.reset();
    G().FloorCount = savedFloorCount;
    G().CurFloor = savedCurFloor;
    G().FloorNameTable = savedNames;
    G().BukkenHeader.StoreyHeight = savedStoreys;
    TakeoffFixture::TearDown();
  }
  void Open() {
    w = std::make_unique<TComplexFormula>(work, share);
    StartTyping(w.get());
  }
  template <class T>
  T* Find(const char* name) {
    auto* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Clicks the item of a radio group by its caption.
  void ClickItem(const char* group, const QString& caption) {
    for (auto* b : Find<QWidget>(group)->findChildren<QRadioButton*>())
      if (b->text() == caption) {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
        return;
      }
    ADD_FAILURE() << group << " has no item " << caption.toStdString();
  }
  QRadioButton* Item(const char* group, const QString& caption) {
    for (auto* b : Find<QWidget>(group)->findChildren<QRadioButton*>())
      if (b->text() == caption) return b;
    return nullptr;
  }
  void ClickTab(const char* bar, int index) {
    auto* tabs = Find<QTabBar>(bar);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
  }
  void Choose(const char* name, int index) { ChooseEntry(Find<QComboBox>(name), index); }
};

}  // namespace vorb::test
