/*
 * Stands in for the user during a test. Constructing one installs it through SetUI and keeps the
 * previous UserIO, and destroying it puts that one back, so nested instances must end in reverse
 * order of creation. Messages and questions go into shown, questions take their answers from the
 * front of answers, and each progress sink writes its lines into the same object.
 */
#include "support/ScriptedUserIO.h"

namespace vorb::test {
namespace {

// Holds only a reference to the ScriptedUserIO, so a sink must not outlive the object that made
// it. Stop requests follow stopRequested at each call.
class RecordingProgress : public ProgressSink {
 public:
  explicit RecordingProgress(ScriptedUserIO& io) : io_(io) {}
  void SetLines(const std::vector<std::string>& lines) override { io_.progressLines.push_back(lines); }
  void SetMaximum(int64_t) override {}
  void SetProgress(int64_t) override {}
  bool StopRequested() override { return io_.stopRequested; }

 private:
  ScriptedUserIO& io_;
};

}  // namespace

ScriptedUserIO::ScriptedUserIO() : previous_(SetUI(this)) {}
ScriptedUserIO::~ScriptedUserIO() { SetUI(previous_); }

void ScriptedUserIO::Message(MsgKind kind, const std::string& text, bool beep) {
  if (beep) ++beeps;
  shown.push_back({kind, text, beep, false});
}

Answer ScriptedUserIO::Ask(MsgKind kind, const std::string& text, Buttons, Answer defaultAnswer,
                           bool beep) {
  if (beep) ++beeps;
  shown.push_back({kind, text, beep, true});
  if (whileAsked) whileAsked(text);
  // An empty script falls back to the caller's default, so a question nobody scripted still
  // returns at once.
  if (answers.empty()) return defaultAnswer;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::unique_ptr<ProgressSink> ScriptedUserIO::BeginProgress(bool) {
  return std::make_unique<RecordingProgress>(*this);
}

std::vector<std::string> ScriptedUserIO::Texts() const {
  std::vector<std::string> out;
  for (const auto& s : shown) out.push_back(s.text);
  return out;
}

}  // namespace vorb::test
