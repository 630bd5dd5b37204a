#include "ui/runtime/scroll_state.hpp"

KivaUiListZoneScrollState& listScrollStateFor(KivaUiListScrollStateMap& map, const std::string& key) {
    return map[key];
}
