/*
 * Runs the administrator's commands: runAdminCommand strips the prefix, picks a handler by name,
 * and the handler works on the form values kept in game.admin. Handlers that talk to the server
 * first fetch the connected session and return false without one; input they turn down still
 * returns true, because the command was dealt with. Requests and area chat texts report trouble as
 * notices. The chat menu's entry points fill the same form before opening a window or speaking, so
 * the target name has to be stored before any step that reads it.
 */
#include "game/admin/admin_commands.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "game/chat/chat_replies.hpp"
#include "game/chat/chat_routing.hpp"
#include "game/chat/chat_send.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
#include "game/admin/admin_refresh.hpp"
#include "game/admin/admin_requests.hpp"
#include "game/admin/punishment_rules.hpp"
#include "game/admin/punishment_rules_list.hpp"
#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_text_edit.hpp"
#include "widgets/text_field.hpp"
#include "world/figures.hpp"

#include <string_view>

namespace {

// Counted in characters, not bytes: a silence text of 180 two-byte letters passes although it
// takes 360 bytes, and one of 181 is refused.
constexpr std::size_t kAdminTextLimit = 180;

// The one notice for a refused request and for a chat text that could not be said, so the cause is
// not told apart.
void showFailed(KivaGame& game) { pushNotice(game, tr("game.admin.msg.failed", "Admin command failed")); }

// Speaks up only on failure; an accepted reply leaves no notice.
void reportAdminReply(KivaGame& game, const KivaWireReply& reply) {
    if (!isReplyAccepted(reply)) showFailed(game);
}

// A name spliced into a request must not add a field or a line.
bool refuseUnsafeName(KivaGame& game, std::string_view name) {
    // True means refused and already explained to the user, so callers stop at once and add no
    // notice of their own.
    if (isSafeAdminName(name)) return false;
    pushNotice(game, tr("game.admin.msg.bad_name", "Name holds a forbidden character"));
    return true;
}

// Position 1 is the race, whose value must be a known race id; the check comes before the request,
// so a bad id sends nothing. Other positions go out with the value as it stands in the form.
bool setStat(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    const KivaAdminContext& admin = game.admin;
    if (admin.values.setstatPos == 1 && !isKnownRace(admin.values.setstatValue)) {
        pushNotice(game, tr("game.admin.msg.invalid_race", "Invalid race id"));
        return true;
    }
    reportAdminReply(game, sendSetStat(*session, admin.values.setstatPos, admin.values.setstatValue));
    // Runs whether or not the reply was accepted, after the request, so that the reload can pick
    // up a change just made.
    reloadStatsOf(game);
    return true;
}

bool shutdownServer(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    reportAdminReply(game, sendShutdown(*session));
    return true;
}

// The clamped name is written back to the form, so the field and the request hold the same text.
// Clamping comes before the empty test, which thus judges the name that would really be sent.
bool addGuild(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    KivaAdminValues& form = game.admin.values;
    form.addGuildName = clampedGuildName(std::move(form.addGuildName));
    // A missing name or leader ends the command quietly, with neither request nor notice.
    if (form.addGuildName.empty() || form.addGuildLeader.empty()) return true;
    if (refuseUnsafeName(game, form.addGuildName) || refuseUnsafeName(game, form.addGuildLeader)) return true;
    reportAdminReply(game, sendAddGuild(*session, form.addGuildName, form.addGuildLeader));
    return true;
}

// Unlike silence and ban, the target name stays in the form after an accepted unban.
bool unban(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    if (game.admin.values.targetName.empty() || refuseUnsafeName(game, game.admin.values.targetName)) return true;
    reportAdminReply(game, sendUnban(*session, game.admin.values.targetName));
    return true;
}

// Only raises the question; nothing is sent here. The kind is stored because the popup later reads
// punishKind to choose its texts, its payload and its rules zone. Without a target the popup stays
// shut.
bool openPunishmentPopup(KivaGame& game, bool ban) {
    if (game.admin.values.targetName.empty()) return true;
    game.admin.punishConfirmOpen = true;
    game.admin.punishKind = ban ? KivaPunishKind::ban : KivaPunishKind::silence;
    game.admin.confirmScroll = {};  // each popup opens at the top, nothing dragged
    return true;
}

// Clearing the stored values is not enough while one of the two form fields is being typed in: the
// active edit keeps its own text, so that is emptied too. An edit under any other key is left
// alone. The preview is refreshed last, once the form is clear.
bool clearForm(KivaGame& game) {
    clearPunishmentForm(game.admin);
    if (KivaUiZoneTextEdit* edit = game.textFields.zoneEdit)
        if (edit->active &&
            (edit->key == "Client.Admin.TargetName" || edit->key == "Client.Admin.PunishmentDescription"))
            setTextFieldText(edit->field, {});
    refreshAdminChatHistoryPreview(game);
    return true;
}

// Says an admin text about the target as area chat.
bool sayAboutTarget(KivaGame& game, std::string (*text)(std::string_view), bool followTeleport) {
    // The session is tested before the name, so an offline call returns false even with an empty
    // target. The text comes from the given builder, which lets clone and tekra share this path
    // and differ only in wording and in followTeleport.
    if (!connectedGameSession(game)) return false;
    if (game.admin.values.targetName.empty()) return true;
    if (!sayAdminAreaChat(game, text(game.admin.values.targetName), followTeleport)) showFailed(game);
    return true;
}

// Silence and ban have separate windows; both ways of opening them, by command and from chat,
// choose through this.
KivaUiWindowType punishmentWindowType(bool ban) {
    return ban ? KivaUiWindowType::admin_ban : KivaUiWindowType::admin_silence;
}

// The candidates are rebuilt before the window opens, so its list is fresh when first shown.
bool openPunishmentWindow(KivaGame& game, bool ban) {
    refreshAdminNameCandidates(game);
    (void)openGameWindow(game, punishmentWindowType(ban));
    return true;
}

// The open ban window decides which sum is refreshed; with it closed the flag is false. The
// leading :: names the global function that takes the admin context, not this wrapper.
bool refreshPunishmentSum(KivaGame& game) {
    ::refreshPunishmentSum(game.admin, isGameWindowOpen(game, KivaUiWindowType::admin_ban));
    return true;
}

// The radius is read back after being set instead of computed here, so the form shows whatever
// value the setting kept. It is saved at once, and the preview is rebuilt last, with the new
// radius in place.
bool stepChatRadius(KivaGame& game, int delta) {
    setAdminChatHistoryRadius(getAdminChatHistoryRadius() + delta);
    game.admin.values.chatHistoryRadius = getAdminChatHistoryRadius();
    (void)saveSettings(settingsRoot());
    refreshAdminChatHistoryPreview(game);
    return true;
}

// Name, preview and anchor are stored before the two refreshes, which therefore run with the new
// target in the form. The window opens last. The views are copied into strings, so the caller's
// text need not outlive the call.
void openPunishmentFromChat(KivaGame& game, bool ban, std::string_view name, std::string_view preview,
                            std::string_view anchor) {
    KivaAdminContext& admin = game.admin;
    // Brings the admin settings, the chat radius among them, up to date before the preview is
    // refreshed.
    refreshAdminContext(admin);
    admin.values.targetName = std::string(name);
    admin.chatHistoryPreview = std::string(preview);
    admin.chatHistoryAnchor = std::string(anchor);
    refreshAdminNameCandidates(game);
    refreshAdminChatHistoryPreview(game);
    (void)openGameWindow(game, punishmentWindowType(ban));
}

}  // namespace

