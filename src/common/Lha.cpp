#include "common/Lha.h"

#include <lhasa.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <memory>
#include <queue>
#include <optional>
#include <system_error>
#include <thread>

#include "common/Cp932.h"
#include "common/Files.h"

namespace vorb {
namespace {

// ---------------------------------------------------------------- -lh5-

constexpr int kDicBits = 13;
constexpr int kDicSize = 1 << kDicBits;  // 8 KiB
constexpr int kMaxMatch = 256;
constexpr int kThreshold = 3;                         // shortest match
constexpr int kNumC = 256 + kMaxMatch - kThreshold + 1;  // 510 literal/length codes
constexpr int kNumP = kDicBits + 1;                   // 14 offset bit counts
constexpr int kNumT = 19;                             // codes of the length table
constexpr int kCBits = 9, kPBits = 4, kTBits = 5;
constexpr int kMaxCodeLen = 16;
constexpr size_t kBlockCodes = 32768;  // codes per block (the count is a 16-bit field)

// Bits go out most significant first through a 64-bit accumulator.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  // Writes the low n bits of v (n <= 32).
  void Put(int n, uint32_t v) {
    if (n == 0) return;
    acc_ = (acc_ << n) | (v & ((1ull << n) - 1));
    count_ += n;
    if (count_ >= 32) {
      count_ -= 32;
      uint32_t w = static_cast<uint32_t>(acc_ >> count_);
      uint8_t b[4] = {static_cast<uint8_t>(w >> 24), static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8),
                      static_cast<uint8_t>(w)};
      out_.insert(out_.end(), b, b + 4);
    }
  }
  void Flush() {
    while (count_ >= 8) {
      count_ -= 8;
      out_.push_back(static_cast<uint8_t>(acc_ >> count_));
    }
    if (count_ > 0) out_.push_back(static_cast<uint8_t>(acc_ << (8 - count_)));
    count_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t acc_ = 0;
  int count_ = 0;  // bits waiting in the low end of acc_ (< 32 between calls)
};

// Huffman code lengths of at most kMaxCodeLen bits; unused symbols get 0.
// When a tree grows too deep the frequencies are halved (keeping every used
// symbol) and the tree is built again.
std::vector<uint8_t> CodeLengths(std::vector<uint32_t> freq) {
  const size_t n = freq.size();
  std::vector<uint8_t> len(n, 0);
  for (;;) {
    struct Node {
      uint64_t weight;
      int index;
      bool operator>(const Node& o) const {
        return weight != o.weight ? weight > o.weight : index > o.index;
      }
    };
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> heap;
    std::vector<int> parent(2 * n, -1);
    int next = static_cast<int>(n);
    for (size_t i = 0; i < n; ++i)
      if (freq[i] > 0) heap.push({freq[i], static_cast<int>(i)});
    if (heap.size() < 2) {
      std::fill(len.begin(), len.end(), 0);
      return len;
    }
    while (heap.size() > 1) {
      Node a = heap.top();
      heap.pop();
      Node b = heap.top();
      heap.pop();
      parent[static_cast<size_t>(a.index)] = next;
      parent[static_cast<size_t>(b.index)] = next;
      heap.push({a.weight + b.weight, next++});
    }
    int deepest = 0;
    for (size_t i = 0; i < n; ++i) {
      if (freq[i] == 0) {
        len[i] = 0;
        continue;
      }
      int d = 0;
      for (int p = parent[i]; p >= 0; p = parent[static_cast<size_t>(p)]) ++d;
      len[i] = static_cast<uint8_t>(std::min(d, 255));
      deepest = std::max(deepest, d);
    }
    if (deepest <= kMaxCodeLen) return len;
    for (auto& f : freq)
      if (f > 0) f = (f + 1) / 2;
  }
}

// Canonical codes: shorter codes first, equal lengths in symbol order.
std::vector<uint16_t> CanonicalCodes(const std::vector<uint8_t>& len) {
  std::array<uint32_t, kMaxCodeLen + 2> count{}, start{};
  for (uint8_t l : len) ++count[l];
  count[0] = 0;
  for (int l = 1; l <= kMaxCodeLen; ++l) start[l + 1] = (start[l] + count[l]) << 1;
  std::vector<uint16_t> code(len.size(), 0);
  for (size_t i = 0; i < len.size(); ++i)
    if (len[i] > 0) code[i] = static_cast<uint16_t>(start[len[i]]++);
  return code;
}

int UsedSymbol(const std::vector<uint32_t>& freq, int* count) {
  int used = 0, last = 0;
  for (size_t i = 0; i < freq.size(); ++i)
    if (freq[i] > 0) {
      ++used;
      last = static_cast<int>(i);
    }
  *count = used;
  return last;
}

// Bit count of an offset: 0 for 0, 1 for 1, else the position of the top
// bit plus one.
int OffsetBits(uint32_t off) { return static_cast<int>(std::bit_width(off)); }

// A table of code lengths (the offset table, or the table of the length
// codes): 3 bits per length, 7 and above extended by one bits ended by a
// zero; after the third entry of the length-code table a 2-bit count of
// skipped zero entries.
void WriteLengthTable(BitWriter& bw, const std::vector<uint8_t>& len, int nbits, int special) {
  int n = static_cast<int>(len.size());
  while (n > 0 && len[static_cast<size_t>(n - 1)] == 0) --n;
  bw.Put(nbits, static_cast<uint32_t>(n));
  int i = 0;
  while (i < n) {
    int k = len[static_cast<size_t>(i++)];
    if (k <= 6)
      bw.Put(3, static_cast<uint32_t>(k));
    else
      bw.Put(k - 3, (1u << (k - 3)) - 2);
    if (i == special) {
      int from = i;
      while (i < 6 && i < n && len[static_cast<size_t>(i)] == 0) ++i;
      bw.Put(2, static_cast<uint32_t>(i - from));
    }
  }
}

// Walks the literal/length code lengths as they are sent through the
// length-code table; emit(code, extraBits, extraValue).
template <class Emit>
void WalkCodeLengths(const std::vector<uint8_t>& cLen, Emit emit) {
  int n = kNumC;
  while (n > 0 && cLen[static_cast<size_t>(n - 1)] == 0) --n;
  int i = 0;
  while (i < n) {
    int k = cLen[static_cast<size_t>(i++)];
    if (k != 0) {
      emit(k + 2, 0, 0);
      continue;
    }
    int run = 1;
    while (i < n && cLen[static_cast<size_t>(i)] == 0) {
      ++i;
      ++run;
    }
    if (run <= 2) {
      for (int j = 0; j < run; ++j) emit(0, 0, 0);
    } else if (run <= 18) {
      emit(1, 4, run - 3);
    } else if (run == 19) {
      emit(0, 0, 0);
      emit(1, 4, 15);
    } else {
      emit(2, kCBits, run - 20);
    }
  }
}

struct Token {
  uint16_t code;    // literal byte, or 256 + length - 3
  uint16_t offset;  // distance - 1 for a match
};

// Huffman code of one alphabet; with fewer than two used symbols the
// table is sent as that single symbol and its codes take no bits.
struct HuffTable {
  std::vector<uint8_t> len;
  std::vector<uint16_t> code;
  int used = 0;
  int only = 0;
};

HuffTable MakeTable(const std::vector<uint32_t>& freq) {
  HuffTable t;
  t.only = UsedSymbol(freq, &t.used);
  t.len.assign(freq.size(), 0);
  t.code.assign(freq.size(), 0);
  if (t.used >= 2) {
    t.len = CodeLengths(freq);
    t.code = CanonicalCodes(t.len);
  }
  return t;
}

// The offset table and the table of the length codes.
void SendSmallTable(BitWriter& bw, const HuffTable& t, int nbits, int special) {
  if (t.used >= 2) {
    WriteLengthTable(bw, t.len, nbits, special);
  } else {
    bw.Put(nbits, 0);
    bw.Put(nbits, static_cast<uint32_t>(t.only));
  }
}

void SendBlock(BitWriter& bw, const std::vector<Token>& tokens) {
  std::vector<uint32_t> cFreq(kNumC, 0), pFreq(kNumP, 0);
  for (const Token& t : tokens) {
    ++cFreq[t.code];
    if (t.code >= 256) ++pFreq[static_cast<size_t>(OffsetBits(t.offset))];
  }
  bw.Put(16, static_cast<uint32_t>(tokens.size()));

  HuffTable c = MakeTable(cFreq);
  if (c.used >= 2) {
    std::vector<uint32_t> tFreq(kNumT, 0);
    WalkCodeLengths(c.len, [&](int k, int, int) { ++tFreq[static_cast<size_t>(k)]; });
    HuffTable t = MakeTable(tFreq);
    SendSmallTable(bw, t, kTBits, 3);
    int n = kNumC;
    while (n > 0 && c.len[static_cast<size_t>(n - 1)] == 0) --n;
    bw.Put(kCBits, static_cast<uint32_t>(n));
    WalkCodeLengths(c.len, [&](int k, int extraBits, int extra) {
      bw.Put(t.len[static_cast<size_t>(k)], t.code[static_cast<size_t>(k)]);
      if (extraBits) bw.Put(extraBits, static_cast<uint32_t>(extra));
    });
  } else {
    bw.Put(kTBits, 0);
    bw.Put(kTBits, 0);
    bw.Put(kCBits, 0);
    bw.Put(kCBits, static_cast<uint32_t>(c.only));
  }
  HuffTable p = MakeTable(pFreq);
  SendSmallTable(bw, p, kPBits, -1);

  const auto& cLen = c.len;
  const auto& cCode = c.code;
  const auto& pLen = p.len;
  const auto& pCode = p.code;
  for (const Token& t : tokens) {
    bw.Put(cLen[t.code], cCode[t.code]);
    if (t.code < 256) continue;
    int bits = OffsetBits(t.offset);
    bw.Put(pLen[static_cast<size_t>(bits)], pCode[static_cast<size_t>(bits)]);
    if (bits > 1) bw.Put(bits - 1, t.offset - (1u << (bits - 1)));
  }
}

// Hash chains over the last 8 KiB. Positions are kept as offsets + 1 into
// the data (0 = none); a chain is followed for a bounded number of links,
// fewer once a good match is in hand, and stops at a long enough match.
class MatchFinder {
 public:
  struct Match {
    int len = 0;  // 0 when none was found
    int dist = 0;
  };

