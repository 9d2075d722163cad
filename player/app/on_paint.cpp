/*
 * Paints the main window from what the player state holds at that moment: captions, the item's
 * name and length, sunken frames and two green blocks. OnPaint scales its text and frames by
 * cxChar and cyChar, and takes the volume marker and the bar as ready rectangles. Later drawing
 * covers earlier, and each font, pen or brush made here is selected out of the device context
 * before it is deleted.
 */
#include <cstring>

#include "player/app/app.h"
#include "player/app/layout.h"

namespace {

void DrawText(HDC hdc, int x, int y, const char* text) { TextOutA(hdc, x, y, text, (int)strlen(text)); }

void Corner(HDC hdc, int x0, int y0, int x1, int y1, int x2, int y2) {
    MoveToEx(hdc, x0, y0, NULL);
    LineTo(hdc, x1, y1);
    LineTo(hdc, x2, y2);
}

// szLength and "m:s". Minute digits beyond two push the unit right by their
// width; where the unit would then pass 56 cxChar the pair moves back left,
// no further than just right of the progress groove.
void DrawLength(HDC hdc, int cx, int y) {
    const int nShortLength = 5;  // "mm:ss"
    int nLength = (int)strlen(player.szLength);
    int xLength = 46 * cx, xUnit = 51 * cx;
    if (nLength > nShortLength) {
        SIZE extra, unit;
        // Extents are measured in the font selected in hdc, so the length font must be in place
        // before this runs.
        GetTextExtentPoint32A(hdc, player.szLength, nLength - nShortLength, &extra);
        GetTextExtentPoint32A(hdc, "m:s", 3, &unit);
        xUnit += extra.cx;
        int back = xUnit + unit.cx - 56 * cx;
        // With cx 8, extra digits 32 pixels wide and a unit of 24, back is 440 + 24 - 448 = 16,
        // cut to 368 - 353 = 15; the length then starts at 353, just past the groove's 352.
        if (back > xLength - (44 * cx + 1)) back = xLength - (44 * cx + 1);
        if (back > 0) {
            xLength -= back;
            xUnit -= back;
        }
    }
    TextOutA(hdc, xLength, y, player.szLength, nLength);
    TextOutA(hdc, xUnit, y, "m:s", 3);
}

}  // namespace

void OnPaint(HWND hwnd) {
    const int cx = player.cxChar, cy = player.cyChar;
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);

    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    COLORREF oldText = GetTextColor(hdc);

    LOGFONTA lf = {};
    lf.lfHeight = 14;
    lf.lfWeight = 200;
    strcpy(lf.lfFaceName, "Arial");
    HFONT hLengthFont = CreateFontIndirectA(&lf);

    DrawText(hdc, 2 * cx, Trunc(0.5, cy), "Select files:");
    DrawText(hdc, 36 * cx, Trunc(0.5, cy), "Files to play:");
    DrawText(hdc, Trunc(24.9, cx), Trunc(1.7, cy), "Select:");
    DrawText(hdc, Trunc(24.4, cx), Trunc(6.7, cy), "Volume:");

    SetTextColor(hdc, RGB(0, 0, 0));
    DrawText(hdc, 2 * cx, Trunc(14.5, cy), "Now Playing:");
    SetTextColor(hdc, RGB(0, 0, 255));
    DrawText(hdc, 15 * cx, Trunc(14.5, cy), player.szNowPlaying);
    // The length and its unit are drawn in the context's own colour, not in blue.
    SetTextColor(hdc, oldText);

    HGDIOBJ hOldFont = SelectObject(hdc, hLengthFont);
    if (player.szLength[0] != '\0') DrawLength(hdc, cx, Trunc(16.2, cy));
    SelectObject(hdc, hOldFont);
    DeleteObject(hLengthFont);

    MoveToEx(hdc, 0, 0, NULL);
    LineTo(hdc, 56 * cx, 0);

    HPEN hGreyPen = CreatePen(PS_SOLID, 1, RGB(80, 80, 80));
    HGDIOBJ hOldPen = SelectObject(hdc, hGreyPen);
    // Grey runs up the left and along the top; the white pen later closes the bottom and right, so
    // each frame looks sunken.
    Corner(hdc, cx, Trunc(15.75, cy), cx, Trunc(14.25, cy), 55 * cx, Trunc(14.25, cy));
    Corner(hdc, 12 * cx, 17 * cy, 12 * cx, Trunc(16.2, cy), 44 * cx, Trunc(16.2, cy));
    Corner(hdc, 23 * cx, 11 * cy, 23 * cx, Trunc(10.2, cy), 33 * cx, Trunc(10.2, cy));
    SelectObject(hdc, hOldPen);
    DeleteObject(hGreyPen);

    HPEN hWhitePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    hOldPen = SelectObject(hdc, hWhitePen);
    Corner(hdc, cx, Trunc(15.75, cy), 55 * cx, Trunc(15.75, cy), 55 * cx, Trunc(14.25, cy));
    Corner(hdc, 12 * cx, 17 * cy, 44 * cx, 17 * cy, 44 * cx, Trunc(16.2, cy));
    Corner(hdc, 23 * cx, 11 * cy, 33 * cx, 11 * cy, 33 * cx, Trunc(10.2, cy));
    SelectObject(hdc, hOldPen);
    DeleteObject(hWhitePen);

    LOGBRUSH lb = {BS_SOLID, RGB(0, 255, 0), 0};
    HBRUSH hGreenBrush = CreateBrushIndirect(&lb);
    HGDIOBJ hOldBrush = SelectObject(hdc, hGreenBrush);
    HPEN hGreenPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    hOldPen = SelectObject(hdc, hGreenPen);

    // Rectangle outlines with the current pen, so pen and brush are both green to give one solid
    // block.
    Rectangle(hdc, player.rcVolMarker.left, player.rcVolMarker.top, player.rcVolMarker.right,
              player.rcVolMarker.bottom);
    Rectangle(hdc, player.rcBar.left, player.rcBar.top, player.rcBar.right, player.rcBar.bottom);

    SelectObject(hdc, hOldBrush);
    DeleteObject(hGreenBrush);
    SelectObject(hdc, hOldPen);
    DeleteObject(hGreenPen);

    EndPaint(hwnd, &ps);
}
