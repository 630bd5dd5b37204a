#pragma once
// The server event rows: one handler per two-digit event code; the event
// pass looks the code up and runs its row.

#include "game/core/registry.hpp"

#include <functional>

struct KivaServerEventSinks;
struct KivaServerEvent;

struct KivaEventRow {
    std::function<void(KivaServerEventSinks&, const KivaServerEvent&)> run;
};

using KivaEventRegistry = KivaRegistry<int, KivaEventRow>;
