#pragma once
// What the punishment windows show beside the form: the names to pick the
// target from and the chat lines around the line the form was opened on.

struct KivaGame;

// The players in view (guild part removed, hidden ones left out) and the
// speakers of the recent chat lines.
void refreshAdminNameCandidates(KivaGame& game);
// Only while the form was opened from a chat line: the lines around it,
// wrapped for the "chat_history" zone of the silence window, else of the
// ban window; without such a zone nothing changes.
void refreshAdminChatHistoryPreview(KivaGame& game);
