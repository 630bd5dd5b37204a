/*
 * Keeps a character's macros as one .cfg text file each and holds the in-memory list in step with
 * that folder. listMacroFiles resets the editor state and fills state.macros through
 * readMacroFile; create, save, rename and revert then work on that list and go through
 * writeMacroFile or readMacroFile. Names are compared by their folded form, while macroFilePath
 * turns a name into a free file path. In create, save and rename the disk write comes before the
 * state is marked as saved, so a failed write keeps the unsaved flag as it was.
 */
#include "game/macros/macro_files.hpp"

#include "base/line_text.hpp"
#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/macros/macro_player.hpp"
#include "game/macros/macro_recorder.hpp"
#include "platform/atomic_file.hpp"
#include "platform/utf8.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// What a macro needs at most: a long recording, a chat line or an item name
// per text; a larger file or a longer text is not the client's.
constexpr std::uintmax_t kMacroFileCap = 2u * 1024u * 1024u;
// Steps beyond this count are ignored while reading; the macro still loads with the first 20000.
constexpr std::size_t kMacroStepLimit = 20000;
constexpr std::size_t kMacroTextLimit = 512;
constexpr std::size_t kMacroFileLimit = 1000;

struct OpRow {
    const char* name;
    const char* key;
    const char* caption;
};

// A row's position is its op number minus one: use_item is 1, cast is 11, auto_stop is 22.
// stepDetail switches on these numbers, so moving a row changes which detail a step shows. Files
// store the name column instead, so renaming an entry there makes existing steps with the former
// name unreadable. The row count must match kMacroOpCount, or trailing rows would hold null names.
constexpr std::array<OpRow, kMacroOpCount> kOps = {{
    {"use_item", "game.macro.op.use_item", "Использовать"},
    {"arm_tool", "game.macro.op.arm_tool", "Взять инструмент"},
    {"use_map", "game.macro.op.use_map", "Применить на клетке"},
    {"open_ground", "game.macro.op.open_ground", "Открыть землю"},
    {"drop_item", "game.macro.op.drop_item", "Выбросить"},
    {"pickup", "game.macro.op.pickup", "Поднять"},
    {"open_window", "game.macro.op.open_window", "Открыть окно"},
    {"close_window", "game.macro.op.close_window", "Закрыть окно"},
    {"equip", "game.macro.op.equip", "Надеть"},
    {"unequip", "game.macro.op.unequip", "Снять"},
    {"cast", "game.macro.op.cast", "Заклинание"},
    {"attack_set_xy", "game.macro.op.attack_cell", "Цель атаки"},
    {"attack_set_name", "game.macro.op.attack_name", "Цель атаки"},
    {"attack_clear", "game.macro.op.attack_clear", "Снять цель атаки"},
    {"magic_set_xy", "game.macro.op.magic_cell", "Цель заклинания"},
    {"magic_set_name", "game.macro.op.magic_name", "Цель заклинания"},
    {"magic_clear", "game.macro.op.magic_clear", "Снять цель заклинания"},
    {"forge_select", "game.macro.op.forge_select", "Рецепт"},
    {"forge_begin", "game.macro.op.forge_begin", "Ковать"},
    {"auto_fish", "game.macro.op.auto_fish", "Авторыбалка"},
    {"auto_mine", "game.macro.op.auto_mine", "Автокопка"},
    {"auto_stop", "game.macro.op.auto_stop", "Остановить автодобычу"},
}};

std::string cell(const KivaMacroStep& s) { return std::to_string(s.x) + ":" + std::to_string(s.y); }
// Falls back to the number in std when the step carries no item text.
std::string itemLabel(const KivaMacroStep& s) { return s.item.empty() ? std::to_string(s.std) : s.item; }

