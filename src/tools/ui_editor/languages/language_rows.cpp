/*
 * Builds the rows and the tree that the language editor shows in its two modes: keys gathered from
 * the selected .lang files, or the translatable texts of the profile's windows and zones.
 * Rebuilding the rows makes the lists of visible indices stale, so refilterRows has to follow; it
 * works them out from the filter text and the selected node. Interface rows hold names and index
 * hints instead of pointers, and the target is looked up at each use, so a row can outlive a
 * profile reload.
 */
#include "base/localisation.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "ui/runtime/runtime.hpp"

#include <algorithm>

namespace {

// The index of the item named `name`: at `hint` when it still stands there,
// else the first of that name; -1 when none has it.
template <class Item>
int namedIndex(const std::vector<Item>& items, int hint, const std::string& name) {
    // Trying the hint first saves a search, and where two items share a name it keeps the row on
    // its own item instead of the first one.
    if (hint >= 0 && hint < static_cast<int>(items.size()) && items[static_cast<std::size_t>(hint)].system_name == name)
        return hint;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].system_name == name) return static_cast<int>(i);
    return -1;
}

// The window and zone the row names, never another that took their place.
KivaUiWindowDefinition* rowWindow(const KivaUiLanguageEditor& editor, const KivaUiInterfaceLangRow& row,
                                  KivaUiZoneDefinition** zone) {
    *zone = nullptr;
    if (!editor.runtime) return nullptr;
    auto& windows = editor.runtime->profile.windows;
    const int w = namedIndex(windows, row.windowIndex, row.windowName);
    if (w < 0) return nullptr;
    KivaUiWindowDefinition& window = windows[static_cast<std::size_t>(w)];
    // A negative zoneIndex marks a row of the window itself, so a window returned with a null zone
    // is a valid result. A zone that is gone fails the whole lookup instead, so that its row
    // cannot fall back to the window's text.
    if (row.zoneIndex < 0) return &window;
    const int z = namedIndex(window.zones, row.zoneIndex, row.zoneName);
    if (z < 0) return nullptr;
    *zone = &window.zones[static_cast<std::size_t>(z)];
    return &window;
}

// Gives the texts a row edits, or null when the index is out of range, the target is gone or the
// field is unknown. The field names must match those that buildInterfaceRows writes. The editor is
// const, yet the result can be written through, because the profile is reached by the runtime
// pointer. It points into the live profile, so use it at once and do not keep it.
KivaLocalizedText* interfaceTexts(const KivaUiLanguageEditor& editor, int rowIndex) {
    if (rowIndex < 0 || rowIndex >= static_cast<int>(editor.interfaceRows.size())) return nullptr;
    const KivaUiInterfaceLangRow& row = editor.interfaceRows[static_cast<std::size_t>(rowIndex)];
    KivaUiZoneDefinition* found = nullptr;
    KivaUiWindowDefinition* window = rowWindow(editor, row, &found);
    if (!window) return nullptr;
    if (row.zoneIndex < 0) return row.field == "display_name" ? &window->display_name_texts : nullptr;
    KivaUiZoneDefinition& zone = *found;
    if (row.field == "display_name") return &zone.display_name_texts;
    if (row.field == "label") return &zone.label_texts;
    if (row.field == "team_leader_prefix") return &zone.team_leader_prefix_texts;
    if (row.field == "hint") return &zone.hint.text;
    return nullptr;
}

std::string replaceFirst(const std::string& text, std::string_view what, std::string_view with) {
    const std::size_t at = text.find(what);
    if (at == std::string::npos) return text;
    std::string out = text;
    out.replace(at, what.size(), with);
    return out;
}

// Only A to Z are folded, so other letters, such as Cyrillic ones, match only in the same case.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The needle is already lower-cased; the text is folded while comparing.
bool containsIgnoreCase(std::string_view text, std::string_view lowerNeedle) {
    if (lowerNeedle.empty()) return true;
    // Must come before the subtraction: the sizes are unsigned, and a text shorter than the needle
    // would make the difference wrap to a huge number.
    if (text.size() < lowerNeedle.size()) return false;
    const std::size_t last = text.size() - lowerNeedle.size();
    for (std::size_t i = 0; i <= last; ++i) {
        std::size_t k = 0;
        while (k < lowerNeedle.size() && lowerAscii(text[i + k]) == lowerNeedle[k]) ++k;
        if (k == lowerNeedle.size()) return true;
    }
    return false;
}

