// Owns: the AT-SPI 2 module: the accessibility bus's interfaces, paths and events over the answers of a11y/.
// May include: platform/a11y
//
// The program on the accessibility bus, run by a thread of its own: serves
// the AT-SPI 2 interfaces of every accessible object below the application
// root, embeds the root in the registry's desktop, and turns the changes the
// windows report into the protocol's events.
#pragma once

#include <gio/gio.h>

#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "platform/a11y/accessibility_face.h"

namespace orv::a11y {

class AtspiService {
public:
    // Joins the bus at `address`; connected() tells whether it could.
    explicit AtspiService(const std::string& address);
    ~AtspiService();
    AtspiService(const AtspiService&) = delete;
    AtspiService& operator=(const AtspiService&) = delete;

    bool connected() const { return connection_ != nullptr; }
    // On the service's own thread, until quit() from any thread.
    void run();
    void quit();

    // Called by GDBus on the service's thread.
    void on_method(const char* path, const char* interface, const char* method, GVariant* parameters,
                   GDBusMethodInvocation* call);
    GVariant* on_get(const char* path, const char* interface, const char* property);
    bool on_set(const char* path, const char* interface, const char* property, GVariant* value);

    // From the window's thread.
    void on_change(const Change& change);

private:
    GVariant* reference(const Node& node) const;
    GVariant* null_reference() const;
    void accessible_method(const Node& node, const NodeInfo& info, const char* method, GVariant* parameters,
                           GDBusMethodInvocation* call);
    void component_method(const Node& node, const NodeInfo& info, const char* method, GVariant* parameters,
                          GDBusMethodInvocation* call);
    void action_method(const Node& node, const NodeInfo& info, const char* method, GVariant* parameters,
                       GDBusMethodInvocation* call);
    void selection_method(const Node& node, const NodeInfo& info, const char* method, GVariant* parameters,
                          GDBusMethodInvocation* call);
    void text_method(const NodeInfo& info, const char* method, GVariant* parameters, GDBusMethodInvocation* call);
    void application_method(const char* method, GDBusMethodInvocation* call);
    RECT extents_in(const Node& node, const NodeInfo& info, guint32 coords);
    void embed();
    static void embedded(GObject* source, GAsyncResult* result, gpointer self);
    static gboolean flush_now(gpointer self);
    void flush();
    void emit(const Change& change);
    void signal(const Node& source, const char* interface, const char* member, const char* detail, int detail1,
                int detail2, GVariant* data);

    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    GDBusConnection* connection_ = nullptr;
    guint subtree_ = 0;
    guint cache_ = 0;
    // Only on the service's thread.
    std::string desktop_name_, desktop_path_;
    int application_id_ = 0;

    std::mutex mutex_;  // guards what follows
    std::deque<Change> changes_;
    bool flush_scheduled_ = false;
};

}  // namespace orv::a11y
