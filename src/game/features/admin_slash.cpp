#include "game/features/admin_slash.hpp"

#include <array>

// Minimal until the administrator tools are built: no line is an admin command.
KivaAdminSlashResult parseAdminSlashCommand(std::string_view) { return {}; }

namespace {

// The row of one kind claims only the lines the parser reads as that kind.
KivaSlashAnswer adminSlashAnswer(std::string_view line, std::int32_t kind) {
    KivaAdminSlashResult parsed = parseAdminSlashCommand(line);
    KivaSlashAnswer answer;
    if (parsed.kind != kind) return answer;
    answer.claimed = true;
    answer.valid = parsed.valid;
    answer.message = std::move(parsed.usage);
    if (kind == 6) {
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
    struct Word {
        const char* word;
        std::int32_t kind;
    };
    static constexpr std::array<Word, 6> kWords{
        {{"/setstat", 1}, {"/ban", 2}, {"/unban", 3}, {"/shutdown", 4}, {"/addguild", 5}, {"/silence", 6}}};
    for (const Word& w : kWords)
        addSlashRow(slash, w.word, "features",
                    [kind = w.kind](std::string_view line) { return adminSlashAnswer(line, kind); });
}