  explicit MatchFinder(std::span<const uint8_t> data) : data_(data), head_(kHashSize, 0), prev_(kDicSize, 0) {}

  void Insert(size_t pos) {
    if (pos + kHashed > data_.size()) return;
    uint32_t& h = head_[Hash(pos)];
    prev_[pos & (kDicSize - 1)] = h;
    h = static_cast<uint32_t>(pos + 1);
  }

  // Longest match at pos among the earlier inserted positions that is
  // longer than atLeast.
  Match Find(size_t pos, int atLeast = kThreshold - 1) const {
    Match best;
    if (pos + kHashed > data_.size()) return best;
    const int maxLen = static_cast<int>(std::min<size_t>(kMaxMatch, data_.size() - pos));
    if (atLeast >= maxLen) return best;
    int bestLen = atLeast;
    int chain = atLeast >= kGoodMatch ? kMaxChain / 4 : kMaxChain;
    const uint8_t* here = data_.data() + pos;
    // Distances stay below the dictionary size: candidates c > pos - kDicSize.
    const size_t limit = pos + 1 > kDicSize ? pos + 1 - kDicSize : 0;
    uint32_t cand = head_[Hash(pos)];
    while (cand > limit && chain-- > 0) {
      const size_t c = cand - 1;
      const uint8_t* there = data_.data() + c;
      if (there[bestLen] == here[bestLen] && std::memcmp(there, here, kHashed) == 0) {
        int l = MatchLength(there, here, maxLen);
        if (l > bestLen) {
          bestLen = l;
          best = {l, static_cast<int>(pos - c)};
          // Nothing longer than maxLen exists, and comparing at bestLen
          // would then look past the end of the data.
          if (l >= kNiceMatch || l >= maxLen) break;
        }
      }
      uint32_t next = prev_[c & (kDicSize - 1)];
      if (next >= cand) break;  // a guard: links always lead to older positions
      cand = next;
    }
    return best;
  }

