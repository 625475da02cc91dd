/*
 * Finds layout faults in a shown window and returns each as a readable message: texts too wide or
 * too low for their widgets, widgets clipped by their ancestors, table columns or rows outside the
 * view, and a window off its screen. CutTexts first flushes pending layout requests, then walks
 * the window and its descendants that show text. For each it measures how much its ancestors leave
 * visible and passes it to a checker for its kind. Every checker compares the widget's size with a
 * need taken from font metrics or the style and appends to the shared list. Listed joins the list
 * for a failure message.
 */
#include "support/LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace vorb::test {

namespace {

// The widget's object name, or its class name when unnamed, prefixed by the nearest ancestor whose
// name is set and does not start with "qt_": "total" inside "summaryBox" gives "summaryBox/total".
std::string Name(const QWidget* w) {
  QString n = w->objectName();
  if (n.isEmpty()) n = w->metaObject()->className();
  for (const QWidget* p = w->parentWidget(); p && n.size() < 80; p = p->parentWidget())
    if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")) {
      n = p->objectName() + "/" + n;
      break;
    }
  return n.toStdString();
}

std::string Text(const QString& s) { return "\"" + s.toStdString() + "\""; }

// Px(40, 52) gives " (40 < 52 px)".
std::string Px(int have, int need) { return " (" + std::to_string(have) + " < " + std::to_string(need) + " px)"; }

