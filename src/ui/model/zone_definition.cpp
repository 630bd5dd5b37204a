/*
 * Maps zone kind names to kinds and back, and holds the defaults of a chat zone. Names and traits
 * come from the zone kind lookup, with a few extra names handled here. applyChatZoneDefaults fills
 * its channel colours from defaultChatChannelColor.
 */
#include "ui/model/zone_definition.hpp"

#include "ui/model/profile_values.hpp"
#include "ui/model/zone_kind_traits.hpp"

KivaUiZoneKind parseZoneKindName(std::string_view text) {
    const std::string lower = toLowerCopy(text);
    if (const KivaUiZoneKindInfo* row = findZoneKindInfo(lower)) return row->kind;
    // The extra names are accepted on reading only: hp_bar becomes progress_bar, and zoneKindName
    // then gives that kind's own name.
    if (lower == "status_bar" || lower == "hp_bar" || lower == "mp_bar") return KivaUiZoneKind::progress_bar;
    if (lower == "settings_option") return KivaUiZoneKind::button_on_off;
    if (lower == "chat_zone_all") return KivaUiZoneKind::chat_all;
    if (lower == "admin_name_candidates_list") return KivaUiZoneKind::string_list;
    return KivaUiZoneKind::button;
}

const char* zoneKindName(KivaUiZoneKind kind) { return zoneKindInfo(kind).name; }

bool zoneKindHasClickBindings(KivaUiZoneKind kind) { return zoneKindHas(kind, KivaUiZoneKindTrait::clickBindings); }

bool clickListHasEffectiveLeftBinding(const KivaUiClickList& list) {
    for (const auto& b : list)
        if (b.mouse == KivaUiMouseButton::left && clickActionDoesSomething(b.act)) return true;
    return false;
}

KivaUiColor defaultChatChannelColor(int channel) {
    switch (channel) {
        case 0:
            return makeUiColor(255, 0, 255);
        case 1:
            return makeUiColor(255, 255, 255);
        case 2:
        case 3:
            return makeUiColor(100, 255, 100);
        case 4:
            return makeUiColor(0, 255, 0);
        case 5:
            return makeUiColor(255, 100, 100);
        default:
            return makeUiColor(220, 220, 230);
    }
}

// Overwrites all it sets except a font_px that is not 0, so it must run before the zone's own chat
// settings are read.
void applyChatZoneDefaults(KivaUiZoneDefinition& zone) {
    zone.kind = KivaUiZoneKind::chat_all;
    zone.interactive = true;
    zone.text_scroll = false;
    zone.chat_allow_resize = false;
    zone.chat_stretch_composer = true;
    zone.chat_ctrl_enter = false;
    for (int i = 0; i < chat_channel_count; ++i) zone.chat_color[i] = defaultChatChannelColor(i);
    if (zone.font_px == 0) zone.font_px = 14;
}
