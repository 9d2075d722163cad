#include "platform/gdi/syscolors.h"

#include <array>

#include "platform/platform.h"

namespace orv::gdi {

namespace {

constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);

constexpr std::array<COLORREF, kSysColorCount> kColors = {
    kFace,                // COLOR_SCROLLBAR
    RGB(0, 128, 128),     // COLOR_BACKGROUND
    kNavy,                // COLOR_ACTIVECAPTION
    kShadow,              // inactive caption
    kFace,                // COLOR_MENU
    kWhite,               // COLOR_WINDOW
    kBlack,               // COLOR_WINDOWFRAME
    kBlack,               // COLOR_MENUTEXT
    kBlack,               // COLOR_WINDOWTEXT
    kWhite,               // caption text
    kFace,                // active border
    kFace,                // inactive border
    kShadow,              // application workspace
    kNavy,                // COLOR_HIGHLIGHT
    kWhite,               // COLOR_HIGHLIGHTTEXT
    kFace,                // COLOR_BTNFACE
    kShadow,              // COLOR_BTNSHADOW
    kShadow,              // COLOR_GRAYTEXT
    kBlack,               // COLOR_BTNTEXT
    kFace,                // inactive caption text
    kWhite,               // COLOR_BTNHIGHLIGHT
    kBlack,               // COLOR_3DDKSHADOW
    RGB(223, 223, 223),   // COLOR_3DLIGHT
    kBlack,               // tooltip text
    RGB(255, 255, 225),   // tooltip background
    kFace,                // (unused)
    RGB(0, 0, 255),       // hot-tracked item
    kNavy,                // active caption gradient
    kShadow,              // inactive caption gradient
    kNavy,                // highlighted menu item
    kFace,                // menu bar
};

}  // namespace

}  // namespace orv::gdi

DWORD WINAPI GetSysColor(int nIndex) {
    return orv::gdi::is_sys_color(nIndex) ? orv::gdi::kColors[size_t(nIndex)] : 0;
}
