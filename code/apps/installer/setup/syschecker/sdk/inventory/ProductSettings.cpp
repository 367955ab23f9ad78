/*
 * Keeps the machine identifier in the per-user registry and answers a report's questions about
 * registry values. Both functions work on the same product key, and the identifier is created on
 * the first load that finds none stored. Failures come back as plain text: an empty identifier or
 * the fixed warning.
 */
#include "ProductSettings.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "TaggedText.h"
#include "zregistry/Registry.h"

namespace ZSetup {
namespace {

const char* const kProductKey = "SOFTWARE\\CorvaneSoft\\ZSetup";
const char* const kIdentifierValue = "Snowflake";
const char* const kNoValue = "WARNING - no such value in registry";

// Succeeds only when the whole buffer was filled; a short read goes on from where it stopped, and
// an error or end of file gives false.
bool randomBytes(unsigned char* bytes, size_t count)
{
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < count) {
        ssize_t got = ::read(fd, bytes + done, count - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    return done == count;
}

} // namespace

std::string loadMachineIdentifier()
{
    ZRegistry::Key root;
    ZRegistry::Key key;
    std::string identifier;
    if (root.open(kProductKey, key) == ZRegistry::Status::Ok &&
        key.getString(kIdentifierValue, identifier) == ZRegistry::Status::Ok && !identifier.empty())
        return identifier;
    // A random identifier in the form of a GUID written without separators.
    unsigned char bytes[16] = {};
    if (!randomBytes(bytes, sizeof bytes))
        return {};
    // These two lines set the version 4 and variant bits of a random UUID: byte 6 of 0xAB becomes
    // 0x4B, and byte 8 of 0x3F becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    char text[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
    identifier = text;
    if (root.create(kProductKey, key) == ZRegistry::Status::Ok)
        key.setString(kIdentifierValue, identifier);
    return identifier;
}

std::string readRegistryValueText(const std::string& path)
{
    std::string rest = path;
    bool rooted = false;
    // Linux keeps one registry per user: the machine's and the user's roots both name it.
    for (const char* prefix : {"HKEY_CLASSES_ROOT\\", "HKEY_CURRENT_USER\\", "HKEY_LOCAL_MACHINE\\", "HKEY_USERS\\"}) {
        std::string text = prefix;
        if (rest.compare(0, text.size(), text) == 0) {
            // Paths under the classes and users roots are recognised but stay unrooted, so they
            // end in the warning below.
            rooted = text == "HKEY_CURRENT_USER\\" || text == "HKEY_LOCAL_MACHINE\\";
            rest = rest.substr(text.size());
        }
    }
    size_t slash = rest.rfind('\\');
    if (!rooted || slash == std::string::npos)
        return kNoValue;
    std::string keyPath = rest.substr(0, slash);
    std::string valueName = rest.substr(slash + 1);
    // A report answers only the checker's own settings, never another program's.
    if (lowerAscii(keyPath) != lowerAscii(std::string(kProductKey)))
        return kNoValue;
    ZRegistry::Key root;
    ZRegistry::Key key;
    std::string value;
    if (root.open(keyPath, key) != ZRegistry::Status::Ok)
        return kNoValue;
    // A value that cannot be read as a string is tried as a DWORD and given in decimal.
    if (key.getString(valueName, value) != ZRegistry::Status::Ok) {
        uint32_t number = 0;
        if (key.getDWord(valueName, number) != ZRegistry::Status::Ok)
            return kNoValue;
        value = std::to_string(number);
    }
    if (value.size() > 510)
        return kNoValue; // longer than the reader's buffer
    return value;
}

} // namespace ZSetup
