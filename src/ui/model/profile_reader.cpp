/*
 * Builds a KivaUiProfile from the text of a .ui file in two passes. The first walks the lines,
 * tracks which window, zone and enum state are open, and hands each key line to the innermost of
 * them. The second, normaliseProfile, sorts, clamps and fills in what the text left out, and
 * finally moves zones into their tab pages. The file entry point drops a broken last line and
 * works on a local profile, so the caller's one changes only on success.
 */
#include "ui/model/profile_reader.hpp"

#include "base/text_util.hpp"
#include "platform/atomic_file.hpp"
#include "ui/model/button_enum_options.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/model/tab_attrs.hpp"
#include "ui/model/window_fields.hpp"
#include "ui/model/zone_fields.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"
#include "platform/text_trim.hpp"
#include "platform/utf8.hpp"

#include <algorithm>
#include <iostream>
#include <system_error>

namespace fs = std::filesystem;

bool parseZoneKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& z) {
    return readFieldKey(zoneFieldTable(), key, value, z);
}

bool parseWindowKey(std::string_view key, std::string_view value, KivaUiWindowDefinition& w) {
    return readFieldKey(windowFieldTable(), key, value, w);
}

void ensureButtonEnumDefaults(KivaUiZoneDefinition& z) {
    if (!zoneKindHas(z.kind, KivaUiZoneKindTrait::enumStates)) return;
    z.interactive = true;
    auto addDefault = [](KivaUiClickList& list, KivaUiMouseButton mouse, bool ctrl) {
        // A list that already holds a binding is left alone, so a profile that binds one of the
        // three lists still gets the defaults of the other two, and a second call adds nothing.
        if (!list.empty()) return;
        KivaUiClickBinding b;
        b.mouse = mouse;
        b.ctrl = ctrl;
        b.click_sound = true;
        list.push_back(b);
    };
    addDefault(z.enum_next, KivaUiMouseButton::left, false);
    addDefault(z.enum_prev, KivaUiMouseButton::right, false);
    addDefault(z.enum_open, KivaUiMouseButton::left, true);
    // States given by the profile are kept as they are, except for ui_scale, whose options are
    // synced on each call.
    if (!z.entity_id.empty() && (z.enum_states.empty() || z.entity_id == "ui_scale")) syncButtonEnumOptions(z);
}

