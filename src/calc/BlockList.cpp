#include "calc/BlockList.h"

#include "calc/RecordReset.h"

namespace vorb {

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
  if (spare_.empty()) return std::make_unique<MemberBlock>();
  std::unique_ptr<MemberBlock> b = std::move(spare_.back());
  spare_.pop_back();
  ClearMemberBlock(*b);
  return b;
}

void BlockList::Renew(std::unique_ptr<MemberBlock>& b) {
  if (b)
    ClearMemberBlock(*b);
  else
    b = Spare();
}

void BlockList::Adopt(std::unique_ptr<MemberBlock> b) { live_.push_back(std::move(b)); }

void BlockList::push_back(const MemberBlock& b) {
  if (spare_.empty()) {
    live_.push_back(std::make_unique<MemberBlock>(b));
    return;
  }
  std::unique_ptr<MemberBlock> p = std::move(spare_.back());
  spare_.pop_back();
  *p = b;
  live_.push_back(std::move(p));
}

void BlockList::push_back(MemberBlock&& b) { live_.push_back(std::make_unique<MemberBlock>(std::move(b))); }

MemberBlock& BlockList::emplace_back() {
  live_.push_back(Spare());
  return *live_.back();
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
  for (auto& b : live_) spare_.push_back(std::move(b));
  live_.clear();
}

void BlockList::TakeSpares(BlockList& other) {
  other.clear();
  for (auto& b : other.spare_) spare_.push_back(std::move(b));
  other.spare_.clear();
}

}  // namespace vorb
