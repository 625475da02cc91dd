#include "shell/forms/Registry.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include "common/Files.h"

namespace vorb {
namespace {

constexpr const char* kCurrentUser = "HKEY_CURRENT_USER";

// Root names in the order they are looked for; any other path, with
// HKEY_CURRENT_USER or without a root name, is under HKEY_CURRENT_USER.
constexpr const char* kRoots[] = {"HKEY_DYN_DATA", "HKEY_CURRENT_CONFIG", "HKEY_USERS", "HKEY_CLASSES_ROOT",
                                  "HKEY_LOCAL_MACHINE"};

struct RegPath {
  QString group;  // "VorbMenu/HistoryFile", with the root's group when not the current user
  QString name;   // value or sub-key name
};

// A key path with backslashes as the settings group: empty parts dropped.
QString GroupOf(std::string_view root, std::string_view key) {
  QStringList parts;
  if (root != kCurrentUser) parts << QString::fromUtf8(root.data(), static_cast<qsizetype>(root.size()));
  for (const QString& p : QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())).split('\\'))
    if (!p.isEmpty()) parts << p;
  return parts.join('/');
}

RegPath Parse(std::string_view path, bool currentUserOnly) {
  std::string_view root = kCurrentUser;
  bool named = path.find(kCurrentUser) != std::string_view::npos;
  if (!currentUserOnly) {
    for (const char* r : kRoots)
      if (path.find(r) != std::string_view::npos) {
        root = r;
        named = true;
        break;
      }
  }
  if (named) {
    size_t first = path.find('\\');
    path = first == std::string_view::npos ? std::string_view() : path.substr(first + 1);
  }
  // Paths are UTF-8, where a byte 0x5C is always a backslash.
  size_t last = path.rfind('\\');
  std::string_view key = last == std::string_view::npos ? std::string_view() : path.substr(0, last);
  std::string_view name = last == std::string_view::npos ? path : path.substr(last + 1);
  return {GroupOf(root, key), QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))};
}

QString Join(const QString& group, const QString& name) { return group.isEmpty() ? name : group + '/' + name; }

class Store {
 public:
  Store() : settings_(QString::fromStdString(PathText(RegistryFilePath())), QSettings::IniFormat) {}
  QSettings& operator*() { return settings_; }
  QSettings* operator->() { return &settings_; }

 private:
  QSettings settings_;
};

}  // namespace

std::filesystem::path RegistryFilePath() { return ProgramFolderPath() / "Registry.ini"; }

std::string ReadRegString(std::string_view path) {
  RegPath p = Parse(path, false);
  if (p.name.isEmpty()) return std::string();
  Store s;
  return s->value(Join(p.group, p.name)).toString().toStdString();
}

void WriteRegString(std::string_view path, std::string_view value) {
  RegPath p = Parse(path, false);
  if (p.name.isEmpty()) return;
  std::error_code ec;
  std::filesystem::create_directories(ProgramFolderPath(), ec);
  Store s;
  s->setValue(Join(p.group, p.name), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

bool DeleteRegKey(std::string_view path) {
  Store s;
  if (!path.empty() && path.back() == '\\') {
    QString group = GroupOf(kCurrentUser, path.substr(0, path.size() - 1));
    if (group.isEmpty()) return false;  // never the whole store
    s->remove(group);
    return true;
  }
  RegPath p = Parse(path, true);
  if (p.name.isEmpty()) return false;
  QString group = Join(p.group, p.name);
  s->beginGroup(group);
  bool existed = !s->allKeys().isEmpty();
  s->endGroup();
  if (existed) s->remove(group);
  return existed;
}

}  // namespace vorb
