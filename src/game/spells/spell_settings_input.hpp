#pragma once
// Input of the spell panel settings page: the order in which a press tries
// the controls, the drop-down list and its four kinds, the three value
// fields with their typing, stepping and hold repeat, the two colour dialogs
// and the panel delete confirmation.

#include "game/spells/spell_hud_runtime.hpp"
#include "platform/input_event.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>

struct KivaSpellRuntimeContext;
struct KivaUiZoneDefinition;

// The press entry of a spell_panel_settings zone; true when the page took it.
bool handleSettingsZonePress(KivaSpellHudRuntime& runtime, float x, float y, const KivaUiZoneDefinition& zone,
                             const sf::FloatRect& zoneRect, KivaSpellRuntimeContext& context, const sf::Font* font);
bool handleSpellPanelSettingsClick(KivaSpellHudRuntime& runtime, float x, float y, const sf::FloatRect& content,
                                   KivaSpellRuntimeContext& context, const sf::Font* font, unsigned textSize);
// The page's share of a window event (the open list, the focused drop-down,
// the edited value field); true when it was used.
bool handleSpellPanelSettingsEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& event,
                                   KivaSpellRuntimeContext& context, const sf::Font* font);

void openSettingsDropdown(KivaSpellHudRuntime& runtime, int kind, const sf::FloatRect& anchor,
                          KivaSpellRuntimeContext& context);
bool applySettingsDropdownChoice(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, int index);
bool handleSettingsDropdownClick(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellRuntimeContext& context);
void closeSettingsList(KivaSpellHudRuntime& runtime);

void openBackgroundColorPicker(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context,
                               const sf::FloatRect& anchor);
void openHotkeyColorPicker(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, const sf::FloatRect& anchor);
// False while neither colour dialog is open; else the event is theirs.
bool handleSettingsColorPickerEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& event, float x, float y,
                                    const sf::FloatRect& viewRect, const sf::Font* font,
                                    KivaSpellRuntimeContext& context);
// While the confirmation is open every event is its.
bool handleDeleteConfirmEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent& event, float x, float y,
                              KivaSpellRuntimeContext& context);

// Ends a value edit: the three fields are stored (clamped to 5..100).
void commitOpacityFields(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);
// Ends a value edit without storing it: the fields show the stored values.
void dropOpacityEdit(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);
// A press anywhere but on the page (the chat, the playfield, another window)
// takes the keys away from the edited value field: its edit is dropped.
// True when it ended an edit.
bool endOpacityEditOnPressOutside(KivaSpellHudRuntime& runtime, const KivaInputEvent& event,
                                  KivaSpellRuntimeContext& context);
void stepOpacityField(KivaSpellHudRuntime& runtime, int fieldId, int step, KivaSpellRuntimeContext& context);
// The three fields show the stored values.
void refreshOpacityFields(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);

// Per frame, after the interface's update.
void tickSettingsColorPickers(KivaSpellHudRuntime& runtime, const sf::FloatRect& viewRect, const sf::Font* font);
void tickOpacityField(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, const sf::Font* font);
void repeatOpacityStep(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);
// Lets go of a held minus or plus button.
void releaseOpacityStep(KivaSpellHudRuntime& runtime);

// The page is no longer drawn: the value edit is dropped as Escape drops
// it, the drop-down list, its keyboard focus, the held step
// button and the fields' menus let go, the colour dialogs cancelled and the
// delete confirmation closed, so that none of them takes a key meant for the
// rest of the game.
void endSpellPanelSettingsPage(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);