 private:
  static constexpr int kHashBits = 15;
  static constexpr size_t kHashSize = size_t{1} << kHashBits;
  static constexpr size_t kHashed = 4;
  static constexpr int kMaxChain = 64;
  static constexpr int kGoodMatch = 16;
  static constexpr int kNiceMatch = 128;

  // The chains link positions with the same first four bytes (give or take
  // collisions): on record files full of zero fields, three-byte chains
  // grow long with candidates that end at the fourth byte, and the
  // three-byte matches they add save next to nothing over literals.
  uint32_t Hash(size_t pos) const {
    uint32_t v;
    std::memcpy(&v, data_.data() + pos, 4);
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  // Bytes in common from a and b, at most maxLen.
  static int MatchLength(const uint8_t* a, const uint8_t* b, int maxLen) {
    int l = 0;
    while (l + 8 <= maxLen) {
      uint64_t x, y;
      std::memcpy(&x, a + l, 8);
      std::memcpy(&y, b + l, 8);
      if (uint64_t d = x ^ y) {
        if constexpr (std::endian::native == std::endian::little)
          return l + std::countr_zero(d) / 8;
        else
          return l + std::countl_zero(d) / 8;
      }
      l += 8;
    }
    while (l < maxLen && a[l] == b[l]) ++l;
    return l;
  }

  std::span<const uint8_t> data_;
  std::vector<uint32_t> head_;
  std::vector<uint32_t> prev_;
};

// ---------------------------------------------------------------- files

uint32_t DosTime(int64_t t) {
  time_t tt = static_cast<time_t>(t);
  struct tm tm {};
  if (!localtime_r(&tt, &tm) || tm.tm_year < 80) return (1u << 21) | (1u << 16);  // 1980-01-01
  if (tm.tm_year > 80 + 127) tm.tm_year = 80 + 127;
  return (static_cast<uint32_t>(tm.tm_year - 80) << 25) | (static_cast<uint32_t>(tm.tm_mon + 1) << 21) |
         (static_cast<uint32_t>(tm.tm_mday) << 16) | (static_cast<uint32_t>(tm.tm_hour) << 11) |
         (static_cast<uint32_t>(tm.tm_min) << 5) | static_cast<uint32_t>(tm.tm_sec / 2);
}

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Level-1 header. A name with a 0x5C byte (a cp932 trail byte that readers
// would take for a folder separator) or a long name goes into the
// file-name extension header instead of the base header.
std::vector<uint8_t> MemberHeader(const std::string& name, const char* method, uint32_t packed,
                                  uint32_t size, uint32_t dosTime, uint16_t crc) {
  bool inExt = name.find('\\') != std::string::npos || name.size() > 200;
  std::string base = inExt ? std::string() : name;
  uint32_t extSize = inExt ? static_cast<uint32_t>(name.size() + 3) : 0;
  std::vector<uint8_t> h;
  h.reserve(32 + 2 * name.size());
  h.push_back(static_cast<uint8_t>(25 + base.size()));
  h.push_back(0);  // checksum, below
  h.insert(h.end(), method, method + 5);
  PutLE(h, packed + extSize, 4);
  PutLE(h, size, 4);
  PutLE(h, dosTime, 4);
  h.push_back(0x20);  // archive attribute
  h.push_back(1);     // header level
  h.push_back(static_cast<uint8_t>(base.size()));
  h.insert(h.end(), base.begin(), base.end());
  PutLE(h, crc, 2);
  h.push_back('M');
  PutLE(h, extSize, 2);
  uint32_t sum = 0;
  for (size_t i = 2; i < h.size(); ++i) sum += h[i];
  h[1] = static_cast<uint8_t>(sum);
  if (inExt) {
    h.push_back(0x01);
    h.insert(h.end(), name.begin(), name.end());
    PutLE(h, 0, 2);
  }
  return h;
}

// ---------------------------------------------------------------- reading

struct ReaderDeleter {
  void operator()(LHAReader* r) const { lha_reader_free(r); }
};
struct StreamDeleter {
  void operator()(LHAInputStream* s) const { lha_input_stream_free(s); }
};

// The member's file name (cp932) and whether its path is safe: nothing
// absolute, no drive, no "..". Level-0/1 names are taken from the raw
// header, split only at real backslashes (never at a cp932 trail byte),
// with the file-name and folder extension headers where present.
bool MemberName(const LHAFileHeader* h, std::string* fileName) {
  std::string folder, name;
  if (h->header_level <= 1 && h->raw_data && h->raw_data_len >= 24) {
    const uint8_t* raw = h->raw_data;
    size_t n = raw[21];
    if (22 + n > h->raw_data_len) return false;
    std::string baseName(reinterpret_cast<const char*>(raw + 22), n);
    size_t cut = std::string::npos;
    for (size_t i = 0; i < baseName.size(); ++i) {
      auto b = static_cast<uint8_t>(baseName[i]);
      if (IsCp932LeadByte(b) && i + 1 < baseName.size()) {
        ++i;
        continue;
      }
      if (b == '\\' || b == '/') cut = i;
    }
    if (cut != std::string::npos) {
      folder = baseName.substr(0, cut + 1);
      name = baseName.substr(cut + 1);
    } else {
      name = baseName;
    }
    if (h->header_level == 1) {
      // Extension headers: a 2-byte size (counting the type byte, the data
      // and the next size field), a type byte and the data.
      size_t at = 25 + n;
      while (at + 2 <= h->raw_data_len) {
        size_t size = raw[at] | (raw[at + 1] << 8);
        if (size == 0) break;
        if (size < 3 || at + size + 2 > h->raw_data_len) break;
        uint8_t type = raw[at + 2];
        std::string data(reinterpret_cast<const char*>(raw + at + 3), size - 3);
        if (type == 0x01) name = data;
        if (type == 0x02) {
          std::replace(data.begin(), data.end(), '\xFF', '/');
          folder = data;
        }
        at += size;
      }
    }
  } else {
    if (h->path) folder = h->path;
    if (h->filename) name = h->filename;
  }
  // The folder part never reaches the disk, but a member that names an
  // absolute place or climbs out of its folder marks a hostile or broken
  // archive.
  if (!folder.empty()) {
    if (folder[0] == '/' || folder[0] == '\\' || (folder.size() >= 2 && folder[1] == ':')) return false;
    size_t start = 0;
    for (size_t i = 0; i <= folder.size(); ++i) {
      bool sep = i == folder.size() || folder[i] == '/' ||
                 (folder[i] == '\\' && !(i > 0 && IsCp932LeadByte(static_cast<uint8_t>(folder[i - 1]))));
      if (!sep) continue;
      if (folder.substr(start, i - start) == "..") return false;
      start = i + 1;
    }
  }
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos || (name.size() >= 2 && name[1] == ':'))
    return false;
  *fileName = name;
  return true;
}

bool IsFileMember(const LHAFileHeader* h) {
  return std::string(h->compress_method) != LHA_COMPRESS_TYPE_DIR && h->symlink_target == nullptr;
}

// A file member as the archive's header gives it, and where its packed
// data lies in the archive.
struct MemberAt {
  std::string name;  // UTF-8
  std::string method;
  uint64_t length = 0, packed = 0;
  int64_t timestamp = 0;
  uint16_t crc = 0;
  size_t offset = 0;
  int error = 0;  // the member cannot be read: its name, or its data past the end
};

// The archive in memory as lhasa's input stream: its reads and skips count
// the place reached, which after a header is where that member's data
// begins (the stream's look-ahead is used up by the first header).
struct ArchiveSource {
  const std::vector<uint8_t>* bytes;
  size_t pos = 0;
  static int Read(void* handle, void* buf, size_t len) {
    auto* s = static_cast<ArchiveSource*>(handle);
    const size_t n = std::min(len, s->bytes->size() - s->pos);
    if (n > 0) std::memcpy(buf, s->bytes->data() + s->pos, n);
    s->pos += n;
    return static_cast<int>(n);
  }
  static int Skip(void* handle, size_t len) {
    auto* s = static_cast<ArchiveSource*>(handle);
    if (len > s->bytes->size() - s->pos) {
      s->pos = s->bytes->size();
      return 0;
    }
    s->pos += len;
    return 1;
  }
};

// The file members of the archive, in order; the listing stops at the
// first member that cannot be read (its error set). kLhaFileStyle when
// the bytes hold no header at all.
int ListMembers(const std::vector<uint8_t>& bytes, std::vector<MemberAt>& members) {
  static const LHAInputStreamType kType = {&ArchiveSource::Read, &ArchiveSource::Skip, nullptr};
  ArchiveSource source{&bytes};
  std::unique_ptr<LHAInputStream, StreamDeleter> stream(lha_input_stream_new(&kType, &source));
  if (!stream) return kLhaArcFileOpen;
  std::unique_ptr<LHAReader, ReaderDeleter> reader(lha_reader_new(stream.get()));
  if (!reader) return kLhaArcFileOpen;
  lha_reader_set_dir_policy(reader.get(), LHA_READER_DIR_PLAIN);
  bool any = false;
  while (LHAFileHeader* h = lha_reader_next_file(reader.get())) {
    any = true;
    if (!IsFileMember(h)) continue;
    MemberAt m;
    m.method = h->compress_method;
    m.length = h->length;
    m.packed = h->compressed_length;
    m.timestamp = static_cast<int64_t>(h->timestamp);
    m.crc = h->crc;
    m.offset = source.pos;
    std::string memberName;
    if (!MemberName(h, &memberName))
      m.error = kLhaHeaderBroken;
    else if (m.packed > bytes.size() - m.offset)
      m.error = kLhaEof;
    else
      m.name = FromCp932(memberName);
    members.push_back(std::move(m));
    if (members.back().error) break;
  }
  if (!any && bytes.size() > 1) return kLhaFileStyle;
  return kLhaOk;
}

// Decodes member m of the archive into data and checks its length and its
// CRC (the decoder's, taken as it decodes).
int DecodeMember(const std::vector<uint8_t>& bytes, const MemberAt& m, std::vector<uint8_t>& data) {
  data.clear();
  if (m.error) return m.error;
  struct Packed {
    const uint8_t* p;
    size_t left;
    static size_t Read(void* buf, size_t len, void* handle) {
      auto* s = static_cast<Packed*>(handle);
      const size_t n = std::min(len, s->left);
      if (n > 0) std::memcpy(buf, s->p, n);
      s->p += n;
      s->left -= n;
      return n;
    }
  } packed{bytes.data() + m.offset, static_cast<size_t>(m.packed)};
  LHADecoderType* type = lha_decoder_for_name(const_cast<char*>(m.method.c_str()));
  // A method without a decoder yields no data.
  if (!type) return m.length > 0 ? kLhaEof : m.crc == 0 ? kLhaOk : kLhaFileCrc;
  std::unique_ptr<LHADecoder, void (*)(LHADecoder*)> decoder(
      lha_decoder_new(type, &Packed::Read, &packed, static_cast<size_t>(m.length)), &lha_decoder_free);
  if (!decoder) return kLhaEof;
  // The data grows as it is decoded: a damaged header's length never
  // becomes one huge allocation.
  size_t have = 0;
  while (have < m.length) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(m.length - have, std::max<size_t>(have, 65536)));
    data.resize(have + want);
    const size_t r = lha_decoder_read(decoder.get(), data.data() + have, want);
    have += r;
    if (r < want) break;
  }
  data.resize(have);
  if (have < m.length) return kLhaEof;
  if (lha_decoder_get_crc(decoder.get()) != m.crc) return kLhaFileCrc;
  return kLhaOk;
}

