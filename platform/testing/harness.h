// Owns: the test library, never in the program: the harness, the scripted engine and media, a private session bus and temporary trees.
// May include: platform platform/user platform/controls platform/menus platform/help platform/gdi platform/fs platform/display platform/mm
//
// Drives a program on the headless display with a virtual clock, from
// straight-line test code: start it, give it input, move time, wait until
// it is idle, then read its windows and pixels.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/controls/message_box.h"
#include "platform/display/clock.h"
#include "platform/display/headless_driver.h"
#include "platform/gdi/surface.h"
#include "platform/help/help_viewer.h"
#include "platform/platform.h"

namespace orv::testing {

struct HarnessOptions {
    int char_width = 7;    // the system font's tmAveCharWidth
    int line_height = 16;  // its tmHeight + tmExternalLeading
    int scale = 1;         // the desktop scale that the other metrics follow
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs `program` on the program thread and waits until it is idle.
    void start(std::function<int()> program);
    // Starts the program's own WinMain with these arguments after the program's name.
    void start_winmain(std::vector<std::string> args = {});
    void run_until_idle() const;
    // Moves the virtual clock on by `ms`, letting every timer due on the
    // way fire at its time.
    void advance(uint64_t ms);
    uint64_t now() const { return clock_.now_ms(); }

    // Runs `f` on the program thread, inside its message loop, and returns
    // its result once the program is idle again.
    template <class F>
    auto call(F f) const -> decltype(f()) {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            run_on_program([&] { f(); });
        } else {
            R result{};
            run_on_program([&] { result = f(); });
            return result;
        }
    }

    // Runs `f` on the program thread and returns its result once it has
    // run, whether or not the program is idle then (busy, or in a modal loop).
    template <class F>
    auto ask(F f) const -> decltype(f()) {
        std::promise<decltype(f())> done;
        std::future<decltype(f())> result = done.get_future();
        post_to_program([&] { done.set_value(f()); });
        return result.get();
    }

    // Input at client coordinates of any window (a control or a top-level).
    void mouse_move(HWND w, int x, int y);
    void mouse_down(HWND w, int x, int y, int button = 1);
    void mouse_up(HWND w, int x, int y, int button = 1);
    void click(HWND w, int x, int y, int button = 1);
    void click(HWND w);  // the middle of w
    // A press and release that arrive together, as a tap with no hold time gives.
    void tap(HWND w, int x, int y);
    void double_click(HWND w, int x, int y);
    // A press and release of the left button at a client point of `w`,
    // given while the program may be busy: the milliseconds until the
    // program has handled both (30 s at most). Does not wait for idle.
    double answer_click(HWND w, int x, int y);
    // Entry `index` of a list box, scrolled into view first.
    void click_entry(HWND list, int index, int button = 1);
    void double_click_entry(HWND list, int index);
    void wheel(HWND w, int x, int y, int notches);
    // Input at a point of a top-level window's surface (menu bar included).
    void surface_click(HWND top, int x, int y);
    void surface_tap(HWND top, int x, int y);
    void key_down(UINT vk);
    void key_up(UINT vk);
    // Presses and releases `vk` with the given modifiers held.
    void key(UINT vk, bool shift = false, bool ctrl = false, bool alt = false);
    // The close box of a top-level window.
    void close(HWND top);
    // Another client destroys a top-level window's native window.
    void destroy_from_outside(HWND top);
    // Files dropped on a top-level window, all in one drop: native paths, or
    // URIs of no local file, as the desktop hands them.
    void drop_files(HWND top, const std::vector<std::string>& files);

    // The first top-level window the program created, or nullptr.
    HWND main_window() const;
    std::string native_title(HWND top) const;
    // The native window of a top-level window as the desktop sees it: owner, role, place, icon.
    const display::HeadlessDriver::Window& native(HWND top) const;
    // Sets the part of the screen that windows may take (1280 x 1024 by default).
    void set_work_area(const RECT& area) { driver_->set_work_area(area); }
    const gdi::Surface& surface(HWND top) const;
    // The pixel at a client point of `w`, as a COLORREF.
    COLORREF color(HWND w, int x, int y) const;
    bool save_png(HWND top, const std::string& path) const;
    // Paints a client rectangle of `w` straight onto its surface, behind the program's back.
    void fill(HWND w, const RECT& r, COLORREF color) const;

    // Readers in the program's own terms. Each reads on the program thread.
    HWND control(int id) const;  // a child of the main window by its id
    std::string title() const;   // the main window's title
    HWND focus() const;
    std::vector<std::string> entries(HWND list) const;
    int selection(HWND list) const;  // -1: none
    std::string text(HWND w) const;
    bool enabled(HWND w) const;
    // A child's rectangle in its parent's client coordinates; the children in creation order.
    RECT placement(HWND w) const;
    std::vector<HWND> children(HWND w) const;
    // Where the menu bar's items lie on a top-level surface, and the items of
    // the popup that bar item `bar_index` opens.
    std::vector<RECT> menu_bar_items(HWND top) const;
    std::vector<RECT> popup_items(HWND top, int bar_index) const;
    int check_column_width() const;
    bool timer_running(HWND w, UINT_PTR id) const;
    // The work that the list boxes' entry storage has done so far: one for
    // each entry read, added or deleted and one for each entry or chunk it moved.
    uint64_t list_storage_work() const;
    // How many folders finding names case-insensitively has read so far.
    uint64_t folders_read() const;
    // Whether the busy cursor shows over the program's windows now (any thread).
    bool busy_cursor() const { return driver_->busy_cursor(); }

    // The commands (WM_COMMAND) that reached the main window since start or clear_commands().
    struct Command {
        int id;
        UINT code;
        HWND control;
    };
    const std::vector<Command>& commands() const;
    void clear_commands();

    // Message boxes open now (the most recent last), and all shown so far.
    const std::vector<controls::MessageBoxInfo>& open_boxes() const;
    const std::vector<controls::MessageBoxInfo>& shown_boxes() const;
    // Presses OK on the most recent open box.
    void dismiss_box();
    // The help viewer, while it is open.
    std::optional<help::HelpViewerInfo> help_viewer() const;

    bool finished() const { return finished_; }
    int exit_code() const { return exit_code_; }

private:
    void run_on_program(const std::function<void()>& f) const;
    void post_to_program(std::function<void()> f) const;
    display::Event event_at(HWND w, display::Event::Kind kind, int x, int y, int button) const;
    void inject_at(HWND w, display::Event::Kind kind, int x, int y, int button);
    display::HeadlessDriver& driver() const { return *driver_; }

    display::VirtualClock clock_;
    display::HeadlessDriver* driver_ = nullptr;
    std::thread program_;
    std::atomic<bool> finished_ = false;
    std::atomic<int> exit_code_ = 0;
};

}  // namespace orv::testing
