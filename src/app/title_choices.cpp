/*
 * Fills the title screen's drop-down lists as parallel value and caption vectors, lays out its
 * resolution line, and picks the interface profile to load. The load tries the setting's choice,
 * then the automatic one, then the default, and records the name the runtime ends up with.
 * Failures and cut files are told through one helper that stays silent on a repeat of the same
 * profile and reason. Scale rows are looked up by index in the same option list that filled them,
 * so a row number means the same in each scale function.
 */
#include "app/title_choices.hpp"

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "platform/window_chrome.hpp"
#include "ui/model/button_enum_options.hpp"
#include "ui/model/profile_choice.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>
#include <iostream>

sf::Vector2i currentMonitorRect(const sf::Window& window) {
    const KivaMonitorRect monitor = getMonitorRect(window);
    if (monitor.valid && monitor.width > 0 && monitor.height > 0) return {monitor.width, monitor.height};
    return getDesktopSize();
}

void buildProfileChoiceList(const std::filesystem::path& root, sf::Vector2i screen, KivaUiProfileHeaderCache& headers,
                            KivaTitleChoiceList& out) {
    out.values.clear();
    out.labels.clear();
    const std::vector<KivaUiProfileCandidate> candidates = collectProfileCandidates(root, screen.x, screen.y, headers);
    const std::string automatic = chooseInterfaceProfileAmong(candidates, screen.x, screen.y);
    // The raw name stays as the title when the chosen profile is not among the candidates.
    std::string automaticTitle = automatic;
    for (const KivaUiProfileCandidate& c : candidates)
        if (c.name == automatic) automaticTitle = profileDisplayName(c);
    // Row 0 is the automatic entry, and pressLists falls back to that row when the setting matches
    // nothing. Each value is pushed together with its caption, so one index serves both vectors.
    out.values.push_back("auto");
    out.labels.push_back(std::string(tr("title.ui_profile.auto", "Auto")) + " (" + automaticTitle + ")");
    for (const KivaUiProfileCandidate& c : candidates) {
        out.values.push_back(c.name);
        out.labels.push_back(profileChoiceLabel(c));
    }
}

void buildUiScaleChoices(KivaTitleChoiceList& out) {
    out.values.clear();
    out.labels.clear();
    for (const KivaUiEnumOption& option : buttonEnumOptions("ui_scale")) {
        out.values.push_back(std::to_string(option.value));
        out.labels.push_back(option.labelEn);
    }
}

int uiScaleChoiceValue(int index) {
    const std::vector<KivaUiEnumOption> options = buttonEnumOptions("ui_scale");
    if (index < 0 || index >= static_cast<int>(options.size())) return 0;
    return options[static_cast<std::size_t>(index)].value;
}

int currentUiScaleChoice() {
    const std::vector<KivaUiEnumOption> options = buttonEnumOptions("ui_scale");
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].value == getUiScale()) return static_cast<int>(i);
    return -1;
}

KivaTitleProfileOptions buildTitleProfileOptions(sf::Vector2i monitor, const sf::Font* font) {
    KivaTitleProfileOptions o;
    o.resolutionLabel = std::string(tr("title.ui_profile.screen", "Resolution")) + " \"" + std::to_string(monitor.x) +
                        "x" + std::to_string(monitor.y) + "\"";
    o.resolutionWidth = font ? measureTextWidth(o.resolutionLabel, 14, font) : 0.f;
    o.restoreLabel = tr("title.ui_profile.restore", "Restore interface");
    o.restoreLabelWidth = font ? measureTextWidth(o.restoreLabel, 13, font) : 0.f;
    // Starts 12 units after the resolution text, which is drawn from x = 520. With a text 150 wide
    // and a label 130 wide the button gets left = 682 and width = 146; a label of 104 or less
    // keeps the minimum of 120. Without a font both widths are 0, giving 532 and 120.
    o.restoreRect = {520.f + o.resolutionWidth + 12.f, 48.f, std::max(120.f, o.restoreLabelWidth + 16.f), 22.f};
    return o;
}

namespace {
void tellProfileOnce(KivaUiRuntime& runtime, const std::string& name, std::string_view why, const std::string& line) {
    if (!firstProfileFailure(runtime, name, why)) return;
    writeStartupLog(line);
    std::cerr << line << "\n";
}
}  // namespace

void reportProfileFailure(KivaUiRuntime& runtime, const std::string& name, const std::string& why,
                          std::string_view outcome) {
    tellProfileOnce(
        runtime, name, why,
        "[startup] WARN ui profile load failed stem=" + name + " (" + why + ") \xE2\x80\x94 " + std::string(outcome));
}

void reportCutProfile(KivaUiRuntime& runtime) {
    if (!profileFileCutShort(runtime)) return;
    tellProfileOnce(runtime, runtime.profileName, "cut short",
                    "[startup] WARN ui profile cut short stem=" + runtime.profileName +
                        " (its last line has no line end) \xE2\x80\x94 loaded without that line, the file is kept "
                        "until the interface editor saves it");
}

void useDefaultProfile(KivaUiRuntime& runtime, std::uint32_t width, std::uint32_t height) {
    std::string why;
    (void)ensureDefaultProfile(runtime, width, height, &why);
    // The return value is dropped; a name left in unreadProfileName is what tells that a file
    // could not be read.
    if (!runtime.unreadProfileName.empty())
        reportProfileFailure(runtime, "default", why, "built-in interface, the file is kept");
    reportCutProfile(runtime);
}

void applyInterfaceProfileChoice(KivaUiRuntime& runtime, sf::Vector2u logicalSize, std::string& titleNotice,
                                 KivaUiTransientList* popups) {
    const int w = static_cast<int>(std::max(1u, logicalSize.x));
    const int h = static_cast<int>(std::max(1u, logicalSize.y));
    const std::string& setting = getUiProfileSetting();
    const std::string choice = setting.empty() ? std::string("auto") : setting;
    const bool automatic = choice == "auto";
    const std::string name =
        automatic ? chooseInterfaceProfileForScreen(runtime.dataRoot, w, h, runtime.profileHeaders) : choice;
    std::string why;
    if (loadInterfaceProfile(runtime, name, &why)) {
        // An explicit choice that loads leaves an earlier notice standing, so chooseTitleProfile
        // clears it before the call.
        if (automatic) titleNotice.clear();
        reportCutProfile(runtime);
    } else {
        reportProfileFailure(runtime, name, why, "automatic choice");
        if (!automatic)
            titleNotice = tr("title.ui_profile.missing",
                             "Saved interface profile is missing. Using automatic choice for this session.");
        // After a failed automatic choice this can give the same name again; a second load of it
        // is skipped and the default profile is used at once.
        const std::string fallback = chooseInterfaceProfileForScreen(runtime.dataRoot, w, h, runtime.profileHeaders);
        std::string fallbackWhy;
        if (fallback != name && loadInterfaceProfile(runtime, fallback, &fallbackWhy)) {
            reportCutProfile(runtime);
        } else {
            // Equal names mean the failure was already reported above, so only a different
            // fallback is reported here.
            if (fallback != name) reportProfileFailure(runtime, fallback, fallbackWhy, "fallback default");
            useDefaultProfile(runtime, 1600, 900);
        }
    }
    // Takes the name from the runtime, since after a fallback it can differ from the choice; the
    // ui_profile setting itself stays as it was.
    setInterfaceProfile(runtime.profileName);
    if (popups) closeTransientEntries(*popups);
}
