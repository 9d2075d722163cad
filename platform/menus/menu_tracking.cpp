/*
 * Runs a menu session as a modal loop: a MenuTracker on the stack receives input through a filter,
 * moves the highlight, opens and closes popups and remembers the chosen command. A session starts
 * by selecting or using a bar item and must then call run(), which posts the command once the loop
 * has ended. Event handlers only change state and clear active_; the loop's condition notices this
 * and stops. g_active points to the running tracker, which blocks a second session and lets bar
 * painting find the highlighted item.
 */
#include "platform/menus/menu_tracking.h"

#include <functional>
#include <optional>

#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_popup.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/nonclient.h"
#include "platform/user/text_util.h"

namespace orv::menus {

using namespace user;

namespace {

// Installs an input filter for its lifetime and puts the previous one back.
class FilterScope {
public:
    // set_input_filter returns the filter it replaces, which is kept here for the destructor.
    explicit FilterScope(InputFilter filter) : previous_(set_input_filter(std::move(filter))) {}
    ~FilterScope() { set_input_filter(std::move(previous_)); }
    FilterScope(const FilterScope&) = delete;
    FilterScope& operator=(const FilterScope&) = delete;

private:
    InputFilter previous_;
};

// The index `dir` steps (+1 or -1) from `from` among `count`, wrapping and
// skipping those `usable` refuses; from -1 the first step lands on either
// end. -1 when none is usable.
int step_index(int from, int dir, int count, const std::function<bool(int)>& usable) {
    // From -1, going forward starts at -1 so the first step gives 0; going back starts at `count`
    // so it gives count - 1.
    int start = from >= 0 ? from : (dir > 0 ? -1 : count);
    for (int k = 1; k <= count; ++k) {
        // The second modulo keeps the result from going negative: from 0 with dir -1 and count 3,
        // -1 becomes 2. The last step comes back to `from`, so a sole usable item is found again.
        int i = ((start + dir * k) % count + count) % count;
        if (usable(i)) return i;
    }
    return -1;
}

class MenuTracker;
MenuTracker* g_active = nullptr;

class MenuTracker {
public:
    // The running tracker is the one tracked_bar_item reports.
    MenuTracker(Window* top, Menu& bar);
    ~MenuTracker() { g_active = nullptr; }
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    HWND top() const { return top_; }
    int highlighted() const { return bar_index_; }

    // An enabled bar item: under a surface point, with a mnemonic, the first.
    int bar_item_at(int x, int y) const;
    int bar_item_with(char mnemonic) const;
    int first_bar_item() const { return step_bar(-1, 1); }

    // How tracking starts: a press on an item, an item highlighted, or an
    // item used as by its mnemonic (a command is chosen, a popup opened).
    void press(int index);
    void highlight(int index) { select_bar(index, false); }
    void use_bar_item(int index);

    // Runs the modal loop until the menu closes, then sends the choice.
    void run();

private:
    bool alive() const;
    bool keep_running();
    bool on_event(const display::Event& e);
    void on_mouse(const display::Event& e);
    void on_key(UINT vk);
    void on_mnemonic(char mnemonic);

    void select_bar(int index, bool dropped);
    void open_popup(int index, int dir);
    int step_bar(int from, int dir) const;
    int step_popup(int dir) const;
    // The popup item under a point if it can be chosen, else -1.
    int choosable_at(int x, int y) const;
    void choose(UINT id);
    void cancel();

