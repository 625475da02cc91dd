/*
 * Byte-level text helpers that work on the cp932 form of a text and return it converted back:
 * widening of half-width characters, width-limited cutting and padding, number and currency
 * formatting, and character searches. CharStarts keeps cuts and searches from splitting a
 * double-byte character. ShellRun starts a program detached and reports only whether its exec
 * succeeded.
 */
#include "shell/TextUtils.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/Cp932.h"
#include "common/Numerics.h"

namespace vorb {
namespace {

// Full-width katakana (JIS X 0208 row 5) of the half-width kana 0xA6 to
// 0xDD; 0 where the byte has none (0xB0 is the long-vowel symbol).
constexpr std::array<uint16_t, 0xDE - 0xA6> kKana = {
    0x2572, 0x2521, 0x2523, 0x2525, 0x2527, 0x2529, 0x2563, 0x2565, 0x2567, 0x2543,  // ｦ ｧ-ｫ ｬ-ｮ ｯ
    0,                                                                              // ｰ
    0x2522, 0x2524, 0x2526, 0x2528, 0x252A,                                         // ｱ-ｵ
    0x252B, 0x252D, 0x252F, 0x2531, 0x2533,                                         // ｶ-ｺ
    0x2535, 0x2537, 0x2539, 0x253B, 0x253D,                                         // ｻ-ｿ
    0x253F, 0x2541, 0x2544, 0x2546, 0x2548,                                         // ﾀ-ﾄ
    0x254A, 0x254B, 0x254C, 0x254D, 0x254E,                                         // ﾅ-ﾉ
    0x254F, 0x2552, 0x2555, 0x2558, 0x255B,                                         // ﾊ-ﾎ
    0x255E, 0x255F, 0x2560, 0x2561, 0x2562,                                         // ﾏ-ﾓ
    0x2564, 0x2566, 0x2568,                                                         // ﾔ ﾕ ﾖ
    0x2569, 0x256A, 0x256B, 0x256C, 0x256D,                                         // ﾗ-ﾛ
    0x256F, 0x2573,                                                                 // ﾜ ﾝ
};

// The kana bytes for which ToZenkaku merges a following ﾞ into the code plus 1 and a following ﾟ
// into the code plus 2; every other kana keeps the mark as a second character.
bool TakesSoundMark(uint8_t b) { return (b >= 0xB6 && b <= 0xC4) || (b >= 0xCA && b <= 0xCE); }

constexpr uint8_t kVoiced = 0xDE;      // ﾞ
constexpr uint8_t kSemiVoiced = 0xDF;  // ﾟ

void AppendCode(std::string& out, uint16_t sjis) {
  out.push_back(static_cast<char>(sjis >> 8));
  out.push_back(static_cast<char>(sjis & 0xFF));
}

// Byte offsets where the characters of a cp932 text start, with the text's
// length last.
std::vector<size_t> CharStarts(std::string_view cp) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < cp.size();) {
    starts.push_back(i);
    // A lead byte in the last position has no trail byte and counts as a one-byte character, so
    // the offsets never pass the text's end.
    i += (IsCp932LeadByte(static_cast<uint8_t>(cp[i])) && i + 1 < cp.size()) ? 2 : 1;
  }
  starts.push_back(cp.size());
  return starts;
}

}  // namespace

// Worked case: JIS 0x2330 gives lead ((0x23 - 0x21) >> 1) + 0x81 = 0x82; the row is odd, so trail
// = 0x30 + 0x1F = 0x4F, giving 0x824F.
uint16_t JisToSjis(uint16_t jis) {
  unsigned r = jis >> 8, c = jis & 0xFF;
  unsigned lead = ((r - 0x21) >> 1) + 0x81;
  if (lead > 0x9F) lead += 0x40;
  unsigned trail = (r & 1) ? c + 0x1F + (c >= 0x60 ? 1 : 0) : c + 0x7E;
  return static_cast<uint16_t>((lead << 8) | (trail & 0xFF));
}

std::string DbcsCodeText(uint16_t sjis) {
  std::string raw;
  AppendCode(raw, sjis);
  return FromCp932(raw);
}

