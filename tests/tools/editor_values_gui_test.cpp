// Values typed into the two editors of the running client: a number past a
// field's range or a character a number field does not take is answered by
// a line that gives the range, in the interface's language; a name too long
// to save says so and stays inside its box; the value words of the lists read
// in Russian; a save without changes rewrites nothing; a refused value's line
// goes once the next value is typed.
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/main_tab.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"

#include "app/particle_editor_steps.hpp"
#include "demo/demo_registry.hpp"
#include "platform/atomic_file.hpp"
#include "widgets/widget_clock.hpp"
#include "app/window_settings_script.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using EditorValuesTest = DemoRootAppTest;

bool drawnWith(const std::vector<std::string>& drawn, const std::string& part) {
    for (const std::string& d : drawn)
        if (d.find(part) != std::string::npos) return true;
    return false;
}

struct Language {
    int code;
    const char* outside;  // the word of a number past the range
    const char* onlyNumber;
};
const Language kLanguages[] = {{0, "вне", "только число"}, {1, "outside", "takes a number"}};

TEST_F(EditorValuesTest, TheParticleEditorSaysTheRangeOfWhatItClampsOrRefuses) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        bool done = false;
        std::vector<std::string> drawn;
        runAppScript({openEditorStep(language.code),
                      [&](KivaApplication& app) {
                          KivaParticleEditorState& e = app.particleEditor;
                          EXPECT_TRUE(e.open);
                          EXPECT_FALSE(e.edited.continuous);  // a burst: its duration row is shown
                          // Duration takes 0.25..30: a billion is set to 30, and the line says so.
                          typeInto(app, 4, -1, "1e9");
                          EXPECT_EQ(fieldValueText(e, 4, -1), "30");
                          EXPECT_NE(e.status.find("0.25..30"), std::string::npos) << e.status;
                          EXPECT_NE(e.status.find(language.outside), std::string::npos) << e.status;
                          // Hold after takes 0..5: the letters are not taken, and the line says what is.
                          typeInto(app, 6, -1, "3abc");
                          EXPECT_EQ(fieldValueText(e, 6, -1), "3");
                          EXPECT_NE(e.status.find("0..5"), std::string::npos) << e.status;
                          EXPECT_NE(e.status.find(language.onlyNumber), std::string::npos) << e.status;
                          recordDrawnTexts(app, drawn);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          EXPECT_TRUE(wasDrawn(drawn, app.particleEditor.status));
                          done = true;
                          return true;
                      }},
                     60);
        EXPECT_TRUE(done);
    }
}

TEST_F(EditorValuesTest, ALongPresetNameStaysInItsBoxAndItsRefusalGivesTheLimit) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        bool done = false;
        std::vector<std::string> drawn;
        sf::Image before;
        const KivaParticleEditorDialogLayout d = saveAsDialogLayout(kLogical);
        // Right of the dialog, along the name's line.
        const sf::FloatRect past(d.box.left + d.box.width + 2.f, d.field.top, 300.f, d.field.height);
        const std::string name(300, 'n');
        runAppScript(
            {openEditorStep(language.code),
             [&](KivaApplication& app) {
                 pressRect(app, toolbar(app).saveAs);
                 EXPECT_EQ(app.particleEditor.modal, 2);
                 return true;
             },
             [&](KivaApplication& app) {
                 before = screenshot(app, "save_as_short_name.png");
                 typeText(app, name);
                 return true;
             },
             [&](KivaApplication& app) {
                 EXPECT_TRUE(rectsAlike(before, screenshot(app, "save_as_long_name.png"), past));
                 pressKey(app, sf::Keyboard::Enter);
                 KivaParticleEditorState& e = app.particleEditor;
                 EXPECT_EQ(e.modal, 2);  // the dialog stays for another name
                 EXPECT_NE(e.status.find("64"), std::string::npos) << e.status;
                 EXPECT_NE(e.status.find(language.code == 0 ? "длинное" : "too long"), std::string::npos) << e.status;
                 recordDrawnTexts(app, drawn);
                 return true;
             },
             [&](KivaApplication& app) {
                 EXPECT_TRUE(wasDrawn(drawn, app.particleEditor.status));
                 std::error_code ec;
                 for (const auto& entry : std::filesystem::directory_iterator(particlePresetDir(app.dataRoot), ec))
                     EXPECT_LT(entry.path().filename().string().size(), 100u);
                 done = true;
                 return true;
             }},
            60);
        EXPECT_TRUE(done);
    }
}

