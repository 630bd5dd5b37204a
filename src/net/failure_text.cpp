/*
 * Turns the failure texts that the network code reports into the texts shown to the player. An
 * exact match in the first table is tried, then a match on the beginning for texts that end in a
 * number. Either way the row's key is looked up in the language texts, with the row's own wording
 * supplied as the fallback. A text that matches no row is returned unchanged.
 */
#include "net/failure_text.hpp"

#include "base/localisation.hpp"
#include "net/net_services.hpp"

#include <vector>

namespace {

// The reported text serves as the lookup key, so rewording an error where it is raised breaks the
// match unless its row changes too.
struct FailureRow {
    const char* key;
    const char* text;   // as the connection code reports it
    const char* shown;  // shown when the language files lack the key
};

// The account call returns "HTTP request failed", "Server error" and "Unexpected server response"
// letter for letter as in the rows here. A new fixed failure text needs a row of its own, or the
// player sees it as reported.
constexpr FailureRow kFailures[] = {
    {"game.wire.not_connected", "Not connected", "Нет подключения к серверу"},
    {"game.wire.send_failed", "Send failed", "Не удалось отправить запрос серверу"},
    {"game.wire.empty_response", "Empty response", "Сервер не ответил на запрос"},
    {"game.wire.send_move_failed", "Send move failed", "Не удалось отправить шаг серверу"},
    {"game.wire.empty_move_response", "Empty move response", "Сервер не ответил на шаг"},
    {"game.wire.send_stop_failed", "Send SP failed", "Не удалось отправить остановку серверу"},
    {"game.wire.empty_stop_response", "Empty SP response", "Сервер не ответил на остановку"},
    {"game.wire.send_turn_failed", "Send TR failed", "Не удалось отправить поворот серверу"},
    {"game.wire.empty_turn_response", "Empty TR response", "Сервер не ответил на поворот"},
    {"game.wire.invalid_portal_response", "Invalid portal response", "Непонятный ответ сервера на переход"},
    // The server's refusals of a step or a turn.
    {"game.wire.move_blocked", "Cannot move there", "Cannot move there"},
    {"game.wire.move_too_heavy", "Too heavy to move", "Too heavy to move"},
    {"game.wire.move_paralyzed", "Paralyzed", "Paralyzed"},
    {"game.wire.move_rejected", "Move rejected", "Move rejected"},
    {"game.wire.turn_rejected", "Turn rejected", "Turn rejected"},
    {"title.account.request_failed", "HTTP request failed", "Не удалось связаться с сервером аккаунтов"},
    {"title.account.server_error", "Server error", "Ошибка сервера аккаунтов"},
    {"title.account.unexpected_response", "Unexpected server response", "Непонятный ответ сервера аккаунтов"},
    {"title.login.cannot_resolve", "ERROR: Can't resolve remote host ip", "Не удалось найти адрес игрового сервера"},
    {"title.login.cannot_connect", "ERROR: Can't connect to remote host", "Не удалось подключиться к игровому серверу"},
    {"title.login.not_active", "ERROR:Server running but not active , maybe your IP banned...",
     "Игровой сервер работает, но не впускает: возможно, ваш IP заблокирован"},
    {"title.login.client_too_old", "ERROR:Client version too OLD!!", "Версия клиента устарела"},
    {"title.login.send_version_failed", "ERROR: send version byte failed",
     "Не удалось отправить серверу версию клиента"},
    {"title.login.handshake_failed", "ERROR: XOR handshake failed", "Не удалось договориться с сервером о шифровании"},
    {"title.login.handshake_zero_key", "ERROR: XOR handshake returned zero key",
     "Сервер прислал пустой ключ шифрования"},
    {"title.login.send_name_failed", "ERROR: send name failed", "Не удалось отправить серверу имя персонажа"},
    {"title.login.send_password_failed", "ERROR: send password failed", "Не удалось отправить серверу пароль"},
    {"title.login.send_locale_failed", "ERROR: send locale failed", "Не удалось отправить серверу язык"},
    {"title.login.response_failed", "ERROR: login response failed", "Игровой сервер не ответил на вход"},
    {"title.login.unexpected_payload", "ERROR: unexpected login payload", "Непонятный ответ игрового сервера на вход"},
};

// Failure texts that end in a number: the text before it, and the reported
// and shown forms with %s where the number goes.
struct NumberedFailureRow {
    // Includes the space before the number, so what follows it is the bare number.
    std::string_view prefix;
    const char* key;
    const char* text;
    const char* shown;
};

// The first prefix matches what the account call builds from a status other than 200.
constexpr NumberedFailureRow kNumberedFailures[] = {
    {"HTTP error ", "title.account.http_error", "HTTP error %s", "Сервер аккаунтов ответил ошибкой HTTP %s"},
    {"Login error ", "title.login.refused", "Login error %s", "Сервер отказал во входе (код %s)"},
};

}  // namespace

// The order of the two loops matters only if a text fits both tables; the exact row would then
// win. An empty error fits neither and stays empty.
std::string shownFailureText(std::string_view error) {
    // The comparison covers the whole text by its characters, including case and punctuation, so
    // "Send failed" doesn't catch "Send move failed".
    for (const FailureRow& row : kFailures)
        if (error == row.text) return netText(row.key, row.shown);
    for (const NumberedFailureRow& row : kNumberedFailures) {
        if (!error.starts_with(row.prefix)) continue;
        // "HTTP error 503" leaves "503", which takes the place of %s in the shown sentence. The
        // rest isn't tested for being digits; whatever follows the prefix is inserted.
        const std::string number(error.substr(row.prefix.size()));
        return formatTranslated(netText(row.key, row.shown), row.shown, {number});
    }
    // This lets messages worded by the server itself, such as the text after -ERR, reach the
    // player as they are.
    return std::string(error);
}