// A byte with no wide form comes back unchanged, and ToZenkaku uses that equality to copy it as it
// is.
uint16_t ZenkakuSymbol(uint8_t b) {
  switch (b) {
    case ' ': return 0x8140;
    case '!': return 0x8149;
    case '"': return 0x8168;
    case '#': return 0x8194;
    case '$': return 0x8190;
    case '%': return 0x8193;
    case '&': return 0x8195;
    case '\'': return 0x8166;
    case '(': return 0x8169;
    case ')': return 0x816A;
    case '=': return 0x8181;
    case '`': return 0x8165;
    case '|': return 0x8162;
    case '-': return 0x817C;
    case '^': return 0x814F;
    case '\\': return 0x818F;
    case '~': return 0x8150;
    case '{': return 0x816F;
    case '@': return 0x8197;
    case '[': return 0x8175;
    case '+': return 0x817B;
    case '*': return 0x8196;
    case '}': return 0x8170;
    case ';': return 0x8147;
    case ':': return 0x8146;
    case ']': return 0x8176;
    case '<': return 0x8183;
    case '>': return 0x8184;
    case '?': return 0x8148;
    case '_': return 0x8151;
    case 0xA4: return 0x8141;  // ､
    case 0xA1: return 0x8142;  // ｡
    case 0xA5: return 0x8145;  // ･
    case ',': return 0x8143;
    case '.': return 0x8144;
    case '/': return 0x815E;
    case 0xB0: return 0x815B;  // ｰ
    default: return b;
  }
}

// Walks the cp932 bytes once; a double-byte character is copied whole, so only single-byte
// characters change.
std::string ToZenkaku(std::string_view text) {
  std::string in = ToCp932(text), out;
  for (size_t i = 0; i < in.size();) {
    auto b = static_cast<uint8_t>(in[i]);
    uint8_t next = i + 1 < in.size() ? static_cast<uint8_t>(in[i + 1]) : 0;
    if (IsCp932LeadByte(b)) {
      out.append(in, i, 2);
      i += 2;
    } else if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
      // Letters and digits map to JIS row 0x23 at their ASCII value: '0' is 0x2330, then 0x824F
      // after JisToSjis.
      AppendCode(out, JisToSjis(static_cast<uint16_t>(0x2300 + b)));
      ++i;
    } else if (b >= 0xA6 && b <= 0xDD && kKana[b - 0xA6] != 0) {
      uint16_t kana = kKana[b - 0xA6];
      ++i;
      // Example: ｶﾞ becomes the ｶ entry 0x252B plus 1, 0x252C, which JisToSjis turns into 0x834B;
      // both input bytes are consumed.
      if (TakesSoundMark(b) && (next == kVoiced || next == kSemiVoiced)) {
        AppendCode(out, JisToSjis(static_cast<uint16_t>(kana + (next == kVoiced ? 1 : 2))));
        ++i;
      } else if (next == kVoiced || next == kSemiVoiced) {
        AppendCode(out, JisToSjis(kana));
        AppendCode(out, JisToSjis(next == kVoiced ? 0x212B : 0x212C));
        ++i;
      } else {
        AppendCode(out, JisToSjis(kana));
      }
    } else if (b >= 0xA6 && b <= 0xDF && b != 0xB0) {
      out.push_back(static_cast<char>(b));  // a sound mark standing alone
      ++i;
    } else {
      uint16_t code = ZenkakuSymbol(b);
      if (code == b)
        out.push_back(static_cast<char>(b));
      else
        AppendCode(out, code);
      ++i;
    }
  }
  return FromCp932(out);
}

std::string NumCharsOnly(std::string_view text) {
  std::string out;
  for (char c : text) {
    // A minus is kept only while nothing has been kept yet: "a-1-2.5" gives "-12.5"; text with
    // none of these characters gives "0".
    if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && out.empty())) out.push_back(c);
  }
  return out.empty() ? "0" : out;
}

std::string LeftText(std::string_view text, int n) { return CutToBytes(text, n > 0 ? static_cast<size_t>(n) : 0); }

std::string RightText(std::string_view text, int n) {
  std::string cp = ToCp932(text);
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) >= cp.size()) return std::string(text);
  // The cut moves forward to the next character start, dropping half a double-byte character: for
  // "ab" plus one double-byte character and n = 1, from is 3 and the next start is 4, so the
  // result is empty.
  size_t from = cp.size() - static_cast<size_t>(n);
  for (size_t s : CharStarts(cp))
    if (s >= from) return FromCp932(std::string_view(cp).substr(s));
  return std::string();
}

std::string ZeroPadNum(int n, double value) {
  if (n <= 0) return std::string();
  return RightText(std::string(static_cast<size_t>(n), '0') + FormatFloatGeneral(value), n);
}

