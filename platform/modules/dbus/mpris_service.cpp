#include "platform/modules/dbus/mpris_service.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/modules/dbus/file_uri.h"
#include "platform/modules/dbus/main_context.h"
#include "platform/bus/live_position.h"
#include "platform/display/clock.h"

namespace orv::bus {

namespace {

// Files asked for within this of the first are opened together, as the
// files a second copy hands over arrive one request each.
constexpr guint kOpenGatherMs = 50;
// When the window has taken a part of the files waiting, the rest is
// offered after this: the window answers its input in between.
constexpr guint kOpenPaceMs = 5;
// Volume sets and play-pauses within this of the first reach the window as
// one: the last level asked for, and a play-pause when their count is odd.
constexpr guint kCoalesceMs = 10;
// How long the end waits for a connection still being made, and for the
// answers already given to be written.
constexpr gint64 kConnectGiveUpUs = 500 * 1000;
constexpr gint64 kFlushGiveUpUs = 200 * 1000;

struct MethodCommand {
    const char* interface;
    const char* method;
    int command;  // -1: accepted, does nothing here
};

constexpr MethodCommand kMethods[] = {
    {kRootInterface, "Raise", MCC_RAISE},
    {kRootInterface, "Quit", MCC_QUIT},
    {kPlayerInterface, "PlayPause", MCC_PLAYPAUSE},
    {kPlayerInterface, "Play", MCC_PLAY},
    {kPlayerInterface, "Pause", MCC_PAUSE},
    {kPlayerInterface, "Stop", MCC_STOP},
    {kPlayerInterface, "Next", MCC_NEXT},
    {kPlayerInterface, "Previous", -1},
};

bool is_seek(const char* interface, const char* method) {
    return std::strcmp(interface, kPlayerInterface) == 0 &&
           (std::strcmp(method, "Seek") == 0 || std::strcmp(method, "SetPosition") == 0);
}

MprisService* self_of(gpointer p) { return static_cast<MprisService*>(p); }

void method_call(GDBusConnection*, const char*, const char*, const char* interface, const char* method,
                 GVariant* parameters, GDBusMethodInvocation* call, gpointer self) {
    self_of(self)->on_method(interface, method, parameters, call);
}

GVariant* get_property(GDBusConnection*, const char*, const char*, const char* interface, const char* property,
                       GError** error, gpointer self) {
    GVariant* value = self_of(self)->on_get(interface, property);
    if (!value)
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", property);
    return value;
}

gboolean set_property(GDBusConnection*, const char*, const char*, const char* interface, const char* property,
                      GVariant* value, GError** error, gpointer self) {
    return self_of(self)->on_set(interface, property, value, error);
}

constexpr GDBusInterfaceVTable kVTable = {method_call, get_property, set_property, {}};

void connected(GObject*, GAsyncResult* result, gpointer self) {
    GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, nullptr);
    self_of(self)->on_connected(connection);
}

// The bus's answer to a request for a name: 1 when the name is ours, 4
// when it was already (claimed at the start).
void name_requested(GObject* source, GAsyncResult* result, gpointer self) {
    GVariant* reply = g_dbus_connection_call_finish(reinterpret_cast<GDBusConnection*>(source), result, nullptr);
    guint32 code = 0;
    if (reply) {
        g_variant_get(reply, "(u)", &code);
        g_variant_unref(reply);
    }
    if (code != 1 && code != 4 && reply) self_of(self)->on_name_taken();
}

}  // namespace

MprisService::MprisService(std::string address, Identity identity, std::string display_name, WindowLink window,
                           const MEDIACONTROLSTATE& published, GDBusConnection* claimed)
    : address_(std::move(address)),
      identity_(std::move(identity)),
      display_name_(std::move(display_name)),
      window_(window.hwnd),
      id_first_(window.id_first),
      post_after_input_(window.post_after_input),
      published_(published),
      seeks_(published) {
    claimed_ = claimed;
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
}

MprisService::~MprisService() {
    if (claimed_) g_object_unref(claimed_);
    if (cancellable_) g_object_unref(cancellable_);
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
}