// The cases are one-based positions in kOps. Ops with nothing to show, such as 14 (attack_clear)
// or 20 (auto_fish), reach the default, and the empty result makes macroStepCaption leave out the
// colon.
std::string stepDetail(const KivaMacroStep& s) {
    switch (s.op) {
        case 1:
        case 2:
        case 5:
        case 9:
        case 10:
            return s.item;
        case 3:
            return s.kind + " " + cell(s);
        case 4:
        case 6:
        case 12:
        case 15:
            return cell(s);
        case 7:
        case 8:
            return s.windowTitle.empty() ? s.window : s.windowTitle;
        case 11:
            return s.words;
        case 13:
        case 16:
            return s.targetName;
        case 18:
        case 19:
            return itemLabel(s);
        default:
            return {};
    }
}

void notifySaveFailed(const KivaMacroEditorState& state) {
    macroNotice(state, tr("game.macro.msg.save_failed", "Не удалось сохранить макрос"));
}

// Checks the list as well as the disk check in macroFilePath, because a listed macro still claims
// its path even if its file has gone missing.
bool pathUsedByOther(const KivaMacroEditorState& state, const fs::path& candidate, const fs::path& own) {
    for (const KivaMacro& m : state.macros)
        if (m.path == candidate && m.path != own) return true;
    return false;
}

// A name that differs from the macro's own file only in letter case is
// that file: renaming "Рыба" to "рыба" keeps it.
bool sameFile(const fs::path& candidate, const fs::path& own) {
    // An empty own path means a macro that has no file yet, and that never matches.
    return !own.empty() && candidate.parent_path() == own.parent_path() &&
           foldMacroName(candidate.filename().string()) == foldMacroName(own.filename().string());
}

// symlink_status does not follow links, so a link whose target is gone still counts as an occupied
// name.
bool existsOnDisk(const fs::path& path) {
    std::error_code ec;
    const bool there = fs::exists(fs::symlink_status(path, ec));
    return !ec && there;
}

// Unknown keys are skipped, which is how the version line passes through. A negative passes value
// becomes 0. An empty value means off for loop but on for drop_magic.
void readHeaderKey(KivaMacro& macro, std::string_view key, std::string_view value) {
    if (key == "name")
        macro.name = std::string(value);
    else if (key == "passes")
        macro.passes = std::max(parseMacroIntOr(value, 0), 0);
    else if (key == "loop")
        macro.loop = parseMacroIntOr(value, 0) != 0;
    else if (key == "drop_magic")
        macro.dropMagic = parseMacroIntOr(value, 1) != 0;
}

void readStepKey(KivaMacroStep& s, std::string_view key, std::string_view value) {
    // Cyrillic letters take two bytes in UTF-8, so a plain cut at 512 bytes could split one; the
    // prefix length is therefore taken from utf8SafePrefixLength.
    const std::string text(value.substr(0, utf8SafePrefixLength(value, kMacroTextLimit)));
    if (key == "op")
        s.op = parseMacroOp(value);
    else if (key == "slot")
        s.slot = parseMacroIntOr(value, -1);
    else if (key == "std")
        s.std = parseMacroIntOr(value, 0);
    else if (key == "x")
        s.x = parseMacroIntOr(value, 0);
    else if (key == "y")
        s.y = parseMacroIntOr(value, 0);
    else if (key == "hp_percent")
        s.hpPercent = parseMacroIntOr(value, 0);
    else if (key == "pause_ms")
        s.pauseMs = parseMacroIntOr(value, 0);
    else if (key == "repeat")
        s.repeat = parseMacroIntOr(value, 1);
    else if (key == "item")
        s.item = text;
    else if (key == "kind")
        s.kind = text;
    else if (key == "words")
        s.words = text;
    else if (key == "window")
        s.window = text;
    else if (key == "window_title")
        s.windowTitle = text;
    else if (key == "target_name")
        s.targetName = text;
    else if (key == "au")
        s.au = text;
}

// Stores the step collected so far, or drops it if no [step] was seen, its op is unknown or the
// limit is reached. The id is drawn only after those checks and nextStepId keeps counting across
// reads, so a reverted macro gets new step ids instead of repeating those of the steps it
// replaces.
void finishReadStep(KivaMacroEditorState& state, KivaMacro& macro, KivaMacroStep& step, bool inStep) {
    if (!inStep || step.op == 0 || macro.steps.size() >= kMacroStepLimit) return;
    step.id = state.nextStepId++;
    step.pending = false;
    step.repeat = std::max(step.repeat, 1);
    macro.steps.push_back(step);
}

