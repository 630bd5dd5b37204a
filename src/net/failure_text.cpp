#include "net/failure_text.hpp"

#include "base/localisation.hpp"
#include "net/net_services.hpp"

#include <vector>

namespace {

struct FailureRow {
    const char* key;
    const char* text;  // as the connection code reports it
};

constexpr FailureRow kFailures[] = {
    {"game.wire.not_connected", "Not connected"},
    {"game.wire.send_failed", "Send failed"},
    {"game.wire.empty_response", "Empty response"},
    {"game.wire.send_move_failed", "Send move failed"},
    {"game.wire.empty_move_response", "Empty move response"},
    {"game.wire.send_stop_failed", "Send SP failed"},
    {"game.wire.empty_stop_response", "Empty SP response"},
    {"game.wire.send_turn_failed", "Send TR failed"},
    {"game.wire.empty_turn_response", "Empty TR response"},
    {"game.wire.invalid_portal_response", "Invalid portal response"},
    {"title.account.request_failed", "HTTP request failed"},
    {"title.account.server_error", "Server error"},
    {"title.account.unexpected_response", "Unexpected server response"},
    {"title.login.cannot_resolve", "ERROR: Can't resolve remote host ip"},
    {"title.login.cannot_connect", "ERROR: Can't connect to remote host"},
    {"title.login.not_active", "ERROR:Server running but not active , maybe your IP banned..."},
    {"title.login.client_too_old", "ERROR:Client version too OLD!!"},
    {"title.login.send_version_failed", "ERROR: send version byte failed"},
    {"title.login.handshake_failed", "ERROR: XOR handshake failed"},
    {"title.login.handshake_zero_key", "ERROR: XOR handshake returned zero key"},
    {"title.login.send_name_failed", "ERROR: send name failed"},
    {"title.login.send_password_failed", "ERROR: send password failed"},
    {"title.login.send_locale_failed", "ERROR: send locale failed"},
    {"title.login.response_failed", "ERROR: login response failed"},
    {"title.login.unexpected_payload", "ERROR: unexpected login payload"},
};

// Failure texts that end in a number: the text before it, and the shown
// form with %s where the number goes.
struct NumberedFailureRow {
    std::string_view prefix;
    const char* key;
    const char* text;
};

constexpr NumberedFailureRow kNumberedFailures[] = {
    {"HTTP error ", "title.account.http_error", "HTTP error %s"},
    {"Login error ", "title.login.refused", "Login error %s"},
};

}  // namespace

std::string shownFailureText(std::string_view error) {
    for (const FailureRow& row : kFailures)
        if (error == row.text) return netText(row.key, row.text);
    for (const NumberedFailureRow& row : kNumberedFailures) {
        if (!error.starts_with(row.prefix)) continue;
        const std::string number(error.substr(row.prefix.size()));
        return formatTranslated(netText(row.key, row.text), row.text, {number});
    }
    return std::string(error);
}
