/*
 * Drives a whole program from a test: the program runs on a thread of its own against a headless
 * display driver and a clock that moves when the harness sets it. Input methods turn client
 * coordinates into events on the top-level window, inject them and mostly wait until the program
 * is idle again. Queries either run as tasks on the program's thread or read window state and
 * pixels directly, which relies on that idle wait. Driver, clock, message observer and command
 * list are installed globally, so harnesses have to follow one another and not overlap.
 */
#include "platform/testing/harness.h"

#include <chrono>

#include "platform/controls/listbox_items.h"
#include "platform/fs/folder_index.h"
#include "platform/gdi/font.h"
#include "platform/menus/menu_layout.h"
#include "platform/user/menu.h"
#include "platform/user/message_observer.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/window_services.h"

namespace orv::testing {

namespace {

// Virtual time between the two clicks of a double click; it has to stay below the double-click
// time that the window code applies.
constexpr int kDoubleClickGapMs = 50;
// Upper bound on the quit messages posted at shutdown, for a program that does not end on the
// first one.
constexpr int kShutdownAttempts = 20;

// Kept outside the harness because the observer is a plain function with no harness to refer to.
// The list therefore outlives each harness, and the constructor empties it.
std::vector<Harness::Command>& recorded_commands() {
    static std::vector<Harness::Command> list;
    return list;
}

// Keeps commands that reach the first top-level window; those sent to other windows, such as
// dialogs, are passed over. The low word of wParam is the id and the high word the notification
// code: 0x00010064 is recorded as id 100, code 1.
void record_command(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto& tops = user::top_level_windows();
    if (message == WM_COMMAND && !tops.empty() && hwnd == tops.front()->handle)
        recorded_commands().push_back({LOWORD(wParam), HIWORD(wParam), HWND(lParam)});
}

}  // namespace

Harness::Harness(HarnessOptions options) {
    auto d = std::make_unique<display::HeadlessDriver>();
    // Taken before the move below hands ownership to the display layer; driver_ is a borrowed
    // pointer from then on.
    driver_ = d.get();
    driver_->set_virtual_time(true);
    display::use_driver(std::move(d));
    install_window_services();
    display::use_clock(&clock_);
    gdi::Font::set_scale(options.scale);
    gdi::Font::set_system_metrics(options.char_width, options.line_height);
    // Drops what an earlier harness recorded, before the observer can add anything new.
    recorded_commands().clear();
    user::set_message_observer(record_command);
}

// Asks the program to quit, waits for its thread, and then takes down the global state. The quit
// is posted as a task so that it lands in the queue of the program's thread. If start was not
// called there is no thread, and the loop and the join are skipped.
Harness::~Harness() {
    for (int i = 0; i < kShutdownAttempts && program_.joinable() && !finished_; ++i) {
        user::post_task([] { PostQuitMessage(0); });
        run_until_idle();
    }
    // The windows are destroyed after the join, so that the program's thread can no longer be
    // using them. The join itself has no time limit.
    if (program_.joinable()) program_.join();
    user::destroy_all_windows();
    user::set_message_observer(nullptr);
    // The display layer holds the address of clock_, a member, so it has to let go before the
    // harness is gone.
    display::use_clock(nullptr);
    display::use_driver(nullptr);
}

// Returns when the program has gone idle for the first time or has already ended, so a test can
// look at its windows right away.
void Harness::start(std::function<int()> program) {
    program_ = std::thread([this, program = std::move(program)] {
        // The order matters: the exit code is stored before finished_ is set, and the driver is
        // told last, so that a waiter it wakes finds both in place.
        exit_code_ = program();
        finished_ = true;
        driver_->program_finished();
    });
    run_until_idle();
}

void Harness::run_until_idle() const {
    if (program_.joinable()) driver().wait_until_idle();
}

// Moves the clock from one deadline to the next instead of jumping to the target, so that timers
// run at their own times and may set new ones on the way. From 1000 with ms 50 and deadlines at
// 1020 and 1040, the clock stops at 1020, 1040 and then 1050.
void Harness::advance(uint64_t ms) {
    uint64_t target = clock_.now_ms() + ms;
    for (;;) {
        uint64_t deadline = driver().wait_until_idle();
        // A deadline equal to the target is still served by the loop; a later one is left for
        // another call.
        if (finished_ || deadline > target) break;
        // The maximum keeps the clock from running backwards when a deadline has already passed.
        driver().change_and_wake([&] { clock_.set(std::max(deadline, clock_.now_ms())); });
    }
    driver().change_and_wake([&] { clock_.set(target); });
    run_until_idle();
}

// Returns without waiting, unlike run_on_program, so whatever f refers to must live until the
// program has run it.
void Harness::post_to_program(std::function<void()> f) const { user::post_task(std::move(f)); }

void Harness::run_on_program(const std::function<void()>& f) const {
    user::post_task(f);
    run_until_idle();
}

// Adds the client origin of w to the point, since events are addressed to the native window of its
// top-level window: with the origin at (10, 30), the point (5, 7) becomes (15, 37). The window
// must exist.
display::Event Harness::event_at(HWND w, display::Event::Kind kind, int x, int y, int button) const {
    user::Window* win = user::lookup(w);
    user::Window* top = user::top_level_of(win);
    POINT origin = user::client_origin(win);
    return display::Event{kind, top->native, int(origin.x) + x, int(origin.y) + y, button};
}

void Harness::inject_at(HWND w, display::Event::Kind kind, int x, int y, int button) {
    driver().inject(event_at(w, kind, x, y, button));
    run_until_idle();
}

// Measures real milliseconds with the steady clock, because the virtual clock stands still here.
// Press and release are injected back to back, and the wait, at most 30 seconds, is for the events
// to be taken and not for the program to go idle.
double Harness::answer_click(HWND w, int x, int y) {
    const auto given = std::chrono::steady_clock::now();
    driver().inject(event_at(w, display::Event::Kind::MouseDown, x, y, 1));
    driver().inject(event_at(w, display::Event::Kind::MouseUp, x, y, 1));
    driver().wait_until_taken(std::chrono::seconds(30));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - given).count();
}