// Each key written here has its counterpart in readStepKey; a new field must be added to both or
// it is lost on the next load.
std::string stepText(const KivaMacroStep& s) {
    std::string out = "\n[step]\n";
    auto line = [&out](std::string_view key, std::string_view value) {
        // A line break inside a value would start a new line in the file and could be read back as
        // another key or a [step] marker, so breaks become blanks.
        out.append(key).append("=").append(lineBreaksAsBlanks(value)).append("\n");
    };
    line("op", macroOpName(s.op));
    line("slot", std::to_string(s.slot));
    line("std", std::to_string(s.std));
    line("item", s.item);
    line("x", std::to_string(s.x));
    line("y", std::to_string(s.y));
    line("kind", s.kind);
    line("words", s.words);
    line("window", s.window);
    line("window_title", s.windowTitle);
    line("target_name", s.targetName);
    line("au", s.au);
    line("hp_percent", std::to_string(s.hpPercent));
    line("repeat", std::to_string(s.repeat));
    line("pause_ms", std::to_string(s.pauseMs));
    return out;
}

}  // namespace

// Returns the one-based op number, with 0 kept for an unknown name. The match is case-sensitive.
int parseMacroOp(std::string_view name) {
    for (std::size_t i = 0; i < kOps.size(); ++i)
        if (name == kOps[i].name) return static_cast<int>(i) + 1;
    return 0;
}

// The inverse of parseMacroOp; out-of-range numbers give an empty name. The view points at string
// literals, so it stays valid for the whole run.
std::string_view macroOpName(int op) { return op >= 1 && op <= kMacroOpCount ? kOps[op - 1].name : ""; }

// Joins the translated action and its detail: op 12 at x 10, y 7 ends in ": 10:7". An op outside
// the table gets a general caption without a detail, since it has no row to read.
std::string macroStepCaption(const KivaMacroStep& step) {
    std::string caption = step.op >= 1 && step.op <= kMacroOpCount
                              ? tr(kOps[step.op - 1].key, kOps[step.op - 1].caption)
                              : tr("game.macro.op.unknown", "Действие");
    if (step.op >= 1 && step.op <= kMacroOpCount) {
        const std::string detail = stepDetail(step);
        if (!detail.empty()) caption += ": " + detail;
    }
    return caption;
}

// The carriage return is stripped at the end only, where Windows line endings leave it. The result
// is a view into the caller's text and must not outlive it.
std::string_view trimMacroText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Text made of blanks alone counts as missing and gives the fallback without reaching
// parseIntSpan.
int parseMacroIntOr(std::string_view text, int fallback) {
    text = trimMacroText(text);
    return text.empty() ? fallback : parseIntSpan(text, fallback);
}

// Blanks turn into underscores, other ASCII punctuation is dropped, and bytes from 0x80 up stay so
// that Cyrillic names survive: "My run/2" becomes "My_run2". Different names can give the same
// result ("a b" and "a_b"), which macroFilePath settles by numbering.
std::string sanitizeMacroFileName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        const bool alnum = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
        if (alnum || c == '-' || c == '.' || c == '_' || b >= 0x80)
            out += c;
        else if (c == ' ')
            out += '_';
    }
    // "." and ".." would point at a folder instead of naming an entry in it, and a name made only
    // of dropped characters leaves nothing.
    if (out.empty() || out == "." || out == "..") return "macro";
    return out;
}

// An empty path means that no character folder is available yet. macroFilePath passes it on,
// writeMacroFile then refuses to write, and listMacroFiles ends with an empty list.
fs::path macroDirPath(const KivaMacroEditorState& state) {
    if (!state.host.rootFolder || !state.host.characterName) return {};
    const std::string character = state.host.characterName();
    if (character.empty()) return {};
    return state.host.rootFolder() / "action_macros" / sanitizeMacroFileName(character);
}

