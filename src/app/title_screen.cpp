// The title screen and the character list: drawing and input.
#include "app/title_screen.hpp"

#include "app/password_toggle.hpp"

#include "app/application.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "app/screens.hpp"
#include "app/settings_labels.hpp"
#include "app/sign_in.hpp"
#include "app/title_tools.hpp"
#include "app/title_choices.hpp"
#include "app/window_modes.hpp"
#include "platform/code_pages.hpp"
#include "platform/input_event.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/tooltip.hpp"

#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>

namespace {

const sf::Color kCaption(245, 235, 200, 255);
const sf::Color kLabel(220, 210, 190, 255);

void fillRect(sf::RenderTarget& target, const sf::FloatRect& r, sf::Color fill,
              sf::Color outline = sf::Color::Transparent, float outlineWidth = 0.f) {
    // The width is passed on negated because SFML grows a negative outline inwards, which keeps
    // the frame inside the rectangle that the hit tests use.
    drawOutlinedRect(target, r, fill, outline, outlineWidth > 0.f ? -outlineWidth : 0.f);
}

// Fills the logical screen, keeps the closed lists' captions in the current
// language, then switches to the design view.
KivaDesignMapping beginDesignView(KivaApplication& app) {
    sf::RenderWindow& window = *app.window;
    // An open list is left alone because its rows are later looked up by index in these choices; a
    // rebuild in between could shift them under the pointer.
    if (!app.signIn.profileList.open) rebuildTitleProfileChoices(app);
    if (!app.signIn.scaleList.open) buildUiScaleChoices(app.signIn.scaleChoices);
    const sf::Vector2u size = logicalTargetSize(window);
    // The background is filled in logical pixels, before the design view is set, so that it also
    // covers the bars the letterbox leaves beside or above the 1600x900 area.
    window.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y))));
    fillRect(window, {0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)}, sf::Color(8, 8, 10, 240));
    const KivaDesignMapping m = letterboxFit(size.x, size.y);
    applyLetterboxView(window, m, size);
    return m;
}

// Ends the frame that beginDesignView started. Each way out of a draw function has to pass through
// here, the early one for the error box too, or the frame is not displayed.
void endDesignView(KivaApplication& app) {
    sf::RenderWindow& window = *app.window;
    const sf::Vector2u size = logicalTargetSize(window);
    window.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y))));
    window.display();
}

// The title and character screens draw their texts in the default font.
void drawTitleText(KivaApplication& app, const std::string& s, float x, float y, unsigned size, sf::Color color) {
    // Draws nothing while the draw callback or the default font is missing, so callers need no
    // check of their own.
    if (app.drawText && app.hasDefaultFont) app.drawText(s, x, y, size, color, nullptr);
}

// The account service's texts are Windows-1251 bytes, kept as they came for
// the login; only the row shown is converted.
std::string characterRowText(const KivaAccountCharacter& c) {
    // The row is joined as bytes first and converted once. The brackets, colon and digits added
    // here are ASCII, which Windows-1251 encodes the same way, so mixing them in is harmless.
    const std::string row = c.name + "  [" + c.host + ":" + std::to_string(c.port) + "]  " + c.info;
    return cp1251ToUtf8(row.data(), row.size());
}

std::string preloadText(const KivaApplication& app) {
    return tr("title.mapimg_loading", "Загрузка карты…") + " " + std::to_string(app.mapImageNext) + "/" +
           std::to_string(app.mapImageCount);
}

// Copies both field texts into the values that the shortcut check in keyTitle reads. Code that
// changes a field calls this afterwards, and after capField, so that the copies hold the shortened
// text.
void syncCredentials(KivaSignInState& signIn) {
    signIn.accountName = signIn.accountField.text;
    signIn.password = signIn.passwordField.text;
}

KivaTextField& focusedField(KivaSignInState& signIn) {
    // Index 0 is the account field and any other value the password field; Tab and the pointer
    // presses set just 0 or 1.
    return signIn.focusedField == 0 ? signIn.accountField : signIn.passwordField;
}

// Cuts a field to the title limit at a character boundary.
void capField(KivaTextField& field) {
    // A field within the limit returns untouched. Above it, a character that would straddle the
    // limit is dropped whole, so a two-byte Cyrillic letter is not left as half a sequence.
    if (field.text.size() <= kTitleFieldMaxBytes) return;
    setTextFieldText(field, field.text.substr(0, utf8BoundaryAtOrBefore(field.text, kTitleFieldMaxBytes)));
}

// Worked out from the window's present size on each call, so that pointer input after a resize
// uses the same mapping as the next drawn frame.
KivaDesignMapping currentMapping(const KivaApplication& app) {
    const sf::Vector2u size = logicalTargetSize(*app.window);
    return letterboxFit(size.x, size.y);
}

// Both drawTitle and pressTitle take the restore button from here. Its place depends on measured
// text, so a separate calculation in either could move the pressed area away from the drawn one.
KivaTitleProfileOptions profileOptions(const KivaApplication& app) {
    return buildTitleProfileOptions(currentMonitorRect(*app.window), app.defaultFont);
}