void MprisService::run() {
    g_main_context_push_thread_default(context_);
    cancellable_ = g_cancellable_new();
    node_ = mpris_node_info();
    auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    if (claimed_)
        on_connected(std::exchange(claimed_, nullptr));
    else
        g_dbus_connection_new_for_address(address_.c_str(), flags, nullptr, cancellable_, connected, this);
    g_main_loop_run(loop_);
    release();
    g_dbus_node_info_unref(node_);
    g_main_context_pop_thread_default(context_);
}

void MprisService::quit() { schedule(quit_now); }

void MprisService::release() {
    answer_held(false);
    g_cancellable_cancel(cancellable_);
    run_until(context_, [this] { return !connecting_; }, kConnectGiveUpUs);
    if (!connection_) return;
    for (guint id : objects_)
        if (id) g_dbus_connection_unregister_object(connection_, id);
    // The answers given go out, for a bounded time; closing gives the names back.
    g_dbus_connection_flush(
        connection_, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer self) {
            g_dbus_connection_flush_finish(reinterpret_cast<GDBusConnection*>(source), result, nullptr);
            self_of(self)->flushed_ = true;
        },
        this);
    run_until(context_, [this] { return flushed_; }, kFlushGiveUpUs);
    g_dbus_connection_close(connection_, nullptr, nullptr, nullptr);
    g_object_unref(connection_);
}

void MprisService::schedule(GSourceFunc function) {
    GSource* source = g_idle_source_new();
    // Same priority as the bus's own calls: what was published before a
    // request is announced before its reply.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, function, this, nullptr);
    g_source_attach(source, context_);
    g_source_unref(source);
}

gboolean MprisService::post_open_now(gpointer self) {
    MprisService* service = self_of(self);
    {
        std::lock_guard lock(service->mutex_);
        service->open_post_due_ = false;
    }
    service->deliver_coalesced();
    // After the window's input: it takes the files in parts, and answers between them.
    service->post_after_input_(service->window_, WM_COMMAND, MAKEWPARAM(service->id_first_ + MCC_OPEN, 0), 0);
    return G_SOURCE_REMOVE;
}

// With mutex_ held: the window is told of the files waiting after `ms`,
// unless it is to be told already.
void MprisService::offer_opens(guint ms) {
    if (open_post_due_ || opens_.empty()) return;
    open_post_due_ = true;
    GSource* timer = g_timeout_source_new(ms);
    g_source_set_callback(timer, post_open_now, this, nullptr);
    g_source_attach(timer, context_);
    g_source_unref(timer);
}

gboolean MprisService::quit_now(gpointer self) {
    g_main_loop_quit(self_of(self)->loop_);
    return G_SOURCE_REMOVE;
}

void MprisService::on_connected(GDBusConnection* connection) {
    connecting_ = false;
    if (!connection) return;  // no bus, or the end came first: the program goes on without
    connection_ = connection;
    {
        std::lock_guard lock(mutex_);
        announced_ = published_;
    }
    objects_[0] = g_dbus_connection_register_object(connection_, kObjectPath, node_->interfaces[0], &kVTable,
                                                           this, nullptr, nullptr);
    objects_[1] = g_dbus_connection_register_object(connection_, kObjectPath, node_->interfaces[1], &kVTable,
                                                           this, nullptr, nullptr);
    // The display's player name, unless another copy on this display holds it.
    if (!display_name_.empty()) own(display_name_, nullptr);
    own("org.mpris.MediaPlayer2." + identity_.desktop_entry, name_requested);
}

// Asks for the name without queueing for it; `requested` hears the answer.
void MprisService::own(const std::string& name, GAsyncReadyCallback requested) {
    constexpr guint32 kDoNotQueue = 4;
    g_dbus_connection_call(connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "RequestName", g_variant_new("(su)", name.c_str(), kDoNotQueue),
                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable_, requested,
                                  this);
}

// Another copy runs with the name: this one takes a name of its own.
void MprisService::on_name_taken() {
    if (tried_instance_name_) return;
    tried_instance_name_ = true;
    own("org.mpris.MediaPlayer2." + identity_.desktop_entry + ".instance" + std::to_string(getpid()), name_requested);
}

void MprisService::post(int command, WORD code) {
    PostMessageA(window_, WM_COMMAND, MAKEWPARAM(id_first_ + command, code), 0);
}

