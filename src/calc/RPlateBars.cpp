// The bars of a pressure slab.
#include "calc/RPlateWork.h"

namespace vorb {

void RPlateBars(RPlateState&, MemberBlock&) {}

}  // namespace vorb
