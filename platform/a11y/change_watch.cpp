/*
 * Finds out what changed in the windows by comparing each touched window with a stored snapshot,
 * and tells the listener the differences. The message observer and note_changed() collect window
 * handles, and one posted task, compare_touched, works through them, then through moved list
 * entries and the focus. List entries added or removed are told straight from the message that did
 * it, since the snapshots don't hold entries. All state sits in a single Watch, and a QuietWatch
 * keeps the messages sent for the comparison from counting as changes. watch_changes has to
 * install the listener before anything is told.
 */
#include "platform/a11y/change_watch.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/a11y/media_values.h"
#include "platform/a11y/node_answers.h"
#include "platform/a11y/painted_text.h"
#include "platform/a11y/window_parts.h"
#include "platform/user/message_observer.h"
#include "platform/user/message_queue.h"

namespace orv::a11y {

namespace {

using user::Window;
using Kind = Node::Kind;

// A list's entries told one by one, up to this many per message pass.
constexpr int kEntryChangesPerPass = 256;
// Entries that moved to another index are objects of another name there:
// told anew for this many from the first that moved.
constexpr int kMovedEntriesTold = 64;
// The states whose changes are told, besides focus and activity.
constexpr State kToldStates[] = {kStateEnabled, kStateSensitive, kStateVisible, kStateShowing, kStateChecked};

struct Seen {
    Node parent;
    bool top_level = false;
    std::string name;
    States states = 0;
    // -1 for no selection, and for windows that are not lists.
    int selection = -1;
    std::vector<PaintedText> labels;
    std::vector<std::vector<bool>> checks;  // per bar item, per popup item
    // Kept in whole seconds so that playback doesn't flood the listener: 61200 ms and 61900 ms are
    // both 61 and tell nothing.
    DWORD position_s = 0;
    int level = 0;
};

struct Watch {
    ChangeListener listener = nullptr;
    void* context = nullptr;
    // Depth of nested QuietWatch objects; messages count as changes only at 0.
    int quiet = 0;
    // True from posting a comparison until it starts, so that at most one is waiting.
    bool scheduled = false;
    std::set<HWND> touched;
    std::map<HWND, Seen> seen;
    HWND focus = nullptr, active = nullptr;
    // Entry changes since the last pass, checked against kEntryChangesPerPass in tell_entry.
    int entry_changes = 0;
    std::map<HWND, int> moved;  // per list, the first entry that moved
};

Watch& watch() {
    static Watch w;
    return w;
}

// Calls the listener unchecked: compare_touched returns early without one, and the message
// observer is set only along with one.
void tell(Change c) { watch().listener(watch().context, c); }

Node window_node(HWND h) { return Node{Kind::Window, h, 0, 0}; }

void tell_entry(HWND list, Change::Kind kind, int index) {
    // A negative index is dropped without being counted. The counter is compared before it grows,
    // so 256 changes are told and the 257th is not.
    if (index < 0 || watch().entry_changes++ >= kEntryChangesPerPass) return;
    tell(Change{kind, window_node(list), kStateEnabled, false, index, Node{Kind::ListEntry, list, index, 0}, {}});
}

std::vector<std::vector<bool>> checks_of(const Window* top) {
    std::vector<std::vector<bool>> checks;
    const user::Menu* bar = menu_bar_of(top);
    for (size_t i = 0; bar && i < bar->items.size(); ++i) {
        // A row is added even for a bar item without a popup, so that the row number stays the bar
        // index that tell_checks puts into its nodes.
        std::vector<bool>& row = checks.emplace_back();
        if (const user::Menu* popup = popup_of(top, int(i)))
            for (const auto& item : popup->items) row.push_back(item.flags & MF_CHECKED);
    }
    return checks;
}

// Takes a fresh snapshot. It asks by sending messages, so both callers hold a QuietWatch; without
// it the questions would be noted as changes.
Seen look_at(const Window* w) {
    const Node n = window_node(w->handle);
    NodeInfo info = describe_node(n);
    Seen s{info.parent, !w->is_child(), info.name, info.states, -1, {}, {}, 0, 0};
    if (kind_of(w) == WindowKind::List) s.selection = int(SendMessageA(w->handle, LB_GETCURSEL, 0, 0));
    if (s.top_level) {
        s.labels = painted_text_of(w->handle);
        s.checks = checks_of(w);
    }
    if (media_window() == w->handle) {
        s.position_s = media_state().dwPosition / 1000;
        s.level = media_state().nLevel;
    }
    return s;
}

// Focus, activity and selection are left to compare_focus and tell_selection; only the states in
// kToldStates are compared here.
void tell_states(const Node& n, States before, States now) {
    for (State st : kToldStates)
        if (has_state(before, st) != has_state(now, st))
            tell(Change{Change::Kind::State, n, st, has_state(now, st), 0, {}, {}});
}

// Labels are matched by the place they were painted at, not by index: the same place with other
// text is a new name, an unmatched place is a label gone or added.
void tell_labels(HWND top, const std::vector<PaintedText>& before, const std::vector<PaintedText>& now) {
    auto place_in = [](const std::vector<PaintedText>& v, POINT at) {
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].at.x == at.x && v[i].at.y == at.y) return int(i);
        return -1;
    };
    // Removals run from the last index down, so that each index told still holds for a listener
    // applying them one by one. With A, B, C before and only B now, 2 is told first and then 0.
    for (size_t i = before.size(); i-- > 0;)
        if (place_in(now, before[i].at) < 0)
            tell(Change{Change::Kind::ChildRemoved,
                        window_node(top),
                        kStateEnabled,
                        false,
                        int(i),
                        Node{Kind::Label, top, int(i), 0},
                        {}});
    for (size_t i = 0; i < now.size(); ++i) {
        const int was = place_in(before, now[i].at);
        const Node label{Kind::Label, top, int(i), 0};
        if (was < 0)
            tell(Change{Change::Kind::ChildAdded, window_node(top), kStateEnabled, false, int(i), label, {}});
        else if (before[size_t(was)].text != now[i].text)
            tell(Change{Change::Kind::Name, label, kStateEnabled, false, 0, {}, now[i].text});
    }
}