// Picks the first name not taken in the list or on disk. With Run.cfg taken it tries Run_1.cfg and
// so on up to Run_99.cfg, then Run_x.cfg. An empty result means nothing was free or there is no
// folder.
fs::path macroFilePath(const KivaMacroEditorState& state, std::string_view name, const fs::path& ownPath) {
    const fs::path dir = macroDirPath(state);
    if (dir.empty()) return {};
    const std::string base = sanitizeMacroFileName(name);
    for (int n = 0; n < 100; ++n) {
        const fs::path candidate = dir / (n == 0 ? base + ".cfg" : base + "_" + std::to_string(n) + ".cfg");
        // Must come before the disk check: the macro's own file exists, so it would otherwise
        // count as taken and a change of letter case would move the macro to a numbered file.
        if (sameFile(candidate, ownPath)) return ownPath;
        if (!pathUsedByOther(state, candidate, ownPath) && !existsOnDisk(candidate)) return candidate;
    }
    // Every numbered name is taken: the last resort only while it is free,
    // so no macro's file is ever written over.
    const fs::path last = dir / (base + "_x.cfg");
    if (sameFile(last, ownPath)) return ownPath;
    if (!pathUsedByOther(state, last, ownPath) && !existsOnDisk(last)) return last;
    return {};
}

// Fills macro even when it returns false for an invalid name, so callers read into a temporary and
// take it over only on success.
bool readMacroFile(KivaMacroEditorState& state, const fs::path& path, KivaMacro& macro) {
    std::string text;
    if (!readFileToString(path, text, kMacroFileCap)) return false;
    macro = KivaMacro{};
    macro.path = path;
    KivaMacroStep step;
    bool inStep = false;
    std::size_t at = 0;
    std::string_view line;
    while (nextTextLine(text, at, line)) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Drops a whole line that starts with the first byte of a UTF-8 byte order mark. In files
        // written by writeMacroFile the first line is the version, which the reader ignores
        // anyway.
        if (!line.empty() && static_cast<unsigned char>(line.front()) == 0xEF) continue;
        line = trimMacroText(line);
        if (line.empty() || line.front() == '#') continue;
        if (line == "[step]") {
            // A new marker ends the previous step. At the first marker inStep is still false, so
            // this call stores nothing.
            finishReadStep(state, macro, step, inStep);
            step = KivaMacroStep{};
            inStep = true;
            continue;
        }
        // Only the first equals sign splits the line, so a value may contain more: "words=a=b"
        // yields "a=b".
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        if (inStep)
            readStepKey(step, line.substr(0, eq), line.substr(eq + 1));
        else
            readHeaderKey(macro, line.substr(0, eq), line.substr(eq + 1));
    }
    // No marker follows the last step, so it has to be stored here.
    finishReadStep(state, macro, step, inStep);
    // A file without a name line is named after itself, without the extension. The name check
    // below still applies to it.
    if (macro.name.empty()) macro.name = path.stem().string();
    return isValidMacroName(macro.name);
}

// Builds the whole text in memory before touching the disk. Steps without an op and steps still
// pending are left out, so they are gone after a reload. The missing folder of a new character is
// created here.
bool writeMacroFile(const KivaMacro& macro) {
    if (macro.path.empty()) return false;
    std::string text = "version=1\n";
    text += "name=" + lineBreaksAsBlanks(macro.name) + "\n";
    text += "passes=" + std::to_string(macro.passes < 1 ? 0 : macro.passes) + "\n";
    text += std::string("loop=") + (macro.loop ? "1" : "0") + "\n";
    text += std::string("drop_magic=") + (macro.dropMagic ? "1" : "0") + "\n";
    for (const KivaMacroStep& s : macro.steps)
        if (s.op != 0 && !s.pending) text += stepText(s);
    std::error_code ec;
    fs::create_directories(macro.path.parent_path(), ec);
    if (ec) return false;
    return writeFileAtomic(macro.path, text);
}

