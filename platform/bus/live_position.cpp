/*
 * Turns a question to the window's thread into a bounded blocking call: a posted task queries the
 * device and leaves its result in a Reading that the waiting thread shares.
 */
#include "platform/bus/live_position.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/user/message_queue.h"

namespace orv::bus {

namespace {

// A window busy for longer gets the position it published last.
constexpr std::chrono::milliseconds kAnswerWait{200};

struct Reading {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::optional<DWORD> position;
};

// Window thread.
std::optional<DWORD> device_position(DWORD item) {
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_POSITION;
    if (mciSendCommandA(MCIDEVICEID(item), MCI_STATUS, MCI_STATUS_ITEM, DWORD_PTR(&status)) != 0)
        return std::nullopt;
    return DWORD(status.dwReturn);
}

}  // namespace

std::optional<DWORD> read_live_position(DWORD item) {
    // Shared ownership lets a task that runs after the wait has given up still write into a live
    // Reading.
    auto reading = std::make_shared<Reading>();
    user::post_task([reading, item] {
        // Asked before locking, so a slow device cannot hold the mutex and stretch the caller's
        // wait.
        std::optional<DWORD> position = device_position(item);
        std::lock_guard lock(reading->mutex);
        reading->position = position;
        reading->done = true;
        reading->answered.notify_all();
    });
    std::unique_lock lock(reading->mutex);
    // The predicate also covers an answer that came before the wait began; after a timeout
    // `position` is still empty.
    reading->answered.wait_for(lock, kAnswerWait, [&] { return reading->done; });
    return reading->position;
}

}  // namespace orv::bus