    HWND top_;  // looked up at each use: a handler may destroy it
    Menu& bar_;
    std::vector<RECT> bar_rects_;
    // Stays -1 until a start selects an item. The key handlers index with it unchecked, which
    // holds because a start that selects nothing has already chosen a command and ended tracking.
    int bar_index_ = -1;
    bool dropped_ = false;  // popups show: the highlighted bar item's opens
    // A left press was seen in this session; a release without one is ignored.
    bool button_down_ = false;
    // Goes from true to false once and is not set again, so an ended session cannot resume.
    bool active_ = true;
    std::optional<PopupOverlay> popup_;
    std::optional<UINT> chosen_;
};

MenuTracker::MenuTracker(Window* top, Menu& bar)
    : top_(top->handle), bar_(bar), bar_rects_(layout_menu_bar(bar, display::driver().surface(top->native).width())) {
    g_active = this;
}

int MenuTracker::bar_item_at(int x, int y) const {
    int i = rect_index_at(bar_rects_, x, y);
    return i >= 0 && menu_item_enabled(bar_.items[size_t(i)]) ? i : -1;
}

int MenuTracker::bar_item_with(char mnemonic) const {
    for (size_t i = 0; i < bar_.items.size(); ++i)
        if (menu_item_enabled(bar_.items[i]) && menu_mnemonic(bar_.items[i].text) == mnemonic) return int(i);
    return -1;
}

int MenuTracker::step_bar(int from, int dir) const {
    return step_index(from, dir, int(bar_.items.size()),
                      [this](int i) { return menu_item_enabled(bar_.items[size_t(i)]); });
}

// Needs an open popup, as does choosable_at; callers test popup_ first.
int MenuTracker::step_popup(int dir) const {
    const Menu& menu = popup_->menu();
    return step_index(popup_->selected(), dir, int(menu.items.size()),
                      [&menu](int i) { return popup_item_choosable(menu.items[size_t(i)]); });
}

int MenuTracker::choosable_at(int x, int y) const {
    int i = rect_index_at(popup_->layout().items, x, y);
    return i >= 0 && popup_item_choosable(popup_->menu().items[size_t(i)]) ? i : -1;
}

void MenuTracker::press(int index) {
    button_down_ = true;
    // Sets dropped_ even for an item without a popup, so moving on to a neighbour opens that one's
    // popup.
    select_bar(index, true);
}

void MenuTracker::use_bar_item(int index) {
    const Menu::Item& item = bar_.items[size_t(index)];
    if (item.popup) {
        open_popup(index, 1);
    } else {
        // Ends tracking before run() is entered; the loop condition is then already false and
        // run() goes on to post the command.
        choose(item.id);
    }
}

void MenuTracker::select_bar(int index, bool dropped) {
    if (index == bar_index_ && dropped == dropped_) return;
    // The old popup goes first, so its covered pixels are back before the bar is repainted and
    // before a new popup saves what lies beneath it.
    popup_.reset();
    // Set before the repaint, because paint_bar asks tracked_bar_item for the index to light.
    bar_index_ = index;
    dropped_ = dropped;
    Window* top = lookup(top_);
    paint_menu_bar(top);
    Menu* sub = lookup_menu(bar_.items[size_t(index)].popup);
    if (dropped && sub && top) popup_.emplace(top, *sub, bar_rects_[size_t(index)]);
}

// Opens the popup of bar item `index` with its first (dir > 0) or last item selected.
void MenuTracker::open_popup(int index, int dir) {
    select_bar(index, true);
    if (popup_) popup_->select(step_popup(dir));
}

void MenuTracker::choose(UINT id) {
    chosen_ = id;
    cancel();
}

// Ends tracking; a null message wakes the modal loop to notice.
void MenuTracker::cancel() {
    if (!active_) return;
    active_ = false;
    PostMessageA(top_, WM_NULL, 0, 0);
}

bool MenuTracker::alive() const {
    const Window* top = lookup(top_);
    // Passes on the address of bar_ without reading the menu, so it can be asked even after a
    // handler has destroyed it.
    return top && top->native && top->menu == &bar_ && lookup_menu(&bar_);
}

bool MenuTracker::keep_running() {
    // alive() comes first because the later tests dereference the window it has just found.
    if (active_ && !(alive() && really_enabled(lookup(top_)) && lookup(top_)->visible())) active_ = false;
    if (active_ && popup_) popup_->repair();
    return active_;
}

void MenuTracker::run() {
    {
        // The inner block puts the previous filter back as soon as the loop ends, before the
        // closing repaint and the command.
        FilterScope filter([this](const display::Event& e) { return on_event(e); });
        run_modal_loop([this] { return keep_running(); });
    }
    popup_.reset();
    // With -1 reported, the repaint below draws the bar with no item lit.
    bar_index_ = -1;
    if (!alive()) return;
    paint_menu_bar(lookup(top_));
    // Posted rather than sent, so the handler does not run inside this tracker and may open menus
    // or destroy the window. The 0 in the high word marks a menu command, where an accelerator has
    // 1.
    if (chosen_) PostMessageA(top_, WM_COMMAND, MAKEWPARAM(*chosen_, 0), 0);
}

bool MenuTracker::on_event(const display::Event& e) {
    using K = display::Event::Kind;
    if (!active_ || !alive() || !really_enabled(lookup(top_))) {
        active_ = false;
        return false;
    }
    switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp:
        // Releases are recorded as well, although only presses drive the menu; otherwise a key let
        // go during tracking would still count as held.
        set_key_down(e.vk, e.kind == K::KeyDown);
        if (e.kind == K::KeyDown) on_key(e.vk);
        return true;
    case K::MouseMove:
    case K::MouseDown:
    case K::MouseUp:
    case K::Wheel:
        // The coordinates belong to the event's own window, so only those of the tracked one are
        // compared with the menu. A press in another window closes the menu; moves and releases
        // there do nothing.
        if (e.window == lookup(top_)->native) {
            on_mouse(e);
        } else if (e.kind == K::MouseDown) {
            cancel();
        }
        return true;
    case K::Close: cancel(); return false;
    default: return false;
    }
}

void MenuTracker::on_mouse(const display::Event& e) {
    using K = display::Event::Kind;
    // Greyed bar items give -1 here, so a press on one closes the menu like a press outside it.
    int bar_item = bar_item_at(e.x, e.y);
    bool in_popup = popup_ && gdi::rect_contains(popup_->layout().frame, e.x, e.y);
    switch (e.kind) {
    case K::MouseMove:
        if (bar_item >= 0 && bar_item != bar_index_) {
            // Passing dropped_ on opens the neighbour's popup if one was showing, and otherwise
            // just moves the highlight.
            select_bar(bar_item, dropped_);
        } else if (popup_) {
            popup_->select(in_popup ? choosable_at(e.x, e.y) : -1);
        }
        break;
    case K::MouseDown:
        if (e.button == 1) button_down_ = true;
        // A press inside the popup chooses nothing yet; the release decides, which also allows
        // press, drag and release in one movement.
        if (in_popup) break;
        // A second press on the bar item whose popup is open closes the menu.
        if (bar_item < 0 || e.button != 1 || (bar_item == bar_index_ && popup_)) {
            cancel();
        } else {
            select_bar(bar_item, true);
        }
        break;
    case K::MouseUp: {
        if (e.button != 1 || !button_down_) break;
        button_down_ = false;
        int item = in_popup ? choosable_at(e.x, e.y) : -1;
        if (item >= 0) {
            choose(popup_->menu().items[size_t(item)].id);
        } else if (bar_item >= 0 && bar_item == bar_index_) {
            // Releasing over the item that was pressed leaves its popup open for a separate click;
            // an item without a popup is chosen at once.
            if (!bar_.items[size_t(bar_item)].popup) choose(bar_.items[size_t(bar_item)].id);
        } else if (!in_popup) {
            cancel();
        }
        break;
    }
    default: break;
    }
}

void MenuTracker::on_key(UINT vk) {
    switch (vk) {
    case VK_MENU:
    case VK_F10: cancel(); break;
    case VK_ESCAPE:
        // With a popup open the first Escape closes it and leaves the bar item lit; the next one
        // ends tracking.
        if (dropped_) {
            select_bar(bar_index_, false);
        } else {
            cancel();
        }
        break;
    case VK_LEFT:
    case VK_RIGHT: {
        int next = step_bar(bar_index_, vk == VK_RIGHT ? 1 : -1);
        if (next < 0) break;
        select_bar(next, dropped_);
        if (popup_) popup_->select(step_popup(1));
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        int dir = vk == VK_DOWN ? 1 : -1;
        if (popup_) {
            popup_->select(step_popup(dir));
        } else if (bar_.items[size_t(bar_index_)].popup) {
            open_popup(bar_index_, dir);
        }
        break;
    }
    case VK_RETURN:
        if (popup_) {
            // With nothing selected, Enter leaves the popup open.
            if (popup_->selected() >= 0) choose(popup_->menu().items[size_t(popup_->selected())].id);
        } else {
            use_bar_item(bar_index_);
        }
        break;
    default:
        // Virtual key codes of letters and digits equal their ASCII capitals and digits, so 'F' is
        // looked up as 'f'.
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) on_mnemonic(ascii_lower(char(vk)));
        break;
    }
}