// Finds the node of a key or adds it. Nodes refer to each other by index because an index stays
// valid while the vector grows, and a pointer would not. A node that already exists keeps its
// label, level and expanded state; the arguments are then ignored.
int takeNode(KivaUiLanguageEditor& editor, const std::string& key, const std::string& label, int level, bool expanded) {
    if (auto it = editor.nodeIndex.find(key); it != editor.nodeIndex.end()) return it->second;
    const int index = static_cast<int>(editor.nodes.size());
    editor.nodes.push_back({key, label, level, {}, expanded});
    editor.nodeIndex.emplace(key, index);
    return index;
}

void addChild(KivaUiLanguageEditor& editor, int parent, int child) {
    auto& children = editor.nodes[static_cast<std::size_t>(parent)].children;
    if (std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
}

void startTree(KivaUiLanguageEditor& editor) {
    editor.nodes.clear();
    editor.nodeIndex.clear();
    editor.selectedKey.clear();
    // The root must be the first node, since the builders pass 0 as the topmost parent. Its level
    // of -1 lets the nodes below it count from 0.
    editor.nodes.push_back({"", "root", -1, {}, true});
    editor.nodeIndex.emplace("", 0);
    editor.rootNode = 0;
}

// Reorders only the lists of child indices. The nodes stay where they are, so the positions in
// nodeIndex remain right.
void sortChildren(KivaUiLanguageEditor& editor, int node) {
    auto& children = editor.nodes[static_cast<std::size_t>(node)].children;
    std::sort(children.begin(), children.end(), [&](int a, int b) {
        return editor.nodes[static_cast<std::size_t>(a)].label < editor.nodes[static_cast<std::size_t>(b)].label;
    });
    for (int child : std::vector<int>(children)) sortChildren(editor, child);
}

// The last segment is the row itself and gets no node. For menu.file.open, t = 0 makes the node
// menu and t = 1 makes menu.file below it; both start expanded, and deeper levels start collapsed.
// A key of one segment makes no node.
void buildSystemTree(KivaUiLanguageEditor& editor) {
    startTree(editor);
    for (const KivaUiSystemLangRow& row : editor.systemRows) {
        const std::vector<std::string> segments = splitKeySegments(row.key);
        int parent = 0;
        for (std::size_t t = 0; t + 1 < segments.size(); ++t) {
            const int node =
                takeNode(editor, joinKeySegments(segments, t + 1), segments[t], static_cast<int>(t), t <= 1);
            addChild(editor, parent, node);
            parent = node;
        }
    }
    sortChildren(editor, 0);
}

// The keys have the form "w:Main" for a window and "w:Main/z:Top" for a zone. interfaceRowNode
// builds the same form for the selection filter, so the two must change together. Unlike the
// system tree this one is not sorted and follows the order of the profile.
void buildInterfaceTree(KivaUiLanguageEditor& editor) {
    startTree(editor);
    if (!editor.runtime) return;
    for (const KivaUiWindowDefinition& window : editor.runtime->profile.windows) {
        const std::string windowKey = "w:" + window.system_name;
        const int windowNode = takeNode(editor, windowKey, window.system_name, 0, true);
        addChild(editor, 0, windowNode);
        for (const KivaUiZoneDefinition& zone : window.zones) {
            const int zoneNode = takeNode(editor, windowKey + "/z:" + zone.system_name, zone.system_name, 1, false);
            addChild(editor, windowNode, zoneNode);
        }
    }
}

// The row's own parts are tried first, since a translation may need a file to be parsed. After
// that the texts of the row and of its counterpart key are searched in the selected languages, so
// a control is also found by the words of its hint.
bool systemRowMatches(KivaUiLanguageEditor& editor, const KivaUiSystemLangRow& row, const std::string& needle) {
    if (needle.empty()) return true;
    for (const std::string* part : {&row.leaf, &row.group, &row.subgroup, &row.controlKey, &row.hintKey, &row.key})
        if (containsIgnoreCase(*part, needle)) return true;
    const bool counterpart = hasCounterpartKey(row);
    const std::string& other = row.isHint ? row.controlKey : row.hintKey;
    for (const std::string& code : editor.selectedCodes) {
        if (containsIgnoreCase(langValueForCode(editor, row.key, code), needle)) return true;
        if (counterpart && containsIgnoreCase(langValueForCode(editor, other, code), needle)) return true;
    }
    return false;
}

// Gives the tree key of the row's window or zone. It is empty when that target is gone, and so
// equals no selected node.
std::string interfaceRowNode(const KivaUiLanguageEditor& editor, const KivaUiInterfaceLangRow& row) {
    KivaUiZoneDefinition* zone = nullptr;
    const KivaUiWindowDefinition* window = rowWindow(editor, row, &zone);
    if (!window) return {};
    return "w:" + window->system_name + (zone ? "/z:" + zone->system_name : std::string());
}

// Compares names, since a reload may move windows and zones to other indices. The sign of
// zoneIndex counts too, or a window's own row would equal that of a zone with an empty name.
bool sameTarget(const KivaUiInterfaceLangRow& a, const KivaUiInterfaceLangRow& b) {
    return a.windowName == b.windowName && a.zoneName == b.zoneName && (a.zoneIndex < 0) == (b.zoneIndex < 0) &&
           a.field == b.field;
}

}  // namespace

