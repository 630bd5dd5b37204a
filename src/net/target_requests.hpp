#pragma once
// The two target commands: select an entity (SA) and clear the target (FT),
// with their replies read by the target rules.

#include <cstdint>
#include <string>

class KivaGameSession;
struct KivaWireReply;

struct KivaTargetCommandResult {
    bool ok = false;
    bool rejected = false;
    std::string error;
    std::string reply;
};

KivaTargetCommandResult sendFtTargetCommand(KivaGameSession& session);
KivaTargetCommandResult sendSaTargetCommand(KivaGameSession& session, std::int32_t targetId);
KivaTargetCommandResult makeTargetCommandResult(const KivaWireReply& reply);
