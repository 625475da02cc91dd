/*
 * Sets up folder-only file-system trees and scrolls one to a chosen folder. ShowFolderInTree
 * expands the folder's ancestors, makes it current and hands it to the tree's FolderFollower, made
 * once per tree and found again by its object name. The follower re-centres the folder whenever
 * the model inserts rows, changes layout or finishes loading a folder, until the user acts or five
 * seconds pass.
 */
#include "common/forms/FolderTree.h"

#include <QEvent>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

namespace vorb {

namespace {

constexpr const char* kFollowerName = "vorbFolderFollower";

// Keeps one folder's line in view while the model fills the tree, until
// another line becomes current, the user scrolls, clicks or types in the
// tree, or the tree has had a few seconds to fill.
class FolderFollower : public QObject {
 public:
  FolderFollower(QTreeView* tree, QFileSystemModel* model) : QObject(tree), tree_(tree) {
    setObjectName(kFollowerName);
    // A zero-interval single-shot timer merges a burst of model signals into one scroll once
    // control returns to the event loop.
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Scroll(); });
    const auto later = [this] {
      if (following_) timer_.start();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, later);
    connect(model, &QAbstractItemModel::layoutChanged, this, later);
    connect(model, &QFileSystemModel::directoryLoaded, this, later);
    // Another line becoming current ends following; the target itself becoming current does not.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
      if (now != target_) following_ = false;
    });
    tree->installEventFilter(this);
    // Key presses reach the tree, mouse presses and wheel turns its viewport, so both are watched.
    tree->viewport()->installEventFilter(this);
    for (QScrollBar* bar : {tree->verticalScrollBar(), tree->horizontalScrollBar()})
      connect(bar, &QScrollBar::actionTriggered, this, [this] { following_ = false; });
  }

  void Follow(const QModelIndex& index) {
    target_ = index;
    following_ = true;
    Scroll();
    timer_.start();
    // However slowly the folders are read, the tree keeps still after a while.
    QTimer::singleShot(5000, this, [this, follow = ++follows_] {
      if (follow == follows_) following_ = false;
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::Wheel:
      case QEvent::KeyPress:
        following_ = false;  // the user takes over
        break;
      case QEvent::Show:
      case QEvent::Resize:
        if (following_ && watched == tree_->viewport()) timer_.start();
        break;
      default:
        break;
    }
    // Events are only observed, never dropped.
    return QObject::eventFilter(watched, event);
  }

 private:
  void Scroll() {
    // The persistent index follows the folder as rows are inserted above it and becomes invalid if
    // its row goes away.
    if (!following_ || !target_.isValid()) return;
    tree_->scrollTo(target_, QAbstractItemView::PositionAtCenter);
  }

  QTreeView* tree_;
  QPersistentModelIndex target_;
  QTimer timer_;
  int follows_ = 0;
  bool following_ = false;
};

}  // namespace

QFileSystemModel* NewFolderModel(QObject* parent) {
  auto* model = new QFileSystemModel(parent);
  model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model->setRootPath(QDir::rootPath());
  return model;
}

void SetUpFolderTree(QTreeView* tree, QFileSystemModel* model) {
  tree->setModel(model);
  for (int c = 1; c < model->columnCount(); ++c) tree->hideColumn(c);
  tree->header()->hide();
}

void ShowFolderInTree(QTreeView* tree, QFileSystemModel* model, const QString& folder) {
  const QModelIndex index = model->index(folder);
  if (!index.isValid()) return;
  for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) tree->expand(p);
  tree->setCurrentIndex(index);
  auto* follower = tree->findChild<FolderFollower*>(kFollowerName, Qt::FindDirectChildrenOnly);
  if (!follower) follower = new FolderFollower(tree, model);
  follower->Follow(index);
}

}  // namespace vorb
