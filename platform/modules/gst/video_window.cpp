// A video device's own top-level window, fed from an appsink. Frames arrive
// on a streaming thread; they are handed over under a lock and announced by
// a posted message, and the window procedure paints the latest one.
#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gdi/dc_state.h"
#include "platform/modules/gst/video_output.h"
#include "platform/user/metrics.h"
#include "platform/user/placement.h"
#include "platform/user/window.h"

namespace orv::mm {
namespace {

constexpr const char* kClassName = "OrvellineVideo";
constexpr UINT kFrameArrived = WM_USER + 0x100;
constexpr int kDefaultWidth = 320, kDefaultHeight = 240;

class VideoWindow;
// The window being created: its size limits are asked before it is told who it is.
thread_local VideoWindow* creating = nullptr;

// The latest picture, shared with the streaming thread. It is copied out
// of the sample at once, so the decoder gets its buffer back for reuse.
struct FrameStore {
    std::mutex lock;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // xRGB rows, width by height
    HWND window = nullptr;         // null once the window is gone
    bool announced = false;        // a kFrameArrived is on its way

    void take(GstSample* sample) {
        GstVideoInfo info;
        GstVideoFrame frame;
        if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) ||
            !gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ))
            return;
        std::lock_guard<std::mutex> hold(lock);
        width = GST_VIDEO_FRAME_WIDTH(&frame);
        height = GST_VIDEO_FRAME_HEIGHT(&frame);
        pixels.resize(size_t(width) * size_t(height));
        const auto* src = static_cast<const guint8*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
        const size_t stride = size_t(GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0));
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels[size_t(y) * size_t(width)], src + size_t(y) * stride, size_t(width) * 4);
        gst_video_frame_unmap(&frame);
        if (window && !announced) {
            announced = true;
            PostMessageA(window, kFrameArrived, 0, 0);
        }
    }
};

GstFlowReturn on_sample(GstAppSink* sink, gpointer store) {
    if (GstSample* s = gst_app_sink_pull_sample(sink)) {
        (*static_cast<std::shared_ptr<FrameStore>*>(store))->take(s);
        gst_sample_unref(s);
    }
    return GST_FLOW_OK;
}

GstFlowReturn on_preroll(GstAppSink* sink, gpointer store) {
    if (GstSample* s = gst_app_sink_pull_preroll(sink)) {
        (*static_cast<std::shared_ptr<FrameStore>*>(store))->take(s);
        gst_sample_unref(s);
    }
    return GST_FLOW_OK;
}

class VideoWindow : public VideoOutput {
public:
    explicit VideoWindow(std::function<void()> on_close)
        : on_close_(std::move(on_close)), store_(std::make_shared<FrameStore>()) {
        sink_ = gst_element_factory_make("appsink", nullptr);
        GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
        g_object_set(sink_, "caps", caps, "max-buffers", 1, "drop", TRUE, "sync", TRUE, nullptr);
        gst_caps_unref(caps);
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = on_sample;
        callbacks.new_preroll = on_preroll;
        gst_app_sink_set_callbacks(GST_APP_SINK(sink_), &callbacks, new std::shared_ptr<FrameStore>(store_),
                                   [](gpointer p) { delete static_cast<std::shared_ptr<FrameStore>*>(p); });
    }
    ~VideoWindow() override {
        HWND w = detach();
        if (w) DestroyWindow(w);
    }

    GstElement* sink() override { return sink_; }

    void ready(const std::string& title) override {
        title_ = title;
        if (!hwnd_) create();
    }
    void show() override {
        if (!hwnd_) create();
        if (hwnd_) ShowWindow(hwnd_, SW_SHOW);
    }

    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<VideoWindow*>(GetWindowLongA(hwnd, GWL_USERDATA));
        if (msg == WM_GETMINMAXINFO && (self || creating)) {
            // Exactly the video's size, however small.
            auto* mmi = reinterpret_cast<LPMINMAXINFO>(lp);
            mmi->ptMinTrackSize = mmi->ptMaxTrackSize = (self ? self : creating)->outer_;
            return 0;
        }
        if (msg == WM_CREATE) {
            SetWindowLongA(hwnd, GWL_USERDATA,
                           reinterpret_cast<LONG>(reinterpret_cast<LPCREATESTRUCTA>(lp)->lpCreateParams));
            return 0;
        }
        if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
        switch (msg) {
            case kFrameArrived:
                self->frame_arrived();
                return 0;
            case WM_ERASEBKGND: return 1;
            case WM_PAINT: self->paint(); return 0;
            case WM_CLOSE:
                self->on_close_();
                ShowWindow(hwnd, SW_HIDE);
                return 0;
            case WM_DESTROY: self->detach(); return 0;
            case WM_KEYDOWN:
            case WM_KEYUP:
            case WM_SYSKEYDOWN:
            case WM_SYSKEYUP: hand_key_on(hwnd, msg, wp, lp); return 0;
            case WM_CHAR:
            case WM_SYSCHAR: return 0;  // the key handed on makes its own
            default: return DefWindowProcA(hwnd, msg, wp, lp);
        }
    }