KivaButtonRow layoutResetButtons() {
    // The row starts 112 units below the top of the box and is 26 high, so it ends at 138. Drawing
    // and pressing share this layout.
    return layoutButtonRow(promptBoxRect(), 10.f, promptBoxRect().top + 150.f - 38.f, 26.f, false);
}

// The caption of the `ui_profile` setting in the profile box.
std::string profileCaption(const KivaSignInState& signIn) {
    const std::string& setting = getUiProfileSetting();
    // An empty setting counts as "auto", as it does when the profile is loaded.
    if (setting.empty() || setting == "auto") return tr("title.ui_profile.auto", "Auto");
    for (std::size_t i = 0; i < signIn.profileChoices.values.size() && i < signIn.profileChoices.labels.size(); ++i)
        if (signIn.profileChoices.values[i] == setting) return signIn.profileChoices.labels[i];
    // A saved name that is not in the list is shown as it stands, so the box still tells what the
    // setting holds.
    return setting;
}

std::string scaleCaption(const KivaSignInState& signIn) {
    const int index = currentUiScaleChoice();
    // The index comes from the option list and the caption from the stored choices, so it is
    // checked against the captions too; with no match, or with the captions not yet built, the box
    // shows 100%.
    if (index >= 0 && index < static_cast<int>(signIn.scaleChoices.labels.size()))
        return signIn.scaleChoices.labels[static_cast<std::size_t>(index)];
    return tr("game.setting.ui_scale.100", "100%");
}

void drawChoiceButton(KivaApplication& app, const sf::FloatRect& r, int language) {
    if (getUiLanguage() == language)
        fillRect(*app.window, r, sf::Color(90, 120, 160, 240), sf::Color(160, 200, 255, 255), 2.f);
    else
        fillRect(*app.window, r, sf::Color(55, 58, 68, 220), sf::Color(90, 95, 110, 255), 1.f);
    drawTitleText(app, languageDisplayName(language), r.left + 14.f, r.top + 8.f, 17, kCaption);
}

void applyProfileChoice(KivaApplication& app) {
    // Works from the logical size, as the profile choice does, and hands over the open popups so
    // that they close when the profile changes.
    applyInterfaceProfileChoice(app.runtime, logicalTargetSize(*app.window), app.signIn.profileNotice, &app.transients);
}

// Drag selection in the two fields; a release ends it.
bool handleTitleFieldPointer(KivaApplication& app, sf::Vector2f p, bool moved) {
    bool used = false;
    for (int focus = 0; focus < 2; ++focus) {
        KivaTextField& field = focus == 0 ? app.signIn.accountField : app.signIn.passwordField;
        // The field that started the drag is served, whichever has the focus. The pointer may be
        // far outside the rectangle by now, so there is no hit test; the offsets can be negative.
        if (!field.dragSelecting) continue;
        const sf::FloatRect& r = focus == 0 ? kTitleAccountRect : kTitlePasswordRect;
        if (moved)
            (void)dragTextFieldSelection(field, p.x - r.left, p.y - r.top, r.width, r.height, 16, app.defaultFont);
        else
            endTextFieldSelectDrag(field);
        used = true;
    }
    return used;
}

// The field's Cut/Copy/Paste/Select-all menu at the pointer; a paste from
// it stops at the fields' limit as typing does.
void openTitleFieldMenu(KivaTextField& field, sf::Vector2f p, const sf::FloatRect& r, const sf::Font* font) {
    field.maxBytes = kTitleFieldMaxBytes;
    // The pointer goes in twice: relative to the field, to find the place in the text, and in
    // design units, to place the menu within the design area.
    openTextFieldMenuAt(field, p.x - r.left, p.y - r.top, r.width, r.height, p.x, p.y, kDesignWidth, kDesignHeight, 16,
                        font);
}

// An open field menu takes the events first: a chosen row acts on its
// field, a press beside it closes it.
bool titleFieldMenuEvent(KivaApplication& app, const KivaInputEvent& event, sf::Vector2f p) {
    for (int focus = 0; focus < 2; ++focus) {
        KivaTextField& field = focus == 0 ? app.signIn.accountField : app.signIn.passwordField;
        const sf::FloatRect& r = focus == 0 ? kTitleAccountRect : kTitlePasswordRect;
        // The account field is asked first. An event its menu does not take is offered to the
        // password field, and when neither takes it the normal handling goes on.
        if (!handleTextFieldMenuClick(field, event, p.x, p.y, false, {}, r.width, 16, app.defaultFont)) continue;
        // The cut comes before the sync; the other way round the credentials would keep the text
        // beyond the limit.
        capField(field);
        syncCredentials(app.signIn);
        return true;
    }
    return false;
}

// The layout-reset confirmation's OK: the profile choice loaded again and
// the window layout reset.
void confirmLayoutReset(KivaApplication& app) {
    app.signIn.layoutResetConfirmOpen = false;
    // The profile is loaded before the reset, so the layout is reset on the profile now in the
    // runtime and not on the one it replaces.
    applyProfileChoice(app);
    (void)resetInterfaceLayout(*app.window, app.runtime, app.windowModes, &app.transients);
}

