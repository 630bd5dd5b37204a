/*
 * Reads and writes the tab_ keys of a zone through one field table, and converts between the two
 * forms of a tab page's zones. In memory such a zone sits in a page of its host; in the text it is
 * a plain zone that names host and page. collectTabPageZones flattens for the writer, and
 * nestTabPageZones nests again after reading. Both go by the host's system_name and the page
 * index.
 */
#include "ui/model/tab_attrs.hpp"

#include "ui/model/profile_values.hpp"
#include "ui/model/zone_fields.hpp"
#include "ui/model/zone_kind_traits.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Integer as the tab keys read it; `fallback` without digits or out of range.
int tabInt(std::string_view value, int fallback) {
    int v = 0;
    return readLeadingInt(value, v) ? v : fallback;
}

// Grows and never shrinks, so a small tab_count after the page keys drops no page. A count at or
// below the present size, zero included, changes nothing.
void growPages(KivaUiZoneDefinition& zone, int count) {
    if (count > kMaxTabPages) count = kMaxTabPages;
    if (static_cast<int>(zone.tab_pages.size()) < count) zone.tab_pages.resize(static_cast<std::size_t>(count));
}

}  // namespace

// These are the words readTabStyle compares with, and its fallback is "buttons" too. A new style
// needs an entry in both, or it is written as buttons and lost on the next read.
const char* tabStyleName(KivaUiTabStyle style) {
    switch (style) {
        case KivaUiTabStyle::folder:
            return "folder";
        case KivaUiTabStyle::underline:
            return "underline";
        case KivaUiTabStyle::segments:
            return "segments";
        case KivaUiTabStyle::pills:
            return "pills";
        case KivaUiTabStyle::trapezoid:
            return "trapezoid";
        default:
            return "buttons";
    }
}

const char* tabPlacementName(KivaUiTabPlacement placement) {
    switch (placement) {
        case KivaUiTabPlacement::bottom:
            return "bottom";
        case KivaUiTabPlacement::left:
            return "left";
        case KivaUiTabPlacement::right:
            return "right";
        default:
            return "top";
    }
}

// Pairs with the fit branch of readTabPage, where an unknown word also becomes proportional.
const char* tabPageFitKeyword(KivaUiTabPageFit fit) {
    switch (fit) {
        case KivaUiTabPageFit::stretch:
            return "stretch";
        case KivaUiTabPageFit::window:
            return "window";
        case KivaUiTabPageFit::native:
            return "native";
        case KivaUiTabPageFit::native_full:
            return "native_full";
        default:
            return "proportional";
    }
}

