// Notices for fuzzers: there is no screen to show them on.
#include <string_view>

struct KivaGame;

// As declared in game/core/notices.hpp, which names the session otherwise
// than some of the headers beside it.
void pushNotice(KivaGame&, std::string_view) {}