// Members decoded at once, in bytes of their data: bounds the memory a
// large archive takes while its members are decoded side by side.
constexpr uint64_t kDecodeBatchBytes = uint64_t{64} << 20;
// Below this much data a second thread costs more than it saves.
constexpr uint64_t kParallelBytes = uint64_t{1} << 20;

// Walks the archive; for every file member calls sink(member, data) in
// the archive's order after decoding its data and checking it. Where the
// archive is large enough, members are decoded on several threads while
// this one hands the members decoded so far to sink. sink returns an
// error code or 0.
template <class Sink>
int WalkArchive(const fs::path& archive, Sink sink) {
  std::error_code ec;
  if (!fs::is_regular_file(archive, ec)) return kLhaArcFileOpen;
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = ReadFileBytes(archive);
  } catch (const FileError&) {
  }
  if (!bytes) return kLhaArcFileOpen;
  std::vector<MemberAt> members;
  if (int rc = ListMembers(*bytes, members)) return rc;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (size_t first = 0; first < members.size();) {
    // The next batch: members up to the batch's size in data, one at least.
    size_t end = first;
    uint64_t total = 0;
    while (end < members.size() && (end == first || total + members[end].length <= kDecodeBatchBytes))
      total += members[end++].length;
    const size_t n = end - first;
    std::vector<std::vector<uint8_t>> data(n);
    std::vector<int> codes(n, kLhaOk);
    // The members' room is taken here, once: grown on the decoding threads
    // it would be taken and given back piecemeal from each thread's own
    // heap. A damaged header's length is not trusted beyond what its
    // packed data could plausibly hold.
    for (size_t i = 0; i < n; ++i) {
      const MemberAt& m = members[first + i];
      data[i].reserve(static_cast<size_t>(std::min<uint64_t>(m.length, m.packed * 16 + 65536)));
    }
    const size_t threads = total < kParallelBytes ? 0 : std::min<size_t>({cores, n, 8});
    if (threads == 0) {
      for (size_t i = 0; i < n; ++i) {
        if (int rc = DecodeMember(*bytes, members[first + i], data[i])) return rc;
        if (int rc = sink(members[first + i], data[i])) return rc;
      }
      first = end;
      continue;
    }
    std::unique_ptr<std::atomic<bool>[]> ready(new std::atomic<bool>[n]);
    for (size_t i = 0; i < n; ++i) ready[i] = false;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    const auto work = [&] {
      for (size_t i; !stop && (i = next.fetch_add(1)) < n;) {
        codes[i] = DecodeMember(*bytes, members[first + i], data[i]);
        ready[i] = true;
        ready[i].notify_one();
      }
    };
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);
    int rc = kLhaOk;
    for (size_t i = 0; i < n && rc == kLhaOk; ++i) {
      ready[i].wait(false);
      rc = codes[i] ? codes[i] : sink(members[first + i], data[i]);
      data[i] = {};
    }
    stop = true;
    for (std::thread& t : pool) t.join();
    if (rc) return rc;
    first = end;
  }
  return kLhaOk;
}

}  // namespace

