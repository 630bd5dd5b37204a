/*
 * Finds the .lang files under a root, reads them into documents that keep both the raw lines and
 * the parsed values, and rewrites single keys in place. A scan fills the catalogue, and lookups
 * and writes by language code walk that catalogue, so the root has to be set first. Reads for
 * display go through parseCache, while writes go straight to disk and leave the cache as it was.
 * applySystemLanguages empties the cache, so the next lookup parses the files again.
 */
#include "base/config_line.hpp"
#include "base/localisation.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_stamp.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes of 0x80 and above match none of the ranges, so a code with accented or Cyrillic letters is
// refused.
bool isCodeByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

// When the file cannot be read, the document comes back with its stamp but no lines. A line that
// readLangLine refuses stays in lines without a value, so a rewrite carries it through. If a key
// stands twice, the later line wins in both maps, so setLangKey edits the very line whose value is
// shown.
KivaLangDocument readLangFile(const fs::path& path) {
    KivaLangDocument doc;
    // Taken before the read: a change made during it counts as made since.
    doc.file = fileStampOf(path);
    std::string contents;
    if (!readFileToString(path, contents)) return doc;
    doc.lines = splitConfigLines(contents);
    // The mark stays with the first line so that a rewrite keeps its bytes.
    if (contents.starts_with(kByteOrderMark) && !doc.lines.empty()) doc.lines[0].insert(0, kByteOrderMark);
    std::string key, value;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        std::string_view line = doc.lines[i];
        // Skipped for parsing only, so that the mark is not taken as part of the first key.
        if (i == 0 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
        if (!readLangLine(line, key, value)) continue;
        doc.lineOfKey[key] = static_cast<int>(i);
        doc.values[key] = value;
    }
    return doc;
}

// Parses a file at its first use and hands out the same document afterwards, even if the file has
// changed on disk since. The reference points into parseCache, so it must not be kept across
// applySystemLanguages, which clears the map.
const KivaLangDocument& readLangFileCached(KivaUiLanguageEditor& editor, const fs::path& path) {
    const std::string name = path.string();
    auto it = editor.parseCache.find(name);
    if (it == editor.parseCache.end()) it = editor.parseCache.emplace(name, readLangFile(path)).first;
    return it->second;
}

// Replaces each outdated cached document with a fresh parse and returns the paths concerned.
// Several entries may share a code, so the loop does not stop at the first match.
std::vector<fs::path> rereadLangFilesChangedOnDisk(KivaUiLanguageEditor& editor, const std::string& code) {
    std::vector<fs::path> changed;
    const std::string wanted = toLowerAscii(code);
    for (const KivaUiLanguageEntry& entry : editor.catalogue) {
        if (entry.code != wanted) continue;
        auto it = editor.parseCache.find(entry.path.string());
        // A file the editor has not read shows nothing a write could hide.
        if (it == editor.parseCache.end() || sameFileState(fileStampOf(entry.path), it->second.file)) continue;
        it->second = readLangFile(entry.path);
        changed.push_back(entry.path);
    }
    return changed;
}

// Reads the file afresh instead of using the cache, so lines changed on disk since the last parse
// are kept.
bool setLangKey(const fs::path& path, const std::string& key, const std::string& value) {
    KivaLangDocument doc = readLangFile(path);
    std::string line = key + "=" + escapeUiText(value);
    if (auto it = doc.lineOfKey.find(key); it != doc.lineOfKey.end()) {
        doc.lines[static_cast<std::size_t>(it->second)] = std::move(line);
    } else {
        // A new key is set off by one blank line: the lines "x=1" become "x=1", "", "a.b=v". If
        // the last line is already empty, no second one is added.
        if (!doc.lines.empty() && !doc.lines.back().empty()) doc.lines.emplace_back();
        doc.lines.push_back(std::move(line));
    }
    std::string contents;
    for (const std::string& l : doc.lines) {
        contents += l;
        contents += '\n';
    }
    return writeFileAtomic(path, contents);
}

