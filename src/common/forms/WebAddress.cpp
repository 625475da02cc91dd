/*
 * Opens a reference address on the desktop. Http and https addresses go straight to the browser,
 * and any other address is treated as a file path.
 */
#include "common/forms/WebAddress.h"

#include <QDesktopServices>
#include <QUrl>

#include "common/Files.h"
#include "common/draw/QtText.h"

namespace vorb {

bool OpenReferenceAddress(const QString& address, const std::filesystem::path& programFolder) {
  QUrl url(address);
  const QString scheme = url.scheme().toLower();
  if (scheme == "http" || scheme == "https") return QDesktopServices::openUrl(url);
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(PathOf(S(address)), ec);
  const std::filesystem::path share = std::filesystem::weakly_canonical(programFolder, ec);
  // Only an existing regular file whose canonical parent is exactly the program folder is opened,
  // so files in its subfolders are refused.
  if (ec || file.parent_path() != share || !std::filesystem::is_regular_file(file)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(PathText(file))));
}

}  // namespace vorb
