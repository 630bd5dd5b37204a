#pragma once
// What the editor shell uses of the window settings dialog. Minimal until
// the window settings editor is built: the dialog holds the window it was
// opened on and saves it back unchanged.

#include "ui/model/window_definition.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct KivaGame;
struct KivaInputEvent;
struct KivaItemCatalog;
struct KivaItemGraphics;
struct KivaTextureStore;
struct KivaClientCommandEntry;

struct KivaUiWindowSettingsEditor {
    bool open = false;
    int contentLanguage = 0;
    std::filesystem::path dataRoot;
    bool previewText = true;
    bool previewGraphics = true;
    bool previewArchived = false;
    bool previewBorders = false;
    bool graphicDialogOpen = false;
    bool refPickerOpen = false;
    bool colorPickerOpen = false;
    KivaUiWindowDefinition window;  // the working window
    KivaUiWindowDefinition revert;
    std::string openedName;  // the system name it was opened under
};

void setEditorDataRoot(KivaUiWindowSettingsEditor& editor, const std::filesystem::path& root);
void setEditorGameData(KivaUiWindowSettingsEditor& editor, KivaGame* game);
void setEditorGraphics(KivaUiWindowSettingsEditor& editor, const KivaItemGraphics* graphics, KivaTextureStore* store);
void setEditorModel(KivaUiWindowSettingsEditor& editor, std::vector<KivaUiWindowDefinition>* windows,
                    const std::vector<KivaClientCommandEntry>* commands, const KivaItemCatalog* catalog);

void openWindowSettingsEditor(KivaUiWindowSettingsEditor& editor, const KivaUiWindowDefinition& window, bool newWindow,
                              bool locked);
// Closes the dialog with its pickers and sub-dialogs.
void closeOverlays(KivaUiWindowSettingsEditor& editor);
bool hasOpenSubDialog(const KivaUiWindowSettingsEditor& editor);
bool hasUnsavedChanges(KivaUiWindowSettingsEditor& editor);
void revertEditedWindow(KivaUiWindowSettingsEditor& editor);
// Stores the working window into the windows; false with `error` when refused.
bool validateWindowSave(KivaUiWindowSettingsEditor& editor, std::vector<KivaUiWindowDefinition>& windows,
                        int& selectedIndex, bool& newWindow, std::string& error);
// 1-4 the preview switches, 5 save, 6 revert, 7 close, 0 nothing.
std::int32_t hitBottomBar(const KivaUiWindowSettingsEditor& editor, float x, float y, const sf::FloatRect& panel,
                          const sf::Font* font);
bool handleWindowSettingsEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event,
                               const sf::FloatRect& panel, const sf::Font* font, sf::Vector2u screen,
                               sf::RenderWindow* window);
void drawWindowSettingsEditor(KivaUiWindowSettingsEditor& editor, sf::RenderWindow& target, const sf::FloatRect& panel,
                              const KivaDrawTextFn& drawText, const sf::Font* font);
bool trackGraphicDialogPointer(KivaUiWindowSettingsEditor& editor, sf::Vector2f pointer, const sf::FloatRect& rect);
bool trackSettingsEditorPointer(KivaUiWindowSettingsEditor& editor, sf::RenderWindow& window,
                                const sf::FloatRect& panel);
