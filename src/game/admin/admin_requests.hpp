#pragma once
// The administrator's requests and the texts they carry.

#include "net/wire_reply.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class KivaGameSession;
struct KivaAdminContext;

// Characters of a UTF-8 text: bytes that are not continuation bytes.
std::size_t utf8CharCount(std::string_view text);
// A name that goes into a ':'-separated request: no ":" and no control
// character, so it can never add a field or a line.
bool isSafeAdminName(std::string_view name);

std::string buildBanPayload(std::string_view name, std::int32_t days, std::string_view rules,
                            std::string_view description);
std::string silenceChatText(std::string_view name, std::int32_t hours, std::string_view rules,
                            std::string_view description);
// The ban payload or the silence text the open form would send; empty
// without a target.
std::string buildPunishmentPayload(const KivaAdminContext& admin, bool ban);
std::string cloneChatText(std::string_view name);
std::string tekraChatText(std::string_view name);

KivaWireReply sendSetStat(KivaGameSession& session, std::int32_t pos, std::int32_t value);
KivaWireReply sendShutdown(KivaGameSession& session);
KivaWireReply sendAddGuild(KivaGameSession& session, std::string_view guild, std::string_view leader);
KivaWireReply sendUnban(KivaGameSession& session, std::string_view name);
// Over 180 characters nothing is sent: "Ban payload too long".
KivaWireReply sendBan(KivaGameSession& session, std::string_view name, std::int32_t days, std::string_view rules,
                      std::string_view description);

// The form emptied: target, chosen rules and description; both lengths 1.
void clearPunishmentForm(KivaAdminContext& admin);
