// What the file layer of Files.h reads from the disk: every whole-file
// read asked for, every listing of a folder and every check that a name
// exists, in the order they happen. A benchmark watches an operation's
// reads, with its changes through the change hook and the writes it hands
// to a writer thread, to replay exactly the operation's file work beside
// the operation itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace vorb {

enum class DiskRead {
  File,     // ReadFileBytes of the path (a missing file costs its check only),
            // also when the bytes of a write not yet done answer it

  Listing,  // the entries of the folder at the path, listed once
  Probe,    // whether the path exists
};
using DiskReadHook = std::function<void(DiskRead, const std::filesystem::path&)>;
// Installs hook (empty: none) and returns the one it replaces.
DiskReadHook SetDiskReadHook(DiskReadHook hook);

// The writes and removals handed to the writer thread of a
// DeferredWriteScope, noted on the thread that hands them over, in its
// order (bytes empty for a removal). The writer's changes reach the change
// hook later, from its own thread.
enum class DiskHandOver { Write, Remove };
using DiskHandOverHook = std::function<void(DiskHandOver, const std::filesystem::path&, std::span<const uint8_t>)>;
// Installs hook (empty: none) and returns the one it replaces.
DiskHandOverHook SetDiskHandOverHook(DiskHandOverHook hook);

}  // namespace vorb
