#include <cstring>

#include "player/browse/browse.h"
#include "player/playback/playback.h"
#include "player/state/buttons.h"

namespace {

void DisableTransport(void) { SetTransportButtons(FALSE, FALSE, FALSE, FALSE, FALSE); }

// After Skip or Stop: the queue can be started again, nothing is playing.
void SetTransportStopped(void) {
    BOOL queued = QueueCount() > 0;
    SetTransportButtons(queued, FALSE, queued, FALSE, queued);
}

void ShowNothingPlaying(HWND hwnd) {
    strcpy(player.szNowPlaying, "No file selected");
    InvalidateRect(hwnd, &player.rcNowPlaying, TRUE);
}

void EmptyBar(HWND hwnd) {
    player.rcBar.right = player.rcBar.left;
    InvalidateRect(hwnd, &player.rcProgress, TRUE);
}

void ShowPauseText(void) {
    SetWindowTextA(player.hwndPause, "Pause");
    player.fPaused = 0;
}

}  // namespace

// Deletes queue entry 0 when it is the entry that just ended or was
// skipped; an entry put there since (after a Remove or a Clear) stays,
// whatever its path.
void DeleteFinishedEntry(void) {
    if (!player.fStartedQueued) return;
    // Cleared with the deletion, so one start removes at most one entry however often this is
    // called.
    player.fStartedQueued = 0;
    SendMessageA(player.hwndQueue, LB_DELETESTRING, 0, 0);
}

// The device failed under the item (its output lost or stalled): the item
// has not ended. The device goes and the item stalls as a failed start does,
// its entry kept for Skip to drop or Play to start again after Stop.
void StallItem(HWND hwnd, MCIERROR error) {
    KillTimer(hwnd, TIMER_PROGRESS);
    mciSendCommandA(player.wDeviceID, MCI_CLOSE, 0, 0);
    ShowPauseText();
    EnableWindow(player.hwndPlay, FALSE);
    EnableWindow(player.hwndPause, FALSE);
    EnableWindow(player.hwndSkip, !player.fDirectPlay || QueueCount() > 0);
    EnableWindow(player.hwndStop, TRUE);
    player.dwMciError = error;
    ReportMediaError(hwnd, "Play Error");
}

void PauseResume(HWND hwnd) {
    if (!player.fPaused) {
        MCIERROR error = mciSendCommandA(player.wDeviceID, MCI_PAUSE, 0, 0);
        if (error) {
            StallItem(hwnd, error);
            return;
        }
        EnableWindow(player.hwndPlay, FALSE);
        EnableWindow(player.hwndSkip, FALSE);
        SetWindowTextA(player.hwndPause, "Resume");
        KillTimer(hwnd, TIMER_PROGRESS);
        player.fPaused = 1;
    } else {
        MCIERROR error = mciSendCommandA(player.wDeviceID, MCI_PLAY, 0, 0);
        if (error) {
            StallItem(hwnd, error);
            return;
        }
        ShowResumed(hwnd);
    }
}

void ShowResumed(HWND hwnd) {
    SetWindowTextA(player.hwndPause, "Pause");
    EnableWindow(player.hwndSkip, QueueCount() > 0);
    SetTimer(hwnd, TIMER_PROGRESS, POLL_PERIOD_MS, NULL);
    player.fPaused = 0;
}

// The device is stopped but stays open until the next start closes it. Nothing new is started: the
// user presses Play for the next entry.
void SkipItem(HWND hwnd) {
    player.fPlaying = 0;
    player.fUserStopped = 1;
    mciSendCommandA(player.wDeviceID, MCI_STOP, 0, 0);
    KillTimer(hwnd, TIMER_PROGRESS);
    // An item started directly has no entry of its own in the queue, so entry 0 must stay.
    if (!player.fDirectPlay)
        DeleteFinishedEntry();
    else
        player.fDirectPlay = 0;
    ShowNothingPlaying(hwnd);
    EmptyBar(hwnd);
    SetTransportStopped();
    EmptyLength(hwnd);
    // A skip while paused leaves nothing paused.
    ShowPauseText();
}

// Unlike SkipItem this keeps the queue entry, so Play can start the same item again.
void StopPlayback(HWND hwnd) {
    mciSendCommandA(player.wDeviceID, MCI_STOP, 0, 0);
    mciSendCommandA(player.wDeviceID, MCI_CLOSE, 0, 0);
    SetTransportStopped();
    ShowPauseText();
    KillTimer(hwnd, TIMER_PROGRESS);
    EmptyBar(hwnd);
    ShowNothingPlaying(hwnd);
    EmptyLength(hwnd);
    player.fPlaying = 0;
    player.fUserStopped = 1;
}

void ExitPlayer(HWND hwnd) {
    mciSendCommandA(player.wDeviceID, MCI_CLOSE, 0, 0);
    DestroyWindow(hwnd);
}

void PollProgress(HWND hwnd) {
    MCI_STATUS_PARMS status = {};
    status.dwItem = MCI_STATUS_POSITION;
    mciSendCommandA(player.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
    if (player.dwLength != 0) {
        unsigned long long progress = (unsigned long long)status.dwReturn * BAR_PIXELS / player.dwLength;
        player.nProgress = progress > BAR_PIXELS ? BAR_PIXELS : (int)progress;
    }
    player.rcBar.right = player.rcBar.left + player.nProgress;
    InvalidateRect(hwnd, &player.rcProgress, TRUE);

    status.dwReturn = 0;
    status.dwItem = MCI_STATUS_MODE;
    MCIERROR error = mciSendCommandA(player.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, (DWORD_PTR)&status);
    // A device that cannot tell its mode while its item plays has failed.
    if (error && player.fPlaying)
        StallItem(hwnd, error);
    else if (status.dwReturn == MCI_MODE_STOP)
        FinishItem(hwnd);
}

void FinishItem(HWND hwnd) {
    // A direct item that ended by itself does not advance the queue; waiting entries only make
    // Play available again.
    if (!player.fUserStopped && player.fDirectPlay) {
        ShowNothingPlaying(hwnd);
        player.fPlaying = 0;
        player.fDirectPlay = 0;
        if (QueueCount() == 0) {
            DisableTransport();
        } else {
            EnableWindow(player.hwndPlay, TRUE);
            EnableWindow(player.hwndPause, FALSE);
            EnableWindow(player.hwndStop, TRUE);
        }
        EmptyBar(hwnd);
        KillTimer(hwnd, TIMER_PROGRESS);
        EmptyLength(hwnd);
        return;
    }
    if (!player.fUserStopped) {
        // Deleted before the count below, which must cover only what is left. With two entries,
        // one remains and becomes entry 0 for the next start.
        DeleteFinishedEntry();
        KillTimer(hwnd, TIMER_PROGRESS);
    }
    if (QueueCount() > 0) {
        if (player.fUserStopped) {
            player.fUserStopped = 0;
            EnableWindow(player.hwndPlay, TRUE);
            EnableWindow(player.hwndSkip, TRUE);
        } else {
            // SendMessageA returns only after the window has handled the command, so the button
            // changes below come after it and dwMciError can be checked.
            SendMessageA(hwnd, WM_COMMAND, IDC_PLAY, 0);
            EnableWindow(player.hwndPlay, FALSE);
            // A failed start leaves nothing to pause.
            if (player.dwMciError) EnableWindow(player.hwndPause, FALSE);
        }
        return;
    }
    ShowNothingPlaying(hwnd);
    DisableTransport();
    player.fPlaying = 0;
    EmptyBar(hwnd);
    EmptyLength(hwnd);
}
