#include "game/commands/game_screen.hpp"

#include "game/commands/window_refresh_requests.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/chat/chat_history.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/target_state.hpp"
#include "game/core/notices.hpp"
#include "game/core/window_types.hpp"
#include "game/events/magic_eye_timer.hpp"
#include "game/features/features_leave.hpp"
#include "game/game.hpp"
#include "game/macros/macro_stops.hpp"
#include "game/spells/spell_catalog.hpp"
#include "game/spells/spell_hud_upkeep.hpp"
#include "game/spells/spell_settings_press.hpp"
#include "net/client_command.hpp"
#include "net/login.hpp"
#include "net/refresh_worker.hpp"
#include "net/wire_reply.hpp"
#include "platform/text_trim.hpp"
#include "render/magic_eye.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/figures.hpp"

#include <optional>
#include <string>
#include <vector>

namespace {
// The histories stay with the player who read them: the same character of
// the same account finds them again, anyone else finds them empty. The chat
// knows the account and the character it last belonged to.
void keepChatForSamePlayer(KivaChatState& chat, std::string_view account, std::string_view characterName) {
    if (trimmedView(account) == trimmedView(chat.account) && trimmedView(characterName) == chat.sharedSentLinesOwner)
        return;
    constexpr KivaChatTab kAllTab = 0, kBattleTab = 5;  // every talk channel; the battle lines
    clearChatTab(chat, kAllTab);
    clearChatTab(chat, kBattleTab);
}
}  // namespace

void claimChatForPlayer(KivaGame& game, std::string_view account, std::string_view characterName) {
    keepChatForSamePlayer(game.chat, account, characterName);
    // From here the chat is this player's: lines that arrive before the
    // entry completes stay when the entry claims it again.
    dropForeignSharedSentLines(game.chat, characterName);
    setChatAccount(game.chat, account);
}

// The chat views start afresh; the chat lines and the kept recall lines
// stay only for the player that left them.
void enterGameScreen(KivaGame& game, std::string_view account, std::string_view characterName) {
    claimChatForPlayer(game, account, characterName);
    clearChatViewStates(game.chat);
    forgetLoadedBag(game);
}
namespace {
// The ids of the figures aimed at belong to the connection that sent them.
void forgetTargets(KivaGame& game) {
    setAttackTarget(game, -1);
    game.targets = {};
}
}  // namespace

void endGameConnection(KivaGame& game) {
    forgetTargets(game);
    clearMagicEyeState(game.magicEye);
    forgetLoadedBag(game);
    endConnectionFeatures(game);
}
void requestEntryFriendsList(KivaGame& game) { (void)requestFriendsList(game); }
void enterGameAfterLogin(KivaGame& game, const KivaLoginFields& login, const std::filesystem::path& root,
                         std::string_view characterName, KivaGameSession* session, sf::Vector2u viewSize,
                         const sf::FloatRect& gameArea) {
    KivaAutolootTable& autoloot = game.autoloot;
    resetAutoloot(autoloot);
    autoloot.personal = login.flag1;
    autoloot.personalMoney = login.flag2;
    autoloot.teamMoney = login.flag3;
    setTeamAutoloot(autoloot, getTeamAutolootOn(), getTeamAutolootMode());
    setTeamAutolootFlags(game.team, getTeamAutolootOn(), getTeamAutolootMode());
    if (!characterName.empty()) loadAutolootRules(game, root, characterName);
    enterSpellHud(game, session, nameWithoutGuild(std::string(characterName)), root, viewSize, gameArea);
}
void enterOfflineSpellHud(KivaGame& game, const std::filesystem::path& root, std::string_view characterName,
                          sf::Vector2u viewSize, const sf::FloatRect& gameArea) {
    enterSpellHud(game, nullptr, nameWithoutGuild(std::string(characterName)), root, viewSize, gameArea);
}
void takeEntryStats(KivaGame& game, const KivaPlayerStats& stats) {
    initEmptyStatAllocation(game.statAllocation);
    initStatAllocation(game.statAllocation, stats, perkCatalog(game.perks).wireSlots);
}
namespace {
void takeEntryAttackMode(KivaGame& game, const KivaWireReply& reply) {
    if (isReplyAccepted(reply)) setAttackMode(game, 2);
}
}  // namespace
void requestEntryAttackMode(KivaGame& game, KivaGameSession& session) {
    KivaWireReply attack;
    sendSessionCommand(session, attack, KivaClientCommand::AM, "2", 1);
    takeEntryAttackMode(game, attack);
}
void takeEntryReplies(KivaGame& game, const KivaEntryReplies& replies) {
    (void)takeFriendsListReply(game, replies.friends);
    (void)takeKnownSpellsReply(replies.knownSpells, game.knownSpells);
    takeEntryAttackMode(game, replies.attackMode);
}
void leaveGameScreen(KivaGame& game, const std::filesystem::path& root, bool inGame, std::string_view characterName) {
    // A settings page left in edit gives the keys back before the next game.
    leaveSpellPanelSettingsPage(game);
    // Each feature ends what this game opened of it.
    runGameEndRows(game.registries.ends);
    if (inGame) snapshotSharedSentLines(game.chat, characterName);
    // The chat lines wait for the player's return; the next entry decides.
    clearChatViewStates(game.chat);
    leavePlayerFeatures(game, root, inGame ? characterName : std::string_view());
}
void refreshGameAfterSnapshot(KivaGame& game) { refreshEquipmentViewSoon(game); }
void followPlayerLife(KivaGame& game, KivaUiRuntime& runtime, int hp, int previousHp) {
    if (hp < 1) {
        if (previousHp >= 1) {
            stopMacroOnDeath(game);
            std::vector<std::string> names;
            for (const KivaUiRuntimeWindow& win : runtime.windows)
                if (win.open && win.definition) names.push_back(win.definition->system_name);
            for (const std::string& name : names) setWindowVisible(runtime, name, false, false);
        }
        if (!isWindowTypeOpen(runtime, KivaUiWindowType::restore_player))
            (void)openWindowOfType(runtime, KivaUiWindowType::restore_player, false, std::nullopt);
    } else if (previousHp < 1 || isWindowTypeOpen(runtime, KivaUiWindowType::restore_player)) {
        closeWindowOfType(runtime, KivaUiWindowType::restore_player);
    }
}
void explainPressBehindDeathWindow(KivaGame& game, const KivaUiRuntime& runtime, sf::Vector2f point) {
    const int index = activeModalWindowIndex(runtime);
    if (index < 0) return;
    const KivaUiRuntimeWindow& window = runtime.windows[static_cast<std::size_t>(index)];
    if (!window.definition || window.definition->type != KivaUiWindowType::restore_player ||
        window.rect.contains(point))
        return;
    pushNotice(game, tr("game.msg.dead_rise_first", "Вы погибли: сначала воскресните"));
}
void onPlayerStartsMoving(KivaGame& game, std::uint64_t nowMs, bool online) {
    startMagicEyeMoveExpiry(game, nowMs, getMagicEyeTimeoutSec());
    if (!online) stopMacroOnPlayerMove(game);
}
void setAttackMode(KivaGame& game, int mode) { game.commandState.attackMode = mode; }
