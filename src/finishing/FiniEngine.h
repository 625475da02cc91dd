// The finishing, fixture and steel engines behind the plan editor's
// finishing panels. The program start gives one to the plan editor window
// when it opens it; until a call is filled here, the plan's default engine
// answers it (nothing run).
#pragma once

#include "plan/FinishingEngine.h"

namespace vorb {

class FiniEngine : public FinishingEngine {
 public:
  ~FiniEngine() override;
};

}  // namespace vorb