void tell_checks(HWND top, const Seen& before, const Seen& now) {
    // With another number of bar items the rows no longer stand for the same menus, so nothing is
    // compared; the new marks become the basis for the next pass.
    if (before.checks.size() != now.checks.size()) return;
    for (size_t m = 0; m < now.checks.size(); ++m)
        for (size_t i = 0; i < now.checks[m].size() && i < before.checks[m].size(); ++i)
            if (now.checks[m][i] != before.checks[m][i])
                tell(Change{Change::Kind::State,
                            Node{Kind::MenuItem, top, int(m), int(i)},
                            kStateChecked,
                            now.checks[m][i],
                            0,
                            {},
                            {}});
}

// From entry 2 to entry 5, entry 2 loses the state, entry 5 gains it, and then the list's own
// Selection change carries 5. When the selection is cleared, that last change carries false and
// -1.
void tell_selection(HWND list, int before, int now) {
    if (before == now) return;
    const Node n = window_node(list);
    if (before >= 0)
        tell(Change{Change::Kind::State, Node{Kind::ListEntry, list, before, 0}, kStateSelected, false, 0, {}, {}});
    if (now >= 0)
        tell(Change{Change::Kind::State, Node{Kind::ListEntry, list, now, 0}, kStateSelected, true, 0, {}, {}});
    tell(Change{Change::Kind::Selection, n, kStateSelected, now >= 0, now, {}, {}});
}

// Position and level are 0 in the snapshots of windows that media_window() doesn't name, so two
// such snapshots tell nothing.
void tell_media(HWND top, const Seen& before, const Seen& now) {
    if (before.position_s != now.position_s)
        tell(Change{Change::Kind::Value, Node{Kind::Progress, top, 0, 0}, kStateEnabled, false, 0, {}, {}});
    if (before.level != now.level)
        tell(Change{Change::Kind::Value, Node{Kind::Volume, top, 0, 0}, kStateEnabled, false, 0, {}, {}});
}

void tell_appeared(HWND h, const Seen& s) {
    // A hidden top-level window is kept in the snapshots but not told; compare() calls here again
    // once it becomes visible. Child windows are told whether visible or not.
    if (s.top_level && !has_state(s.states, kStateVisible)) return;
    const int index = describe_node(window_node(h)).index_in_parent;
    tell(Change{Change::Kind::ChildAdded, s.parent, kStateEnabled, false, index, window_node(h), {}});
    if (s.top_level) tell(Change{Change::Kind::WindowCreate, window_node(h), kStateEnabled, false, 0, {}, s.name});
}

