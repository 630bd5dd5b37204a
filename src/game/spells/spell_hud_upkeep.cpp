/*
 * Connects the spell HUD to the game: it fills the context that HUD code works through, saves the
 * layout and prepares the HUD on entering the game. Changes come back through callbacks in that
 * context, which lead to the storing step and from there to the binding file and settings. Edit
 * mode switches and viewport reflows end in the same storing step. On entry the order matters: the
 * HUD is reset, then read from file, then placed or anchored.
 */
#include "game/spells/spell_hud_upkeep.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "game/chat/chat_macros.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "game/spells/spell_commands.hpp"
#include "game/spells/hud_anchoring.hpp"
#include "game/spells/spell_binds.hpp"
#include "game/spells/spell_cast.hpp"
#include "game/spells/spell_catalog.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "net/game_session.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/toggle_buttons.hpp"

#include <algorithm>
#include <cmath>

// The result speaks for the binding file alone. A HUD without a character skips that file and
// still returns true, and the buff panel options are stored even after a failed write.
bool saveSpellHud(KivaGame& game, const std::filesystem::path& root) {
    bool ok = true;
    if (!game.spellPanels.character.empty() && !writeSpellBinds(game.spellPanels, root)) {
        ok = false;
        pushNotice(game, tr("game.spell_binds.save_failed", "Spell panels could not be saved"));
    }
    storeBuffPanelOptions(game.buffOptions);
    // An empty root means there is no place to write the settings.
    if (!root.empty()) (void)saveSettings(root);
    return ok;
}

void storeSpellHud(KivaGame& game, const std::filesystem::path& root) {
    // The save is handed over as a callback so that it runs while the elements stand at their
    // anchored places, not at those shifted for the current window.
    storeHudReference(game.hudAnchors, game.spellPanels, game.buffOptions, [&] { (void)saveSpellHud(game, root); });
}

void hudEditToggled(KivaGame& game, const std::filesystem::path& root, bool on) {
    game.buffOptions.edit = on;
    // Drags are stopped before storing, so no half-finished move continues after the layout has
    // been written.
    if (!on) {
        game.buffState.moving = false;
        game.buffState.resizing = false;
        closeBuffPanelMenu(game.buffState);
        cancelSpellHudInteraction(game.spellHud);
        storeSpellHud(game, root);
    }
    // The position is held across the load, so the panel stays where it is on screen whatever the
    // stored options contain.
    const float x = game.buffOptions.x, y = game.buffOptions.y;
    loadBuffPanelOptions(game.buffState, game.buffOptions);
    game.buffOptions.x = x;
    game.buffOptions.y = y;
    persistGameToggles(game);
}

void fillSpellRuntimeContext(KivaGame& game, KivaSpellRuntimeContext& out) {
    out.hud = &game.spellPanels;
    out.game = &game;
    out.knownSpells = &game.knownSpells;
    out.catalog = &game.spellCatalog;
    out.buffOptions = &game.buffOptions;
    // Runtime, session, notice and macro-saving callbacks already set by the caller are kept; the
    // HUD, game and catalogue pointers are overwritten each time.
    if (!out.runtime) out.runtime = game.appLinks.runtime;
    if (!out.session && game.appLinks.connectedSession) out.session = game.appLinks.connectedSession();
    // The spell names the attack target, else a chosen magic target (a choice clears the other).
    if (game.world) {
        // An attack target of 12 wins over any magic target; with attack 0 and magic target 57 the
        // spell names 57. Without a world the target id stays as it was.
        const int attack = game.world->attackTargetId;
        out.targetId = attack > 0 ? attack : game.targets.magicTargetId;
    }
    if (!out.pushNotice) out.pushNotice = [&game](const std::string& text) { pushNotice(game, text); };
    // Copied so that the callbacks below do not depend on the context's lifetime. The data root
    // therefore has to be set before this call; a later change does not reach them.
    const std::filesystem::path root = out.dataRoot;
    out.hudChanged = [&game, root] { storeSpellHud(game, root); };
    out.editModeChanged = [&game, root](bool on) { hudEditToggled(game, root, on); };
    out.controls = &game.controls;
    out.setChatMacroText = [&game](int slot, std::string text) { setChatMacroText(game, slot, std::move(text)); };
    if (!out.chatMacrosChanged)
        out.chatMacrosChanged = [&game, root] {
            if (!root.empty() && !saveChatMacros(game, root))
                pushNotice(game, tr("game.chat.macro_save_failed", "Не удалось сохранить чат-макросы"));
        };
    KivaUiRuntime* rt = out.runtime;
    // Captures the runtime pointer by value and yields null when there is no runtime or no scroll
    // storage, so callers must check the result.
    out.listState = [rt](std::string_view key) -> KivaUiListZoneScrollState* {
        if (!rt || !rt->listScrollStates) return nullptr;
        return &listScrollStateFor(*rt->listScrollStates, std::string(key));
    };
}

