/*
 * Sends a command chosen by enum value and hands back the plain wire reply. The value is looked up
 * in a table of two-letter codes; unknown ones fail before the session is used. Three commands go
 * to request functions of their own and one is sent without waiting, while the rest are sent as
 * code plus argument text and wait for a reply.
 */
#include "net/client_command.hpp"

#include "net/game_session.hpp"
#include "net/move_requests.hpp"
#include "net/view_requests.hpp"
#include "net/world_requests.hpp"

#include <string>

namespace {

// Indexed by the enum's numeric value, so the order here must match the enum exactly. The empty
// entry at 61 keeps NP and AL at 62 and 63.
constexpr std::string_view kCodes[64] = {
    "PC", "AC", "RF", "ST", "VW", "ID", "VB", "VG", "GI", "DR", "DG", "RS", "DP", "DI", "VM", "FP",
    "UI", "SI", "PR", "VA", "BI", "AM", "MB", "CI", "SM", "VP", "CL", "UP", "GP", "GS", "GH", "TI",
    "SA", "FT", "GT", "KS", "VR", "SS", "SD", "QR", "UM", "BF", "BP", "UL", "AG", "BN", "UB", "ES",
    "AF", "DF", "FL", "GC", "AS", "RT", "VS", "BT", "CT", "IP", "LT", "CG", "BS", "",   "NP", "AL",
};

}  // namespace

std::string_view clientCommandCode(KivaClientCommand command) {
    const auto index = static_cast<std::uint16_t>(command);
    return index < 64 ? kCodes[index] : std::string_view();
}

void sendClientCommand(KivaWireReply& outReply, KivaGameSession& session, KivaClientCommand command,
                       const char* argText, std::size_t argLength) {
    const std::string_view code = clientCommandCode(command);
    if (code.empty()) {
        // Starts from a fresh reply so nothing from an earlier use of the caller's object remains
        // beside the error.
        outReply = KivaWireReply{};
        outReply.error = "Unknown client command";
        return;
    }
    // A null argument counts as empty whatever length came with it.
    const std::string_view arg(argText ? argText : "", argText ? argLength : 0);
    switch (command) {
        case KivaClientCommand::VR: {
            // For VR a given argument is the whole line, code included, and isn't appended to the
            // code.
            const std::string line = arg.empty() ? std::string("VR") : std::string(arg);
            KivaVrReply vr = requestVr(session, line.data(), line.size());
            // Only the wire reply part is moved out; the fields parsed for this view are dropped.
            // The two cases below do the same.
            outReply = static_cast<KivaWireReply&&>(vr);
            return;
        }
        case KivaClientCommand::VM: {
            KivaEquipmentReply view = requestViewEquipment(session);
            outReply = static_cast<KivaWireReply&&>(view);
            return;
        }
        case KivaClientCommand::VB: {
            KivaBagReply view = requestViewBag(session);
            outReply = static_cast<KivaWireReply&&>(view);
            return;
        }
        case KivaClientCommand::AL:
            // The server never answers it: waiting would only run into the time-out.
            outReply = sendAutolootCommand(session, arg.data(), arg.size());
            return;
        default: {
            // Argument texts carry what players type; a line break in them could
            // end the command early and start another one.
            std::string line(code);
            // For example, AG with the argument "a", line break, "b" goes out as AGab.
            for (char c : arg)
                if (c != '\r' && c != '\n') line.push_back(c);
            sendCommandAwaitReply(session, outReply, std::move(line));
            return;
        }
    }
}

// Same as the function above, with the session first in the argument order.
void sendSessionCommand(KivaGameSession& session, KivaWireReply& outReply, KivaClientCommand command,
                        const char* argText, std::size_t argLength) {
    sendClientCommand(outReply, session, command, argText, argLength);
}
