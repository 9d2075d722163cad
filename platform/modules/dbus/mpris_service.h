// Owns: the session bus module: the media controls' service, the hand-off between copies, the name claim and the accessibility status.
// May include: platform/bus platform/display platform/fs platform/gdi
//
// The program on the session bus, run by a thread of its own: it owns the
// media player name, serves both interfaces from the state the window
// published, and turns the desktop's requests into commands posted to the window.
#pragma once

#include <gio/gio.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/modules/dbus/mpris_properties.h"
#include "platform/bus/seek_request.h"
#include "platform/modules/dbus/open_requests.h"
#include "platform/modules/dbus/seek_watch.h"
#include "platform/platform.h"

namespace orv::bus {

// Where the service's requests go: commands idFirst + MCC_* to the window.
struct WindowLink {
    HWND hwnd;
    UINT id_first;
    void (*post_after_input)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

class MprisService {
public:
    // It owns the media player name (with a suffix of its own when another
    // player holds it) and `display_name`, the name of its display's player,
    // when no other copy holds it. With `claimed`, the connection that holds
    // a name already: the service serves on it and owns it.
    MprisService(std::string address, Identity identity, std::string display_name, WindowLink window,
                 const MEDIACONTROLSTATE& published, GDBusConnection* claimed);
    ~MprisService();
    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;

    // On the service's own thread, until quit() from any thread.
    void run();
    void quit();

    // From the window's thread.
    void publish(const MEDIACONTROLSTATE& state);
    std::optional<OpenRequest> take_open();
    std::optional<MEDIACONTROLSEEK> take_seek();

    // Called by GDBus on the service's thread.
    void on_method(const char* interface, const char* method, GVariant* parameters, GDBusMethodInvocation* call);
    GVariant* on_get(const char* interface, const char* property);
    bool on_set(const char* interface, const char* property, GVariant* value, GError** error);
    void on_connected(GDBusConnection* connection);
    void on_name_taken();

private:
    void schedule(GSourceFunc function);
    void post(int command, WORD code = 0);
    void coalesce(int command, WORD code = 0);
    void deliver_coalesced();
    static gboolean deliver_coalesced_now(gpointer self);
    void open_uri(const char* uri, GDBusMethodInvocation* call);
    bool request_seek(const char* method, GVariant* parameters);
    void announce();
    void emit_changes(const std::vector<const char*>& names, const MEDIACONTROLSTATE& now);
    void emit(const char* interface, const char* signal, GVariant* parameters);
    static gboolean announce_now(gpointer self);
    static gboolean quit_now(gpointer self);
    static gboolean post_open_now(gpointer self);
    void offer_opens(guint ms);
    static gboolean answer_held_now(gpointer self);
    void answer_held(bool taken);
    void own(const std::string& name, GAsyncReadyCallback requested);
    void release();

    const std::string address_;
    const Identity identity_;
    const std::string display_name_;
    const HWND window_;
    const UINT id_first_;
    void (*const post_after_input_)(HWND, UINT, WPARAM, LPARAM);

    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    GCancellable* cancellable_ = nullptr;
    GDBusNodeInfo* node_ = nullptr;
    GDBusConnection* claimed_ = nullptr;  // until run() serves on it
    // Only on the service's thread.
    GDBusConnection* connection_ = nullptr;
    bool connecting_ = true;
    guint objects_[2] = {};
    bool tried_instance_name_ = false;
    bool flushed_ = false;
    bool coalescing_ = false;  // a delivery of what follows is due
    int play_pauses_ = 0;      // their count, modulo 2
    std::optional<WORD> volume_wanted_;
    MEDIACONTROLSTATE announced_{};

    std::mutex mutex_;  // guards what follows
    MEDIACONTROLSTATE published_{};
    SeekWatch seeks_;
    bool seek_pending_ = false;  // a Seeked to announce with the next changes
    bool announce_scheduled_ = false;
    OpenRequests opens_;
    SeekRequest seek_request_;
    bool open_post_due_ = false;  // the window is to be told of opens_
    // The OpenUri calls answered only once the window has taken enough:
    // a sender that waits for its answers waits for the window.
    std::vector<GDBusMethodInvocation*> held_;
    bool answer_due_ = false;
};

}  // namespace orv::bus