void openAdminBanFromChat(KivaGame& game, std::string_view name, std::string_view preview, std::string_view anchor) {
    openPunishmentFromChat(game, true, name, preview, anchor);
}

void openAdminSilenceFromChat(KivaGame& game, std::string_view name, std::string_view preview,
                              std::string_view anchor) {
    openPunishmentFromChat(game, false, name, preview, anchor);
}

// The name is stored even when offline, so the form keeps the chosen speaker; nothing is said and
// no notice appears then.
void cloneFromChat(KivaGame& game, std::string_view name) {
    game.admin.values.targetName = std::string(name);
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return;
    // The chat menu's clone names no target.
    const KivaChatSendResult result = tryAreaChat(session, cloneChatText(name), 0, nullptr);
    // Either kind of failure, in transport or by refusal, leads to the same notice.
    if (result.transportError || result.rejected) showFailed(game);
}

// sayAboutTarget takes the name from the form, not from an argument, so storing it must come
// first. Its false for a missing session is dropped: the menu has no use for it.
void tekraFromChat(KivaGame& game, std::string_view name) {
    game.admin.values.targetName = std::string(name);
    (void)sayAboutTarget(game, tekraChatText, true);
}

// The punishment travels as area chat, not as an admin request. The target is cleared only after
// the text was said; an over-long text or a failure leaves the form intact for another try.
bool silenceAdminTarget(KivaGame& game) {
    if (!connectedGameSession(game)) return false;
    const KivaAdminContext& admin = game.admin;
    if (admin.values.targetName.empty()) return true;
    const std::string text = silenceChatText(admin.values.targetName, admin.values.silenceHours, admin.rulesText,
                                             admin.values.punishmentDescription);
    if (utf8CharCount(text) > kAdminTextLimit) {
        pushNotice(game, tr("game.admin.msg.too_long", "Message too long"));
        return true;
    }
    if (!sayAdminAreaChat(game, text, false)) {
        showFailed(game);
        return true;
    }
    game.admin.values.targetName.clear();
    return true;
}

