#pragma once
// Texts crossing between the engine (std::string, UTF-8) and Qt (QString).
#include <QString>
#include <string>

namespace vorb {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QString Q(const char* s) { return QString::fromUtf8(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

}  // namespace vorb
