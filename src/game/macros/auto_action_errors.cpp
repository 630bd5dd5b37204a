#include "game/macros/auto_action_errors.hpp"

#include "base/localisation.hpp"
#include "game/core/server_event_context.hpp"
#include "game/macros/auto_action_state.hpp"
#include "net/reply_parsers.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace {

struct StopText {
    const char* key;
    const char* text;
};
constexpr std::array<StopText, 12> kStopTexts = {{
    {"game.auto_action.err_premium", "Нужен премиум"},
    {"game.auto_action.err_tool", "Нет инструмента"},
    {"game.auto_action.err_place", "Нет подходящей клетки"},
    {"game.auto_action.stopped_bag", "Сумка полна"},
    {"game.auto_action.stopped_drop", "Некуда выбросить"},
    {"game.auto_action.stopped_move", "Движение прервало действие"},
    {"game.auto_action.stopped_left", "Действие остановлено"},
    {"game.auto_action.stopped_battle", "Нельзя в бою"},
    {"game.auto_action.stopped_bottle", "Нельзя съесть сейчас"},
    {"game.auto_action.stopped_manual", "Ручное действие остановило режим"},
    {"game.auto_action.err_args", "Неверные параметры"},
    {"game.auto_action.err_busy", "Сначала закончите ковку или рубку"},
}};

std::string stopText(int code) {
    if (code < 1 || code > static_cast<int>(kStopTexts.size())) return {};
    const StopText& t = kStopTexts[static_cast<std::size_t>(code - 1)];
    return std::string(tr(t.key, t.text));
}

struct Event51 {
    bool fishing = false;
    bool started = false;
    int code = 0;
};

bool parseEvent51(std::string_view body, Event51& out) {
    if (body.size() <= 3 || (body[0] != 'F' && body[0] != 'M') || body[2] != ':') return false;
    std::string_view code = body.substr(3);
    const bool negative = code.front() == '-';
    if (negative) code.remove_prefix(1);
    if (code.empty() || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(code.data(), code.data() + code.size(), value);
    if (ec != std::errc() || ptr != code.data() + code.size()) return false;
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = {body[0] == 'F', body[1] == '1', static_cast<int>(value)};
    return true;
}

}  // namespace

std::string autoActionErrorText(KivaAutoActionState& s, std::string_view body) {
    Event51 e;
    if (!parseEvent51(body, e)) return {};
    if (s.eventListener) s.eventListener(e.fishing, e.started, e.code);
    if (!e.started && e.code == 11 && (e.fishing ? s.fishingOn : s.miningOn)) return stopText(11);
    const bool anyBefore = s.fishingOn || s.miningOn;
    if (e.fishing) {
        s.fishingOn = e.started;
        if (e.started) s.miningOn = false;
    } else {
        s.miningOn = e.started;
        if (e.started) s.fishingOn = false;
    }
    const bool anyAfter = s.fishingOn || s.miningOn;
    if (anyAfter != anyBefore && s.runningListener) s.runningListener(anyAfter);
    return e.started ? std::string() : stopText(e.code);
}

void registerAutoActionErrorEvents(KivaEventRegistry& events) {
    addEventRows(events, "macros",
                 {{51, [](KivaServerEventContext& context, const KivaServerEvent& event, KivaEventDuplicateFilter&) {
                       if (!context.autoAction) return;
                       const std::string text = autoActionErrorText(*context.autoAction, event.body);
                       if (!text.empty()) postStatusLine(context, text);
                   }}});
}