void Harness::mouse_move(HWND w, int x, int y) { inject_at(w, display::Event::Kind::MouseMove, x, y, 0); }
void Harness::mouse_down(HWND w, int x, int y, int button) {
    inject_at(w, display::Event::Kind::MouseDown, x, y, button);
}
void Harness::mouse_up(HWND w, int x, int y, int button) {
    inject_at(w, display::Event::Kind::MouseUp, x, y, button);
}

void Harness::click(HWND w, int x, int y, int button) {
    mouse_move(w, x, y);
    mouse_down(w, x, y, button);
    mouse_up(w, x, y, button);
}

void Harness::tap(HWND w, int x, int y) {
    user::Window* win = user::lookup(w);
    POINT origin = user::client_origin(win);
    surface_tap(user::top_level_of(win)->handle, int(origin.x) + x, int(origin.y) + y);
}

// A client rectangle starts at (0, 0), so half of right and bottom is the centre: 75 by 23 gives
// (37, 11).
void Harness::click(HWND w) {
    RECT r = user::client_rect(user::lookup(w));
    click(w, int(r.right / 2), int(r.bottom / 2));
}

// Virtual time does not pass by itself, so the gap is made with advance; timers due within it run
// between the two clicks.
void Harness::double_click(HWND w, int x, int y) {
    click(w, x, y);
    advance(kDoubleClickGapMs);
    click(w, x, y);
}

