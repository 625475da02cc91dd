/*
 * Edits the rules' general specification in a dialog with three stacked pages: the girder
 * reinforcement text, plus two structural-slit pages that each hold four patterns (single-bar
 * walls use patterns 0–3, double-bar walls 4–7). The slit-type register is a single widget that
 * moves to whichever slit page is shown. The controls are filled from the rules when the dialog is
 * built. The radio choices and formula texts are written into the rules as soon as they change,
 * and rebar kinds and spacings go through the slots_ helpers. Everything else is read by Data() on
 * close, and CloseMashiBasis may refuse the close, in which case the dialog shows the faulty
 * field.
 */
#include "plan/forms/MashiBasisForm.h"

#include <algorithm>

#include <QButtonGroup>
#include <QFocusEvent>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Cp932.h"
#include "common/UserIO.h"
#include "common/draw/PageCanvas.h"
#include "common/draw/QtText.h"
#include "common/forms/EventHook.h"
#include "common/forms/InputBehaviour.h"
#include "common/forms/PrintPreview.h"
#include "plan/model/PlanRules.h"
#include "plan/draw/SlitSheetPrint.h"

namespace vorb {

namespace {

// Object names of the girder edits. Their order is the index order of MashiBasisBlock::Texts,
// which FillControls, Reset and Data all rely on.
const char* const kGirderNames[MashiBasisBlock::kTexts] = {"ed70", "ed350", "edD16", "ed2",   "ed3",        "ed0",
                                                           "ed35a", "ed35aa", "ed35b", "ed35c", "edKataPitch"};
// Group boxes of the patterns in record order and their captions.
const char* const kGroupNames[kSlitPatterns] = {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4",
                                                "GroupBox5", "GroupBox6", "GroupBox8", "GroupBox7"};
// Indexed by r % 4: the first two are vertical patterns and the last two horizontal, which matches
// `horizontal` in BuildPattern.
const char* const kGroupCaptions[4] = {"垂直スリットﾊﾟﾀﾝ１", "垂直スリットﾊﾟﾀﾝ2", "水平スリットﾊﾟﾀﾝ１",
                                       "水平スリットﾊﾟﾀﾝ2"};
const char* const kHint =
    "鉄筋計算式に使用できる記号　H=壁高:W=壁長:A=壁厚:L=スリット長　　(半角入力）小文字も可";

QLabel* Text(const QString& t, QWidget* parent = nullptr) {
  auto* l = new QLabel(t, parent);
  return l;
}

// An edit set into a sentence: its accessible name is the text before it.
QLineEdit* GapEdit(const char* name, const QString& label, int width) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  e->setAccessibleName(label);
  e->setFixedWidth(width);
  return e;
}

// A row for one sentence of text and edits, 4 pixels apart.
QHBoxLayout* Row() {
  auto* h = new QHBoxLayout;
  h->setSpacing(4);
  return h;
}

}  // namespace

// The three page buttons open stack indexes 1 to 3; index 0 is the blank pnNone page, used for any
// other page number.
TMashiBasisform::TMashiBasisform(MashiRules& rules, const std::filesystem::path& work,
                                 const std::filesystem::path& share, RebarNames names, int32_t workMode,
                                 int32_t wallBars, QWidget* parent)
    : QDialog(parent), rules_(rules), slots_{nullptr, &rules.Shiyo}, work_(work), share_(share), names_(names) {
  setObjectName("MashiBasisform");
  setWindowTitle(QStringLiteral("一般仕様書"));
  QFont f(PrintFontFamily(QStringLiteral("ＭＳ Ｐゴシック"), false));
  f.setPixelSize(12);
  setFont(f);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  auto* bar = new QWidget;
  bar->setObjectName("pnPageButtons");
  bar->setAutoFillBackground(true);
  QPalette pal = bar->palette();
  pal.setColor(QPalette::Window, QColor(0xA5, 0xB6, 0xDC));  // 14464677 as $BBGGRR
  bar->setPalette(pal);
  auto* barRow = new QHBoxLayout(bar);
  const char* captions[3] = {"梁打増補強要領", "構造スリット（シングル配筋の壁）", "構造スリット（ダブル配筋の壁）"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(captions[i]));
    b->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, i] { ShowPage(i + 1); });
    pageButtons_[static_cast<size_t>(i)] = b;
    barRow->addWidget(b);
  }
  barRow->addStretch();
  root->addWidget(bar);

  pages_ = new QStackedWidget;
  auto* none = new QWidget;
  none->setObjectName("pnNone");
  pages_->addWidget(none);
  pages_->addWidget(BuildGirderPage());
  pages_->addWidget(BuildSlitPage(false));
  pages_->addWidget(BuildSlitPage(true));
  root->addWidget(pages_, 1);

  // Both fills need every page built first: FillControls writes into the pattern edits, and
  // FillRegister into sgrSlitType, which the first slit page creates.
  FillControls();
  FillRegister();
  // The starting page comes from the work mode, the wall bars and the last remembered page, and is
  // saved again so the next dialog opens from it.
  page_ = MashiBasisPageFor(workMode, wallBars, MashiBasisPage());
  MashiBasisPage() = page_;
  ShowPage(page_);
  resize(906, 720);
}