// Requests that arrive faster than the window can act are gathered for a
// moment; any other request first delivers what was gathered, in order.
void MprisService::coalesce(int command, WORD code) {
    if (command == MCC_VOLUME) volume_wanted_ = code;
    if (command == MCC_PLAYPAUSE) play_pauses_ ^= 1;
    if (coalescing_) return;
    coalescing_ = true;
    GSource* timer = g_timeout_source_new(kCoalesceMs);
    g_source_set_callback(timer, deliver_coalesced_now, this, nullptr);
    g_source_attach(timer, context_);
    g_source_unref(timer);
}

void MprisService::deliver_coalesced() {
    if (play_pauses_) post(MCC_PLAYPAUSE);
    if (volume_wanted_) post(MCC_VOLUME, *volume_wanted_);
    play_pauses_ = 0;
    volume_wanted_.reset();
}

gboolean MprisService::deliver_coalesced_now(gpointer self) {
    self_of(self)->coalescing_ = false;
    self_of(self)->deliver_coalesced();
    return G_SOURCE_REMOVE;
}

void MprisService::on_method(const char* interface, const char* method, GVariant* parameters,
                             GDBusMethodInvocation* call) {
    if (std::strcmp(interface, kPlayerInterface) == 0 && std::strcmp(method, "OpenUri") == 0) {
        const char* uri = nullptr;
        g_variant_get(parameters, "(&s)", &uri);
        open_uri(uri, call);
        return;
    }
    if (is_seek(interface, method)) {
        // Held before the answer, told to the window after it.
        bool tell = request_seek(method, parameters);
        g_dbus_method_invocation_return_value(call, nullptr);
        if (tell) {
            deliver_coalesced();
            post(MCC_SEEK);
        }
        return;
    }
    for (const MethodCommand& m : kMethods) {
        if (std::strcmp(interface, m.interface) == 0 && std::strcmp(method, m.method) == 0) {
            // The answer goes out before the window can act, and end the program.
            g_dbus_method_invocation_return_value(call, nullptr);
            if (m.command == MCC_PLAYPAUSE) {
                coalesce(m.command);
            } else if (m.command >= 0) {
                deliver_coalesced();
                post(m.command);
            }
            return;
        }
    }
    g_dbus_method_invocation_return_error(call, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                                 "No method %s", method);
}

void MprisService::open_uri(const char* uri, GDBusMethodInvocation* call) {
    PathFromUri named = path_from_uri(uri);
    OpenRequests::Added added;
    {
        std::lock_guard lock(mutex_);
        added = named.path ? opens_.add(std::move(*named.path), MCO_OPEN) : opens_.add(uri, named.refused);
        // One command for a burst: the window takes the files waiting, and
        // names in its box each one refused here.
        offer_opens(kOpenGatherMs);
        if (added == OpenRequests::Added::Waiting && opens_.files() > OpenRequests::kAnsweredFiles) {
            held_.push_back(call);
            return;
        }
    }
    if (!named.path)
        g_dbus_method_invocation_return_error(call, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "%s",
                                              named.refusal.c_str());
    else if (added != OpenRequests::Added::Waiting)
        g_dbus_method_invocation_return_error(call, G_DBUS_ERROR, G_DBUS_ERROR_LIMITS_EXCEEDED,
                                                     "Too many files waiting to open");
    else
        g_dbus_method_invocation_return_value(call, nullptr);
}

std::optional<OpenRequest> MprisService::take_open() {
    std::lock_guard lock(mutex_);
    std::optional<OpenRequest> taken = opens_.take();
    offer_opens(kOpenPaceMs);  // what the window leaves, for its next part
    if (!held_.empty() && !answer_due_ && opens_.files() <= OpenRequests::kAnsweredFiles) {
        answer_due_ = true;
        schedule(answer_held_now);
    }
    return taken;
}

gboolean MprisService::answer_held_now(gpointer self) {
    self_of(self)->answer_held(true);
    return G_SOURCE_REMOVE;
}

// Answers the calls held, as taken, or at the end as not.
void MprisService::answer_held(bool taken) {
    std::vector<GDBusMethodInvocation*> calls;
    {
        std::lock_guard lock(mutex_);
        answer_due_ = false;
        calls.swap(held_);
    }
    for (GDBusMethodInvocation* call : calls) {
        if (taken)
            g_dbus_method_invocation_return_value(call, nullptr);
        else
            g_dbus_method_invocation_return_error(call, G_DBUS_ERROR, G_DBUS_ERROR_FAILED, "The player has ended");
    }
}