// While the runtime is null, interface rows resolve to nothing and buildInterfaceRows leaves the
// list empty.
void setLanguageRuntime(KivaUiLanguageEditor& editor, KivaUiRuntime* runtime) { editor.runtime = runtime; }

// The result has at least one segment, so callers may use front() and back() without a test; an
// empty key gives one empty segment. Empty segments inside a key are kept, but one trailing dot is
// dropped: a..b gives a, "", b, and a.b. gives a, b.
std::vector<std::string> splitKeySegments(const std::string& key) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = key.find('.', start);
        if (dot == std::string::npos) {
            segments.push_back(key.substr(start));
            break;
        }
        segments.push_back(key.substr(start, dot - start));
        start = dot + 1;
    }
    if (segments.size() > 1 && segments.back().empty()) segments.pop_back();
    return segments;
}

// An n beyond the end takes all segments.
std::string joinKeySegments(const std::vector<std::string>& segments, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n && i < segments.size(); ++i) {
        if (i) out += '.';
        out += segments[i];
    }
    return out;
}

// A key that is itself a hint gets no hint key. main.control.ok becomes main.hint.ok; without
// ".control." the word goes in before the last segment, so menu.open gives menu.hint.open. A key
// of one segment has no such place and gives an empty result.
std::string hintKeyFor(const std::string& key) {
    if (key.find(".hint.") != std::string::npos) return {};
    if (key.find(".control.") != std::string::npos) return replaceFirst(key, ".control.", ".hint.");
    const std::vector<std::string> segments = splitKeySegments(key);
    if (segments.size() < 2) return {};
    return joinKeySegments(segments, segments.size() - 1) + ".hint." + segments.back();
}

// Undoes hintKeyFor, which can turn two keys into the same hint: a.hint.b may belong to
// a.control.b or to a.b. The one present in keys is taken, the ".control." form first. If neither
// is present, the form is chosen by whether the key contains ".zones.".
std::string controlKeyForHint(const std::string& key, const std::set<std::string>& keys) {
    if (key.find(".hint.") == std::string::npos) return {};
    std::string c = replaceFirst(key, ".hint.", ".control.");
    if (keys.count(c)) return c;
    std::string d = replaceFirst(key, ".hint.", ".");
    if (keys.count(d)) return d;
    return key.find(".zones.") != std::string::npos ? c : d;
}

// A key of one segment has no hint key, so its row has no counterpart.
bool hasCounterpartKey(const KivaUiSystemLangRow& row) {
    const std::string& other = row.isHint ? row.controlKey : row.hintKey;
    return !other.empty() && other != row.key;
}

