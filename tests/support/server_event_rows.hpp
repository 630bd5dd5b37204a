#pragma once
// The server event rows the features' installers register, for an event
// pass run without the client: the tests, the benchmark and the fuzzer.

#include "game/core/event_registry.hpp"

namespace tavri::test {

KivaEventRegistry serverEventRows();

}  // namespace tavri::test
