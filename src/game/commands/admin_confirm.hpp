#pragma once
// The administrator's punishment confirmation: how it takes an event and
// the two commands it confirms.

struct KivaGame;
struct KivaInputEvent;

// What a press or key did to an OK / Cancel confirmation.
enum class KivaDialogPress { None, Ok, Close };

void sendAdminBan(KivaGame& game);
void sendAdminSilence(KivaGame& game);

// The open punishment confirmation takes every event: Escape closes it, the
// wheel and the rules list's bars scroll, `press` (where the event landed on
// the panel) closes it, and OK sends the ban or the silence. False when it
// is not open.
bool answerAdminPunishConfirm(KivaGame& game, const KivaInputEvent& event, KivaDialogPress press);
