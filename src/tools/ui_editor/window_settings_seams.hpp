/*
 * Declares free functions that each work on a KivaUiWindowSettingsEditor passed in by the caller,
 * so the dialog's state lives in that object. The game, graphics and model setters store bare
 * pointers and take no ownership, so the objects behind them must outlive their use by the editor.
 * Hit testing, events, pointer tracking and drawing all take the panel rectangle from outside, and
 * the caller has to pass the same one to each for presses to match the picture.
 */
#pragma once
// What the editor shell uses of the window settings dialog beyond its model.

#include "tools/ui_editor/window_settings_editor.hpp"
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

void setEditorDataRoot(KivaUiWindowSettingsEditor& editor, const std::filesystem::path& root);
void setEditorGameData(KivaUiWindowSettingsEditor& editor, KivaGame* game);
void setEditorGraphics(KivaUiWindowSettingsEditor& editor, const KivaItemGraphics* graphics, KivaTextureStore* store);
// The editor keeps the address of the vector itself, so its elements may grow or move, but the
// vector object must stay in place.
void setEditorModel(KivaUiWindowSettingsEditor& editor, std::vector<KivaUiWindowDefinition>* windows,
                    const std::vector<KivaClientCommandEntry>* commands, const KivaItemCatalog* catalog);

bool hasOpenSubDialog(const KivaUiWindowSettingsEditor& editor);
// 1-4 the preview switches, 5 save, 6 revert, 7 close, 0 nothing.
std::int32_t hitBottomBar(const KivaUiWindowSettingsEditor& editor, float x, float y, const sf::FloatRect& panel,
                          const sf::Font* font);
bool handleWindowSettingsEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event,
                               const sf::FloatRect& panel, const sf::Font* font, sf::Vector2u screen,
                               sf::RenderWindow* window);
void drawWindowSettingsEditor(KivaUiWindowSettingsEditor& editor, sf::RenderWindow& target, const sf::FloatRect& panel,
                              const KivaDrawTextFn& drawText, const sf::Font* font);
bool trackSettingsEditorPointer(KivaUiWindowSettingsEditor& editor, sf::RenderWindow& window,
                                const sf::FloatRect& panel);
