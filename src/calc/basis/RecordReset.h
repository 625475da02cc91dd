// Member blocks put back to their empty state in place. A pass starts
// every member from an empty block; clearing the one it holds costs a
// fraction of building a fresh block and moving it over, and its texts keep
// their storage for the next member.
#pragma once

#include "calc/basis/CalcRecords.h"

namespace vorb {

// The same block as MemberBlock{}: every text empty, every number and
// byte zero.
void ClearMemberBlock(MemberBlock& b);
// The same for a block whose raw image is known to be zero: the fields only.
void ClearMemberBlockFields(MemberBlock& b);

}  // namespace vorb
