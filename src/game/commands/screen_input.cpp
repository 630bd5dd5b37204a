/*
 * Carries one input event through the game's own panels, for a caller that decides the order of
 * the steps. Each route function answers true when it took the event, which is the caller's sign
 * to stop there. No state is kept here: the steps read and write the panel states inside KivaGame,
 * so what one step does can change the answer of the next. beforeGameEvent and afterGameEvent
 * bracket the routing of each event, because the spell HUD's pending click must be dropped at
 * different moments for a press and a release.
 */
#include "game/commands/game_screen.hpp"

#include "base/localisation.hpp"
#include "game/chat/chat_macros.hpp"
#include "game/chat/chat_state.hpp"
#include "game/chat/chat_view_input.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/features/forge_input.hpp"
#include "game/features/forge_state.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_file.hpp"
#include "game/macros/macro_input.hpp"
#include "game/macros/macro_services.hpp"
#include "game/spells/buff_panel_input.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_pointer.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "game/spells/spell_settings_input.hpp"
#include "game/spells/spell_settings_press.hpp"
#include "platform/input_checks.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/hit_test.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Window/Mouse.hpp>

namespace {

bool isLeftButton(const KivaInputEvent& event, KivaInputKind kind) {
    return event.kind == kind && event.button == sf::Mouse::Left;
}

// Reads env.game and dereferences env.spells, so both must be set before a step that may reach the
// HUD is called; the window and the font are handed on as they are.
bool handleSpellHud(const KivaGameInputEnv& env, const KivaInputEvent& event) {
    return handleSpellHudEvent(env.game->spellHud, &event, *env.spells, env.window, env.font);
}

}  // namespace

void completeSpellContext(KivaGame& game, KivaSpellRuntimeContext& context) {
    // The data root and the notice function are copied into the callback, so later changes to the
    // context do not reach it. The game is held by reference and must outlive the context. A
    // notice appears only when the save fails and a notice function was set.
    context.chatMacrosChanged = [&game, root = context.dataRoot, notice = context.pushNotice] {
        if (!saveChatMacros(game, root) && notice)
            notice(tr("game.chat.macro_save_failed", "Не удалось сохранить чат-макросы"));
    };
    fillSpellRuntimeContext(game, context);
}

void fillGamePointerEnv(KivaGame& game, KivaUiPointerEnv& env) {
    addSpellHudHitLayers(game.spellPanels, env);
    // The test keeps a reference to the game and reads the buff options and state when it is
    // called, so a panel moved after this setup is still found at its present place.
    env.buffPanelContains = [&game](float x, float y) {
        return isPointOnBuffPanelOrDrag(game.buffOptions, x, y, &game.buffState);
    };
}

void beforeGameEvent(KivaGame& game, const KivaInputEvent& event) {
    // A press first clears what an earlier click left behind; the press itself may then set a new
    // pending click while it is routed.
    if (isLeftButton(event, KivaInputKind::MouseButtonPressed)) forgetSpellHudClick(game.spellHud);
    endSpellSettingsEditOnPressOutside(game, event);
}

void afterGameEvent(KivaGame& game, const KivaInputEvent& event) {
    // This has to run after the routing: cleared any earlier, the click would be gone before the
    // HUD's release step could cast it.
    if (isLeftButton(event, KivaInputKind::MouseButtonReleased)) forgetSpellHudClick(game.spellHud);
}

bool gameKeyReachesBindings(const KivaGame& game, const KivaInputEvent& key) {
    // Asked first, since a key typed into the chat must not trigger a binding even when no dialog
    // is open.
    if (chatComposerTakesKey(game.chat, key)) return false;
    return !isSpellHudModalOpen(game.spellHud) && !game.controls.prompt.open && !isMacroDialogOpen(game) &&
           !isAutoActionPromptOpen(game);
}

bool isMouseFollowKey(const KivaGame& game, const KivaInputEvent& key) {
    // The key is resolved through the current bindings, so a rebound key is recognised without a
    // change here.
    return resolveKeyBinding(game.controls, key).action == KivaControlAction::mouse_follow;
}

bool gameModalOpen(const KivaGame& game) { return isSpellHudModalOpen(game.spellHud); }

