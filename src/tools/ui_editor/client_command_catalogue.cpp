/*
 * Reads command_user.cfg into a list of commands sorted by id. A @command header opens an entry,
 * and the key=value lines after it fill that entry until the next header. Entries without an id,
 * or with a direction other than client or interface, are left out. The result is false when the
 * file can't be read or nothing remains.
 */
#include "tools/ui_editor/client_command_catalogue.hpp"

#include "base/config_line.hpp"
#include "platform/atomic_file.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>

bool loadClientCommands(const std::filesystem::path& root, std::vector<KivaClientCommandEntry>& catalogue) {
    catalogue.clear();
    std::string contents;
    if (!readFileToString(root / "command_user.cfg", contents)) return false;
    // Index of the block being read; -1 before the first header and after a
    // block was dropped.
    long current = -1;
    for (const std::string& raw : splitConfigLines(contents)) {
        const std::string_view line = trimmedView(raw);
        if (line.empty() || line[0] == '#') continue;
        if (line.size() >= 9 && line.starts_with("@command ")) {
            catalogue.emplace_back();
            current = static_cast<long>(catalogue.size()) - 1;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || current < 0) continue;
        const std::string_view key = trimmedView(line.substr(0, eq));
        const std::string_view value = trimmedView(line.substr(eq + 1));
        KivaClientCommandEntry& entry = catalogue[static_cast<std::size_t>(current)];
        if (key == "id") {
            entry.id = value;
        } else if (key == "title") {
            entry.title = value;
        } else if (key == "direction" && value != "client" && value != "interface") {
            // The open block is always the last entry, so no other index shifts; -1 then skips its
            // remaining lines until the next header.
            catalogue.erase(catalogue.begin() + current);
            current = -1;
        }
    }
    // This waits until the end because the id may stand anywhere in its block.
    std::erase_if(catalogue, [](const KivaClientCommandEntry& e) { return e.id.empty(); });
    std::stable_sort(catalogue.begin(), catalogue.end(),
                     [](const KivaClientCommandEntry& a, const KivaClientCommandEntry& b) { return a.id < b.id; });
    return !catalogue.empty();
}
