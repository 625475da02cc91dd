/*
 * Keeps a list of heap-held MemberBlocks in which pop_back, clear and resize move removed blocks
 * to a spare pool instead of freeing them, so later additions reuse that storage. Each slot
 * records whether its block was filled by copying a whole block (RawWritten). When a spare is
 * reused, Spare clears such a block with ClearMemberBlock and any other with
 * ClearMemberBlockFields. TakeSpares moves another list's blocks into this pool.
 */
#include "calc/BlockList.h"

#include "calc/RecordReset.h"

namespace vorb {

BlockList::BlockList(std::initializer_list<MemberBlock> blocks) { *this = blocks; }

BlockList::BlockList(const BlockList& o) { *this = o; }

BlockList& BlockList::operator=(const BlockList& o) {
  // Without this check, clear would empty the source before it is copied.
  if (this == &o) return *this;
  clear();
  for (const MemberBlock& b : o) push_back(b);
  return *this;
}

BlockList& BlockList::operator=(std::initializer_list<MemberBlock> blocks) {
  clear();
  for (const MemberBlock& b : blocks) push_back(b);
  return *this;
}

std::unique_ptr<MemberBlock> BlockList::Spare() {
  // Default-initialised: the block's own initialisers empty it (value-
  // initialising would zero its 100 KB first).
  if (spare_.empty()) return std::unique_ptr<MemberBlock>(new MemberBlock);
  Slot s = std::move(spare_.back());
  spare_.pop_back();
  if (s.RawWritten)
    ClearMemberBlock(*s.Block);
  else
    ClearMemberBlockFields(*s.Block);
  return std::move(s.Block);
}

void BlockList::Renew(std::unique_ptr<MemberBlock>& b) {
  if (b)
    ClearMemberBlockFields(*b);
  else
    b = Spare();
}

void BlockList::Adopt(std::unique_ptr<MemberBlock> b) { live_.push_back({std::move(b), false}); }

void BlockList::push_back(const MemberBlock& b) {
  if (spare_.empty()) {
    live_.push_back({std::make_unique<MemberBlock>(b), true});
    return;
  }
  Slot s = std::move(spare_.back());
  spare_.pop_back();
  *s.Block = b;
  // Marked so that its next reuse gets the full ClearMemberBlock.
  s.RawWritten = true;
  live_.push_back(std::move(s));
}

// Unlike the copying overload, this one never takes a spare.
void BlockList::push_back(MemberBlock&& b) { live_.push_back({std::make_unique<MemberBlock>(std::move(b)), true}); }

MemberBlock& BlockList::emplace_back() {
  live_.push_back({Spare(), false});
  return *live_.back().Block;
}

void BlockList::pop_back() {
  spare_.push_back(std::move(live_.back()));
  live_.pop_back();
}

void BlockList::resize(size_t n) {
  while (live_.size() > n) pop_back();
  while (live_.size() < n) emplace_back();
}

void BlockList::clear() {
  for (Slot& s : live_) spare_.push_back(std::move(s));
  live_.clear();
}

void BlockList::TakeSpares(BlockList& other) {
  // other's live blocks first join its own pool, and then the whole pool moves here.
  other.clear();
  for (Slot& s : other.spare_) spare_.push_back(std::move(s));
  other.spare_.clear();
}

}  // namespace vorb