uint16_t LhaCrc16(std::span<const uint8_t> data, uint16_t crc) {
  // Four table lookups per four bytes: t[k][b] is the CRC of byte b followed
  // by k zero bytes.
  static const auto t = [] {
    std::array<std::array<uint16_t, 256>, 4> t{};
    for (unsigned i = 0; i < 256; ++i) {
      unsigned c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001 : c >> 1;
      t[0][i] = static_cast<uint16_t>(c);
    }
    for (unsigned i = 0; i < 256; ++i)
      for (size_t k = 1; k < 4; ++k) t[k][i] = static_cast<uint16_t>(t[0][t[k - 1][i] & 0xFF] ^ (t[k - 1][i] >> 8));
    return t;
  }();
  const uint8_t* p = data.data();
  size_t n = data.size();
  for (; n >= 4; n -= 4, p += 4) {
    uint16_t lo = static_cast<uint16_t>(crc ^ (p[0] | (p[1] << 8)));
    crc = static_cast<uint16_t>(t[3][lo & 0xFF] ^ t[2][lo >> 8] ^ t[1][p[2]] ^ t[0][p[3]]);
  }
  for (; n > 0; --n, ++p) crc = static_cast<uint16_t>(t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8));
  return crc;
}

std::vector<uint8_t> Lh5Compress(std::span<const uint8_t> data) {
  std::vector<uint8_t> out;
  out.reserve(data.size() / 2 + 64);
  BitWriter bw(out);
  MatchFinder finder(data);
  std::vector<Token> tokens;
  tokens.reserve(kBlockCodes);
  auto emit = [&](Token t) {
    tokens.push_back(t);
    if (tokens.size() == kBlockCodes) {
      SendBlock(bw, tokens);
      tokens.clear();
    }
  };
  // Matches this long are taken at once; shorter ones are weighed against
  // the match at the next byte (one step of lazy matching).
  constexpr int kLazyBelow = 32;
  const size_t n = data.size();
  size_t pos = 0;
  MatchFinder::Match cur = finder.Find(0);
  finder.Insert(0);
  while (pos < n) {
    if (cur.len >= kThreshold) {
      size_t inserted = pos;  // positions up to here are in the chains
      if (cur.len < kLazyBelow && pos + 1 < n) {
        MatchFinder::Match next = finder.Find(pos + 1, cur.len);
        finder.Insert(pos + 1);
        inserted = pos + 1;
        if (next.len > cur.len) {
          emit({data[pos], 0});
          ++pos;
          cur = next;
          continue;
        }
      }
      emit({static_cast<uint16_t>(256 + cur.len - kThreshold), static_cast<uint16_t>(cur.dist - 1)});
      size_t end = pos + static_cast<size_t>(cur.len);
      for (size_t i = inserted + 1; i < end; ++i) finder.Insert(i);
      pos = end;
    } else {
      emit({data[pos], 0});
      ++pos;
    }
    if (pos < n) {
      cur = finder.Find(pos);
      finder.Insert(pos);
    }
  }
  if (!tokens.empty()) SendBlock(bw, tokens);
  bw.Flush();
  return out;
}

