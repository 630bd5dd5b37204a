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
// The profile question's buttons; an empty rectangle is a button it does
// not show (save: over a cut or changed file; discard: when an action goes
// on, or over a changed file).
struct KivaCutSaveDialogLayout {
    sf::FloatRect box, save, saveAs, discard, cancel;
};

// The runtime writes its profile. Over a file that was cut short, stands
// unread or changed on disk it asks first (the profile question) and writes
// nothing yet; a write that fails says why in the status line, on the error
// stream and in the same question.
bool writeEditedProfile(KivaUiEditorState& editor);
// The status line's text while the edited profile's file is cut short or
// stands unread, or its last line had no line end (what was read from it),
// else empty.
std::string cutProfileNotice(const KivaUiEditorState& editor);
// The status line says the profile was written, not a failure.
bool statusLineSaysWritten(const KivaUiEditorState& editor);
// `leaving`: an action goes on after the answer (a leave), with a button
// that goes on without writing.
KivaCutSaveDialogLayout layoutCutSaveDialog(sf::Vector2u screen, bool leaving = false,
                                            KivaProfileQuestion kind = KivaProfileQuestion::cutShort);
// The layout of the question as the editor now asks it.
KivaCutSaveDialogLayout layoutProfileQuestion(const KivaUiEditorState& editor, sf::Vector2u screen);
// The profile question asks on the way out of the editor.
bool cutSaveQuestionLeaves(const KivaUiEditorState& editor);
void drawCutSaveDialog(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                       const sf::Font* font, sf::Vector2u screen);
// Always true: the question takes every event. Save writes the profile over
// the file, then what asked goes on; Save as opens the save-as dialog, whose
// save goes on likewise; the third button goes on without writing (a leave
// leaves the file as it is; asked by a Save over a changed file, the file is
// read again); Cancel and Escape stay with the changes.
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

// Reads the profile list and opens on the current profile's row.
void openLoadProfileDialog(KivaUiEditorState& editor);
// Presses, the wheel and the keys; always true: the dialog takes every event.
bool handleLoadProfileDialogEvent(KivaUiEditorState& editor, const KivaInputEvent& event, float x, float y,
                                  sf::Vector2u screen);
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