namespace {

// The "[zone]" lines of `text` before its first line `stop`.
std::size_t zoneLinesBefore(std::string_view text, std::string_view stop) {
    std::size_t n = 0;
    std::size_t at = 0;
    std::string_view raw;
    while (nextTextLine(text, at, raw)) {
        const std::string_view line = trimmedView(raw);
        if (line == stop) break;
        if (line == "[zone]") ++n;
    }
    return n;
}

// A last line without its line end stands whole when it is a line of the
// format (blank, a comment, a section closed, a key with "=") and does not
// end inside a letter.
bool wholeLastLine(std::string_view raw) {
    if (utf8EndsInsideLetter(raw)) return false;
    const std::string_view line = trimmedView(raw);
    // The empty case is tested first because front() and back() need a character. "[zon" and
    // "opac" count as broken, "[zone]" and "opac=" as whole.
    if (line.empty() || line.front() == '#' || line.find('=') != std::string_view::npos) return true;
    return line.front() == '[' && line.back() == ']';
}

void normaliseProfile(KivaUiProfile& profile) {
    // Sorted stably, so equal orders keep their file order and a written
    // profile reads back in the same order.
    std::stable_sort(
        profile.windows.begin(), profile.windows.end(),
        [](const KivaUiWindowDefinition& a, const KivaUiWindowDefinition& b) { return a.order < b.order; });
    for (auto& w : profile.windows) {
        // While holes_window_set is false the value follows the graphic: a window with one gets
        // holes_window, a window without does not.
        if (!w.holes_window_set) w.holes_window = !w.graphic.empty();
        w.opacity = std::clamp(w.opacity, 0, 255);
        w.graphic_opacity = std::clamp(w.graphic_opacity, 0, 255);
        // Zones are large records: sorted only when out of order.
        const auto byOrder = [](const KivaUiZoneDefinition& a, const KivaUiZoneDefinition& b) {
            return a.order < b.order;
        };
        if (!std::is_sorted(w.zones.begin(), w.zones.end(), byOrder))
            std::stable_sort(w.zones.begin(), w.zones.end(), byOrder);
        // Follows the sort, so that it meets the zones in their final sequence.
        renumberZoneOrder(w);
        for (auto& z : w.zones) {
            assignIfEmpty(z.display_name_texts.ru, z.display_name);
            assignIfEmpty(z.label_texts.ru, z.label);
            seedToggleStatesFromBase(z);
            assignIfEmpty(z.on.style.label_texts.ru, z.on.style.label);
            assignIfEmpty(z.off.style.label_texts.ru, z.off.style.label);
            if (zoneKindHas(z.kind, KivaUiZoneKindTrait::enumStates)) {
                ensureButtonEnumDefaults(z);
                // Filled after the defaults, because syncButtonEnumOptions may have changed the
                // list of states.
                for (auto& s : z.enum_states) assignIfEmpty(s.style.label_texts.ru, s.style.label);
            }
            applyProgressBarDefaults(z);
            // Comes before the bag grid test below, which looks at z.clicks alone and would miss a
            // binding that still sat in a state's list.
            foldStateClickListsIntoGeneral(z);
            if (zoneKindHas(z.kind, KivaUiZoneKindTrait::bagGrid) && !z.interactive) {
                for (const auto& b : z.clicks)
                    if (clickBindingHasContent(b)) {
                        z.interactive = true;
                        break;
                    }
            }
        }
    }
    applyDepotTabBindingsToProfile(profile);
    for (auto& w : profile.windows) assignIfEmpty(w.display_name_texts.ru, w.display_name);
    for (auto& w : profile.windows) {
        for (auto& z : w.zones) {
            // A toggle with a bound key keeps it. An unbound one is tied to spell_float_edit when
            // a click of either state sends that command; the prefix test also accepts text after
            // the command name.
            if (z.archived || !zoneKindHas(z.kind, KivaUiZoneKindTrait::toggleStates) || !z.entity_id.empty()) continue;
            bool found = false;
            for (const KivaUiClickList* list : {&z.off.clicks, &z.on.clicks}) {
                for (const auto& b : *list) {
                    if (b.act.client_cmd.starts_with("game:spell_float_edit_toggle")) {
                        found = true;
                        break;
                    }
                }
                if (found) break;
            }
            if (found) {
                z.entity_id = "spell_float_edit";
                z.save_state = true;
            }
        }
    }
    // The size tells whether the call added a window. The fill below touches only back(), so it
    // relies on the new window standing last.
    const std::size_t windowsBefore = profile.windows.size();
    ensureSpellPanelSettingsWindow(profile);
    // An appended window's zones get the same fill as read zones, so that a
    // written and re-read profile does not change again.
    if (profile.windows.size() > windowsBefore)
        for (auto& z : profile.windows.back().zones) {
            assignIfEmpty(z.display_name_texts.ru, z.display_name);
            assignIfEmpty(z.label_texts.ru, z.label);
            if (z.font_id.empty()) z.font_id = "default";
        }
    // Has to stay last: the loops above walk only the zones at window level, and a zone already
    // moved into a tab page would miss their defaults.
    nestTabPageZones(profile);
}

}  // namespace

