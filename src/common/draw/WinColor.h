// Colours kept in files as the platform's 0x00BBGGRR values stay in that
// form in records; they become QColor only where painted.
#pragma once

#include <QColor>
#include <cstdint>

namespace vorb {

QColor FromWinColor(int32_t bgr);
int32_t ToWinColor(const QColor& c);

}  // namespace vorb
