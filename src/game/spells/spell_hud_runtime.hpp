#pragma once
// What the client needs while the player works on the spell HUD: the press
// and drag of the pointer, the HUD's popups, the settings page state and the
// small memories of double clicks, panel moves and resizes. One instance
// lives for the whole run.

#include "game/spells/spell_settings_page_state.hpp"
#include "widgets/modal_prompt.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/widget_clock.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

struct KivaSpellRuntimeContext;

// The press and drag of a spell.
struct KivaSpellHudDrag {
    bool pressed = false;
    bool dragging = false;    // moved 5 pixels or more since the press
    std::int32_t source = 0;  // 1 a known-spells table row, 2 a panel cell, 3 a float icon
    std::string words;
    std::int32_t item = 0;
    std::int32_t cat = -1;
    std::string hotkey;
    std::string description;  // of a known spell
    float pressX = 0.f;
    float pressY = 0.f;
    std::int32_t sourceIndex = -1;  // table row or cell index
    std::string zoneKey;            // "window/zone" of the table
    std::string windowName;         // window of the table
    std::int32_t sourcePanel = -1;
    std::int32_t sourceCell = -1;
    std::int32_t spare = -1;
};

// Flags false, source 0, texts empty, numbers 0, indexes -1.
void resetSpellHudDrag(KivaSpellHudDrag& drag);

// The slot the replace picker was opened for.
struct KivaSpellReplaceTarget {
    bool isCell = true;  // a panel cell, else a float icon
    std::int32_t panel = -1;
    std::int32_t slot = -1;
};

struct KivaSpellHudRuntime {
    KivaSpellHudDrag drag;
    bool settingsInZone[2] = {false, false};  // drawn in, pressed in the page's zone
    float settingsZoneRect[4] = {0.f, 0.f, 0.f, 0.f};
    KivaModalPrompt hotkeyModal;
    KivaPopupMenu slotMenu;
    std::int32_t menuTargetKind = 0;  // 0 none, 1 panel cell, 2 float icon
    std::int32_t menuPanel = -1;
    std::int32_t menuSlot = -1;
    std::int32_t pendingMenuChoice = -1;
    KivaRefPicker replacePicker;
    std::string replaceTitle;
    std::map<std::string, std::int32_t> replaceIcons;  // words to icon item
    KivaSpellReplaceTarget replaceTarget;
    bool panelMove = false;
    std::int32_t movePanel = -1;
    float moveGrabX = 0.f, moveGrabY = 0.f;
    float moveStartX = 0.f, moveStartY = 0.f;
    std::int32_t floatDrag = -1;
    float floatGrabX = 0.f, floatGrabY = 0.f;
    float lastPointerX = 0.f, lastPointerY = 0.f;
    std::int32_t hitPanel = -1;
    std::int32_t clickPanel = -1, clickCell = -1;
    std::int32_t clickFloat = -1;
    std::int32_t lastFloatPress = -1;
    KivaWidgetClock floatPressClock;
    float floatPressX = 0.f, floatPressY = 0.f;
    std::int32_t lastCellPress = -1;
    KivaWidgetClock cellPressClock;
    float cellPressX = 0.f, cellPressY = 0.f;
    bool panelResize = false;
    std::int32_t resizeEdge = 0;
    std::int32_t resizeStartCols = 0, resizeStartRows = 0;
    float resizeStartRect[4] = {0.f, 0.f, 0.f, 0.f};
    float resizePressX = 0.f, resizePressY = 0.f;
    KivaSpellSettingsPageState settingsPage;

    // Fills a fresh context the HUD builds for itself.
    std::function<void(KivaSpellRuntimeContext&)> contextFiller;
    // Where the HUD's settings and binding files are written.
    std::filesystem::path settingsRoot;
};

// Stops what the pointer was doing on the HUD: the press and drag, a panel
// move or resize and a float icon move. Popups stay as they are.
void cancelSpellHudInteraction(KivaSpellHudRuntime& runtime);
// Drops the panel cell or float icon pressed outside edit mode, so that it
// does not cast.
void forgetSpellHudClick(KivaSpellHudRuntime& runtime);
