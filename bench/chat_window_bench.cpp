// A chat zone of 400 pixels holding 400 mixed Cyrillic and Latin lines: one
// draw (layout, wrapping, the visible lines) and one mouse move through its
// input handling; both should stay under 2 ms.
#include "base/text_util.hpp"
#include "game/chat/chat_history.hpp"
#include "game/chat/chat_window.hpp"
#include "game/game.hpp"
#include "ui/model/zone_definition.hpp"
#include "widgets/fonts.hpp"

#include "demo_fonts.hpp"

#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>

#include <filesystem>
#include <stdexcept>

namespace {

const KivaUiFontSet& benchFonts() { return demoRootFonts("tavri_chat_window_bench"); }

struct ChatBench {
    KivaChatState chat;
    KivaUiZoneDefinition zone;
    sf::FloatRect rect{0.f, 0.f, 520.f, 400.f};
    ChatBench() {
        applyChatZoneDefaults(zone);
        zone.h = 400.f;
        for (int i = 0; i < 400; ++i)
            addChatMessage(chat, static_cast<KivaChatTab>(i % 5),
                           i % 2 ? "Игрок" + std::to_string(i) + " - Привет, как дела у всех сегодня вечером?"
                                 : "Player" + std::to_string(i) + " - hello there, anyone up for the north caves?");
    }
};

void BM_DrawChatWindow(benchmark::State& state) {
    ChatBench b;
    sf::RenderTexture target;
    if (!target.create(520, 400)) {
        state.SkipWithError("no render texture");
        return;
    }
    const KivaUiFontSet& fonts = benchFonts();
    const sf::Font* font = defaultUiFont(fonts);
    const KivaDrawTextFn drawText = [&](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                        const char*) {
        sf::Text t(decodeUtf8ToSfString(text), *font, size);
        t.setPosition(x, y);
        t.setFillColor(colour);
        target.draw(t);
    };
    for (auto _ : state) {
        target.clear();
        drawChatWindow(b.chat, b.zone, b.rect, "chat:w0:chat_all", target, &fonts, drawText);
        target.display();
    }
}
BENCHMARK(BM_DrawChatWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ChatMouseMove(benchmark::State& state) {
    ChatBench b;
    const KivaUiFontSet& fonts = benchFonts();
    KivaUiWindowDefinition window;
    KivaChatInputEnv env;
    env.fonts = &fonts;
    KivaInputEvent move;
    move.kind = KivaInputKind::MouseMoved;
    int i = 0;
    for (auto _ : state) {
        move.x = 40 + (i % 400);
        move.y = 60 + (i % 200);
        ++i;
        benchmark::DoNotOptimize(handleChatInput(b.chat, move, b.zone, window, b.rect, "chat:w0:chat_all", env));
    }
}
BENCHMARK(BM_ChatMouseMove)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
