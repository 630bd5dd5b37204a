#include "game/spells/buff_events.hpp"

#include "game/spells/spell_services.hpp"

// Minimal until the buff panel is built.
bool parseBuffEvent(std::string_view, std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&) { return false; }
// Minimal until the buff panel is built.
void setBuffSlot(std::vector<KivaBuffEntry>&, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
