/*
 * Serves interface texts from two tables that are filled from the language files on the first
 * lookup or by an explicit load. A lookup tries the current language, then the other one, then the
 * caller's default. Texts that carry their own translations bypass the tables and have separate
 * rules, some falling back to another language and some exact. Translated patterns are filled in
 * by a small substitution routine of its own instead of printf.
 */
#include "base/localisation.hpp"

#include "base/config_line.hpp"
#include "base/data_root.hpp"
#include "base/text_util.hpp"
#include "platform/ascii_text.hpp"
#include "platform/atomic_file.hpp"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

using LangTable = std::unordered_map<std::string, std::string>;

LangTable gRussian;
LangTable gEnglish;
// Set after both tables are filled, so a thread that reads true in tr also sees their contents.
std::atomic<bool> gLoaded{false};
std::mutex gLoadMutex;
// 1 means English; the lookups here treat every other number as Russian.
std::atomic<int> gLanguage{0};
// Gives the functions that return a reference something lasting to refer to when no text exists.
const std::string kEmpty;

// Untranslated texts are kept once each for the program's life, so a
// returned default stays valid beside any later lookup on any thread (two
// of them joined in one expression). They come from the program and its
// data, a bounded set. Never destroyed: lookups may outlive static teardown.
struct TextHash {
    using is_transparent = void;
    // Together with is_transparent, this lets find take a string_view without building a string.
    // It works because equal characters hash alike as string and as string_view.
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

struct KeptTexts {
    std::shared_mutex mutex;
    std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
};

// The set stores its strings in nodes, so a returned reference survives later insertions and
// rehashing.
const std::string& keptText(std::string_view text) {
    static KeptTexts* const kept = new KeptTexts;
    {
        // Readers share the lock for the common case of a text already kept; only a new text needs
        // the exclusive lock below.
        std::shared_lock lock(kept->mutex);
        if (const auto it = kept->texts.find(text); it != kept->texts.end()) return *it;
    }
    std::unique_lock lock(kept->mutex);
    // Another thread may have added the same text between the two locks; emplace then returns the
    // existing entry.
    return *kept->texts.emplace(text).first;
}

// An unreadable file adds nothing. When a key appears twice, the later line wins.
void readLanguageFile(const fs::path& path, LangTable& table) {
    std::string contents;
    if (!readFileToString(path, contents)) return;
    std::string key, value;
    for (const auto& line : splitConfigLines(contents)) {
        if (!readLangLine(line, key, value)) continue;
        // These two keys are left out of the table, so looking them up gives the default text.
        if (key == "name" || key == "code") continue;
        table[key] = value;
    }
}

// The caller must hold gLoadMutex. The flag is tested again here because another thread may have
// finished loading while this one waited for the mutex.
void loadLocked(const fs::path& root) {
    if (gLoaded.load()) return;
    gRussian.clear();
    gEnglish.clear();
    readLanguageFile(languageFolder(root) / "ru.lang", gRussian);
    readLanguageFile(languageFolder(root) / "en.lang", gEnglish);
    gLoaded = true;
}

// An entry with an empty value counts as untranslated, so tr goes on to its next source.
const std::string* lookup(const LangTable& table, std::string_view key) {
    auto it = table.find(std::string(key));
    if (it == table.end() || it->second.empty()) return nullptr;
    return &it->second;
}

}  // namespace

fs::path languageFolder(const fs::path& root) { return root / "tga" / "menuimg" / "interface" / "lang"; }

void loadLanguages(const fs::path& root) {
    std::lock_guard lock(gLoadMutex);
    loadLocked(root);
}

void reloadLanguages(const fs::path& root) {
    std::lock_guard lock(gLoadMutex);
    // Without this, loadLocked would return at once and keep the old texts. It is called directly
    // because loadLanguages would lock the same non-recursive mutex again.
    gLoaded = false;
    loadLocked(root);
}

// With language 1 and a key present just in the Russian table, the Russian text is returned before
// the default is considered. Missing files still count as loaded, so they are not searched for
// again at each lookup.
const std::string& tr(std::string_view key, std::string_view defaultText) {
    if (!gLoaded.load()) loadLanguages(findDataRoot());
    const bool english = gLanguage.load() == 1;
    const LangTable& current = english ? gEnglish : gRussian;
    const LangTable& other = english ? gRussian : gEnglish;
    if (const std::string* v = lookup(current, key)) return *v;
    if (const std::string* v = lookup(other, key)) return *v;
    return keptText(defaultText);
}

const std::string& trOrEmpty(std::string_view key) { return tr(key, {}); }

int getUiLanguage() { return gLanguage.load(); }
void setUiLanguage(int language) { gLanguage = language; }

// Any number but 0 and 1 is refused and leaves language untouched; setUiLanguage makes no such
// check.
bool languageFromSetting(int number, int& language) {
    if (number != 0 && number != 1) return false;
    language = number;
    return true;
}

const char* languageCode(int language) { return language == 1 ? "en" : "ru"; }

std::string languageDisplayName(int language) {
    if (language == 1) return tr("title.lang.en", "English");
    return tr("title.lang.ru", "Русский");
}

