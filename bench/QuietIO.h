// The user interaction of the benchmarks: every question answered with its
// default, nothing shown.
#pragma once

#include <memory>
#include <string>

#include "common/UserIO.h"

namespace vorb::bench {

class QuietIO : public UserIO {
 public:
  void Message(MsgKind, const std::string&, bool) override {}
  Answer Ask(MsgKind, const std::string&, Buttons, Answer d, bool) override { return d; }
  std::unique_ptr<ProgressSink> BeginProgress(bool) override { return nullptr; }
  void Beep() override {}
};

}  // namespace vorb::bench
