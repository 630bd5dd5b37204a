#include "game/macros/auto_action_commands.hpp"

#include "base/settings_files.hpp"
#include "base/text_util.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_file.hpp"
#include "game/macros/macro_recorder.hpp"
#include "net/move_requests.hpp"
#include "platform/atomic_file.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

std::string fishStartBody(const KivaAutoActionState& s) {
    return s.filterOn ? "F1:P:" + std::to_string(s.fishMask) : std::string("F1:K");
}

std::string mineStartBody(const KivaAutoActionState& s) {
    if (!s.filterOn) return "M1:K:" + std::to_string(s.mineColor);
    return "M1:P:" + std::to_string(s.mineMetalDrop) + ":" + std::to_string(s.mineColor) + ":" +
           std::to_string(s.mineSizeKeep);
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void saveOptions(KivaGame& game) {
    const KivaAutoActionContext& c = game.autoActionContext;
    if (!c.characterName.empty()) saveAutoActionFile(game, c.rootFolder, c.characterName);
}

bool optionFormsValid(std::string_view rest, int count) {
    for (int i = 0; i < count; ++i) {
        const std::size_t colon = rest.find(':');
        const std::string_view part = i + 1 < count ? rest.substr(0, colon) : rest;
        if (!allDigits(part) || part.size() > 9) return false;
        if (i + 1 < count) {
            if (colon == std::string_view::npos) return false;
            rest.remove_prefix(colon + 1);
        }
    }
    return true;
}

}  // namespace

std::int32_t expandCrystalColors(std::int32_t colors) {
    std::int32_t out = 0;
    for (int j = 0; j < 4; ++j)
        if (colors & (1 << j)) out |= 7 << (3 * j);
    return out;
}

void clampAutoActionOptions(KivaAutoActionState& s) {
    s.mineColor = std::clamp(s.mineColor, 0, 15);
    s.mineMetalDrop = std::clamp(s.mineMetalDrop, 0, 127);
    s.mineSizeKeep = std::clamp(s.mineSizeKeep, 0, 4095);
    s.fishMask = std::clamp(s.fishMask, 0, 63);
}

bool isAutoActionBody(std::string_view body) {
    if (body == "F1:K" || body == "F0" || body == "M0") return true;
    if (body.starts_with("F1:P:")) return optionFormsValid(body.substr(5), 1);
    if (body.starts_with("M1:K:")) return optionFormsValid(body.substr(5), 1);
    if (body.starts_with("M1:P:")) return optionFormsValid(body.substr(5), 3);
    return false;
}

bool sendAutoAction(KivaGame& game, KivaGameSession* session, std::string_view body) {
    if (!session || body.empty()) return false;
    const KivaWireReply reply = sendAutoActionCommand(*session, body.data(), body.size());
    if (!reply.ok) return false;
    recordAutoActionStep(game.macros, body);
    return true;
}

void toggleAutoFishing(KivaGame& game, KivaGameSession* session, int withFilter) {
    KivaAutoActionState& s = game.autoActions;
    clampAutoActionOptions(s);
    if (s.fishingOn && withFilter == s.filterOn) {
        (void)sendAutoAction(game, session, "F0");
        return;
    }
    s.filterOn = withFilter;
    (void)sendAutoAction(game, session, fishStartBody(s));
}

void toggleAutoMining(KivaGame& game, KivaGameSession* session, int withFilter) {
    KivaAutoActionState& s = game.autoActions;
    clampAutoActionOptions(s);
    if (s.miningOn && withFilter == s.filterOn) {
        (void)sendAutoAction(game, session, "M0");
        return;
    }
    s.filterOn = withFilter;
    (void)sendAutoAction(game, session, mineStartBody(s));
}

void startAutoFishing(KivaGame& game, KivaGameSession* session) {
    KivaAutoActionState& s = game.autoActions;
    clampAutoActionOptions(s);
    s.filterOn = s.fishMask != 0 ? 1 : 0;
    saveOptions(game);
    if (s.fishingOn && session) (void)sendAutoAction(game, session, fishStartBody(s));
}