namespace {

using Z = KivaUiZoneDefinition;
using Row = KivaUiZoneField;
using Ctx = KivaUiWriteContext;
using T = KivaUiFieldType;

// Only a zone in a tab page names its host and page.
bool hosted(const Row&, const Z& z) { return !z.tab_host.empty(); }
bool readTabIndex(const Row&, std::string_view, std::string_view value, Z& z) {
    // -1 stands for no page: nestTabPageZones keeps a zone with a negative index at window level.
    z.tab_index = tabInt(value, -1);
    return true;
}

// A trapezoid strip always lies on top.
bool readTabPlacement(const Row&, std::string_view, std::string_view value, Z& z) {
    // True although nothing is stored, so that the key counts as taken. Together with the reset in
    // readTabStyle this makes the order of the two keys irrelevant: a trapezoid ends on top either
    // way.
    if (z.tab_style == KivaUiTabStyle::trapezoid) return true;
    z.tab_placement = value == "bottom"  ? KivaUiTabPlacement::bottom
                      : value == "left"  ? KivaUiTabPlacement::left
                      : value == "right" ? KivaUiTabPlacement::right
                                         : KivaUiTabPlacement::top;
    return true;
}
void writeTabPlacement(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    // Asks the style again, because code that sets the fields directly can leave another placement
    // beside a trapezoid.
    out << row.key << '=' << (z.tab_style == KivaUiTabStyle::trapezoid ? "top" : tabPlacementName(z.tab_placement))
        << '\n';
}
bool readTabStyle(const Row&, std::string_view, std::string_view value, Z& z) {
    z.tab_style = value == "folder"      ? KivaUiTabStyle::folder
                  : value == "underline" ? KivaUiTabStyle::underline
                  : value == "segments"  ? KivaUiTabStyle::segments
                  : value == "pills"     ? KivaUiTabStyle::pills
                  : value == "trapezoid" ? KivaUiTabStyle::trapezoid
                                         : KivaUiTabStyle::buttons;
    if (z.tab_style == KivaUiTabStyle::trapezoid) z.tab_placement = KivaUiTabPlacement::top;
    return true;
}
void writeTabStyle(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << tabStyleName(z.tab_style) << '\n';
}

bool readTabLines(const Row&, std::string_view, std::string_view value, Z& z) {
    const int v = tabInt(value, 1);
    // No number, 0 and negative values all give one line; "3" gives 3, and large values stop at
    // kUiNumberMax.
    z.tab_lines = v < 2 ? 1 : std::min(v, kUiNumberMax);
    return true;
}
void writeTabLines(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << (z.tab_lines < 2 ? 1 : z.tab_lines) << '\n';
}

// Without a number the size stays; then within `low` and the common bound.
bool readTabSize(const Row& row, std::string_view, std::string_view value, Z& z) {
    float& field = fieldMember<float>(row, z);
    float v = field;
    // The result can be ignored, as v still holds the old size after a failure. The clamp applies
    // in both cases: with a low of 4, "2" becomes 4.
    readLeadingFloat(value, v);
    field = clampUiReal(v, row.low, kUiNumberMax);
    return true;
}

bool readTabCount(const Row&, std::string_view, std::string_view value, Z& z) {
    const int v = tabInt(value, 0);
    growPages(z, v < 1 ? 0 : v);
    return true;
}
void writeTabCount(const Row& row, std::ostream& out, const Z& z, const Ctx&) {
    out << row.key << '=' << z.tab_pages.size() << '\n';
}

// Page keys tab_<n>_<field>. A page number in range grows the page list even
// when the field is unknown.
bool readTabPage(const Row&, std::string_view key, std::string_view value, Z& z) {
    // Expects a key that starts with "tab_". For "tab_12_fit" the rest is "12_fit", the underscore
    // stands at 2, the page is 12 and the field is "fit".
    const std::string_view rest = key.substr(4);
    const std::size_t us = rest.find('_');
    if (key.size() < 6 || us == std::string_view::npos) return false;
    const int n = tabInt(rest.substr(0, us), -1);
    if (n < 0 || n >= kMaxTabPages) return false;
    // Pages may come in any order: if page 5 is named first, pages 0 to 5 are made. The reference
    // below is taken after the growth, which may move the pages.
    growPages(z, n + 1);
    KivaUiTabPage& page = z.tab_pages[static_cast<std::size_t>(n)];
    const std::string_view field = rest.substr(us + 1);
    if (field == "inline") {
        page.inline_page = parseUiBool(value);
        return true;
    }
    if (field == "hide_graphic") {
        page.hide_graphic = parseUiBool(value);
        return true;
    }
    if (field == "hide_close") {
        page.hide_close = parseUiBool(value);
        return true;
    }
    if (field == "window") {
        page.window = unescapeUiText(value);
        return true;
    }
    if (field == "fit") {
        page.fit = value == "stretch"       ? KivaUiTabPageFit::stretch
                   : value == "window"      ? KivaUiTabPageFit::window
                   : value == "native"      ? KivaUiTabPageFit::native
                   : value == "native_full" ? KivaUiTabPageFit::native_full
                                            : KivaUiTabPageFit::proportional;
        return true;
    }
    // "title_en" passes "_en" on. A bare "title" leaves an empty suffix, which
    // readLocalizedCompanion rejects.
    return field.starts_with("title") && readLocalizedCompanion(field.substr(5), value, page.title);
}
void writeTabPages(const Row&, std::ostream& out, const Z& z, const Ctx&) {
    // Defaults are written too. The zones of a page do not appear here; they go out as [zone]
    // sections of their own, by way of collectTabPageZones.
    for (std::size_t i = 0; i < z.tab_pages.size(); ++i) {
        const KivaUiTabPage& p = z.tab_pages[i];
        const std::string base = "tab_" + std::to_string(i) + "_";
        out << base << "inline=" << (p.inline_page ? 1 : 0) << '\n';
        out << base << "window=" << escapeUiText(p.window) << '\n';
        out << base << "fit=" << tabPageFitKeyword(p.fit) << '\n';
        out << base << "hide_graphic=" << (p.hide_graphic ? 1 : 0) << '\n';
        out << base << "hide_close=" << (p.hide_close ? 1 : 0) << '\n';
        writeLocalizedText(out, base + "title", p.title);
    }
}

const KivaUiFieldTable<Z>& tabFieldTable() {
    // Built on the first call and shared from then on, so it does not depend on the order in which
    // globals are set up.
    static const KivaUiFieldTable<Z> table = makeFieldTable(tabFields());
    return table;
}

}  // namespace

