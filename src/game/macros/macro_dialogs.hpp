/*
 * Ties the macro editor's dialogs to one KivaMacroEditorState, passed by reference through
 * opening, confirming, event handling and drawing, so the caller owns the state and these
 * functions hand back only a layout or a yes/no answer.
 */
#pragma once
// The macro editor's three modal dialogs (name, delete, unsaved changes)
// and the guards that ask about unsaved changes before the open macro is
// left.

#include "game/macros/macro_state.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf
struct KivaInputEvent;

// The rectangles start out empty at the origin; third matters only while hasThird is set.
struct KivaMacroDialogLayout {
    sf::FloatRect panel;
    sf::FloatRect nameField;
    sf::FloatRect first;
    sf::FloatRect second;
    sf::FloatRect third;
    bool hasThird = false;
};

// The result depends on width and height, so events and drawing need the same logicalSize for
// clicks to land on what is shown.
KivaMacroDialogLayout layoutMacroDialog(const KivaMacroEditorState& state, float width, float height);
bool isMacroDialogOpen(const KivaMacroEditorState& state);
bool isMacroNameChar(std::uint32_t code);
void openMacroNameDialog(KivaMacroEditorState& state, KivaMacroNameMode mode);
void confirmMacroNameDialog(KivaMacroEditorState& state);
void confirmUnsavedSave(KivaMacroEditorState& state);
void confirmUnsavedDiscard(KivaMacroEditorState& state);
void closeMacroDialog(KivaMacroEditorState& state);

bool allowMacroSwitch(KivaMacroEditorState& state, const std::string& window);
// Whatever the action captures must outlive this call, since it may run later.
bool allowDeferredActionWithUnsavedMacro(KivaMacroEditorState& state, std::function<void()> action);
bool allowLeaveWithUnsavedMacro(KivaMacroEditorState& state);

bool handleMacroEditorEvent(KivaMacroEditorState& state, const KivaInputEvent& event, sf::Vector2f pointer,
                            sf::Vector2u logicalSize, const sf::Font* font);
void drawMacroDialogs(KivaMacroEditorState& state, const KivaDrawTextFn& drawText, sf::RenderTarget& target,
                      sf::Vector2u logicalSize, const sf::Font* font);
