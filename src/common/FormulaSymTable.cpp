#include "common/FormulaSymTable.h"

#include "common/Cp932.h"

namespace vorb {

std::string_view TSymbolTable::StoredName(std::string_view name, std::string& buffer) {
  // A UTF-8 text is never shorter than its cp932 form, so a name of at most
  // kNameMax bytes needs no cut; a long name whose head is plain ASCII is cut
  // at kNameMax bytes exactly.
  if (name.size() <= kNameMax) return name;
  bool ascii = true;
  for (size_t i = 0; i < kNameMax && ascii; ++i) ascii = static_cast<unsigned char>(name[i]) < 0x80;
  if (ascii) return name.substr(0, kNameMax);
  buffer = CutToBytes(name, kNameMax);
  return buffer;
}

const TSymbolTable::Entry* TSymbolTable::Find(std::string_view name) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->Name == name) return &*it;
  }
  return nullptr;
}

TSymbolTable::Entry* TSymbolTable::Find(std::string_view name) {
  return const_cast<Entry*>(static_cast<const TSymbolTable*>(this)->Find(name));
}

void TSymbolTable::SetVar(std::string_view name, double value) {
  if (Entry* e = Find(name)) {
    e->Value = value;
    return;
  }
  std::string buffer;
  entries_.push_back(Entry{std::string(StoredName(name, buffer)), value});
}

}  // namespace vorb
