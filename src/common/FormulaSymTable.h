// Named real variables of one formula component.
//
// Names are stored cut to their first 32 characters (counted as cp932 bytes,
// never splitting a character) and compared exactly, case-sensitively, with
// the name looked up as it is given: a name longer than 32 characters is
// stored under its cut form and not found again by its full name. The table
// only grows: nothing removes a variable, and a name that was never set
// reads as 0.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorb {

class TSymbolTable {
 public:
  static constexpr size_t kNameMax = 32;

  struct Entry {
    std::string Name;
    double Value = 0;
  };

  // The newest entry of exactly that name, or nullptr. The pointer stays
  // valid until the next SetVar that adds a name.
  const Entry* Find(std::string_view name) const;
  Entry* Find(std::string_view name);
  // Sets the value of the name's entry; when there is none, adds an entry
  // under the name cut to kNameMax.
  void SetVar(std::string_view name, double value);
  // The value of the name, 0 when the name is missing.
  double GetVar(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? e->Value : 0.0;
  }
  size_t Count() const { return entries_.size(); }

  // The name as the table stores it (cut to kNameMax). `buffer` holds the
  // result only when a double-byte character had to be cut around.
  static std::string_view StoredName(std::string_view name, std::string& buffer);

 private:
  // Oldest first; lookups walk from the newest entry.
  std::vector<Entry> entries_;
};

}  // namespace vorb