// The press on the layout-reset confirmation: it takes every press.
void pressLayoutReset(KivaApplication& app, sf::Vector2f p, bool left) {
    // Other buttons do nothing here, yet pressTitle still reports the press as taken, so it cannot
    // reach what lies under the box.
    if (!left) return;
    const KivaButtonRow row = layoutResetButtons();
    // A press outside the box counts as Cancel. One inside it but on neither button leaves the
    // question open.
    if (hitCancelButton(row, p.x, p.y) || !promptBoxRect().contains(p))
        app.signIn.layoutResetConfirmOpen = false;
    else if (row.first.contains(p))
        confirmLayoutReset(app);
}

// The profile list's row: stored and saved as the setting, then loaded with
// its window mode; the list closes.
void chooseTitleProfile(KivaApplication& app, int row) {
    if (row < 0 || row >= static_cast<int>(app.signIn.profileChoices.values.size())) return;
    // The setting has to be stored before applyProfileChoice, which reads the choice back from it
    // and takes no row of its own.
    setUiProfileSetting(app.signIn.profileChoices.values[static_cast<std::size_t>(row)]);
    (void)saveSettings(app.dataRoot);
    // Cleared before loading: a successful explicit choice does not clear the notice, while a
    // failed one writes it anew.
    app.signIn.profileNotice.clear();
    closeListBox(app.signIn.profileList);
    applyProfileChoice(app);
    applyWindowMode(*app.window, app.runtime, app.windowModes, true, &app.transients);
    // Rebuilt after the list has closed and its row has been used, so no open row can point at a
    // changed entry.
    rebuildTitleProfileChoices(app);
}

// Presses on the two drop-down lists and their boxes; true when one took it.
bool pressLists(KivaApplication& app, sf::Vector2f p, sf::Vector2f logical, bool left) {
    const KivaDesignMapping m = currentMapping(app);
    // An open list takes the press wherever it lands. It is tested with the logical point, because
    // its rectangle was converted to logical pixels when it opened. Code 4 carries a chosen row,
    // codes 1 and 2 close the list, and other codes leave it open.
    if (app.signIn.scaleList.open) {
        const KivaListBoxHit hit = hitTestListBox(app.signIn.scaleList, logical.x, logical.y);
        if (hit.code == 4)
            applyUiScaleChoice(app, hit.row);
        else if (hit.code == 1 || hit.code == 2)
            closeListBox(app.signIn.scaleList);
        return true;
    }
    if (app.signIn.profileList.open) {
        const KivaListBoxHit hit = hitTestListBox(app.signIn.profileList, logical.x, logical.y);
        if (hit.code == 4) {
            chooseTitleProfile(app, hit.row);
        } else if (hit.code == 1 || hit.code == 2) {
            closeListBox(app.signIn.profileList);
        }
        return true;
    }
    // From here on a press can open a list, which takes the left button, the title screen and no
    // error showing.
    if (!left || app.screen != 0 || !app.signIn.errorText.empty()) return false;
    // The limit is in logical pixels, the same unit as the rectangles that logicalToScreenRect
    // gives to openListBox below.
    const float bottom = static_cast<float>(logicalTargetSize(*app.window).y);
    if (kTitleProfileRect.contains(p)) {
        // Rebuilt just before opening, so that the captions handed to the list and the values
        // looked up on a choice have the same rows.
        rebuildTitleProfileChoices(app);
        const std::string& setting = getUiProfileSetting();
        const std::string current = setting.empty() ? std::string("auto") : setting;
        const auto& values = app.signIn.profileChoices.values;
        const auto found = std::find(values.begin(), values.end(), current);
        // A setting that is not in the list opens it at row 0, the "auto" entry.
        const int row = found == values.end() ? 0 : static_cast<int>(found - values.begin());
        closeListBox(app.signIn.scaleList);
        (void)openListBox(app.signIn.profileList, logicalToScreenRect(m, kTitleProfileRect),
                          app.signIn.profileChoices.labels, row, bottom, 12);
        return true;
    }
    if (kTitleScaleRect.contains(p)) {
        // The other list is closed first, so the two are not open together; the key handling
        // relies on at most one taking the keys.
        closeListBox(app.signIn.profileList);
        // The scale list is refilled here too, and a current scale that matches no row (-1) opens
        // it at row 0.
        buildUiScaleChoices(app.signIn.scaleChoices);
        (void)openListBox(app.signIn.scaleList, logicalToScreenRect(m, kTitleScaleRect), app.signIn.scaleChoices.labels,
                          std::max(0, currentUiScaleChoice()), bottom, 12);
        return true;
    }
    return false;
}

