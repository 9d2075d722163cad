// MessageBoxA: a modal window with the text and an OK button. Its loop pumps
// the same queue, so timers and paints go on while it is open.
#include "platform/controls/message_box.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/gdi/font.h"
#include "platform/gdi/text_wrap.h"
#include "platform/user/message_queue.h"
#include "platform/user/metrics.h"
#include "platform/user/placement.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace orv::controls {

using namespace user;

namespace {

constexpr int kOkId = IDOK;
constexpr int kTabStops = 8;  // average letter widths between tab stops

// bare_layout() fills the measures alone and leaves text and text_size empty; layout_for() adds
// those. Painting needs only the measures, as its lines are kept in the box's MessageBoxInfo.
struct Layout {
    int margin, button_width, button_height, line_height;
    gdi::WrappedText text = {};
    SIZE text_size = {};
};

// The box's measures at the present scale, before any text.
Layout bare_layout() {
    int s = gdi::Font::scale();
    // The line height is kept at 1 or more because layout_for() divides by it.
    return Layout{12 * s, 75 * s, 23 * s, std::max(1, int(gdi::Font::system()->metrics().tmHeight))};
}

std::vector<MessageBoxInfo>& boxes() {
    static std::vector<MessageBoxInfo> list;
    return list;
}

// Unlike those in boxes(), these entries stay after their box has closed, so a box handle in here
// may be stale.
std::vector<MessageBoxInfo>& history() {
    static std::vector<MessageBoxInfo> list;
    return list;
}

// Null until MessageBoxA has listed the box, which happens after create_box() returns. The pointer
// holds only until the list next changes.
MessageBoxInfo* info_of(HWND box) {
    for (MessageBoxInfo& b : boxes())
        if (b.box == box) return &b;
    return nullptr;
}

// The unit of the tab stops: the least whole width that holds the drawn
// letters' average. The reported average is a layout figure that the face
// is sized to fit in lowercase, so labels with capitals ("Channels:") would
// cross stops of that unit.
int average_letter_width(const gdi::Font& font) {
    constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr int kCount = int(kLetters.size());
    return std::max(1, (font.text_width(kLetters) + kCount - 1) / kCount);
}

// Draws (or, with a null dc, measures) a line whose tabs go to the next stop.
int tabbed_line(HDC dc, int x, int y, std::string_view line) {
    const gdi::Font& font = *gdi::Font::system();
    int stop = kTabStops * average_letter_width(font);
    int pos = 0;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != '\t') continue;
        std::string_view part = line.substr(start, i - start);
        if (dc) TextOutA(dc, x + pos, y, part.data(), int(part.size()));
        pos += font.text_width(part);
        if (i < line.size()) pos = (pos / stop + 1) * stop;
        start = i + 1;
    }
    return pos;
}

int line_width(std::string_view line) { return tabbed_line(nullptr, 0, 0, line); }

// The text wrapped to the widest box that the work area holds, and cut to
// the tallest.
Layout layout_for(std::string_view text) {
    Layout l = bare_layout();
    RECT area = work_area();
    int max_width = int(area.right - area.left) - 2 * frame_width() - 2 * l.margin;
    // The three margins lie above the text, between text and button, and below the button;
    // create_box() adds the same amounts back.
    int max_height = int(area.bottom - area.top) - caption_height() - 2 * frame_width() - 3 * l.margin - l.button_height;
    // One line is kept even where the frame and button use up the height. A max_height of 400 with
    // lines of 16 allows 25.
    l.text = gdi::wrap_text(text, max_width, size_t(std::max(1, max_height / l.line_height)), line_width);
    for (const std::string& line : l.text.lines) l.text_size.cx = std::max<LONG>(l.text_size.cx, line_width(line));
    l.text_size.cy = LONG(l.text.lines.size()) * l.line_height;
    return l;
}

