// Every input control of every window can be reached by name, as assistive
// technology and a user reading the labels reach it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "app/forms/Tougou1.h"
#include "framing/forms/FszMain.h"
#include "framing/forms/GridLine1.h"
#include "lists/forms/LstMenu1.h"
#include "shell/Global.h"
#include "shell/SecondMenu.h"
#include "shell/forms/FileCopy.h"
#include "shell/forms/FileInOut1.h"
#include "shell/forms/HeadData.h"
#include "shell/forms/MxRange.h"
#include "shell/forms/SettingsForms.h"
#include "specs/forms/MemberLst1.h"
#include "specs/forms/OptCal1.h"
#include "specs/forms/Shiyo1.h"
#include "specs/forms/ShiyoHokyoForm1.h"
#include "support/ScriptedUserIO.h"
#include "support/TempHome.h"
#include "takeoff/forms/FiniShukei.h"

namespace vorb {
namespace {

// Input controls without a name of their own: neither an accessible name
// nor a caption. Editors that a grid opens over its cells and the parts
// Qt builds inside composite widgets are not controls of the window.
QStringList Unnamed(QWidget* window) {
  // Looks at every descendant widget and treats as input only line edits, combo boxes, buttons,
  // item views, spin boxes and text edits. Each unnamed one is reported as "objectName
  // (className)".
  QStringList out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w);
    // Qt's internally named objects, header views and a combo box's popup list are skipped.
    if (!input || w->objectName().startsWith("qt_") || qobject_cast<QHeaderView*>(w) ||
        QByteArray(w->metaObject()->className()) == "QComboBoxListView")
      continue;  // parts of a grid or of a combo box's list
    // The inner editor of a combo box or spin box is named through its parent, so it is skipped.
    if (w->parentWidget() && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                              qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
      continue;
    // An unnamed line edit inside a scroll area's viewport is taken as a grid's cell editor.
    if (w->objectName().isEmpty() && qobject_cast<QLineEdit*>(w) && w->parentWidget() &&
        w->parentWidget()->objectName() == "qt_scrollarea_viewport")
      continue;  // a grid's own cell editor
    if (qobject_cast<QAbstractButton*>(w) && w->objectName().isEmpty() &&
        qobject_cast<QAbstractItemView*>(w->parentWidget()))
      continue;  // a grid's corner button
    // The accessible name wins. A button falls back to its caption, and a name of blanks only
    // counts as missing.
    QString name = w->accessibleName();
    if (name.isEmpty())
      if (auto* b = qobject_cast<QAbstractButton*>(w)) name = b->text();
    if (name.trimmed().isEmpty())
      out << QString("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
  }
  return out;
}

// Builds a temporary home with a project header, initialises the data and menu folders, then shows
// each window in turn. Events are processed so that children built on show exist before the check.
TEST(AccessibleNames, EveryInputControlIsNamed) {
  test::TempHome home;
  test::ScriptedUserIO io;
  const auto work = home.Sub("Tmp");
  BukkenHeaderRec h{};
  h.ProjectName = "名前";
  h.AboveFloors = 2;
  WriteBukkenHeaderFile(work, h);
  Data_Init(work, home.Path());
  TSecondMenuData menu;
  InitMenuFolders(menu, home.Path());
  SetNewProjectFolders(menu);
  TListMenu lists(work, home.Path());

  // Each window is built through a factory so that construction happens inside the loop, after all
  // the setup above.
  const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows = {
      {"THeadData", [&] { return new THeadData(work, home.Path()); }},
      {"TMxRange", [&] { return new TMxRange(work, home.Path()); }},
      {"TInputCondition", [&] { return new TInputCondition(home.Path()); }},
      {"Tfm_Color_Form", [&] { return new Tfm_Color_Form(home.Path(), ColorSettings{}); }},
      {"TVersion_Form", [&] { return new TVersion_Form(home.Path(), work, "F"); }},
      {"TFileForm open", [&] { return new TFileForm(menu, FilePage::Open, "物件を開く"); }},
      {"TFileForm save as", [&] { return new TFileForm(menu, FilePage::SaveAs, "物件に名前を付けて保存"); }},
      {"TDataCopy_Form", [&] { return new TDataCopy_Form(menu); }},
      {"Tfm_Tougou", [&] { return new Tfm_Tougou(work, home.Path(), 3, {"", "基礎", "1F/2S", "2F/RS"}); }},
      {"TListMenu", [&] { return new TListMenu(work, home.Path()); }},
      {"TGridLine", [&] { return new TGridLine(work, kStandardGridColor); }},
      {"TFsz", [&] { return new TFsz(work, "名前"); }},
      {"TShiyo", [&] { return new TShiyo(work, home.Path()); }},
      {"TShiyoHokyoForm", [&] { return new TShiyoHokyoForm(FgHokyoTable().Types[0]); }},
      {"TOptCal", [&] { return new TOptCal(work, home.Path()); }},
      {"TMemberLst", [&] { return new TMemberLst(lists); }},
      {"TFiniShukeiForm", [&] { return new TFiniShukeiForm(work, home.Path()); }},
  };
  for (const auto& [name, make] : windows) {
    std::unique_ptr<QWidget> w(make());
    w->show();
    QApplication::processEvents();
    // On failure the message names the window and lists every unnamed control.
    EXPECT_TRUE(Unnamed(w.get()).isEmpty()) << name << ": " << Unnamed(w.get()).join(", ").toStdString();
    w->hide();
  }
}

}  // namespace
}  // namespace vorb
