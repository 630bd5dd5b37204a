#pragma once
// Columns and rows of the macro list (source "macros") and of the open
// macro's steps (source "macro_steps").

#include "widgets/table_records.hpp"

#include <vector>

std::vector<KivaUiTableColumn> macroListColumns();
std::vector<KivaUiTableRow> macroListRows();
std::vector<KivaUiTableColumn> macroStepColumns();
std::vector<KivaUiTableRow> macroStepRows();
