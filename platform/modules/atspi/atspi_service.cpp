/*
 * Serves accessible objects over one D-Bus connection whose callbacks all run on a private main
 * context. Incoming calls pass from the static vtable functions, which carry the service as user
 * data, to on_method, on_get and on_set. Changes go the other way: on_change queues them under
 * mutex_ from whichever thread reports them, and an idle source on the context drains the queue in
 * flush. The constructor connects and registers, and run() then drives the same context until
 * quit(), so it needs a connection that was made.
 */
#include "platform/modules/atspi/atspi_service.h"

#include <cstring>

#include "platform/modules/atspi/atspi_interfaces.h"
#include "platform/modules/atspi/atspi_paths.h"

namespace orv::a11y {

namespace {

AtspiService* service(gpointer s) { return static_cast<AtspiService*>(s); }

void method_call(GDBusConnection*, const char*, const char* path, const char* interface, const char* method,
                 GVariant* parameters, GDBusMethodInvocation* call, gpointer self) {
    service(self)->on_method(path, interface, method, parameters, call);
}

GVariant* get_property(GDBusConnection*, const char*, const char* path, const char* interface, const char* property,
                       GError** error, gpointer self) {
    // GDBus requires an error whenever a getter returns null, so a null from on_get becomes one
    // here.
    GVariant* value = service(self)->on_get(path, interface, property);
    if (!value) g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT, "No such object");
    return value;
}

gboolean set_property(GDBusConnection*, const char*, const char* path, const char* interface, const char* property,
                      GVariant* value, GError** error, gpointer self) {
    if (service(self)->on_set(path, interface, property, value)) return TRUE;
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_PROPERTY_READ_ONLY, "Read-only property");
    return FALSE;
}

const GDBusInterfaceVTable kVTable = {method_call, get_property, set_property, {}};

// Nodes are found on demand: none is listed, every path below the prefix may name one.
char** enumerate(GDBusConnection*, const char*, const char*, gpointer) {
    char** none = g_new0(char*, 1);
    return none;
}

GDBusInterfaceInfo** introspect(GDBusConnection*, const char*, const char*, const char* node, gpointer) {
    // node is null for the prefix path itself, which is no object. dispatch makes the same test,
    // so introspection and calls agree on which paths exist.
    if (!node || !node_of_element(node)) return nullptr;
    GDBusInterfaceInfo** served = served_interfaces();
    size_t n = 0;
    while (served[n]) ++n;
    // GDBus unrefs each entry and frees the array, so it gets a fresh array and one reference per
    // interface. The zeroed extra slot is the terminator: 3 interfaces take 4 slots.
    GDBusInterfaceInfo** copy = g_new0(GDBusInterfaceInfo*, n + 1);
    for (size_t i = 0; i < n; ++i) copy[i] = g_dbus_interface_info_ref(served[i]);
    return copy;
}

const GDBusInterfaceVTable* dispatch(GDBusConnection*, const char*, const char*, const char*, const char* node,
                                     gpointer* out_user_data, gpointer self) {
    if (!node || !node_of_element(node)) return nullptr;
    *out_user_data = self;
    return &kVTable;
}

const GDBusSubtreeVTable kSubtree = {enumerate, introspect, dispatch, {}};

void cache_call(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
                GDBusMethodInvocation* call, gpointer) {
    // Whatever method is called, the reply is a tuple holding one empty array, typed in full
    // because an empty array has no element to infer its type from.
    g_dbus_method_invocation_return_value(call, g_variant_new_parsed("(@a((so)(so)(so)iiassusau) [],)"));
}

const GDBusInterfaceVTable kCache = {cache_call, nullptr, nullptr, {}};

void listen(void* self, const Change& change) { service(self)->on_change(change); }

}  // namespace

