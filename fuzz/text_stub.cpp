// The texts for fuzzers that do not load the languages: each key's default.
#include "base/localisation.hpp"

#include <string>

const std::string& tr(std::string_view, std::string_view defaultText) {
    static thread_local std::string text;
    text = std::string(defaultText);
    return text;
}