// The main tab's rows from the top, not scrolled.
sf::Vector2f mainRowBox(KivaApplication& app, int row) {
    const KivaSettingsColumns c = layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(dialogOf(app)));
    const sf::FloatRect col = leftColumnsRect(c);
    return {col.left + mainTabLabelWidth() + 30.f, col.top + 4.f + 26.f * static_cast<float>(row) + 11.f};
}

void retype(KivaApplication& app, int row, int id, const std::string& text) {
    press(app, mainRowBox(app, row));
    EXPECT_EQ(app.uiEditor.settingsEditor.activeFieldId, id);
    pressKey(app, sf::Keyboard::A, true);
    pressKey(app, sf::Keyboard::Delete);
    typeText(app, text);
}

TEST_F(EditorValuesTest, TheInterfaceEditorSaysTheRangeOfWhatItClampsOrRefuses) {
    const std::string outside[] = {"вне", "outside"};
    const std::string onlyNumber[] = {"Только число", "Only a number"};
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        bool done = false;
        std::vector<std::string> drawn;
        runAppScript({[&](KivaApplication& app) {
                          reloadLanguages(app.dataRoot);
                          setUiLanguage(language);
                          return true;
                      },
                      openOn(probeWindow("probe_values", KivaUiWindowType::user_window)),
                      [&](KivaApplication& app) {
                          app.uiEditor.editorUiLanguage = language;
                          KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                          // fixed_x (row 17) takes -8192..8192.
                          retype(app, 17, 5, "99999999999");
                          pressKey(app, sf::Keyboard::Tab);
                          EXPECT_EQ(e.workingWindow.fixed_x, 8192.f);
                          recordDrawnTexts(app, drawn);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          EXPECT_TRUE(drawnWith(drawn, "-8192..8192"));
                          EXPECT_TRUE(drawnWith(drawn, outside[language]));
                          drawn.clear();
                          // fixed_y (row 18): the letters are not taken, and the line says what is.
                          retype(app, 18, 6, "12abc");
                          return true;
                      },
                      [&](KivaApplication& app) {
                          EXPECT_TRUE(drawnWith(drawn, "-8192..8192"));
                          EXPECT_TRUE(drawnWith(drawn, onlyNumber[language]));
                          // "12abc" is not a number: refused whole, the value stays.
                          pressKey(app, sf::Keyboard::Tab);
                          EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.fixed_y, 0.f);
                          done = true;
                          return true;
                      }},
                     300);
        EXPECT_TRUE(done);
    }
}