// Discards the open macro and its unsaved edits, so any question to the player must come before
// this call. Returns false only when reading the folder breaks off; a missing folder is normal
// before the first macro is saved and gives an empty list.
bool listMacroFiles(KivaMacroEditorState& state) {
    if (state.recording) {
        // The last pause is closed while the macro being recorded is still in the list; after the
        // clear below there would be no step left to close.
        closeRecordedPause(state, macroNow(state), true);
        state.recording = false;
        macroRefreshUi(state);
    }
    if (state.player.playing) {
        state.player.playing = false;
        macroRefreshUi(state);
    }
    // These ids refer to steps of the macros about to be cleared, so none may be kept.
    state.lastStepId = state.lastStepTime = state.pendingStepId = state.pendingStepTime = 0;
    state.deferredAction = nullptr;
    state.macros.clear();
    state.player = KivaMacroPlayer{};
    state.openIndex = -1;
    state.changed = false;
    state.replaceMode = false;
    state.fingerprint = 0;
    const fs::path dir = macroDirPath(state);
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return true;
    // Files are taken in name order, so which of two same-named macros wins
    // does not depend on the file system.
    std::vector<fs::path> files;
    // On an error the iterator turns into the end iterator, so the loop stops the same way as
    // after a full pass; only the ec check below tells the two apart.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == ".cfg") files.push_back(it->path());
        if (files.size() >= kMacroFileLimit) break;
    }
    if (ec) return false;
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        KivaMacro macro;
        // Names are compared without letter case: of files holding "Run" and "run", the first by
        // path is listed and the other stays on disk unlisted.
        if (readMacroFile(state, file, macro) && findMacroByName(state, macro.name) < 0)
            state.macros.push_back(std::move(macro));
    }
    // Sorting moves macros to other indexes. That does no harm here because openIndex is already
    // -1.
    std::sort(state.macros.begin(), state.macros.end(), macroNameLess);
    return true;
}

// The limit of 64 counts bytes, so a purely Cyrillic name fits 32 letters. The refused characters
// and endings are those Windows does not accept in file names. createMacro and renameCurrentMacro
// do not check this themselves, so their callers must; readMacroFile rejects a file whose name
// fails here.
bool isValidMacroName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    if (name.back() == '.' || name.back() == ' ') return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
    }
    return true;
}

// Lowercases A-Z and the Russian capitals directly in UTF-8, independent of the locale; other
// letters stay as they are. The length never changes, since each capital and its small letter both
// take two bytes.
std::string foldMacroName(std::string_view name) {
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto b = static_cast<unsigned char>(out[i]);
        if (b >= 'A' && b <= 'Z') {
            out[i] = static_cast<char>(b + 0x20);
        } else if (b == 0xD0 && i + 1 < out.size()) {
            // Russian small letters are spread over two lead bytes. А-П keep 0xD0 and add 0x20 to
            // the second byte, so D0 90 becomes D0 B0. Р-Я move to 0xD1 and subtract 0x20, so D0
            // A0 becomes D1 80. Ё stands outside both ranges: D0 81 becomes D1 91.
            const auto n = static_cast<unsigned char>(out[i + 1]);
            if (n >= 0x90 && n <= 0x9F) {
                out[i + 1] = static_cast<char>(n + 0x20);
                ++i;
            } else if (n >= 0xA0 && n <= 0xAF) {
                out[i] = static_cast<char>(0xD1);
                out[i + 1] = static_cast<char>(n - 0x20);
                ++i;
            } else if (n == 0x81) {
                out[i] = static_cast<char>(0xD1);
                out[i + 1] = static_cast<char>(0x91);
                ++i;
            }
        }
    }
    return out;
}

bool macroNamesEqual(std::string_view a, std::string_view b) { return foldMacroName(a) == foldMacroName(b); }

int findMacroByName(const KivaMacroEditorState& state, std::string_view name) {
    for (std::size_t i = 0; i < state.macros.size(); ++i)
        if (macroNamesEqual(state.macros[i].name, name)) return static_cast<int>(i);
    return -1;
}

