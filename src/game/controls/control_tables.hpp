#pragma once
// Columns and rows of the controls window's two tables: keyboard bindings
// (hotkeys) and mouse gestures (target_gestures).

#include "ui/model/window_definition.hpp"
#include "widgets/table_records.hpp"

#include <string>
#include <vector>

struct KivaControlBindings;

std::vector<KivaUiTableColumn> hotkeyTableColumns();
std::vector<KivaUiTableColumn> gestureTableColumns();
// With windows given, they become the controls' window definitions first.
std::vector<KivaUiTableRow> hotkeyTableRows(KivaControlBindings& controls,
                                            const std::vector<KivaUiWindowDefinition>* windows);
std::vector<KivaUiTableRow> gestureTableRows(const KivaControlBindings& controls);

// The cells the assignment prompt works on, by row key and column key.
bool isEditableBindingCell(const KivaControlBindings& controls, const std::string& row, const std::string& column);
// The stored combination (not the display text).
std::string bindingCellCombo(const KivaControlBindings& controls, const std::string& row, const std::string& column);
void setBindingCell(KivaControlBindings& controls, const std::string& row, const std::string& column,
                    const std::string& combo);
// The hotkey of a window definition: its override when present, else its default.
std::string windowHotkey(const KivaControlBindings& controls, const KivaUiWindowDefinition& window);
