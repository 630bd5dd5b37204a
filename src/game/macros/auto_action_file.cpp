#include "game/macros/auto_action_file.hpp"

#include "base/line_text.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/text_util.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/key_combo.hpp"
#include "game/core/character_file_name.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/spells/hotkey_conflict_providers.hpp"
#include "platform/atomic_file.hpp"
#include "platform/input_event.hpp"
#include "world/figures.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace {

// Four masks and four hotkeys; a longer text is no key combination.
constexpr std::uintmax_t kAutoActionFileCap = 64u * 1024u;
constexpr std::size_t kHotkeyTextLimit = 64;

struct HotkeySlot {
    std::string KivaAutoActionState::*field;
    const char* fileKey;
    const char* actionId;
    const char* captionKey;
    const char* caption;
};

const std::array<HotkeySlot, 4> kSlots = {{
    {&KivaAutoActionState::hotkeyFishPlain, "hotkey_fish_plain", "auto.fish.plain", "game.auto_fish.hotkey_plain",
     "Рыбачить"},
    {&KivaAutoActionState::hotkeyFishFilter, "hotkey_fish_filter", "auto.fish.filter", "game.auto_fish.hotkey_filter",
     "Рыбачить с фильтром"},
    {&KivaAutoActionState::hotkeyMinePlain, "hotkey_mine_plain", "auto.mine.plain", "game.auto_mine.hotkey_plain",
     "Копать"},
    {&KivaAutoActionState::hotkeyMineFilter, "hotkey_mine_filter", "auto.mine.filter", "game.auto_mine.hotkey_filter",
     "Копать с фильтром"},
}};

struct MaskKey {
    std::int32_t KivaAutoActionState::*field;
    const char* fileKey;
    std::int32_t high;
};

constexpr std::array<MaskKey, 4> kMasks = {{
    {&KivaAutoActionState::fishMask, "fish_mask", 63},
    {&KivaAutoActionState::mineMetalDrop, "mine_metal_drop", 127},
    {&KivaAutoActionState::mineColor, "mine_color", 15},
    {&KivaAutoActionState::mineSizeKeep, "mine_size_keep", 4095},
}};

void readMask(std::int32_t& field, std::int32_t high, std::string_view value) {
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // Digits past the range of long long still mean "above the range".
    if (ec == std::errc::result_out_of_range)
        v = high;
    else if (ec != std::errc())
        return;
    field = static_cast<std::int32_t>(std::clamp<long long>(v, 0, high));
}

void remember(KivaGame& game, const std::filesystem::path& root, const std::string& name) {
    game.autoActionContext.rootFolder = root;
    game.autoActionContext.characterName = name;
}

void saveIfKnown(KivaGame& game) {
    const KivaAutoActionContext& c = game.autoActionContext;
    if (!c.characterName.empty()) saveAutoActionFile(game, c.rootFolder, c.characterName);
}

sf::FloatRect logicalScreenArea() {
    const sf::Vector2u size = getLogicalSize();
    return {0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

bool matches(std::string_view combination, const KivaInputEvent& key) {
    return !combination.empty() && keyEventMatchesCombo(combination, key);
}

}  // namespace

// Named after the character without its guild, as at the login, before
// the stats added the guild to the name; a guild may come and go. A name
// with nothing before its "@" keeps its whole form.
std::filesystem::path autoActionPath(const std::filesystem::path& root, std::string_view characterName) {
    std::string name = nameWithoutGuild(std::string(characterName));
    if (name.empty()) name = characterName;
    return root / "autoaction" / (sanitizeCharacterFileName(name) + ".cfg");
}

bool readAutoActionFile(KivaGame& game, const std::filesystem::path& root, const std::string& characterName) {
    remember(game, root, characterName);
    const std::filesystem::path path = autoActionPath(root, characterName);
    std::string text;
    game.autoActionContext.fileKept = false;
    if (!readFileToString(path, text, kAutoActionFileCap)) {
        game.autoActionContext.fileKept = pathMayExist(path);
        return false;
    }
    KivaAutoActionState& s = game.autoActions;
    std::size_t at = 0;
    std::string_view line;
    while (nextTextLine(text, at, line)) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t eq = line.find('=');
        if (line.empty() || eq == std::string::npos) continue;
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        for (const MaskKey& m : kMasks)
            if (key == m.fileKey) readMask(s.*m.field, m.high, value);
        // An empty value was written for a cleared hotkey: it clears the slot.
        for (const HotkeySlot& h : kSlots)
            if (key == h.fileKey && value.size() <= kHotkeyTextLimit) s.*h.field = lineBreaksAsBlanks(value);
    }
    registerAutoActionHotkeys(game);
    return true;
}

bool writeAutoActionFile(KivaGame& game, const std::filesystem::path& root, const std::string& characterName) {
    remember(game, root, characterName);
    registerAutoActionHotkeys(game);
    if (game.autoActionContext.fileKept) return false;
    std::error_code ec;
    std::filesystem::create_directories(root / "autoaction", ec);
    if (ec) return false;
    const KivaAutoActionState& s = game.autoActions;
    std::string text;
    for (const MaskKey& m : kMasks) text += std::string(m.fileKey) + "=" + std::to_string(s.*m.field) + "\n";
    for (const HotkeySlot& h : kSlots) text += std::string(h.fileKey) + "=" + lineBreaksAsBlanks(s.*h.field) + "\n";
    return writeFileAtomic(autoActionPath(root, characterName), text);
}