void paint_box(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // BeginPaint and EndPaint run even for a box not yet listed: without them the window would
    // stay invalid and WM_PAINT would keep coming.
    if (MessageBoxInfo* info = info_of(hwnd)) {
        Layout l = bare_layout();
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        int y = l.margin;
        for (const std::string& line : info->lines) {
            tabbed_line(dc, l.margin, y, line);
            y += l.line_height;
        }
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // IDOK comes from the button, IDCANCEL from the Escape key by way of IsDialogMessageA.
        // Destroying the window is what ends the loop in MessageBoxA.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) DestroyWindow(hwnd);
        return 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: paint_box(hwnd); return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void register_class() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = MessageBoxProc;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "#messagebox";
    RegisterClassExA(&wc);
}

// The outer width at which the desktop's title bar shows the whole caption:
// the caption in the system font, which is no narrower than a title bar's,
// and a square of the caption's height for each of the icon, the minimize,
// maximize and close buttons, and two for the spaces between them and the
// caption, which the desktop centres on the title bar.
LONG caption_width(std::string_view caption) {
    constexpr int kTitleBarSquares = 6;
    return gdi::Font::system()->text_width(caption) + kTitleBarSquares * caption_height() + 2 * frame_width();
}

HWND create_box(HWND owner, LPCSTR caption, const Layout& l) {
    LONG content_width = std::max<LONG>(l.text_size.cx, l.button_width) + 2 * l.margin + 2 * frame_width();
    SIZE outer = within_work_area(SIZE{std::max(content_width, caption_width(caption)),
                                       l.text_size.cy + 3 * l.margin + l.button_height + caption_height() +
                                           2 * frame_width()});
    int client_w = int(outer.cx) - 2 * frame_width();
    int client_h = int(outer.cy) - caption_height() - 2 * frame_width();
    POINT at = centred_on(owner, outer);
    HWND box = CreateWindowExA(WS_EX_DLGMODALFRAME, "#messagebox", caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, int(at.x),
                               int(at.y), int(outer.cx), int(outer.cy), live(owner),
                               nullptr, nullptr, nullptr);
    if (!box) return nullptr;
    HWND ok = CreateWindowExA(0, "button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                              (client_w - l.button_width) / 2, client_h - l.margin - l.button_height,
                              l.button_width, l.button_height, box, HMENU(INT_PTR(kOkId)), nullptr, nullptr);
    SetFocus(ok ? ok : box);
    return box;
}

}  // namespace

const std::vector<MessageBoxInfo>& open_message_boxes() { return boxes(); }
const std::vector<MessageBoxInfo>& shown_message_boxes() { return history(); }

}  // namespace orv::controls

using namespace orv::controls;

// Returns only when the box is gone, and with IDOK however it was closed.
int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT) {
    register_class();
    std::string text = lpText ? lpText : "";
    std::string caption = lpCaption ? lpCaption : "Error";
    Layout l = layout_for(text);
    // A child window given as owner stands for its top-level window, which is the one to disable.
    Window* top = lookup(hWnd) ? top_level_of(lookup(hWnd)) : nullptr;
    HWND owner = top ? top->handle : nullptr;
    // Only an owner found enabled is disabled and later enabled again. So a second box over the
    // same owner does not enable it while the first is still open.
    bool owner_was_enabled = owner && IsWindowEnabled(owner);
    // Read before create_box() moves the focus to the button.
    HWND focus = GetFocus();
    if (owner_was_enabled) EnableWindow(owner, FALSE);

    HWND box = create_box(owner, caption.c_str(), l);
    // Looked up again from the handle, since disabling the owner and creating the box can run
    // window procedures.
    Window* shown_over = lookup(owner);
    if (l.text.cut) std::fprintf(stderr, "orvelline: %s: %s\n", caption.c_str(), text.c_str());
    MessageBoxInfo info{box, hWnd, caption, text, shown_over && really_visible(shown_over), l.text.lines};
    // Listed before ShowWindow(), so that the first paint finds its lines.
    boxes().push_back(info);
    history().push_back(info);
    if (box) {
        ShowWindow(box, SW_SHOW);
        MSG msg;
        while (IsWindow(box)) {
            if (!GetMessageA(&msg, nullptr, 0, 0)) {
                // GetMessageA has taken WM_QUIT off the queue; it is posted again with the same
                // exit code so that the caller's loop ends too.
                PostQuitMessage(int(msg.wParam));
                DestroyWindow(box);
                break;
            }
            if (IsDialogMessageA(box, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Also reached when no box could be created: the entry then holds a null handle and is removed
    // by it.
    boxes().erase(std::remove_if(boxes().begin(), boxes().end(), [box](const MessageBoxInfo& b) { return b.box == box; }),
                  boxes().end());
    // Enabled before the focus returns, because a disabled window cannot take it. Both handles are
    // checked, as either window may have been destroyed while the loop ran.
    if (owner_was_enabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(focus)) SetFocus(focus);
    return IDOK;
}
