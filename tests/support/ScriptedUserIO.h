// A UserIO for tests: answers questions from a script and keeps every
// message and question, so tests can assert the exact texts.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/UserIO.h"

namespace vorb::test {

struct ShownText {
  MsgKind kind;
  std::string text;
  bool beep;
  bool question;
};

class ScriptedUserIO : public UserIO {
 public:
  ScriptedUserIO();
  ~ScriptedUserIO() override;

  // Answers given to the next questions, in order. A question with no
  // scripted answer takes its default button.
  std::deque<Answer> answers;
  std::vector<ShownText> shown;
  std::vector<std::vector<std::string>> progressLines;
  int beeps = 0;
  bool stopRequested = false;
  // Called with each question's text while it is asked, before the answer.
  std::function<void(const std::string&)> whileAsked;

  void Message(MsgKind kind, const std::string& text, bool beep) override;
  Answer Ask(MsgKind kind, const std::string& text, Buttons buttons, Answer defaultAnswer,
             bool beep) override;
  std::unique_ptr<ProgressSink> BeginProgress(bool stoppable) override;
  void Beep() override { ++beeps; }

  // Texts only, in order.
  std::vector<std::string> Texts() const;
  std::string LastText() const { return shown.empty() ? std::string() : shown.back().text; }
  void Clear() { shown.clear(); }

 private:
  UserIO* previous_;
};

}  // namespace vorb::test