// A number typed into a value box is taken or refused whole, as the
// particle editor takes it; after Tab the line still gives the range.
TEST_F(EditorValuesTest, TheInterfaceEditorTakesOrRefusesATypedNumberWhole) {
    struct Case {
        int row;  // the main tab's row; the opacity box sits right of the colour swatch
        int id;
        const char* typed;
        float stored;
        const char* range;  // named by the line after Tab, or null: no line
    };
    const Case cases[] = {
        {17, 5, "1e999", 120.f, "-8192..8192"},
        {17, 5, "-1e999", 120.f, "-8192..8192"},
        {17, 5, "0x10", 120.f, "-8192..8192"},
        {18, 6, "12abc", 80.f, "-8192..8192"},
        {17, 5, "1e2", 100.f, nullptr},
        {5, 3, "-1", 0.f, "0..255"},
        {5, 3, "7", 7.f, nullptr},
    };
    KivaUiWindowDefinition window = probeWindow("probe_whole", KivaUiWindowType::user_window);
    window.transparent = true;  // the opacity box takes typing
    window.opacity = 200;
    const auto stored = [](const KivaUiWindowDefinition& w, int id) {
        return id == 5 ? w.fixed_x : id == 6 ? w.fixed_y : static_cast<float>(w.opacity);
    };
    std::vector<std::string> drawn;
    std::vector<AppStep> steps = {openOn(window), [&](KivaApplication& app) {
                                      recordDrawnTexts(app, drawn);
                                      return true;
                                  }};
    for (const Case& c : cases) {
        steps.push_back([&, c](KivaApplication& app) {
            KivaUiWindowDefinition& w = app.uiEditor.settingsEditor.workingWindow;
            w.fixed_x = 120.f;
            w.fixed_y = 80.f;
            w.opacity = 200;
            const sf::Vector2f box = mainRowBox(app, c.row) + sf::Vector2f(c.id == 3 ? 70.f : 0.f, 0.f);
            press(app, box);
            EXPECT_EQ(app.uiEditor.settingsEditor.activeFieldId, c.id) << c.typed;
            pressKey(app, sf::Keyboard::A, true);
            pressKey(app, sf::Keyboard::Delete);
            typeText(app, c.typed);
            pressKey(app, sf::Keyboard::Tab);
            EXPECT_EQ(stored(w, c.id), c.stored) << c.typed;
            drawn.clear();
            return true;
        });
        steps.push_back([&, c](KivaApplication& app) {
            const std::string& notice = app.uiEditor.settingsEditor.fieldNotice;
            if (c.range) {
                EXPECT_NE(notice.find(c.range), std::string::npos) << c.typed << ": " << notice;
                EXPECT_TRUE(drawnWith(drawn, c.range)) << c.typed;
            } else {
                EXPECT_EQ(notice, "") << c.typed;
            }
            return true;
        });
    }
    KivaUiProfile profile;
    const KivaUiWindowDefinition* saved = nullptr;
    steps.push_back([&](KivaApplication& app) {
        saved = saveAndReadBack(app, root->path(), "probe_whole", profile);
        return true;
    });
    bool done = false;
    runAppScript(steps, 300, &done);
    EXPECT_TRUE(done);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->opacity, 7);
    EXPECT_EQ(saved->fixed_x, 120.f);
}

// A value of 300 digits is echoed cut short, so the line still gives the
// range the value was held to, in both editors.
TEST_F(EditorValuesTest, AVeryLongTypedValueLeavesTheRangeReadable) {
    const std::string digits(300, '9');
    bool particleDone = false, interfaceDone = false;
    std::vector<std::string> drawn;
    std::string status;
    runAppScript({openEditorStep(1),
                  [&](KivaApplication& app) {
                      typeInto(app, 4, -1, digits);  // duration takes 0.25..30
                      EXPECT_EQ(fieldValueText(app.particleEditor, 4, -1), "30");
                      status = app.particleEditor.status;
                      recordDrawnTexts(app, drawn);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      EXPECT_TRUE(wasDrawn(drawn, status));
                      // The status line starts at x 8 and must end inside the window.
                      sf::Text line(sf::String::fromUtf8(status.begin(), status.end()), *app.defaultFont, 12);
                      EXPECT_LE(8.f + line.getLocalBounds().width, static_cast<float>(kLogical.x)) << status;
                      EXPECT_NE(status.find("0.25..30"), std::string::npos) << status;
                      particleDone = true;
                      return true;
                  }},
                 60);
    EXPECT_TRUE(particleDone);
    drawn.clear();
    runAppScript({openOn(probeWindow("probe_long_value", KivaUiWindowType::user_window)),
                  [&](KivaApplication& app) {
                      retype(app, 17, 5, digits);
                      pressKey(app, sf::Keyboard::Tab);
                      EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.fixed_x, 8192.f);
                      recordDrawnTexts(app, drawn);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // The notice is drawn whole on up to three lines: the range is among them.
                      EXPECT_TRUE(drawnWith(drawn, "-8192..8192")) << app.uiEditor.settingsEditor.fieldNotice;
                      interfaceDone = true;
                      return true;
                  }},
                 300);
    EXPECT_TRUE(interfaceDone);
}

