/*
 * Parses two delimited formats: the catalog file, one spell per line with fields split at '|', and
 * the known spells, records split at ';' with fields split at ':'. Both use splitFields and
 * parseTrimmedInt, so an unreadable number becomes 0 instead of rejecting the record. Catalog text
 * is only capped in length, while known-spell text is converted from CP1251 to UTF-8. The finders
 * scan linearly and return pointers into the catalog's entries, which parsing the catalog again
 * invalidates.
 */
#include "game/spells/spell_catalog.hpp"

#include "base/text_util.hpp"
#include "platform/atomic_file.hpp"
#include "platform/code_pages.hpp"
#include "platform/utf8.hpp"

#include <limits>
#include <vector>

int parseTrimmedInt(std::string_view text) {
    const std::string_view t = trimmedView(text, kBlanksLineEnd);
    // Read into a wider type so that a value beyond 32 bits can be seen and refused: 3000000000
    // gives 0, not a wrapped number.
    long long value = 0;
    if (!readLeadingInteger(t, value, nullptr, {})) return 0;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<int>(value);
}

namespace {

// Far more spells than the game has; each text a line of a tooltip.
constexpr std::uintmax_t kSpellCatalogFileCap = 1024u * 1024u;
constexpr std::size_t kSpellCatalogEntryLimit = 4096;
constexpr std::size_t kSpellCatalogTextLimit = 512;

std::string catalogText(std::string_view text) {
    // The cap counts bytes, and the cut falls back to a character boundary so that no UTF-8
    // sequence is split.
    return std::string(text.substr(0, utf8SafePrefixLength(text, kSpellCatalogTextLimit)));
}

// At most `limit` fields split at `sep`; anything after the last kept one is dropped.
std::vector<std::string_view> splitFields(std::string_view text, char sep, std::size_t limit) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (fields.size() < limit) {
        const std::size_t end = text.find(sep, start);
        // Without a further separator the rest is the last field, so "a|" gives "a" and an empty
        // field, and empty text gives one empty field.
        if (end == std::string_view::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// Ids whose flag2 is set when their catalog line has no seventh field.
bool defaultFlag2(int id) { return id == 3 || id == 4 || id == 27 || id == 31 || id == 34; }

std::string fromServerText(std::string_view text) { return cp1251ToUtf8(text.data(), text.size()); }

}  // namespace

void parseSpellCatalogText(std::string_view text, KivaSpellCatalog& catalog) {
    catalog.entries.clear();
    std::size_t start = 0;
    std::string_view line;
    while (nextTextLine(text, start, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        // Only a '#' in the very first column makes a comment; a line with a blank before it is
        // parsed as data.
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> f = splitFields(line, '|', 7);
        // Five fields are required and the two flags are optional: "3|abc|x|y|5" gives id 3, icon
        // 5, flag1 false and flag2 true from the default list.
        if (f.size() < 5) continue;
        // Tested after the skips above, so comments and short lines do not count towards the
        // limit.
        if (catalog.entries.size() >= kSpellCatalogEntryLimit) break;
        KivaSpellCatalogEntry entry;
        entry.id = parseTrimmedInt(f[0]);
        entry.words = catalogText(f[1]);
        entry.text2 = catalogText(f[2]);
        entry.text3 = catalogText(f[3]);
        entry.icon = parseTrimmedInt(f[4]);
        entry.flag1 = f.size() >= 6 && parseTrimmedInt(f[5]) != 0;
        // A seventh field overrides the default even when empty, since empty text parses to 0 and
        // so to false.
        entry.flag2 = f.size() >= 7 ? parseTrimmedInt(f[6]) != 0 : defaultFlag2(entry.id);
        catalog.entries.push_back(std::move(entry));
    }
    catalog.loaded = !catalog.entries.empty();
}

bool loadSpellsCatalog(const std::filesystem::path& root, KivaSpellCatalog& catalog) {
    // Cleared before the read, so a failed load leaves an empty catalog and not the previous one.
    catalog.entries.clear();
    catalog.loaded = false;
    std::string text;
    if (!readFileToString(root / "tga" / "menuimg" / "interface" / "spells_catalog.cfg", text, kSpellCatalogFileCap))
        return false;
    parseSpellCatalogText(text, catalog);
    return catalog.loaded;
}

const KivaSpellCatalogEntry* findCatalogSpellById(const KivaSpellCatalog& catalog, int id) {
    // With duplicate ids the earliest line of the file wins.
    for (const KivaSpellCatalogEntry& entry : catalog.entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

const KivaSpellCatalogEntry* findCatalogSpellByWords(const KivaSpellCatalog& catalog, std::string_view words) {
    // The comparison is exact, so case and blanks count.
    for (const KivaSpellCatalogEntry& entry : catalog.entries)
        if (entry.words == words) return &entry;
    return nullptr;
}

int catalogSpellTargetKind(const KivaSpellCatalog& catalog, std::string_view words) {
    const KivaSpellCatalogEntry* entry = findCatalogSpellByWords(catalog, words);
    if (!entry) return -1;
    // flag2 outranks flag1: an entry with both set gives 2.
    return entry->flag2 ? 2 : entry->flag1 ? 1 : 0;
}

bool parseKnownSpellEntry(std::string_view text, KivaKnownSpell& entry) {
    const std::string_view t = trimmedView(text, kBlanksLineEnd);
    if (t.empty()) return false;
    const std::vector<std::string_view> f = splitFields(t, ':', 7);
    if (f.size() < 6) return false;
    // Reset only once the field count is good. The two early exits leave the caller's entry
    // untouched, but the final check can return false after overwriting it.
    entry = {};
    entry.description = fromServerText(f[0]);
    entry.words = fromServerText(f[1]);
    entry.mana = parseTrimmedInt(f[2]);
    entry.mana2 = parseTrimmedInt(f[3]);
    entry.uses = parseTrimmedInt(f[4]);
    entry.item = parseTrimmedInt(f[5]);
    entry.extra = f.size() >= 7 ? parseTrimmedInt(f[6]) : 0;
    // Words, a description or a positive item number is enough to keep the record.
    return !entry.words.empty() || !entry.description.empty() || entry.item > 0;
}

bool parseKnownSpells(std::string_view text, KivaKnownSpellList& list) {
    list.spells.clear();
    list.loaded = false;
    const std::string_view t = trimmedView(text, kBlanksLineEnd);
    std::size_t start = 0;
    while (start < t.size()) {
        std::size_t end = t.find(';', start);
        // The last record needs no closing ';'. Taking the text's end makes the next start one
        // past it, which ends the loop.
        if (end == std::string_view::npos) end = t.size();
        KivaKnownSpell entry;
        if (parseKnownSpellEntry(t.substr(start, end - start), entry)) list.spells.push_back(std::move(entry));
        start = end + 1;
    }
    list.loaded = true;
    return true;
}
