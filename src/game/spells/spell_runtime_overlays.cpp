#include "game/spells/spell_runtime_overlays.hpp"

#include "game/game.hpp"
#include "game/spells/spell_drop.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "ui/runtime/game_frame.hpp"

void fillSpellRuntimeOverlays(KivaGame& game, KivaUiGameFrameInputs& in) {
    in.spellRuntime = &game.spellHud;
    in.spellOverlayInputs = [] {};
    in.drawers.drawSpellRuntimeOverlays = [&game](const KivaUiGameFrameInputs& inputs, sf::Vector2u logicalSize) {
        if (!inputs.window) return;
        KivaSpellRuntimeContext context;
        initSpellRuntimeContext(context);
        context.logicalSize = logicalSize;
        fillSpellRuntimeContext(game, context);
        drawSpellDragGhost(game.spellHud, *inputs.window, inputs.overlayTextDrawer, context);
    };
}