// Works from the snapshot alone, because the window may no longer be there to describe. The order
// mirrors tell_appeared, and the index is -1 since the old position can't be looked up any more.
void tell_gone(HWND h, const Seen& s) {
    if (s.top_level && !has_state(s.states, kStateVisible)) return;
    if (s.top_level) tell(Change{Change::Kind::WindowDestroy, window_node(h), kStateEnabled, false, 0, {}, s.name});
    tell(Change{Change::Kind::ChildRemoved, s.parent, kStateEnabled, false, -1, window_node(h), {}});
}

void compare(HWND h) {
    auto it = watch().seen.find(h);
    const Window* w = user::lookup(h);
    // A window being destroyed counts as gone already. One that had no snapshot ends without a
    // word.
    if (!w || w->destroying) {
        if (it != watch().seen.end()) {
            tell_gone(h, it->second);
            watch().seen.erase(it);
        }
        return;
    }
    Seen now = look_at(w);
    if (it == watch().seen.end()) {
        tell_appeared(h, now);
        watch().seen.emplace(h, std::move(now));
        return;
    }
    Seen& before = it->second;
    const Node n = window_node(h);
    // Showing or hiding a top-level window is told as its coming or going. tell_gone gets the old
    // snapshot because the new one is already hidden and would be skipped by its visibility check.
    if (now.top_level && has_state(before.states, kStateVisible) != has_state(now.states, kStateVisible)) {
        if (has_state(now.states, kStateVisible))
            tell_appeared(h, now);
        else
            tell_gone(h, before);
    }
    if (before.name != now.name) tell(Change{Change::Kind::Name, n, kStateEnabled, false, 0, {}, now.name});
    tell_states(n, before.states, now.states);
    tell_selection(h, before.selection, now.selection);
    if (now.top_level) {
        tell_labels(h, before.labels, now.labels);
        tell_checks(h, before, now);
    }
    tell_media(h, before, now);
    // Comes last: `before` refers to the stored snapshot that the comparisons above still read.
    before = std::move(now);
}

// The active window is taken to be the top-level window around the focus, so without a focus there
// is none.
HWND active_of(HWND focus) {
    Window* w = user::lookup(focus);
    return w ? user::top_level_of(w)->handle : nullptr;
}

// Tells losses before gains: old focus, old window, new window, new focus. Moving between two
// controls of one window leaves the active window alone and tells the focus part only. The old
// handles are looked up first, as those windows may be gone by now.
void compare_focus() {
    HWND focus = GetFocus();
    if (focus == watch().focus) return;
    HWND was = std::exchange(watch().focus, focus);
    HWND active = active_of(focus), was_active = std::exchange(watch().active, active);
    if (was && user::lookup(was)) tell(Change{Change::Kind::State, window_node(was), kStateFocused, false, 0, {}, {}});
    if (active != was_active) {
        if (was_active && user::lookup(was_active)) {
            tell(Change{Change::Kind::State, window_node(was_active), kStateActive, false, 0, {}, {}});
            tell(Change{Change::Kind::WindowDeactivate, window_node(was_active), kStateActive, false, 0, {}, {}});
        }
        if (active) {
            tell(Change{Change::Kind::State, window_node(active), kStateActive, true, 0, {}, {}});
            tell(Change{Change::Kind::WindowActivate, window_node(active), kStateActive, true, 0, {}, {}});
        }
    }
    if (focus) {
        tell(Change{Change::Kind::State, window_node(focus), kStateFocused, true, 0, {}, {}});
        tell(Change{Change::Kind::Focus, window_node(focus), kStateFocused, true, 0, {}, {}});
    }
}

void tell_moved_entries(HWND list, int first) {
    const Window* w = user::lookup(list);
    if (!w) return;
    const int count = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
    // With first at 10 and 200 entries, 10 to 73 are told. An entry's index is part of its
    // identity, so a shift shows as new names at the old indexes.
    for (int i = first; i < count && i < first + kMovedEntriesTold; ++i) {
        const Node entry{Kind::ListEntry, list, i, 0};
        tell(Change{Change::Kind::Name, entry, kStateEnabled, false, 0, {}, describe_node(entry).name});
    }
}