// The widest line of a text in a font.
int TextWidth(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  // A multi-line text needs only its widest line: "ab\nabcd" is measured by "abcd".
  for (const QString& line : text.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

// Removes the '&' that marks a shortcut letter, so widths measure the drawn caption.
QString Plain(QString s) { return s.remove('&'); }

// A widget inside the scrolled area of a scroll area: its place moves with
// the scrolling, so only the view's own checks apply to it.
bool InScrolledArea(const QWidget* w, const QWidget* window) {
  // A widget counts as scrolled when any ancestor below the window is the viewport of a scroll
  // area.
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
      return true;
  return false;
}

// The part of w that its ancestors up to the window leave visible, in w's
// coordinates; clipper: the first ancestor that hides a part of it.
QRect ShownPart(const QWidget* w, const QWidget* window, const QWidget** clipper = nullptr) {
  // Each step adds c's position to offset, so offset is w's place in the parent p; p's rectangle
  // is moved into w's coordinates and intersected. For w at (10, 0), 100 px wide, in a 90 px
  // parent: the parent spans x from -10 to 79, r becomes 80 px wide, and that parent is the
  // clipper.
  QRect r = w->rect();
  QPoint offset;
  for (const QWidget* c = w; c != window && c->parentWidget(); c = c->parentWidget()) {
    offset += c->pos();
    const QWidget* p = c->parentWidget();
    const QRect before = r;
    r &= QRect(p->rect().topLeft() - offset, p->size());
    if (clipper && !*clipper && r != before) *clipper = p;
    // Once nothing is left, no ancestor can show more.
    if (r.isEmpty()) break;
  }
  return r;
}

// Only these kinds are checked; all other widgets are skipped by CutTexts.
bool HasText(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QTableView*>(w) || qobject_cast<const QTextEdit*>(w);
}

void CheckLabel(const QLabel* l, std::vector<std::string>& out) {
  // Empty and picture labels have no text to fit; a caption whose buddy field is hidden or
  // zero-sized is reported.
  if (l->text().isEmpty() || !l->pixmap().isNull()) return;
  if (const QWidget* field = l->buddy(); field && (!field->isVisible() || field->width() <= 0 || field->height() <= 0))
    out.push_back(Name(l) + ": caption " + Text(l->text()) + " shown without its field");
  const QSize need = l->sizeHint();
  // A wrapped label can always fit its width, so only its height is compared with the height its
  // lines take at the current width.
  if (l->wordWrap()) {
    if (l->height() < l->heightForWidth(l->width()))
      out.push_back(Name(l) + ": wrapped text " + Text(l->text()) + " lower than its lines" +
                    Px(l->height(), l->heightForWidth(l->width())));
    return;
  }
  if (l->width() < need.width())
    out.push_back(Name(l) + ": label " + Text(l->text()) + " cut" + Px(l->width(), need.width()));
  if (l->height() < l->fontMetrics().height())
    out.push_back(Name(l) + ": label " + Text(l->text()) + " lower than its text" +
                  Px(l->height(), l->fontMetrics().height()));
}

void CheckButton(const QAbstractButton* b, std::vector<std::string>& out) {
  const QString text = Plain(b->text());
  if (text.isEmpty()) return;
  int need = 0;
  // Check boxes and radio buttons need their size hint width, which includes the indicator; other
  // buttons need the caption's width plus 4 px.
  if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
    need = b->sizeHint().width();
  else
    need = TextWidth(b->fontMetrics(), text) + 4;
  if (b->width() < need) out.push_back(Name(b) + ": caption " + Text(text) + " cut" + Px(b->width(), need));
  if (b->height() < b->fontMetrics().height())
    out.push_back(Name(b) + ": caption " + Text(text) + " lower than its text" +
                  Px(b->height(), b->fontMetrics().height()));
}

void CheckGroupBox(const QGroupBox* g, std::vector<std::string>& out) {
  const QString title = Plain(g->title()).trimmed();
  if (title.isEmpty()) return;
  // The title is measured with its surrounding spaces, plus 8 px.
  const int need = g->fontMetrics().horizontalAdvance(Plain(g->title())) + 8;
  if (g->width() < need) out.push_back(Name(g) + ": title " + Text(title) + " cut" + Px(g->width(), need));
}

void CheckLineEdit(const QLineEdit* e, std::vector<std::string>& out) {
  // A line edit inside a combo box is left to CheckCombo, which measures the combo's current text.
  if (e->text().isEmpty() || qobject_cast<const QComboBox*>(e->parentWidget())) return;
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  // The option is filled as the edit's own painting would fill it, so the contents rectangle, less
  // text margins, is the room the text really gets.
  const QRect area = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
  const int have = area.width() - 2 * 2;  // the edit keeps two pixels each side
  // displayText is measured, so a masked entry is measured as drawn.
  const int need = e->fontMetrics().horizontalAdvance(e->displayText());
  if (have < need) out.push_back(Name(e) + ": text " + Text(e->text()) + " cut" + Px(have, need));
}

void CheckCombo(const QComboBox* c, std::vector<std::string>& out) {
  const QString text = c->currentText();
  if (text.isEmpty()) return;
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = c->isEditable();
  const QFontMetrics& fm = c->fontMetrics();
  // The style adds its frame and arrow around a text-sized contents box, giving the width the box
  // needs.
  const QSize need = c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt,
                                                   QSize(fm.horizontalAdvance(text), fm.height()), c);
  if (c->width() < need.width()) out.push_back(Name(c) + ": text " + Text(text) + " cut" + Px(c->width(), need.width()));
}

void CheckTabBar(const QTabBar* t, std::vector<std::string>& out) {
  const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
  for (int i = 0; i < t->count(); ++i) {
    const QString text = Plain(t->tabText(i));
    const int need = t->fontMetrics().horizontalAdvance(text) + space;
    const QRect r = t->tabRect(i);
    // A tab too narrow is reported as cut; only a wide-enough tab is checked for lying outside the
    // bar.
    if (r.width() < need) out.push_back(Name(t) + ": tab " + Text(text) + " cut" + Px(r.width(), need));
    else if (!t->rect().contains(r)) out.push_back(Name(t) + ": tab " + Text(text) + " out of sight");
  }
}

void CheckTextEdit(const QTextEdit* e, std::vector<std::string>& out) {
  if (e->toPlainText().isEmpty()) return;
  const int width = e->viewport()->width();
  const auto ideal = static_cast<int>(std::ceil(e->document()->idealWidth()));
  if (ideal > width) out.push_back(Name(e) + ": lines wider than the box" + Px(width, ideal));
  // Any scroll range means some text can only be seen by scrolling.
  if (e->verticalScrollBar()->maximum() > 0 || e->horizontalScrollBar()->maximum() > 0)
    out.push_back(Name(e) + ": text beyond the box");
}

// Each visible column is checked for its place, header caption and cell texts; tables in sideways
// may scroll columns out of view, and those in allRows must show every row.
void CheckTable(const QTableView* v, bool allRows, bool sideways, std::vector<std::string>& out) {
  const QAbstractItemModel* m = v->model();
  if (!m) return;
  // A shown grid line takes one pixel of each cell.
  const int grid = v->showGrid() ? 1 : 0;
  const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
  const QSize port = v->viewport()->size();
  const std::string name = Name(v);
  const QHeaderView* hh = v->horizontalHeader();
  const int headerMargin = v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, hh);
  for (int c = 0; c < m->columnCount(); ++c) {
    const int w = v->columnWidth(c);
    if (v->isColumnHidden(c) || w <= 0) continue;
    const int x = v->columnViewportPosition(c);
    if (!sideways && (x < 0 || x + w > port.width()))
      out.push_back(name + ": column " + std::to_string(c) + " out of the grid's view");
    if (!hh->isHidden()) {
      const QString cap = m->headerData(c, Qt::Horizontal).toString();
      const int need = hh->fontMetrics().horizontalAdvance(cap) + 2 * headerMargin;
      if (!cap.isEmpty() && w < need)
        out.push_back(name + ": caption " + Text(cap) + " of column " + std::to_string(c) + " cut" + Px(w, need));
    }
    for (int r = 0; r < m->rowCount(); ++r) {
      const int h = v->rowHeight(r);
      if (v->isRowHidden(r) || h <= 0) continue;
      const QModelIndex i = m->index(r, c);
      const QString text = i.data(Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      const QVariant f = i.data(Qt::FontRole);
      // A cell's own font, when the model gives one, decides its need.
      const QFontMetrics fm(f.isValid() ? f.value<QFont>() : v->font());
      // With column width 80, a grid line and margin 3, the text gets 80 - 1 - 6 = 73 px.
      const int have = w - grid - 2 * margin;
      const int need = TextWidth(fm, text);
      const std::string cell = " (" + std::to_string(r) + ", " + std::to_string(c) + ")";
      if (have < need) out.push_back(name + ": cell" + cell + " " + Text(text) + " cut" + Px(have, need));
      if (h - grid < fm.height())
        out.push_back(name + ": cell" + cell + " " + Text(text) + " lower than its text" + Px(h - grid, fm.height()));
    }
  }
  if (!allRows) return;
  // Every visible row must lie wholly inside the viewport.
  for (int r = 0; r < m->rowCount(); ++r) {
    const int h = v->rowHeight(r);
    if (v->isRowHidden(r) || h <= 0) continue;
    const int y = v->rowViewportPosition(r);
    if (y < 0 || y + h > port.height()) out.push_back(name + ": row " + std::to_string(r) + " out of the grid's view");
  }
}

}  // namespace

