/*
 * Cleaning decodes the text step by step, maps each character to itself or a blank, and writes the
 * result back as UTF-8, merging blanks on the way. The prefix tests read raw bytes instead, which
 * works because the star, the slash and the letters they look for are ASCII.
 */
#include "game/chat/chat_text_rules.hpp"

#include "platform/text_trim.hpp"
#include "platform/utf8.hpp"
#include "platform/utf8_lead.hpp"

namespace {

constexpr std::u32string_view kChatSigns = U"{}[]/\\|!\"%?*()_-+=#$^&.,~";

// Bytes one step takes: what the lead byte announces, at most what is left.
std::size_t stepLength(unsigned char lead, std::size_t left) {
    const std::size_t n = utf8LeadLength(lead);
    // A sequence cut off at the end of the text is shortened to what is left, so three announced
    // bytes with two remaining give 2. The loop below advances by this length and relies on it
    // being at least 1.
    return n < left ? n : left;
}

// Walks the text one announced character at a time; steps that decode to
// nothing are skipped.
template <typename Visit>
void forEachChatStep(std::string_view text, Visit visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = stepLength(static_cast<unsigned char>(text[i]), text.size() - i);
        const std::u32string decoded = decodeUtf8(text.substr(i, n));
        i += n;
        if (!decoded.empty()) visit(decoded.front());
    }
}

bool hasSlashPrefix(std::string_view text, char lower) {
    const std::string_view t = trimmedView(text, kBlanks, {});
    // Only the front is trimmed and only two characters are compared, so "  /Go" passes for 'g'
    // and a lone "/" does not.
    const char upper = static_cast<char>(lower - 'a' + 'A');
    return t.size() >= 2 && t[0] == '/' && (t[1] == lower || t[1] == upper);
}

}  // namespace

bool isChatCharAllowed(char32_t c) {
    if (c == U' ') return true;
    if (c >= U'0' && c <= U'9') return true;
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    // The two letters tested singly lie outside the contiguous Cyrillic range.
    if ((c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451) return true;
    return kChatSigns.find(c) != std::u32string_view::npos;
}

char32_t sanitizeChatChar(char32_t c) {
    if (c == U'\t' || c == U'\n' || c == U'\r') return U' ';
    return isChatCharAllowed(c) ? c : U' ';
}

std::string sanitizeChatText(std::string_view text) { return sanitizeChatTextMultiline(text, false); }

std::string sanitizeChatTextMultiline(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    forEachChatStep(text, [&](char32_t c) {
        if (c == U'\r') c = U'\n';
        if (c == U'\n' && keepLineBreaks) {
            out.push_back('\n');
            return;
        }
        c = sanitizeChatChar(c);
        if (c != U' ') {
            appendUtf8(out, c);
        } else if (!out.empty() && out.back() != ' ' && out.back() != '\n') {
            out.push_back(' ');
        }
    });
    // Leading blanks never got in, so only the tail is cut: "  hi  you " was built as "hi you "
    // and ends as "hi you".
    out.resize(trimmedView(out, {}, " \n").size());
    return out;
}

bool isPrivateChatLine(std::string_view text) {
    // The search starts at byte 2 so that a name has room: "*a*" passes, "**" does not.
    return text.size() >= 2 && text[0] == '*' && text.find('*', 2) != std::string_view::npos;
}

bool isGuildChatPrefix(std::string_view text) { return hasSlashPrefix(text, 'g'); }

bool isTeamChatPrefix(std::string_view text) { return hasSlashPrefix(text, 't'); }
