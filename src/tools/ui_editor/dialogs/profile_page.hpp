#pragma once
// The interface editor's Profile page: a modal dialog that edits a copy of
// the current profile's [profile] header (design size, accepted screens,
// priority, names, the skip switch and the four docking bands' rank and
// alignments). OK hands the copy to the editor; Cancel, Escape or a press
// outside drop it. Header fields the page does not show pass through.

#include "ui/model/profile.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/list_box.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include "platform/input_event.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Text rows in order: seven numbers, then the Russian and English names.
enum KivaUiProfilePageRow : int {
    profile_row_design_w = 0,
    profile_row_design_h,
    profile_row_screen_min_w,
    profile_row_screen_min_h,
    profile_row_screen_max_w,
    profile_row_screen_max_h,
    profile_row_priority,
    profile_row_name_ru,
    profile_row_name_en,
    profile_row_count
};

// Band list kinds.
enum KivaUiProfileBandListKind : int { profile_list_rank = 1, profile_list_align_h = 2, profile_list_align_v = 3 };

struct KivaUiProfilePage {
    bool open = false;
    bool applied = false;
    KivaUiProfileHeader header;
    std::array<KivaTextField, profile_row_count> fields{};
    int activeField = -1;
    sf::FloatRect activeFieldRect;
    KivaWidgetClock caretClock;
    KivaScrollRange scroll;
    KivaScrollBar scrollBar;
    KivaListBox bandList;
    int bandListSide = -1;
    int bandListKind = 0;
    std::vector<std::string> bandListOptions;
    std::vector<const char*> bandListPointers;
    std::string error;  // why OK was refused, shown in the title row
};

struct KivaUiProfilePageLayout {
    sf::FloatRect screen;
    sf::FloatRect panel;
    sf::FloatRect content;
    sf::FloatRect scrollBar;
    float fieldX = 0.f;
    float fieldWidth = 354.f;
    float viewHeight = 0.f;
    KivaButtonRow buttons;
};

// The design sizes OK accepts: from the smallest client frame to an 8K screen.
inline constexpr int kDesignWidthMin = 640, kDesignWidthMax = 7680;
inline constexpr int kDesignHeightMin = 480, kDesignHeightMax = 4320;

// The whole content is this high, always more than the view.
inline constexpr float kProfilePageContentHeight = 848.f;

KivaUiProfilePageLayout profilePageLayout(float screenWidth, float screenHeight);

// Row positions measured from the panel's top, before scrolling.
float profilePageRowY(int row);
float profilePageSwitchY();
float profilePageBandTop(int side);

// Rectangles on screen for the current scroll offset.
sf::FloatRect profilePageFieldRect(const KivaUiProfilePage& page, const KivaUiProfilePageLayout& layout, int row);
sf::FloatRect profilePageSwitchRect(const KivaUiProfilePage& page, const KivaUiProfilePageLayout& layout);
// kind: profile_list_rank, profile_list_align_h or profile_list_align_v.
sf::FloatRect profilePageComboRect(const KivaUiProfilePage& page, const KivaUiProfilePageLayout& layout, int side,
                                   int kind);

std::vector<std::string> profilePageListOptions(int kind);

// strtol-style decimal; the fallback for an empty text, no digits or a number outside 32 bits.
int parseIntOr(std::string_view text, int fallback);

void openProfilePage(KivaUiProfilePage& page, const KivaUiProfileHeader& header);
// Closed without applying: the page's edits are dropped.
void closeProfilePage(KivaUiProfilePage& page);
// The OK: the edits go into the working copy and the page closes applied,
// or it stays open with the reason when the design size is refused.
void applyProfilePage(KivaUiProfilePage& page);
// The open page holds an edit of the header it was opened with: a typed
// text, the switch or a band choice.
bool profilePageEdited(const KivaUiProfilePage& page, const KivaUiProfileHeader& opened);
void drawProfilePage(KivaUiProfilePage& page, sf::RenderTarget& window, const KivaDrawTextFn& drawText);
bool handleProfilePageEvent(KivaUiProfilePage& page, const KivaInputEvent& event, float pointerX, float pointerY,
                            unsigned screenWidth, unsigned screenHeight);
bool takeAppliedProfileHeader(KivaUiProfilePage& page, KivaUiProfileHeader& out);