private:
    // The player's keys act while the video window is active: each goes
    // through the message loop again as a key of the owner's focused
    // control, or of the owner, so its accelerators and dialog keys see it.
    static void hand_key_on(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        user::Window* owner = user::lookup(hwnd) ? user::lookup(hwnd)->parent : nullptr;
        if (!owner) return;
        user::Window* focus = user::lookup(GetFocus());
        PostMessageA(focus && user::is_descendant(owner, focus) ? focus->handle : owner->handle, msg, wp, lp);
    }

    static void register_class() {
        static bool done = false;
        if (done) return;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = proc;
        wc.lpszClassName = kClassName;
        done = RegisterClassExA(&wc) != 0;
    }

    void create() {
        register_class();
        int width, height;
        {
            std::lock_guard<std::mutex> hold(store_->lock);
            width = store_->width ? store_->width : kDefaultWidth;
            height = store_->height ? store_->height : kDefaultHeight;
        }
        made_for_ = {width, height};
        shown_ = fitted(made_for_);
        const int frame = user::frame_width();
        outer_ = {shown_.cx + 2 * frame, shown_.cy + user::caption_height() + 2 * frame};
        // Owned by the program's main window, beside it: its buttons stay in reach.
        const auto& tops = user::top_level_windows();
        HWND owner = tops.empty() ? nullptr : tops.front()->handle;
        POINT at = user::beside(owner, SIZE{outer_.x, outer_.y});
        creating = this;
        hwnd_ = CreateWindowExA(0, kClassName, title_.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                int(at.x), int(at.y), outer_.x, outer_.y, owner, nullptr, nullptr, this);
        creating = nullptr;
        std::lock_guard<std::mutex> hold(store_->lock);
        store_->window = hwnd_;
    }

    HWND detach() {
        std::lock_guard<std::mutex> hold(store_->lock);
        store_->window = nullptr;
        return std::exchange(hwnd_, nullptr);
    }

    void frame_arrived() {
        {
            std::lock_guard<std::mutex> hold(store_->lock);
            store_->announced = false;
        }
        InvalidateRect(hwnd_, nullptr, FALSE);
    }

    void paint() {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd_, &ps);
        if (HDC__* dc = gdi::find_dc(hdc)) {
            std::lock_guard<std::mutex> hold(store_->lock);
            for (const RECT& r : dc->clip.rects()) draw(*dc, r);
        }
        EndPaint(hwnd_, &ps);
    }

    // The video's size, made smaller at its shape where the window would
    // not fit the work area.
    static SIZE fitted(SIZE video) {
        const int frame = user::frame_width(), caption = user::caption_height();
        SIZE room = user::within_work_area(SIZE{video.cx + 2 * frame, video.cy + caption + 2 * frame});
        room = {room.cx - 2 * frame, room.cy - caption - 2 * frame};
        if (room.cx >= video.cx && room.cy >= video.cy) return video;
        const double k = std::min(double(room.cx) / double(video.cx), double(room.cy) / double(video.cy));
        return SIZE{std::max<LONG>(1, LONG(double(video.cx) * k)), std::max<LONG>(1, LONG(double(video.cy) * k))};
    }

    // A client coordinate as one of a frame of the size the window was made for.
    static LONG in_frame(LONG at, LONG shown, LONG made_for) {
        return shown == made_for || shown <= 0 ? at : LONG(int64_t(at) * made_for / shown);
    }

    // Copies the frame into a rectangle of the surface; black outside the frame.
    void draw(HDC__& dc, const RECT& r) const {
        const FrameStore& f = *store_;
        for (LONG y = r.top; y < r.bottom; ++y) {
            uint32_t* out = dc.surface->row(int(y));
            const LONG fy = in_frame(y - dc.origin.y, shown_.cy, made_for_.cy);
            const uint32_t* in = fy >= 0 && fy < f.height ? &f.pixels[size_t(fy) * size_t(f.width)] : nullptr;
            for (LONG x = r.left; x < r.right; ++x) {
                const LONG fx = in_frame(x - dc.origin.x, shown_.cx, made_for_.cx);
                out[x] = in && fx >= 0 && fx < f.width ? 0xFF000000u | in[fx] : 0xFF000000u;
            }
        }
    }

    std::function<void()> on_close_;
    std::string title_;
    std::shared_ptr<FrameStore> store_;
    GstElement* sink_ = nullptr;
    HWND hwnd_ = nullptr;
    SIZE made_for_{}, shown_{};  // the frame's size when the window was made, and the client's
    POINT outer_{};
};

}  // namespace

std::unique_ptr<VideoOutput> make_video_output(std::function<void()> on_close) {
    return std::make_unique<VideoWindow>(std::move(on_close));
}

}  // namespace orv::mm
