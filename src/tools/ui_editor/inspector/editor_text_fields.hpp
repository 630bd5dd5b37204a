#pragma once
// The text-field ids 1..100 of the window settings editor: which window,
// zone, click binding or enum state field each edits, the text shown when
// editing begins, the characters it takes, and how a commit parses, bounds
// and stores the typed text. Typed numbers never throw; a text without a
// number is refused and one past the id's range is set to its nearest end,
// each with a line in the editor's field notice; an empty text takes the
// id's fallback.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "widgets/text_field.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>

// Window width and height are held to this, the largest frame a resize gives.
inline constexpr float kMaxWindowEditSize = 8192.f;

// The text an id shows when editing begins.
std::string editorFieldText(KivaUiWindowSettingsEditor& editor, int id);
// Commits the pending field and moves the text field to `id`'s row; a press
// of button 1 opens the field's menu. Ids 17..20 start only while the
// selected zones agree on the value; false when nothing started.
bool beginTextFieldEdit(KivaUiWindowSettingsEditor& editor, int id, const sf::FloatRect& box, sf::Vector2f press,
                        const sf::Font* font, int pressButton, sf::Vector2u screen);
// Stores the active field's text by its id; nothing when none is active.
void commitEditorTextField(KivaUiWindowSettingsEditor& editor);

// Whether the character belongs to the active id's names or numbers.
bool editorFieldCharFilter(int activeFieldId, std::uint32_t c);
// The filter of the editor's one field, reading the active id when called: a
// name field refuses what does not belong; a number field takes it, and the
// notice gives the range the field takes, while the commit refuses a text
// that is not one number whole.
KivaCharFilter editorFieldFilter(KivaUiWindowSettingsEditor& editor);
// After a key or a character changed the field's text: the notice about the
// value before goes, but a number field's line saying what it takes stays
// while the text still holds a character the field does not take.
void noteFieldTextChange(KivaUiWindowSettingsEditor& editor, const std::string& textBefore,
                         const std::string& noticeBefore);
// Digits and '.' (the spacing dialog's box).
bool decimalCharFilter(std::uint32_t c);
// The value binding follows a zone's new entity_id: edit defaults reset and,
// for the kinds that can edit their value, editable and interactive.
void afterEntityIdChange(const KivaUiEditableOwners& owners, KivaUiZoneDefinition& zone);
// The editable values the game registered in the preview's runtime; none
// while no runtime is handed.
const KivaUiEditableOwners& editorEditableOwners(const KivaUiWindowSettingsEditor& editor);
// Ids 87..95 as their rows show them.
std::string limitFieldText(const KivaUiWindowSettingsEditor& editor, int id);
// The rounded size, empty when not above 0.
std::string positiveSizeText(float value);
