#pragma once
// The graphic settings dialog of the interface editor: the main page
// (placement, offset, scale, slices, previews), the PNG file chooser and the
// crop page with a zoomed, scrolled image and a draggable crop rectangle.

#include "platform/input_event.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/graphic_line.hpp"
#include "widgets/list_box.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Window.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaTextureStore;

using KivaGraphicPreviewFn = std::function<void(sf::RenderTarget&, const sf::FloatRect&, std::string_view specText,
                                                const KivaDrawTextFn&, const sf::Font*)>;

struct KivaGraphicDialogRequest {
    const char* title = nullptr;
    std::string specText;
    sf::FloatRect targetRect;
    std::filesystem::path dataRoot;
    KivaTextureStore* textureStore = nullptr;
    KivaGraphicPreviewFn previewCallback;
};

struct KivaGraphicDialog {
    bool open = false;
    int result = 0;  // 0 open, 1 confirmed with a graphic, 2 confirmed with none, 3 cancelled
    std::string resultSpec;
    std::string title;
    KivaGraphicSpec spec;
    sf::FloatRect targetRect;
    std::filesystem::path dataRoot;
    KivaTextureStore* textureStore = nullptr;
    KivaGraphicPreviewFn previewCallback;
    int page = 0;  // 0 main, 1 file chooser, 2 crop
    std::vector<std::string> images;
    std::vector<std::string> shownImages;
    int selectedImage = -1;
    std::string filter;
    KivaTextField filterField;
    KivaScrollRange fileScroll;
    // crop x, y, w, h; offset x, y; scale; insets left, top, right, bottom
    std::array<KivaTextField, 11> fields;
    int editingField = 0;  // 0 none, else 1 + index into fields
    sf::FloatRect editingRect;
    bool cropMoving = false;
    int cropHandle = 0;
    int hoverHandle = 0;
    sf::Vector2f dragStartPoint;
    sf::FloatRect dragStartCrop;
    KivaScrollBar hScroll, vScroll;
    KivaWidgetClock blinkClock;
    int zoom = 100;
    KivaListBox zoomList;
    bool zoomListOpen = false;
    std::vector<std::string> zoomLabels;
    int scaleHold = 0;  // 0 none, 1 minus, 2 plus
    KivaWidgetClock holdClock;
    bool holdRepeating = false;
    KivaListBox placementList;
    bool placementListOpen = false;
    std::vector<std::string> placementNames;
    KivaListBox modeList;
    bool modeListOpen = false;
    std::vector<std::string> modeNames;
    sf::Vector2f lastMouse;  // the pointer as the last event saw it (press-and-hold test)
};

void openGraphicDialog(KivaGraphicDialog& dialog, const KivaGraphicDialogRequest& request);
void drawGraphicDialog(KivaGraphicDialog& dialog, sf::RenderTarget& target, const sf::FloatRect& screenRect,
                       const KivaDrawTextFn& drawText, const sf::Font* font);
bool handleGraphicDialogEvent(KivaGraphicDialog& dialog, const KivaInputEvent& event, float mouseX, float mouseY,
                              const sf::FloatRect& screenRect, const sf::Font* font);
bool graphicDialogCursor(KivaGraphicDialog& dialog, sf::Window& window, float mouseX, float mouseY,
                         const sf::FloatRect& screenRect);
void cancelGraphicDialog(KivaGraphicDialog& dialog);
void closeGraphicDialog(KivaGraphicDialog& dialog);
void drawGraphicField(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                      std::string_view specText, bool enabled, bool active);

// Geometry of the pages, for drawing, events and tests.
struct KivaGraphicMainLayout {
    sf::FloatRect dialog, leftColumn, windowPreview, openButton, configureButton, clearButton, placementBox, modeBox;
    std::array<sf::FloatRect, 4> insetBoxes{};
    sf::FloatRect offsetX, offsetY, minusButton, plusButton, scaleBox, previewBox, ok, cancel;
    bool hasModeRow = false, hasScaleRow = false;
};
struct KivaGraphicFileLayout {
    sf::FloatRect dialog, filterBox, list, ok, cancel;
};
struct KivaGraphicCropLayout {
    sf::FloatRect panel;
    std::array<sf::FloatRect, 4> cropFields{};
    sf::FloatRect ok, cancel, zoomField, imageArea;
};
KivaGraphicMainLayout layoutGraphicMainPage(const KivaGraphicDialog& dialog, const sf::FloatRect& screenRect);
KivaGraphicFileLayout layoutGraphicFilePage(const sf::FloatRect& screenRect);
KivaGraphicCropLayout layoutGraphicCropPage(const sf::FloatRect& screenRect);
float graphicCropZoomFactor(int zoom);
