// The demo profile's settings window: the display and sound options as
// check boxes that show the option's own state, with a title and a close
// button; and the ground window's title bar and close button.
#include "demo/demo_feature_windows.hpp"

#include "ui/model/click_binding.hpp"
#include "ui/model/zone_presets.hpp"

#include <string>
#include <utility>

namespace {

using K = KivaUiZoneKind;

struct Option {
    const char* name;  // the option the box shows and flips
    const char* label;
};

constexpr Option kDisplayOptions[] = {
    {"show_player_names", "Имена игроков"},     {"show_guild_names", "Гильдии игроков"},
    {"show_all_hp", "Здоровье всех"},           {"show_spell_words", "Слова заклинаний"},
    {"show_magic_particles", "Частицы магии"},  {"map_overlay_transparent", "Прозрачный верхний слой"},
    {"opt_legacy_player_view", "Рамка обзора"},
};

constexpr Option kSoundOptions[] = {
    {"opt_sound_master", "Звук"},          {"opt_sound_music", "Музыка"},
    {"opt_sound_button", "Звук кнопок"},   {"opt_sound_spellcast", "Звук заклинаний"},
    {"opt_sound_swordhit", "Звук ударов"}, {"opt_sound_fishing", "Звук рыбалки"},
};

// The box reads the option's flag and a press runs its setting command; the
// state is the option's own, so the profile keeps none of it.
KivaUiZoneDefinition optionBox(const Option& option, float x, float y) {
    KivaUiZoneDefinition box = makeZone(option.name, x, y, 310, 28, K::button_on_off, option.label);
    box.entity_id = option.name;
    box.save_state = false;
    box.button_on_off_display = 1;
    applyToggleMarkColorDefaults(box);
    KivaUiClickBinding& click = findOrAddUnmodifiedBinding(box.on.clicks, KivaUiMouseButton::left);
    click.act.client_cmd = std::string("game:setting:") + option.name;
    click.click_sound = true;
    box.off.clicks = box.on.clicks;
    return box;
}

void addColumn(KivaUiWindowDefinition& window, const char* heading, const char* name, float x, const Option* options,
               std::size_t count) {
    KivaUiZoneDefinition head = makeZone(name, x, 36, 310, 24, K::label, heading);
    head.interactive = false;
    addZoneIfNameUnique(window, head);
    for (std::size_t i = 0; i < count; ++i)
        addZoneIfNameUnique(window, optionBox(options[i], x, 66.f + 34.f * static_cast<float>(i)));
}

bool hasZoneOfKind(const KivaUiWindowDefinition& window, KivaUiZoneKind kind) {
    for (const KivaUiZoneDefinition& z : window.zones)
        if (z.kind == kind) return true;
    return false;
}

void addCloseButton(KivaUiWindowDefinition& window) {
    KivaUiZoneDefinition close = makeCloseButtonZone(window.width);
    addZoneIfNameUnique(window, close);
}

}  // namespace

namespace tavri::demo {

void completeSettingsAndGroundWindows(KivaUiProfile& profile) {
    for (KivaUiWindowDefinition& w : profile.windows) {
        if (w.system_name == "settings") {
            addCloseButton(w);
            addColumn(w, "Отображение", "display_heading", 20, kDisplayOptions, std::size(kDisplayOptions));
            addColumn(w, "Звук", "sound_heading", 370, kSoundOptions, std::size(kSoundOptions));
        } else if (w.type == KivaUiWindowType::ground_loot) {
            if (!hasZoneOfKind(w, K::title)) {
                KivaUiZoneDefinition title = makeTitleZone(w.width);
                title.label = w.display_name;
                w.zones.insert(w.zones.begin(), std::move(title));
            }
            addCloseButton(w);
            w.draggable = true;
        }
    }
}

}  // namespace tavri::demo