// As the media player interface has them: nothing without an item that can
// seek, for another track, or to a point outside the item. True when the
// window is to be told.
bool MprisService::request_seek(const char* method, GVariant* parameters) {
    std::lock_guard lock(mutex_);
    if (!has_item(published_) || !published_.fCanSeek) return false;
    if (std::strcmp(method, "Seek") == 0) {
        gint64 offset = 0;
        g_variant_get(parameters, "(x)", &offset);
        return seek_request_.by(published_.dwItem, offset);
    }
    const char* track = nullptr;
    gint64 point = 0;
    g_variant_get(parameters, "(&ox)", &track, &point);
    if (track_id(published_) != track || point < 0 || point > gint64(published_.dwLength) * 1000) return false;
    return seek_request_.to(published_.dwItem, point);
}

std::optional<MEDIACONTROLSEEK> MprisService::take_seek() {
    std::lock_guard lock(mutex_);
    return seek_request_.take();
}

GVariant* MprisService::on_get(const char* interface, const char* property) {
    if (std::strcmp(interface, kRootInterface) == 0) return root_property(identity_, property);
    MEDIACONTROLSTATE now;
    {
        std::lock_guard lock(mutex_);
        now = published_;
    }
    // Where the item is now, not at the window's last tick; the window is
    // asked without the lock, as it publishes under it.
    if (std::strcmp(property, "Position") == 0 && has_item(now) && now.nStatus != MCS_STOPPED) {
        if (std::optional<DWORD> position = read_live_position(now.dwItem))
            now.dwPosition = std::min(*position, now.dwLength);
    }
    return player_property(now, property);
}

bool MprisService::on_set(const char* interface, const char* property, GVariant* value, GError** error) {
    if (std::strcmp(interface, kPlayerInterface) == 0 && std::strcmp(property, "Volume") == 0) {
        double v = g_variant_get_double(value);
        if (!std::isnan(v)) coalesce(MCC_VOLUME, WORD(std::lround(std::clamp(v, 0.0, 1.0) * MCV_FULL)));
        return true;
    }
    if (std::strcmp(interface, kPlayerInterface) == 0 && std::strcmp(property, "Rate") == 0) return true;
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_PROPERTY_READ_ONLY, "%s cannot be set", property);
    return false;
}

void MprisService::publish(const MEDIACONTROLSTATE& state) {
    uint64_t now_ms = display::clock().now_ms();
    std::lock_guard lock(mutex_);
    bool changed = !changed_player_properties(published_, state).empty();
    bool jumped = seeks_.jumped(state, now_ms);
    published_ = state;
    seek_pending_ = seek_pending_ || jumped;
    if (!(changed || jumped) || announce_scheduled_) return;
    announce_scheduled_ = true;
    schedule(announce_now);
}

gboolean MprisService::announce_now(gpointer self) {
    self_of(self)->announce();
    return G_SOURCE_REMOVE;
}

void MprisService::announce() {
    MEDIACONTROLSTATE now;
    bool seeked;
    {
        std::lock_guard lock(mutex_);
        announce_scheduled_ = false;
        now = published_;
        seeked = seek_pending_;
        seek_pending_ = false;
    }
    std::vector<const char*> names = changed_player_properties(announced_, now);
    announced_ = now;
    if (!connection_) return;
    if (!names.empty()) emit_changes(names, now);
    // After the new item's metadata: where it is now.
    if (seeked && has_item(now))
        emit(kPlayerInterface, "Seeked", g_variant_new("(x)", position_us(now)));
}

void MprisService::emit_changes(const std::vector<const char*>& names, const MEDIACONTROLSTATE& now) {
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    for (const char* name : names) g_variant_builder_add(&changed, "{sv}", name, player_property(now, name));
    emit("org.freedesktop.DBus.Properties", "PropertiesChanged",
         g_variant_new("(sa{sv}@as)", kPlayerInterface, &changed, g_variant_new_strv(nullptr, 0)));
}

void MprisService::emit(const char* interface, const char* signal, GVariant* parameters) {
    g_dbus_connection_emit_signal(connection_, nullptr, kObjectPath, interface, signal, parameters, nullptr);
}

}  // namespace orv::bus
