// Reference panes of the windows open their pages in the desktop's
// browser: web pages (http, https) and files of the program folder only;
// any other address is not opened.
#pragma once

#include <QString>
#include <filesystem>

namespace vorb {

// True when the address was handed to the desktop.
bool OpenReferenceAddress(const QString& address, const std::filesystem::path& programFolder);

}  // namespace vorb
