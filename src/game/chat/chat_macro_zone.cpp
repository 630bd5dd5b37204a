/*
 * Draws the macro texts as rows F1 to F12 and computes a digest of them, both installed in the
 * runtime as one zone kind row. Drawing and digest read the texts through shownMacroText, so the
 * digest covers the same strings that appear on screen. Both callbacks hold the game by reference,
 * so it must outlive them.
 */
#include "game/chat/chat_macro_zone.hpp"

#include "game/chat/chat_services.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_draw_basics.hpp"

#include <string>
#include <utility>

namespace {

// The editor's preview shows no game state.
std::string shownMacroText(const KivaGame& game, const KivaUiGameDrawContext& ctx, int slot) {
    return ctx.previewMode ? std::string() : chatMacroText(game, slot);
}

void drawChatMacroRows(const KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, sf::Color(70, 90, 110));
    if (!ctx.drawText) return;
    for (int i = 0; i < 12; ++i) {
        const float top = rect.top + 22.f * static_cast<float>(i);
        // Rows that start below the zone are left out: a height of 100 has room for tops 0 to 88,
        // F1 to F5. The last row may still hang over the edge, as only its top is checked.
        if (top > rect.top + rect.height) continue;
        std::string line = shownMacroText(game, ctx, i);
        if (line.empty()) line = "-";
        ctx.drawText("F" + std::to_string(i + 1) + ": " + line, rect.left + 4.f, top + 3.f,
                     zone.font_px ? zone.font_px : 12, sf::Color(220, 225, 235, 255),
                     zone.font_id.empty() ? "default" : zone.font_id.c_str());
    }
}

}  // namespace

void fillChatMacroZoneRow(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiZoneKindRow row;
    row.draw = [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                       const std::string&) { drawChatMacroRows(game, ctx, window, zone, rect); };
    // The window's image follows the macro texts: a stored or dropped macro
    // shows at once.
    row.digest = [&game](const KivaUiRuntime&, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition&,
                         const KivaUiZoneDefinition&) {
        // Each text is preceded by its length so that different splits give different bytes: "ab"
        // and "" become "2:ab0:", while "a" and "b" become "1:a1:b".
        std::string bytes;
        for (int i = 0; i < 12; ++i) {
            const std::string text = shownMacroText(game, ctx, i);
            bytes += std::to_string(text.size());
            bytes += ':';
            bytes += text;
        }
        return fnv1a64(bytes);
    };
    fillGameZoneKindRow(runtime, KivaUiZoneKind::chat_macro_slots, "chat", std::move(row));
}
