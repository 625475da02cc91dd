// The settings the program keeps under registry key paths, as
// "\VorbMenu\HistoryFile\Count". They live in one INI file, "Registry.ini" in the
// program folder, under the same key and value names: the key path becomes
// the group ("VorbMenu/HistoryFile") and the value name the entry
// ("Count"). Keys under HKEY_CURRENT_USER (or without a root name) are
// groups at the top; keys under another root lie in a group of that root's
// name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorb {

// "Registry.ini" in the program folder.
std::filesystem::path RegistryFilePath();

// The value named by a path text (an optional root name, the key path and
// the value name, separated by backslashes); empty when absent.
std::string ReadRegString(std::string_view path);
// Stores a text value under the same kind of path text.
void WriteRegString(std::string_view path, std::string_view value);
// Deletes a key under HKEY_CURRENT_USER with everything below it. A path
// ending with a backslash names the key itself (always true); otherwise the
// last part names a sub-key of the key before it, and the result tells
// whether there was such a key to delete.
bool DeleteRegKey(std::string_view path);

}  // namespace vorb
