// The "listbox" class: a single-selection list of text entries.
//
// Frame, from the outside in: WS_EX_STATICEDGE gives a 1-pixel sunken edge
// (COLOR_BTNSHADOW top and left, COLOR_BTNHIGHLIGHT bottom and right), then
// WS_BORDER a 1-pixel COLOR_WINDOWFRAME frame. WS_VSCROLL puts a scroll bar
// inside that, on the right; it always shows and looks disabled while every
// entry fits. WS_HSCROLL takes no room and draws nothing: no horizontal
// extent is ever set, and without one the bar would have nothing to scroll.
//
// Keys move the caret entry and select it; with nothing selected, the first
// arrow or page key selects the caret entry itself. A character selects the
// next entry, after the caret and wrapping, whose first byte matches it
// without regard to ASCII case. Every change made by a key is reported as a
// click's is. While focused, a dotted frame marks the caret entry (the first
// row of an empty list); Tab, Enter and Esc are left to the dialog keys.
// Arrow boxes of the scroll bar scroll one line per press; they do not
// repeat while held.
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/controls/control_canvas.h"
#include "platform/controls/control_state.h"
#include "platform/controls/controls.h"
#include "platform/controls/directory_listing.h"
#include "platform/controls/listbox_items.h"
#include "platform/controls/scroll_bar.h"
#include "platform/user/text_util.h"
#include "platform/user/window.h"