// The girder edits are created before the sentences so that each `sentence` call can put an edit
// straight after its text.
QWidget* TMashiBasisform::BuildGirderPage() {
  auto* p = new QWidget;
  p->setObjectName("Panel1");
  p->setAutoFillBackground(true);
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, Qt::white);
  p->setPalette(pal);
  auto* v = new QVBoxLayout(p);
  v->setContentsMargins(30, 16, 30, 16);
  v->setSpacing(10);
  for (size_t i = 0; i < MashiBasisBlock::kTexts; ++i) {
    // The filter lets Enter move between edits and checks the shoulder-bar kind on Enter and on
    // leaving its edit.
    girder_[i] = GapEdit(kGirderNames[i], QString(), i == kMbKataKind ? 50 : 44);
    girder_[i]->installEventFilter(this);
  }
  auto label = [&](size_t i, const QString& name) { girder_[i]->setAccessibleName(name); };
  label(kMbThickness, QStringLiteral("打増し厚"));
  label(kMbWidthLimit, QStringLiteral("梁巾"));
  label(kMbKataKind, QStringLiteral("固定"));
  label(kMbKataNarrow, QStringLiteral("梁巾以下の本数"));
  label(kMbKataWide, QStringLiteral("本数指定"));
  label(kMbAnchor, QStringLiteral("打増し部が切れた場合の定着"));
  label(kMbHoopOne, QStringLiteral("上端（下端）の場合"));
  label(kMbHoopSide, QStringLiteral("側面の場合"));
  label(kMbHoopTwoA, QStringLiteral("２方向の打増しの第１項"));
  label(kMbHoopTwoB, QStringLiteral("２方向の打増しの第２項"));
  label(kMbKataPitch, QStringLiteral("ピッチ＠"));

  auto* title = Text(QStringLiteral("梁打増補強要領"));
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPixelSize(16);
  title->setFont(bold);
  v->addWidget(title);

  auto sentence = [&](std::initializer_list<std::pair<QString, QLineEdit*>> parts) {
    auto* h = Row();
    for (const auto& [text, edit] : parts) {
      if (!text.isEmpty()) h->addWidget(Text(text));
      if (edit) h->addWidget(edit);
    }
    h->addStretch();
    v->addLayout(h);
  };
  sentence({{QStringLiteral("打増し部の鉄筋は、打増し厚が"), girder_[kMbThickness]},
            {QStringLiteral("ｍｍ以上のとき計上する"), nullptr}});
  sentence({{QStringLiteral("（一般仕様を採用すると設定した場合、以下の条件で計算を行う）"), nullptr}});
  sentence({{QStringLiteral("上端、下端の打増しの時、肩筋（軸方向補強）は"), nullptr}});

  auto* rg13 = new QWidget;
  rg13->setObjectName("RadioGroup13");
  auto* h13 = new QHBoxLayout(rg13);
  h13->setContentsMargins(0, 0, 0, 0);
  radioGroup13_ = new QButtonGroup(this);
  const char* rule[3] = {"固定", "梁主筋より1ランクしたの径", "梁主筋と同じ径"};
  for (int i = 0; i < 3; ++i) {
    auto* rb = new QRadioButton(QString::fromUtf8(rule[i]));
    rb->setObjectName(QStringLiteral("RadioGroup13_%1").arg(i));
    radioGroup13_->addButton(rb, i);
    h13->addWidget(rb);
    // The kind edit sits right after 固定 and is usable only while 固定 (id 0) is chosen.
    if (i == 0) h13->addWidget(girder_[kMbKataKind]);
    h13->addSpacing(16);
  }
  connect(radioGroup13_, &QButtonGroup::idClicked, this, [this](int id) {
    // The choice goes straight into rules_.Basis, before the dialog closes.
    rules_.Basis.SizeRule = id;
    girder_[kMbKataKind]->setEnabled(id == 0);
  });
  {
    auto* h = Row();
    h->addSpacing(20);
    h->addWidget(rg13);
    h->addWidget(Text(QStringLiteral("とし、")));
    h->addStretch();
    v->addLayout(h);
  }
  sentence({{QStringLiteral("梁巾が"), girder_[kMbWidthLimit]},
            {QStringLiteral("ｍｍ以下の場合、"), girder_[kMbKataNarrow]},
            {QStringLiteral("本とし"), nullptr}});

  radioGroup14_ = new QButtonGroup(this);
  auto* count = new QRadioButton(QStringLiteral("本数指定"));
  count->setObjectName("RadioGroup14_0");
  auto* pitch = new QRadioButton(QStringLiteral("ピッチ＠"));
  pitch->setObjectName("RadioGroup14_1");
  radioGroup14_->addButton(count, 0);
  radioGroup14_->addButton(pitch, 1);
  connect(radioGroup14_, &QButtonGroup::idClicked, this, [this](int id) {
    // The ids are inverted against the field: 本数指定 (id 0) stores CountMode 1 and ピッチ (id 1) stores
    // 0.
    rules_.Basis.CountMode = id == 0 ? 1 : 0;
    ApplyCountMode();
  });
  {
    auto* h = Row();
    h->addWidget(Text(QStringLiteral("それより大きい梁巾の場合、")));
    auto* rg14 = new QWidget;
    rg14->setObjectName("RadioGroup14");
    auto* h14 = new QHBoxLayout(rg14);
    h14->setContentsMargins(0, 0, 0, 0);
    h14->addWidget(count);
    h14->addWidget(girder_[kMbKataWide]);
    h14->addWidget(Text(QStringLiteral("本")));
    h14->addSpacing(24);
    h14->addWidget(pitch);
    h14->addWidget(girder_[kMbKataPitch]);
    h->addWidget(rg14);
    h->addStretch();
    v->addLayout(h);
  }
  sentence({{QStringLiteral("側面打増しの時、肩筋は、上下合わせて2本を計上します。径は上記設定に従います。"), nullptr}});
  sentence({{QStringLiteral("肩筋の定着は、梁主筋の定着係数と同じとする。"), nullptr}});
  sentence({{QStringLiteral("梁の途中で、打増し部が切れた場合の定着は"), girder_[kMbAnchor]},
            {QStringLiteral("ｄ　とする"), nullptr}});
  sentence({{QStringLiteral("１方向の打増しの場合、副帯筋（ｽﾀｰﾗｯﾌのﾟ補強筋）の長さは"), nullptr}});
  sentence({{QStringLiteral("　　上端（下端）の場合　　　梁巾＋打増し厚＊２＋"), girder_[kMbHoopOne]},
            {QStringLiteral("ｄ　＊２　　　　とする"), nullptr}});
  sentence({{QStringLiteral("　　側面の場合　　　　　　　　梁巾＋打増し厚＊２＋"), girder_[kMbHoopSide]},
            {QStringLiteral("ｄ　＊２　　　 とする"), nullptr}});
  sentence({{QStringLiteral("２方向の打増しの場合、副帯筋（ｽﾀｰﾗｯﾌのﾟ補強筋）の長さは、"), nullptr}});
  sentence({{QStringLiteral("　　梁巾＋梁成＋上端（下端）打増し厚*2＋側面打増し厚*2＋"), girder_[kMbHoopTwoA]},
            {QStringLiteral("ｄ＋"), girder_[kMbHoopTwoB]},
            {QStringLiteral("ｄ　　　とする"), nullptr}});
  sentence({{QStringLiteral("副帯筋はｽﾀｰﾗｯﾌﾟと同径、同間隔とする。"), nullptr}});
  sentence({{QStringLiteral("側面の打増しにおける副腹筋は、リスト部で入力されている腹筋と同径とし、本数はその１/２本とする"),
             nullptr}});
  auto* reset = new QPushButton(QStringLiteral("初　期　値　に　戻　す"));
  reset->setObjectName("Button1");
  reset->setAutoDefault(false);
  connect(reset, &QPushButton::clicked, this, [this] { Reset(); });
  {
    auto* h = Row();
    h->addWidget(reset);
    h->addStretch();
    v->addLayout(h);
  }
  v->addStretch();
  return p;
}

