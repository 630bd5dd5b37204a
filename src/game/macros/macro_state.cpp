/*
 * Keeps the macro state in step with the character and the interface. Once per frame
 * tickMacroPlayer reloads the list if the character or root folder changed, lets the player act
 * unless a dialog is open, then hashes the visible state and asks for a refresh only when the hash
 * differs. The open macro is reached through openIndex, and the selected step by its id, which the
 * table's row key carries. Host links may be empty, so they are tested before each call.
 */
#include "game/macros/macro_state.hpp"

#include "base/text_util.hpp"
#include "game/macros/macro_files.hpp"
#include "game/macros/macro_player.hpp"

#include <charconv>
#include <utility>

namespace {

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void byte(unsigned char b) {
        h ^= b;
        h *= 1099511628211ull;
    }
    void number(std::int64_t v) {
        for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
    }
    // The length goes in first, so neighbouring texts cannot blur together: "ab","c" and "a","bc"
    // hash differently.
    void text(std::string_view s) {
        number(static_cast<std::int64_t>(s.size()));
        for (const char c : s) byte(static_cast<unsigned char>(c));
    }
};

// One body for the const and the mutable accessor. Null when openIndex is outside the list, as
// with the initial -1.
template <class State>
auto* currentOf(State& state) {
    const bool valid = state.openIndex >= 0 && state.openIndex < static_cast<int>(state.macros.size());
    return valid ? &state.macros[static_cast<std::size_t>(state.openIndex)] : nullptr;
}

}  // namespace

KivaMacroEditorState initMacroEditorState() { return KivaMacroEditorState{}; }

std::uint64_t macroNow(const KivaMacroEditorState& state) { return state.clock ? state.clock() : nowMs(); }

void macroNotice(const KivaMacroEditorState& state, const std::string& text) {
    if (!text.empty() && state.host.notify) state.host.notify(text);
}

void macroRefreshUi(const KivaMacroEditorState& state) {
    if (state.host.refreshUi) state.host.refreshUi();
}

void installMacroHost(KivaMacroEditorState& state, KivaMacroHost host) { state.host = std::move(host); }

void tickMacroPlayer(KivaMacroEditorState& state) {
    state.deathStopMark = false;
    refreshMacroContext(state);
    if (state.dialog == KivaMacroDialog::none) {
        playMacroStep(state);
        // Tested after the step, so a run that ended in it is not published as playing.
        if (state.player.playing) publishPlayingStep(state);
    }
    const std::uint64_t print = macroStateFingerprint(state);
    if (print != state.fingerprint) {
        state.fingerprint = print;
        macroRefreshUi(state);
    }
}

void refreshMacroContext(KivaMacroEditorState& state) {
    const std::string name = state.host.characterName ? state.host.characterName() : std::string();
    const std::filesystem::path root = state.host.rootFolder ? state.host.rootFolder() : std::filesystem::path();
    // The list is read only on a change. Both values are stored before the read, so a failed one
    // is not tried again each frame.
    if (name == state.lastCharacterName && root == state.lastRootFolder) return;
    state.lastCharacterName = name;
    state.lastRootFolder = root;
    state.dialog = KivaMacroDialog::none;
    if (!listMacroFiles(state)) {
        // Without this the previous character's macros would stay; openIndex goes with them so it
        // never points past the list.
        state.macros.clear();
        state.openIndex = -1;
    }
}

std::uint64_t macroStateFingerprint(const KivaMacroEditorState& state) {
    Fnv f;
    f.number(static_cast<std::int64_t>(state.macros.size()));
    f.number(state.openIndex);
    f.number(state.changed);
    f.number(state.recording);
    f.number(state.player.playing);
    f.number(state.player.stepIndex);
    f.number(state.replaceMode);
    for (const KivaMacro& m : state.macros) {
        f.text(m.name);
        f.number(m.passes);
        f.number(m.loop);
        f.number(m.dropMagic);
        f.number(static_cast<std::int64_t>(m.steps.size()));
    }
    // Only the open macro's steps are shown and edited; the others change
    // only by a reload of the list, which starts the fingerprint afresh.
    if (const KivaMacro* open = currentMacro(state)) {
        for (const KivaMacroStep& s : open->steps) {
            // A pending step counts in the step total above, but its fields stay out until the
            // flag is cleared.
            if (s.pending) continue;
            f.number(static_cast<std::int64_t>(s.id));
            for (const int n : {s.op, s.slot, s.std, s.x, s.y, s.hpPercent, s.repeat, s.pauseMs}) f.number(n);
            for (const std::string* t : {&s.item, &s.kind, &s.words, &s.window, &s.windowTitle, &s.targetName, &s.au})
                f.text(*t);
        }
    }
    return f.h;
}

KivaMacro* currentMacro(KivaMacroEditorState& state) { return currentOf(state); }
const KivaMacro* currentMacro(const KivaMacroEditorState& state) { return currentOf(state); }

// The open macro wins while its step table is visible; otherwise the row selected in the macro
// list, or an empty name.
std::string targetMacroName(const KivaMacroEditorState& state) {
    const KivaMacro* macro = currentMacro(state);
    if (state.host.stepTableVisible && state.host.stepTableVisible() && macro) return macro->name;
    return state.host.selectedMacroRowKey ? state.host.selectedMacroRowKey() : std::string();
}

// Row keys look like "s:42", which gives 42. A bare "s:", another prefix or a number too large for
// 64 bits returns false and leaves id untouched.
bool selectedStepId(const KivaMacroEditorState& state, std::uint64_t& id) {
    if (!state.host.selectedStepRowKey) return false;
    const std::string key = state.host.selectedStepRowKey();
    if (key.size() < 3 || key.compare(0, 2, "s:") != 0) return false;
    const char* begin = key.data() + 2;
    const char* end = key.data() + key.size();
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin) return false;
    id = value;
    return true;
}

int selectedStepIndex(const KivaMacroEditorState& state, const KivaMacro& macro) {
    std::uint64_t id = 0;
    if (!selectedStepId(state, id)) return -1;
    for (std::size_t i = 0; i < macro.steps.size(); ++i)
        if (macro.steps[i].id == id) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the steps vector, so inserting or removing steps can invalidate it.
KivaMacroStep* selectedMacroStep(KivaMacroEditorState& state) {
    KivaMacro* macro = currentMacro(state);
    if (!macro) return nullptr;
    const int index = selectedStepIndex(state, *macro);
    return index >= 0 ? &macro->steps[static_cast<std::size_t>(index)] : nullptr;
}

const KivaMacroStep* selectedMacroStep(const KivaMacroEditorState& state) {
    // The cast is sound because the mutable overload only reads the state.
    return selectedMacroStep(const_cast<KivaMacroEditorState&>(state));
}
