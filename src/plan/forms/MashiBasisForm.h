// 一般仕様書: the girder thickening rule (梁打増補強要領) and the structural
// slit specifications of single-bar and double-bar walls with the slit type
// register, on three pages. Modal; every close stores and writes the rules.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>

#include "plan/section/MashiBasis.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace vorb {

class TMashiBasisform : public QDialog {
 public:
  // workMode and wallBars (1 single, 2 double) are the plan editor's; they
  // choose the page shown first (MashiBasisPage keeps it otherwise).
  TMashiBasisform(MashiRules& rules, const std::filesystem::path& work, const std::filesystem::path& share,
                  RebarNames names, int32_t workMode, int32_t wallBars, QWidget* parent = nullptr);

  int32_t Page() const { return page_; }
  // Shows page 1, 2 or 3 (the page buttons).
  void ShowPage(int32_t page);
  // The eight patterns as the controls show them (the slit sheet).
  SlitSheet SheetTexts() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Pattern {
    QLineEdit* clearance = nullptr;
    QButtonGroup* anchorage = nullptr;
    std::array<QLineEdit*, 3> kind{}, spacing{}, formula{};  // dowels, bars A, bars B
    QButtonGroup* dowelDouble = nullptr;
    QCheckBox* samePitch = nullptr;
  };

  QWidget* BuildGirderPage();
  QWidget* BuildSlitPage(bool dbl);
  QWidget* BuildPattern(size_t r);
  void FillControls();
  void FillRegister();
  void ApplyCountMode();
  void Reset();
  TMashiBasisData Data() const;
  bool CheckShoulderKind();
  // Pattern r and the bar group g (0 dowels, 1 bars A, 2 bars B) of an edit.
  bool FindBarEdit(QObject* w, size_t& r, size_t& g, int& which) const;
  bool BarKey(QLineEdit* edit, QKeyEvent* key);
  int32_t SlotOf(size_t r, size_t g) const { return static_cast<int32_t>(10 + 8 * g + r); }

  MashiRules& rules_;
  RebarSlots slots_;
  std::filesystem::path work_, share_;
  RebarNames names_;
  int32_t page_ = 0;
  bool closing_ = false;

  std::array<QPushButton*, 3> pageButtons_{};
  QStackedWidget* pages_ = nullptr;
  std::array<QVBoxLayout*, 2> registerHosts_{};
  QWidget* registerBox_ = nullptr;
  QTableWidget* sgrSlitType = nullptr;
  std::array<QLineEdit*, MashiBasisBlock::kTexts> girder_{};
  QButtonGroup* radioGroup13_ = nullptr;
  QButtonGroup* radioGroup14_ = nullptr;
  std::array<Pattern, kSlitPatterns> patterns_{};
};

}  // namespace vorb