// A code names the language in profile keys ("_i18n.<code>"), so only bytes
// that can stand in a key are accepted.
bool isListedLanguageCode(std::string_view code) {
    // all_of is true for an empty range, so the empty code needs its own test.
    if (code.empty()) return false;
    return std::all_of(code.begin(), code.end(), [](char c) { return isCodeByte(static_cast<unsigned char>(c)); });
}

// The code and name inside a file win over its stem: fr.lang with code=FR-CA is listed as fr-ca.
void scanLangFiles(KivaUiLanguageEditor& editor) {
    editor.catalogue.clear();
    if (editor.root.empty()) return;
    const fs::path folder = languageFolder(editor.root);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // With the error_code overloads a failure midway ends the walk and keeps the entries found so
    // far, where the plain ones would throw.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->path().extension() != ".lang") continue;
        const KivaLangDocument doc = readLangFile(it->path());
        KivaUiLanguageEntry entry;
        entry.code = it->path().stem().string();
        entry.name = entry.code;
        if (auto c = doc.values.find("code"); c != doc.values.end() && !c->second.empty())
            entry.code = toLowerAscii(c->second);
        if (auto n = doc.values.find("name"); n != doc.values.end() && !n->second.empty()) entry.name = n->second;
        if (!isListedLanguageCode(entry.code)) continue;
        entry.path = it->path();
        editor.catalogue.push_back(std::move(entry));
    }
    // Two files may carry one code. Ordering them by path fixes which comes first, and that is the
    // one langValueForCode reads.
    std::stable_sort(editor.catalogue.begin(), editor.catalogue.end(),
                     [](const KivaUiLanguageEntry& a, const KivaUiLanguageEntry& b) {
                         if (a.code != b.code) return a.code < b.code;
                         return a.path < b.path;
                     });
}

void setLanguageRoot(KivaUiLanguageEditor& editor, const fs::path& root) {
    editor.root = root;
    scanLangFiles(editor);
}

// The first place of a code decides its order: "RU", "", "en", "ru" gives ru, en.
void setSelectedLanguageCodes(KivaUiLanguageEditor& editor, const std::vector<std::string>& codes) {
    editor.selectedCodes.clear();
    for (const std::string& raw : codes) {
        std::string code = toLowerAscii(raw);
        if (code.empty()) continue;
        if (std::find(editor.selectedCodes.begin(), editor.selectedCodes.end(), code) != editor.selectedCodes.end())
            continue;
        editor.selectedCodes.push_back(std::move(code));
    }
}

// Only the first catalogue entry with the code is asked. If its file lacks the key the result is
// empty, even when a second file of that code has it.
std::string langValueForCode(KivaUiLanguageEditor& editor, const std::string& key, const std::string& code) {
    if (key.empty()) return {};
    const std::string wanted = toLowerAscii(code);
    for (const KivaUiLanguageEntry& entry : editor.catalogue) {
        if (entry.code != wanted) continue;
        const KivaLangDocument& doc = readLangFileCached(editor, entry.path);
        auto it = doc.values.find(key);
        return it == doc.values.end() ? std::string() : it->second;
    }
    return {};
}

// Goes on after a failed file, so false means that at least one was not written while others may
// have been. An empty key or a code without a file returns true, as there was nothing to write.
bool writeLangKeyForCode(KivaUiLanguageEditor& editor, const std::string& key, const std::string& code,
                         const std::string& value) {
    if (key.empty()) return true;
    const std::string wanted = toLowerAscii(code);
    bool allWritten = true;
    for (const KivaUiLanguageEntry& entry : editor.catalogue)
        if (entry.code == wanted && !setLangKey(entry.path, key, value)) allWritten = false;
    return allWritten;
}

void applySystemLanguages(KivaUiLanguageEditor& editor) {
    if (editor.root.empty()) return;
    // The cached documents may still hold values from before a write.
    editor.parseCache.clear();
    reloadLanguages(editor.root);
}
