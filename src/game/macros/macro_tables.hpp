#pragma once
// Columns and rows of the macro list (source "macros") and of the open
// macro's steps (source "macro_steps").

#include "widgets/table_records.hpp"

#include <vector>

struct KivaGame;

std::vector<KivaUiTableColumn> macroListColumns();
std::vector<KivaUiTableRow> macroListRows(const KivaGame& game);
std::vector<KivaUiTableColumn> macroStepColumns();
std::vector<KivaUiTableRow> macroStepRows(const KivaGame& game);