namespace {

// Scrolls the entry into view before asking for its rectangle, as a row outside the view could not
// be clicked. The rectangle is asked for and not assumed to be at the top, since near the end of a
// list the entry may sit lower. The list stays scrolled afterwards.
POINT entry_point(const Harness& h, HWND list, int index) {
    return h.call([&] {
        RECT r{};
        SendMessageA(list, LB_SETTOPINDEX, WPARAM(index), 0);
        SendMessageA(list, LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
}

}  // namespace

uint64_t Harness::list_storage_work() const {
    return call([] { return controls::ListItems::work(); });
}

uint64_t Harness::folders_read() const { return fs::directories_read(); }

void Harness::click_entry(HWND list, int index, int button) {
    POINT p = entry_point(*this, list, index);
    click(list, int(p.x), int(p.y), button);
}

void Harness::double_click_entry(HWND list, int index) {
    POINT p = entry_point(*this, list, index);
    double_click(list, int(p.x), int(p.y));
}

void Harness::wheel(HWND w, int x, int y, int notches) {
    user::Window* win = user::lookup(w);
    user::Window* top = user::top_level_of(win);
    POINT origin = user::client_origin(win);
    display::Event e{display::Event::Kind::Wheel, top->native, int(origin.x) + x, int(origin.y) + y};
    e.wheel = notches;
    driver().inject(e);
    run_until_idle();
}

// Takes surface coordinates instead of client ones, which also reaches the menu bar. The window is
// looked up anew for each event, after the program has handled the one before.
void Harness::surface_click(HWND top, int x, int y) {
    for (auto kind : {display::Event::Kind::MouseMove, display::Event::Kind::MouseDown, display::Event::Kind::MouseUp}) {
        driver().inject(display::Event{kind, user::lookup(top)->native, x, y, kind == display::Event::Kind::MouseMove ? 0 : 1});
        run_until_idle();
    }
}

// Press and release are queued together, so the release can already be waiting while the program
// handles the press. click, in contrast, lets the program go idle between them.
void Harness::surface_tap(HWND top, int x, int y) {
    display::NativeWindow* native = user::lookup(top)->native;
    driver().inject(display::Event{display::Event::Kind::MouseMove, native, x, y, 0});
    run_until_idle();
    driver().inject(display::Event{display::Event::Kind::MouseDown, native, x, y, 1});
    driver().inject(display::Event{display::Event::Kind::MouseUp, native, x, y, 1});
    run_until_idle();
}

void Harness::key_down(UINT vk) {
    display::Event e{display::Event::Kind::KeyDown};
    e.vk = vk;
    driver().inject(e);
    run_until_idle();
}

void Harness::key_up(UINT vk) {
    display::Event e{display::Event::Kind::KeyUp};
    e.vk = vk;
    driver().inject(e);
    run_until_idle();
}

// Modifiers go down before the key and come up after it in reverse order, so they are held for
// both the press and the release of vk.
void Harness::key(UINT vk, bool shift, bool ctrl, bool alt) {
    if (shift) key_down(VK_SHIFT);
    if (ctrl) key_down(VK_CONTROL);
    if (alt) key_down(VK_MENU);
    key_down(vk);
    key_up(vk);
    if (alt) key_up(VK_MENU);
    if (ctrl) key_up(VK_CONTROL);
    if (shift) key_up(VK_SHIFT);
}

void Harness::close(HWND top) {
    driver().inject(display::Event{display::Event::Kind::Close, user::lookup(top)->native});
    run_until_idle();
}

// Reports the window as already gone, where close delivers a request that the program can still
// answer.
void Harness::destroy_from_outside(HWND top) {
    driver().inject(display::Event{display::Event::Kind::Destroyed, user::lookup(top)->native});
    run_until_idle();
}

void Harness::drop_files(HWND top, const std::vector<std::string>& files) {
    display::Event e{display::Event::Kind::Drop, user::lookup(top)->native};
    e.files = files;
    driver().inject(e);
    run_until_idle();
}

// The first top-level window counts as the main one, the same rule that record_command applies;
// null while there is none.
HWND Harness::main_window() const {
    const auto& tops = user::top_level_windows();
    return tops.empty() ? nullptr : tops.front()->handle;
}

std::string Harness::native_title(HWND top) const { return native(top).title; }

const display::HeadlessDriver::Window& Harness::native(HWND top) const {
    return display::HeadlessDriver::window(user::lookup(top)->native);
}

const gdi::Surface& Harness::surface(HWND top) const { return driver_->surface(user::lookup(top)->native); }

// A point outside the surface gives CLR_INVALID instead of reading beyond the pixels.
COLORREF Harness::color(HWND w, int x, int y) const {
    user::Window* win = user::lookup(w);
    POINT origin = user::client_origin(win);
    const gdi::Surface& s = surface(user::top_level_of(win)->handle);
    int sx = int(origin.x) + x, sy = int(origin.y) + y;
    return s.contains(sx, sy) ? gdi::colorref_from_pixel(s.at(sx, sy)) : CLR_INVALID;
}

const std::vector<controls::MessageBoxInfo>& Harness::open_boxes() const { return controls::open_message_boxes(); }

const std::vector<controls::MessageBoxInfo>& Harness::shown_boxes() const { return controls::shown_message_boxes(); }

// Answers the last box in the open list with OK, whichever buttons it shows, and does nothing when
// no box is open. The command is posted, so it goes through the message queue like other input.
void Harness::dismiss_box() {
    if (open_boxes().empty()) return;
    HWND box = open_boxes().back().box;
    user::post_message(MSG{box, WM_COMMAND, IDOK, 0, 0, {}});
    run_until_idle();
}

HWND Harness::control(int id) const {
    HWND main = main_window();
    return call([&] { return GetDlgItem(main, id); });
}

std::string Harness::title() const { return text(main_window()); }

// Win32 keeps the focus per thread, so the question has to be put on the program's thread.
HWND Harness::focus() const {
    return call([] { return GetFocus(); });
}

std::vector<std::string> Harness::entries(HWND list) const {
    return call([list] {
        std::vector<std::string> out;
        LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXTLEN leaves out the closing null that LB_GETTEXT writes; that null falls on
            // the string's own terminator.
            std::string text(size_t(SendMessageA(list, LB_GETTEXTLEN, WPARAM(i), 0)), '\0');
            SendMessageA(list, LB_GETTEXT, WPARAM(i), LPARAM(text.data()));
            out.push_back(std::move(text));
        }
        return out;
    });
}

int Harness::selection(HWND list) const {
    return call([list] { return int(SendMessageA(list, LB_GETCURSEL, 0, 0)); });
}

std::string Harness::text(HWND w) const {
    return call([w] {
        std::string text(size_t(GetWindowTextLengthA(w)), '\0');
        // The buffer size includes the closing null: a title of 5 characters passes 6, and passing
        // 5 would cut off the last one.
        GetWindowTextA(w, text.data(), int(text.size() + 1));
        return text;
    });
}

bool Harness::enabled(HWND w) const {
    return call([w] { return IsWindowEnabled(w) != FALSE; });
}

RECT Harness::placement(HWND w) const {
    return call([w] { return user::lookup(w) ? user::lookup(w)->rect : RECT{}; });
}

std::vector<HWND> Harness::children(HWND w) const {
    return call([w] { return user::lookup(w) ? user::handles_of(user::lookup(w)->children) : std::vector<HWND>{}; });
}

// Computes the layout afresh from the menu and the surface's width; a window without a menu gives
// an empty list.
std::vector<RECT> Harness::menu_bar_items(HWND top) const {
    return call([&] {
        HMENU__* bar = user::lookup_menu(GetMenu(top));
        return bar ? menus::layout_menu_bar(*bar, surface(top).width()) : std::vector<RECT>{};
    });
}

std::vector<RECT> Harness::popup_items(HWND top, int bar_index) const {
    // Fetched ahead of the call below and not inside it, because menu_bar_items makes a call of
    // its own.
    std::vector<RECT> titles = menu_bar_items(top);
    return call([&] {
        HMENU__* bar = user::lookup_menu(GetMenu(top));
        // The range is checked before the item is touched; a bad index, a missing bar or an item
        // without a popup gives an empty list. The popup need not be open.
        if (!bar || bar_index < 0 || size_t(bar_index) >= titles.size() || !bar->items[size_t(bar_index)].popup)
            return std::vector<RECT>{};
        const gdi::Surface& s = surface(top);
        return menus::layout_popup(*bar->items[size_t(bar_index)].popup, titles[size_t(bar_index)],
                                  SIZE{s.width(), s.height()}).items;
    });
}

int Harness::check_column_width() const { return menus::check_column_width(); }

bool Harness::timer_running(HWND w, UINT_PTR id) const {
    return call([&] { return user::timer_running(w, id); });
}

// Refers to the live list, which grows as commands arrive and is emptied by clear_commands; copy
// it to compare before and after.
const std::vector<Harness::Command>& Harness::commands() const { return recorded_commands(); }

void Harness::clear_commands() { recorded_commands().clear(); }

// Writes pixels straight to the surface without telling the program, so they stay until something
// paints over them. Right and bottom are exclusive: {0, 0, 2, 3} sets 6 pixels.
void Harness::fill(HWND w, const RECT& r, COLORREF color) const {
    user::Window* win = user::lookup(w);
    POINT origin = user::client_origin(win);
    gdi::Surface& s = driver().surface(user::top_level_of(win)->native);
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) s.set(int(origin.x + x), int(origin.y + y), gdi::pixel_from_colorref(color));
}

std::optional<help::HelpViewerInfo> Harness::help_viewer() const {
    return call([] { return help::help_viewer(); });
}

bool Harness::save_png(HWND top, const std::string& path) const { return surface(top).save_png(path); }

}  // namespace orv::testing
