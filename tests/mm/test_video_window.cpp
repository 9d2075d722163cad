// A video plays in a top-level window of its own, on the headless display here.
#include <gtest/gtest.h>

#include "platform/display/driver.h"
#include "platform/display/headless_driver.h"
#include "platform/user/window.h"
#include "tests/mm/mci_helpers.h"
#include "tests/mm/media_files.h"
#include "tests/mm/video_window_helpers.h"

namespace {

using namespace orv::testing;

// Each test writes a 64 by 48 AVI of one colour, opens it as an avivideo device and finds the
// window it got by its title. The MCI calls and the window are then checked against each other:
// play shows the window, closing the window stops the device, and closing the device removes the
// window. The synchronised fake sink paces playback by the clock without needing sound hardware,
// so a clip of seconds is still playing when its mode is read.
TEST(VideoWindow, ShowsTheFramesInAWindowSizedToTheVideoAndClosingItStops) {
    gst_init(nullptr, nullptr);
    TempTree dir;
    use_audio_sink("fakesink sync=true");
    // Three clearly different values, so a picture with red and blue swapped misses by 0xC0, far
    // beyond the tolerance of 15.
    const uint32_t r = 0x20, g = 0x50, b = 0xE0;
    ASSERT_TRUE(write_avi(dir.native("Clip.avi"), 0xFF000000u | (r << 16) | (g << 8) | b, 3));

    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device("avivideo", dir.windows("clip.avi"), id), 0u);
    HWND w = window_titled("clip.avi");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(IsWindowVisible(w));  // until it plays
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right - client.left, 64);
    EXPECT_EQ(client.bottom - client.top, 48);

    ASSERT_EQ(play(id), 0u);
    EXPECT_TRUE(IsWindowVisible(w));
    // (32, 24) is the middle of the 64 by 48 client area. The wait has to dispatch messages,
    // because play has returned before a frame is known to be painted.
    EXPECT_TRUE(pump_until(w, [&] { return shows_colour(w, 32, 24, (r << 16) | (g << 8) | b, 15); }));
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_PLAY));

    // Sent rather than posted, so the window has handled it by the next line and the mode can be
    // read without pumping. The device stays open under the same id, which is why it can play
    // again below.
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(status(id, MCI_STATUS_MODE), DWORD_PTR(MCI_MODE_STOP));
    EXPECT_FALSE(IsWindowVisible(w));
    ASSERT_EQ(play(id), 0u);  // plays on, shown again
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(command(id, MCI_CLOSE), 0u);
    EXPECT_EQ(window_titled("clip.avi"), nullptr);
}

TEST(VideoWindow, IsOwnedByTheProgramsFirstWindowAndOpensBesideIt) {
    gst_init(nullptr, nullptr);
    TempTree dir;
    use_audio_sink("fakesink sync=true");
    ASSERT_TRUE(write_avi(dir.native("Clip.avi"), 0xFF808080u, 3));
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "videoowner";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    // Created before the device is opened, so that it is there to be chosen as owner. It spans 100
    // to 400 across, so the video window has to start at 400 or further right, with its top at
    // 100.
    HWND owner = CreateWindowExA(0, "videoowner", "Owner", WS_OVERLAPPED, 100, 100, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(owner, nullptr);

    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device("avivideo", dir.windows("clip.avi"), id), 0u);
    HWND w = window_titled("clip.avi");
    ASSERT_NE(w, nullptr);
    // Looks at what the display driver was told about the window, since the owner has to reach the
    // native side too.
    const auto& native = orv::display::HeadlessDriver::window(orv::user::lookup(w)->native);
    EXPECT_EQ(native.role.owner, orv::user::lookup(owner)->native);
    EXPECT_FALSE(native.role.modal_dialog);
    RECT video, main;
    GetWindowRect(w, &video);
    GetWindowRect(owner, &main);
    EXPECT_GE(video.left, main.right);  // the owner's buttons stay uncovered
    EXPECT_EQ(video.top, main.top);
    EXPECT_EQ(command(id, MCI_CLOSE), 0u);
    DestroyWindow(owner);
}

TEST(VideoWindow, AVideoLargerThanTheScreenIsShownSmallerAtItsShape) {
    gst_init(nullptr, nullptr);
    TempTree dir;
    use_audio_sink("fakesink sync=true");
    const uint32_t r = 0xE0, g = 0x40, b = 0x20;
    ASSERT_TRUE(write_avi(dir.native("Clip.avi"), 0xFF000000u | (r << 16) | (g << 8) | b, 3));  // 64 x 48
    // Set before the open, whose window is measured without playing anything. Width is the tight
    // side: 64 pixels do not fit in 40, while 48 would fit in 60. A client 40 wide would be 30
    // high, and any frame makes it smaller still.
    static_cast<orv::display::HeadlessDriver&>(orv::display::driver()).set_work_area(RECT{0, 0, 40, 60});
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_device("avivideo", dir.windows("clip.avi"), id), 0u);
    HWND w = window_titled("clip.avi");
    ASSERT_NE(w, nullptr);
    RECT outer, client;
    GetWindowRect(w, &outer);
    GetClientRect(w, &client);
    EXPECT_LE(outer.right - outer.left, 40);
    EXPECT_LE(outer.bottom - outer.top, 60);
    const LONG width = client.right - client.left, height = client.bottom - client.top;
    ASSERT_GT(width, 0);
    EXPECT_NEAR(double(height) / double(width), 48.0 / 64.0, 0.1);
    ASSERT_EQ(play(id), 0u);
    // The picture fills the smaller window to its far corner.
    EXPECT_TRUE(pump_until(w, [&] { return shows_colour(w, int(width) - 1, int(height) - 1, (r << 16) | (g << 8) | b, 15); }));
    EXPECT_EQ(command(id, MCI_CLOSE), 0u);
}

}  // namespace
