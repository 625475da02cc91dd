/*
 * Converts between 0x00BBGGRR integers and QColor: red is the low byte, blue the third; the top
 * byte is ignored when read and zero when written.
 */
#include "common/draw/WinColor.h"

namespace vorb {

QColor FromWinColor(int32_t bgr) {
  auto u = static_cast<uint32_t>(bgr);
  return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                static_cast<int>((u >> 16) & 0xFF));
}

int32_t ToWinColor(const QColor& c) {
  return static_cast<int32_t>(static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
                              (static_cast<uint32_t>(c.blue()) << 16));
}

}  // namespace vorb
