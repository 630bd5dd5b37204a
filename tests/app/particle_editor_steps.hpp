#pragma once
// The particle editor in the running client, driven as a designer drives
// it: the title screen's button, the toolbar, and value boxes of the panel
// found by scrolling it as a designer would.

#include "app/title_screen.hpp"
#include "base/localisation.hpp"
#include "tools/particle_editor/particle_editor_services.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace tavri::test {

inline const sf::Vector2u kLogical{1600, 900};

inline sf::Vector2i centre(const sf::FloatRect& r) {
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

inline void pressRect(KivaApplication& app, const sf::FloatRect& r) { pressAt(app, centre(r).x, centre(r).y); }

// The title screen's button, in the demo's Russian unless `language` says.
inline AppStep openEditorStep(int language = 0) {
    return [language](KivaApplication& app) {
        reloadLanguages(app.dataRoot);  // another test of this run may have filled the tables
        setUiLanguage(language);
        pressRect(app, kTitleParticleEditorRect);
        return true;
    };
}

inline KivaParticleEditorToolbarLayout toolbar(const KivaApplication& app) {
    return computeEditorToolbarLayout(static_cast<float>(kLogical.x), app.defaultFont, app.particleEditor.mapOn);
}

// A panel row, scrolled into the panel by the wheel as a designer would.
inline std::optional<KivaParticleEditorHitRow> panelRow(
    KivaApplication& app, const std::function<bool(const KivaParticleEditorHitRow&)>& match) {
    KivaParticleEditorState& e = app.particleEditor;
    const sf::FloatRect panel = presetPanelRect(kLogical);
    sendEvent(app, wheelEventAt(panel.left + 20.f, panel.top + 20.f, 100.f));  // back to the top
    for (int step = 0; step < 200; ++step) {
        e.hitRows.clear();
        (void)drawPresetPanel(e, panel, true, false, nullptr, {}, app.defaultFont, 0.f);
        for (const KivaParticleEditorHitRow& r : e.hitRows)
            if (match(r) && r.rect.top >= panel.top && r.rect.top + r.rect.height <= panel.top + panel.height) return r;
        const float before = e.panelScroll.offset;
        sendEvent(app, wheelEventAt(panel.left + 20.f, panel.top + 20.f, -1.f));
        if (e.panelScroll.offset == before) break;
    }
    return std::nullopt;
}

// Replaces the text of a value box and commits it with Tab.
inline void typeInto(KivaApplication& app, int editId, int group, const std::string& text) {
    const auto r = panelRow(
        app, [&](const KivaParticleEditorHitRow& h) { return h.editId == editId && (group < 0 || h.group == group); });
    ASSERT_TRUE(r) << "edit " << editId;
    pressRect(app, r->rect);
    ASSERT_EQ(app.particleEditor.editField, editId);
    pressKey(app, sf::Keyboard::A, true);
    pressKey(app, sf::Keyboard::Delete);
    typeText(app, text);
    pressKey(app, sf::Keyboard::Tab);
}

}  // namespace tavri::test
