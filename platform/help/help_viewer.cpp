// WinHelpA and the help viewer: a top-level window, owned by the caller's
// window, that shows a help file from its contents at the top. It scrolls by
// line with the arrows and the wheel, by page with PgUp/PgDn, to either end
// with Home/End, and through its scroll bar; Esc or the close box closes it.
// Asking for help while it is open brings the same viewer forward.
#include "platform/help/help_viewer.h"

#include <algorithm>

#include "platform/controls/control_canvas.h"
#include "platform/controls/scroll_bar.h"
#include "platform/display/driver.h"
#include "platform/help/help_file.h"
#include "platform/help/help_layout.h"
#include "platform/help/help_lookup.h"
#include "platform/user/metrics.h"
#include "platform/user/placement.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace orv::help {

using namespace user;
using namespace controls;

namespace {

constexpr const char* kClassName = "#helpviewer";
constexpr int kWidthChars = 64;    // text width in average characters of the body font
constexpr int kHeightLines = 30;   // text height in lines
constexpr int kMargin = 8;         // pixels at scale 1
constexpr int kWheelLines = 3;

// State of the open viewer. `lines` is laid out from `doc` for the width of the text area, and
// `top` is the index in `lines` of the first one shown. `file` is empty when the document is a
// message about a failure.
struct Viewer {
    HWND hwnd = nullptr;
    std::string file;
    HelpDocument doc;
    HelpFonts fonts;
    std::vector<HelpLine> lines;
    int top = 0;
    WheelNotches wheel;
    ScrollBarPress bar_press;
    HWND focus_before = nullptr;
};

// The only viewer, empty while no window is open. WM_NCDESTROY resets it, so a Viewer reference is
// dead once DestroyWindow returns.
std::optional<Viewer>& viewer() {
    static std::optional<Viewer> v;
    return v;
}

int margin() { return kMargin * gdi::Font::scale(); }
// Both fonts share the taller height, which lets paging and scrolling count in whole lines. The 1
// keeps page_of from dividing by zero.
int line_height(const HelpFonts& fonts) { return std::max({1, fonts.body->height(), fonts.heading->height()}); }

RECT bar_rect(const Viewer& v) {
    RECT c = client_rect(lookup(v.hwnd));
    return RECT{c.right - VScrollBar::width(), c.top, c.right, c.bottom};
}

RECT text_rect(const Viewer& v) {
    RECT c = client_rect(lookup(v.hwnd));
    return RECT{c.left + margin(), c.top + margin(), bar_rect(v).left - margin(), c.bottom - margin()};
}

int page_of(const Viewer& v) {
    RECT t = text_rect(v);
    return std::max(1, int(t.bottom - t.top) / line_height(v.fonts));
}

ScrollRange range_of(const Viewer& v) { return ScrollRange{int(v.lines.size()), page_of(v), v.top}; }

void redraw(const Viewer& v) { InvalidateRect(v.hwnd, nullptr, FALSE); }

void set_top(Viewer& v, int top) {
    // Callers may pass positions past either end, as the wheel does; they stop at the limit, and
    // an unchanged position causes no repaint.
    top = std::clamp(top, 0, range_of(v).max_pos());
    if (top == v.top) return;
    v.top = top;
    redraw(v);
}

// A page moves one line less than it shows, so that a line of context stays.
void scroll(Viewer& v, WORD code, int thumb_pos) {
    // With 30 lines showing, a page moves 29. A window of one line still moves by 1, or paging
    // would stand still.
    set_top(v, scrolled_pos(code, thumb_pos, range_of(v), std::max(1, page_of(v) - 1)));
}

// ---- painting ----

int color_of(HelpLine::Style style) { return style == HelpLine::Style::Body ? COLOR_WINDOWTEXT : COLOR_HIGHLIGHT; }

void paint(Viewer& v) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(v.hwnd, &ps);
    ControlCanvas c(dc);
    // Clamped again because the limit depends on the page size at the time of painting.
    v.top = std::clamp(v.top, 0, range_of(v).max_pos());
    RECT bar = bar_rect(v);
    // Covers the margins as well, since WM_ERASEBKGND leaves the background to this function.
    c.fill(RECT{0, 0, bar.left, client_rect(lookup(v.hwnd)).bottom}, COLOR_WINDOW);
    RECT area = text_rect(v);
    RECT clip{area.left, area.top, bar.left, area.bottom};  // room for a pixel or two of overhang
    int height = line_height(v.fonts);
    // Draws whole lines only, matching page_of: in an area from 8 to 100 with a height of 16, five
    // lines fit, and a sixth would end at 104.
    for (int i = v.top, y = int(area.top); i < int(v.lines.size()) && y + height <= area.bottom; ++i, y += height) {
        const HelpLine& line = v.lines[size_t(i)];
        const gdi::Font& font = v.fonts.of(line.style);
        if (line.bullet) c.text(clip, int(area.left), y, "\u2022", COLOR_WINDOWTEXT, font);
        c.text(clip, int(area.left) + line.x, y, line.text, color_of(line.style), font);
    }
    VScrollBar(bar).paint(c, range_of(v), v.bar_press.held());
    EndPaint(v.hwnd, &ps);
}