TEST_F(EditorValuesTest, ALongDisplayNameStaysLeftOfItsTranslationButton) {
    bool done = false;
    sf::Image before;
    sf::FloatRect field;
    runAppScript({openOn(probeWindow("probe_long", KivaUiWindowType::user_window)),
                  [&](KivaApplication& app) {
                      press(app, mainRowBox(app, 1));  // display_name, with its TR button
                      EXPECT_EQ(app.uiEditor.settingsEditor.activeFieldId, 2);
                      field = app.uiEditor.settingsEditor.activeFieldRect;
                      return true;
                  },
                  [&](KivaApplication& app) {
                      before = screenshot(app, "display_name_short.png");
                      pressKey(app, sf::Keyboard::End);
                      typeText(app, std::string(120, 'W'));
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // The TR button and what lies past it look as they did.
                      const sf::FloatRect beyond(field.left + field.width, field.top, 90.f, field.height);
                      EXPECT_TRUE(rectsAlike(before, screenshot(app, "display_name_long.png"), beyond));
                      done = true;
                      return true;
                  }},
                 300);
    EXPECT_TRUE(done);
}

// The line that says what a number box takes stays while the box still
// holds a character it does not take, and goes with the last of them.
struct HeldCase {
    const char* name;
    const char* typed;
    std::vector<sf::Keyboard::Key> keys;  // pressed after the typing
    const char* more;                     // typed after the keys
    const char* held;                     // the box's text then
    bool noticeShown;
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class NumberHintTest : public DemoRootAppTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(NumberHintTest, TheLineStaysWhileTheBoxHoldsWhatItDoesNotTake) {
    const HeldCase& c = GetParam();
    const sf::Color noticeColour(255, 160, 140);
    sf::FloatRect noticeArea;
    bool done = false;
    runAppScript({openOn(probeWindow("probe_held", KivaUiWindowType::user_window)),
                  [&](KivaApplication& app) {
                      const sf::FloatRect panel = dialogOf(app);
                      noticeArea = {panel.left + 12.f, panel.top + panel.height - 8.f - 42.f, 196.f, 42.f};
                      retype(app, 18, 6, c.typed);  // fixed_y: a signed decimal
                      EXPECT_NE(app.uiEditor.settingsEditor.fieldNotice, "") << "nothing said of " << c.typed;
                      for (const sf::Keyboard::Key key : c.keys) pressKey(app, key);
                      typeText(app, c.more);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      const KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                      EXPECT_EQ(e.fieldEditor.text, c.held);
                      EXPECT_EQ(rectHoldsColour(screenshot(app, std::string("number_hint_") + c.name + ".png"),
                                                noticeArea, noticeColour),
                                c.noticeShown);
                      if (c.noticeShown) {
                          EXPECT_NE(e.fieldNotice.find("-8192..8192"), std::string::npos) << e.fieldNotice;
                      }
                      done = true;
                      return true;
                  }},
                 300);
    EXPECT_TRUE(done);
}

const HeldCase kHeldCases[] = {
    {"ADigitAfterALetter", "12a", {}, "3", "12a3", true},
    {"ADigitBeforeALetter", "12a", {sf::Keyboard::Left}, "4", "124a", true},
    {"OneOfTwoLettersRemoved", "1a2b", {sf::Keyboard::BackSpace}, "", "1a2", true},
    {"TheLetterRemoved", "12a", {sf::Keyboard::BackSpace}, "", "12", false},
    {"TheLetterRemovedThenADigit", "12a", {sf::Keyboard::BackSpace}, "5", "125", false},
};

INSTANTIATE_TEST_SUITE_P(Typing, NumberHintTest, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

// A held Backspace repeats as the box's frames go by: the repeat that takes
// the last letter takes the line with it.
TEST_F(EditorValuesTest, TheNumberLineGoesWhenAHeldBackspaceTakesTheLastLetter) {
    const sf::Color noticeColour(255, 160, 140);
    sf::FloatRect noticeArea;
    std::int64_t now = 1'000'000'000;
    setWidgetClockSource([&] { return now; });
    bool done = false;
    runAppScript(
        {openOn(probeWindow("probe_held_key", KivaUiWindowType::user_window)),
         [&](KivaApplication& app) {
             const sf::FloatRect panel = dialogOf(app);
             noticeArea = {panel.left + 12.f, panel.top + panel.height - 8.f - 42.f, 196.f, 42.f};
             retype(app, 18, 6, "12ab");
             pressKey(app, sf::Keyboard::BackSpace);
             EXPECT_EQ(app.uiEditor.settingsEditor.fieldEditor.text, "12a");
             EXPECT_NE(app.uiEditor.settingsEditor.fieldNotice, "");
             // Held past the first delay: the next frame repeats it once.
             setWidgetKeyStateSource([](int key) { return key == sf::Keyboard::BackSpace; });
             now += 401'000'000;
             return true;
         },
         [&](KivaApplication& app) {
             setWidgetKeyStateSource({});
             EXPECT_EQ(app.uiEditor.settingsEditor.fieldEditor.text, "12");
             return true;
         },
         [&](KivaApplication& app) {
             EXPECT_FALSE(rectHoldsColour(screenshot(app, "number_hint_held_backspace.png"), noticeArea, noticeColour));
             EXPECT_EQ(app.uiEditor.settingsEditor.fieldNotice, "");
             done = true;
             return true;
         }},
        300);
    setWidgetKeyStateSource({});
    setWidgetClockSource({});
    EXPECT_TRUE(done);
}

}  // namespace

namespace {

std::string fileText(const std::filesystem::path& path) {
    std::string text;
    EXPECT_TRUE(readFileToString(path, text)) << path;
    return text;
}

TEST_F(EditorValuesTest, ASaveWithoutChangesWritesBackWhatWasRead) {
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo ? "demo profile" : "default profile");
        if (demo) {
            resetSettingsToDefaults();
            std::filesystem::remove(root->path() / "client_settings.cfg");
            std::string error;
            ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        }
        std::filesystem::path file;
        std::string before;
        bool done = false;
        runAppScript({[&](KivaApplication& app) {
                          if (!app.mapImagesReady) return false;
                          EXPECT_EQ(app.runtime.profileName, demo ? "demo" : "default");
                          file = interfaceProfileDir(root->path()) / (app.runtime.profileName + ".ui");
                          before = fileText(file);
                          pressAt(app, static_cast<int>(kTitleUiEditorRect.left + 20.f),
                                  static_cast<int>(kTitleUiEditorRect.top + 20.f));
                          EXPECT_TRUE(app.uiEditor.active);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          pressAt(app, 180, 20);  // the toolbar's Save
                          done = true;
                          return true;
                      }},
                     300);
        EXPECT_TRUE(done);
        // Byte for byte: the demo root holds its profiles as the reader leaves them.
        EXPECT_TRUE(fileText(file) == before) << "the saved profile differs from the one read";
    }
}

}  // namespace