// allRows and sideways name tables by object name.
std::vector<std::string> CutTexts(QWidget* window, const std::set<QString>& allRows,
                                  const std::set<QString>& sideways) {
  std::vector<std::string> out;
  // Layouts settle over a few rounds of posted requests.
  for (int i = 0; i < 5; ++i) {
    // One pass can post new layout requests, so five rounds run before measuring.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
  }
  // The window's frame must fit inside the screen's available area.
  if (QScreen* s = window->screen(); s && !s->availableGeometry().contains(window->frameGeometry()))
    out.push_back(Name(window) + ": window out of the screen (" + std::to_string(window->frameGeometry().x()) + ", " +
                  std::to_string(window->frameGeometry().y()) + ", " + std::to_string(window->frameGeometry().width()) +
                  " x " + std::to_string(window->frameGeometry().height()) + ")");
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  // The window itself is checked first, as it may be a label or a table.
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (!w->isVisible() || w->width() <= 0 || w->height() <= 0 || !HasText(w)) continue;
    // Scroll bars and Qt's internal "qt_" children are skipped.
    if (qobject_cast<QScrollBar*>(w) || w->objectName().startsWith("qt_")) continue;
    const bool scrolled = InScrolledArea(w, window);
    const QWidget* clipper = nullptr;
    const QRect shown = ShownPart(w, window, &clipper);
    if (shown.isEmpty()) continue;
    // Widgets in a scrolled area move with scrolling, so only widgets outside one are reported as
    // clipped; fully hidden widgets were skipped just before.
    if (!scrolled && shown != w->rect())
      out.push_back(Name(w) + ": " + std::to_string(w->width() - shown.width()) + " × " +
                    std::to_string(w->height() - shown.height()) + " px hidden by " + Name(clipper));
    // Each widget goes to the one checker of its kind, table views first.
    if (auto* t = qobject_cast<QTableView*>(w)) CheckTable(t, allRows.count(t->objectName()) > 0, sideways.count(t->objectName()) > 0, out);
    else if (auto* l = qobject_cast<QLabel*>(w)) CheckLabel(l, out);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) CheckButton(b, out);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) CheckLineEdit(e, out);
    else if (auto* c = qobject_cast<QComboBox*>(w)) CheckCombo(c, out);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) CheckGroupBox(g, out);
    else if (auto* tb = qobject_cast<QTabBar*>(w)) CheckTabBar(tb, out);
    else if (auto* te = qobject_cast<QTextEdit*>(w)) CheckTextEdit(te, out);
  }
  return out;
}

std::string Listed(const std::vector<std::string>& cut) {
  std::string s;
  // One message per line, each ending in a newline.
  for (const std::string& c : cut) s += c + "\n";
  return s;
}

}  // namespace vorb::test
