#pragma once
// One handler row per zone kind: how a zone of the kind draws, takes a press
// and the wheel, answers a hint hit test, measures its content, folds its
// state into its window image's signature, turns a click into a command and
// holds its window's input, and whether that image may be kept. The runtime fills the entries of its own kinds when it is made; the
// game's installers fill the entries of the kinds their features own. An
// empty entry does nothing, so a kind nobody filled draws nothing and takes
// no input.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/model/window_definition.hpp"
#include "ui/model/zone_definition.hpp"

struct KivaItemInstance;
struct KivaUiGameDrawContext;
struct KivaUiRuntime;
struct KivaUiZonePress;
struct KivaUiZoneWheel;

inline constexpr std::size_t kUiZoneKindCount = static_cast<std::size_t>(KivaUiZoneKind::perks) + 1;

using KivaUiZoneKindDrawFn =
    std::function<void(const KivaUiGameDrawContext&, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                       const sf::FloatRect&, const KivaItemInstance*, const std::string& zoneKey)>;
// True when the press was used up; false sends it on to the zone's bindings.
using KivaUiZoneKindPressFn = std::function<bool(KivaUiZonePress&)>;
// The wheel's answer; none sends it on to the zone's generic wheel handling.
using KivaUiZoneKindWheelFn = std::function<std::optional<bool>(KivaUiZoneWheel&)>;
// Whether a point inside the zone's rectangle lies on the zone itself.
using KivaUiZoneKindHitFn = std::function<bool(const KivaUiRuntime&, const KivaUiWindowDefinition&,
                                               const KivaUiZoneDefinition&, const sf::FloatRect&, sf::Vector2f)>;
// The size the zone's content wants, for windows that fit their content.
using KivaUiZoneKindSizeFn = std::function<sf::Vector2f(const KivaUiRuntime&, const KivaUiZoneDefinition&)>;
// What the zone shows that its window's image must follow.
using KivaUiZoneKindDigestFn = std::function<std::uint64_t(const KivaUiRuntime&, const KivaUiGameDrawContext&,
                                                           const KivaUiWindowDefinition&, const KivaUiZoneDefinition&)>;

// The command a click on a zone without a click action of its own sends,
// given the zone's rectangle and the point when the click has them; none:
// the click is not used; an empty text: used without a command.
using KivaUiZoneKindClickFn =
    std::function<std::optional<std::string>(const KivaUiZoneDefinition&, const std::optional<sf::FloatRect>& rect,
                                             const std::optional<sf::Vector2f>& point, int clickKind)>;
// Whether a window holding such a zone keeps the input now (a field of the
// zone is being edited).
using KivaUiZoneKindHoldsInputFn = std::function<bool()>;

enum class KivaUiZoneKindEntry : std::size_t {
    draw,
    press,
    wheel,
    hitTest,
    contentSize,
    digest,
    click,
    holdsInput,
    count
};

struct KivaUiZoneKindRow {
    KivaUiZoneKindDrawFn draw;
    KivaUiZoneKindPressFn press;
    KivaUiZoneKindWheelFn wheel;
    KivaUiZoneKindHitFn hitTest;
    KivaUiZoneKindSizeFn contentSize;
    KivaUiZoneKindDigestFn digest;
    KivaUiZoneKindClickFn click;
    KivaUiZoneKindHoldsInputFn holdsInput;
    // False: a window holding such a zone is drawn directly every frame.
    bool cacheable = true;
    // The zone's hover and pressed background colours follow the pointer.
    bool hoverFill = false;
    // The window's image is drawn again as the pointer moves over the zone.
    bool hoverRedraw = false;
    // The digest folds all the game data the zone draws (none when it has no
    // digest: it draws its profile only), so a window of such zones follows
    // its digests and not every change of the interface.
    bool digestWhole = false;
    // Who filled each entry, by KivaUiZoneKindEntry; empty where nobody did.
    std::array<std::string, static_cast<std::size_t>(KivaUiZoneKindEntry::count)> owners;
};

struct KivaUiZoneKindTable {
    std::array<KivaUiZoneKindRow, kUiZoneKindCount> rows;
};

// The row of a kind; an empty row for a number outside the enum.
const KivaUiZoneKindRow& zoneKindRow(const KivaUiZoneKindTable& table, KivaUiZoneKind kind);

// Takes the functions `entries` sets into the kind's row under `owner` (the
// flags stay as they are). An entry another owner holds refuses the whole
// fill; the answer then names that owner.
[[nodiscard]] std::optional<std::string> fillZoneKindRow(KivaUiZoneKindTable& table, KivaUiZoneKind kind,
                                                         std::string_view owner, KivaUiZoneKindRow entries);

// A draw that needs only the zone, its window and its rectangle.
using KivaUiPlainZoneDraw = void (*)(const KivaUiGameDrawContext&, const KivaUiWindowDefinition&,
                                     const KivaUiZoneDefinition&, const sf::FloatRect&);

// Fills the draw entry of each kind with its plain draw under `owner`; a
// refused fill is left as it is, as with fillZoneKindRow.
void fillPlainDrawRows(KivaUiZoneKindTable& table, std::string_view owner,
                       std::initializer_list<std::pair<KivaUiZoneKind, KivaUiPlainZoneDraw>> drawers);

// The rows of the runtime's own kinds, as every runtime starts with them.
KivaUiZoneKindTable runtimeZoneKindTable();

// The runtime's rows, for drawing without a runtime (previews and tests).
const KivaUiZoneKindTable& builtInZoneKindTable();

// Whether every zone of the window may be kept in its window's image.
bool windowZonesCacheable(const KivaUiZoneKindTable& table, const KivaUiWindowDefinition& window);

// The runtime's own rows, each filled by the file holding their code.
void fillZoneRendererRows(KivaUiZoneKindTable& table);
void fillItemZoneRows(KivaUiZoneKindTable& table);
void fillValueZoneRows(KivaUiZoneKindTable& table);
void fillSurfacePressRows(KivaUiZoneKindTable& table);
void fillListPressRows(KivaUiZoneKindTable& table);
void fillWheelRows(KivaUiZoneKindTable& table);
void fillSurfaceCacheRows(KivaUiZoneKindTable& table);
void fillHitTestRows(KivaUiZoneKindTable& table);