void loadAutoActionFile(KivaGame& game, const std::filesystem::path& root, const std::string& characterName) {
    if (readAutoActionFile(game, root, characterName) || !game.autoActionContext.fileKept) return;
    pushNotice(game, tr("game.auto_action.file_unreadable",
                        "Файл автодобычи не прочитан; он останется как есть, изменения не сохранятся"));
}

void saveAutoActionFile(KivaGame& game, const std::filesystem::path& root, const std::string& characterName) {
    if (game.autoActionContext.fileKept) return;
    if (!writeAutoActionFile(game, root, characterName))
        pushNotice(game, tr("game.auto_action.save_failed", "Не удалось сохранить настройки автодобычи"));
}

void setAutoActionHotkey(KivaGame& game, int slot, const std::string& combination) {
    if (slot < 0 || slot > 3) return;
    game.autoActions.*kSlots[static_cast<std::size_t>(slot)].field = lineBreaksAsBlanks(combination);
    registerAutoActionHotkeys(game);
    saveIfKnown(game);
}

std::optional<std::string> autoActionHotkeyText(const KivaGame& game, int slot) {
    if (slot < 0 || slot > 3) return std::nullopt;
    return game.autoActions.*kSlots[static_cast<std::size_t>(slot)].field;
}

bool handleAutoActionHotkey(KivaGame& game, const KivaInputEvent& key, KivaGameSession* session,
                            const std::filesystem::path& root, const std::string& characterName) {
    remember(game, root, characterName);
    if (game.autoActionContext.fishDropdown.open) return true;
    if (!key.alt && !key.control) return false;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        if (!matches(game.autoActions.*kSlots[i].field, key)) continue;
        const int withFilter = static_cast<int>(i % 2);
        if (i < 2)
            toggleAutoFishing(game, session, withFilter);
        else
            toggleAutoMining(game, session, withFilter);
        return true;
    }
    return false;
}

void beginAutoActionHotkeyCapture(KivaGame& game, int slot) {
    if (slot < 0 || slot > 3) return;
    KivaAutoActionContext& c = game.autoActionContext;
    closeListBox(c.fishDropdown);
    c.fishDropdownKind = -1;
    game.autoActions.captureSlot = slot;
    const HotkeySlot& h = kSlots[static_cast<std::size_t>(slot)];
    KivaModalPromptRequest request;
    request.slot = slot;
    request.actionId = h.actionId;
    request.ownId = h.actionId;
    request.initialText = game.autoActions.*h.field;
    request.conflictsFor = [&game, actionId = std::string(h.actionId)](std::string_view combination) {
        std::vector<std::string> texts;
        for (const KivaSpellHotkeyConflict& c : autoActionConflictCallback(game, actionId)(combination))
            texts.push_back(c.text);
        return texts;
    };
    openModalPrompt(c.prompt, request);
}

bool isAutoActionPromptOpen(const KivaGame& game) { return game.autoActionContext.prompt.open; }

void closeAutoActionHotkeyCapture(KivaGame& game) {
    closeModalPrompt(game.autoActionContext.prompt);
    game.autoActions.captureSlot = -1;
}

bool applyAutoActionHotkeyCapture(KivaGame& game, const KivaInputEvent& event) {
    KivaModalPrompt& prompt = game.autoActionContext.prompt;
    if (!prompt.open) return false;
    (void)handleAssignHotkeyModalEvent(prompt, event, logicalScreenArea());
    if (!prompt.open) {
        game.autoActions.captureSlot = -1;
        return true;
    }
    if (!prompt.accepted && !prompt.cleared) return true;
    const std::string combination = prompt.cleared ? std::string() : prompt.input;
    const int slot = prompt.request.slot;
    if (!combination.empty() && game.autoActionContext.captureHook) game.autoActionContext.captureHook(combination);
    if (slot >= 0 && slot <= 3)
        clearExternalHotkeyConflicts(game.controls.registry, combination,
                                     kSlots[static_cast<std::size_t>(slot)].actionId);
    setAutoActionHotkey(game, slot, combination);
    closeAutoActionHotkeyCapture(game);
    return true;
}

void drawAutoActionHotkeyPrompt(KivaGame& game, sf::RenderTarget& target, const sf::FloatRect& area,
                                const KivaDrawTextFn& drawText) {
    if (game.autoActionContext.prompt.open)
        showAssignHotkeyModal(game.controls, game.autoActionContext.prompt, target, area, drawText);
}

void registerAutoActionHotkeys(KivaGame& game) {
    KivaAutoActionContext& c = game.autoActionContext;
    // The auto actions' hotkeys live in the controls' registry, so a binding
    // elsewhere can take their combination away.
    if (!c.registryListenerAdded) {
        c.registryListenerAdded = true;
        addExternalHotkeyListener(game.controls.registry, [&game](const std::string& actionId) {
            clearAutoActionHotkeyByAction(game, actionId);
        });
    }
    // The controls table reads and sets them through their entries.
    for (int slot = 0; slot < 4; ++slot) {
        const HotkeySlot& h = kSlots[static_cast<std::size_t>(slot)];
        registerExternalHotkey(
            game.controls.registry, h.actionId, tr(h.captionKey, h.caption), game.autoActions.*h.field,
            [&game, slot](const std::string& combination) { setAutoActionHotkey(game, slot, combination); });
    }
}

void clearAutoActionHotkeyByAction(KivaGame& game, std::string_view actionId) {
    for (const HotkeySlot& h : kSlots)
        if (actionId == h.actionId) {
            game.autoActions.*h.field = std::string();
            saveIfKnown(game);
            return;
        }
}

void setAutoActionCaptureHook(KivaGame& game, std::function<void(std::string_view)> hook) {
    game.autoActionContext.captureHook = std::move(hook);
}
