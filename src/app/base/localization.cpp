#include "app/base/localization.hpp"

// Minimal until the application shell is built: no tables are loaded yet, so
// every lookup falls back to its default text.
const std::string& tr(std::string_view key, std::string_view defaultText) {
    (void)key;
    thread_local std::string fallback;
    fallback.assign(defaultText.data(), defaultText.size());
    return fallback;
}