namespace {

// Words of the files (a toggle's display, a particle blend) read in the
// interface's Russian, not as the file spells them.
TEST_F(EditorValuesTest, ValueWordsReadInRussian) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_words", KivaUiWindowType::user_window);
    KivaUiZoneDefinition toggle = probeZone("probe_toggle", 40, KivaUiZoneKind::button_on_off);
    toggle.button_on_off_display = 1;  // a checkbox
    window.zones = {toggle};
    runAppScript({openEditorStep(0),
                  [&](KivaApplication& app) {
                      KivaParticleEditorState& e = app.particleEditor;
                      EXPECT_EQ(e.edited.blend, "add");
                      // The blend row's list, opened as a designer opens it.
                      const auto blend = panelRow(app, [](const auto& h) { return h.dropdownId == 1; });
                      EXPECT_TRUE(blend);
                      if (blend) pressRect(app, blend->rect);
                      EXPECT_EQ(e.openDropdown, 1);
                      EXPECT_EQ(e.lists[0].items, (std::vector<std::string>{"сложение", "прозрачность"}));
                      pressKey(app, sf::Keyboard::Escape);  // closes the list
                      pressKey(app, sf::Keyboard::Escape);  // leaves the particle editor
                      EXPECT_FALSE(e.open);
                      return true;
                  },
                  openOn(window),
                  [&](KivaApplication& app) {
                      const sf::FloatRect tab = settingsTabRect(dialogOf(app), KivaSettingsTab::zones);
                      press(app, {tab.left + tab.width / 2.f, tab.top + tab.height / 2.f});
                      KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                      const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialogOf(app)));
                      const sf::FloatRect row = zoneListRowRect(e, zoneListRect(e, c), 0);
                      press(app, {row.left + row.width / 2.f, row.top + row.height / 2.f});
                      EXPECT_EQ(e.selectedZone, 0);
                      // The display and mark lists the inspector opens for the checkbox.
                      KivaEditorChoices display, mark;
                      EXPECT_TRUE(buildEditorChoices(e, 49, display));
                      EXPECT_TRUE(buildEditorChoices(e, 50, mark));
                      EXPECT_EQ(display.texts, (std::vector<std::string>{"кнопка", "флажок", "переключатель"}));
                      EXPECT_EQ(mark.texts, (std::vector<std::string>{"галочка", "крестик", "пусто"}));
                      done = true;
                      return true;
                  }},
                 300);
    EXPECT_TRUE(done);
}

