/*
 * Holds the window at one fixed size by giving equal minimum and maximum tracking sizes. The
 * character size is measured only while fNeedMetrics is set.
 */
#include "player/app/app.h"
#include "player/app/layout.h"

void OnGetMinMaxInfo(HWND hwnd, MINMAXINFO* mmi) {
    if (player.fNeedMetrics) {
        TEXTMETRICA tm;
        HDC hdc = GetDC(hwnd);
        GetTextMetricsA(hdc, &tm);
        player.cxChar = tm.tmAveCharWidth;
        player.cyChar = tm.tmHeight + tm.tmExternalLeading;
        ReleaseDC(hwnd, hdc);
        // With cxChar 8 and cyChar 16 the window is 458 by 328, the width cut from 458.4.
        player.cxWindow = Trunc(57.3, player.cxChar);
        player.cyWindow = Trunc(20.5, player.cyChar);
        player.fNeedMetrics = 0;
    }
    mmi->ptMaxSize.x = player.cxWindow;
    mmi->ptMaxSize.y = player.cyWindow;
    mmi->ptMaxPosition.x = 100;
    mmi->ptMaxPosition.y = 100;
    mmi->ptMinTrackSize.x = player.cxWindow;
    mmi->ptMinTrackSize.y = player.cyWindow;
    mmi->ptMaxTrackSize.x = player.cxWindow;
    mmi->ptMaxTrackSize.y = player.cyWindow;
}
