/*
 * Copies admin settings into the form values and builds the sorted list of target names, together
 * with its joined text.
 */
#include "game/admin/admin_context.hpp"

#include "base/settings.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>

// The context menu switches are read from the settings where they are used.
void refreshAdminContext(KivaAdminContext& admin) {
    // Only these four values are overwritten; what the administrator has typed, such as the target
    // name, stays.
    admin.values.accessLevel = getAdminAccessLevel();
    admin.values.chatHistoryRadius = getAdminChatHistoryRadius();
    admin.values.setstatLevelMax = getAdminSetstatLevelMax();
    admin.values.setstatStatMax = getAdminSetstatStatMax();
}

void setAdminNameCandidates(KivaAdminContext& admin, const std::vector<std::string>& names,
                            const std::vector<std::string>& moreNames) {
    std::vector<std::string>& list = admin.nameCandidates;
    // The list is emptied before the sources are read, so neither source may be this same list.
    list.clear();
    for (const auto* from : {&names, &moreNames})
        for (const std::string& name : *from)
            if (const std::string_view kept = trimmedView(name, "", " \t"); !kept.empty()) list.emplace_back(kept);
    // std::string orders by unsigned bytes, as the list wants.
    std::sort(list.begin(), list.end());
    // unique drops only neighbouring duplicates, hence the sort before it: "Bob ", "Anna", "Bob"
    // become Anna, Bob.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    admin.nameCandidatesText.clear();
    for (const std::string& name : list) {
        // The line feed goes between names, never first or last: "Anna\nBob".
        if (!admin.nameCandidatesText.empty()) admin.nameCandidatesText.push_back('\n');
        admin.nameCandidatesText += name;
    }
}