// dbl selects patterns 4–7 instead of 0–3. The page's right column is saved in registerHosts_ so
// that ShowPage can move the register into it.
QWidget* TMashiBasisform::BuildSlitPage(bool dbl) {
  auto* p = new QWidget;
  p->setObjectName(dbl ? "Panel5" : "Panel2");
  p->setAutoFillBackground(true);
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, Qt::white);
  p->setPalette(pal);
  auto* outer = new QHBoxLayout(p);
  outer->setContentsMargins(6, 4, 6, 4);
  auto* left = new QVBoxLayout;
  auto* head = Row();
  auto* title = Text(dbl ? QStringLiteral("構造スリット仕様（ダブル配筋の壁）") : QStringLiteral("構造スリット仕様（シングル配筋の壁）"));
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPixelSize(14);
  title->setFont(bold);
  head->addWidget(title);
  head->addStretch();
  auto* print = new QPushButton(QStringLiteral("印刷"));
  print->setObjectName(dbl ? "BitBtn4" : "BitBtn5");
  print->setAutoDefault(false);
  // Prints the texts as they stand in the controls (SheetTexts), not the stored rules.
  connect(print, &QPushButton::clicked, this, [this] { RunPrintJob(SlitSheetJob(SheetTexts()), this); });
  head->addWidget(print);
  left->addLayout(head);
  auto* hint = Text(QString::fromUtf8(kHint));
  QPalette hp = hint->palette();
  hp.setColor(QPalette::WindowText, Qt::blue);
  hint->setPalette(hp);
  left->addWidget(hint);
  auto* grid = new QGridLayout;
  grid->setSpacing(6);
  const size_t first = dbl ? 4 : 0;
  // A 2×2 grid: k / 2 is the row and k % 2 the column, so pattern first + 1 stands beside first
  // and first + 2 below it.
  for (size_t k = 0; k < 4; ++k) grid->addWidget(BuildPattern(first + k), static_cast<int>(k / 2), static_cast<int>(k % 2));
  left->addLayout(grid);
  left->addStretch();
  outer->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  outer->addLayout(right);
  registerHosts_[dbl ? 1 : 0] = right;

  if (!registerBox_) {
    // Owned by the first slit page until a slit page is shown (ShowPage
    // moves it to the page shown).
    registerBox_ = new QWidget;
    right->addWidget(registerBox_, 1);
    registerBox_->setObjectName("pnSlitType");
    auto* rv = new QVBoxLayout(registerBox_);
    rv->setContentsMargins(0, 0, 0, 0);
    auto* lbl = Text(QStringLiteral("スリットﾀｲﾌﾟの登録"));
    lbl->setObjectName("lblSlitType");
    rv->addWidget(lbl);
    sgrSlitType = new QTableWidget(static_cast<int>(kSlitTypeRows), 2);
    sgrSlitType->setObjectName("sgrSlitType");
    sgrSlitType->setAccessibleName(QStringLiteral("スリットﾀｲﾌﾟの登録"));
    sgrSlitType->setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("ﾀｲﾌﾟ名")});
    sgrSlitType->verticalHeader()->hide();
    sgrSlitType->setFixedWidth(170);
    // Out of 170 pixels less 10, the number column gets (160) / 4 = 40 and the name column 40 × 3
    // − 20 = 100.
    sgrSlitType->setColumnWidth(0, (170 - 10) / 4);
    sgrSlitType->setColumnWidth(1, (170 - 10) / 4 * 3 - 20);
    for (int r = 0; r < static_cast<int>(kSlitTypeRows); ++r) {
      auto* num = new QTableWidgetItem(QStringLiteral("  %1").arg(r + 1));
      // The number column can't be edited; only column 1 holds type names.
      num->setFlags(Qt::ItemIsEnabled);
      sgrSlitType->setItem(r, 0, num);
      sgrSlitType->setItem(r, 1, new QTableWidgetItem);
      sgrSlitType->setRowHeight(r, 20);
    }
    // Leaving the register rebuilds the list from its rows.
    connect(sgrSlitType, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
      // Any name edit rebuilds the whole type list from every row that Data() reads; FillRegister
      // blocks this signal while it fills the rows.
      if (it->column() == 1) rules_.SlitTypes = SlitTypesFromRows(Data().TypeRows);
    });
    rv->addWidget(sgrSlitType, 1);
  }
  return p;
}

