// The program's UserIO: message boxes, questions and the progress window.
#pragma once

#include "common/UserIO.h"

class QWidget;

namespace vorb {

class QtUserIO : public UserIO {
 public:
  void Message(MsgKind kind, const std::string& text, bool beep) override;
  Answer Ask(MsgKind kind, const std::string& text, Buttons buttons, Answer defaultAnswer,
             bool beep) override;
  std::unique_ptr<ProgressSink> BeginProgress(bool stoppable) override;
  void Beep() override;
};

}  // namespace vorb