// The order of the checks is the order of priority: the confirmation, the restore button, the
// lists, the error box, then the controls of the title or of the character list. Apart from
// pressLists, which may pass a press on, each branch reports it as taken, even where it hit
// nothing.
bool pressTitle(KivaApplication& app, sf::Vector2f p, sf::Vector2f logical, bool left) {
    if (app.signIn.layoutResetConfirmOpen) {
        pressLayoutReset(app, p, left);
        return true;
    }
    // Tested before the lists, so the button works in one press while a list is open; both lists
    // are closed so that neither stays over the confirmation.
    if (app.screen == 0 && left && app.signIn.errorText.empty() && profileOptions(app).restoreRect.contains(p)) {
        closeListBox(app.signIn.profileList);
        closeListBox(app.signIn.scaleList);
        app.signIn.layoutResetConfirmOpen = true;
        return true;
    }
    if (pressLists(app, p, logical, left)) return true;
    if (!app.signIn.errorText.empty()) {
        // The error box takes presses anywhere, but only one on its OK button dismisses it.
        if (kTitleErrorOkRect.contains(p)) app.signIn.errorText.clear();
        return true;
    }
    if (app.screen == 0) {
        if (kTitleRussianRect.contains(p) || kTitleEnglishRect.contains(p)) {
            // Language 0 is Russian and 1 English. The option labels are refreshed after the
            // switch, since they have to be made in the new language.
            setUiLanguage(kTitleRussianRect.contains(p) ? 0 : 1);
            (void)saveSettings(app.dataRoot);
            refreshAllSettingsOptionLabels(app.runtime.profile);
            return true;
        }
        if (kTitleShowPasswordRect.contains(p)) {
            app.signIn.showPassword = !app.signIn.showPassword;
            return true;
        }
        const bool inAccount = kTitleAccountRect.contains(p);
        if (inAccount || kTitlePasswordRect.contains(p)) {
            syncCredentials(app.signIn);
            // The focus moves before focusedField is called, so the press or the menu acts on the
            // field under the pointer and not on the one focused before.
            app.signIn.focusedField = inAccount ? 0 : 1;
            const sf::FloatRect& r = inAccount ? kTitleAccountRect : kTitlePasswordRect;
            KivaTextField& field = focusedField(app.signIn);
            if (left)
                pressTextFieldAt(field, p.x - r.left, p.y - r.top, r.width, r.height, 16, app.defaultFont);
            else
                openTitleFieldMenu(field, p, r, app.defaultFont);
            return true;
        }
        // Play and the editors start on a left press only.
        if (!left) return true;
        if (kTitlePlayRect.contains(p))
            pressPlay(app);
        else if (kTitleUiEditorRect.contains(p))
            enterInterfaceEditorOffline(app);
        else if (kTitleParticleEditorRect.contains(p))
            enterParticleEditor(app);
        return true;
    }
    if (kCharLogoutRect.contains(p)) {
        backToTitle(app);
    } else if (kCharEnterRect.contains(p)) {
        enterSelectedCharacter(app);
    } else if (p.x >= 420.f && p.x <= 880.f) {
        // Cut toward zero: the band just above the first row still picks it.
        const int row = static_cast<int>((p.y - 150.f) / 28.f);
        if (row >= 0 && row < static_cast<int>(app.signIn.characters.size())) app.signIn.selectedRow = row;
    }
    return true;
}

bool keyTitle(KivaApplication& app, const KivaInputEvent& input) {
    const int key = input.key;
    // The confirmation takes every key as the error box does: Enter is its
    // OK, Escape its Cancel.
    if (app.signIn.layoutResetConfirmOpen) {
        if (key == sf::Keyboard::Escape)
            app.signIn.layoutResetConfirmOpen = false;
        else if (key == sf::Keyboard::Return)
            confirmLayoutReset(app);
        return true;
    }
    if (!app.signIn.errorText.empty()) {
        if (key == sf::Keyboard::Return || key == sf::Keyboard::Escape) app.signIn.errorText.clear();
        return true;
    }
    if (app.screen == 1) {
        if (key == sf::Keyboard::Up) app.signIn.selectedRow = std::max(0, app.signIn.selectedRow - 1);
        // With three characters and row 2 selected, this stays at 2. With an empty list it gives
        // -1, which the clamp at the end of this block brings back to 0.
        if (key == sf::Keyboard::Down)
            app.signIn.selectedRow =
                std::min(static_cast<int>(app.signIn.characters.size()) - 1, app.signIn.selectedRow + 1);
        if (key == sf::Keyboard::Return) enterSelectedCharacter(app);
        if (key == sf::Keyboard::Escape) backToTitle(app);
        app.signIn.selectedRow = std::max(0, app.signIn.selectedRow);
        return true;
    }
    // An open list takes the keys: Escape closes it, the rest walk and choose.
    const bool scale = app.signIn.scaleList.open;
    if (scale || app.signIn.profileList.open) {
        KivaListBox& list = scale ? app.signIn.scaleList : app.signIn.profileList;
        if (key == sf::Keyboard::Escape) {
            closeListBox(list);
        } else {
            // A key carries no pointer position, so a point outside the window is passed and no
            // row counts as hovered.
            const KivaListBoxHit hit = handleListBoxEvent(list, input, -1.f, -1.f);
            if (hit.code == 4 && scale)
                applyUiScaleChoice(app, hit.row);
            else if (hit.code == 4)
                chooseTitleProfile(app, hit.row);
        }
        return true;
    }
    // The focused field sees the key first. Tab, Enter and the digit shortcuts below get only the
    // keys it does not take.
    if (handleTextFieldKey(focusedField(app.signIn), input, false, {}, kTitleAccountRect.width, 16, app.defaultFont)) {
        capField(focusedField(app.signIn));
        syncCredentials(app.signIn);
        return true;
    }
    if (key == sf::Keyboard::Tab) {
        syncCredentials(app.signIn);
        // Flips between 0 and 1, so Tab moves back and forth between the two fields.
        app.signIn.focusedField = 1 - app.signIn.focusedField;
        return true;
    }
    if (key == sf::Keyboard::Return) {
        pressPlay(app);
        return true;
    }
    // The digits act as shortcuts just while both fields are empty; once either holds text they
    // are plain typing. The game's shortcut also waits for the map images, while the two editors
    // do not.
    if (app.signIn.accountName.empty() && app.signIn.password.empty()) {
        if (key == sf::Keyboard::Num1 && app.mapImagesReady)
            enterGame(app, true);
        else if (key == sf::Keyboard::Num2)
            enterInterfaceEditorOffline(app);
        else if (key == sf::Keyboard::Num3)
            enterParticleEditor(app);
    }
    // Keys without a meaning here are still reported as taken, so they do not pass on to other
    // handlers.
    return true;
}

}  // namespace