// Patterns are numbered 0–7; the letter 'a' + r prefixes the names of its controls, so pattern 2
// gets c1, c2, and so on.
QWidget* TMashiBasisform::BuildPattern(size_t r) {
  Pattern& pt = patterns_[r];
  const char letter = static_cast<char>('a' + r);
  const bool dbl = r >= 4;
  const bool horizontal = r % 4 >= 2;
  auto* box = new QGroupBox(QString::fromUtf8(kGroupCaptions[r % 4]));
  box->setObjectName(kGroupNames[r]);
  QPalette bp = box->palette();
  bp.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
  box->setPalette(bp);
  auto* v = new QVBoxLayout(box);
  v->setSpacing(3);
  v->setContentsMargins(6, 4, 6, 4);
  auto name = [letter](int n) { return QStringLiteral("%1%2").arg(QChar(letter)).arg(n); };
  auto black = [](QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(p);
  };

  auto* row0 = Row();
  auto* lw = Text(QStringLiteral("スリット巾"));
  black(lw);
  row0->addWidget(lw);
  // Named edSlitZero1 to edSlitZero8 after r + 1.
  pt.clearance = GapEdit(QStringLiteral("edSlitZero%1").arg(r + 1).toUtf8().constData(), QStringLiteral("スリット巾"), 40);
  pt.clearance->installEventFilter(this);
  row0->addWidget(pt.clearance);
  auto* mm = Text(QStringLiteral("ｍｍ"));
  black(mm);
  row0->addWidget(mm);
  auto* invalid = Text(QStringLiteral("←積算基準では入力無効"));
  QPalette rp = invalid->palette();
  rp.setColor(QPalette::WindowText, Qt::red);
  invalid->setPalette(rp);
  row0->addWidget(invalid);
  row0->addStretch();
  v->addLayout(row0);

  pt.anchorage = new QButtonGroup(this);
  auto* anchor = new QWidget;
  anchor->setObjectName(name(1));
  auto* av = new QVBoxLayout(anchor);
  av->setContentsMargins(0, 0, 0, 0);
  av->setSpacing(0);
  // Each button's id is its index among the items; FillControls checks the button whose id equals
  // the stored Anchorage.
  const auto items = SlitAnchorageItems(r);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* rb = new QRadioButton(Q(items[i]));
    rb->setObjectName(name(1) + QStringLiteral("_%1").arg(i));
    black(rb);
    pt.anchorage->addButton(rb, static_cast<int>(i));
    av->addWidget(rb, 0, Qt::AlignLeft);
  }
  v->addWidget(anchor);
  if (dbl) {
    auto* note = Text(horizontal ? QStringLiteral("縦筋が外側と内側が同じ配筋の場合、aとbは同じ結果となります。")
                                 : QStringLiteral("横筋が外側と内側が同じ配筋の場合、aとbは同じ結果となります。"));
    black(note);
    v->addWidget(note);
  }

  const char* groups[3] = {"差し筋", "補強筋Ａ", "補強筋Ｂ"};
  auto* bars = new QGridLayout;
  bars->setHorizontalSpacing(4);
  bars->setVerticalSpacing(3);
  for (size_t g = 0; g < 3; ++g) {
    // The double-bar patterns have the single/double choice under the dowels.
    const int row = static_cast<int>(g) + (g > 0 && dbl ? 1 : 0);
    auto* gl = Text(QString::fromUtf8(groups[g]));
    QPalette mp = gl->palette();
    mp.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    gl->setPalette(mp);
    bars->addWidget(gl, row, 0);
    const QString caption = QString::fromUtf8(groups[g]);
    // The names run per group: g = 0 gives 2, 3, 4, g = 1 gives 5, 6, 7 and g = 2 gives 8, 9, 10,
    // so 11 (same pitch) and 12 (single/double) stay free.
    pt.kind[g] = GapEdit(name(2 + 3 * static_cast<int>(g)).toUtf8().constData(), caption + QStringLiteral("の径"), 62);
    pt.spacing[g] = GapEdit(name(3 + 3 * static_cast<int>(g)).toUtf8().constData(),
                            caption + (g == 1 ? QStringLiteral("の本数") : QStringLiteral("のピッチ")), 56);
    // Width 0 sets a fixed width; the minimum and maximum that follow release it, so the formula
    // column takes the stretch given to column 3.
    pt.formula[g] = GapEdit(name(4 + 3 * static_cast<int>(g)).toUtf8().constData(), caption + QStringLiteral("の長さ"), 0);
    pt.formula[g]->setMinimumWidth(70);
    pt.formula[g]->setMaximumWidth(QWIDGETSIZE_MAX);
    for (QLineEdit* e : {pt.kind[g], pt.spacing[g], pt.formula[g]}) e->installEventFilter(this);
    bars->addWidget(pt.kind[g], row, 1);
    bars->addWidget(pt.spacing[g], row, 2);
    bars->addWidget(pt.formula[g], row, 3);
    // Only double-bar patterns get dowelDouble; in single patterns it stays null, which
    // FillControls, Data and SheetTexts test before use.
    if (g == 0 && dbl) {
      pt.dowelDouble = new QButtonGroup(this);
      auto* w12 = new QWidget;
      w12->setObjectName(name(12));
      auto* h12 = new QHBoxLayout(w12);
      h12->setContentsMargins(0, 0, 0, 0);
      const char* dd[2] = {"シングル", "ダブル"};
      for (int i = 0; i < 2; ++i) {
        auto* rb = new QRadioButton(QString::fromUtf8(dd[i]));
        rb->setObjectName(name(12) + QStringLiteral("_%1").arg(i));
        black(rb);
        pt.dowelDouble->addButton(rb, i);
        h12->addWidget(rb);
      }
      h12->addStretch();
      bars->addWidget(w12, 1, 1, 1, 3);
    }
  }
  bars->setColumnStretch(3, 1);
  v->addLayout(bars);
  pt.samePitch = new QCheckBox(horizontal ? QStringLiteral("縦筋と同じピッチ") : QStringLiteral("横筋と同じピッチ"));
  pt.samePitch->setObjectName(name(11));
  black(pt.samePitch);
  v->addWidget(pt.samePitch, 0, Qt::AlignLeft);
  return box;
}

