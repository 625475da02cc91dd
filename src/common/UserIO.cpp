/*
 * Holds the installed UserIO behind UI(). Until SetUI installs one, a silent implementation takes
 * each default answer and sends progress nowhere. SetUI falls back to silent on null and returns
 * the previous one, with nullptr standing for silent, so passing the result back restores the
 * earlier state.
 */
#include "common/UserIO.h"

namespace vorb {
namespace {

class NullProgress : public ProgressSink {
 public:
  void SetLines(const std::vector<std::string>&) override {}
  void SetMaximum(int64_t) override {}
  void SetProgress(int64_t) override {}
};

// Used before any implementation is installed: says nothing and takes the
// default answer.
class SilentUserIO : public UserIO {
 public:
  void Message(MsgKind, const std::string&, bool) override {}
  Answer Ask(MsgKind, const std::string&, Buttons, Answer def, bool) override { return def; }
  std::unique_ptr<ProgressSink> BeginProgress(bool) override { return std::make_unique<NullProgress>(); }
  void Beep() override {}
};

SilentUserIO g_silent;
UserIO* g_io = &g_silent;

}  // namespace

UserIO& UI() { return *g_io; }

UserIO* SetUI(UserIO* io) {
  UserIO* old = g_io;
  g_io = io ? io : &g_silent;
  return old == &g_silent ? nullptr : old;
}

std::string SpacedText(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the UTF-8 sequence length, so spaces go between characters, not bytes; a
    // stray continuation byte counts as one.
    size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (!out.empty()) out.push_back(' ');
    out.append(utf8, i, n);
    i += n;
  }
  return out;
}

std::vector<std::string> ProgressLines(const std::string& operation) {
  // Four lines: a blank one, the spaced operation name, another blank one, and a fixed waiting
  // notice.
  return {"", SpacedText(operation), "", "し ば ら く お 待 ち 下 さ い"};
}

}  // namespace vorb