AtspiService::AtspiService(const std::string& address) {
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    // GDBus delivers calls on the context that is the thread's default at registration. Without
    // this push they would go to the constructing thread's context instead of the one run()
    // drives.
    g_main_context_push_thread_default(context_);
    connection_ =
        g_dbus_connection_new_for_address_sync(address.c_str(),
                                               GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                               nullptr, nullptr, nullptr);
    if (connection_) {
        g_dbus_connection_set_exit_on_close(connection_, FALSE);
        // The flag matters because enumerate lists nothing: without it GDBus would not dispatch to
        // any node below the prefix.
        subtree_ = g_dbus_connection_register_subtree(connection_, kAccessiblePrefix, &kSubtree,
                                                      G_DBUS_SUBTREE_FLAGS_DISPATCH_TO_UNENUMERATED_NODES, this,
                                                      nullptr, nullptr);
        cache_ = g_dbus_connection_register_object(connection_, kCachePath, cache_interface(), &kCache, this, nullptr,
                                                   nullptr);
    }
    g_main_context_pop_thread_default(context_);
}

AtspiService::~AtspiService() {
    if (connection_) {
        // An id of 0 means that the registration failed, so there is nothing to undo.
        if (subtree_) g_dbus_connection_unregister_subtree(connection_, subtree_);
        if (cache_) g_dbus_connection_unregister_object(connection_, cache_);
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
}

void AtspiService::run() {
    // The reply to embed()'s asynchronous call arrives on the context that is the default when the
    // call is made, so the push comes first.
    g_main_context_push_thread_default(context_);
    embed();
    set_change_listener(listen, this);
    g_main_loop_run(loop_);
    // Cleared once the loop has ended, as changes queued later would have no loop to emit them.
    set_change_listener(nullptr, nullptr);
    g_main_context_pop_thread_default(context_);
}

void AtspiService::quit() { g_main_loop_quit(loop_); }

GVariant* AtspiService::reference(const Node& node) const {
    return g_variant_new("(so)", g_dbus_connection_get_unique_name(connection_), path_of(node).c_str());
}

GVariant* AtspiService::null_reference() const { return g_variant_new("(so)", "", kNullPath); }

void AtspiService::embed() {
    // The outer tuple is the argument list and the inner one the single (name, path) argument. The
    // call takes over the floating reference.
    GVariant* plug = g_variant_new("((so))", g_dbus_connection_get_unique_name(connection_), kRootPath);
    g_dbus_connection_call(connection_, "org.a11y.atspi.Registry", kRootPath, "org.a11y.atspi.Socket", "Embed", plug,
                           G_VARIANT_TYPE("((so))"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, embedded, this);
}

void AtspiService::embedded(GObject* source, GAsyncResult* result, gpointer self) {
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
    // On failure the desktop's name and path stay as they were, empty at first.
    if (!reply) return;
    const char *name = nullptr, *path = nullptr;
    g_variant_get(reply, "((&s&o))", &name, &path);
    // The & formats lend pointers into reply, so both strings are copied before it is released.
    service(self)->desktop_name_ = name;
    service(self)->desktop_path_ = path;
    g_variant_unref(reply);
}

void AtspiService::on_change(const Change& change) {
    std::lock_guard lock(mutex_);
    changes_.push_back(change);
    // One flush serves a whole batch: three changes reported before the idle source runs attach
    // one source, and flush emits all three in order.
    if (flush_scheduled_) return;
    flush_scheduled_ = true;
    GSource* idle = g_idle_source_new();
    g_source_set_callback(idle, flush_now, this, nullptr);
    g_source_attach(idle, context_);
    // The context holds its own reference after the attach, so only the local one is dropped.
    g_source_unref(idle);
}

gboolean AtspiService::flush_now(gpointer self) {
    service(self)->flush();
    return G_SOURCE_REMOVE;
}

void AtspiService::flush() {
    std::deque<Change> changes;
    {
        // The queue is emptied and the flag cleared under one lock, so a change that comes later
        // schedules a new flush. Emitting happens outside the lock, so reporting threads need not
        // wait for it.
        std::lock_guard lock(mutex_);
        changes.swap(changes_);
        flush_scheduled_ = false;
    }
    for (const Change& c : changes) emit(c);
}

}  // namespace orv::a11y
