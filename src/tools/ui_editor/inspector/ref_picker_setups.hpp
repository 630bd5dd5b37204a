#pragma once
// The reference pickers of the window settings editor: for each of the
// eleven picker types its title, columns, rows and preselected key, and the
// opening over the settings dialog. Also the picker rows of bindable value
// keys and of item fields.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "ui/model/entity_keys.hpp"
#include "widgets/ref_picker.hpp"
#include "world/item_field_catalog.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <vector>

// Builds the picker of `type` (1..11) and opens it over the dialog; 1 when it
// opened. Types 3..11 need a selected zone; otherwise, or for another type,
// nothing changes and 0 is returned.
int editorRefPickerSetup(KivaUiWindowSettingsEditor& editor, int type, const sf::FloatRect& dialog);
// Where the editor's modal pickers sit in the settings dialog: its top part,
// never lower than 120 px.
sf::FloatRect editorPickerArea(const sf::FloatRect& dialog);

int enumStateCount(const std::vector<KivaUiEnumState>& states);

// One row per registry key of the value kind (0..4); kind 1 also takes the
// kind 3 keys flagged as points, kind 5 the keys flagged as race keys.
void appendEntityKeyRows(std::vector<KivaRefPickerRow>& rows, int kind);
void appendItemFieldRow(std::vector<KivaRefPickerRow>& rows, const KivaItemFieldInfo& entry);
// Appends both item field catalogues and sorts every row by key, byte-wise.
void buildItemFieldRows(std::vector<KivaRefPickerRow>& rows);