// A stored SizeRule, Anchorage or DowelDouble with no matching button leaves that group with
// nothing checked, and Data() then reads it as 0.
void TMashiBasisform::FillControls() {
  const MashiBasisBlock& b = rules_.Basis;
  for (size_t i = 0; i < MashiBasisBlock::kTexts; ++i) girder_[i]->setText(Q(b.Texts[i]));
  if (QAbstractButton* rb = radioGroup13_->button(b.SizeRule)) rb->setChecked(true);
  girder_[kMbKataKind]->setEnabled(b.SizeRule == 0);
  // A nonzero CountMode checks 本数指定 (id 0), the reverse of the mapping in the click handler.
  radioGroup14_->button(b.CountMode ? 0 : 1)->setChecked(true);
  ApplyCountMode();
  for (size_t r = 0; r < kSlitPatterns; ++r) {
    Pattern& pt = patterns_[r];
    const SlitShiyoRec& s = rules_.Shiyo[r];
    pt.clearance->setText(QString::number(s.Clearance));
    if (QAbstractButton* rb = pt.anchorage->button(s.Anchorage)) rb->setChecked(true);
    const RebarSlot* bars[3] = {&s.Dowel, &s.BarA, &s.BarB};
    for (size_t g = 0; g < 3; ++g) {
      pt.kind[g]->setText(Q(RebarKindText(bars[g]->Kind1, bars[g]->Kind2, names_)));
      // Spacing text is formatted from the rebar slot for pattern r and group g, not from the
      // record field.
      pt.spacing[g]->setText(Q(FormatRebarSpacingText(slots_, SlotOf(r, g))));
    }
    pt.formula[0]->setText(Q(s.DowelFormula));
    pt.formula[1]->setText(Q(s.BarAFormula));
    pt.formula[2]->setText(Q(s.BarBFormula));
    pt.samePitch->setChecked(s.SameAsWallPitch != 0);
    if (pt.dowelDouble)
      if (QAbstractButton* rb = pt.dowelDouble->button(s.DowelDouble)) rb->setChecked(true);
  }
}