namespace {

struct Entry {
  std::string name;  // UTF-8
  std::vector<uint8_t> data;
  int64_t time = 0;
};

int ReadEntries(const std::vector<fs::path>& files, std::vector<Entry>& entries) {
  for (const fs::path& file : files) {
    Entry e;
    e.name = PathText(file.filename());
    std::string cp = ToCp932(e.name);
    if (cp.empty() || FromCp932(cp) != e.name) return kLhaNotFilename;
    std::optional<std::vector<uint8_t>> bytes;
    try {
      bytes = ReadFileBytes(file);
    } catch (const FileError&) {
    }
    if (!bytes || bytes->size() > 0xFFFFFFF0u) return kLhaCannotRead;
    e.data = std::move(*bytes);
    e.time = FileTimeSeconds(file);
    entries.push_back(std::move(e));
  }
  return kLhaOk;
}

// Writes the entries under a hidden temporary name, reads that back, and
// renames it into place.
int WriteArchive(const fs::path& archive, const std::vector<Entry>& entries) {
  std::string bytes;
  for (const Entry& e : entries) {
    std::vector<uint8_t> packed;
    const char* method = "-lh0-";
    if (!e.data.empty()) {
      packed = Lh5Compress(e.data);
      if (packed.size() < e.data.size())
        method = "-lh5-";
      else
        packed.clear();
    }
    const std::vector<uint8_t>& body = packed.empty() ? e.data : packed;
    auto header = MemberHeader(ToCp932(e.name), method, static_cast<uint32_t>(body.size()),
                               static_cast<uint32_t>(e.data.size()), DosTime(e.time), LhaCrc16(e.data));
    bytes.append(header.begin(), header.end());
    bytes.append(body.begin(), body.end());
  }
  bytes.push_back('\0');  // end of archive
  std::error_code ec;
  const fs::path tmp = CreateHiddenTemp(archive.parent_path(), kTempFileSuffix, ec);
  if (ec) return kLhaTmpOpen;
  int rc = DiskWriteFile(tmp, bytes, ec) ? kLhaOk : ec == std::errc::no_space_on_device ? kLhaDiskSpace : kLhaCannotWrite;
  if (rc == kLhaOk) {
    std::vector<LhaMember> listed;
    rc = TestLhaArchive(tmp, &listed);
    if (rc == kLhaOk && listed.size() != entries.size()) rc = kLhaHeaderBroken;
  }
  if (rc == kLhaOk && !DiskRename(tmp, archive, ec)) rc = kLhaCannotWrite;
  if (rc != kLhaOk) DiskRemove(tmp, ec);
  return rc;
}

}  // namespace