// The notice about a refused value stays while the next box is pressed, and
// goes once the next value is typed.
TEST_F(EditorValuesTest, ARefusedValuesNoticeGoesWhenTheNextValueIsTyped) {
    KivaUiWindowDefinition window = probeWindow("probe_notice", KivaUiWindowType::user_window);
    window.transparent = true;  // the opacity box takes typing
    const sf::Color noticeColour(255, 160, 140);
    sf::FloatRect noticeArea;
    bool done = false;
    runAppScript(
        {openOn(window),
         [&](KivaApplication& app) {
             const sf::FloatRect panel = dialogOf(app);
             noticeArea = {panel.left + 12.f, panel.top + panel.height - 8.f - 42.f, 196.f, 42.f};
             press(app, mainRowBox(app, 5) + sf::Vector2f(70.f, 0.f));  // opacity: whole numbers
             EXPECT_EQ(app.uiEditor.settingsEditor.activeFieldId, 3);
             pressKey(app, sf::Keyboard::A, true);
             pressKey(app, sf::Keyboard::Delete);
             typeText(app, "12.5");
             pressKey(app, sf::Keyboard::Tab);
             EXPECT_NE(app.uiEditor.settingsEditor.fieldNotice, "");
             press(app, mainRowBox(app, 17));  // fixed_x
             EXPECT_EQ(app.uiEditor.settingsEditor.activeFieldId, 5);
             return true;
         },
         [&](KivaApplication& app) {
             EXPECT_TRUE(rectHoldsColour(screenshot(app, "notice_before_typing.png"), noticeArea, noticeColour));
             pressKey(app, sf::Keyboard::End);
             typeText(app, "4");
             return true;
         },
         [&](KivaApplication& app) {
             EXPECT_FALSE(rectHoldsColour(screenshot(app, "notice_after_typing.png"), noticeArea, noticeColour));
             EXPECT_EQ(app.uiEditor.settingsEditor.fieldNotice, "");
             done = true;
             return true;
         }},
        300);
    EXPECT_TRUE(done);
}

}  // namespace