void compare_touched() {
    // Cleared before the listener check, so that a task left over from a stopped watch doesn't
    // keep later ones from being posted.
    watch().scheduled = false;
    if (!watch().listener) return;
    QuietWatch quiet;
    // Worked through as a local set, so the shared one is empty and ready before the first
    // listener call.
    std::set<HWND> touched = std::move(watch().touched);
    watch().touched.clear();
    for (HWND h : touched) compare(h);
    // Told after the whole batch of messages, so the names read are those the indexes have now.
    for (const auto& [list, first] : std::exchange(watch().moved, {})) tell_moved_entries(list, first);
    compare_focus();
    watch().entry_changes = 0;
}

void schedule() {
    if (watch().scheduled) return;
    watch().scheduled = true;
    user::post_task(compare_touched);
}

void note_moved(HWND list, int first) {
    auto [at, added] = watch().moved.emplace(list, first);
    // Keeps the lowest index per list: 7 and then 3 leaves 3, and everything from there on is told
    // anew.
    if (!added) at->second = std::min(at->second, first);
}

// Whether the entry added went to the end, where it moves none.
bool appends(const Window* list, UINT message, WPARAM wp) {
    // An insert at an index equal to the count isn't recognised as an append, but costs nothing:
    // into five entries at 5, the first moved would be 6, past the last entry, and the loop in
    // tell_moved_entries doesn't run.
    if (message == LB_INSERTSTRING) return intptr_t(wp) == -1;
    return (list->style & LBS_SORT) == 0;
}

void note_entries(HWND hwnd, UINT message, WPARAM wp, LRESULT result) {
    const Window* w = user::lookup(hwnd);
    if (!w || kind_of(w) != WindowKind::List) return;
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        // The result is the new entry's index, or a negative error code when nothing was added.
        if (result < 0) break;
        tell_entry(hwnd, Change::Kind::ChildAdded, int(result));
        if (!appends(w, message, wp)) note_moved(hwnd, int(result) + 1);
        break;
    case LB_DELETESTRING:
        if (result == LB_ERR) break;
        tell_entry(hwnd, Change::Kind::ChildRemoved, int(intptr_t(wp)));
        // After deleting entry 3 the old entry 4 stands at 3, so renaming starts at the deleted
        // index. After an insertion at 3 it starts at 4, since entry 3 was itself told as added.
        note_moved(hwnd, int(intptr_t(wp)));
        break;
    default: break;
    }
}

void handled(HWND hwnd, UINT message, WPARAM wp, LPARAM, LRESULT result) {
    if (watch().quiet) return;
    if (message == LB_RESETCONTENT) {
        // What the list held went at once: told as one removal.
        tell_entry(hwnd, Change::Kind::ChildRemoved, 0);
    } else {
        note_entries(hwnd, message, wp, result);
    }
    note_changed(hwnd);
}

}  // namespace

QuietWatch::QuietWatch() { ++watch().quiet; }
QuietWatch::~QuietWatch() { --watch().quiet; }

void note_changed(HWND hwnd) {
    if (!watch().listener || watch().quiet) return;
    // The handle is noted even if its window can't be found any more, as that is how compare()
    // gets to tell its end. The top-level window is added because painted text and menu marks are
    // compared there.
    watch().touched.insert(hwnd);
    if (const Window* w = user::lookup(hwnd)) {
        Window* top = user::top_level_of(const_cast<Window*>(w));
        watch().touched.insert(top->handle);
    }
    schedule();
}

void watch_changes(ChangeListener listener, void* context) {
    watch().listener = listener;
    watch().context = context;
    user::set_handled_observer(listener ? handled : nullptr);
    watch_painted_text(listener != nullptr);
    // Old snapshots would yield differences from before this listener, so each start begins anew.
    watch().seen.clear();
    watch().touched.clear();
    watch().moved.clear();
    if (!listener) {
        watch_media_values(false);
        return;
    }
    QuietWatch quiet;
    watch_media_values(true);
    for (Window* top : user::top_level_windows()) {
        InvalidateRect(top->handle, nullptr, FALSE);  // its painted text, heard as it paints
        // Stored without being told: windows already open are the starting point, not news.
        watch().seen.emplace(top->handle, look_at(top));
        for (Window* c : top->children) watch().seen.emplace(c->handle, look_at(c));
    }
    // The window in front and its focus are told as the listener's first news.
    watch().focus = watch().active = nullptr;
    // Even with no window touched, the pass reaches compare_focus, which finds the present focus
    // different from the null just set.
    schedule();
}

}  // namespace orv::a11y
