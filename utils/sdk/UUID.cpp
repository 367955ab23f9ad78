#include "zutils/UUID.h"

#include <arpa/inet.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/random.h>

#include <mutex>

#include "MD5.h"
#include "UUIDClock.h"
#include "UtilsLog.h"
#include "zutils/CanonicalUUID.h"
#include "zutils/Config.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace ZUtils {

namespace {

// Fills the buffer from the operating system's random source. A failure is raised
// and reported: identifiers are never made from weak numbers.
Result fillRandom(void* buffer, size_t size)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    while (size > 0) {
        ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return raiseErrorf(kFailure, gUtilsCategory.id(), "Cannot read the random source: %s", strerror(errno));
        }
        out += got;
        size -= static_cast<size_t>(got);
    }
    return kSuccess;
}

void setVersion(UUID& id, uint16_t version)
{
    id.data3 = static_cast<uint16_t>((id.data3 & 0x0FFF) | (version << 12));
    id.data4[0] = static_cast<uint8_t>((id.data4[0] & 0x3F) | 0x80);
}

// The process-wide state of the time-based generator. Its node is random, with the
// multicast bit set as RFC 4122 asks of nodes that are not a network card's
// address, so identifiers never reveal the machine's hardware.
struct TimeBasedGenerator {
    std::mutex lock;
    UUIDTimestamps timestamps{&UUIDTimestamps::systemClock};
    bool nodeKnown = false;
    uint8_t node[6] = {};
};

TimeBasedGenerator& timeBasedGenerator()
{
    static TimeBasedGenerator generator;
    return generator;
}

// The last time-based identifier made on the machine is remembered in the
// configuration value "ZCom.UUID" / "lastID" (its text form), so that identifiers
// stay unique across runs. `make` receives the remembered text (null when there is
// none) and returns the text to remember (null for nothing).
template <typename Make>
void withRememberedID(Make make)
{
    Ptr<ConfigEntry> entry;
    CDefaultConfig::theConfig()->openEntry("ZCom.UUID", true, entry.put());
    char remembered[40];
    uint32_t size = sizeof remembered;
    const bool known = entry && succeeded(entry->getString("lastID", remembered, &size));
    const char* next = make(known ? static_cast<const char*>(remembered) : nullptr);
    if (entry && next)
        entry->setString("lastID", next);
}

} // namespace

