#pragma once
// Columns and rows of the macro list (source "macros") and of the open
// macro's steps (source "macro_steps").

#include "ui/model/zone_definition.hpp"
#include "widgets/table_records.hpp"

#include <vector>

struct KivaGame;

std::vector<KivaUiTableColumn> macroListColumns();
std::vector<KivaUiTableRow> macroListRows(const KivaGame& game);
std::vector<KivaUiTableColumn> macroStepColumns();
std::vector<KivaUiTableRow> macroStepRows(const KivaGame& game);
// Whether the zones hold a live table of the open macro's steps.
bool zonesShowMacroSteps(const std::vector<KivaUiZoneDefinition>& zones);
