/*
 * Follows names of links to device paths and back. A link name resolves to a handle, a direct path
 * and a server path; a path parses into a descriptor, which can be written out in one canonical
 * form. What cannot be parsed gives a descriptor of type None or the text "Unknown", and
 * connection settings then fall back to a default port.
 */
#include "devlink/wirelink/device_path.h"

#include <gmock/gmock.h>

#include "devlink/wirelink/connection_settings.h"

namespace kest::test {

namespace {

using namespace wirelink;

TEST(DevicePath, LinkNamesLeadToBothRoads) {
    // The host name goes only into the direct path of a network port. In the server paths of
    // numbered devices the number is added to a base: COM3 gives 2003, USBSER2 gives 3002 and BT5
    // gives 4005.
    const std::tuple<const char*, uint32_t, const char*, const char*> cases[] = {
        {"7004", 7004, "/dev/client/pc/7004", "/dev/server/7004"},
        {"COM3/4800/8/1/N/N", 3, "/dev/serial/3/4800/8/1/N/N",
         "/dev/server/serial/2003/3/4800/8/1/N/N"},
        {"USBSER2", 2, "/dev/usbser/2", "/dev/server/USBSER/3002/2"},
        {"WCEUSBSH", 1, "/dev/wceusbsh", "/dev/server/WCEUSBSH/3000"},
        {"USBMUD", 1, "/dev/usbmud", "/dev/server/USBMUD/5000"},
        {"BT5", 5, "/dev/BT/5", "/dev/server/BT/4005/5"}};
    for (const auto& [name, handle, direct, server] : cases) {
        const LinkRoute route = ResolveLinkName(name, "pc").value();
        EXPECT_EQ(std::tie(route.handle, route.directPath, route.serverPath),
                  std::tie(handle, direct, server));
        for (const char* path : {direct, server}) {
            const ConnectionDescriptor descriptor = ParseDevicePath(path);
            EXPECT_NE(descriptor.type, ConnectionType::None) << path;
            // The canonical text may differ from the path, as /dev/BT turns into a serial path
            // with its settings written out, but it must parse to the same descriptor.
            EXPECT_EQ(ParseDevicePath(CanonicalDevicePath(descriptor)), descriptor) << path;
        }
    }
    // COM and BTx lack a number, and 70000 is more than the 65535 that a port can be.
    for (const char* name : {"", "LPT1", "COM", "BTx", "70000"})
        EXPECT_FALSE(ResolveLinkName(name, "pc")) << name;
}

TEST(DevicePath, NeedsAllItsFields) {
    // A direct serial path may leave out its last field, which becomes N, but not the one before
    // it; a server path needs both. A 1 as the last field reads as H.
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/serial/3/4800/7/1.5/E", "/dev/serial/3/4800/7/1.500000/E/N"},
        {"/dev/serial/3/4800/8/1/N/1", "/dev/serial/3/4800/8/1.000000/N/H"},
        {"/dev/BT/4", "/dev/serial/4/9600/8/1.000000/N/N"},
        {"/dev/serial/3/4800/8/1", "Unknown"},
        {"/dev/server/serial/2003/3/4800/8/1/N", "Unknown"},
        {"/dev/usbmud1", "Unknown"},
        {"/dev/client/" + std::string(1024, 'h') + "/1", "Unknown"}};
    for (const auto& [path, canonical] : cases)
        EXPECT_EQ(CanonicalDevicePath(ParseDevicePath(path)), canonical);
}

TEST(DevicePath, ServedDevicesGiveTheirLinkNamesBack) {
    // Stop bits come back with one decimal, so 2 becomes 2.0, and a path that means nothing gives
    // the name 7100.
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/server/serial/2003/3/4800/7/2/O/H", "COM3/4800/7/2.0/O/H"},
        {"/dev/server/USBSER/3002/2", "USBSER2"},
        {"/dev/server/WCEUSBSH/3000", "WCEUSBSH"},
        {"/dev/server/BT/4005/5", "BT5"},
        {"/dev/server/7100", "7100"},
        {"nonsense", "7100"}};
    for (const auto& [path, name] : cases) {
        const hlvSConnectionSettings settings = ParseConnectionSettings(path, std::string(80, 'n'));
        EXPECT_STREQ(zrCAPIGetConnectionString(&settings), name);
    }
}

}  // namespace

}  // namespace kest::test
