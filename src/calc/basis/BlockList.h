// The member blocks of a pass list. A block (some 100 KB of texts) is built
// once where it stays: a pass takes an empty block from the list, fills it
// and hands it over by owner, so the list neither copies a block in nor
// moves its blocks when it grows. A cleared list keeps its blocks as spares
// for the members of the next pass.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "calc/basis/CalcRecords.h"

namespace vorb {

// An empty block for a pass to hold: one a list of an earlier run left
// behind, emptied, or a new one. Building a block afresh writes its 100 KB
// (raw image and 1,600 texts) where emptying a used one only looks at them.
std::unique_ptr<MemberBlock> TakeEmptyBlock();
// Gives a block a pass held back for later passes and runs.
void GiveBackBlock(std::unique_ptr<MemberBlock> b);

class BlockList {
  // A block with whether its raw image may hold bytes (a block read from a
  // file or copied from one); a block built by a pass never writes it.
  struct Slot {
    std::unique_ptr<MemberBlock> Block;
    bool RawWritten = false;
  };
  using Slots = std::vector<Slot>;

  template <class Base, class T>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = MemberBlock;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    Iter() = default;
    explicit Iter(Base b) : b_(b) {}
    T& operator*() const { return *b_->Block; }
    T* operator->() const { return b_->Block.get(); }
    Iter& operator++() {
      ++b_;
      return *this;
    }
    Iter operator++(int) {
      Iter t = *this;
      ++b_;
      return t;
    }
    bool operator==(const Iter&) const = default;

   private:
    Base b_{};
  };

 public:
  using value_type = MemberBlock;
  using iterator = Iter<Slots::iterator, MemberBlock>;
  using const_iterator = Iter<Slots::const_iterator, const MemberBlock>;

  BlockList() = default;
  // Its blocks wait, built, for the lists of the next run (see TakeEmptyBlock).
  ~BlockList();
  BlockList(std::initializer_list<MemberBlock> blocks);
  BlockList(const BlockList& o);
  BlockList(BlockList&&) noexcept = default;
  BlockList& operator=(const BlockList& o);
  BlockList& operator=(BlockList&&) noexcept = default;
  BlockList& operator=(std::initializer_list<MemberBlock> blocks);

  size_t size() const { return live_.size(); }
  bool empty() const { return live_.empty(); }
  MemberBlock& operator[](size_t i) { return *live_[i].Block; }
  const MemberBlock& operator[](size_t i) const { return *live_[i].Block; }
  MemberBlock& at(size_t i) { return *live_.at(i).Block; }
  const MemberBlock& at(size_t i) const { return *live_.at(i).Block; }
  MemberBlock& front() { return *live_.front().Block; }
  const MemberBlock& front() const { return *live_.front().Block; }
  MemberBlock& back() { return *live_.back().Block; }
  const MemberBlock& back() const { return *live_.back().Block; }
  iterator begin() { return iterator(live_.begin()); }
  iterator end() { return iterator(live_.end()); }
  const_iterator begin() const { return const_iterator(live_.cbegin()); }
  const_iterator end() const { return const_iterator(live_.cend()); }

  // An empty block for a member: the one b holds, emptied in place, or else
  // a spare of the list (or a new one). A block a pass holds is one the
  // list gave it (or a new one): its raw image is still zero.
  void Renew(std::unique_ptr<MemberBlock>& b);
  // Appends a finished block of a pass, taking it over.
  void Adopt(std::unique_ptr<MemberBlock> b);
  void push_back(const MemberBlock& b);
  void push_back(MemberBlock&& b);
  // Appends an empty block and gives it.
  MemberBlock& emplace_back();
  void pop_back();
  void resize(size_t n);
  // Empties the list; its blocks wait as spares.
  void clear();
  // Takes every block of other (which is left empty) as spares.
  void TakeSpares(BlockList& other);

 private:
  // An empty block: a spare emptied, or a new one.
  std::unique_ptr<MemberBlock> Spare();

  Slots live_;
  Slots spare_;
};

}  // namespace vorb
