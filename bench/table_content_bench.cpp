// A 300-row know_spells table in a 600 x 400 zone: one pointer move (the
// divider cursor, the body hint and the hit test each ask for the zone's
// table) and one draw; both medians should stay under 1 ms. Each draw waits
// for the renderer to finish (glFinish), as a shown frame would: the time
// holds the rasterising, and the driver never piles up unfinished frames.
#include "base/text_util.hpp"
#include "game/commands/table_content_hooks.hpp"
#include "game/commands/table_content_zone.hpp"
#include "game/game.hpp"
#include "game/spells/install_spells.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/fonts.hpp"

#include "demo_fonts.hpp"

#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Context.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

const KivaUiFontSet& benchFonts() { return demoRootFonts("tavri_table_content_bench"); }

struct SpellTable {
    std::unique_ptr<KivaGame> game = std::make_unique<KivaGame>();
    KivaUiRuntime runtime;
    KivaUiListScrollStateMap states;
    KivaUiGameDrawContext ctx;
    KivaUiWindowDefinition window;
    KivaUiZoneDefinition zone;
    sf::FloatRect rect{0.f, 0.f, 600.f, 400.f};

    SpellTable() {
        installSpells(*game, runtime, {});
        game->knownSpells.loaded = true;
        for (int i = 0; i < 300; ++i)
            game->knownSpells.spells.push_back({"Заклинание номер " + std::to_string(i) + " из книги",
                                                "verbum " + std::to_string(i), 10 + i % 40, 0, i % 9, 0, 0});
        initGameDrawContext(ctx);
        ctx.runtime = &runtime;
        ctx.fonts = &benchFonts();
        ctx.listScrollStateFor = [this](std::string_view key) -> KivaUiListZoneScrollState& {
            return listScrollStateFor(states, std::string(key));
        };
        window.system_name = "book";
        zone.system_name = "spells";
        zone.kind = KivaUiZoneKind::table_content;
        zone.table_content_source = 0;
        zone.table_content_col_resize = true;
        zone.table_content_filter = true;
    }
};

void BM_TablePointerMove300Spells(benchmark::State& state) {
    SpellTable t;
    KivaUiListZoneScrollState& scroll = t.ctx.listScrollStateFor("book/spells");
    float x = 0.f;
    for (auto _ : state) {
        x = x >= 590.f ? 3.f : x + 7.f;
        const float y = 8.f + static_cast<float>(static_cast<int>(x) % 300);
        benchmark::DoNotOptimize(isOverTableColumnDivider(t.ctx, t.window, t.zone, t.rect, x, y));
        benchmark::DoNotOptimize(isInTableBody(t.ctx, t.window, t.zone, t.rect, x, y));
        benchmark::DoNotOptimize(hitTestTableContent(t.ctx, t.window, t.zone, t.rect, x, y, &scroll));
    }
}
BENCHMARK(BM_TablePointerMove300Spells)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Texts through the table's own font, as the client's text drawer would.
void drawTextsInto(SpellTable& t, sf::RenderTarget& target) {
    const sf::Font* font = defaultUiFont(benchFonts());
    t.ctx.renderTargetOverride = &target;
    t.ctx.drawText = [&target, font](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                     const char*) {
        sf::Text s(decodeUtf8ToSfString(text), *font, size);
        s.setPosition(x, y);
        s.setFillColor(colour);
        target.draw(s);
    };
}

// Waits for the renderer to finish what the target was given.
void finishDraws(sf::RenderTexture& target) {
    using Finish = void (*)();
    static const auto finish = reinterpret_cast<Finish>(sf::Context::getFunction("glFinish"));
    if (finish && target.setActive(true)) finish();
}

void BM_TableDraw300Spells(benchmark::State& state) {
    SpellTable t;
    sf::RenderTexture target;
    if (!target.create(600, 400)) {
        state.SkipWithError("no render texture");
        return;
    }
    drawTextsInto(t, target);
    for (auto _ : state) {
        target.clear();
        drawTableContentZone(t.ctx, t.window, t.zone, t.rect);
        target.display();
        finishDraws(target);
    }
}
BENCHMARK(BM_TableDraw300Spells)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same table's pixels with the least work: drawn once into an image,
// then the image in one draw each frame.
void BM_TableDraw300SpellsFloor(benchmark::State& state) {
    SpellTable t;
    sf::RenderTexture image, target;
    if (!image.create(600, 400) || !target.create(600, 400)) {
        state.SkipWithError("no render texture");
        return;
    }
    drawTextsInto(t, image);
    image.clear();
    drawTableContentZone(t.ctx, t.window, t.zone, t.rect);
    image.display();
    const sf::Sprite sprite(image.getTexture());
    for (auto _ : state) {
        target.clear();
        target.draw(sprite);
        target.display();
        finishDraws(target);
    }
}
BENCHMARK(BM_TableDraw300SpellsFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same target cleared and finished with no table drawn: what the
// renderer takes for any finished draw (waking its threads and waiting for
// them), beside which the table's own part is read.
void BM_EmptyDrawFinish(benchmark::State& state) {
    sf::RenderTexture target;
    if (!target.create(600, 400)) {
        state.SkipWithError("no render texture");
        return;
    }
    using Finish = void (*)();
    const auto finish = reinterpret_cast<Finish>(sf::Context::getFunction("glFinish"));
    for (auto _ : state) {
        target.clear();
        target.display();
        if (finish && target.setActive(true)) finish();
    }
}
BENCHMARK(BM_EmptyDrawFinish)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
