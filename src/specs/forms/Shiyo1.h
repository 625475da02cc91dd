// The calculation specification window (計算仕様): part and type buttons on
// the left, the standard grid of the current part and type in the middle,
// the specification-type and concrete-kind grids with the concrete-kind
// names on the right. Loads the specification when it opens and asks where
// to save it when it closes.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>

#include "specs/ShiyoData.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace vorb {

class TShiyoGrid;

class TShiyo : public QDialog {
  Q_OBJECT
 public:
  TShiyo(const std::filesystem::path& workFolder, const std::filesystem::path& shareFolder,
         QWidget* parent = nullptr);
  ~TShiyo() override;

  TShiyoData& Data() { return d_; }
  // Redraws the standard grid for the current part and type, then both
  // type grids.
  void ShowShiyoBase();

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildControls();
  QWidget* BuildLeft();
  QWidget* BuildTop();
  QWidget* BuildRight();
  void FormShow();
  void SelectPart(int32_t part);
  void SelectType(int32_t type);
  void Highlight(QLabel* label, QPushButton* button);
  // The type names on their buttons (each in a font at which it fits) and
  // on the highlight of the current type.
  void ShowTypeNames();
  void FillConGrids();
  // The narrowest type-grid column that shows every caption and value
  // whole, the grid width for ten such columns, and the fitting of both
  // type grids' columns to their width.
  int TypeColumnLeast() const;
  int TypeGridWidth(int column) const;
  void FitTypeColumns();
  void FillTypeGrid(TShiyoGrid* grid, int32_t which);
  void FillNameGrid();
  void ClearShiyoBase();
  void BaseEnter(int row, int col, const QString& text);
  void TypeEnter(int32_t grid, int row, int col, const QString& text);
  void NameEnter(int row, const QString& text);
  void CopyClick(bool right);
  void DispModeClick();
  void RenameOpen();
  void RenameClose();
  void TypeCopyPicked(int index);
  void KikakuClick();
  void PrintClick();
  void HokyoClick();
  void PopupAt(const QPoint& pos);
  QString RowZeroText(int col) const;

  TShiyoData d_;
  bool shown_ = false;
  bool closing_ = false;
  int menuColumn_ = -1;
  int typeButtonWidth_ = 0;  // a type button, for ten full-width characters
  int typeCaptionRoom_ = 0;  // the text room on it

  QLabel* lblSection = nullptr;
  QLabel* lblShiyo = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* cbShiyoCopy = nullptr;
  QPushButton* btKikaku = nullptr;
  QPushButton* Button2 = nullptr;
  std::array<QPushButton*, kShiyoParts + 1> partButtons_{};  // by part number
  QPushButton* btnHokyoF = nullptr;
  std::array<QPushButton*, kShiyoTypes> btPtn{};
  QPushButton* Button1 = nullptr;
  QWidget* pnNameChg = nullptr;
  TShiyoGrid* sgrNameChg = nullptr;
  QPushButton* Panel16 = nullptr;
  TShiyoGrid* sgrShiyoBase = nullptr;
  TShiyoGrid* sgrkikakuInput = nullptr;
  QMenu* PopupMenu1 = nullptr;
  TShiyoGrid* sgrShiyoType = nullptr;
  TShiyoGrid* sgrConType = nullptr;
  TShiyoGrid* sgrConName = nullptr;
  QPushButton* btDispMode = nullptr;
};

}  // namespace vorb