// Returns one of its two arguments by reference, so both must outlive the use of the result. If
// both are empty, the result is empty.
const std::string& pickLanguageText(const std::string& russianText, const std::string& englishText) {
    const bool english = getUiLanguage() == 1;
    const std::string& mine = english ? englishText : russianText;
    return mine.empty() ? (english ? russianText : englishText) : mine;
}

// When the wanted text is empty, English is tried before Russian. The further languages in extra
// are not consulted.
const std::string& localizedTextFor(const KivaLocalizedText& text, int language) {
    const std::string& mine = language == 1 ? text.en : text.ru;
    if (!mine.empty()) return mine;
    if (!text.en.empty()) return text.en;
    if (!text.ru.empty()) return text.ru;
    return kEmpty;
}

const std::string& localizedText(const KivaLocalizedText& text) { return localizedTextFor(text, getUiLanguage()); }

// No fallback to another language. The code is lowered but the stored codes are not, so an entry
// in extra is found only if its code is in lower case.
const std::string& localizedTextForCode(const KivaLocalizedText& text, std::string_view code) {
    std::string c = toLowerAscii(code);
    if (c == "ru") return text.ru;
    if (c == "en") return text.en;
    for (const auto& [k, v] : text.extra)
        if (k == c) return v;
    return kEmpty;
}

// An empty result tells the caller that this language has no text of its own, which
// localizedTextFor would hide.
std::string exactLocalizedText(const KivaLocalizedText& text, int language) {
    return language == 1 ? text.en : text.ru;
}

// Replaces the entry of a known code and appends an unknown one in lower case, so repeated calls
// do not pile up duplicates. An empty value is stored as well.
void setLocalizedTextForCode(KivaLocalizedText& text, std::string_view code, const std::string& value) {
    std::string c = toLowerAscii(code);
    if (c == "ru") {
        text.ru = value;
        return;
    }
    if (c == "en") {
        text.en = value;
        return;
    }
    for (auto& [k, v] : text.extra) {
        if (k == c) {
            v = value;
            return;
        }
    }
    text.extra.emplace_back(c, value);
}

void setLocalizedTextFor(KivaLocalizedText& text, int language, const std::string& value) {
    (language == 1 ? text.en : text.ru) = value;
}

void clearLocalizedText(KivaLocalizedText& text) {
    text.ru.clear();
    text.en.clear();
    text.extra.clear();
}

void assignIfEmpty(std::string& target, const std::string& value) {
    if (target.empty() && !value.empty()) target = value;
}

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = asciiLower(c);
    return out;
}

namespace {
// The digits of a "%.Nf" placeholder at `i` (N one digit), else -1.
int fixedPrecisionAt(std::string_view text, std::size_t i) {
    // The caller has already found "%" at i. The length test comes first so that the three
    // characters after it can be read.
    if (i + 3 >= text.size() || text[i + 1] != '.' || text[i + 3] != 'f') return -1;
    const char d = text[i + 2];
    return d >= '0' && d <= '9' ? d - '0' : -1;
}

// A number given as text, printed with a fixed count of decimals; text that
// is no number stays as it is.
std::string fixedText(const std::string& value, int decimals) {
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    // No characters consumed means no number; infinities and NaN are also left as text. "3.14159"
    // with 2 decimals gives "3.14".
    if (end == value.c_str() || !std::isfinite(v)) return value;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Counts %d/%s/%.Nf placeholders; false when another "%" form appears ("%%" is a percent sign).
bool countPlaceholders(std::string_view text, std::size_t& count) {
    count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // A lone "%" at the end makes the whole pattern unfit.
        if (i + 1 >= text.size()) return false;
        char n = text[i + 1];
        if (n == 'd' || n == 's') {
            ++count;
        } else if (fixedPrecisionAt(text, i) >= 0) {
            ++count;
            // With the step below and the loop's own, this passes all four characters: for "%.2f"
            // at 0, i goes to 2, 3 and then 4.
            i += 2;
        } else if (n != '%') {
            return false;
        }
        // Skips the character after "%", so "%%d" counts as a percent sign and a plain "d", not as
        // a placeholder.
        ++i;
    }
    return true;
}

// Inserted arguments are not scanned again, so a "%d" inside an argument stays as it is. A
// placeholder with no argument left is copied literally, and surplus arguments are ignored.
std::string substitute(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            char n = text[i + 1];
            if (n == '%') {
                out += '%';
                ++i;
                continue;
            }
            if ((n == 'd' || n == 's') && next < args.size()) {
                out += args[next++];
                ++i;
                continue;
            }
            if (const int decimals = fixedPrecisionAt(text, i); decimals >= 0 && next < args.size()) {
                out += fixedText(args[next++], decimals);
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
}  // namespace

// The number of placeholders is compared, not their kind or order. With two arguments, a
// translation holding one "%s" is dropped for the default, which is itself filled in unchecked.
std::string formatTranslated(std::string_view translated, std::string_view defaultText,
                             const std::vector<std::string>& args) {
    std::size_t n = 0;
    if (countPlaceholders(translated, n) && n == args.size()) return substitute(translated, args);
    return substitute(defaultText, args);
}