int CreateLhaArchive(const fs::path& archive, const std::vector<fs::path>& files) {
  std::vector<Entry> entries;
  if (int rc = ReadEntries(files, entries)) return rc;
  return WriteArchive(archive, entries);
}

int AddToLhaArchive(const fs::path& archive, const std::vector<fs::path>& files) {
  std::error_code ec;
  if (!fs::exists(archive, ec)) return CreateLhaArchive(archive, files);
  std::vector<Entry> entries;
  int rc = WalkArchive(archive, [&](const MemberAt& m, std::vector<uint8_t>& data) {
    entries.push_back({m.name, std::move(data), m.timestamp});
    return 0;
  });
  if (rc) return rc;
  std::vector<Entry> added;
  if ((rc = ReadEntries(files, added))) return rc;
  for (Entry& a : added) {
    auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return SameNameNoCase(e.name, a.name); });
    if (same != entries.end())
      *same = std::move(a);
    else
      entries.push_back(std::move(a));
  }
  return WriteArchive(archive, entries);
}

int TestLhaArchive(const fs::path& archive, std::vector<LhaMember>* members) {
  if (members) members->clear();
  return WalkArchive(archive, [&](const MemberAt& m, const std::vector<uint8_t>&) {
    if (members) members->push_back({m.name, m.method, m.length, m.packed, m.timestamp});
    return 0;
  });
}

