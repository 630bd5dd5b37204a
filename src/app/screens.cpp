/*
 * A thin layer between the frame loop and the modules that do the work: events go to the window
 * routing, job results to their collectors, and drawing to each screen's own module.
 */
#include "app/screens.hpp"

#include "app/application.hpp"
#include "app/event_routing.hpp"
#include "app/game_screen_draw.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "app/title_choices.hpp"

#include "platform/input_event.hpp"

// The whole road of an event lives in the routing; nothing before it.
bool routeGameEvent(KivaApplication&, const KivaInputEvent&) { return false; }
void handleScreenEvent(KivaApplication& app, const KivaInputEvent& event) { routeWindowEvent(app, event); }

void collectAccountJob(KivaApplication& app) { collectAccountJobResult(app); }
void collectLoginJob(KivaApplication& app) { collectLoginJobResult(app); }
void collectReconnectResult(KivaApplication& app) { collectReconnect(app); }
void rebuildTitleProfileChoices(KivaApplication& app) {
    // The choices depend on the monitor the window is on, so without a window the earlier list
    // stays as it was.
    if (app.window)
        buildProfileChoiceList(app.dataRoot, currentMonitorRect(*app.window), app.runtime.profileHeaders,
                               app.signIn.profileChoices);
}

void drawTitleScreen(KivaApplication& app) { drawTitle(app); }
void drawCharacterScreen(KivaApplication& app) { drawCharacterList(app); }
void drawGameScreen(KivaApplication& app) { drawGame(app); }
bool titleErrorShown(const KivaApplication& app) { return !app.signIn.errorText.empty(); }
