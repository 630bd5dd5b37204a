// A chat zone of 400 pixels holding 400 mixed Cyrillic and Latin lines: one
// draw (layout, wrapping, the visible lines) and one mouse move through its
// input handling; both should stay under 2 ms.
// A frame of the chat window (a draw and a mouse move) with 400 lines of
// 1,100 characters in each history against one with empty histories: within
// 1.5 times of it. And the frame in which one more such line arrives.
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

// A line of 1,100 characters: words of both scripts, as a flood sends them.
std::string floodLine(int i) {
    std::string text = "Flood" + std::to_string(i) + " -";
    for (int w = 0; text.size() < 1100; ++w)
        text += w % 3 ? " spam" + std::to_string(w) : " \xD0\xA1\xD0\xBF\xD0\xB0\xD0\xBC";
    return text;
}

struct FloodFrame {
    KivaChatState chat;
    KivaUiZoneDefinition zone;
    sf::FloatRect rect{0.f, 0.f, 520.f, 400.f};
    sf::RenderTexture target;
    const KivaUiFontSet& fonts = benchFonts();
    KivaDrawTextFn drawText;
    KivaUiWindowDefinition window;
    KivaChatInputEnv env;
    KivaInputEvent move;
    int frame = 0;
    std::size_t textCalls = 0;
    bool ready = false;
    // Drawn: the text goes to the render texture; else only its calls are
    // counted, which leaves the chat's own work of the frame.
    explicit FloodFrame(int lines, bool drawn = true) {
        applyChatZoneDefaults(zone);
        zone.h = 400.f;
        for (int i = 0; i < lines; ++i) {
            addChatMessage(chat, static_cast<KivaChatTab>(i % 5), floodLine(i));
            addBattleChatMessage(chat, floodLine(i));
        }
        ready = target.create(520, 400);
        const sf::Font* font = defaultUiFont(fonts);
        drawText = [this, font, drawn](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                       const char*) {
            ++textCalls;
            if (!drawn) return;
            sf::Text t(decodeUtf8ToSfString(text), *font, size);
            t.setPosition(x, y);
            t.setFillColor(colour);
            target.draw(t);
        };
        env.fonts = &fonts;
        move.kind = KivaInputKind::MouseMoved;
    }
    void run() {
        move.x = 40 + (frame % 400);
        move.y = 60 + (frame % 200);
        ++frame;
        target.clear();
        drawChatWindow(chat, zone, rect, "chat:w0:chat_all", target, &fonts, drawText);
        target.display();
        benchmark::DoNotOptimize(handleChatInput(chat, move, zone, window, rect, "chat:w0:chat_all", env));
    }
};

void BM_ChatFrame(benchmark::State& state) {
    FloodFrame f(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!f.ready) {
        state.SkipWithError("no render texture");
        return;
    }
    f.run();  // the frame the lines arrived in
    f.textCalls = 0;
    for (auto _ : state) f.run();
    state.counters["texts"] = benchmark::Counter(static_cast<double>(f.textCalls), benchmark::Counter::kAvgIterations);
}
// Lines per history, and whether the text is drawn or only counted.
BENCHMARK(BM_ChatFrame)
    ->ArgsProduct({{0, 400}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ChatFrameWithANewFloodLine(benchmark::State& state) {
    FloodFrame f(400);
    if (!f.ready) {
        state.SkipWithError("no render texture");
        return;
    }
    f.run();
    int i = 400;
    for (auto _ : state) {
        addChatMessage(f.chat, 1, floodLine(i++));
        f.run();
    }
}
BENCHMARK(BM_ChatFrameWithANewFloodLine)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
