// Chat text and chat replies come from players and the server: any bytes
// must parse or fail without a crash, and what the cleaner lets through is
// only the chat set, so no separator or line end reaches the wire.
#include "game/chat/chat_replies.hpp"
#include "game/chat/chat_text_rules.hpp"
#include "net/wire_reply.hpp"
#include "platform/utf8.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void checkCleaned(const std::string& clean, bool lineBreaks) {
    if (!clean.empty() && (clean.front() == ' ' || clean.back() == ' ' || clean.back() == '\n')) std::abort();
    if (clean.find("  ") != std::string::npos) std::abort();
    std::string again;
    for (char32_t c : decodeUtf8(clean)) {
        if (c == U'\n' && lineBreaks) continue;
        if (!isChatCharAllowed(c)) std::abort();
        appendUtf8(again, c);
    }
    if (!lineBreaks && again != clean) std::abort();  // valid UTF-8 throughout
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string clean = sanitizeChatText(text);
    checkCleaned(clean, false);
    if (sanitizeChatText(clean) != clean) std::abort();
    checkCleaned(sanitizeChatTextMultiline(text, true), true);

    std::int32_t id = -1;
    std::string said;
    if (parseSpeakerLine(text, id, said)) {
        if (id <= 0 || said.empty()) std::abort();
    } else if (id != 0 || !said.empty()) {
        std::abort();
    }

    KivaWireReply reply;
    reply.reply.assign(text);
    classifyRejectReply(reply);
    const KivaChatSendResult r = parseAreaChatReply(reply);
    if (r.ok + r.rejected + r.transportError + (r.spellError != 0) != 1) std::abort();
    if (r.teleport && !r.ok) std::abort();
    if (r.rejected != hasRejectMarker(text)) std::abort();

    std::string message;
    for (const std::string& name : parsePrivateRecipients(text, message))
        if (name.empty()) std::abort();
    return 0;
}