KivaDesignMapping letterboxFit(unsigned logicalWidth, unsigned logicalHeight) {
    // A zero size is raised to 1, which keeps the scale above zero for the divisions that use it.
    const float w = static_cast<float>(std::max(1u, logicalWidth));
    const float h = static_cast<float>(std::max(1u, logicalHeight));
    KivaDesignMapping m;
    // The smaller ratio is taken so that the whole design area fits. A window of 1280x1024 gives
    // 0.8 and 1.14, so the scale is 0.8, the area is 1280x720, and the offsets are 0 and 152.
    m.scale = std::min(w / 1600.f, h / 900.f);
    m.offsetX = std::floor((w - 1600.f * m.scale) / 2.f);
    // The spare space is halved and floored so that the area starts on a whole pixel: 305 spare
    // pixels give an offset of 152.
    m.offsetY = std::floor((h - 900.f * m.scale) / 2.f);
    return m;
}

void applyLetterboxView(sf::RenderTarget& target, const KivaDesignMapping& m, sf::Vector2u size) {
    const float w = std::max(1.f, static_cast<float>(size.x));
    const float h = std::max(1.f, static_cast<float>(size.y));
    sf::View design(sf::FloatRect(0.f, 0.f, 1600.f, 900.f));
    // SFML viewports are fractions of the target, hence the division by its size. For 1280x1024
    // the top is 152/1024, about 0.148, and the height 720/1024, about 0.703. The mapping must
    // have been made for the same size.
    design.setViewport({m.offsetX / w, m.offsetY / h, 1600.f * m.scale / w, 900.f * m.scale / h});
    target.setView(design);
}

// Turns a point in logical window pixels into design units, the units of the title rectangles.
// With scale 0.8 and offsets 0 and 152, the pixel (640, 512) becomes (800, 450).
sf::Vector2f screenToLogicalPoint(const KivaDesignMapping& m, sf::Vector2f point) {
    if (m.scale <= 0.f) return point;
    return {(point.x - m.offsetX) / m.scale, (point.y - m.offsetY) / m.scale};
}

// The reverse of screenToLogicalPoint, for a rectangle: design units become logical window pixels.
// With scale 0.8 and a vertical offset of 152, a top of 100 and a height of 50 become 232 and 40.
sf::FloatRect logicalToScreenRect(const KivaDesignMapping& m, const sf::FloatRect& r) {
    return {r.left * m.scale + m.offsetX, r.top * m.scale + m.offsetY, r.width * m.scale, r.height * m.scale};
}

KivaTextField maskedTextFieldCopy(const KivaTextField& field, bool showPassword) {
    KivaTextField copy = field;
    if (!showPassword) {
        // One star stands for each byte, not each letter, so a two-byte letter shows as two stars.
        // The equal length keeps byte positions copied with the field, such as the caret's, within
        // the text.
        copy.text.assign(field.text.size(), '*');
        // The text was replaced directly, so a layout cached for the real password must be dropped
        // or the stars would be placed by the old glyph widths.
        invalidateTextFieldLayout(copy);
    }
    return copy;
}

void tickTitleScreen(KivaApplication& app) {
    // While an error is shown neither the focused field nor the popups are advanced.
    if (!app.window || !app.signIn.errorText.empty()) return;
    const sf::FloatRect& focusRect = app.signIn.focusedField == 0 ? kTitleAccountRect : kTitlePasswordRect;
    // The binding gives the focused field the same rectangle, font and size as drawTitle does, so
    // positions worked out here agree with the drawn text.
    KivaTextFieldBinding binding;
    binding.field = &focusedField(app.signIn);
    binding.x = focusRect.left;
    binding.y = focusRect.top;
    binding.w = focusRect.width;
    binding.h = focusRect.height;
    binding.fontSize = 16;
    binding.font = app.defaultFont;
    (void)tickTextFieldBinding(binding);
    const sf::Vector2u logicalSize = logicalTargetSize(*app.window);
    refreshTransientEntries(&app.transients, &app.transientStore, static_cast<float>(logicalSize.x),
                            static_cast<float>(logicalSize.y));
}