namespace orv::controls {

using namespace user;

namespace {

ListWatch list_watch = nullptr;

// After a change at `index`, which changed the first entry when it is 0.
void tell_watch(Window* w, const ListItems& items, size_t index) {
    if (list_watch && index == 0) list_watch(w->handle, items.size() ? items.at(0).c_str() : nullptr);
}

constexpr int kWheelLines = 3;
constexpr int kTextMargin = 2;

enum class Drag { None, Selecting, Bar };

struct ListBoxState : ControlState {
    ListItems items;
    int selection = -1;
    int caret = 0;
    int top = 0;
    WheelNotches wheel;
    Drag drag = Drag::None;
    ScrollBarPress bar_press;
};

ListBoxState& state_of(Window* w) { return control_state<ListBoxState>(w); }

// Where the parts of the list box lie in its client area.
struct Layout {
    RECT frame;  // inside the edge and border
    RECT items;
    RECT bar;    // empty without WS_VSCROLL
};

Layout layout_of(const Window* w) {
    RECT r = client_rect(w);
    if (w->ex_style & WS_EX_STATICEDGE) r = inset(r, 1);
    if (w->style & WS_BORDER) r = inset(r, 1);
    Layout l{r, r, RECT{}};
    if (w->style & WS_VSCROLL) {
        LONG left = std::max(r.left, r.right - VScrollBar::width());
        l.bar = RECT{left, r.top, r.right, r.bottom};
        l.items.right = left;
    }
    return l;
}

int item_height() { return std::max(1, gdi::Font::system()->height()); }

int count_of(const ListBoxState& s) { return int(s.items.size()); }

int page_of(const Window* w) {
    RECT items = layout_of(w).items;
    return std::max(1, int(items.bottom - items.top) / item_height());
}

ScrollRange range_of(Window* w) {
    ListBoxState& s = state_of(w);
    return ScrollRange{count_of(s), page_of(w), s.top};
}

bool has_notify(const Window* w) { return (w->style & LBS_NOTIFY) != 0; }

void notify(Window* w, WORD code) {
    HWND parent = GetParent(w->handle);
    if (parent) SendMessageA(parent, WM_COMMAND, MAKEWPARAM(w->id, code), LPARAM(w->handle));
}

void redraw(Window* w) { InvalidateRect(w->handle, nullptr, FALSE); }

void set_top(Window* w, int top) {
    ListBoxState& s = state_of(w);
    top = std::clamp(top, 0, range_of(w).max_pos());
    if (top == s.top) return;
    s.top = top;
    redraw(w);
}

void ensure_visible(Window* w, int index) {
    ListBoxState& s = state_of(w);
    int page = page_of(w);
    if (index < s.top) set_top(w, index);
    else if (index >= s.top + page) set_top(w, index - page + 1);
}

// Selects `index` (-1: nothing), moves the caret there and keeps it in view.
void select(Window* w, int index) {
    ListBoxState& s = state_of(w);
    if (index >= 0) {
        s.caret = index;
        ensure_visible(w, index);
    }
    if (s.selection != index) redraw(w);
    s.selection = index;
}

// A selection made by the user: the parent hears of a change with LBS_NOTIFY.
void user_select(Window* w, int index) {
    bool changed = state_of(w).selection != index;
    select(w, index);
    if (changed && has_notify(w)) notify(w, LBN_SELCHANGE);
}

// ---- messages from the program ----

// A wParam index as a signed number, so that (WPARAM)-1 reads as -1.
long long index_arg(WPARAM wp) { return (long long)(intptr_t)wp; }

bool valid_index(const ListBoxState& s, long long index) { return index >= 0 && index < count_of(s); }

void after_insert(Window* w, int index) {
    ListBoxState& s = state_of(w);
    if (s.selection >= index) ++s.selection;
    if (s.caret >= index && count_of(s) > 1) ++s.caret;
    redraw(w);
}

LRESULT add_string(Window* w, LPCSTR text, long long at, bool sorted) {
    ListBoxState& s = state_of(w);
    if (!text || at > count_of(s) || at < -1) return LB_ERR;
    size_t index;
    try {
        if (sorted) {
            index = s.items.insert_sorted(text);
        } else {
            index = at < 0 ? s.items.size() : size_t(at);
            s.items.insert(index, text);
        }
    } catch (const std::bad_alloc&) {
        return LB_ERRSPACE;
    }
    after_insert(w, int(index));
    tell_watch(w, s.items, index);
    return LRESULT(index);
}

LRESULT delete_string(Window* w, long long index) {
    ListBoxState& s = state_of(w);
    if (!valid_index(s, index)) return LB_ERR;
    int i = int(index);
    s.items.erase(size_t(i));
    if (s.selection == i) s.selection = -1;
    else if (s.selection > i) --s.selection;
    if (s.caret > i) --s.caret;
    s.caret = std::clamp(s.caret, 0, std::max(0, count_of(s) - 1));
    set_top(w, s.top);
    redraw(w);
    tell_watch(w, s.items, size_t(i));
    return count_of(s);
}

void reset_content(Window* w) {
    ListBoxState& s = state_of(w);
    s.items.clear();
    s.selection = -1;
    s.caret = s.top = 0;
    redraw(w);
    tell_watch(w, s.items, 0);
}

LRESULT set_cursel(Window* w, long long index) {
    if (!valid_index(state_of(w), index)) {
        select(w, -1);
        return LB_ERR;
    }
    select(w, int(index));
    return LRESULT(index);
}

LRESULT get_text(Window* w, long long index, LPSTR buffer) {
    ListBoxState& s = state_of(w);
    if (!valid_index(s, index) || !buffer) return LB_ERR;
    const std::string& text = s.items.at(size_t(index));
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return LRESULT(text.size());
}

// The entry's row in client coordinates, whether or not it is in view.
LRESULT get_item_rect(Window* w, long long index, RECT* out) {
    ListBoxState& s = state_of(w);
    if (!valid_index(s, index) || !out) return LB_ERR;
    RECT items = layout_of(w).items;
    LONG top = items.top + LONG(index - s.top) * item_height();
    *out = RECT{items.left, top, items.right, top + item_height()};
    return LB_OKAY;
}

LRESULT set_top_index(Window* w, long long index) {
    if (!valid_index(state_of(w), index)) return LB_ERR;
    set_top(w, int(index));
    return LB_OKAY;
}

// ---- painting ----

void paint_entries(Window* w, ControlCanvas& c, const RECT& area) {
    ListBoxState& s = state_of(w);
    ControlCanvas::Clip inside(c, area);  // the last row shown may be cut
    c.fill(area, COLOR_WINDOW);
    int height = item_height();
    bool focused = GetFocus() == w->handle;
    bool enabled = w->enabled();  // a disabled parent blocks input only
    for (int i = s.top, y = int(area.top); i < count_of(s) && y < area.bottom; ++i, y += height) {
        RECT row{area.left, y, area.right, y + height};
        bool selected = i == s.selection;
        if (selected) c.fill(row, COLOR_HIGHLIGHT);
        int color = !enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
        c.text(row, int(area.left) + kTextMargin * gdi::Font::scale(), y, s.items.at(size_t(i)), color);
        if (focused && i == s.caret) c.dotted_frame(row, selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
    // An empty list shows the focus on the row its first entry would take.
    if (focused && count_of(s) == 0)
        c.dotted_frame(RECT{area.left, area.top, area.right, area.top + height}, COLOR_WINDOWTEXT);
}

void paint(Window* w) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w->handle, &ps);
    ControlCanvas c(dc);
    ListBoxState& s = state_of(w);
    s.top = std::clamp(s.top, 0, range_of(w).max_pos());
    Layout l = layout_of(w);
    RECT client = client_rect(w);
    if (w->ex_style & WS_EX_STATICEDGE) c.edge(client, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    if (w->style & WS_BORDER) c.frame(w->ex_style & WS_EX_STATICEDGE ? inset(client, 1) : client, COLOR_WINDOWFRAME);
    paint_entries(w, c, l.items);
    if (!gdi::rect_empty(l.bar)) VScrollBar(l.bar).paint(c, range_of(w), s.bar_press.held());
    EndPaint(w->handle, &ps);
}

// ---- mouse ----

// The entry at a client y within the entries' area (may be past the end).
int index_at(Window* w, int y) {
    RECT items = layout_of(w).items;
    return state_of(w).top + int(y - items.top) / item_height() - (y < items.top ? 1 : 0);
}

void scroll(Window* w, WORD code, int thumb_pos) { set_top(w, scrolled_pos(code, thumb_pos, range_of(w), page_of(w))); }

void press_bar(Window* w, const VScrollBar& bar, int x, int y) {
    ListBoxState& s = state_of(w);
    VScrollBar::Part part = s.bar_press.press(bar, x, y, range_of(w));
    if (part == VScrollBar::Part::None) return;
    s.drag = Drag::Bar;
    SetCapture(w->handle);
    if (std::optional<WORD> request = request_for(part)) scroll(w, *request, 0);
    redraw(w);
}

void press_entries(Window* w, int y) {
    ListBoxState& s = state_of(w);
    s.drag = Drag::Selecting;
    SetCapture(w->handle);
    int index = index_at(w, y);
    if (valid_index(s, index)) user_select(w, index);
}

// The scroll bar works without taking the focus; the entries take it.
void mouse_down(Window* w, int x, int y, bool double_click) {
    if (!really_enabled(w)) return;
    Layout l = layout_of(w);
    if (!gdi::rect_empty(l.bar) && gdi::rect_contains(l.bar, x, y)) {
        press_bar(w, VScrollBar(l.bar), x, y);
        return;
    }
    HWND hwnd = w->handle;
    SetFocus(hwnd);
    if (!lookup(hwnd) || !gdi::rect_contains(l.items, x, y)) return;
    press_entries(w, y);
    if (double_click && lookup(hwnd) && has_notify(w)) notify(w, LBN_DBLCLK);
}

void mouse_move(Window* w, int y) {
    ListBoxState& s = state_of(w);
    if (s.drag == Drag::Bar) {
        if (std::optional<int> pos = s.bar_press.drag(VScrollBar(layout_of(w).bar), y, range_of(w))) set_top(w, *pos);
    } else if (s.drag == Drag::Selecting && count_of(s) > 0) {
        user_select(w, std::clamp(index_at(w, y), 0, count_of(s) - 1));
    }
}

void end_drag(Window* w) {
    ListBoxState& s = state_of(w);
    if (s.drag == Drag::None) return;
    s.drag = Drag::None;
    s.bar_press.release();
    redraw(w);
    if (GetCapture() == w->handle) ReleaseCapture();
}

void wheel(Window* w, int delta) {
    ListBoxState& s = state_of(w);
    set_top(w, s.top - s.wheel.add(delta) * kWheelLines);
}

// ---- keys ----

int key_target(Window* w, WPARAM vk) {
    ListBoxState& s = state_of(w);
    int last = count_of(s) - 1;
    int step = std::max(1, page_of(w) - 1);
    int from = s.caret;
    if (s.selection < 0 && vk != VK_HOME && vk != VK_END) return from;
    switch (vk) {
    case VK_UP:
    case VK_LEFT: return std::max(0, from - 1);
    case VK_DOWN:
    case VK_RIGHT: return std::min(last, from + 1);
    case VK_PRIOR: return std::max(0, from - step);
    case VK_NEXT: return std::min(last, from + step);
    case VK_HOME: return 0;
    case VK_END: return last;
    default: return -1;
    }
}

void key_down(Window* w, WPARAM vk) {
    if (!really_enabled(w) || count_of(state_of(w)) == 0) return;
    static constexpr WPARAM kMoves[] = {VK_UP, VK_LEFT, VK_DOWN, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_HOME, VK_END};
    if (std::find(std::begin(kMoves), std::end(kMoves), vk) == std::end(kMoves)) return;
    user_select(w, key_target(w, vk));
}

void type_ahead(Window* w, WPARAM ch) {
    ListBoxState& s = state_of(w);
    int count = count_of(s);
    if (!really_enabled(w) || ch < 0x20 || ch > 0xFF || count == 0) return;
    char wanted = ascii_lower(char(ch));
    int start = s.selection < 0 ? s.caret : s.caret + 1;
    for (int n = 0; n < count; ++n) {
        int i = (start + n) % count;
        const std::string& text = s.items.at(size_t(i));
        if (!text.empty() && ascii_lower(text[0]) == wanted) {
            user_select(w, i);
            return;
        }
    }
}

}  // namespace

void watch_lists(ListWatch watch) { list_watch = watch; }

LRESULT CALLBACK listbox_proc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    Window* w = lookup(hwnd);
    if (!w) return 0;
    if (auto answer = common_control_message<ListBoxState>(w, message, paint)) return *answer;
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: redraw(w); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        mouse_down(w, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE: mouse_move(w, GET_Y_LPARAM(lp)); return 0;
    case WM_LBUTTONUP: end_drag(w); return 0;
    case WM_CAPTURECHANGED:
        if (LPARAM(w->handle) != lp) end_drag(w);
        return 0;
    case WM_MOUSEWHEEL: wheel(w, GET_WHEEL_DELTA_WPARAM(wp)); return 0;
    case WM_VSCROLL: scroll(w, LOWORD(wp), HIWORD(wp)); return 0;
    case WM_KEYDOWN: key_down(w, wp); return DefWindowProcA(hwnd, message, wp, lp);
    case WM_CHAR: type_ahead(w, wp); return 0;
    case LB_ADDSTRING: return add_string(w, LPCSTR(lp), -1, (w->style & LBS_SORT) != 0);
    case LB_INSERTSTRING: return add_string(w, LPCSTR(lp), index_arg(wp), false);
    case LB_DELETESTRING: return delete_string(w, index_arg(wp));
    case LB_RESETCONTENT: reset_content(w); return LB_OKAY;
    case LB_SETCURSEL: return set_cursel(w, index_arg(wp));
    case LB_GETCURSEL: return state_of(w).selection;
    case LB_GETTEXT: return get_text(w, index_arg(wp), LPSTR(lp));
    case LB_GETTEXTLEN: {
        ListBoxState& s = state_of(w);
        return valid_index(s, index_arg(wp)) ? LRESULT(s.items.at(size_t(wp)).size()) : LB_ERR;
    }
    case LB_GETCOUNT: return count_of(state_of(w));
    case LB_GETTOPINDEX: return state_of(w).top;
    case LB_SETTOPINDEX: return set_top_index(w, index_arg(wp));
    case LB_GETITEMHEIGHT: return item_height();
    case LB_GETITEMRECT: return get_item_rect(w, index_arg(wp), reinterpret_cast<RECT*>(lp));
    case LB_DIR: return add_directory_listing(hwnd, UINT(wp), LPCSTR(lp));
    default: return DefWindowProcA(hwnd, message, wp, lp);
    }
}

}  // namespace orv::controls
