// The desktop media controls as the program calls them. The bus module is
// opened, and its service run, on a thread of the controls' own: the
// window's thread never waits for it.
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/bus/bus_module.h"
#include "platform/bus/media_observer.h"
#include "platform/bus/media_request.h"
#include "platform/bus/player_names.h"
#include "platform/bus/session_bus.h"
#include "platform/user/message_queue.h"

namespace {

// Fields above the mutex are filled in before the thread starts and not changed afterwards, so
// they are read without locking.
struct Controls {
    std::string address, identity, desktop_entry;
    std::vector<std::string> mime_types;
    HWND window = nullptr;
    UINT id_first = 0;

    std::mutex mutex;  // guards what follows
    MEDIACONTROLSTATE state{};
    const orv::bus::BusCalls* calls = nullptr;
    void* service = nullptr;  // once the module has made it
    bool stopping = false;

    std::thread thread;

    void run();
};

// Parks the claimed connection until the service is created, which can happen on another thread.
std::atomic<void*> g_claimed{nullptr};

std::unique_ptr<Controls>& controls() {
    static std::unique_ptr<Controls> c;
    return c;
}

orv::bus::MediaObserver& media_observer() {
    static orv::bus::MediaObserver observer = nullptr;
    return observer;
}

void Controls::run() {
    const orv::bus::BusCalls* module = orv::bus::bus_calls();
    if (!module) return;  // without the module the program goes on as without a bus
    {
        // Held across create(), so a concurrent publish either lands in `state` before the service
        // is made or finds the finished service; no update falls between. Checking `stopping`
        // under the same lock keeps a service from being made once a stop has begun.
        std::lock_guard lock(mutex);
        if (stopping) return;
        std::vector<LPCSTR> types;
        // These pointers borrow from `mime_types`, which outlives the service.
        for (const std::string& t : mime_types) types.push_back(t.c_str());
        const std::string display_name = orv::bus::display_player_name();
        orv::bus::BusStart start{address.c_str(), identity.c_str(), desktop_entry.c_str(), display_name.c_str(), types.data(),
                                 UINT(types.size()), window, id_first, orv::user::post_after_input, &state,
                                 orv::bus::take_claimed_connection()};
        service = module->create(&start);
        calls = module;
    }
    // Runs unlocked because it lasts until quit: holding the mutex here would block publishing,
    // the take calls and the very stop that has to end it.
    calls->run(service);
}

}  // namespace

void orv::bus::set_media_observer(MediaObserver observer) {
    media_observer() = observer;
    Controls* c = controls().get();
    if (!observer || !c) return;
    // The state is copied and the lock released before the call, so an observer may itself call
    // functions that take this mutex. A late observer thus gets the current state at once.
    std::unique_lock lock(c->mutex);
    const MEDIACONTROLSTATE state = c->state;
    lock.unlock();
    observer(c->window, state);
}

bool orv::bus::post_media_command(int command, WORD code) {
    Controls* c = controls().get();
    if (!c) return false;
    // The identifier travels in the low word: with id_first 1000, command 3 arrives as 1003. The
    // sum must stay within 16 bits, and `code` fills the high word.
    return PostMessageA(c->window, WM_COMMAND, MAKEWPARAM(c->id_first + UINT(command), code), 0);
}

void orv::bus::keep_claimed_connection(void* connection) { g_claimed = connection; }
// The exchange empties the slot in one step, so a second caller gets nullptr.
void* orv::bus::take_claimed_connection() { return g_claimed.exchange(nullptr); }

BOOL WINAPI MediaControlsStart(HWND hwndMain, UINT idFirst, LPCSTR lpszIdentity, LPCSTR lpszDesktopEntry,
                               const LPCSTR* lpMimeTypes, UINT cMimeTypes) {
    if (controls() || !hwndMain || !lpszIdentity || !lpszDesktopEntry) return FALSE;
    std::optional<std::string> address = orv::bus::session_bus_address();
    if (!address) return FALSE;
    auto c = std::make_unique<Controls>();
    c->address = std::move(*address);
    c->identity = lpszIdentity;
    c->desktop_entry = lpszDesktopEntry;
    for (UINT i = 0; lpMimeTypes && i < cMimeTypes; ++i) c->mime_types.emplace_back(lpMimeTypes[i]);
    c->window = hwndMain;
    c->id_first = idFirst;
    // The raw pointer stays valid when the unique_ptr moves, as the object itself does not;
    // stopping joins the thread before freeing it.
    c->thread = std::thread([raw = c.get()] { raw->run(); });
    controls() = std::move(c);
    return TRUE;
}

void WINAPI MediaControlsPublish(const MEDIACONTROLSTATE* lpState) {
    Controls* c = controls().get();
    if (!c || !lpState) return;
    if (orv::bus::MediaObserver observer = media_observer()) observer(c->window, *lpState);
    std::lock_guard lock(c->mutex);
    // Stored even while no service exists, since create() is handed this state as its starting
    // point.
    c->state = *lpState;
    if (c->service) c->calls->publish(c->service, lpState);
}

UINT WINAPI MediaControlsTakeOpen(LPSTR lpszPath, UINT cchMax, LPDWORD lpdwRefused) {
    Controls* c = controls().get();
    if (!c || !lpszPath || cchMax == 0) return 0;
    std::lock_guard lock(c->mutex);
    return c->service ? c->calls->take_open(c->service, lpszPath, cchMax, lpdwRefused) : 0;
}

BOOL WINAPI MediaControlsTakeSeek(MEDIACONTROLSEEK* lpSeek) {
    Controls* c = controls().get();
    if (!c || !lpSeek) return FALSE;
    std::lock_guard lock(c->mutex);
    return c->service ? c->calls->take_seek(c->service, lpSeek) : FALSE;
}

void WINAPI MediaControlsStop(void) {
    Controls* c = controls().get();
    if (!c) return;
    {
        std::lock_guard lock(c->mutex);
        // Set under the lock, this covers both cases: a thread that has not yet made the service
        // returns without one, and an existing service is told to quit.
        c->stopping = true;
        if (c->service) c->calls->quit(c->service);
    }
    // Joined without the mutex, which the thread may still need to get past its check. Only after
    // the join is the service idle and can be destroyed, and the Controls it borrows from freed
    // last.
    c->thread.join();
    if (c->service) c->calls->destroy(c->service);
    controls().reset();
}
