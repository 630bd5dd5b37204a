/*
 * Loads, seeds and rewrites the two key=value settings files while keeping lines it has no new
 * value for. A run starts with loadSettings, which stores the root, builds the system file from
 * the user file if there is none, applies both through applySetting, then appends missing schema
 * keys. Saving merges the collected values into the lines already on disk. Reads go through
 * readSettingsText and writes through writeReported, and the first file a save had to leave alone
 * is remembered for the player.
 */
#include "base/settings_files.hpp"

#include "base/config_line.hpp"
#include "base/line_text.hpp"
#include "base/settings.hpp"
#include "base/settings_hooks.hpp"
#include "base/settings_schema.hpp"
#include "platform/atomic_file.hpp"

#include <iostream>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path gSettingsRoot;
SettingsFileReader gFileReader = nullptr;
// The first file a save of this run left as it was, until the player is told;
// later failures of the run add nothing, so the player hears of it once.
fs::path gUnsavedFile;
// Stays true after takeUnsavedSettingsFile has emptied the path, so a later failure cannot fill it
// again; only loadSettings resets it.
bool gUnsavedNoted = false;

void noteUnsaved(const fs::path& path) {
    if (gUnsavedNoted) return;
    gUnsavedNoted = true;
    gUnsavedFile = path;
}

bool readSettingsText(const fs::path& path, std::string& out) {
    return gFileReader ? gFileReader(path, out) : readFileToString(path, out, kSettingsFileCap);
}

std::vector<std::string> readLines(const fs::path& path) {
    std::string contents;
    if (!readSettingsText(path, contents)) return {};
    return splitConfigLines(contents);
}

// A file the client could not read back is never written over: it would
// lose every line the user wrote.
bool unreadableButThere(const fs::path& path, std::string& contents) {
    // After a successful read contents holds the file's text, which writeSettingsFile goes on to
    // merge into. The existence check runs only when the read failed, to tell a new file from a
    // blocked one.
    return !readSettingsText(path, contents) && pathMayExist(path);
}

bool writeReported(const fs::path& path, const std::string& contents) {
    std::string error;
    if (writeFileAtomic(path, contents, &error)) return true;
    std::cerr << "Settings: could not write " << path.string() << ": " << error << "\n";
    return false;
}

}  // namespace

const fs::path& settingsRoot() { return gSettingsRoot; }

fs::path takeUnsavedSettingsFile() { return std::exchange(gUnsavedFile, {}); }

void noteUnwritableSettings(const fs::path& root) {
    std::string contents;
    for (const fs::path& path : {root / kUserSettingsFileName, root / kSystemSettingsFileName})
        if (unreadableButThere(path, contents)) noteUnsaved(path);
}

void setSettingsFileReaderForTesting(SettingsFileReader reader) { gFileReader = reader; }

std::map<std::string, std::string> readSettingsKeyValues(const fs::path& path) {
    std::map<std::string, std::string> values;
    std::string key, value;
    // A repeated key overwrites the earlier entry: "a=1" followed by "a=2" yields 2.
    for (const auto& line : readLines(path))
        if (splitConfigLine(line, key, value)) values[key] = value;
    return values;
}

void readSettingsFile(const fs::path& path, int fileClass) {
    std::string key, value;
    for (const auto& line : readLines(path)) {
        if (!splitConfigLine(line, key, value)) continue;
        // A key standing in the wrong file is skipped, so a system key (class 1) in the user file
        // has no effect here.
        if (settingFileClass(key) == fileClass) applySetting(key, value);
    }
}

// Appends each schema key of this class that the file lacks, with its comment and default text.
// Keys already present keep their line and value, whatever it is.
void seedSettingsFile(const fs::path& path, int fileClass, std::string_view headerLine) {
    std::set<std::string> present;
    std::string key, value;
    std::string old;
    bool existed = readSettingsText(path, old);
    for (const auto& line : splitConfigLines(old))
        if (splitConfigLine(line, key, value)) present.insert(key);

    std::string add;
    for (const auto& e : settingsSchema()) {
        if (e.fileClass != fileClass || present.count(e.key)) continue;
        add += e.comment;
        add += '\n';
        add += e.key;
        add += '=';
        add += e.defaultText;
        add += '\n';
    }
    // With no key missing the file is not rewritten.
    if (add.empty()) return;
    if (!existed && pathMayExist(path)) return;  // there but unreadable: leave it alone
    std::string contents = old;
    // Ends a last line that has no newline, so the header cannot run into it.
    if (existed) contents += '\n';
    contents += headerLine;
    contents += '\n';
    contents += add;
    writeReported(path, contents);
}

