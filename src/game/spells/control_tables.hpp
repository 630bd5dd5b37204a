#pragma once
// Columns and rows of the controls window's two tables: keyboard bindings
// (hotkeys) and mouse gestures (target_gestures).

#include "ui/model/window_definition.hpp"
#include "widgets/table_records.hpp"

#include <vector>

struct KivaControlBindings;

std::vector<KivaUiTableColumn> hotkeyTableColumns();
std::vector<KivaUiTableColumn> gestureTableColumns();
// With windows given, they become the controls' window definitions first.
std::vector<KivaUiTableRow> hotkeyTableRows(KivaControlBindings& controls,
                                            const std::vector<KivaUiWindowDefinition>* windows);
std::vector<KivaUiTableRow> gestureTableRows();
