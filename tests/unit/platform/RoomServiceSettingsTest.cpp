#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/RoomService.h"

TEST(RoomServiceSettings, ServerAddressFromTheEnvironment) {
    struct Case {
        const char* value;  // null: unset
        const char* address;
    } cases[] = {
        {nullptr, "127.0.0.1:7777"},
        {"", "127.0.0.1:7777"},
        {"10.0.0.5:9000", "10.0.0.5:9000"},
        {"ws://rooms.local:7777", "rooms.local:7777"},
        {"no-port", "127.0.0.1:7777"},
        {"host:", "127.0.0.1:7777"},
        {":7777", "127.0.0.1:7777"},
        {"host:77a", "127.0.0.1:7777"},
    };
    for (const auto& c : cases) {
        if (c.value) setenv("LUMINATA_ROOM_SERVER", c.value, 1);
        else unsetenv("LUMINATA_ROOM_SERVER");
        EXPECT_EQ(RoomService::configuredServer(), c.address) << (c.value ? c.value : "(unset)");
    }
    // Well formed but 302 characters long, so the length alone brings back the default.
    setenv("LUMINATA_ROOM_SERVER", std::string(300, 'a').append(":1").c_str(), 1);
    EXPECT_EQ(RoomService::configuredServer(), "127.0.0.1:7777");
    // The environment belongs to the whole process, so later tests must not inherit this value.
    unsetenv("LUMINATA_ROOM_SERVER");
}
