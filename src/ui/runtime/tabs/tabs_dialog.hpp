#pragma once
// The modal page editor of a tab host zone ("Вкладки"): one row per page
// with its titles in every content language, own area or linked window, fit,
// the linked window's close-button and graphic switches, and buttons to
// move, delete and insert pages. It edits a copy of the host zone; the
// window settings editor writes the copy into the window after every
// consumed event and puts the original back on Cancel.

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.hpp"
#include "ui/model/profile.hpp"
#include "ui/runtime/tabs/tab_state.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/list_box.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"
#include "widgets/tooltip.hpp"

// A content language the titles are typed in; only the code is used here.
struct KivaUiTabsDialogLanguage {
    std::string code;
    std::string name;
};

using KivaUiTabTitleRow = std::vector<KivaTextField>;

struct KivaUiTabsDialog {
    bool open = false;
    int zoneIndex = -1;
    KivaUiZoneDefinition originalZone;
    std::array<float, 4> originalWindowSize{};  // width, height, min_w, min_h
    KivaUiZoneDefinition editedZone;
    std::vector<KivaUiTabsDialogLanguage> languages;
    std::vector<KivaUiTabTitleRow> titleRows;
    int focusRow = -1;
    int focusLanguage = -1;
    KivaScrollBar listScrollBar;
    KivaListBox fitList;
    const sf::Font* fitFont = nullptr;
    int fitPage = -1;
    KivaRefPicker windowPicker;
    int pickerPage = -1;
    KivaTooltipHover hintHover;  // the switches' hover hints
};

struct KivaUiTabsDialogLayout {
    sf::FloatRect panel, newFirst, newLast, save, cancel, list, scrollTrack;
    float pitch = 0.f;
};

struct KivaUiTabPageRowLayout {
    sf::FloatRect row, moveUp, remove, moveDown;
    std::vector<sf::FloatRect> titles;  // one per language, at least one
    sf::FloatRect windowField, closeToggle, graphicToggle, fitField, insertAfter;
    bool windowPage = false;  // the toggles and the fit field exist
};

KivaUiTabsDialogLayout tabsDialogLayout(const sf::FloatRect& screen, int languageCount);
KivaUiTabPageRowLayout tabPageRowLayout(const KivaUiTabsDialogLayout& layout, int pageIndex, float scrollOffset,
                                        int languageCount, bool windowPage);

void openTabsDialog(KivaUiTabsDialog& dialog, const KivaUiZoneDefinition& hostZone, int zoneIndex,
                    const KivaUiWindowDefinition& window, std::vector<KivaUiTabsDialogLanguage> languages);
void resetTabsDialogState(KivaUiTabsDialog& dialog);
KivaUiZoneDefinition buildEditedTabHostZone(const KivaUiTabsDialog& dialog);

// 0 the dialog is closed; 1 the event was consumed; 2 Save (now closed);
// 3 Cancel or Escape (now closed).
// Pressing a page row shows that page in the preview's entry of tabStates.
int handleTabsDialogEvent(KivaUiTabsDialog& dialog, KivaUiTabStates& tabStates, const KivaInputEvent& event,
                          float pointerX, float pointerY, const sf::FloatRect& screen, const sf::Font* font,
                          const std::vector<KivaUiWindowDefinition>& windows, std::string_view editedWindowName,
                          std::string_view previewWindowKey, std::string_view hostZoneName);
void drawTabsDialog(KivaUiTabsDialog& dialog, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                    const sf::FloatRect& screen, const sf::Font* font);

void insertTabPage(KivaUiTabsDialog& dialog, int position);
void syncTabTitlesFromFields(KivaUiTabsDialog& dialog);
void rebuildTabTitleRows(KivaUiTabsDialog& dialog);
KivaUiTabTitleRow buildTabTitleRow(const std::vector<KivaUiTabsDialogLanguage>& languages,
                                   const KivaLocalizedText& title);
void applyTabTitleRow(const KivaUiTabTitleRow& row, const std::vector<KivaUiTabsDialogLanguage>& languages,
                      KivaLocalizedText& title);

// The fit's name as the dialog shows it.
std::string tabPageFitName(KivaUiTabPageFit fit);

// The rows the window picker offers: "@own" first, then the profile's
// windows that may be shown in a page, sorted by name.
std::vector<KivaRefPickerRow> tabWindowPickerRows(const std::vector<KivaUiWindowDefinition>& windows,
                                                  std::string_view editedWindowName);
