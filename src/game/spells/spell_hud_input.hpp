#pragma once
// The spell HUD and spell panels as the event routing reaches them: their
// busy and modal states and their input entries.

#include "game/spells/spell_hud_queries.hpp"
#include "game/spells/spell_services.hpp"

#include <SFML/System/Vector2.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace sf {
class Font;
class Window;
}
struct KivaInputEvent;
class KivaGameSession;
struct KivaUiRuntime;
struct KivaItemCatalog;
struct KivaCharacterItems;
struct KivaChatState;
struct KivaLocalWalkState;
struct KivaGame;

// What the spell panels work with while they take one event; built anew
// for each event.
struct KivaSpellRuntimeContext {
    KivaGameSession* session = nullptr;  // null when not connected
    KivaUiRuntime* runtime = nullptr;
    std::filesystem::path dataRoot;
    int spellBindingSlot = -1;
    sf::Vector2u logicalSize{};
    std::function<void(const std::string&)> pushNotice;
    const KivaItemCatalog* itemCatalog = nullptr;
    KivaCharacterItems* playerItems = nullptr;
    KivaChatState* chat = nullptr;
};

// Completes a spell context with the game's part.
void fillSpellRuntimeContext(KivaGame& game, KivaSpellRuntimeContext& out);

bool spellHudHasTextInput(const KivaSpellHudState& hud);
// One of the dialogs that tickSpellHudModal runs is open.
bool isSpellHudModalDialogOpen(const KivaSpellHudState& hud);
bool isSpellPanelDragActive(const KivaSpellHudState& hud);
bool isPointOverSpellPanel(float x, float y, const KivaSpellHudState& hud, const KivaUiRuntime& runtime);
// Shows the drag or resize cursor of the spell panel under the point; false
// when the panels are hidden or the interface covers the point.
bool showSpellHudCursor(KivaSpellHudState& hud, sf::Window& window, float x, float y, const KivaSpellPanelSet& panels,
                        const KivaUiRuntime& runtime);

// The spell panels' input; true when they used the event.
bool updateSpellPanels(KivaSpellHudState& hud, const KivaInputEvent& event, KivaSpellRuntimeContext& context);
bool handleSpellHudModalEvent(const KivaInputEvent& event, sf::Vector2f pointer, const sf::Font* font,
                              KivaSpellRuntimeContext& context);
bool castSpellFromHotkey(const KivaInputEvent& key, KivaSpellRuntimeContext& context);
bool runChatMacroHotkey(KivaGame& game, const KivaInputEvent& key, KivaGameSession* session,
                        const std::function<void(const std::string&)>& pushNotice, const KivaLocalWalkState& walk);