// Compares folded names as unsigned bytes. Where char is signed, Cyrillic bytes would be negative
// and sort ahead of Latin letters. The order is by byte, so "ё" (D1 91) comes after "я" (D1 8F).
bool macroNameLess(const KivaMacro& a, const KivaMacro& b) {
    const std::string fa = foldMacroName(a.name);
    const std::string fb = foldMacroName(b.name);
    return std::lexicographical_compare(fa.begin(), fa.end(), fb.begin(), fb.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

// A name already in use returns false without a notice; a failed write shows one. The macro joins
// the list only after its file is written. Adding it can reallocate state.macros, so pointers and
// references to macros held by a caller become invalid.
bool createMacro(KivaMacroEditorState& state, const std::string& name) {
    if (findMacroByName(state, name) >= 0) return false;
    KivaMacro macro;
    macro.name = name;
    macro.path = macroFilePath(state, name, {});
    if (!writeMacroFile(macro)) {
        notifySaveFailed(state);
        return false;
    }
    state.macros.push_back(std::move(macro));
    openMacroByName(state, name);
    return true;
}

bool saveCurrentMacro(KivaMacroEditorState& state) {
    KivaMacro* macro = currentMacro(state);
    if (!macro) {
        macroNotice(state, tr("game.macro.msg.need_open", "Сначала откройте макрос"));
        return false;
    }
    // Closes the running pause before writing, so the file includes the time up to this moment.
    if (state.recording) closeRecordedPause(state, macroNow(state), false);
    if (!writeMacroFile(*macro)) {
        notifySaveFailed(state);
        return false;
    }
    state.changed = false;
    macroNotice(state, tr("game.macro.msg.saved", "Макрос сохранён"));
    return true;
}

// Works on the macro targetMacroName gives. The new file is written before the old one is removed,
// so a failed write leaves the old file in place, and name and path are put back. The steps in
// memory are written along with the new name.
bool renameCurrentMacro(KivaMacroEditorState& state, const std::string& newName) {
    const int index = findMacroByName(state, targetMacroName(state));
    if (index < 0) return false;
    const int other = findMacroByName(state, newName);
    // Finding the macro itself is allowed, which is what lets a rename change only the letter
    // case.
    if (other >= 0 && other != index) return false;
    KivaMacro& macro = state.macros[static_cast<std::size_t>(index)];
    const std::string oldName = macro.name;
    const fs::path oldPath = macro.path;
    macro.name = newName;
    macro.path = macroFilePath(state, newName, oldPath);
    if (!writeMacroFile(macro)) {
        macro.name = oldName;
        macro.path = oldPath;
        notifySaveFailed(state);
        return false;
    }
    // When only the case changes, macroFilePath returns the old path; removing it then would
    // delete the file just written.
    if (macro.path != oldPath) {
        std::error_code ec;
        fs::remove(oldPath, ec);
    }
    state.changed = false;
    return true;
}

// Keeps openIndex on the same macro: with 4 open, deleting 1 shifts the rest down and openIndex
// becomes 3. Deleting the open macro closes it and stops playback. An index out of range does
// nothing.
void deleteMacroAt(KivaMacroEditorState& state, int index) {
    if (index < 0 || index >= static_cast<int>(state.macros.size())) return;
    std::error_code ec;
    fs::remove(state.macros[static_cast<std::size_t>(index)].path, ec);
    state.macros.erase(state.macros.begin() + index);
    if (index == state.openIndex) {
        state.openIndex = -1;
        state.changed = false;
        stopMacroPlayback(state, 3, false);
    } else if (index < state.openIndex) {
        --state.openIndex;
    }
}

// Replaces the open macro with its saved file. The file is read into a separate object first, so
// if reading fails the edits and the changed flag stay as they were. With no macro open there is
// nothing to restore, and that counts as success.
bool revertCurrentMacro(KivaMacroEditorState& state) {
    KivaMacro* macro = currentMacro(state);
    if (!macro) {
        state.changed = false;
        return true;
    }
    KivaMacro fresh;
    if (!readMacroFile(state, macro->path, fresh)) return false;
    fresh.path = macro->path;
    *macro = std::move(fresh);
    state.changed = false;
    return true;
}
