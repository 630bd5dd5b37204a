// What the player-file fuzzers' readers reach beyond their files: notices
// and texts, which have nothing to show here.
#include "base/localisation.hpp"
#include "game/core/notices.hpp"

#include <string>

void pushNotice(KivaGame&, std::string_view) {}

const std::string& tr(std::string_view, std::string_view defaultText) {
    static thread_local std::string text;
    text = std::string(defaultText);
    return text;
}