// ---- mouse and keys ----

void press(Viewer& v, int x, int y) {
    SetFocus(v.hwnd);
    VScrollBar::Part part = v.bar_press.press(VScrollBar(bar_rect(v)), x, y, range_of(v));
    if (part == VScrollBar::Part::None) return;
    // With the capture, the moves and the button release arrive even when the pointer leaves the
    // window.
    SetCapture(v.hwnd);
    // A part with a scroll request acts at once; for the others, movement is left to drag().
    if (std::optional<WORD> request = request_for(part)) scroll(v, *request, 0);
    redraw(v);
}

void drag(Viewer& v, int y) {
    // Called for each mouse move; without a position from bar_press nothing scrolls.
    if (std::optional<int> pos = v.bar_press.drag(VScrollBar(bar_rect(v)), y, range_of(v))) set_top(v, *pos);
}

void release(Viewer& v) {
    // The press ends before the capture is let go, because ReleaseCapture sends WM_CAPTURECHANGED,
    // which leads back into this function.
    if (!v.bar_press.release()) return;
    redraw(v);
    if (GetCapture() == v.hwnd) ReleaseCapture();
}

void wheel(Viewer& v, int delta) { set_top(v, v.top - v.wheel.add(delta) * kWheelLines); }

void key(Viewer& v, WPARAM vk) {
    struct KeyScroll {
        WPARAM vk;
        WORD code;
    };
    static constexpr KeyScroll kKeys[] = {{VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
                                          {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
    if (vk == VK_ESCAPE) {
        // This destroys `v` too, through WM_NCDESTROY, so nothing may use it afterwards.
        DestroyWindow(v.hwnd);
        return;
    }
    for (const KeyScroll& k : kKeys)
        if (k.vk == vk) scroll(v, k.code, 0);
}

// Gives the focus back to where it was before the viewer took it.
void give_back_focus(const Viewer& v) {
    // A window that has taken the focus in the meantime keeps it, and the earlier one may no
    // longer exist, hence the lookup.
    if (!GetFocus() && lookup(v.focus_before)) SetFocus(v.focus_before);
}

LRESULT CALLBACK HelpViewerProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    std::optional<Viewer>& slot = viewer();
    // While CreateWindowExA runs, the slot exists but its hwnd is still null, so messages sent
    // during creation get the default handling.
    if (!slot || slot->hwnd != hwnd) return DefWindowProcA(hwnd, message, wp, lp);
    Viewer& v = *slot;
    switch (message) {
    case WM_PAINT: paint(v); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: press(v, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;
    case WM_MOUSEMOVE: drag(v, GET_Y_LPARAM(lp)); return 0;
    case WM_LBUTTONUP: release(v); return 0;
    case WM_CAPTURECHANGED:
        // lp is the window gaining the capture; a change to this same window is no loss and must
        // not end the press.
        if (LPARAM(hwnd) != lp) release(v);
        return 0;
    case WM_MOUSEWHEEL: wheel(v, GET_WHEEL_DELTA_WPARAM(wp)); return 0;
    case WM_VSCROLL: scroll(v, LOWORD(wp), HIWORD(wp)); return 0;
    case WM_KEYDOWN: key(v, wp); return 0;
    case WM_DESTROY: give_back_focus(v); return 0;
    // The last message the window gets. Clearing the slot here lets the next request for help
    // create a new window.
    case WM_NCDESTROY: slot.reset(); return 0;
    default: return DefWindowProcA(hwnd, message, wp, lp);
    }
}

void register_class() {
    // The class outlives the window, so a later viewer finds it registered already.
    if (find_class(kClassName)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HelpViewerProc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassExA(&wc);
}

// Built as an ordinary document, so a failed search is laid out and scrolled like any help file,
// with one list item for each folder tried.
HelpDocument not_found(std::string_view name, const std::vector<HelpPlace>& searched) {
    using K = HelpBlock::Kind;
    std::string file(name);
    HelpDocument doc{"Help", {{K::Paragraph, "The help file \"" + file + "\" was not found. It was looked for in:"}}};
    for (const HelpPlace& p : searched) doc.blocks.push_back({K::Item, p.directory + " (" + p.what + ")"});
    doc.blocks.push_back({K::Paragraph, "Put " + file + " in one of these folders, or install the program again."});
    return doc;
}

// Outer size for the text area of kWidthChars x kHeightLines, or the work
// area where that is smaller.
SIZE viewer_size(const HelpFonts& fonts) {
    int height = line_height(fonts);
    // Margins and scroll bar are added to the text width: with an average character of 7 pixels
    // and scale 1, 64 * 7 + 16 = 464 plus the bar.
    int client_w = kWidthChars * int(fonts.body->metrics().tmAveCharWidth) + 2 * margin() + VScrollBar::width();
    int client_h = kHeightLines * height + 2 * margin();
    return within_work_area(SIZE{client_w + 2 * frame_width(), client_h + caption_height() + 2 * frame_width()});
}

// The viewer's window, created beside its owner the first time.
Viewer& open_viewer(HWND owner) {
    std::optional<Viewer>& slot = viewer();
    if (slot) return *slot;
    register_class();
    HelpFonts fonts = HelpFonts::standard();
    SIZE size = viewer_size(fonts);
    // The caller may pass a child window; its top-level window becomes the owner. An unknown
    // handle gives a viewer without an owner.
    Window* o = lookup(owner) ? top_level_of(lookup(owner)) : nullptr;
    POINT at = beside(o ? o->handle : nullptr, size);
    // Filled before the window is created; if creation fails, hwnd is null and WinHelpA clears the
    // slot.
    slot.emplace();
    slot->fonts = fonts;
    slot->hwnd = CreateWindowExA(0, kClassName, "Help", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                 int(at.x), int(at.y), int(size.cx), int(size.cy), o ? o->handle : nullptr, nullptr,
                                 nullptr, nullptr);
    return *slot;
}

void show_document(Viewer& v, std::string file, HelpDocument doc) {
    v.file = std::move(file);
    v.doc = std::move(doc);
    // The text area comes from the client rectangle, so the window must exist before a document is
    // laid out.
    RECT area = text_rect(v);
    v.lines = layout_help(v.doc, v.fonts, int(area.right - area.left));
    v.top = 0;
    SetWindowTextA(v.hwnd, v.doc.title.empty() ? "Help" : v.doc.title.c_str());
    redraw(v);
}

// Shown, raised and given the focus; Esc later gives the focus back.
void bring_forward(Viewer& v) {
    ShowWindow(v.hwnd, SW_SHOW);
    if (Window* w = lookup(v.hwnd); w && w->native) display::driver().raise(w->native);
    // When the viewer already has the focus, focus_before must stay as it is, or it would name the
    // viewer itself.
    if (GetFocus() == v.hwnd) return;
    v.focus_before = GetFocus();
    SetFocus(v.hwnd);
}

}  // namespace

std::optional<HelpViewerInfo> help_viewer() {
    const std::optional<Viewer>& v = viewer();
    // The result holds copies, so it stays usable after the viewer closes.
    if (!v || !lookup(v->hwnd)) return std::nullopt;
    HelpViewerInfo info{v->hwnd, v->file, v->doc.title, v->top, int(v->lines.size()), page_of(*v), {}};
    for (const HelpLine& line : v->lines) info.lines.push_back(line.text);
    return info;
}

}  // namespace orv::help

using namespace orv::help;

BOOL WINAPI WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR) {
    if (uCommand == HELP_QUIT) {
        // Quitting with no viewer open succeeds as well.
        if (std::optional<HelpViewerInfo> open = help_viewer()) DestroyWindow(open->window);
        return TRUE;
    }
    if (!lpszHelp || (uCommand != HELP_CONTENTS && uCommand != HELP_CONTEXT)) return FALSE;
    HelpLookup found = find_help_file(lpszHelp, help_places());
    bool ok = false;
    // On failure the document explains what went wrong. It is shown all the same, while the call
    // returns FALSE.
    HelpDocument doc = found.found ? load_help(*found.found, ok) : not_found(lpszHelp, found.searched);
    Viewer& v = open_viewer(hWndMain);
    if (!lookup(v.hwnd)) {
        // Without this, the next call would take the slot for an open viewer and never try to
        // create the window again.
        viewer().reset();
        return FALSE;
    }
    show_document(v, ok ? *found.found : std::string(), std::move(doc));
    bring_forward(v);
    return ok;
}