std::vector<KivaUiZoneField> tabFields() {
    // Rows with `host` apply to zones of kind tabs. tab_host and tab_index go without it, since a
    // zone of another kind can lie in a page; `hosted` decides when those two are written.
    constexpr auto host = &isZoneKind<KivaUiZoneKind::tabs>;
    return {
        textField("tab_host", &Z::tab_host, {.written = &hosted, .label = "Tab host"}),
        intField("tab_index", &Z::tab_index, {.read = &readTabIndex, .written = &hosted, .label = "Tab page"}),
        customField<Z>("tab_style", T::choice, {.read = &readTabStyle, .write = &writeTabStyle, .applies = host}),
        customField<Z>("tab_placement", T::choice,
                       {.read = &readTabPlacement, .write = &writeTabPlacement, .applies = host}),
        flagField("tab_rotate", &Z::tab_rotate, {.applies = host}),
        intField("tab_lines", &Z::tab_lines, {.read = &readTabLines, .write = &writeTabLines, .applies = host}),
        realField("tab_w", &Z::tab_w, {.read = &readTabSize, .applies = host, .label = "Tab width", .low = 4}),
        realField("tab_h", &Z::tab_h, {.read = &readTabSize, .applies = host, .label = "Tab height", .low = 4}),
        realField("tab_gap", &Z::tab_gap, {.read = &readTabSize, .applies = host}),
        flagField("tab_auto_width", &Z::tab_auto_width, {.applies = host}),
        flagField("tab_separator", &Z::tab_separator, {.applies = host}),
        textField("tab_graphic", &Z::tab_graphic, {.applies = host}),
        textField("tab_hover_graphic", &Z::tab_hover_graphic, {.applies = host}),
        textField("tab_active_graphic", &Z::tab_active_graphic, {.applies = host}),
        textField("tab_content_graphic", &Z::tab_content_graphic, {.applies = host}),
        colorField("tab_active_bg", &Z::tab_active_bg, {.applies = host}),
        colorField("tab_active_text", &Z::tab_active_text, {.applies = host}),
        customField<Z>("tab_count", T::integer, {.read = &readTabCount, .write = &writeTabCount, .applies = host}),
        customField<Z>("tab_", T::group,
                       {.read = &readTabPage, .write = &writeTabPages, .applies = host, .label = "Tab pages"}, true),
    };
}

bool tabAttrs_ReadKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& z) {
    return readFieldKey(tabFieldTable(), key, value, z);
}

void tabAttrs_Write(std::ostream& out, const KivaUiZoneDefinition& z) { writeFields(tabFieldTable(), out, z); }

