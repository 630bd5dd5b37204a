#pragma once
// The two commands the administrator's punishment confirmation confirms.

struct KivaGame;

void sendAdminBan(KivaGame& game);
void sendAdminSilence(KivaGame& game);
