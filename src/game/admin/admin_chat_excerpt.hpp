#pragma once
// The chat lines around the offending one, as the punishment dialog shows
// them, with the punished player's lines marked.

#include "game/chat/chat_history.hpp"

struct KivaAdminContext;
struct KivaChatState;
struct KivaUiFontSet;
struct KivaUiZoneDefinition;

// The dialog's rows around the anchor line, the punished player's marked.
void collectAdminChatHistory(const KivaChatState& chat, KivaChatTab tab, const KivaUiZoneDefinition& zone,
                             const KivaUiFontSet* fonts, float wrapWidth, KivaAdminContext& admin);
