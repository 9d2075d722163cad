// The AT-SPI 2 interfaces the module serves, as GDBus knows them.
#pragma once

#include <gio/gio.h>

#include <cstdint>

namespace orv::a11y {

inline constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
inline constexpr const char* kApplication = "org.a11y.atspi.Application";
inline constexpr const char* kComponent = "org.a11y.atspi.Component";
inline constexpr const char* kAction = "org.a11y.atspi.Action";
inline constexpr const char* kSelection = "org.a11y.atspi.Selection";
inline constexpr const char* kValue = "org.a11y.atspi.Value";
inline constexpr const char* kText = "org.a11y.atspi.Text";
inline constexpr const char* kCachePath = "/org/a11y/atspi/cache";

// The cache interface: the module keeps no cache, and says so.
GDBusInterfaceInfo* cache_interface();

// Every interface served, nullptr-terminated; owned by the module.
GDBusInterfaceInfo** served_interfaces();

// The role's name as AT-SPI spells it ("push button").
const char* role_name(uint32_t role);

}  // namespace orv::a11y
