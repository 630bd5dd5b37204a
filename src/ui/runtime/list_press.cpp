// The list and table stretch of the press chain.

#include <algorithm>
#include <chrono>

#include "base/logical_screen.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/surface_press.hpp"
#include "ui/runtime/table_state_writers.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_popups.hpp"
#include "widgets/text_field_view.hpp"

using namespace kiva_ui;

namespace {
// Without a set row height the font size plus 4 is used: font 12 gives 16, and no font size gives
// 18.
float listRowHeightOf(const KivaUiZoneDefinition& z) {
  if (z.list_row_height > 0) return static_cast<float>(z.list_row_height);
  return static_cast<float>(z.font_px > 0 ? z.font_px : 14) + 4.f;
}

unsigned filterTextSize(const KivaUiZoneDefinition& z) { return static_cast<unsigned>(z.font_px > 0 ? z.font_px : 12); }

sf::Vector2f windowSizeOf(sf::RenderWindow* window) {
  if (!window) return {1.f, 1.f};
  const auto s = logicalWindowSize(*window);
  return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

// Gives the press to a filter field as an ordinary text-field event.
void pressFilterField(KivaUiPressContext& p, KivaTextField& field, const sf::FloatRect& rect) {
  tavri::platform::KivaInputEvent e{};
  e.kind = tavri::platform::KivaInputKind::MouseButtonPressed;
  e.button = p.button;
  e.x = static_cast<int>(p.x);
  e.y = static_cast<int>(p.y);
  KivaTextFieldBinding binding;
  binding.field = &field;
  binding.x = rect.left;
  binding.y = rect.top;
  binding.w = rect.width;
  binding.h = rect.height;
  binding.fontSize = filterTextSize(*p.zone);
  binding.font = nullptr;
  binding.multiline = false;
  // The flag is local and its result is dropped. Focus is kept in filterEditing and
  // rt.focusedTableFilterKey, which the callers set before they come here.
  bool keepFocus = true;
  const auto size = windowSizeOf(p.window);
  handleTextFieldBindingEvent(binding, &keepFocus, e, p.x, p.y, static_cast<unsigned>(size.x),
                              static_cast<unsigned>(size.y), [] {}, true, true, true, true);
}

// A press on a scroll bar that can scroll; the range follows the bar.
bool pressBar(KivaScrollBar& bar, KivaScrollRange& range, float x, float y) {
  // A bar that cannot scroll is not offered the press, so the caller goes on with its other
  // checks. The offset is copied only after the bar accepted, which keeps bar and range in step.
  if (!scrollBarCanScroll(bar) || !pressScrollBar(bar, x, y)) return false;
  range.offset = bar.offset;
  return true;
}

// Gives the keyboard to this list's filter and takes it from every other list.
void focusListFilter(KivaUiRuntime& rt, KivaUiListZoneScrollState& state, const std::string& key) {
  // The editing flag exists once per list but the focused key once per runtime, so the other flags
  // must be cleared for the two to agree.
  for (auto& [otherKey, other] : *rt.listScrollStates)
    if (otherKey != key) other.filterEditing = false;
  state.filterEditing = true;
  rt.focusedTableFilterKey = key;
}

// The shared key is cleared only if this list holds it. Otherwise a press here would take the
// focus from another list's filter.
void clearFilterFocusOf(KivaUiRuntime& rt, KivaUiListZoneScrollState& state, const std::string& key) {
  state.filterEditing = false;
  if (rt.focusedTableFilterKey == key) rt.focusedTableFilterKey.clear();
}
}  // namespace

// True means the press was used up, false that the caller may go on with it. Runtime, zone, owner
// and surface are dereferenced without a test and must be set; only the window may be null.
bool handleListPress(KivaUiPressContext& p) {
  KivaUiRuntime& rt = *p.runtime;
  const auto& zone = *p.zone;
  const KivaUiZoneKind kind = zone.kind;
  const bool left = p.button == 0;
  const std::string key = listKey(*p.owner, zone);
  // Runs only on paths that return true, so a declined press neither captures the mouse nor
  // changes the stacking.
  auto captureRaise = [&]() {
    rt.pressCaptured = true;
    bringSurfaceToFront(rt, *p.surface);
  };

  // 1. Answer list scroll bar.
  if (kind == KivaUiZoneKind::npc_talk_answers && zone.text_scroll && rt.zoneScrollMap && left) {
    // The lookup creates the scroll state on the first press. A miss on the bar ends the function,
    // as no later section deals with answers.
    auto& state = (*rt.zoneScrollMap)[key];
    if (!pressBar(state.bar, state.range, p.x, p.y)) return false;
    captureRaise();
    rt.answerScrollDragKey = key;
    return true;
  }

  const bool tableLike = kind == KivaUiZoneKind::table_content || kind == KivaUiZoneKind::rarity_loot_list || kind == KivaUiZoneKind::autoloot_item_table;
  if (tableLike && rt.listScrollStates && (p.button == 0 || p.button == 1)) {
    auto& state = listScrollStateFor(*rt.listScrollStates, key);
    // The strip stays empty for the other table kinds, so the width tests below also serve as a
    // test for this kind. With font 12 and no row height it is 12 + 4 + 4 = 20 high.
    sf::FloatRect strip{};
    if (kind == KivaUiZoneKind::autoloot_item_table)
      strip = sf::FloatRect(p.zoneRect.left, p.zoneRect.top, p.zoneRect.width, listRowHeightOf(zone) + 4.f);
    // Filled only for table_content with the hook set. As used below, kind 1 works the filter, 2
    // the match mode, 3 a column header, 4 a filter field and 5 a column resize.
    KivaUiTableContentHit hit;
    if (kind == KivaUiZoneKind::table_content && rt.gameHooks.hitTestTableContent)
      hit = rt.gameHooks.hitTestTableContent(*p.owner, zone, p.zoneRect, p.x, p.y, &state);

    if (p.button == 1) {
      // 2. Right presses: filter layout, columns menu, filter fields.
      if (kind == KivaUiZoneKind::table_content) {
        if (hit.kind == 1 && zone.table_content_filter) {
          captureRaise();
          toggleTableFilterLayout(tableLayoutState(rt, key), zone, tableContentSourceName(zone.table_content_source));
          saveLayoutOverrides(rt);
          return true;
        }
        if (hit.kind == 3) {
          captureRaise();
          // One flag per entry of columnOrderKeys, in the same order: with order a, b, c and a and
          // c visible it holds 1, 0, 1.
          std::vector<std::uint8_t> visible;
          for (const auto& k : state.columnOrderKeys)
            visible.push_back(std::find(state.visibleColumnKeys.begin(), state.visibleColumnKeys.end(), k) !=
                                      state.visibleColumnKeys.end()
                                  ? 1
                                  : 0);
          const auto* stored = findTableViewState(rt, key);
          // A stored choice counts only when has_autofit says one was made; otherwise the zone's
          // own setting applies.
          const bool autofit = stored && stored->has_autofit ? stored->autofit : zone.table_content_autofit;
          openTableColumnsMenu(rt, key, tableContentSourceName(zone.table_content_source), state.columnOrderKeys,
                               state.columnLabels, visible, autofit);
          return true;
        }
        if (hit.kind == 4) {
          KivaTextField* field = &state.filterField;
          // -1 stands for the field shared by the whole table. It stays so when the hit names no
          // column that has a field of its own.
          state.activeFilterColumn = -1;
          if (hit.column >= 0 && hit.column < static_cast<int>(state.columnFilterFields.size())) {
            field = &state.columnFilterFields[static_cast<std::size_t>(hit.column)];
            state.activeFilterColumn = hit.column;
          }
          captureRaise();
          state.filterEditing = true;
          rt.focusedTableFilterKey = key;
          // The rectangle is built around the pointer, 4 units up and left of it, not taken from
          // where the field is drawn. The press therefore lands near the field's left end.
          pressFilterField(p, *field,
                           sf::FloatRect(p.x - 4.f, p.y - 4.f, std::max(p.zoneRect.width, 8.f), listRowHeightOf(zone)));
          return true;
        }
      }
      if (strip.width > 0.f && rectContains(strip, p.x, p.y)) {
        captureRaise();
        focusListFilter(rt, state, key);
        pressFilterField(p, state.filterField, strip);
        return true;
      }
      return false;
    }

    // 3. Left presses.
    if (kind == KivaUiZoneKind::autoloot_item_table) {
      if (strip.width > 0.f && rectContains(strip, p.x, p.y)) {
        captureRaise();
        focusListFilter(rt, state, key);
        // The strip begins at the zone's top left corner, so subtracting that corner gives the
        // position inside the field.
        pressTextFieldAt(state.filterField, p.x - p.zoneRect.left, p.y - p.zoneRect.top, strip.width, strip.height,
                         static_cast<unsigned>(zone.font_px > 0 ? zone.font_px : 14), nullptr);
        return true;
      }
      state.filterEditing = false;
    }
    if (kind == KivaUiZoneKind::table_content) {
      bool selectRow = true;
      if (hit.kind == 5) {
        // If the hook declines the resize, the press goes on to row selection and the scroll bars.
        if (rt.gameHooks.beginTableColumnResize &&
            rt.gameHooks.beginTableColumnResize(*p.owner, zone, p.zoneRect, p.x, p.y, state)) {
          captureRaise();
          rt.columnResizeKey = key;
          return true;
        }
      } else if (hit.kind == 1 && zone.table_content_filter) {
        captureRaise();
        // When the toggle reports false, this list also gives up the filter focus, so the keyboard
        // is not left with a filter that was just switched off.
        if (!toggleTableFilterOpen(tableLayoutState(rt, key), tableContentSourceName(zone.table_content_source)))
          clearFilterFocusOf(rt, state, key);
        saveLayoutOverrides(rt);
        return true;
      } else if (hit.kind == 2 && zone.table_content_match_ui != 0) {
        captureRaise();
        // Stays empty when the hit names no visible column; the index is checked because it comes
        // from the hook.
        std::string_view column;
        if (hit.column >= 0 && hit.column < static_cast<int>(state.visibleColumnKeys.size()))
          column = state.visibleColumnKeys[static_cast<std::size_t>(hit.column)];
        toggleTableMatchMode(tableLayoutState(rt, key), zone, tableContentSourceName(zone.table_content_source),
                             column);
        saveLayoutOverrides(rt);
        return true;
      } else if (hit.kind == 3 && hit.column >= 0 && hit.column < static_cast<int>(state.visibleColumnKeys.size())) {
        captureRaise();
        // Only the start of the press is recorded: column, place and time, with no drop column
        // yet. Nothing is sorted or moved here, and rt.headerPressKey tells which list's state
        // holds the record.
        state.headerPressed = true;
        state.headerPressCancelled = false;
        state.pressedColumn = hit.column;
        state.pressX = p.x;
        state.pressY = p.y;
        state.pressTime = std::chrono::steady_clock::now();
        state.dropColumn = -1;
        rt.headerPressKey = key;
        return true;
      } else if (hit.kind == 4) {
        captureRaise();
        state.filterEditing = true;
        state.activeFilterColumn = hit.column;
        rt.focusedTableFilterKey = key;
        KivaTextField* field = &state.filterField;
        if (hit.column >= 0 && hit.column < static_cast<int>(state.columnFilterFields.size()))
          field = &state.columnFilterFields[static_cast<std::size_t>(hit.column)];
        pressFilterField(p, *field,
                         sf::FloatRect(p.x - 8.f, p.y - 8.f, std::max(p.zoneRect.width * 0.5f, 40.f),
                                       listRowHeightOf(zone)));
        return true;
      } else {
        // A press anywhere else in the table ends filter editing before rows and bars are tried.
        clearFilterFocusOf(rt, state, key);
      }
      if (hit.kind >= 1 && hit.kind <= 3) clearFilterFocusOf(rt, state, key);
      // Selecting a row does not use up the press. The bars are still tried afterwards, and if
      // neither takes it the function returns false although the selection has changed.
      if (selectRow && rt.gameHooks.selectTableRowAt) {
        int rowIndex = -1;
        std::string rowKey;
        if (rt.gameHooks.selectTableRowAt(*p.owner, zone, p.zoneRect, p.x, p.y, state, rowIndex, rowKey) &&
            rt.gameHooks.selectMacroByRowKey)
          rt.gameHooks.selectMacroByRowKey(rowKey);
      }
      // The horizontal bar is asked first, so it wins where both would accept. Both share
      // listScrollDragKey; the dragged flags in the state tell them apart.
      if (pressBar(state.horizontalBar, state.horizontalRange, p.x, p.y)) {
        captureRaise();
        state.horizontalBarDragged = true;
        rt.listScrollDragKey = key;
        return true;
      }
    }
    // table_content may scroll without text_scroll, while the other two table kinds need it.
    const bool verticalAllowed = kind == KivaUiZoneKind::table_content || zone.text_scroll;
    if (verticalAllowed && pressBar(state.verticalBar, state.verticalRange, p.x, p.y)) {
      captureRaise();
      if (kind == KivaUiZoneKind::table_content) state.verticalBarDragged = true;
      rt.listScrollDragKey = key;
      return true;
    }
    return false;
  }

  // 4. Plain lists.
  const bool plainList = ((kind == KivaUiZoneKind::punishment_rules_list || kind == KivaUiZoneKind::string_list) && zone.text_scroll) || kind == KivaUiZoneKind::friends_list;
  // A friends_list gets here without text_scroll; the other two plain kinds need it.
  if (plainList && rt.listScrollStates && left) {
    auto& state = listScrollStateFor(*rt.listScrollStates, key);
    // The view height is taken from the zone's present rectangle before the bar is tried.
    state.verticalRange.view = p.zoneRect.height;
    if (pressBar(state.verticalBar, state.verticalRange, p.x, p.y)) {
      captureRaise();
      rt.listScrollDragKey = key;
      return true;
    }
  }
  return false;
}