void initSpellRuntimeContext(KivaSpellRuntimeContext& context) { context = KivaSpellRuntimeContext{}; }

KivaSpellRuntimeContext gameSpellContext(KivaGame& game) {
    // The installed filler takes precedence, so contexts made here match those the HUD builds for
    // itself; the direct fill serves until one is installed.
    KivaSpellRuntimeContext context;
    initSpellRuntimeContext(context);
    if (game.spellHud.contextFiller)
        game.spellHud.contextFiller(context);
    else
        fillSpellRuntimeContext(game, context);
    return context;
}

void castSpellByWords(KivaGame& game, std::string_view words) {
    KivaSpellRuntimeContext context = gameSpellContext(game);
    castSpellByWords(words, context);
}

void reflowSpellHud(KivaGame& game, const std::filesystem::path& root, sf::Vector2u clientSize,
                    const sf::FloatRect& gameArea) {
    // Stores only when the reflow reports a change, which keeps a call on every frame from writing
    // files each time.
    if (reflowHudForViewport(game.hudAnchors, game.spellPanels, game.buffOptions, static_cast<float>(clientSize.x),
                             static_cast<float>(clientSize.y), gameArea))
        storeSpellHud(game, root);
}

void enterSpellHud(KivaGame& game, KivaGameSession* session, const std::string& character,
                   const std::filesystem::path& root, sf::Vector2u viewSize, const sf::FloatRect& gameArea) {
    // Buff slots and the menu cell belong to the previous stay in the game and must not carry over
    // to this character.
    resetBuffSlots(game.buffs);
    game.buffState.menuCell = -1;
    if (session)
        (void)requestKnownSpells(*session, game.knownSpells);
    else
        game.knownSpells = {};

    KivaSpellHud& hud = game.spellPanels;
    hud.spellbookHotkeys.clear();
    // Reset before reading, so nothing of an earlier character's layout survives when this one has
    // no file.
    resetSpellHud(hud, 0.f, 0.f);
    const bool fromFile = readSpellBinds(hud, root, character);
    if (!fromFile) {
        // Against the game area's right edge, halfway down: the diagnostic
        // boxes of the top right corner cover neither the panel nor its menu.
        const float height = spellPanelRect(activeSpellPanel(hud)).height;
        // A panel 40 high in an area 600 high starts 280 below its top. If the panel is taller
        // than the area the offset is held at 0, so it does not start above it.
        placeActiveSpellPanel(hud, gameArea.left + gameArea.width,
                              gameArea.top + std::max(0.f, (gameArea.height - height) / 2.f));
    }

    // The edit flag follows the HUD just read or reset, keeping both in the same mode from the
    // first frame.
    game.buffOptions.edit = hud.floatEdit;
    loadBuffPanelOptions(game.buffState, game.buffOptions);
    if (isBuffPanelPositionAuto() &&
        applyBuffPanelAutoPosition(gameArea.left, gameArea.top, gameArea.width, gameArea.height)) {
        // The automatic placement works on the stored settings, so its result is copied back into
        // the live options.
        game.buffOptions.x = getBuffPanelX();
        game.buffOptions.y = getBuffPanelY();
    }
    // Clamping is the fallback when no stored reference could be loaded. The character's name is
    // passed only if its binding file was read.
    if (!loadHudReference(game.hudAnchors, hud, game.buffOptions, fromFile ? character : std::string()))
        clampSpellPanelsIntoView(hud, static_cast<float>(viewSize.x), static_cast<float>(viewSize.y));
}
