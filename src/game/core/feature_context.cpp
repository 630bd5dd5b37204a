/*
 * The runtime becomes a reference, so its pointer is tested first; a null session is passed on.
 */
#include "game/core/feature_context.hpp"

#include "game/core/notices.hpp"
#include "game/game.hpp"

std::optional<KivaFeatureContext> featureContext(KivaGame& game) {
    if (!game.appLinks.runtime) return std::nullopt;
    return KivaFeatureContext{game, *game.appLinks.runtime, connectedGameSession(game)};
}
