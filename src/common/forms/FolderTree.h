// Folder trees over the file system (the pickers of the file form, the
// project copy and the data merge) that open on a chosen folder.
#pragma once

class QFileSystemModel;
class QObject;
class QString;
class QTreeView;

namespace vorb {

// A model of the file system's folders only (no files, no "." and ".."),
// watching from the root, owned by the parent.
QFileSystemModel* NewFolderModel(QObject* parent);

// A tree of folder names only, on the model: no header, no size, type or
// date columns.
void SetUpFolderTree(QTreeView* tree, QFileSystemModel* model);

// Makes the folder the tree's current line and scrolls it into view. The
// model reads the folders around it in the background, which pushes the
// line down as they arrive; the tree keeps it in view until the user
// scrolls, clicks or types in the tree. A folder the model does not know is
// left alone.
void ShowFolderInTree(QTreeView* tree, QFileSystemModel* model, const QString& folder);

}  // namespace vorb
