/*
 * Turns a typed chat line into a friends list change. Each command has its own row in the slash
 * registry; a row parses the line, claims it only if the command is its own, and returns an answer
 * with the change packed as an action. Nothing is added or deleted while the answer is being
 * built.
 */
#include "game/features/friends_slash.hpp"

#include "game/core/notices.hpp"
#include "game/features/friends_actions.hpp"
#include "game/game.hpp"
#include "platform/text_trim.hpp"

#include <utility>

// A command of 0 means the line is not one of these two; a non-zero command with `valid` false
// means it is, but its name was refused, with the reason in `error`.
KivaFriendsSlashResult parseFriendsSlashCommand(std::string_view line) {
    KivaFriendsSlashResult result;
    constexpr std::size_t kWordLength = 10;  // "/addfriend" and "/delfriend"
    if (line.size() < kWordLength || line.front() != '/') return result;
    const std::string_view word = line.substr(0, kWordLength);
    if (equalsNoCase(word, "/addfriend"))
        result.command = 1;
    else if (equalsNoCase(word, "/delfriend"))
        result.command = 2;
    else
        return result;
    KivaFriendName name = normalizeFriendName(trimmedView(line.substr(kWordLength), " \t", ""));
    result.valid = !name.name.empty();
    result.name = std::move(name.name);
    if (!result.valid) result.error = std::move(name.error);
    return result;
}

namespace {

// The row of one command claims only the lines the parser reads as it.
KivaSlashAnswer friendsSlashAnswer(KivaGame& game, std::string_view line, int command) {
    KivaFriendsSlashResult parsed = parseFriendsSlashCommand(line);
    KivaSlashAnswer answer;
    if (parsed.command != command) return answer;
    answer.claimed = true;
    answer.valid = parsed.valid;
    answer.message = std::move(parsed.error);
    // The list is the server's: offline the command says so instead of
    // passing for a line said in the chat.
    if (answer.valid && !isSessionConnected(game)) {
        // Checked only for a valid name, so a bad name is reported as such even when offline.
        answer.valid = false;
        answer.message = notConnectedText();
    }
    answer.effect = KivaSlashEffect::localAction;
    // The name moves into the action, which may outlive `parsed`; the game is held by reference
    // and must outlive the action.
    answer.action = [&game, command, name = std::move(parsed.name)] {
        if (command == 1)
            addFriendByName(game, name);
        else
            deleteFriendByName(game, name);
    };
    return answer;
}

}  // namespace

void registerFriendsSlashCommands(KivaGame& game) {
    // The number is copied into the lambda because the pair it comes from ends with the loop.
    for (const auto& [word, command] : {std::pair{"/addfriend", 1}, std::pair{"/delfriend", 2}})
        addSlashRow(game.registries.slash, word, "features", [&game, command = command](std::string_view line) {
            return friendsSlashAnswer(game, line, command);
        });
}