std::string RightJustify(std::string_view text, int n) {
  if (n <= 0) return std::string();
  std::string r = RightText(std::string(static_cast<size_t>(n), ' ') + std::string(text), n);
  // A double-byte character cut in half is dropped; a blank keeps the width.
  return PadLeftBytes(r, static_cast<size_t>(n));
}

std::string FormatComma(int mode, double pattern, double amount) {
  if (mode == 1 && amount == 0) return std::string();
  // The pattern's integer part is the field width and the digits after its dot, read as an
  // integer, are the decimals: 8.2 gives width 8 and 2 decimals.
  int w = static_cast<int>(pattern);
  int d = 0;
  std::string p = FormatFloatGeneral(pattern);
  if (size_t dot = p.find('.'); dot != std::string::npos) d = std::atoi(p.c_str() + dot + 1);
  d = std::min(d, 18);
  // The currency format of the Japanese settings: the yen sign (the
  // backslash of cp932) before the number, "-" before it for negative
  // amounts, "," every three digits, "." before the decimals.
  std::string digits = FormatFloatFixed(std::fabs(amount), d, 18);
  size_t intEnd = digits.find('.');
  if (intEnd == std::string::npos) intEnd = digits.size();
  std::string grouped;
  for (size_t i = 0; i < intEnd; ++i) {
    if (i > 0 && (intEnd - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  grouped += digits.substr(intEnd);
  // The minus is kept only when a non-zero digit survives the rounding, so -0.001 with 2 decimals
  // shows no sign.
  bool negative = amount < 0 && grouped.find_first_of("123456789") != std::string::npos;
  std::string money = (negative ? "-\\" : "\\") + grouped;
  if (static_cast<int>(money.size()) < w) money.insert(0, static_cast<size_t>(w) - money.size(), ' ');
  if (size_t yen = money.find('\\'); yen != std::string::npos) money[yen] = ' ';
  // Traced: pattern 8.2 and -1234.5 give "-\1,234.50", then "- 1,234.50", ten bytes, equal to 8 +
  // 2, so right-justifying leaves it unchanged.
  if (w + d < static_cast<int>(money.size())) return money;
  return RightJustify(money, w + d);
}

int PosText(std::string_view sub, std::string_view text) {
  if (sub.empty()) return 0;
  size_t at = text.find(sub);
  if (at == std::string_view::npos) return 0;
  // The result is the Cp932Length of the text before the first match plus 1; an empty sub or no
  // match gives 0.
  return static_cast<int>(Cp932Length(text.substr(0, at))) + 1;
}

int LastCharPos(std::string_view c, std::string_view text) {
  std::string ch = ToCp932(c);
  if (ch.size() != 1) return 0;
  std::string cp = ToCp932(text);
  auto starts = CharStarts(cp);
  // Scans characters from last to first and tests only one-byte characters, so a trail byte equal
  // to c never matches; the result is a 1-based cp932 byte offset.
  for (size_t k = starts.size() - 1; k-- > 0;) {
    if (starts[k + 1] - starts[k] == 1 && cp[starts[k]] == ch[0]) return static_cast<int>(starts[k]) + 1;
  }
  return 0;
}

bool ShellRun(const std::filesystem::path& program, const std::vector<std::string>& args) {
  std::error_code ec;
  std::filesystem::path prog = std::filesystem::absolute(program, ec);
  if (ec) return false;
  std::string progText = prog.string(), dirText = prog.parent_path().string();
  std::vector<std::string> argvText{progText};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The program is started by a short-lived intermediate process, so it
  // never stays behind as a zombie of ours; a close-on-exec pipe tells
  // whether the exec succeeded.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (child == 0) {
    ::close(fds[0]);
    pid_t grandchild = ::fork();
    // The intermediate process exits at once; it writes errno to the pipe only when the second
    // fork fails, which makes the result false.
    if (grandchild != 0) {
      if (grandchild < 0) {
        int e = errno;
        (void)!::write(fds[1], &e, sizeof e);
      }
      ::_exit(0);
    }
    ::setsid();
    if (::chdir(dirText.c_str()) != 0) {
      // Start it all the same, in the current folder.
    }
    ::execv(progText.c_str(), argv.data());
    int e = errno;
    (void)!::write(fds[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(fds[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t r;
  while ((r = ::read(fds[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(fds[0]);
  // Read returns 0 only when every write end has closed with nothing written, which happens when
  // execv succeeds and close-on-exec shuts the grandchild's copy; an errno from either failure, or
  // a read error, gives false.
  return r == 0;
}

}  // namespace vorb
