// The project folder and its work folder.
//
// A project folder holds the marker "物件名.Txt" and either the project's
// files (plain save) or the archive "VorbData.Lzh" holding all of them
// (compressed save). While a project is open every module works on a copy
// in the work folder, the project folder's sub-folder "Tmp". These
// operations read a project in, write it back, tell whether the work
// folder holds unsaved changes and remove work folders.
//
// Only plain files take part: regular files whose names do not start with
// "." (hidden); sub-folders and links are never copied, compared or
// deleted (only RemoveFolderTree descends). Every copy and extraction keeps
// the file times, because the change tests compare them. Long operations
// show the progress window through UserIO.
//
// A save, plain or compressed, writes the project as a whole: the new
// version is staged in a hidden folder of the project folder and switched
// in as one step that a later open finishes or undoes from what it finds
// on the disk (see RecoverProjectFolder). A save killed or failing at any
// moment therefore leaves exactly the previous project or exactly the new
// one; a completed save leaves exactly the work folder's files (a file is
// written when its bytes or time differ, whatever its age). A read-in fills
// a hidden folder beside the work folder and puts it in the work folder's
// place as one step. Temporaries are hidden names of our own (see
// common/Files.h), removed by the next save or open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorb {

namespace fs = std::filesystem;

// The marker file of a project folder, and the archive of a compressed save.
inline constexpr const char* kMarkerName = "物件名.Txt";
inline constexpr const char* kArchiveName = "VorbData.Lzh";
// The work folder inside a project folder (or inside the program folder
// while no project has been opened or saved).
inline constexpr const char* kWorkFolderName = "Tmp";

// Modes of CopyProjectFolder.
inline constexpr int kCopyReadIn = 1;       // project folder -> work folder
inline constexpr int kCopySave = 2;         // work folder -> project folder
inline constexpr int kCopyProjectCopy = 3;  // project folder -> another project folder
// Modes of ArchiveProjectFolder.
inline constexpr int kArchiveExtract = 1;   // project folder's archive -> work folder
inline constexpr int kArchiveCompress = 2;  // work folder -> project folder's archive

// Finishes or undoes a save of project that was interrupted (a killed
// process, a failure whose undoing failed too) and removes the hidden
// leftovers of earlier saves and read-ins from project and its work
// folder; only our own temporary names are touched. Runs before every
// save into project and every open of it. False when an interrupted save
// could not be finished (it stays for the next attempt).
bool RecoverProjectFolder(const fs::path& project);

// A path as the user knows it: our hidden temporary folders and files are
// left out, so a file staged for a save shows where it goes.
fs::path ShownPath(const fs::path& path);

// Mode 1 (read-in): target is replaced as a whole by a folder holding
// exactly the plain files of source but its archive. Modes 2 (save) and 3
// (project copy):
// target's plain files become exactly source's, as one step (an archive of
// the work folder is not saved but removed afterwards; mode 3 copies an
// archive like any other file). True when done; on failure target is as
// it was.
bool CopyProjectFolder(const fs::path& source, const fs::path& target, int mode);

// Mode 1: target is replaced as a whole by a folder holding exactly the
// files of source's "VorbData.Lzh", every member decoded once and checked. Mode 2: builds "VorbData.Lzh" of
// source's files in source, then target's plain files become that archive
// and the marker, as one step. Archiver errors are shown by RunLha. Other
// modes: false.
bool ArchiveProjectFolder(const fs::path& source, const fs::path& target, int mode);

// True when the plainly saved project holds every work file at least as
// new (files whose path contains "RangeMax" are not compared). Creates
// project when missing.
bool FolderUpToDate(const fs::path& work, const fs::path& project);
// True when project's "VorbData.Lzh" exists and is at least as new as every
// work file. Creates project when missing.
bool ArchiveUpToDate(const fs::path& work, const fs::path& project);

// Deletes the plain files of folder, then the folder with whatever else it
// holds. False (without a window) when folder does not exist; on a failed
// deletion false after the error message. The file-system root, the home
// folder and the program folder are never deleted.
bool DeleteTempFolder(const fs::path& folder);

// Deletes the plain files matching mask (a folder and a name pattern such
// as "*.*" or "*.vrb", matched without regard to case); stops at the first
// failure. True when nothing failed.
bool DeleteFiles(const fs::path& mask, bool showProgress);

// Copies the plain files matching mask that target lacks or holds older,
// keeping their times. False at once when target does not exist.
bool CopyNewerFiles(const fs::path& mask, const fs::path& target, bool showProgress);

// Removes folder with everything in it, never following links. A file
// that cannot be deleted keeps it and its folders (false).
bool RemoveFolderTree(const fs::path& folder);

// Runs an archiver command line, as "E -m -n1 -gn1 "archive" "folder/""
// (extract) or "A -m -n1 -gn1 "archive" "folder/*.*" " (add the matching
// files to a new archive); switches are accepted and have no further
// effect. Returns 0, the archiver's error code (shown once in an error
// message), or -1 when the call failed otherwise (no message).
int RunLha(const std::string& commandLine);

// The message of an archiver error code: the error name, CR, and each text
// line followed by CR; empty for 0x8011 and unknown codes.
std::string LhaErrorText(int code);

// The canonical form of an existing path (two folders are the same when
// their short forms are equal); any other path unchanged.
fs::path ShortPathOf(const fs::path& path);
// The long form of a path: canonical as far as it exists.
fs::path LongPathOf(const fs::path& path);

// A path text with / without one trailing separator ("/"). An empty text
// stays empty.
std::string AddBackslash(std::string_view path);
std::string RemoveBackslash(std::string_view path);

// Free bytes of the file system holding path (0 when unknown).
double DiskFreeBytes(const fs::path& path);
// The free space as a number and unit text, as "4.6566 GB".
std::string DiskFreeText(const fs::path& path);
std::string DiskFreeTextOf(double bytes);

}  // namespace vorb
