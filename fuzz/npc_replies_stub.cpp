// The language tables the friends list's messages come from, reduced to
// the default texts.
#include "base/localisation.hpp"

#include <string>

const std::string& tr(std::string_view, std::string_view defaultText) {
    static std::string text;
    text.assign(defaultText);
    return text;
}
