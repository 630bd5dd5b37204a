#pragma once
// The "game:" command rows: a command text (whole or as a prefix), the row's
// place in the dispatcher's chain and its handler. The dispatcher walks the
// rows in chain order, so its result does not depend on who installed first.

#include "game/core/registry.hpp"

#include <functional>
#include <string>

struct KivaGame;

struct KivaCommandKey {
    std::string text;
    bool prefix = false;
    bool operator==(const KivaCommandKey&) const = default;
};

struct KivaCommandRow {
    int position = 0;  // place in the chain, lowest first
    std::function<bool(KivaGame&, const std::string&)> run;
};

using KivaCommandRegistry = KivaRegistry<KivaCommandKey, KivaCommandRow>;
