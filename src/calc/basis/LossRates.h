// The rebar loss rates of a run and the data of the loss-rate dialog.
//
// "LossRateNew.vrb" in the work folder holds 100 Singles, the loss rate in
// percent of rebar kinds 1-100 in kind order, with no count or header. The
// older "LossRate.vrb" holds kinds 1-20 only. In memory the rates sit in
// an array indexed by kind (element 0 unused), as CalcConditions keeps them.
//
// The dialog (TLossRateForm) shows one of three panes, chosen by its mode:
// the loss-rate table, the extra-excavation patterns with the fixed width
// of pattern 4, or the ground-beam and footing junction view.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "common/Files.h"

namespace vorb {

inline constexpr int32_t kLossRateKinds = 100;
using LossRateArray = std::array<float, kLossRateKinds + 1>;  // [1..100]

inline constexpr const char* kLossRateFile = "LossRateNew.vrb";
inline constexpr const char* kOldLossRateFile = "LossRate.vrb";
inline constexpr int32_t kOldLossRateKinds = 20;

// The rates of "LossRateNew.vrb" (found without case); nothing when the
// file is missing. A file shorter than 400 bytes gives the whole Singles it holds
// and zero for the rest.
std::optional<LossRateArray> ReadLossRateFile(const fs::path& folder);
// Creates "LossRateNew.vrb" anew with the 100 rates (400 bytes).
void WriteLossRateFile(const fs::path& folder, const LossRateArray& rates);

// The start-up of the calculation menu: when "LossRateNew.vrb" is missing
// it is written from "LossRate.vrb" (kinds 1-20, the rest zero) or as all
// zeros; then its rates are read into rates, and the result tells whether
// any of them is above zero (the loss-rate option's initial state).
bool PrepareLossRates(const fs::path& folder, LossRateArray& rates);

// The three uses of the dialog (LossRateFormMode).
enum LossRateFormMode : int32_t { kLossRateTable = 0, kYoboriPatterns = 1, kJunctionView = 2 };

// The item of the run's extra-excavation choice that names the fixed width.
std::string YoboriFixedItemText(const std::string& yoboriFixed);

// The dialog's data: its caption and size, the table's cells and the
// current row, the pattern-4 width text. Rows 1-100 of the table are the
// rebar kinds; row 0 holds the headers.
struct TLossRateFormData {
  int32_t Mode = kLossRateTable;
  std::string Caption;
  int32_t Width = 0, Height = 0;
  std::array<std::array<std::string, 2>, kLossRateKinds + 1> Cells;
  int32_t Row = 1;
  std::string YoboriFixText;

  // Sets the dialog up for mode. The table mode reads the rates from the
  // work folder's file into rates (all zero without the file) and fills
  // the cells with the kind names and the rates.
  void Show(int32_t mode, const fs::path& workFolder, LossRateArray& rates,
            std::span<const std::string, 101> rebarNames, const std::string& yoboriFixed);
  // Enter in the table: the current cell's number becomes the current
  // kind's rate (0 and the number message when it is not a number), the
  // cell shows it again and the next row becomes current.
  void EnterKey(LossRateArray& rates);
  // Closing: the table mode takes every cell into rates and writes the
  // rate file; a cell that is not a number refuses the close (the number
  // message, nothing written, false). The pattern mode stores the width
  // text (at most 10 bytes) in yoboriFixed.
  bool Close(const fs::path& workFolder, LossRateArray& rates, std::string& yoboriFixed);
};

}  // namespace vorb
