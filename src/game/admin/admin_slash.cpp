/*
 * Recognises the administrator's slash commands in a chat line and answers the slash registry for
 * them. One table drives both the parser and the registration, and each registered row parses the
 * line itself and claims it only if the kind is its own. A claimed answer carries a client command
 * with its payload or, for /silence, a text for the area chat; the sending is left to the
 * registry's user.
 */
#include "game/admin/admin_slash.hpp"

#include "platform/ascii_text.hpp"

#include <array>

namespace {

struct KivaAdminWord {
    const char* word;
    KivaAdminSlashKind kind;
    KivaClientCommand command;
    const char* usage;  // empty: the arguments are never needed
};

// Words must be in lower case, since only the typed line is folded when they are compared. The SS
// on /silence merely fills the field: adminSlashAnswer does not pass it on for that kind.
constexpr std::array<KivaAdminWord, 6> kAdminWords{{
    {"/setstat", KivaAdminSlashKind::setstat, KivaClientCommand::SS, "Usage: /setstat pos/value"},
    {"/ban", KivaAdminSlashKind::ban, KivaClientCommand::BN, "Usage: /ban name days[/rules[/descr]]"},
    {"/unban", KivaAdminSlashKind::unban, KivaClientCommand::UB, "Usage: /unban name"},
    {"/shutdown", KivaAdminSlashKind::shutdown, KivaClientCommand::SD, ""},
    {"/addguild", KivaAdminSlashKind::addguild, KivaClientCommand::AG, "Usage: /addguild guild/leader"},
    {"/silence", KivaAdminSlashKind::silence, KivaClientCommand::SS, "Usage: /silence name hours[/rules[/descr]]"},
}};

// The word starts the line (ASCII case folded) and ends it or a blank follows.
bool startsWithWord(std::string_view line, std::string_view word) {
    if (line.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (asciiLower(line[i]) != word[i]) return false;
    // The character after the word decides, so "/banner" is not taken for "/ban".
    return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t';
}

// Later slashes stay as typed: "1/2/3" becomes "1:2/3". A text without a slash is unchanged.
std::string firstSlashAsColon(std::string_view text) {
    std::string out(text);
    if (const std::size_t slash = out.find('/'); slash != std::string::npos) out[slash] = ':';
    return out;
}

}  // namespace

KivaAdminSlashResult parseAdminSlashCommand(std::string_view line) {
    KivaAdminSlashResult result;
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] != '/') return result;
    line.remove_prefix(start);
    for (const KivaAdminWord& w : kAdminWords) {
        const std::string_view word(w.word);
        if (!startsWithWord(line, word)) continue;
        std::string_view args = line.substr(word.size());
        // With nothing but blanks the search gives npos, which the minimum turns into the full
        // length, so the arguments become empty.
        args.remove_prefix(std::min(args.find_first_not_of(" \t"), args.size()));
        // Set before the arguments are checked, so a bare "/ban" is still claimed and answers with
        // its usage instead of passing as no command.
        result.kind = w.kind;
        result.command = w.command;
        if (args.empty() && *w.usage) {
            result.usage = w.usage;
            return result;
        }
        result.valid = true;
        using Slash = KivaAdminSlashKind;
        // /shutdown matches no branch: its payload stays empty whatever follows the word.
        if (w.kind == Slash::setstat || w.kind == Slash::addguild)
            result.payload = firstSlashAsColon(args);
        else if (w.kind == Slash::ban || w.kind == Slash::unban)
            result.payload = std::string(args);
        else if (w.kind == Slash::silence)
            result.chatText = "silence " + std::string(args);
        return result;
    }
    return result;
}

namespace {

// The row of one kind claims only the lines the parser reads as that kind.
KivaSlashAnswer adminSlashAnswer(std::string_view line, KivaAdminSlashKind kind) {
    KivaAdminSlashResult parsed = parseAdminSlashCommand(line);
    KivaSlashAnswer answer;
    if (parsed.kind != kind) return answer;
    answer.claimed = true;
    answer.valid = parsed.valid;
    // Empty for a valid line, since the parser sets a usage only when arguments are lacking.
    answer.message = std::move(parsed.usage);
    if (kind == KivaAdminSlashKind::silence) {
        answer.effect = KivaSlashEffect::areaChat;
        answer.areaChatText = std::move(parsed.chatText);
    } else {
        answer.command = parsed.command;
        answer.payload = std::move(parsed.payload);
    }
    return answer;
}

}  // namespace

void registerAdminSlashCommands(KivaSlashRegistry& slash) {
    for (const KivaAdminWord& w : kAdminWords)
        addSlashRow(slash, w.word, "features",
                    [kind = w.kind](std::string_view line) { return adminSlashAnswer(line, kind); });
}