void TMashiBasisform::FillRegister() {
  // Blocks itemChanged so that filling the rows doesn't rebuild rules_.SlitTypes from a
  // half-filled register.
  const QSignalBlocker block(sgrSlitType);
  const TMashiBasisData d = MashiBasisDataOf(rules_);
  for (size_t i = 0; i < kSlitTypeRows; ++i) sgrSlitType->item(static_cast<int>(i), 1)->setText(Q(d.TypeRows[i]));
}

// Count mode enables the 本数 edit and disables the pitch edit; pitch mode does the reverse. The
// width limit and the narrow count are always enabled.
void TMashiBasisform::ApplyCountMode() {
  const bool count = rules_.Basis.CountMode != 0;
  girder_[kMbWidthLimit]->setEnabled(true);
  girder_[kMbKataNarrow]->setEnabled(true);
  girder_[kMbKataWide]->setEnabled(count);
  girder_[kMbKataPitch]->setEnabled(!count);
}

// Restores every girder text except the pitch. The two radio choices are written into rules_ at
// once, while the texts reach the rules only through Data() on close.
void TMashiBasisform::Reset() {
  const MashiBasisBlock fresh = FreshMashiBasis();
  for (size_t i = 0; i < MashiBasisBlock::kTexts; ++i)
    if (i != kMbKataPitch) girder_[i]->setText(Q(fresh.Texts[i]));
  radioGroup13_->button(0)->setChecked(true);
  radioGroup14_->button(0)->setChecked(true);
  rules_.Basis.SizeRule = 0;
  rules_.Basis.CountMode = 1;
  girder_[kMbKataKind]->setEnabled(true);
  ApplyCountMode();
}

// The shown page is remembered both in page_ and in MashiBasisPage(), and its button text turns
// red.
void TMashiBasisform::ShowPage(int32_t page) {
  page_ = page;
  MashiBasisPage() = page;
  for (int i = 0; i < 3; ++i) {
    QPalette p = pageButtons_[static_cast<size_t>(i)]->palette();
    p.setColor(QPalette::ButtonText, i + 1 == page ? Qt::red : Qt::black);
    pageButtons_[static_cast<size_t>(i)]->setPalette(p);
  }
  // The register is taken out of both hosts and then added to the shown slit page's host: page 2
  // uses host 0 and page 3 uses host 1.
  if (page == 2 || page == 3) {
    for (QVBoxLayout* host : registerHosts_) host->removeWidget(registerBox_);
    registerHosts_[static_cast<size_t>(page - 2)]->addWidget(registerBox_, 1);
  }
  // Any page outside 1 to 3 shows the blank page.
  pages_->setCurrentIndex(page >= 1 && page <= 3 ? page : 0);
}