// Later items cover earlier ones, so the open lists and then the confirmation are drawn last. An
// error replaces the whole screen and returns early.
void drawTitle(KivaApplication& app) {
    sf::RenderWindow& window = *app.window;
    beginDesignView(app);
    if (!app.signIn.errorText.empty()) {
        fillRect(window, kTitleErrorRect, sf::Color(40, 40, 48, 250));
        drawTitleText(app, tr("title.error", "Ошибка"), 540.f, 318.f, 22, sf::Color(255, 200, 120, 255));
        // Wrapped inside the box, as many lines as stand above the OK button;
        // when more of the text follows, the last of them ends with "…".
        const float textWidth = kTitleErrorRect.left + kTitleErrorRect.width - 20.f - 540.f;
        const std::vector<std::string> lines = wrapTextLines(app.signIn.errorText, textWidth, 16, app.defaultFont);
        float y = 360.f;
        // A line needs 20 units and the next starts 22 lower. If the button's top were 450, lines
        // would stand at 360, 382, 404 and 426; the next, at 448, would end at 468 and is left
        // out.
        for (std::size_t i = 0; i < lines.size() && y + 20.f <= kTitleErrorOkRect.top; ++i, y += 22.f) {
            const bool lastShown = y + 22.f + 20.f > kTitleErrorOkRect.top;
            // The ellipsis is added only when text is left over; a message that ends exactly on
            // the last line is shown in full.
            const std::string line = lastShown && i + 1 < lines.size()
                                         ? shortenWithEllipsis(lines[i], textWidth, 16, app.defaultFont, "…")
                                         : lines[i];
            drawTitleText(app, line, 540.f, y, 16, sf::Color(245, 235, 200, 255));
        }
        fillRect(window, kTitleErrorOkRect, sf::Color(90, 110, 150, 230));
        drawTitleText(app, tr("title.ok", "OK"), kTitleErrorOkRect.left + 60.f, kTitleErrorOkRect.top + 12.f, 20,
                      kCaption);
        endDesignView(app);
        return;
    }
    // Resolution line and "Restore interface" beside it.
    const KivaTitleProfileOptions options = profileOptions(app);
    // The x of 520 must match the one buildTitleProfileOptions starts from, or the restore button
    // would overlap the text or drift away from it.
    drawTitleText(app, options.resolutionLabel, 520.f, 52.f, 14, sf::Color(180, 186, 200, 255));
    const sf::FloatRect& restore = options.restoreRect;
    fillRect(window, restore, sf::Color(70, 78, 96, 230), sf::Color(120, 132, 156, 255), 1.f);
    drawTitleText(app, options.restoreLabel,
                  restore.left + std::max(0.f, (restore.width - options.restoreLabelWidth) / 2.f), restore.top + 3.f,
                  13, sf::Color(230, 226, 210, 255));

    drawComboBox(window, app.drawText, app.defaultFont, kTitleProfileRect, profileCaption(app.signIn), true,
                 app.signIn.profileList.open);
    // Beside the profile box: under it the "Язык:" label leaves it no room.
    if (!app.signIn.profileNotice.empty()) {
        const float x = kTitleProfileRect.left + kTitleProfileRect.width + 12.f;
        // The notice may run up to 12 units before the right edge of the design area and is
        // shortened beyond that.
        drawTitleText(app, fitTextWithEllipsis(app.signIn.profileNotice, 1600.f - 12.f - x, 13, app.defaultFont), x,
                      kTitleProfileRect.top + 7.f, 13, sf::Color(220, 160, 120, 255));
    }

    drawTitleText(app, tr("title.language", "Язык:"), 520.f, 118.f, 18, kLabel);
    drawChoiceButton(app, kTitleRussianRect, 0);
    drawChoiceButton(app, kTitleEnglishRect, 1);
    drawTitleText(app, tr("title.scale", "Масштаб:"), 820.f, 118.f, 18, kLabel);
    drawComboBox(window, app.drawText, app.defaultFont, kTitleScaleRect, scaleCaption(app.signIn), true,
                 app.signIn.scaleList.open);
    drawTitleText(app, tr("title.account_label", "Аккаунт:"), 520.f, 188.f, 18, kLabel);
    drawTitleText(app, tr("title.password_label", "Пароль:"), 520.f, 244.f, 18, kLabel);

    const float blink = app.sinceStart.getElapsedTime().asSeconds();
    const sf::Color placeholder(140, 150, 165, 255);
    drawTextField(app.signIn.accountField, window, kTitleAccountRect, app.signIn.focusedField == 0, 16, app.defaultFont,
                  app.drawText, blink, true, {}, placeholder);
    // Only the copy is masked and drawn; editing goes on in the real field, which keeps the
    // password.
    KivaTextField masked = maskedTextFieldCopy(app.signIn.passwordField, app.signIn.showPassword);
    drawTextField(masked, window, kTitlePasswordRect, app.signIn.focusedField == 1, 16, app.defaultFont, app.drawText,
                  blink, true, {}, placeholder);
    drawShowPasswordToggle(window, kTitleShowPasswordRect, app.signIn.showPassword);

    const sf::Vector2u logicalSize = logicalTargetSize(window);
    drawTransientEntries(app.transients, window, app.drawText);

    const bool ready = app.mapImagesReady;
    fillRect(window, kTitlePlayRect, ready ? sf::Color(70, 120, 80, 220) : sf::Color(55, 58, 64, 200));
    fillRect(window, kTitleUiEditorRect, sf::Color(110, 90, 70, 220));
    fillRect(window, kTitleParticleEditorRect, sf::Color(75, 95, 110, 220));
    drawTitleText(app, tr("title.play", "Играть"), 580.f, 428.f, 24, ready ? kCaption : sf::Color(140, 140, 145, 255));
    drawTitleText(app, tr("title.ui_editor", "Редактор интерфейса"), 532.f, 518.f, 15, kCaption);
    drawTitleText(app, tr("title.particle_editor", "Редактор частиц"), 528.f, 654.f, 15, kCaption);
    if (!ready) {
        fillRect(window, kTitlePreloadRect, sf::Color(32, 34, 40, 230), sf::Color(80, 86, 98, 255), 1.f);
        const float fraction =
            app.mapImageCount < 1
                ? 1.f
                : std::min(1.f, static_cast<float>(app.mapImageNext) / static_cast<float>(app.mapImageCount));
        // The bar is 280 units wide when full: 3 of 12 images give a fraction of 0.25 and a width
        // of 70. A count below 1 is taken as full, which avoids dividing by zero.
        fillRect(window, {520.f, 312.f, 280.f * fraction, 18.f}, sf::Color(90, 140, 200, 230));
        drawTitleText(app, preloadText(app), 520.f, 334.f, 13, sf::Color(190, 195, 205, 255));
    }
    if (accountJobRunning(app))
        drawTitleText(app, tr("title.loading", "..."), 780.f, 428.f, 28, sf::Color(200, 200, 200, 255));

    if (app.signIn.profileList.open || app.signIn.scaleList.open) {
        // The popups hold rectangles in logical pixels, so they are drawn in the logical view. The
        // design view is put back afterwards because the confirmation below is laid out in design
        // units.
        const sf::View design = window.getView();
        window.setView(
            sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(logicalSize.x), static_cast<float>(logicalSize.y))));
        if (app.drawText) {
            drawListBoxPopup(app.signIn.profileList, window, app.drawText);
            drawListBoxPopup(app.signIn.scaleList, window, app.drawText);
        }
        window.setView(design);
    }
    if (app.signIn.layoutResetConfirmOpen) {
        KivaDialogStyle style;
        style.okMode = true;  // OK and Cancel
        const std::string title = tr("game.ui_layout.reset_all.title", "Reset window layout?");
        // The dialog gets the whole design area along with its box, and the button row from the
        // same function that the press handling uses.
        drawModalDialog(window, app.drawText, {0.f, 0.f, 1600.f, 900.f}, promptBoxRect(), title, layoutResetButtons(),
                        style);
        drawTitleText(app, tr("game.ui_layout.reset_all.body", "All windows return to the profile layout."),
                      promptBoxRect().left + 16.f, promptBoxRect().top + 44.f, 13, sf::Color(210, 214, 224, 255));
    }
    endDesignView(app);
}

