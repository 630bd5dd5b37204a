// Reference picker filtering: one keystroke in a column filter over 10,000
// rows, and the colour picker's plane drawn once per frame.
#include "platform/input_event.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/ref_picker.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <benchmark/benchmark.h>

namespace {

// The eight words take turns, so each one stands in 1,250 rows, and the row number after it makes
// every name different. The mix of Cyrillic and Latin makes the filter handle letters of one and
// two bytes in UTF-8.
KivaRefPickerRequest bigRequest() {
    KivaRefPickerRequest r;
    r.title = "Items";
    r.columnTitles = {"Name", "Kind"};
    const char* names[] = {"Меч", "Щит", "Шлем", "Sword", "Shield", "Helm", "Кольцо", "Ring"};
    for (int i = 0; i < 10000; ++i)
        r.rows.push_back({std::to_string(i), {std::string(names[i % 8]) + " " + std::to_string(i), "kind"}});
    return r;
}

void BM_RefPickerFilterKeystroke(benchmark::State& state) {
    const sf::FloatRect screen(0, 0, 1600, 900);
    KivaRefPicker p;
    openRefPicker(p, screen, bigRequest());
    p.filterRowOpen = true;
    // Column 0 holds the names; the other column has the same text in every row.
    p.activeFilterColumn = 0;
    p.matchMode = static_cast<int>(state.range(0));
    KivaInputEvent type;
    type.kind = KivaInputKind::TextEntered;
    KivaInputEvent erase;
    erase.kind = KivaInputKind::KeyPressed;
    erase.key = sf::Keyboard::BackSpace;
    for (auto _ : state) {
        // Of the eight words only "Шлем" has this letter, and there it is a capital, so a match
        // depends on letter case being ignored. The erase that follows empties the filter again,
        // so every round starts from the same state and its time covers two keystrokes.
        type.unicode = 0x0448;  // ш
        handleRefPickerEvent(p, type, 0, 0, screen, nullptr);
        handleRefPickerEvent(p, erase, 0, 0, screen, nullptr);
        benchmark::DoNotOptimize(p.visibleRows.data());
    }
    state.SetLabel(state.range(0) == 0 ? "contains, two keystrokes" : "starts with, two keystrokes");
}
BENCHMARK(BM_RefPickerFilterKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ColorPlanePerFrame(benchmark::State& state) {
    sf::RenderTexture rt;
    // A render texture needs a working graphics context; without one the benchmark is reported as
    // skipped with an error instead of timing nothing.
    if (!rt.create(320, 320)) {
        state.SkipWithError("no render texture");
        return;
    }
    for (auto _ : state) {
        // Clearing and display() are inside the loop, so the figure is somewhat more than the
        // plane's own drawing.
        rt.clear();
        drawColorPlane(rt, {10, 10, 220, 220});
        rt.display();
    }
}
BENCHMARK(BM_ColorPlanePerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
