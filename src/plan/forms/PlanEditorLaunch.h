// Creates the plan editor window 意匠部材 for the main menu, without
// bringing the plan model's types into the caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace vorb {

class FinishingEngine;
class FiniPlanPainter;

// floorNames: the floor names by floor entry (0 … floorCount). engine: the
// finishing engine the window's finishing panels call (none: the default,
// which runs nothing).
QDialog* NewPlanEditor(const std::filesystem::path& work, const std::filesystem::path& share, int32_t floorCount,
                       std::vector<std::string> floorNames, QWidget* parent,
                       std::unique_ptr<FinishingEngine> engine);

// Replaces the finishing engine of a window that NewPlanEditor made.
void SetPlanEditorEngine(QDialog* editor, std::unique_ptr<FinishingEngine> engine);
// Gives the window the painter of its finishing mode's room drawings.
void SetPlanEditorPainter(QDialog* editor, std::unique_ptr<FiniPlanPainter> painter);

}  // namespace vorb
