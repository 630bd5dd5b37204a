#pragma once
// Which macro and which step the player has selected in the interface's
// macro tables, wherever they sit: directly in a window or on a tab page.
// The macro player reads and moves the selection through these.

#include "ui/model/window_definition.hpp"

#include <cstdint>
#include <string>
#include <string_view>

struct KivaUiRuntime;

// Table sources of the two macro tables.
inline constexpr int kMacroListSource = 4;
inline constexpr int kMacroStepsSource = 5;

// The selected row key of "the" table of the source: the focused window's
// when it shows one, else the only one open; not found when ambiguous.
std::string findSelectedTableRow(const KivaUiRuntime& rt, int source, bool& found, std::string* tableKey = nullptr);
bool windowHasMacroStepsTable(const KivaUiRuntime& rt, std::string_view windowName);
bool windowShowsMacroStepsTable(const KivaUiRuntime& rt, const KivaUiWindowDefinition& window);
// Selects the step in every open steps table; step 0 clears the selection.
void selectMacroStepRow(KivaUiRuntime& rt, std::uint64_t stepId);
// Marks the step being played in the steps table the player sees; the key
// of that table is kept in `playedTableKey` between calls.
void highlightPlayedStep(KivaUiRuntime& rt, std::string& playedTableKey, std::uint64_t stepId, bool on);
// The id of the selected macro, empty when none.
std::string selectedMacroId(const KivaUiRuntime& rt);