std::size_t readInterfaceProfileText(std::string_view text, KivaUiProfile& profile) {
    profile = KivaUiProfile{};
    bool header = false;
    // These pointers aim into vectors that grow only when another section opens. That section's
    // line sets the pointers anew, so none is used after its vector has moved.
    KivaUiWindowDefinition* window = nullptr;
    KivaUiZoneDefinition* zone = nullptr;
    KivaUiEnumState* enumState = nullptr;
    // Set by a section refused for a cap: its key lines are skipped.
    bool refused = false;
    std::size_t zoneTotal = 0, enumStateTotal = 0, tabPageTotal = 0;
    bool reported[4] = {};
    // `what` is the cap that was hit: 0 windows, 1 zones, 2 enum states. Each is reported once,
    // however many sections it turns away. Slot 3 belongs to the tab pages, which are trimmed
    // without setting `refused`.
    auto refuse = [&](int what, const std::string& message) {
        refused = true;
        if (reported[what]) return;
        reported[what] = true;
        std::cerr << "interface profile: " << message << '\n';
    };

    std::size_t start = 0;
    std::string_view line;
    while (nextTextLine(text, start, line)) {
        while (!line.empty() && isUiSpace(line.front())) line.remove_prefix(1);
        while (!line.empty() && isUiSpace(line.back())) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line == "[profile]") {
            header = true;
            refused = false;
            window = nullptr;
            zone = nullptr;
            enumState = nullptr;
            profile.header.has_profile_section = true;
            continue;
        }
        if (line == "[window]") {
            header = false;
            window = nullptr;
            zone = nullptr;
            enumState = nullptr;
            if (profile.windows.size() >= kMaxProfileWindows) {
                refuse(0, "more than " + std::to_string(kMaxProfileWindows) + " windows; the rest are skipped");
                continue;
            }
            refused = false;
            profile.windows.emplace_back();
            window = &profile.windows.back();
            // Zones are large records: room for the window's zones at once.
            window->zones.reserve(
                std::min(zoneLinesBefore(text.substr(std::min(start, text.size())), "[window]"), kMaxWindowZones));
            continue;
        }
        if (line == "[zone]") {
            // Without an open window the line changes nothing. After a refused window `refused`
            // therefore stays true, and the keys of its zones are skipped along with its own.
            if (window) {
                zone = nullptr;
                enumState = nullptr;
                if (window->zones.size() >= kMaxWindowZones || zoneTotal >= kMaxProfileZones) {
                    refuse(1, "more than " + std::to_string(kMaxWindowZones) + " zones in a window or " +
                                  std::to_string(kMaxProfileZones) + " in all; the rest are skipped");
                    continue;
                }
                refused = false;
                ++zoneTotal;
                window->zones.emplace_back();
                zone = &window->zones.back();
            }
            continue;
        }
        if (line == "[enum_state]") {
            if (zone) {
                enumState = nullptr;
                if (zone->enum_states.size() >= kMaxZoneEnumStates || enumStateTotal >= kMaxProfileEnumStates) {
                    refuse(2, "more than " + std::to_string(kMaxZoneEnumStates) + " enum states in a zone or " +
                                  std::to_string(kMaxProfileEnumStates) + " in all; the rest are skipped");
                    continue;
                }
                refused = false;
                ++enumStateTotal;
                zone->enum_states.emplace_back();
                enumState = &zone->enum_states.back();
            }
            continue;
        }
        // When a window's zone number 4097 is refused, the window is still open, and without this
        // test the zone's keys would be read as window keys. A refused enum state would likewise
        // write into its zone.
        if (refused) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // Split at the first '=', so the value may hold more of them: "Label = a=b" gives the key
        // "label" and the value "a=b".
        const std::string key = toLowerCopy(trimmedView(line.substr(0, eq)));
        const std::string_view value = trimmedView(line.substr(eq + 1));
        // A title counts only before the first section: after [profile] the header takes the keys
        // until a [window] line, and from then on they go to the window or what is open inside it.
        if (header && !window) {
            parseProfileHeaderKey(profile.header, key, value);
        } else if (key == "title" && !window && !zone) {
            profile.title = unescapeUiText(value);
        } else if (enumState) {
            parseEnumStateKey(key, value, *enumState);
        } else if (zone) {
            // A key such as tab_count can add pages, so the growth is measured around the call.
            // With room for 3 more pages and a key that adds 5, the total is 2 over and the last 2
            // are removed again.
            const std::size_t pagesBefore = zone->tab_pages.size();
            parseZoneKey(key, value, *zone);
            if (zone->tab_pages.size() > pagesBefore) {
                // One key adds at most kMaxTabPages pages; give back what passes the total.
                tabPageTotal += zone->tab_pages.size() - pagesBefore;
                if (tabPageTotal > static_cast<std::size_t>(kMaxProfileTabPages)) {
                    zone->tab_pages.resize(zone->tab_pages.size() - (tabPageTotal - kMaxProfileTabPages));
                    tabPageTotal = kMaxProfileTabPages;
                    if (!reported[3]) {
                        reported[3] = true;
                        std::cerr << "interface profile: more than " << kMaxProfileTabPages
                                  << " tab pages; the rest are skipped\n";
                    }
                }
            }
        } else if (window) {
            parseWindowKey(key, value, *window);
        }
    }
    // Taken before normaliseProfile, which can append a window of its own; counted later, a text
    // without windows could pass as holding one.
    const std::size_t windowsRead = profile.windows.size();
    normaliseProfile(profile);
    return windowsRead;
}

