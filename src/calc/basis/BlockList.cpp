#include "calc/basis/BlockList.h"

#include "calc/basis/RecordReset.h"

#include <mutex>
#include <utility>

namespace vorb {

namespace {

// Built blocks of lists that are gone, with whether their raw image may hold
// bytes; shared by the threads, never destroyed (a list destroyed while the
// process ends still finds it), and holding at most as many blocks as the
// block storage keeps.
struct BuiltBlocks {
  std::mutex Mutex;
  std::vector<std::pair<std::unique_ptr<MemberBlock>, bool>> Blocks;
};

BuiltBlocks& Built() {
  static BuiltBlocks* built = new BuiltBlocks;
  return *built;
}

void Keep(std::unique_ptr<MemberBlock> b, bool rawWritten) {
  if (!b) return;
  BuiltBlocks& k = Built();
  const std::lock_guard<std::mutex> lock(k.Mutex);
  if (k.Blocks.size() < kKeptMemberBlocks) k.Blocks.emplace_back(std::move(b), rawWritten);
}

// A kept block emptied, or nothing.
std::unique_ptr<MemberBlock> Kept() {
  std::pair<std::unique_ptr<MemberBlock>, bool> b;
  {
    BuiltBlocks& k = Built();
    const std::lock_guard<std::mutex> lock(k.Mutex);
    if (k.Blocks.empty()) return nullptr;
    b = std::move(k.Blocks.back());
    k.Blocks.pop_back();
  }
  if (b.second)
    ClearMemberBlock(*b.first);
  else
    ClearMemberBlockFields(*b.first);
  return std::move(b.first);
}

}  // namespace

std::unique_ptr<MemberBlock> TakeEmptyBlock() {
  if (auto b = Kept()) return b;
  // Default-initialised: the block's own initialisers empty it (value-
  // initialising would zero its 100 KB first).
  return std::unique_ptr<MemberBlock>(new MemberBlock);
}

// A block a pass holds is one a list or TakeEmptyBlock gave it: its raw
// image is still zero (see Renew).
void GiveBackBlock(std::unique_ptr<MemberBlock> b) { Keep(std::move(b), false); }

BlockList::~BlockList() {
  for (Slots* slots : {&live_, &spare_})
    for (Slot& s : *slots) Keep(std::move(s.Block), s.RawWritten);
}

BlockList::BlockList(std::initializer_list<MemberBlock> blocks) { *this = blocks; }

BlockList::BlockList(const BlockList& o) { *this = o; }

BlockList& BlockList::operator=(const BlockList& o) {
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
  if (spare_.empty()) return TakeEmptyBlock();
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
  s.RawWritten = true;
  live_.push_back(std::move(s));
}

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
  other.clear();
  for (Slot& s : other.spare_) spare_.push_back(std::move(s));
  other.spare_.clear();
}

}  // namespace vorb
