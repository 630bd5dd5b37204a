/*
 * Builds the texts of the administrator's requests and sends those that travel as client commands.
 * Ban and silence share one text layout, and the form's preview uses the same builders as the ban
 * request, so the previewed ban text matches what is sent for the same values. The silence, clone
 * and tekra builders only return their text and leave sending to the caller.
 */
#include "game/admin/admin_requests.hpp"

#include "game/admin/admin_context.hpp"
#include "game/admin/punishment_rules.hpp"
#include "net/action_requests.hpp"
#include "net/client_command.hpp"

#include <string>

namespace {

constexpr std::size_t kAdminTextLimit = 180;

KivaWireReply sendWith(KivaGameSession& session, KivaClientCommand command, std::string_view args) {
    KivaWireReply reply;
    sendSessionCommand(session, reply, command, args.data(), args.size());
    return reply;
}

// The name, a blank, the length, then the rules and the description after
// a "/" each when present.
std::string punishmentText(std::string_view name, std::int32_t length, std::string_view rules,
                           std::string_view description) {
    // For "Player", 3, "2.1" and "spam" the result is "Player 3/2.1/spam"; with both texts empty
    // it is "Player 3".
    std::string text(name);
    text += ' ';
    text += std::to_string(length);
    if (!rules.empty()) (text += '/') += rules;
    if (!description.empty()) (text += '/') += description;
    return text;
}

}  // namespace

// Continuation bytes have the top bits 10, which the mask turns into 0x80. "é" is C3 A9: C3
// counts, A9 does not, so the result is 1.
std::size_t utf8CharCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

bool isSafeAdminName(std::string_view name) {
    for (const char c : name) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // refused as control characters. An empty name passes.
        const auto byte = static_cast<unsigned char>(c);
        if (c == ':' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::string buildBanPayload(std::string_view name, std::int32_t days, std::string_view rules,
                            std::string_view description) {
    return punishmentText(name, days, rules, description);
}

std::string silenceChatText(std::string_view name, std::int32_t hours, std::string_view rules,
                            std::string_view description) {
    return "silence " + punishmentText(name, hours, rules, description);
}

std::string buildPunishmentPayload(const KivaAdminContext& admin, bool ban) {
    const KivaAdminValues& v = admin.values;
    if (v.targetName.empty()) return {};
    // The rules text is taken as the context holds it, not built here from the selected rules.
    if (ban) return buildBanPayload(v.targetName, v.banDays, admin.rulesText, v.punishmentDescription);
    return silenceChatText(v.targetName, v.silenceHours, admin.rulesText, v.punishmentDescription);
}

std::string cloneChatText(std::string_view name) { return "clone " + std::string(name); }
std::string tekraChatText(std::string_view name) { return "tekra " + std::string(name); }

KivaWireReply sendSetStat(KivaGameSession& session, std::int32_t pos, std::int32_t value) {
    return sendWith(session, KivaClientCommand::SS, std::to_string(pos) + ":" + std::to_string(value));
}

KivaWireReply sendShutdown(KivaGameSession& session) { return sendWith(session, KivaClientCommand::SD, {}); }

KivaWireReply sendAddGuild(KivaGameSession& session, std::string_view guild, std::string_view leader) {
    return sendWith(session, KivaClientCommand::AG, std::string(guild) + ":" + std::string(leader));
}

KivaWireReply sendUnban(KivaGameSession& session, std::string_view name) {
    return sendWith(session, KivaClientCommand::UB, name);
}

KivaWireReply sendBan(KivaGameSession& session, std::string_view name, std::int32_t days, std::string_view rules,
                      std::string_view description) {
    const std::string payload = buildBanPayload(name, days, rules, description);
    // The limit covers the whole payload, with name, day count and slashes, and counts characters
    // rather than bytes: 180 go out, 181 are refused before the session is used.
    if (utf8CharCount(payload) > kAdminTextLimit) return localFailure("Ban payload too long");
    return sendWith(session, KivaClientCommand::BN, payload);
}

void clearPunishmentForm(KivaAdminContext& admin) {
    admin.values.targetName.clear();
    admin.selectedRules.clear();
    admin.values.punishmentDescription.clear();
    admin.values.banDays = 1;
    admin.values.silenceHours = 1;
    // Comes after the resets so that it works on the emptied form.
    recomputePunishmentForm(admin);
}
