#include "common/Formula.h"

namespace vorb {

void TFormula::SetText(std::string_view text) {
  text_.assign(text);
  expression_.SetText(text_);
  value_ = expression_.Compute(symbols_);
}

}  // namespace vorb
