#pragma once
// The interface editor's modal dialogs and the profile operations behind
// them: create, copy, delete, load, save as, and the unsaved-changes
// question.

#include "tools/ui_editor/ui_editor_state.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct KivaInputEvent;
struct KivaUiWindowDefinition;

struct KivaCreateWindowDialogLayout {
    sf::FloatRect box, systemName, displayName, ok, cancel;
};
struct KivaSaveAsDialogLayout {
    sf::FloatRect box, name, save, cancel;
};
struct KivaUnsavedDialogLayout {
    sf::FloatRect box, save, revert, resume;
};
struct KivaCutSaveDialogLayout {
    sf::FloatRect box, save, discard, cancel;  // discard only for a leave
};

// The runtime writes its profile; on failure the status line says so. Over
// a file that was cut short it asks first (the cut-save question) and
// writes nothing yet.
bool writeEditedProfile(KivaUiEditorState& editor);
// The status line's text while the edited profile's file is cut short, else empty.
std::string cutProfileNotice(const KivaUiEditorState& editor);
// `leaving`: the question of a leave, with a third button that leaves
// without writing.
KivaCutSaveDialogLayout layoutCutSaveDialog(sf::Vector2u screen, bool leaving = false);
// The cut-save question asks on the way out of the editor.
bool cutSaveQuestionLeaves(const KivaUiEditorState& editor);
void drawCutSaveDialog(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                       const sf::Font* font, sf::Vector2u screen);
// Always true: the question takes every event. Save writes the profile over
// the cut file, then what asked goes on; a leave's third button leaves it
// unwritten; Cancel and Escape leave it as it is and stay.
bool handleCutSaveDialogEvent(KivaUiEditorState& editor, const KivaInputEvent& event, float x, float y,
                              sf::Vector2u screen);
std::int32_t nextWindowOrder(const std::vector<KivaUiWindowDefinition>& windows);
std::string nextFreeWindowName(const std::vector<KivaUiWindowDefinition>& windows);

void openCreateWindowDialog(KivaUiEditorState& editor);
void closeCreateWindowDialog(KivaUiEditorState& editor);
KivaCreateWindowDialogLayout layoutCreateWindowDialog(sf::Vector2u screen);
void drawCreateWindowDialog(KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            const sf::Font* font, sf::Vector2u screen);
// Always true: the dialog takes every event.
bool validateNewWindowName(KivaUiEditorState& editor, const KivaInputEvent& event, float x, float y,
                           sf::Vector2u screen, const sf::Font* font);
void createWindow(KivaUiEditorState& editor, const std::string& systemName, const std::string& displayName);

void copyWindow(KivaUiEditorState& editor);

void drawDeleteWindowDialog(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            sf::Vector2u screen);
void pressDeleteWindowDialog(KivaUiEditorState& editor, float x, float y, sf::Vector2u screen);

void drawLoadProfileDialog(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                           sf::Vector2u screen);
void pressLoadProfileDialog(KivaUiEditorState& editor, float x, float y, sf::Vector2u screen);
void reselectWindowAfterLoad(KivaUiEditorState& editor, const std::string& name);

void openSaveAsDialog(KivaUiEditorState& editor);
void closeSaveAsDialog(KivaUiEditorState& editor);
KivaSaveAsDialogLayout layoutSaveAsDialog(sf::Vector2u screen);
void drawSaveAsDialog(KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                      const sf::Font* font, sf::Vector2u screen);
bool handleSaveAsDialogEvent(KivaUiEditorState& editor, const KivaInputEvent& event, float x, float y,
                             sf::Vector2u screen, const sf::Font* font);
bool saveProfileAs(KivaUiEditorState& editor);

KivaUnsavedDialogLayout layoutUnsavedDialog(sf::Vector2u screen, const sf::Font* font);
void drawUnsavedChangesDialog(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                              const sf::Font* font, sf::Vector2u screen);
bool handleUnsavedDialogPress(KivaUiEditorState& editor, float x, float y, sf::Vector2u screen, const sf::Font* font);

// What a system name takes, said where a name or a typed character is refused.
const std::string& systemNameRule();

// Stores the window of the settings dialog into the profile and writes it.
bool saveEditedWindow(KivaUiEditorState& editor);
// Stores it into the profile only; false, with the reason in the status
// line, when it is refused.
bool storeEditedWindow(KivaUiEditorState& editor);
