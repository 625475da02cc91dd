#include "finishing/FiniEngine.h"

namespace vorb {

FiniEngine::~FiniEngine() = default;

}  // namespace vorb