// Captures every control for CloseMashiBasis and for the register handler.
TMashiBasisData TMashiBasisform::Data() const {
  TMashiBasisData d;
  for (size_t i = 0; i < MashiBasisBlock::kTexts; ++i) d.GirderTexts[i] = S(girder_[i]->text());
  // checkedId() is −1 when no button is checked; max turns that into 0.
  d.SizeRule = std::max(0, radioGroup13_->checkedId());
  // True unless ピッチ is checked, so a group with nothing checked reads as count mode.
  d.CountMode = radioGroup14_->checkedId() != 1;
  for (size_t r = 0; r < kSlitPatterns; ++r) {
    const Pattern& pt = patterns_[r];
    d.Clearance[r] = S(pt.clearance->text());
    d.Anchorage[r] = std::max(0, pt.anchorage->checkedId());
    d.SamePitch[r] = pt.samePitch->isChecked();
    d.DowelDouble[r] = pt.dowelDouble ? std::max(0, pt.dowelDouble->checkedId()) : 0;
  }
  for (size_t i = 0; i < kSlitTypeRows; ++i) d.TypeRows[i] = S(sgrSlitType->item(static_cast<int>(i), 1)->text());
  return d;
}

// Collects the captions and texts as they appear for printing. Radio choices give their button
// text, and an anchorage or dowel choice with no checked button stays at SlitSheetPattern's
// default.
SlitSheet TMashiBasisform::SheetTexts() const {
  SlitSheet sheet;
  for (size_t r = 0; r < kSlitPatterns; ++r) {
    const Pattern& pt = patterns_[r];
    SlitSheetPattern& s = sheet[r];
    s.Clearance = S(pt.clearance->text());
    if (QAbstractButton* rb = pt.anchorage->checkedButton()) s.Anchorage = S(rb->text());
    s.DowelKind = S(pt.kind[0]->text());
    s.DowelSpacing = S(pt.spacing[0]->text());
    s.DowelFormula = S(pt.formula[0]->text());
    if (pt.dowelDouble)
      if (QAbstractButton* rb = pt.dowelDouble->checkedButton()) s.DowelDouble = S(rb->text());
    s.BarAKind = S(pt.kind[1]->text());
    s.BarACount = S(pt.spacing[1]->text());
    s.BarAFormula = S(pt.formula[1]->text());
    s.BarBKind = S(pt.kind[2]->text());
    s.BarBSpacing = S(pt.spacing[2]->text());
    s.BarBFormula = S(pt.formula[2]->text());
    s.SamePitch = pt.samePitch->isChecked();
  }
  return sheet;
}

// True when the kind text names a valid shoulder-bar kind; otherwise it shows the error and puts
// the focus back on the edit.
bool TMashiBasisform::CheckShoulderKind() {
  if (IsShoulderBarKind(S(girder_[kMbKataKind]->text()), names_)) return true;
  ShowError(kShoulderKindMessage);
  girder_[kMbKataKind]->setFocus(Qt::OtherFocusReason);
  return false;
}

// Searches all 8 × 3 bar edits. On success r and g give the position and `which` is 0 for kind, 1
// for spacing and 2 for formula; on failure r ends at kSlitPatterns.
bool TMashiBasisform::FindBarEdit(QObject* w, size_t& r, size_t& g, int& which) const {
  for (r = 0; r < kSlitPatterns; ++r)
    for (g = 0; g < 3; ++g) {
      const Pattern& pt = patterns_[r];
      if (w == pt.kind[g]) return which = 0, true;
      if (w == pt.spacing[g]) return which = 1, true;
      if (w == pt.formula[g]) return which = 2, true;
    }
  return false;
}