void MenuTracker::on_mnemonic(char mnemonic) {
    if (!popup_) {
        int index = bar_item_with(mnemonic);
        if (index >= 0) use_bar_item(index);
        return;
    }
    // An open popup takes the key alone: bar items are not searched, and a letter that matches
    // nothing leaves the popup as it is.
    for (const Menu::Item& item : popup_->menu().items) {
        if (popup_item_choosable(item) && menu_mnemonic(item.text) == mnemonic) {
            choose(item.id);
            return;
        }
    }
}

bool can_track(Window* top) {
    return !g_active && top && !top->is_child() && top->native && really_enabled(top) &&
           lookup_menu(top->menu);
}

// Sends WM_INITMENU; false when the window or its menu went away meanwhile.
bool init_menu(Window* top) {
    // Menu and handle are copied before the message is sent, because its handler may destroy the
    // window and leave `top` dangling.
    HMENU bar = top->menu;
    HWND hwnd = top->handle;
    SendMessageA(hwnd, WM_INITMENU, WPARAM(bar), 0);
    top = lookup(hwnd);
    return top && top->menu == bar && lookup_menu(bar) && really_enabled(top);
}

}  // namespace

int tracked_bar_item(const Window* top) { return g_active && g_active->top() == top->handle ? g_active->highlighted() : -1; }

void track_bar_mouse(Window* top, int x, int y) {
    if (!can_track(top)) return;
    // Built before WM_INITMENU is sent, so g_active is already set and a handler cannot start a
    // second session.
    MenuTracker tracker(top, *top->menu);
    int index = tracker.bar_item_at(x, y);
    // The item is checked first, so a press on an empty part of the bar sends no WM_INITMENU.
    if (index < 0 || !init_menu(top)) return;
    tracker.press(index);
    tracker.run();
}

void track_bar_keyboard(Window* top, char mnemonic) {
    if (!can_track(top)) return;
    MenuTracker tracker(top, *top->menu);
    // A mnemonic of 0 means no letter was given: the first enabled item is then lit, with no popup
    // opened.
    int index = mnemonic ? tracker.bar_item_with(mnemonic) : tracker.first_bar_item();
    if (index < 0 || !init_menu(top)) return;
    if (mnemonic) {
        tracker.use_bar_item(index);
    } else {
        tracker.highlight(index);
    }
    tracker.run();
}

}  // namespace orv::menus
