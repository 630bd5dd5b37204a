#include "game/commands/interface_slots.hpp"

#include "game/game.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/zone_popups.hpp"
#include "ui/runtime/zone_text_edit.hpp"
#include "widgets/text_field_view.hpp"

// Minimal until game window preparation is built.
void onWindowOpened(KivaGame&, const KivaUiWindowDefinition&) {}

// Minimal until the zone item providers are built.
std::optional<KivaItemInstance> itemAtZonePoint(KivaGame&, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                                                const sf::FloatRect&, sf::Vector2f) {
    return std::nullopt;
}

namespace {

void addFieldMenu(KivaUiTransientList& list, KivaTextField* field, const std::string& id, std::string_view layer,
                  std::string_view owner) {
    if (!field || !field->contextMenu.open) return;
    addTextFieldTransient(list, *field, id, layer, owner, [field] { closeTextFieldMenu(*field); });
}

}  // namespace

// Later entries lie on top: the order is the stacking order. The spell HUD,
// macro dialogs, buff panel, chat input and friends popups come from their
// panels once those are built; the value drop-down and the reference
// picker are sources of the popup registry itself.
void collectGamePopups(KivaGame& game, KivaUiTransientList& list, float, float) {
    KivaGameWorldLinks& w = game.world;
    if (KivaUiRuntime* runtime = game.commands.runtime) {
        collectInterfaceLayoutOverlays(*runtime, list);
        addEditFieldPopups(*runtime, list);
    }
    if (!w.inGame || !*w.inGame) {
        addFieldMenu(list, w.accountField, "title.account", "overlay", "title");
        addFieldMenu(list, w.passwordField, "title.password", "overlay", "title");
    }
    if (KivaUiZoneTextEdit* edit = w.zoneEdit; edit && edit->active)
        addFieldMenu(list, &edit->field, "game.editable_manual", "window", edit->key.empty() ? "editable" : edit->key);
}