// The return value tells the filter whether the key was consumed.
bool TMashiBasisform::BarKey(QLineEdit* edit, QKeyEvent* key) {
  size_t r = 0, g = 0;
  int which = 0;
  if (!FindBarEdit(edit, r, g, which)) return false;
  Pattern& pt = patterns_[r];
  const int32_t slot = SlotOf(r, g);
  if (which == 1 && key->key() == Qt::Key_Space) {
    // Space switches pitch and count and leaves the sign alone; the key
    // itself still reaches the edit.
    edit->setText(Q(ToggleRebarPitchMode(slots_, slot)));
    // After the mode is toggled the slot's spacing values are reset to 0, and the cursor goes to
    // the end of the edit.
    SetRebarSlotSpacing(slots_, 0, 0, slot);
    edit->end(false);
    return false;
  }
  if (!IsEnterKey(key->key())) return false;
  // Enter on a kind puts the parsed text back into the edit and moves to the spacing edit with the
  // cursor at its end.
  if (which == 0) {
    edit->setText(Q(ParseRebarTypeText(slots_, slot, S(edit->text()), names_)));
    pt.spacing[g]->setFocus(Qt::OtherFocusReason);
    pt.spacing[g]->deselect();
    pt.spacing[g]->end(false);
  } else if (which == 1) {
    const SpacingParse parsed = ParseRebarSpacingText(slots_, slot, S(edit->text()));
    // A spacing that fails to parse keeps the focus and swallows Enter, so the user stays on the
    // faulty value.
    if (!parsed.ok) {
      edit->setFocus(Qt::OtherFocusReason);
      return true;
    }
    edit->setText(Q(parsed.text));
    pt.formula[g]->setFocus(Qt::OtherFocusReason);
    pt.formula[g]->deselect();
    pt.formula[g]->end(false);
  }
  return true;
}

// Handles only line edits. Focus-out is dealt with before the key check because it is not a key
// event.
bool TMashiBasisform::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit) return QDialog::eventFilter(watched, event);
  size_t r = 0, g = 0;
  int which = 0;
  const bool bar = FindBarEdit(edit, r, g, which);
  // The formula edits store their text on leaving and on Enter.
  auto storeFormula = [&] {
    SlitShiyoRec& s = rules_.Shiyo[r];
    std::string* f[3] = {&s.DowelFormula, &s.BarAFormula, &s.BarBFormula};
    *f[g] = CutToBytes(S(edit->text()), 100);
  };
  if (event->type() == QEvent::FocusOut && bar && which == 2) storeFormula();
  // Skipped while closing, since closeEvent clears the focus itself. Also skipped while hidden and
  // when the focus goes to another window.
  if (event->type() == QEvent::FocusOut && edit == girder_[kMbKataKind] && !closing_ && isVisible() &&
      !FocusMovesToAnotherWindow(static_cast<QFocusEvent*>(event))) {
    // Leaving the shoulder-bar kind checks it; the focus stays on a wrong one.
    if (!IsShoulderBarKind(S(edit->text()), names_)) {
      // Queued, so the check and its setFocus run after the focus change in progress has finished.
      QMetaObject::invokeMethod(this, [this] { CheckShoulderKind(); }, Qt::QueuedConnection);
    }
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (bar) {
    // Enter in a formula stores it and is swallowed without moving the focus.
    if (which == 2 && IsEnterKey(key->key())) {
      storeFormula();
      return true;
    }
    return BarKey(edit, key);
  }
  // Keys other than Enter on girder edits reach the edit as usual.
  if (!IsEnterKey(key->key())) return QDialog::eventFilter(watched, event);
  if (edit == girder_[kMbKataKind]) {
    CheckShoulderKind();
    return true;
  }
  // Enter moves the focus along these pairs; for example, from the wide count to the anchorage. On
  // the other girder edits Enter is swallowed and the focus stays.
  const std::pair<size_t, size_t> walk[] = {{kMbKataWide, kMbAnchor},   {kMbAnchor, kMbHoopOne},
                                            {kMbHoopOne, kMbHoopSide},  {kMbHoopSide, kMbHoopTwoA},
                                            {kMbHoopTwoA, kMbHoopTwoB}};
  for (const auto& [from, to] : walk)
    if (edit == girder_[from]) {
      girder_[to]->setFocus(Qt::TabFocusReason);
      return true;
    }
  return true;  // Enter elsewhere does nothing (and never presses a button)
}

// closing_ stops the shoulder-kind focus-out check while the focus is cleared. Clearing the focus
// makes an open formula edit store its text before Data() reads the controls.
void TMashiBasisform::closeEvent(QCloseEvent* e) {
  closing_ = true;
  // An open formula edit stores its text as it loses the focus.
  if (QWidget* f = focusWidget()) f->clearFocus();
  const MashiBasisCheck done = CloseMashiBasis(rules_, Data(), names_, work_, share_, page_);
  closing_ = false;
  // A refused close keeps the dialog open. A shoulder-kind fault shows page 1; a clearance fault
  // shows page 2 for patterns 0–3 and page 3 for 4–7, with the focus on that edit. Other faults
  // just keep the dialog open.
  if (done.fault != MashiBasisFault::None) {
    e->ignore();
    if (done.fault == MashiBasisFault::ShoulderKind) {
      ShowPage(1);
      girder_[kMbKataKind]->setFocus(Qt::OtherFocusReason);
    } else if (done.fault == MashiBasisFault::Clearance) {
      ShowPage(done.pattern < 4 ? 2 : 3);
      patterns_[done.pattern].clearance->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  e->accept();
  setResult(QDialog::Accepted);
}

}  // namespace vorb