int ExtractLhaArchive(const fs::path& archive, const fs::path& folder) {
  // One pass decodes every member, checks its CRC and writes it into a
  // hidden folder beside the files it will replace; only when every member
  // passed are they put in place, as one step. A damaged or hostile archive
  // leaves the folder as it was. An empty folder is itself that staging
  // place (the project read-in extracts into a fresh hidden folder).
  std::error_code ec;
  if (!fs::is_regular_file(archive, ec)) return kLhaArcFileOpen;
  if (!DiskMakeFolders(folder, ec)) return kLhaMakeDirectory;
  RemoveOwnTemps(folder, {kReadStageSuffix});
  const bool empty = fs::is_empty(folder, ec) && !ec;
  const fs::path stage = empty ? folder : CreateHiddenTemp(folder, kReadStageSuffix, ec);
  if (ec) return kLhaTmpOpen;
  std::vector<StagedFile> staged;
  int rc = WalkArchive(archive, [&](const MemberAt& m, const std::vector<uint8_t>& data) {
    const std::string& name = m.name;
    // A later member of the same name (in any case) takes the place of an
    // earlier one, as extracting over it would.
    const auto same = std::find_if(staged.begin(), staged.end(),
                                   [&](const StagedFile& s) { return SameNameNoCase(s.name, name); });
    std::error_code e;
    if (same != staged.end()) {
      if (!DiskRemove(same->temp, e)) return static_cast<int>(kLhaCannotWrite);
      staged.erase(same);
    }
    const fs::path file = stage / PathOf(name);
    std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (!DiskWriteFile(file, bytes, e))
      return static_cast<int>(e == std::errc::no_space_on_device ? kLhaDiskSpace : kLhaCannotWrite);
    staged.push_back({file, name});
    if (m.timestamp != 0 && !SetFileTimeSeconds(file, m.timestamp)) return static_cast<int>(kLhaCannotWrite);
    return 0;
  });
  if (empty) {
    if (rc != kLhaOk) DiscardStaged(staged);
    return rc;
  }
  if (rc == kLhaOk) {
    const std::string failed = SwapInFiles(folder, staged, {}, [](const fs::path& from, const fs::path& to) {
      std::error_code e;
      if (!DiskRename(from, to, e)) throw fs::filesystem_error("rename", from, to, e);
    });
    if (!failed.empty()) rc = kLhaCannotWrite;
  }
  DiskRemoveTree(stage);
  return rc;
}

}  // namespace vorb