// Takes the union of the keys over the selected languages, so a key that one file lacks still gets
// a row. The catalogue and the selected codes must be in place before the call. The entries code
// and name describe the language itself and are left out.
void buildSystemRows(KivaUiLanguageEditor& editor) {
    editor.systemRows.clear();
    editor.selectedKey.clear();
    std::set<std::string> keys;
    for (const KivaUiLanguageEntry& entry : editor.catalogue) {
        if (std::find(editor.selectedCodes.begin(), editor.selectedCodes.end(), entry.code) ==
            editor.selectedCodes.end())
            continue;
        for (const auto& [key, value] : readLangFileCached(editor, entry.path).values)
            if (!key.empty() && key != "code" && key != "name") keys.insert(key);
    }
    editor.systemRows.reserve(keys.size());
    // A second pass, because controlKeyForHint looks for partners in the complete set of keys.
    for (const std::string& key : keys) {
        const std::vector<std::string> segments = splitKeySegments(key);
        KivaUiSystemLangRow row;
        row.group = segments.front();
        // menu.open gets the group menu and open as both subgroup and leaf. A key of one segment,
        // such as title, has itself as group and leaf and falls under the subgroup values.
        row.subgroup = segments.size() >= 2 && !segments[1].empty() ? segments[1] : "values";
        row.leaf = segments.back();
        row.key = key;
        row.isHint = key.find(".hint.") != std::string::npos;
        row.controlKey = row.isHint ? controlKeyForHint(key, keys) : key;
        row.hintKey = row.isHint ? key : hintKeyFor(key);
        editor.systemRows.push_back(std::move(row));
    }
    // The set already gives the keys in byte order.
    buildSystemTree(editor);
}

// Makes one row for each window and four for each zone, so a window with two zones gives nine. The
// stored indices serve only as hints; the names decide which item the row means.
void buildInterfaceRows(KivaUiLanguageEditor& editor) {
    editor.interfaceRows.clear();
    if (!editor.runtime) return;
    const auto& windows = editor.runtime->profile.windows;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const KivaUiWindowDefinition& window = windows[i];
        editor.interfaceRows.push_back(
            {static_cast<int>(i), -1, window.system_name + " / Window", "display_name", window.system_name, {}});
        for (std::size_t j = 0; j < window.zones.size(); ++j) {
            const std::string& zone = window.zones[j].system_name;
            const std::string label = window.system_name + " / Zones / " + zone;
            for (const char* field : {"display_name", "label", "team_leader_prefix", "hint"})
                editor.interfaceRows.push_back(
                    {static_cast<int>(i), static_cast<int>(j), label, field, window.system_name, zone});
        }
    }
    // Row numbers are positions after this sort, so a number taken before a rebuild may stand for
    // another row afterwards.
    std::stable_sort(editor.interfaceRows.begin(), editor.interfaceRows.end(),
                     [](const KivaUiInterfaceLangRow& a, const KivaUiInterfaceLangRow& b) {
                         return a.label + " / " + a.field < b.label + " / " + b.field;
                     });
    buildInterfaceTree(editor);
}

// Rebuilds the interface rows from the current profile and keeps the expanded nodes, the selection
// and an open cell edit. All of these are copied first, since the rebuild empties the rows, the
// nodes and selectedKey.
void followReloadedProfile(KivaUiLanguageEditor& editor) {
    if (editor.mode != KivaUiLangMode::interface || !editor.editorOpen) return;
    const bool editing = editor.cellDialogOpen && editor.editKind == KivaUiLangCellKind::interface &&
                         editor.editRow >= 0 && editor.editRow < static_cast<int>(editor.interfaceRows.size());
    // A copy, because a reference into interfaceRows would dangle after the rebuild.
    const KivaUiInterfaceLangRow edited =
        editing ? editor.interfaceRows[static_cast<std::size_t>(editor.editRow)] : KivaUiInterfaceLangRow{};
    const std::string selected = editor.selectedKey;
    std::map<std::string, bool> expanded;
    for (const KivaUiLangTreeNode& node : editor.nodes) expanded[node.key] = node.expanded;
    buildInterfaceRows(editor);
    for (KivaUiLangTreeNode& node : editor.nodes)
        if (const auto it = expanded.find(node.key); it != expanded.end()) node.expanded = it->second;
    // Must come before refilterRows, which reads selectedKey. If the selected window or zone is
    // gone the selection stays empty, and the rows are no longer limited to one node.
    if (editor.nodeIndex.count(selected)) editor.selectedKey = selected;
    refilterRows(editor);
    if (!editing) return;
    const auto same = std::find_if(editor.interfaceRows.begin(), editor.interfaceRows.end(),
                                   [&](const KivaUiInterfaceLangRow& row) { return sameTarget(row, edited); });
    // Keeping the old index could send the edit to a different row, so it is either moved to the
    // new position or ended.
    if (same == editor.interfaceRows.end())
        endCellEdit(editor);
    else
        editor.editRow = static_cast<int>(same - editor.interfaceRows.begin());
}

