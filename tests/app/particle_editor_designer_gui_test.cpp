// The particle editor in the running client as an effects designer meets
// it: numbers read as a whole, ranges kept in order, a refusal that stays
// readable while Play runs, Escape, group + and −, the Russian editor's own
// texts, and screens and dialogs where no control leaves its box and no text
// runs over another.
#include "app/application.hpp"
#include "app/title_screen.hpp"
#include "base/localisation.hpp"
#include "tools/particle_editor/particle_editor_services.hpp"

#include "app_script.hpp"
#include "particle_editor_steps.hpp"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Clock.hpp>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tavri::test;

namespace {

// Works the particle editor with scripted presses, keys and typing, and checks its state, its
// status line and what it draws. Input acts at once, so a step can check the state on the next
// line, but texts exist only after a frame is drawn: one step starts or empties a recording and a
// later step reads it. The layout test compares the boxes of recorded texts with rectangles that
// come mostly from the editor's own layout functions. Steps use EXPECT, since ASSERT cannot return
// from a lambda that yields a bool, and so they guard missing rows by hand.
class ParticleEditorDesignerTest : public DemoRootAppTest {};

// Gives -1 for a name that is not in the list, so callers check the row before they press it.
int rowOf(const KivaParticleEditorState& e, const std::string& name) {
    const auto it = std::find(e.presetNames.begin(), e.presetNames.end(), name);
    return it == e.presetNames.end() ? -1 : static_cast<int>(it - e.presetNames.begin());
}

// Rows are 26 pixels high and start 24 below the top of the columns; the extra 10 lands inside the
// row. Row 0 is pressed at 34 below the top, row 2 at 86. The list is taken as not scrolled.
void pressListRow(KivaApplication& app, int row) {
    pressAt(app, 40, static_cast<int>(kParticleEditorColumnsTop) + 24 + 26 * row + 10);
}

TEST_F(ParticleEditorDesignerTest, NumbersAreReadWholeAndRangesKeepTheirOrder) {
    bool done = false;
    const int status = runAppScript(
        {openEditorStep(),
         [](KivaApplication& app) {
             KivaParticleEditorState& e = app.particleEditor;
             EXPECT_TRUE(e.open);
             // Group +: a new random group, selected, named in the status line.
             const std::size_t groups = e.edited.groups.size();
             // Finds the button through the panel's own rows, so the press follows the panel's
             // layout. A missing row ends the step early, as there would be no rectangle to press.
             const auto add = panelRow(app, [](const auto& h) { return h.addGroup; });
             EXPECT_TRUE(add);
             if (!add) return true;
             pressRect(app, add->rect);
             EXPECT_EQ(e.edited.groups.size(), groups + 1);
             // The new group goes to the end, so its index equals the old count: with two groups
             // before, it is number 2.
             const int g = e.selectedGroup;
             EXPECT_EQ(g, static_cast<int>(groups));
             EXPECT_EQ(e.status,
                       formatTranslated(tr("particle.editor.status.group_added"), "", {e.edited.groups.back().id}));
             // The check above compares two results of the same translation lookup; this one pins
             // the Russian words themselves.
             EXPECT_NE(e.status.find("Добавлена группа"), std::string::npos) << e.status;

             struct Case {
                 int editId;
                 // -1 stands for a field of the preset itself, otherwise the index of the group
                 // that owns the field.
                 int group;
                 const char* typed;
                 const char* shown;  // null: the value stays, and the status says why
                 // A piece of the expected refusal, read only when `shown` is null.
                 const char* says;
             };
             const char* notNumber = "значение осталось";
             const char* order = "диапазон не изменён";
             // The order matters, since each case starts from the values the earlier ones left.
             // Far fade is first set to 20..40, so 200 as its start and 10 as its end are both
             // refused. The radius becomes 5..19, so 200 as minimum and 3 as maximum are refused,
             // while "1e2" is read as 100 and accepted.
             const Case cases[] = {
                 {5, -1, "1e-1", "0.1", nullptr},                                     // fade in, with an exponent
                 {5, -1, "2e", nullptr, notNumber},                                   // no exponent after the "e"
                 {13, -1, "12.5", nullptr, notNumber},                                // trail steps take whole numbers
                 {13, -1, "7", "7", nullptr},          {9, -1, "40", "40", nullptr},  // far fade to
                 {8, -1, "20", "20", nullptr},                                        // far fade from
                 {8, -1, "200", nullptr, order},                                      // from would pass to
                 {9, -1, "10", nullptr, order},                                       // to would fall below from
                 {35, g, "5", "5", nullptr},                                          // radius min
                 {36, g, "19", "19", nullptr},                                        // radius max
                 {35, g, "200", nullptr, order},                                      // "from 200 to 19"
                 {36, g, "3", nullptr, order},         {36, g, "1e2", "100", nullptr},
             };
             for (const Case& c : cases) {
                 // The text before typing is what a refused entry must leave in the box.
                 const std::string before = fieldValueText(e, c.editId, c.group);
                 // Emptied for each case, so that a refusal from an earlier case cannot pass for
                 // this one, and an accepted value can be seen to say nothing.
                 e.status.clear();
                 typeInto(app, c.editId, c.group, c.typed);
                 const std::string after = fieldValueText(e, c.editId, c.group);
                 if (c.shown) {
                     EXPECT_EQ(after, c.shown) << "edit " << c.editId << " typed " << c.typed;
                     EXPECT_TRUE(e.status.empty()) << e.status;
                 } else {
                     EXPECT_EQ(after, before) << "edit " << c.editId << " typed " << c.typed;
                     // The refusal names what was typed, in the editor's language.
                     EXPECT_NE(e.status.find(c.typed), std::string::npos) << e.status;
                     EXPECT_NE(e.status.find(c.says), std::string::npos) << e.status;
                 }
             }
             const KivaParticleGroup& group = e.edited.groups[static_cast<std::size_t>(g)];
             // The values left by the accepted cases alone: 5 and 100 for the radius, 20 and 40
             // for the far fade. This looks at the stored numbers, not at the text in the boxes.
             EXPECT_FLOAT_EQ(group.radius_min_px, 5.f);
             EXPECT_FLOAT_EQ(group.radius_max_px, 100.f);
             EXPECT_FLOAT_EQ(e.edited.far_fade_start_px, 20.f);
             EXPECT_FLOAT_EQ(e.edited.far_fade_end_px, 40.f);

             // Group −: the selected group goes; the last one never does.
             const std::string id = group.id;
             const auto remove = panelRow(app, [](const auto& h) { return h.removeGroup; });
             EXPECT_TRUE(remove);
             if (!remove) return true;
             // `group` refers to an element of the vector that this press erases, so it must not
             // be used from here on. Its id was copied for the status check below.
             pressRect(app, remove->rect);
             EXPECT_EQ(e.edited.groups.size(), groups);
             EXPECT_EQ(e.status, formatTranslated(tr("particle.editor.status.group_removed"), "", {id}));
             while (e.edited.groups.size() > 1) {
                 // Looked up again for every press, because the panel has fewer rows after each
                 // removal.
                 const auto again = panelRow(app, [](const auto& h) { return h.removeGroup; });
                 EXPECT_TRUE(again);
                 if (!again) break;
                 pressRect(app, again->rect);
             }
             // With one group left the panel offers no remove button at all, which is how the last
             // group is kept.
             EXPECT_FALSE(panelRow(app, [](const auto& h) { return h.removeGroup; }));
             EXPECT_EQ(e.edited.groups.size(), 1u);
             return true;
         }},
        40, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

TEST_F(ParticleEditorDesignerTest, ARefusedSwitchStaysReadableWhilePlayRuns) {
    bool done = false;
    sf::Clock clock;
    std::vector<std::string> drawn;
    // Kept outside the steps, because the two later steps compare the status line and the drawn
    // texts with the same words.
    std::string refusal;
    const int status = runAppScript({openEditorStep(),
                                     [&](KivaApplication& app) {
                                         KivaParticleEditorState& e = app.particleEditor;
                                         EXPECT_TRUE(e.open);
                                         // The preset has to be a single burst: Play then starts
                                         // it again each time it ends, and those restarts are what
                                         // could wipe the status line.
                                         EXPECT_FALSE(e.edited.continuous);
                                         typeInto(app, 4, -1, "0.25");  // a short burst, restarted four times a second
                                         // The unsaved edit is the reason why the switch to
                                         // another preset is refused below.
                                         EXPECT_TRUE(e.modified);
                                         pressRect(app, toolbar(app).play);
                                         EXPECT_TRUE(e.playing);
                                         const int other = rowOf(e, "fireball");
                                         EXPECT_GE(other, 0);
                                         // The press on another preset comes while Play is on, so
                                         // the refusal is written in the middle of running bursts.
                                         pressListRow(app, other);
                                         refusal = tr("particle.editor.status.switch_refused");
                                         EXPECT_EQ(e.status, refusal);
                                         EXPECT_NE(refusal.find("Сохраните"), std::string::npos) << refusal;
                                         clock.restart();
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // Waits a full second of real time. At 0.25 seconds a
                                         // burst that gives about four restarts after the refusal.
                                         if (clock.getElapsedTime().asSeconds() < 1.f)
                                             return false;  // several bursts later
                                         const KivaParticleEditorState& e = app.particleEditor;
                                         EXPECT_TRUE(e.playing);
                                         // The old file name shows that the switch did not happen,
                                         // and the unchanged status that no restart wrote over the
                                         // refusal.
                                         EXPECT_EQ(e.fileName, "spell_cast");
                                         EXPECT_EQ(e.status, refusal);
                                         recordDrawnTexts(app, drawn);
                                         return true;
                                     },
                                     [&](KivaApplication&) {
                                         // Read one step after the recording began, when a frame
                                         // has been drawn. The state alone would not show that the
                                         // line reaches the screen.
                                         EXPECT_TRUE(wasDrawn(drawn, refusal));
                                         return true;
                                     }},
                                    600, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

TEST_F(ParticleEditorDesignerTest, EscapeClosesAnOpenListThenLeavesAsMenuDoes) {
    bool done = false;
    const int status = runAppScript({openEditorStep(),
                                     [](KivaApplication& app) {
                                         KivaParticleEditorState& e = app.particleEditor;
                                         EXPECT_TRUE(e.open);
                                         // `openDropdown` holds the number of the open list, 6 for
                                         // this one, and 0 when none is open.
                                         pressRect(app, toolbar(app).casterRace);
                                         EXPECT_EQ(e.openDropdown, 6);
                                         // The first Escape is used up by the list, so the editor
                                         // stays open. Only the next one leaves.
                                         pressKey(app, sf::Keyboard::Escape);
                                         EXPECT_EQ(e.openDropdown, 0);
                                         EXPECT_TRUE(e.open);
                                         pressKey(app, sf::Keyboard::Escape);  // no changes: leaves at once
                                         EXPECT_FALSE(e.open);
                                         EXPECT_FALSE(app.inGame);
                                         return true;
                                     },
                                     openEditorStep(),
                                     [](KivaApplication& app) {
                                         KivaParticleEditorState& e = app.particleEditor;
                                         EXPECT_TRUE(e.open);
                                         // Makes an unsaved change, which turns the later Escape
                                         // from leaving into asking.
                                         typeInto(app, 5, -1, "1.5");
                                         EXPECT_TRUE(e.modified);
                                         // Escape in a value box drops the typing only.
                                         const auto box = panelRow(app, [](const auto& h) { return h.editId == 6; });
                                         EXPECT_TRUE(box);
                                         if (!box) return true;
                                         pressRect(app, box->rect);
                                         // `editField` is the box being typed in, and 0 means
                                         // none.
                                         EXPECT_EQ(e.editField, 6);
                                         pressKey(app, sf::Keyboard::Escape);
                                         EXPECT_EQ(e.editField, 0);
                                         // There are unsaved changes by now, yet no prompt: the
                                         // box took this Escape for itself.
                                         EXPECT_EQ(e.modal, 0);
                                         // With changes Escape asks first, as Menu does; the prompt takes presses only.
                                         pressKey(app, sf::Keyboard::Escape);
                                         EXPECT_EQ(e.modal, 1);
                                         pressKey(app, sf::Keyboard::Escape);
                                         EXPECT_EQ(e.modal, 1);
                                         EXPECT_TRUE(e.open);
                                         pressRect(app, unsavedPromptLayout(kLogical).cancel);
                                         EXPECT_EQ(e.modal, 0);
                                         // Cancel goes back to the editor with the edit intact;
                                         // 1.5 is the value typed before the prompt.
                                         EXPECT_FLOAT_EQ(e.edited.fade_in_sec, 1.5f);
                                         pressKey(app, sf::Keyboard::Escape);
                                         // Discard leaves the editor although the change was never
                                         // saved.
                                         pressRect(app, unsavedPromptLayout(kLogical).discard);
                                         EXPECT_FALSE(e.open);
                                         EXPECT_FALSE(app.inGame);
                                         return true;
                                     }},
                                    40, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

TEST_F(ParticleEditorDesignerTest, TheRussianEditorReadsRussian) {
    bool done = false;
    std::vector<std::string> drawn;
    // English words the editor once showed beside its Russian panel.
    const std::vector<std::string> english = {
        "Menu", "New",  "Save",   "Discard", "Save As",         "Map: on",        "Map: off", "BG",
        "Play", "Stop", "Cancel", "Presets", "Unsaved changes", "Save preset as", "Stopped"};
    const auto noEnglish = [&](const char* where) {
        // `where` names the screen in the failure, as the same words are looked for on three of
        // them.
        for (const std::string& word : english) EXPECT_FALSE(wasDrawn(drawn, word)) << where << ": " << word;
    };
    const int status =
        runAppScript({openEditorStep(),
                      [&](KivaApplication& app) {
                          EXPECT_TRUE(app.particleEditor.open);
                          // Recording is switched on once and stays on. The later steps only empty
                          // `drawn`, so that each reads what was drawn since.
                          recordDrawnTexts(app, drawn);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          KivaParticleEditorState& e = app.particleEditor;
                          for (const char* word : {"Меню", "Новый", "Сохранить", "Сбросить", "Сохранить как",
                                                   "Карта: вкл", "Фон", "Пуск", "Стоп", "Справка", "Пресеты"})
                              EXPECT_TRUE(wasDrawn(drawn, word)) << word;
                          noEnglish("screen");
                          // The status is read from the state right after each press, as the next
                          // press replaces it before a frame could show it.
                          pressRect(app, toolbar(app).stop);
                          EXPECT_EQ(e.status, "Остановлено");
                          pressRect(app, toolbar(app).map);
                          EXPECT_EQ(e.status, "Карта в просмотре выключена");
                          pressRect(app, toolbar(app).newPreset);
                          EXPECT_EQ(e.status, "Новый пресет (Сохранить или Сохранить как)");
                          const auto swatch = panelRow(
                              app, [](const auto& h) { return h.colorKind == KivaParticleColourKind::colour; });
                          EXPECT_TRUE(swatch);
                          if (swatch) pressRect(app, swatch->rect);
                          EXPECT_TRUE(e.colorPicker.open);
                          EXPECT_EQ(e.colorPicker.title, "Цвет частиц");
                          // The picker is closed and its result taken over by direct calls, so
                          // that it is no longer open when Menu is pressed.
                          closeColorPicker(e.colorPicker);
                          applyColorPickerResult(e);
                          pressRect(app, toolbar(app).menu);
                          EXPECT_EQ(e.modal, 1);
                          // Emptied after the prompt has opened. Otherwise "Сохранить" and
                          // "Сбросить" from the toolbar's earlier frames would count as the
                          // prompt's.
                          drawn.clear();
                          return true;
                      },
                      [&](KivaApplication& app) {
                          for (const char* word : {"Несохранённые изменения", "Сохранить", "Сбросить", "Отмена"})
                              EXPECT_TRUE(wasDrawn(drawn, word)) << word;
                          noEnglish("prompt");
                          // The prompt has to be closed first, as it takes the presses while it is
                          // up.
                          pressRect(app, unsavedPromptLayout(kLogical).cancel);
                          pressRect(app, toolbar(app).saveAs);
                          EXPECT_EQ(app.particleEditor.modal, 2);
                          drawn.clear();
                          return true;
                      },
                      [&](KivaApplication& app) {
                          for (const char* word : {"Сохранить пресет как", "Сохранить", "Отмена"})
                              EXPECT_TRUE(wasDrawn(drawn, word)) << word;
                          noEnglish("save as");
                          // Save As closes on Escape, unlike the unsaved changes prompt, which
                          // stays.
                          pressKey(app, sf::Keyboard::Escape);
                          EXPECT_EQ(app.particleEditor.modal, 0);
                          return true;
                      }},
                     40, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

// One drawn text: where it starts and the box it takes, from its origin
// down one character size, across its inked width.
struct PlacedText {
    std::string text;
    sf::Vector2f origin;
    sf::FloatRect box;
};

void recordPlacedTexts(KivaApplication& app, std::vector<PlacedText>& out) {
    // A copy of the present drawing function, so the wrapper calls that one and not itself. `out`
    // is held by reference and must live as long as the application draws.
    KivaDrawTextFn draw = app.drawText;
    const sf::Font* font = app.defaultFont;
    app.drawText = [&out, draw, font](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                      const char* fontName) {
        // Without a font or with an empty text there is nothing to measure, so nothing is
        // recorded, but the call is still passed on.
        if (font && !text.empty()) {
            const sf::Text t(sf::String::fromUtf8(text.begin(), text.end()), *font, size);
            const sf::FloatRect ink = t.getLocalBounds();
            // The box starts where the ink does, not at the origin. A text at (100, 20) of size 14
            // with ink 1 pixel in and 50 wide gets the box (101, 20, 50 x 14).
            out.push_back({std::string(text), {x, y}, {x + ink.left, y, ink.width, static_cast<float>(size)}});
        }
        if (draw) draw(text, x, y, size, colour, fontName);
    };
}

constexpr float kSlack = 1.f;  // texts are snapped to whole pixels

// Each edge may stand out by one pixel. Against a box that ends at 100, an inner edge at 101
// passes and one at 102 fails.
bool inside(const sf::FloatRect& inner, const sf::FloatRect& outer) {
    return inner.left >= outer.left - kSlack && inner.top >= outer.top - kSlack &&
           inner.left + inner.width <= outer.left + outer.width + kSlack &&
           inner.top + inner.height <= outer.top + outer.height + kSlack;
}

// Only `a` is shrunk, by a pixel on each side. If `a` covers 0 to 50, a neighbour that starts at
// 49 is still apart and one that starts at 48 overlaps. A box no more than two pixels wide or high
// never overlaps anything.
bool overlaps(const sf::FloatRect& a, const sf::FloatRect& b) {
    const sf::FloatRect shrunk{a.left + kSlack, a.top + kSlack, a.width - 2.f * kSlack, a.height - 2.f * kSlack};
    return shrunk.width > 0.f && shrunk.height > 0.f && shrunk.intersects(b);
}

// Coordinates are cut to whole pixels, which is enough to find the spot in a failure message.
std::string describe(const sf::FloatRect& r) {
    return "(" + std::to_string(static_cast<int>(r.left)) + ", " + std::to_string(static_cast<int>(r.top)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + ")";
}

// Controls inside their box and apart; a text that starts in a control
// stays inside it, any other text keeps off every control; no two texts meet.
void checkLayout(const std::string& where, const sf::FloatRect& box, const std::vector<sf::FloatRect>& controls,
                 const std::vector<PlacedText>& texts) {
    // The inner loop starts at i + 1, so a pair is reported once and no control is compared with
    // itself.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(inside(controls[i], box))
            << where << ": control " << describe(controls[i]) << " outside " << describe(box);
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlaps(controls[i], controls[j]))
                << where << ": controls " << describe(controls[i]) << " and " << describe(controls[j]);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const PlacedText& t = texts[i];
        EXPECT_TRUE(inside(t.box, box)) << where << ": \"" << t.text << "\" " << describe(t.box) << " outside "
                                        << describe(box);
        for (const sf::FloatRect& c : controls) {
            // The origin decides which control owns the text. A caption that starts in a button
            // must end there, while a label that starts left of a value box fails when it runs
            // into it.
            if (c.contains(t.origin))
                EXPECT_TRUE(inside(t.box, c)) << where << ": \"" << t.text << "\" runs out of " << describe(c);
            else
                EXPECT_FALSE(overlaps(t.box, c)) << where << ": \"" << t.text << "\" over " << describe(c);
        }
        // The texts must come from a single frame: the same text recorded twice would overlap its
        // own copy.
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlaps(t.box, texts[j].box))
                << where << ": \"" << t.text << "\" over \"" << texts[j].text << "\"";
    }
}

// The texts of `after` that `before` did not draw at the same place.
std::vector<PlacedText> newTexts(const std::vector<PlacedText>& before, const std::vector<PlacedText>& after) {
    std::vector<PlacedText> out;
    for (const PlacedText& t : after) {
        // Words and origin must both match. A text behind a dialog that changed or moved between
        // the two recordings therefore counts as new, and is held to the dialog's box.
        const bool old = std::any_of(before.begin(), before.end(),
                                     [&](const PlacedText& b) { return b.text == t.text && b.origin == t.origin; });
        if (!old) out.push_back(t);
    }
    return out;
}

std::vector<PlacedText> textsIn(const std::vector<PlacedText>& texts, const sf::FloatRect& area) {
    std::vector<PlacedText> out;
    // Chosen by origin, not by box, so a text that starts in the area and runs out of it stays in
    // the list and fails the later check.
    for (const PlacedText& t : texts)
        if (area.contains(t.origin)) out.push_back(t);
    return out;
}

// The screen: toolbar, status line and the three columns. The panel's rows
// are checked as far as the panel shows them; the preview's own map texts
// are the game's.
void checkScreen(const std::string& where, KivaApplication& app, const std::vector<PlacedText>& texts) {
    KivaParticleEditorState& e = app.particleEditor;
    const KivaParticleEditorToolbarLayout l = toolbar(app);
    const sf::FloatRect screen{0.f, 0.f, static_cast<float>(kLogical.x), static_cast<float>(kLogical.y)};
    const sf::FloatRect strip{0.f, 0.f, screen.width, 40.f};
    // Used twice: as the controls of the toolbar strip and among the neighbours the status line
    // must keep clear of.
    std::vector<sf::FloatRect> bar = {l.menu,       l.newPreset,  l.save,       l.discard,   l.saveAs,
                                      l.map,        l.background, l.play,       l.stop,      l.help,
                                      l.casterRace, l.casterPose, l.targetRace, l.targetPose};
    checkLayout(where + " toolbar", strip, bar, textsIn(texts, strip));

    // The list's rectangle is worked out here, from 8 to 244 across and 8 pixels short of the
    // screen's bottom. The other two columns come from the editor's layout functions.
    const sf::FloatRect list{8.f, kParticleEditorColumnsTop, 236.f, screen.height - kParticleEditorColumnsTop - 8.f};
    const sf::FloatRect panel = presetPanelRect(kLogical);
    const sf::FloatRect preview = previewAreaRect(kLogical);
    // No texts are passed, so this checks only that the columns are on the screen and apart.
    checkLayout(where + " columns", screen, {list, preview, panel}, {});
    // The status line lies between the toolbar and the columns.
    const auto status =
        std::find_if(texts.begin(), texts.end(), [&](const PlacedText& t) { return t.text == e.status; });
    EXPECT_NE(status, texts.end()) << where << ": status \"" << e.status << "\" not drawn";
    // A failed EXPECT does not stop the function, so the end iterator must be kept from being
    // read.
    if (status != texts.end()) {
        std::vector<sf::FloatRect> around = bar;
        around.insert(around.end(), {list, preview, panel});
        checkLayout(where + " status line", screen, around, {*status});
        // The status text is left out by its address, not its words, so a second text with the
        // same words is still compared with it.
        for (const PlacedText& t : texts) {
            if (&t != &*status) {
                EXPECT_FALSE(overlaps(status->box, t.box)) << where << ": status over \"" << t.text << "\"";
            }
        }
    }
    checkLayout(where + " preset list", list, {}, textsIn(texts, list));

    // The panel's value boxes, swatches, lists and buttons, wholly shown.
    e.hitRows.clear();
    (void)drawPresetPanel(e, panel, true, false, nullptr, {}, app.defaultFont, 0.f);
    // Filled from the rows of the panel pass just above, which started from an empty list, so they
    // match the panel's present scroll position.
    std::vector<sf::FloatRect> boxes;
    for (const KivaParticleEditorHitRow& r : e.hitRows) {
        // A row counts as a control if it can be typed in, opens a list, picks a colour, or adds
        // or removes a group.
        const bool control =
            r.editId != 0 || r.dropdown || r.colorKind != KivaParticleColourKind::none || r.addGroup || r.removeGroup;
        // A row cut by the panel's edge is passed over, since the panel scrolls and its lower part
        // may lie out of view.
        if (control && inside(r.rect, panel)) boxes.push_back(r.rect);
    }
    // The picker scrolls with the panel, so its top moves up by the offset: with the panel at 80
    // and a scroll of 30 it is 58. Its two boxes are added without the visibility test above.
    const KivaAtlasPickerLayout atlas = computeAtlasPickerLayout(e, panel, panel.top + 8.f - e.panelScroll.offset);
    boxes.push_back(atlas.tileBox);
    boxes.push_back(atlas.gridArea);
    std::vector<PlacedText> shown;
    for (const PlacedText& t : textsIn(texts, panel))
        if (inside(t.box, {panel.left, panel.top, panel.width, panel.height})) shown.push_back(t);
    // Guards the check below, which would pass with nothing to compare if the filter had dropped
    // every text.
    EXPECT_GT(shown.size(), 20u) << where;
    checkLayout(where + " panel", panel, boxes, shown);
}

TEST_F(ParticleEditorDesignerTest, ScreensAndDialogsKeepControlsInsideAndTextsApart) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "Russian" : "English");
        bool done = false;
        std::vector<PlacedText> texts, before;
        const std::string lang = language == 0 ? "ru" : "en";
        // Called last in a step, after the presses. `before` then holds the screen as it was, and
        // `texts` is empty for the frame that shows what the presses did.
        const auto next = [&] {
            before = texts;
            texts.clear();
        };
        const int status = runAppScript(
            {openEditorStep(language),
             [&](KivaApplication& app) {
                 EXPECT_TRUE(app.particleEditor.open);
                 // Wraps the drawing once for the whole script; `texts` outlives the steps because
                 // it belongs to the loop's body.
                 recordPlacedTexts(app, texts);
                 return true;
             },
             [&](KivaApplication& app) {
                 checkScreen(lang + " screen", app, texts);
                 // A long refusal in the status line, the group rows below the preset's.
                 typeInto(app, 5, -1, "1.5");
                 // The edit just typed is unsaved, so this press on a preset is meant to be
                 // refused and leave its long message in the status line.
                 pressListRow(app, 0);
                 next();
                 return true;
             },
             [&](KivaApplication& app) {
                 checkScreen(lang + " refusal", app, texts);
                 pressRect(app, toolbar(app).menu);
                 next();
                 return true;
             },
             [&](KivaApplication& app) {
                 const KivaParticleEditorDialogLayout d = unsavedPromptLayout(kLogical);
                 // The screen is still drawn behind the prompt, so the texts already there a step
                 // earlier are taken out before the rest is held to the dialog's box.
                 checkLayout(lang + " unsaved prompt", d.box, {d.save, d.discard, d.cancel}, newTexts(before, texts));
                 // The prompt is cancelled before Save As is pressed, since it would take that
                 // press itself. The edit stays unsaved.
                 pressRect(app, d.cancel);
                 pressRect(app, toolbar(app).saveAs);
                 next();
                 return true;
             },
             [&](KivaApplication& app) {
                 const KivaParticleEditorDialogLayout d = saveAsDialogLayout(kLogical);
                 checkLayout(lang + " save as", d.box, {d.field, d.save, d.cancel}, newTexts(before, texts));
                 pressKey(app, sf::Keyboard::Escape);
                 pressRect(app, toolbar(app).help);
                 next();
                 return true;
             },
             [&](KivaApplication& app) {
                 const KivaParticleEditorDialogLayout d = helpDialogLayout(kLogical);
                 // In the help dialog `field` is the text area and `cancel` the button that closes
                 // it.
                 checkLayout(lang + " help", d.box, {d.field, d.cancel}, newTexts(before, texts));
                 pressRect(app, d.cancel);
                 EXPECT_FALSE(app.particleEditor.helpOpen);
                 return true;
             }},
            40, &done);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(done);
    }
    // The language is shared by the tests of this program, so Russian is put back. The checks in
    // the loop do not return early, and this line is reached after a failure too.
    setUiLanguage(0);
}

}  // namespace