bool readInterfaceProfile(const fs::path& path, KivaUiProfile& profile, std::string* why, bool* cutShort,
                          std::string* textRead) {
    const auto refuse = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (path.empty()) return refuse("no file name");
    std::error_code ec;
    // An error in this test counts as "not a folder", and the read below then decides.
    if (fs::is_directory(path, ec)) return refuse("a folder stands where the file should be");
    std::string text;
    std::string reason;
    if (!readFileToString(path, text, kMaxProfileFileBytes, why ? &reason : nullptr)) return refuse(reason);
    if (text.empty()) return refuse("the file is empty");
    // Many editors save without a last line end: such a line is read when it
    // is whole. A broken one (the file cut off by a full disk or a copy) is
    // left out, so that nothing half is shown or written back.
    const std::size_t lastEnd = text.rfind('\n');
    // In "a=1\nb" the last newline is at 3, so the last line starts at 4; "b" is not whole and the
    // text shrinks to "a=1\n". A text that ends in a newline has an empty last line, which counts
    // as whole.
    const std::size_t lastStart = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    const bool cut = !wholeLastLine(std::string_view(text).substr(lastStart));
    if (cut) text.resize(lastStart);
    KivaUiProfile read;
    // Read alone, a file without windows would start the game with no interface at all.
    if (readInterfaceProfileText(text, read) == 0) return refuse("the file holds no window");
    // The caller's values are set only from here on, so after a refusal the profile, the flag and
    // the text are as they were.
    profile = std::move(read);
    if (cutShort) *cutShort = cut;
    if (textRead) *textRead = std::move(text);
    return true;
}

fs::path interfaceProfileDir(const fs::path& root) { return root / "tga" / "menuimg" / "interface"; }

fs::path interfaceProfilePath(const fs::path& root, std::string_view name) {
    if (!isSafeFileStem(name)) return {};
    return interfaceProfileDir(root) / (std::string(name) + ".ui");
}

std::vector<std::string> listInterfaceProfiles(const fs::path& root) {
    std::vector<std::string> names;
    const fs::path dir = interfaceProfileDir(root);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    // With an error code a folder that cannot be opened or a failed step does not throw; the loop
    // ends and the names found so far are returned.
    fs::directory_iterator it(dir, ec), endIt;
    for (; !ec && it != endIt; it.increment(ec)) {
        // Each entry has its own code: with `ec`, one entry that cannot be examined would end the
        // whole listing.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const fs::path& p = it->path();
        // Compared byte for byte: "a.b.ui" is listed as "a.b", while "main.UI" is not listed, nor
        // is a file named just ".ui", which has no extension.
        if (p.extension().string() != ".ui") continue;
        names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