void drawCharacterList(KivaApplication& app) {
    sf::RenderWindow& window = *app.window;
    beginDesignView(app);
    drawTitleText(app, tr("title.characters", "Персонажи"), 420.f, 110.f, 22, kCaption);
    for (std::size_t row = 0; row < app.signIn.characters.size(); ++row) {
        // Rows start at 150 and stand 28 apart; pressTitle divides by the same numbers, so the two
        // must be changed together.
        const float y = 150.f + 28.f * static_cast<float>(row);
        if (static_cast<int>(row) == app.signIn.selectedRow)
            fillRect(window, {420.f, y, 480.f, 30.f}, sf::Color(70, 100, 140, 120));
        const KivaAccountCharacter& c = app.signIn.characters[row];
        drawTitleText(app, characterRowText(c), 430.f, y, 17, kCaption);
    }
    const bool ready = app.mapImagesReady;
    fillRect(window, kCharEnterRect, ready ? sf::Color(70, 120, 80, 220) : sf::Color(55, 58, 64, 200));
    drawTitleText(app, tr("title.enter_game", "Войти в игру"), 460.f, 532.f, 18,
                  ready ? kCaption : sf::Color(140, 140, 145, 255));
    fillRect(window, kCharLogoutRect, sf::Color(120, 70, 70, 220));
    drawTitleText(app, tr("title.logout", "Выход"), 760.f, 532.f, 18, kCaption);
    // While the login runs its sign is shown and the image progress is not, even if images are
    // still loading.
    if (loginJobRunning(app))
        drawTitleText(app, tr("title.loading", "..."), 640.f, 532.f, 22, sf::Color(200, 200, 200, 255));
    else if (!ready)
        drawTitleText(app, preloadText(app), 420.f, 570.f, 14, sf::Color(190, 195, 205, 255));
    endDesignView(app);
}

