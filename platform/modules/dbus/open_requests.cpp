/*
 * Keeps requests in arrival order within fixed bounds. add() settles whether a request waits as a
 * path, waits as a refusal or only raises a counter, and take() empties the queue before it
 * reports that counter. files_ and refusals_ must match the entries in waiting_, so both methods
 * change them together with the queue.
 */
#include "platform/modules/dbus/open_requests.h"

namespace orv::bus {

OpenRequests::Added OpenRequests::add(std::string text, DWORD refused) {
    if (text.empty()) text = "\"\"";  // a refusal always has a name to show
    if (text.size() > kMaxTextBytes) {
        text.resize(kMaxTextBytes);
        if (refused == MCO_OPEN) refused = MCO_TOO_LONG;
    }
    // Follows the length check, so a path already refused as too long uses up a refusal and not a
    // file place.
    if (refused == MCO_OPEN && files_ >= kMaxFiles) refused = MCO_TOO_MANY;
    if (refused != MCO_OPEN && refusals_ >= kMaxRefusals) {
        ++unnamed_;
        return Added::Counted;
    }
    (refused == MCO_OPEN ? files_ : refusals_)++;
    waiting_.push_back({std::move(text), refused});
    return refused == MCO_TOO_MANY ? Added::RefusedByName : Added::Waiting;
}

std::optional<OpenRequest> OpenRequests::take() {
    if (waiting_.empty()) {
        if (unnamed_ == 0) return std::nullopt;
        OpenRequest count{std::to_string(unnamed_), MCO_UNNAMED};
        unnamed_ = 0;
        return count;
    }
    OpenRequest front = std::move(waiting_.front());
    waiting_.pop_front();
    (front.refused == MCO_OPEN ? files_ : refusals_)--;
    if (waiting_.empty()) waiting_.shrink_to_fit();  // a burst's blocks go back
    return front;
}

UINT copy_request(const OpenRequest& request, LPSTR buffer, UINT size, LPDWORD refused) {
    size_t length = request.text.size();
    DWORD why = request.refused;
    if (length >= size) {
        // One byte is kept for the terminator: 12 bytes of text in a buffer of 10 leave 9.
        length = size - 1;
        if (why == MCO_OPEN) why = MCO_TOO_LONG;
    }
    request.text.copy(buffer, length);
    buffer[length] = '\0';
    if (refused) *refused = why;
    return UINT(length);
}

}  // namespace orv::bus
