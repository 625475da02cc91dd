// What the file layer of Files.h reads from the disk: every whole-file
// read, every listing of a folder and every check that a name exists, in
// the order they happen. A benchmark watches an operation's reads, with
// its changes through the change hook, to replay exactly the operation's
// file work beside the operation itself.
#pragma once

#include <filesystem>
#include <functional>

namespace vorb {

enum class DiskRead {
  File,     // ReadFileBytes of the path (a missing file costs its check only)
  Listing,  // the entries of the folder at the path, listed once
  Probe,    // whether the path exists
};
using DiskReadHook = std::function<void(DiskRead, const std::filesystem::path&)>;
// Installs hook (empty: none) and returns the one it replaces.
DiskReadHook SetDiskReadHook(DiskReadHook hook);

}  // namespace vorb
