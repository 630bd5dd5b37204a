// The game master's punishment rules: a few ban and silence rules with
// their lengths and texts in both languages.
#include "demo/demo_registry.hpp"
#include "demo/demo_util.hpp"

namespace {

// The raw literal keeps line breaks as typed, and the \n in rule 3 reaches the file as a backslash
// and an n. Rule 1.2 shows the other form, a body that runs on over a real second line. An empty
// line ends a block, so a body must not contain one. Lines may be left out: rule 2.2 gives no
// silence_min_hours, and its equal ban limits leave exactly 3 days.
constexpr const char* kRules = R"(# Punishment rules: one block per rule, an empty line between blocks.
# applies: ban, silence or both; lengths in hours (silence) and days (ban).

id = 1.1
applies = silence
silence_min_hours = 1
silence_max_hours = 24
title_ru = Оскорбления
title_en = Insults
body_ru = Грубость и оскорбления других игроков в чате.
body_en = Rudeness towards other players in the chat.

id = 1.2
applies = silence
silence_min_hours = 2
silence_max_hours = 48
silence_default_hours = 6
title_ru = Флуд
title_en = Flooding
body_ru = Одно и то же сообщение много раз подряд.
Повтор после предупреждения — вдвое дольше.
body_en = The same message many times in a row.
A repeat after a warning counts double.

id = 2.1
applies = ban
ban_min_days = 1
ban_max_days = 30
ban_default_days = 7
title_ru = Использование ошибок игры
title_en = Exploiting bugs
body_ru = Намеренное использование ошибок для выгоды.
body_en = Using a bug on purpose for gain.

id = 2.2
applies = both
silence_max_hours = 72
ban_min_days = 3
ban_max_days = 3
title_ru = Обман при обмене
title_en = Trade fraud
body_ru = Обман другого игрока при обмене вещами.
body_en = Cheating another player in a trade.

id = 3
free_form = 1
title_ru = На усмотрение ГМ
title_en = Game master's judgement
body_ru = Срок назначает ГМ.\nУкажите причину в описании.
body_en = The game master sets the length.\nGive the reason in the description.
)";

}  // namespace

TAVRI_DEMO_WRITER(punishment_rules) {
    // The result and the error text are those of writeDemoFile, passed on unchanged.
    return tavri::demo::writeDemoFile(root / "admin_punishment_rules.cfg", kRules, error);
}
