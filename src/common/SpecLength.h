// Lengths written in the calculation specification and the bar diameters
// they are measured in. A length text is a number followed by "m" (metres)
// or "d" (bar diameters): "0.15m", "40d". The specification's cells and the
// quantity calculation read these texts with the same routine, so a text
// the cells accept is one the calculation can read.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorb {

// Raised for a length text whose number cannot be read.
class SpecLengthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Metres of a length text for a bar of diameterMm millimetres. With "m" (or
// "M" when there is no "m") the first such letter is removed and the rest is
// metres; otherwise with "d" (or "D") the first such letter is removed and
// the rest times the diameter / 1000; otherwise 0. An empty rest reads 0.
// A rest that is not a number raises SpecLengthError ("40mm", "1.2.3m").
float LengthFromSpec(std::string_view text, int32_t diameterMm);

// The same without the exception: nothing for a text that cannot be read.
std::optional<float> TryLengthFromSpec(std::string_view text, int32_t diameterMm);

// Diameter in millimetres named by a rebar kind name: its digits, in order,
// once the letters are dropped ("D13" gives 13). A blank name or one
// without a digit gives 0.
int32_t RebarDiameterOfName(std::string_view kindName);

// The diameter from which joints are pressure-welded, named by the
// weld-from kind: as RebarDiameterOfName, but 100 for a blank name or one
// without a digit, so that an empty weld-from kind never welds.
int32_t WeldFromDiameterOfName(std::string_view kindName);

}  // namespace vorb