bool titleTextFieldEvent(KivaApplication& app, const KivaInputEvent& event) {
    if (app.screen != 0 || !app.signIn.errorText.empty()) return false;
    switch (event.kind) {
        case KivaInputKind::MouseMoved:
        case KivaInputKind::MouseButtonReleased: {
            const bool moved = event.kind == KivaInputKind::MouseMoved;
            const sf::Vector2f logical{static_cast<float>(event.x), static_cast<float>(event.y)};
            // The lists are hovered in logical pixels, but the fields below are dragged in design
            // units. Hovering does not count as use: the event is reported as taken only when a
            // field was being dragged.
            if (app.signIn.profileList.open) hoverListBox(app.signIn.profileList, logical.x, logical.y);
            if (app.signIn.scaleList.open) hoverListBox(app.signIn.scaleList, logical.x, logical.y);
            return handleTitleFieldPointer(app, screenToLogicalPoint(currentMapping(app), logical), moved);
        }
        case KivaInputKind::TextEntered: {
            const std::uint32_t c = event.unicode;
            // Backspace, Tab and Enter also arrive as the characters 8, 9 and 13; they are dropped
            // here because keyTitle handles them as keys.
            if (c < 32 || c == 127) return false;  // keys do their own work
            KivaTextField& field = focusedField(app.signIn);
            (void)typeIntoTextField(field, c, {}, kTitleAccountRect.width, 16, app.defaultFont);
            // Typing may take the text past the limit, so it is cut at once and the credentials
            // are copied from the result.
            capField(field);
            syncCredentials(app.signIn);
            return true;
        }
        default:
            return false;
    }
}

// The wheel over an open list scrolls it.
bool titleListWheel(KivaApplication& app, const KivaInputEvent& event) {
    if (app.screen != 0 || !app.signIn.errorText.empty()) return false;
    const float x = static_cast<float>(event.x), y = static_cast<float>(event.y);
    bool used = false;
    // Both lists are offered the event, and code 3 is the one that counts as scrolled. Over
    // neither list the wheel is left to others.
    for (KivaListBox* list : {&app.signIn.profileList, &app.signIn.scaleList})
        if (handleListBoxEvent(*list, event, x, y).code == 3) used = true;
    return used;
}

bool handleTitleInput(KivaApplication& app, const KivaInputEvent& event) {
    // Returns false for what the title does not handle, so the caller can pass it on; in the game,
    // in the particle editor or without a window that is every event.
    if (app.inGame || app.particleEditor.open || !app.window) return false;
    const bool pointer = event.kind == KivaInputKind::MouseMoved || event.kind == KivaInputKind::MouseButtonPressed ||
                         event.kind == KivaInputKind::MouseButtonReleased;
    const sf::Vector2f logical{static_cast<float>(event.x), static_cast<float>(event.y)};
    // An error shown closes the field menus, the drop-down lists and the
    // layout-reset confirmation: the box covers them, and its OK, Enter and
    // Escape are its own. The character list shows none of them either.
    if (!app.signIn.errorText.empty() || app.screen != 0) {
        // Done here on each event and not where an error is set, so the popups close with the next
        // input whichever code raised the error or changed the screen.
        closeTextFieldMenu(app.signIn.accountField);
        closeTextFieldMenu(app.signIn.passwordField);
        closeListBox(app.signIn.profileList);
        closeListBox(app.signIn.scaleList);
        app.signIn.layoutResetConfirmOpen = false;
    }
    // An open list or the confirmation takes the keys, and their text too.
    if (event.kind == KivaInputKind::TextEntered &&
        (app.signIn.profileList.open || app.signIn.scaleList.open || app.signIn.layoutResetConfirmOpen))
        return true;
    // An open field menu takes the pointer, and the keys and typing too
    // while it is open: Escape closes it, Enter chooses its row.
    const sf::Vector2f at = pointer ? logical : app.routing.pointer;
    // Events without a pointer position of their own use the last one routed. This stands before
    // the switch so that an open menu gets the event ahead of the fields and buttons beneath it.
    if (app.screen == 0 && titleFieldMenuEvent(app, event, screenToLogicalPoint(currentMapping(app), at))) return true;
    switch (event.kind) {
        case KivaInputKind::MouseButtonPressed: {
            if (event.button != sf::Mouse::Left && event.button != sf::Mouse::Right) return false;
            const sf::Vector2f logical{static_cast<float>(event.x), static_cast<float>(event.y)};
            // Both forms of the point are handed on: the design one for the fixed rectangles and
            // the logical one for the open lists.
            return pressTitle(app, screenToLogicalPoint(currentMapping(app), logical), logical,
                              event.button == sf::Mouse::Left);
        }
        case KivaInputKind::MouseMoved:
        case KivaInputKind::MouseButtonReleased:
        case KivaInputKind::TextEntered:
            return titleTextFieldEvent(app, event);
        case KivaInputKind::MouseWheel:
            return titleListWheel(app, event);
        case KivaInputKind::KeyPressed: {
            // Neither the game nor the particle editor was open on entry, so finding one open
            // after this call means that this key opened it.
            const bool used = keyTitle(app, event);
            // A key that opened the game or an editor typed for the title:
            // the character the window sends after it reaches nothing, nor
            // do its repeats until it is released.
            if (app.inGame || app.particleEditor.open) {
                app.routing.dropTypedChar = true;
                app.routing.heldOpeningKey = event.key;
            }
            return used;
        }
        default:
            return false;
    }
}
