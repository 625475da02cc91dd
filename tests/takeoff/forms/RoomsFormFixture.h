// A project for the tests of the take-off window's rooms: floors with
// their storey heights, schedule rooms on the 内部 set and rooms written
// to the work folder before the window opens, and the clicks an estimator
// makes on the room list, the schedule rooms and the header boxes.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "../TakeoffFixture.h"
#include "UnderlayImage.h"
#include "shell/Global.h"
#include "support/Keyboard.h"
#include "takeoff/data/CfFiles.h"
#include "takeoff/forms/ComplexFormula.h"

namespace vorb::test {

struct RoomsFormFixture : TakeoffFixture {
  std::unique_ptr<TComplexFormula> w;
  FloorNames savedNames;
  std::array<float, 301> savedStoreys{};
  int32_t savedFloor = 0;

  void SetUp() override {
    TakeoffFixture::SetUp();
    savedNames = G().FloorNameTable;
    savedStoreys = G().BukkenHeader.StoreyHeight;
    savedFloor = G().CurFloor;
    G().FloorNameTable[2] = "1F/2S";
    G().FloorNameTable[3] = "2F/3S";
    G().BukkenHeader.StoreyHeight[2] = 3.5f;
    G().BukkenHeader.StoreyHeight[3] = 3.0f;
    G().CurFloor = 2;
  }
  void TearDown() override {
    w.reset();
    G().FloorNameTable = savedNames;
    G().BukkenHeader.StoreyHeight = savedStoreys;
    G().CurFloor = savedFloor;
  }

  // A schedule room of a tab's set: ceiling height and height deduction.
  void AddScheduleRoom(int tab, const std::string& name, float ceiling, float deduction = 0) {
    ScheduleRoomRec s;
    s.SetName(name);
    s.SetF32(112, deduction);
    s.SetF32(116, ceiling);
    d.Schedule.ScheduleRooms[static_cast<size_t>(tab + 2)].push_back(s);
  }
  // A registered room with its floor, slab, ceiling height and a schedule
  // link record named after it.
  CfRoomRec& AddProjectRoom(const std::string& name, int tab, int32_t mul = 1, float ceiling = 2.5f,
                            const std::vector<CfItemRec>& items = {}) {
    AddRoom(d, name, tab, mul, "", items);
    CfRoomRec& r = d.CfRooms.back();
    r.SetI32(8, 2);
    r.SetF32(12, 0.15f);
    r.SetF32(132, ceiling);
    r.SetI32(24, -1);
    CfBzRoomRec bz;
    bz.SetStr(28, 20, name);
    d.CfBzRooms.push_back(bz);
    return r;
  }
  // A stored room of the 内部 tab with the walls (2.5 m high) of a wd × ht
  // rectangle from (0, 0) and no plan area yet.
  CfRoomRec& AddTypedRoom(const std::string& name, float wd, float ht, const std::vector<CfItemRec>& items = {}) {
    CfRoomRec& r = AddProjectRoom(name, 0, 1, 2.5f, items);
    r.SetI32(144, static_cast<int32_t>(d.CfRoomLines.size()));
    const float corners[5][2] = {{0, 0}, {wd, 0}, {wd, ht}, {0, ht}, {0, 0}};
    for (int k = 0; k < 4; ++k) {
      CfLineRec l;
      l.SetEnds(corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1]);
      l.SetF32(104, 2.5f);
      d.CfRoomLines.push_back(l);
    }
    r.SetI32(148, static_cast<int32_t>(d.CfRoomLines.size()));
    return r;
  }
  // Writes the project and opens the window.
  void Open() {
    ASSERT_TRUE(SaveTakeoffData(d));
    w = std::make_unique<TComplexFormula>(work, share);
    StartTyping(w.get());
  }
  template <class T>
  T* Find(const char* name) {
    auto* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // The underlay "A.jpg" (a picture of 400 × 300 pixels at 0.05 pixels a
  // millimetre, floor entry 2, slab 0.15) with the core lines of
  // d.CfCoreLines as its set.
  void AddUnderlayA() {
    CfUnderlayRec u;
    u.SetStr(0, 63, "A.jpg");
    u.SetF32(64, 0.05f);
    u.SetI32(68, 2);
    u.SetF32(72, 0.15f);
    u.SetStr(76, 63, "A.jpg");
    d.CfUnderlays = {u};
    d.CfUnderlayMuls = {DefaultUnderlayMul()};
    CfCoreLineSetRec set;
    set.SetI32(12, static_cast<int32_t>(d.CfCoreLines.size()));
    set.SetStr(16, 63, "A.jpg");
    d.CfCoreLineSets = {set};
    ASSERT_TRUE(WriteUnderlayImage(work / "A.jpg", 400, 300));
  }
  // The window opened on underlay A.jpg: the underlay chosen and 芯線組
  // switched ON by clicks.
  void OpenOnUnderlayA() {
    AddUnderlayA();
    Open();
    w->show();
    QApplication::processEvents();
    Click(Find<QComboBox>("ComboBox5"));
    QApplication::processEvents();
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QApplication::processEvents();
    ChooseRadio("RadioGroup27", "ON");
  }
  void ChooseRadio(const char* group, const char* item) {
    for (auto* b : Find<QWidget>(group)->findChildren<QRadioButton*>())
      if (b->text() == QString::fromUtf8(item)) QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
    QApplication::processEvents();
  }
  QTableWidget* Rooms() { return Find<QTableWidget>("StringGrid1"); }
  void ClickRoomRow(int row) {
    QTableWidget* g = Rooms();
    const QRect r = g->visualRect(g->model()->index(row, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  }
  void ClickScheduleRoom(int row) {
    auto* l = Find<QListWidget>("ListBox4");
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(row)).center());
  }
  // Opens the underlay list and goes down to the entry, then Enter.
  void ChooseUnderlay(int downs) {
    auto* underlays = Find<QComboBox>("ComboBox5");
    Click(underlays);
    QApplication::processEvents();
    for (int i = 0; i < downs; ++i) Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QApplication::processEvents();
  }
  // Clicks a header box and types over what it shows, then Enter.
  void EnterInto(const char* box, const QString& text) {
    Click(Find<QWidget>(box));
    ExpectFocus(Find<QWidget>(box));
    Press(Qt::Key_A, Qt::ControlModifier);
    TypeEnter(text);
  }
  QString Text(const char* name) { return Find<QWidget>(name)->property("text").toString(); }
  std::vector<std::string> GridColumn(int c) {
    std::vector<std::string> out;
    QTableWidget* g = Rooms();
    for (int r = 0; r < g->rowCount(); ++r) out.push_back(g->item(r, c) ? g->item(r, c)->text().toStdString() : "");
    return out;
  }
};

}  // namespace vorb::test
