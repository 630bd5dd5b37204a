/*
 * Turns the replies to the select and clear commands into a result that tells success from
 * refusal. Both senders pass their reply through makeTargetCommandResult, so one set of rules
 * decides for both.
 */
#include "net/target_requests.hpp"

#include "net/action_requests.hpp"
#include "net/wire_reply.hpp"

namespace {

bool contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

}  // namespace

KivaTargetCommandResult makeTargetCommandResult(const KivaWireReply& reply) {
    KivaTargetCommandResult r;
    r.error = reply.error;
    r.reply = reply.reply;
    const bool accepted = isReplyAccepted(reply);
    // Neither accepted nor any text to read: the result carries an error that is never empty.
    if (!accepted && reply.reply.empty()) {
        r.error = reply.error.empty() ? "Target command failed" : reply.error;
        return r;
    }
    if (reply.rejected) {
        r.rejected = true;
        return r;
    }
    // The marker counts anywhere in the text, and before "Ok" is looked for, so a reply holding
    // both is a rejection.
    if (reply.reply.size() > 3 && contains(reply.reply, "-ERR")) {
        r.rejected = true;
        return r;
    }
    if (reply.reply.size() > 1 && contains(reply.reply, "Ok")) {
        r.ok = true;
        return r;
    }
    if (accepted) r.ok = true;
    return r;
}

KivaTargetCommandResult sendFtTargetCommand(KivaGameSession& session) {
    return makeTargetCommandResult(requestClearTarget(session));
}

KivaTargetCommandResult sendSaTargetCommand(KivaGameSession& session, std::int32_t targetId) {
    if (targetId <= 0) {
        KivaTargetCommandResult r;
        r.error = "Invalid target id";
        return r;
    }
    return makeTargetCommandResult(requestSelectTarget(session, targetId));
}
