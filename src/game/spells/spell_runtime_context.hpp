#pragma once
// The record the spell HUD's calls work on.

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class KivaGameSession;
struct KivaBuffPanelOptions;
struct KivaCharacterItems;
struct KivaChatState;
struct KivaControlBindings;
struct KivaGame;
struct KivaItemCatalog;
struct KivaKnownSpellList;
struct KivaMagicEyeContext;
struct KivaSpellCatalog;
struct KivaSpellHud;
struct KivaUiListZoneScrollState;
struct KivaUiRuntime;

// What the spell HUD works with while it takes one call; built anew for
// each call, the routing's fields first, then the game's.
struct KivaSpellRuntimeContext {
    KivaSpellHud* hud = nullptr;
    KivaKnownSpellList* knownSpells = nullptr;
    const KivaSpellCatalog* catalog = nullptr;
    KivaUiRuntime* runtime = nullptr;
    KivaGameSession* session = nullptr;  // null when not connected
    std::filesystem::path dataRoot;      // settings are saved here after a change when set
    std::int32_t targetId = 0;
    sf::Vector2u logicalSize{};  // the render target's logical size
    std::function<void(const std::string&)> pushNotice;
    std::function<void()> hudChanged;         // stores the HUD reference and saves
    std::function<void()> chatMacrosChanged;  // a spell became an F-key chat macro
    std::function<void(bool)> editModeChanged;
    std::function<KivaUiListZoneScrollState*(std::string_view)> listState;
    const KivaMagicEyeContext* magicEye = nullptr;
    int spellBindingSlot = -1;
    const KivaItemCatalog* itemCatalog = nullptr;
    KivaCharacterItems* playerItems = nullptr;
    KivaChatState* chat = nullptr;
    KivaGame* game = nullptr;                 // the macro recorder, chat macros, repeat-spell words and HUD runtime
    KivaControlBindings* controls = nullptr;  // bindings a spell hotkey takes a combination from
    std::function<void(int, std::string)> setChatMacroText;  // F1..F12 as 0..11
    KivaBuffPanelOptions* buffOptions = nullptr;             // kept in step with the buff settings the HUD changes
};