void startAutoMining(KivaGame& game, KivaGameSession* session) {
    KivaAutoActionState& s = game.autoActions;
    clampAutoActionOptions(s);
    s.filterOn = (s.mineMetalDrop != 0 || s.mineSizeKeep != expandCrystalColors(s.mineColor)) ? 1 : 0;
    saveOptions(game);
    if (s.miningOn && session) (void)sendAutoAction(game, session, mineStartBody(s));
}

void setFishOption(KivaGame& game, int fishKind, int option) {
    if (fishKind < 0 || fishKind > 2 || option < 0 || option > 3) return;
    KivaAutoActionState& s = game.autoActions;
    if (!s.filterOn) s.fishMask = 0;
    s.fishMask = (s.fishMask & ~(3 << (2 * fishKind))) | (option << (2 * fishKind));
    clampAutoActionOptions(s);
    startAutoFishing(game, game.autoActionContext.session);
}

void changeMineOption(KivaGame& game, KivaGameSession* session, std::string_view name, int i) {
    KivaAutoActionState& s = game.autoActions;
    const bool metal = name == "metal" && i >= 0 && i <= 6;
    const bool color = name == "color" && i >= 0 && i <= 3;
    const bool size = name == "size" && i >= 0 && i <= 11;
    if (!metal && !color && !size) return;
    if (!s.filterOn) {
        s.mineMetalDrop = 0;
        s.mineSizeKeep = expandCrystalColors(s.mineColor);
    }
    if (metal) {
        s.mineMetalDrop ^= 1 << i;
    } else if (color) {
        if (s.mineColor & (1 << i)) {
            s.mineColor &= ~(1 << i);
            s.mineSizeKeep &= ~(7 << (3 * i));
        } else {
            s.mineColor |= 1 << i;
            s.mineSizeKeep |= 7 << (3 * i);
        }
    } else {
        const int c = i / 3;
        if ((s.mineColor & (1 << c)) && (s.mineSizeKeep & (1 << i))) {
            s.mineSizeKeep &= ~(1 << i);
            if ((s.mineSizeKeep & (7 << (3 * c))) == 0) s.mineColor &= ~(1 << c);
        } else {
            s.mineColor |= 1 << c;
            s.mineSizeKeep |= 1 << i;
        }
    }
    clampAutoActionOptions(s);
    startAutoMining(game, session);
}

void resetAutoActionState(KivaAutoActionState& s) {
    const bool wasOn = s.fishingOn || s.miningOn;
    s.fishingOn = s.miningOn = false;
    s.captureSlot = -1;
    if (wasOn && s.runningListener) s.runningListener(false);
}

std::optional<std::string> autoActionValue(const KivaAutoActionState& state, std::string_view name) {
    if (name == "Client.AutoFish") return std::string(state.fishingOn ? "1" : "0");
    if (name == "Client.AutoMine") return std::string(state.miningOn ? "1" : "0");
    return std::nullopt;
}

void loadAutoActionItemIds(KivaGame& game, const std::filesystem::path& path) {
    std::string text;
    if (!readFileToString(path, text, kSettingsFileCap)) return;
    KivaAutoActionItemIds& ids = game.autoActionContext.items;
    struct Key {
        const char* name;
        std::int32_t* id;
    };
    const std::array<Key, 14> keys = {{
        {"item_fish_small", &ids.fish[0]},
        {"item_fish_medium", &ids.fish[1]},
        {"item_fish_magic", &ids.fish[2]},
        {"item_ore_copper", &ids.ores[0]},
        {"item_ore_tin", &ids.ores[1]},
        {"item_ore_mithril", &ids.ores[2]},
        {"item_ore_silver", &ids.ores[3]},
        {"item_ore_gold", &ids.ores[4]},
        {"item_ore_iron", &ids.ores[5]},
        {"item_ore_meteorite", &ids.ores[6]},
        {"item_crystal_light_blue", &ids.crystals[0]},
        {"item_crystal_green", &ids.crystals[1]},
        {"item_crystal_red", &ids.crystals[2]},
        {"item_crystal_blue", &ids.crystals[3]},
    }};
    std::size_t at = 0;
    std::string_view line;
    while (nextTextLine(text, at, line)) {
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        if (!allDigits(value)) continue;
        std::int32_t id = 0;
        // An id past 32 bits is skipped.
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
        if (ec != std::errc() || ptr != value.data() + value.size()) continue;
        for (const Key& k : keys)
            if (key == k.name) *k.id = id;
    }
}
