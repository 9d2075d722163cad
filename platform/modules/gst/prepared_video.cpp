#include "platform/modules/gst/prepared_video.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/fs/regular_file.h"
#include "platform/mm/file_format.h"

namespace orv::mm {
namespace {

// How long an open waits for the stream of its file being made: the
// making's own waits end within it (the change that starts the preroll, the
// preroll, the output's opening).
constexpr std::chrono::seconds kMakingWait{13};

// The stream held, or being made, and the file it is of.
struct Held {
    std::mutex lock;
    std::condition_variable made;
    std::string native;
    std::optional<fs::FileIdentity> file;
    std::unique_ptr<PrerolledStream> stream;
    bool making = false;
    bool unwanted = false;  // the one being made is let go of once made
};

// Never destroyed: the thread that makes a stream may still be at work
// while the program exits.
Held& held() {
    static Held* const h = new Held;
    return *h;
}

std::unique_ptr<PrerolledStream> made_stream(const UpcomingFile& file, int fd) {
    OpenRequest request{DeviceKind::Video, file.element, file.native, fd, {}};
    const FormatCheck format = check_format(request);
    std::unique_ptr<PrerolledStream> stream;
    // A file that fails is the device's open to report.
    if (!format.error && preroll_video_stream(request, format, stream) != 0) stream.reset();
    return stream;
}

}  // namespace

void prepare_video(const UpcomingFile& file) {
    const fs::RegularFile opened = fs::open_regular_file(file.native);
    const std::optional<fs::FileIdentity> id = opened.fd ? fs::identity_of(opened.fd.get()) : std::nullopt;
    Held& h = held();
    std::unique_ptr<PrerolledStream> old;
    {
        std::lock_guard<std::mutex> hold(h.lock);
        if (h.stream && id && h.native == file.native && h.file == id) return;  // held already
        old = std::move(h.stream);
        h.native = file.native;
        h.file = id;
        h.making = id.has_value();
        h.unwanted = false;
    }
    old.reset();
    if (!id) return;
    std::unique_ptr<PrerolledStream> stream = made_stream(file, opened.fd.get());
    std::lock_guard<std::mutex> hold(h.lock);
    h.making = false;
    if (!h.unwanted) h.stream = std::move(stream);
    h.made.notify_all();
}  // an unwanted stream goes here, outside the lock

std::unique_ptr<PrerolledStream> take_prepared_video(const OpenRequest& request) {
    const std::optional<fs::FileIdentity> id = fs::identity_of(request.fd);
    Held& h = held();
    std::unique_ptr<PrerolledStream> taken;
    bool changed = false;
    {
        std::unique_lock<std::mutex> hold(h.lock);
        if (!id || h.native != request.native) return nullptr;  // another file's, still to be played next
        changed = h.file != id;
        if (h.making && (changed || !h.made.wait_for(hold, kMakingWait, [&] { return !h.making; }))) {
            h.unwanted = true;  // of the file as it was, or stalled: the open makes its own
            return nullptr;
        }
        taken = std::move(h.stream);
    }
    if (taken && (changed || taken->failed())) taken.reset();
    return taken;
}

void release_prepared_video() {
    Held& h = held();
    std::unique_ptr<PrerolledStream> old;
    std::lock_guard<std::mutex> hold(h.lock);
    old = std::move(h.stream);
    h.unwanted = h.making;
}  // the lock goes first, then the stream

}  // namespace orv::mm