std::vector<KivaUiZoneDefinition> collectTabPageZones(const KivaUiWindowDefinition& window) {
    std::vector<KivaUiZoneDefinition> out;
    // Points into `window`, which does not change here; pointers into `out` would dangle once it
    // grows.
    std::vector<const KivaUiZoneDefinition*> hosts;
    for (const auto& z : window.zones) {
        out.push_back(z);
        if (zoneKindHas(z.kind, KivaUiZoneKindTrait::tabHost)) hosts.push_back(&z);
    }
    // Runs by index because the body appends to `hosts`: hosts found inside pages are worked off
    // after those of the window, to any depth.
    for (std::size_t h = 0; h < hosts.size(); ++h) {
        const KivaUiZoneDefinition& host = *hosts[h];
        for (std::size_t p = 0; p < host.tab_pages.size(); ++p)
            for (const auto& pz : host.tab_pages[p].zones) {
                KivaUiZoneDefinition& copy = out.emplace_back(pz);
                // A host inside a page goes out at window level, without host and page, and is
                // queued for its own pages. Another zone takes the name and page of its host: one
                // in page 1 of "strip" leaves with tab_host "strip" and tab_index 1.
                if (zoneKindHas(pz.kind, KivaUiZoneKindTrait::tabHost)) {
                    copy.tab_host.clear();
                    copy.tab_index = -1;
                    hosts.push_back(&pz);
                } else {
                    copy.tab_host = host.system_name;
                    copy.tab_index = static_cast<int>(p);
                    copy.tab_pages.clear();
                }
            }
    }
    return out;
}

void nestTabPageZones(KivaUiProfile& profile) {
    // Pages the file already gave its hosts count against the profile total.
    std::size_t pages = 0;
    // Counted over all windows before anything moves, so the pages of a later window already weigh
    // on the first.
    for (const auto& window : profile.windows)
        for (const auto& z : window.zones) pages += z.tab_pages.size();
    for (auto& window : profile.windows) {
        if (std::none_of(window.zones.begin(), window.zones.end(),
                         [](const KivaUiZoneDefinition& z) { return !z.tab_host.empty(); }))
            continue;  // nothing to move
        // Zones are large records: room for all at once, not a move per growth.
        std::vector<KivaUiZoneDefinition> top;
        std::vector<KivaUiZoneDefinition> hosted;
        top.reserve(window.zones.size());
        for (auto& z : window.zones) {
            if (z.tab_host.empty())
                top.push_back(std::move(z));
            else
                hosted.push_back(std::move(z));
        }
        // The first window-level host of each name; zones put back at window
        // level are never hosts (a hosted zone of kind tabs is one, though).
        std::unordered_map<std::string, std::size_t> hosts;
        // Stores an index, not a pointer, as `top` is still appended to below. try_emplace leaves
        // the first zone of a name in place.
        auto noteHost = [&](std::size_t i) {
            if (zoneKindHas(top[i].kind, KivaUiZoneKindTrait::tabHost)) hosts.try_emplace(top[i].system_name, i);
        };
        for (std::size_t i = 0; i < top.size(); ++i) noteHost(i);
        for (auto& z : hosted) {
            KivaUiZoneDefinition* host = nullptr;
            if (const auto it = hosts.find(z.tab_host); it != hosts.end()) host = &top[it->second];
            const int index = z.tab_index;
            // Cleared after the lookup and for both outcomes. Inside a page the position itself
            // says where the zone belongs, and at window level a leftover host name would make it
            // be written as hosted.
            z.tab_host.clear();
            z.tab_index = -1;
            // A host with 2 pages and a zone for index 4 gives 5, so 3 new pages count against the
            // total; a page that exists costs nothing. With a host and an index of 0 or more, the
            // value is never below the present size, so the subtractions cannot wrap.
            const std::size_t grown =
                host && index >= 0 ? std::max(host->tab_pages.size(), static_cast<std::size_t>(index) + 1) : 0;
            const bool fits = host && index >= 0 && index < kMaxTabPages &&
                              pages + (grown - host->tab_pages.size()) <= static_cast<std::size_t>(kMaxProfileTabPages);
            if (fits) {
                pages += grown - host->tab_pages.size();
                // The index was checked against kMaxTabPages above, so the cap in growPages does
                // not bite and the page exists on the next line.
                growPages(*host, index + 1);
                host->tab_pages[static_cast<std::size_t>(index)].zones.push_back(std::move(z));
            } else {
                // No zone is dropped: one whose host is missing, or whose page is out of range or
                // over the total, goes to the end of the window's own zones. If it is a tab host,
                // later entries of `hosted` can still find it.
                top.push_back(std::move(z));
                noteHost(top.size() - 1);
            }
        }
        window.zones = std::move(top);
    }
}