// Filter text overrides the selected node: while something is typed, the rows of the whole mode
// are searched.
void refilterRows(KivaUiLanguageEditor& editor) {
    editor.visibleSystemRows.clear();
    editor.visibleInterfaceRows.clear();
    const std::string needle = toLowerAscii(editor.filterField.text);
    const bool useSelection = needle.empty() && !editor.selectedKey.empty();
    if (editor.mode == KivaUiLangMode::system) {
        // The dot limits the branch to whole segments: with menu selected, menu.open passes and
        // menubar.open does not.
        const std::string branch = editor.selectedKey + ".";
        for (std::size_t i = 0; i < editor.systemRows.size(); ++i) {
            const KivaUiSystemLangRow& row = editor.systemRows[i];
            if (useSelection && row.key != editor.selectedKey && !row.key.starts_with(branch)) continue;
            if (systemRowMatches(editor, row, needle)) editor.visibleSystemRows.push_back(static_cast<int>(i));
        }
    } else if (editor.mode == KivaUiLangMode::interface) {
        for (std::size_t i = 0; i < editor.interfaceRows.size(); ++i) {
            const KivaUiInterfaceLangRow& row = editor.interfaceRows[i];
            // The node must be equal, not just a parent, so selecting a window shows its own row
            // and not those of its zones.
            if (useSelection && interfaceRowNode(editor, row) != editor.selectedKey) continue;
            bool match = containsIgnoreCase(row.label, needle) || containsIgnoreCase(row.field, needle);
            for (std::size_t c = 0; !match && c < editor.selectedCodes.size(); ++c)
                match = containsIgnoreCase(
                    interfaceRowTranslation(editor, static_cast<int>(i), editor.selectedCodes[c]), needle);
            if (match) editor.visibleInterfaceRows.push_back(static_cast<int>(i));
        }
    }
}

std::string interfaceRowTranslation(const KivaUiLanguageEditor& editor, int row, const std::string& code) {
    const KivaLocalizedText* texts = interfaceTexts(editor, row);
    return texts ? localizedTextForCode(*texts, code) : std::string();
}

// If the row's target is gone, the text is dropped and the caller is not told.
void setInterfaceRowTranslation(KivaUiLanguageEditor& editor, int row, const std::string& code,
                                const std::string& text) {
    if (KivaLocalizedText* texts = interfaceTexts(editor, row)) setLocalizedTextForCode(*texts, code, text);
}

// Walks the tree depth first with its own stack and leaves out the root. Children are pushed in
// reverse so that the first is popped first. With A open over A1 and A2, and B beside it, the
// stack starts as B, A and the result is A, A1, A2, B. The children of a collapsed node are not
// pushed.
std::vector<int> visibleTreeNodes(const KivaUiLanguageEditor& editor) {
    std::vector<int> shown;
    if (editor.rootNode < 0 || editor.nodes.empty()) return shown;
    std::vector<int> stack;
    const auto& rootChildren = editor.nodes[static_cast<std::size_t>(editor.rootNode)].children;
    stack.assign(rootChildren.rbegin(), rootChildren.rend());
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        shown.push_back(node);
        const KivaUiLangTreeNode& n = editor.nodes[static_cast<std::size_t>(node)];
        if (n.expanded) stack.insert(stack.end(), n.children.rbegin(), n.children.rend());
    }
    return shown;
}

std::size_t visibleRowCount(const KivaUiLanguageEditor& editor) {
    return editor.mode == KivaUiLangMode::system      ? editor.visibleSystemRows.size()
           : editor.mode == KivaUiLangMode::interface ? editor.visibleInterfaceRows.size()
                                                      : 0;
}

// The numbers index systemRows or interfaceRows, depending on the mode, so they lose their meaning
// when the mode changes or the rows are rebuilt.
std::vector<int> visibleRowIndices(const KivaUiLanguageEditor& editor) {
    if (editor.mode == KivaUiLangMode::system) return editor.visibleSystemRows;
    if (editor.mode == KivaUiLangMode::interface) return editor.visibleInterfaceRows;
    return {};
}