bool routeMacroEditorInput(const KivaGameInputEnv& env, const KivaInputEvent& event) {
    // With the dialog closed the editor is not offered the event at all, and an open dialog may
    // still decline it.
    return isMacroDialogOpen(*env.game) && handleMacroEditorEvent(*env.game, event, env.pointer, env.logical, env.font);
}

bool routeGameModalKeys(const KivaGameInputEnv& env, const KivaInputEvent& event) {
    if (isSpellHudModalOpen(env.game->spellHud)) {
        (void)handleSpellHud(env, event);
        // True whatever the HUD answered, so an event it had no use for does not reach the steps
        // behind the modal.
        return true;
    }
    // The capture works in logical pixels with the origin at the top left, the same space as
    // env.pointer.
    const sf::FloatRect screen(0.f, 0.f, static_cast<float>(env.logical.x), static_cast<float>(env.logical.y));
    return applyAutoActionHotkeyCapture(*env.game, event, screen);
}

bool routeForgeSearchInput(const KivaGameInputEnv& env, const KivaInputEvent& event) {
    KivaForgeState& forge = env.game->forge;
    if (!isForgeSelectionActive(forge) ||
        !handleForgeSearchEvent(forge, event, env.pointer, env.logical, env.font, kForgeSearchFontSize))
        return false;
    // Typing changes which recipes are listed, so an old scroll offset would no longer fit the
    // list; it starts again from the top.
    forge.recipeScroll = 0.f;
    return true;
}

bool gameTextInputActive(const KivaGame& game) { return spellHudHasTextInput(game.spellHud); }

bool routeChatZoneInput(const KivaGameInputEnv& env, const KivaInputEvent& event, const KivaUiFontSet* fonts,
                        const KivaUiPointerEnv& pointer) {
    // A field of the spell HUD that shows a caret takes the keys and the
    // typing, whatever window holds it: the chat leaves them to it.
    if (isKeyOrText(event) && gameTextInputActive(*env.game)) return false;
    // Fields not set below keep the defaults of KivaChatZoneEnv.
    KivaChatZoneEnv chat;
    chat.active = true;
    chat.window = env.window;
    chat.fonts = fonts;
    chat.pointer = pointer;
    chat.screenHeight = static_cast<float>(env.logical.y);
    if (!handleChatZoneEvent(*env.game, event, chat)) return false;
    // Checked after the event was handled, because this very event may have given a chat line the
    // focus.
    if (anyChatComposerFocused(env.game->chat)) endForgeSelection(env.game->forge);
    return true;
}

bool routeAutoActionHotkey(const KivaGameInputEnv& env, const KivaInputEvent& event, KivaGameSession* session,
                           const std::filesystem::path& dataRoot, const std::string& characterName) {
    return event.kind == KivaInputKind::KeyPressed &&
           runAutoActionHotkey(*env.game, event, session, dataRoot, characterName);
}

bool routeSpellPanelInput(const KivaGameInputEnv& env, const KivaInputEvent& event) {
    if (isSpellHudModalOpen(env.game->spellHud)) {
        (void)handleSpellHud(env, event);
        return true;
    }
    // Reached only with the modal closed; here the answer is the handler's own, so an event it
    // declines goes on to later steps.
    return handleSpellPanelSettingsEvent(env.game->spellHud, event, *env.spells, env.font);
}

bool gameHoldsPointer(const KivaGame& game) { return isSpellHudBusy(game.spellHud); }

bool routeBusySpellHud(const KivaGameInputEnv& env, const KivaInputEvent& event) {
    if (!isSpellHudBusy(env.game->spellHud)) return false;
    (void)handleSpellHud(env, event);
    // A busy HUD keeps the event even if it did nothing with it, so a drag in progress does not
    // leak to what lies under the pointer.
    return true;
}

bool spellHudHoldsPointer(const KivaGame& game) { return isSpellHudPointerActive(game.spellHud); }

bool routeSpellAndBuffPanels(const KivaGameInputEnv& env, const KivaInputEvent& event,
                             const std::filesystem::path& dataRoot) {
    // Once an event: the HUD's release step casts a pending click.
    return routeBuffPanelEvent(*env.game, event, env.pointer, env.logical, dataRoot) || handleSpellHud(env, event);
}
