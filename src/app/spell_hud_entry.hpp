#pragma once
// The spell HUD's and buff list's part of entering the game after login.

struct KivaApplication;
class KivaGameSession;

void enterSpellHudAfterLogin(KivaApplication& app, KivaGameSession& session);