void migrateSettings(const fs::path& root) {
    const fs::path systemPath = root / kSystemSettingsFileName;
    // Migration happens only while there is no system file; otherwise values already kept there
    // would be replaced.
    if (pathMayExist(systemPath)) return;
    auto values = readSettingsKeyValues(root / kUserSettingsFileName);
    std::string out;
    out += "# client_system.cfg \xE2\x80\x94 system / shippable settings (may be overwritten by client update).\n";
    out += "# User preferences live in client_settings.cfg.\n";
    out += "\n";
    std::set<std::string> written;
    for (const auto& e : settingsSchema()) {
        if (e.fileClass != 1) continue;
        auto it = values.find(e.key);
        out += e.comment;
        out += '\n';
        out += e.key;
        out += '=';
        // A value the user file already had wins over the schema default.
        out += it != values.end() ? oneLine(it->second) : std::string(e.defaultText);
        out += '\n';
        written.insert(e.key);
    }
    for (const char* k : settingsMigrationKeys()) {
        auto it = values.find(k);
        // These extra keys are copied only if the user file had them, and never twice when the
        // schema loop has already written them.
        if (written.count(k) || it == values.end()) continue;
        out += std::string(k) + "=" + oneLine(it->second) + "\n";
    }
    writeReported(systemPath, out);
}

// Replaces the value on existing lines, then adds keys that had no line. The map is taken by value
// because entries are erased as they are written.
bool writeSettingsFile(const fs::path& path, std::map<std::string, std::string> values,
                       std::span<const char* const> keyOrder) {
    std::string old;
    if (unreadableButThere(path, old)) {
        std::cerr << "Settings: could not read " << path.string() << "; left as it was\n";
        noteUnsaved(path);
        return false;
    }
    std::vector<std::string> lines = splitConfigLines(old);
    // A key may stand more than once; the reader takes the last occurrence,
    // so that is the line that gets the new value.
    std::map<std::string, std::size_t> lastLine;
    std::string key, value;
    // For lines a=1, x=5, a=2 and a new value a=3, lastLine holds index 2, so the result is a=1,
    // x=5, a=3.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (splitConfigLine(lines[i], key, value) && values.count(key)) lastLine[key] = i;
    for (const auto& [k, index] : lastLine) {
        lines[index] = oneLine(k) + "=" + oneLine(values[k]);
        // What remains in values afterwards are the keys without a line, which get appended below.
        values.erase(k);
    }
    if (!values.empty()) {
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        // New keys follow keyOrder first; those it does not name come after, in the map's sorted
        // order.
        for (const char* k : keyOrder) {
            auto it = values.find(k);
            if (it == values.end()) continue;
            lines.push_back(oneLine(it->first) + "=" + oneLine(it->second));
            values.erase(it);
        }
        for (const auto& [k, v] : values) lines.push_back(oneLine(k) + "=" + oneLine(v));
    }
    std::string contents;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) contents += '\n';
        contents += lines[i];
    }
    if (writeReported(path, contents)) return true;
    noteUnsaved(path);
    return false;
}

bool dropUserSettingsKeys(const fs::path& root, const std::vector<std::string>& keys) {
    if (keys.empty()) return true;
    const fs::path path = root / kUserSettingsFileName;
    std::string old;
    if (!readSettingsText(path, old)) return false;
    const std::set<std::string> dropped(keys.begin(), keys.end());
    std::string contents;
    std::string key, value;
    bool first = true;
    for (const auto& line : splitConfigLines(old)) {
        // Every occurrence goes, since an earlier duplicate left behind would take effect on the
        // next read.
        if (splitConfigLine(line, key, value) && dropped.count(key)) continue;
        // The flag, not a line index, decides the separator, so dropping the first line leaves no
        // blank line at the top.
        if (!first) contents += '\n';
        contents += line;
        first = false;
    }
    return writeReported(path, contents);
}

void loadSettings(const fs::path& root) {
    gSettingsRoot = root;
    gUnsavedNoted = false;
    gUnsavedFile.clear();
    // Must precede the reads: system keys still in the user file are ignored there and count only
    // once copied to the system file.
    migrateSettings(root);
    readSettingsFile(root / kSystemSettingsFileName, 1);
    readSettingsFile(root / kUserSettingsFileName, 0);
    // Seeding comes after reading, so appended defaults are not applied until the next load.
    seedSettingsFile(root / kUserSettingsFileName, 0, "# --- User (seeded) ---");
    seedSettingsFile(root / kSystemSettingsFileName, 1, "# --- System (seeded) ---");
    const auto& hooks = settingsHooks();
    // Calling an empty std::function throws, hence the test before each hook.
    if (hooks.loadAutoActionItemIds) hooks.loadAutoActionItemIds(root / kSystemSettingsFileName);
    if (hooks.refreshAdminContext) hooks.refreshAdminContext();
    if (hooks.loadForgeFilter) hooks.loadForgeFilter();
    if (hooks.registerDefaultHotkeyBindings) hooks.registerDefaultHotkeyBindings();
}

bool saveSettings(const fs::path& root) {
    // Both results are computed before they are combined, so a failed user file does not stop the
    // system file from being saved.
    bool userOk = writeSettingsFile(root / kUserSettingsFileName, collectUserSettings(), userSettingsKeyOrder());
    bool systemOk =
        writeSettingsFile(root / kSystemSettingsFileName, collectSystemSettings(), systemSettingsKeyOrder());
    return userOk && systemOk;
}