// A request the reply does not accept, one refused for its length included, ends in the general
// failure notice and keeps the target. Success clears the name but leaves the chosen rules and the
// description.
bool banAdminTarget(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session) return false;
    KivaAdminContext& admin = game.admin;
    if (admin.values.targetName.empty()) return true;
    if (!isReplyAccepted(sendBan(*session, admin.values.targetName, admin.values.banDays, admin.rulesText,
                                 admin.values.punishmentDescription))) {
        showFailed(game);
        return true;
    }
    admin.values.targetName.clear();
    return true;
}

bool runAdminCommand(KivaGame& game, const std::string& command) {
    constexpr std::string_view prefix = "game:admin:";
    // The prefix is skipped by its length and not compared, so callers must route only matching
    // commands here: "game:admin:ban" gives "ban". The min keeps substr from throwing on a command
    // shorter than the prefix, which gives an empty name.
    const std::string_view name = std::string_view(command).substr(std::min(command.size(), prefix.size()));
    if (name == "setstat") return setStat(game);
    if (name == "shutdown") return shutdownServer(game);
    if (name == "addguild") return addGuild(game);
    if (name == "silence") return silenceAdminTarget(game);
    if (name == "ban") return banAdminTarget(game);
    if (name == "unban") return unban(game);
    if (name == "silence_confirm") return openPunishmentPopup(game, false);
    if (name == "ban_confirm") return openPunishmentPopup(game, true);
    if (name == "clear_punishment_form") return clearForm(game);
    if (name == "clone") return sayAboutTarget(game, cloneChatText, false);
    if (name == "tekra_name") return sayAboutTarget(game, tekraChatText, true);
    if (name == "open_ban") return openPunishmentWindow(game, true);
    if (name == "open_silence") return openPunishmentWindow(game, false);
    if (name == "refresh_punishment_sum") return refreshPunishmentSum(game);
    if (name == "chat_radius_inc") return stepChatRadius(game, 1);
    if (name == "chat_radius_dec") return stepChatRadius(game, -1);
    // The toggle needs to know which rule row was pressed, so it runs through the feature context
    // and not on the form alone.
    if (name == "toggle_punishment_rule") return withFeatureContext(game, true, togglePunishmentRuleAtSource);
    // An unknown name counts as handled, and the remembered source of the command is dropped with
    // it.
    forgetCommandSource(game);
    return true;
}
