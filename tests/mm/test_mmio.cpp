// Buffered reading of a file named in the program's path form.
#include <gtest/gtest.h>

#include "tests/mm/media_files.h"

namespace {

using namespace orv::testing;

// Writes 20000 patterned bytes to a file and reads them back through the mmio calls, comparing
// every result with the same bytes in memory. Seeks, short reads, refused opens and invalid
// handles are checked by their return values. The path differs from the file's name in letter
// case, so each successful open also needs the case-insensitive lookup.
class Mmio : public ::testing::Test {
protected:
    void SetUp() override {
        // The i / 256 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 and byte
        // 256 is 1. Data read from a wrong block therefore differs.
        for (int i = 0; i < 20000; ++i) bytes += char(i * 7 + i / 256);
        write_file(dir.native("Data.wav"), bytes);
        path = dir.windows("data.WAV");
    }
    TempTree dir;
    std::string bytes, path;
};

TEST_F(Mmio, ReadsTheHeaderAtOffset20) {
    MMIOINFO info{};
    HMMIO h = mmioOpenA(path.data(), &info, MMIO_READ);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(info.wErrorRet, 0u);
    EXPECT_EQ(mmioSeek(h, 20, SEEK_SET), 20);
    char buf[18] = {};
    EXPECT_EQ(mmioRead(h, buf, 18), 18);
    EXPECT_EQ(std::string(buf, 18), bytes.substr(20, 18));
    EXPECT_EQ(mmioClose(h, 0), 0u);
    // The first close ends the handle, and a second one must be refused.
    EXPECT_EQ(mmioClose(h, 0), UINT(MMSYSERR_INVALHANDLE));
}

TEST_F(Mmio, SeeksAndReadsAcrossTheBuffer) {
    // The info structure is optional.
    HMMIO h = mmioOpenA(path.data(), nullptr, MMIO_READ);
    ASSERT_NE(h, nullptr);
    std::string got(12000, '\0');
    EXPECT_EQ(mmioRead(h, got.data(), 5000), 5000);
    EXPECT_EQ(mmioRead(h, got.data() + 5000, 7000), 7000);  // crosses the 8 KB buffer
    EXPECT_EQ(got, bytes.substr(0, 12000));
    // A seek by 0 from the current place reports the position: 5000 + 7000.
    EXPECT_EQ(mmioSeek(h, 0, SEEK_CUR), 12000);
    EXPECT_EQ(mmioSeek(h, -100, SEEK_CUR), 11900);
    char c;
    EXPECT_EQ(mmioRead(h, &c, 1), 1);
    EXPECT_EQ(c, bytes[11900]);
    EXPECT_EQ(mmioSeek(h, -10, SEEK_END), 19990);
    std::string tail(50, '\0');
    EXPECT_EQ(mmioRead(h, tail.data(), 50), 10);  // a short read returns what it read
    EXPECT_EQ(tail.substr(0, 10), bytes.substr(19990));
    // At the end a read returns 0, which is distinct from the -1 of an error.
    EXPECT_EQ(mmioRead(h, tail.data(), 50), 0);
    EXPECT_EQ(mmioSeek(h, 100000, SEEK_SET), 100000);  // past the end: reads give nothing
    EXPECT_EQ(mmioRead(h, tail.data(), 5), 0);
    // A negative target, an unknown origin and a negative count each give -1.
    EXPECT_EQ(mmioSeek(h, -1, SEEK_SET), -1);
    EXPECT_EQ(mmioSeek(h, 0, 99), -1);
    EXPECT_EQ(mmioRead(h, tail.data(), -1), -1);
    EXPECT_EQ(mmioClose(h, 0), 0u);
}

TEST_F(Mmio, FailuresAreReported) {
    MMIOINFO info{};
    std::string missing = dir.windows("none.wav");
    EXPECT_EQ(mmioOpenA(missing.data(), &info, MMIO_READ), nullptr);
    EXPECT_EQ(info.wErrorRet, UINT(MMIOERR_FILENOTFOUND));
    // The file exists, so this refusal is about the write mode and has a different code from a
    // missing file.
    EXPECT_EQ(mmioOpenA(path.data(), &info, MMIO_WRITE), nullptr);
    EXPECT_EQ(info.wErrorRet, UINT(MMIOERR_CANNOTOPEN));
    std::string folder = dir.windows("");
    EXPECT_EQ(mmioOpenA(folder.data(), &info, MMIO_READ), nullptr);
    EXPECT_EQ(mmioOpenA(nullptr, &info, MMIO_READ), nullptr);
    // A real address that mmioOpenA never returned: it must be recognised as no handle.
    HMMIO bogus = reinterpret_cast<HMMIO>(&info);
    char c;
    EXPECT_EQ(mmioRead(bogus, &c, 1), -1);
    EXPECT_EQ(mmioSeek(bogus, 0, SEEK_SET), -1);
    EXPECT_EQ(mmioClose(bogus, 0), UINT(MMSYSERR_INVALHANDLE));
}

}  // namespace
