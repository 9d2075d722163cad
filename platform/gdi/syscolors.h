// The classic 3-D colour scheme behind GetSysColor.
#pragma once

namespace orv::gdi {

constexpr int kSysColorCount = 31;  // indices 0 .. kSysColorCount - 1

constexpr bool is_sys_color(int index) { return index >= 0 && index < kSysColorCount; }

}  // namespace orv::gdi
