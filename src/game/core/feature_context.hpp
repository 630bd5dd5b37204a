#pragma once
// What a feature works with for one event: the game, the linked interface
// runtime and the connected session. The context is built once where the
// event enters the feature (a command row, a key consumer, a zone row); that
// entry is the only place that asks whether a runtime is linked, so the
// feature functions below it take the runtime as given.

#include <optional>
#include <type_traits>
#include <utility>

class KivaGameSession;
struct KivaGame;
struct KivaUiRuntime;

struct KivaFeatureContext {
    KivaGame& game;
    KivaUiRuntime& runtime;
    KivaGameSession* session = nullptr;  // the connected session, null while offline
};

// None while no interface runtime is linked (a game without an interface).
[[nodiscard]] std::optional<KivaFeatureContext> featureContext(KivaGame& game);

// Runs `fn` with the event's context; without a linked runtime answers
// `otherwise` and runs nothing.
template <typename R, typename Fn>
R withFeatureContext(KivaGame& game, R otherwise, Fn&& fn) {
    std::optional<KivaFeatureContext> context = featureContext(game);
    if (!context) return otherwise;
    return std::forward<Fn>(fn)(*context);
}

// The same for a step that answers nothing.
template <typename Fn>
requires std::is_void_v<std::invoke_result_t<Fn, KivaFeatureContext&>>
void withFeatureContext(KivaGame& game, Fn&& fn) {
    if (std::optional<KivaFeatureContext> context = featureContext(game)) std::forward<Fn>(fn)(*context);
}

// A row handler made of a feature function that takes the context: the row's
// other arguments are handed on when the function takes them; without a
// linked runtime it answers `otherwise`. Its address fits a row's plain
// function pointer.
template <auto run, auto otherwise, typename... Args>
decltype(otherwise) inFeatureContext(KivaGame& game, Args... args) {
    std::optional<KivaFeatureContext> context = featureContext(game);
    if (!context) return otherwise;
    if constexpr (std::is_invocable_v<decltype(run), KivaFeatureContext&, Args...>)
        return run(*context, args...);
    else
        return run(*context);
}