int compare(const UUID& a, const UUID& b)
{
    if (a.data1 != b.data1)
        return a.data1 < b.data1 ? -1 : 1;
    if (a.data2 != b.data2)
        return a.data2 < b.data2 ? -1 : 1;
    if (a.data3 != b.data3)
        return a.data3 < b.data3 ? -1 : 1;
    int bytes = memcmp(a.data4, b.data4, sizeof a.data4);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

bool UUID::operator==(const UUID& other) const
{
    return memcmp(this, &other, sizeof(UUID)) == 0;
}

bool UUID::isNull() const
{
    return *this == Null;
}

void UUID::encode(char* out) const
{
    snprintf(out, kTextLength + 1, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", data1, data2, data3, data4[0],
             data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
}

String UUID::toString() const
{
    char text[kTextLength + 1];
    encode(text);
    return String(text);
}

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Read without the scanner (which costs a few microseconds a call, and identifiers are
// read in every image decoded): it gives what the scanner's format gives for such a text.
bool readCanonicalUUID(const char* text, UUID& id)
{
    uint8_t bytes[16];
    int at = 0;
    for (int i = 0; i < 16; ++i) {
        if (at == 8 || at == 13 || at == 18 || at == 23) {
            if (text[at] != '-')
                return false;
            ++at;
        }
        const int high = hexValue(text[at]);
        const int low = high < 0 ? -1 : hexValue(text[at + 1]);
        if (low < 0)
            return false;
        bytes[i] = uint8_t(high << 4 | low);
        at += 2;
    }
    // Whatever follows the last group is left unread, as the scanner's format leaves it.
    id.data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    id.data2 = uint16_t(bytes[4] << 8 | bytes[5]);
    id.data3 = uint16_t(bytes[6] << 8 | bytes[7]);
    memcpy(id.data4, bytes + 8, 8);
    return true;
}

Result UUID::decode(const char* text)
{
    if (text && readCanonicalUUID(text, *this))
        return kSuccess;
    unsigned int v[11];
    if (!text || sscanf(text, "%x-%x-%x-%02x%02x-%02x%02x%02x%02x%02x%02x", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                        &v[6], &v[7], &v[8], &v[9], &v[10]) != 11) {
        clear();
        return kFailure;
    }
    data1 = v[0];
    data2 = static_cast<uint16_t>(v[1]);
    data3 = static_cast<uint16_t>(v[2]);
    for (int i = 0; i < 8; ++i)
        data4[i] = static_cast<uint8_t>(v[3 + i]);
    return kSuccess;
}

void UUID::toNetwork()
{
    data1 = htonl(data1);
    data2 = htons(data2);
    data3 = htons(data3);
}

void UUID::fromNetwork()
{
    data1 = ntohl(data1);
    data2 = ntohs(data2);
    data3 = ntohs(data3);
}

Result UUID::createRandom()
{
    return generateRandom(this, 1);
}

Result UUID::generateRandom(UUID* out, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        Result result = fillRandom(&out[i], sizeof(UUID));
        if (failed(result)) {
            for (uint32_t j = 0; j < count; ++j)
                out[j].clear();
            return result;
        }
        setVersion(out[i], 4);
    }
    return kSuccess;
}

Result UUID::createNameBased(const UUID& namespaceId, const char* name)
{
    UUID space = namespaceId;
    space.toNetwork();
    MD5 md5;
    md5.update(&space, sizeof space);
    if (name)
        md5.update(name, strlen(name));
    uint8_t digest[MD5::kDigestSize];
    md5.finish(digest);
    static_assert(sizeof digest == sizeof(UUID));
    memcpy(this, digest, sizeof(UUID));
    fromNetwork();
    setVersion(*this, 3);
    return kSuccess;
}

Result UUID::createTimeBased()
{
    return generateTimeBased(this, 1);
}

Result UUID::generateTimeBased(UUID* out, uint32_t count)
{
    TimeBasedGenerator& generator = timeBasedGenerator();
    std::lock_guard<std::mutex> guard(generator.lock);
    if (!generator.nodeKnown) {
        Result result = fillRandom(generator.node, sizeof generator.node);
        if (failed(result))
            return result;
        generator.node[0] |= 0x01;
        generator.nodeKnown = true;
    }

    Result result = kSuccess;
    char lastText[kTextLength + 1] = {};
    withRememberedID([&](const char* remembered) -> const char* {
        uint64_t now = generator.timestamps.next();
        uint8_t high = 0;
        uint8_t low = 0;
        UUID last;
        bool continued = remembered && succeeded(last.decode(remembered)) &&
                         continueClockSequence(last, now, generator.node, high, low);
        if (!continued) {
            uint8_t random[2];
            result = fillRandom(random, sizeof random);
            if (failed(result))
                return nullptr;
            high = static_cast<uint8_t>((random[0] & 0x3F) | 0x80);
            low = random[1];
        }
        for (uint32_t i = 0; i < count; ++i) {
            if (i > 0)
                now = generator.timestamps.next();
            UUID& id = out[i];
            id.data1 = static_cast<uint32_t>(now);
            id.data2 = static_cast<uint16_t>(now >> 32);
            id.data3 = static_cast<uint16_t>(((now >> 48) & 0x0FFF) | 0x1000);
            id.data4[0] = high;
            id.data4[1] = low;
            memcpy(id.data4 + 2, generator.node, sizeof generator.node);
        }
        if (count == 0)
            return nullptr;
        out[count - 1].encode(lastText);
        return lastText;
    });
    return result;
}

Result UUID::create()
{
    Result result = createTimeBased();
    return failed(result) ? createRandom() : result;
}

} // namespace ZUtils
