#pragma once
// A tab host's inline page edited in place of the window: while it is open
// the working window's zones are the page's and its size the page's content
// area, so every tool of the dialog works on the page; closing puts the page
// back into its host and restores the window.

#include "tools/ui_editor/window_settings_editor.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <vector>

// Opens page `page` of the tab host zone `zone`; false when that is no
// inline page of a tab host or a page is open already.
bool openTabPageEditor(KivaUiWindowSettingsEditor& editor, int zone, int page);
// Puts the open page back and restores the window, the host selected alone.
void closeTabPageEditing(KivaUiWindowSettingsEditor& editor);
// Whether `name` is used by a zone of the saved window, of another page of
// the host, or of the merged list other than position `index`.
bool pageZoneNameTaken(const KivaUiWindowSettingsEditor& editor, const std::vector<KivaUiZoneDefinition>& merged,
                       const std::string& name, int index);
// The saved window with the open page rebuilt from the working zones (no tab
// hosts, names made unique); false, leaving it as saved, when the host or
// the page is gone.
bool mergeTabPageInto(const KivaUiWindowSettingsEditor& editor, KivaUiWindowDefinition& saved);
// The "back to the window" button over the preview rectangle.
sf::FloatRect tabPageBackButtonRect(const sf::FloatRect& preview);
// A press on that button while a page is open closes the page.
bool pressTabPageBackButton(KivaUiWindowSettingsEditor& editor, sf::Vector2f pointer, const sf::FloatRect& preview);
