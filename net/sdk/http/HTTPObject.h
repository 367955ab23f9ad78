// An "http" resource as a media object read through the read cache. Size, type,
// encoding and date wait for the header phase, which the first answer ends: openRead
// of the whole resource streams one GET (gzip bodies decoded) whose answer tells them,
// and a HEAD exchange goes out only when they are asked for with no GET under way (or
// when the GET's answer did not tell the size). Ranges go through the read cache, each
// missing 8192-byte block one range request. The lengths of gzip-coded answers are
// never taken for the size, which is that of the bytes a read gives.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "message/Message.h"
#include "zio/ReadCache.h"
#include "zio/ReadOnlyMedia.h"
#include "zio/URI.h"
#include "znet/Net.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZNet {

class HTTPHeaderReader;
class HTTPBodyReader;

class HTTPObject : public ZIO::ReadOnlyMedia<ZIO::CacheObject, HTTPResource> {
public:
    static constexpr uint32_t kBlockSize = 8192;

    explicit HTTPObject(const ZIO::URI& uri);
    ~HTTPObject() override;
    // Resolves the address; whether there is one (without, the header phase has
    // ended in failure).
    bool begin();

    // The size of the bytes a read gives (decoded), 0 when it is not known.
    uint64_t size() override;
    const char* mimeType() override;
    const char* encoding() override;
    const char* uri() override { return mURI.getText(); }
    const char* path() override { return mURI.getText(); }
    uint64_t lastModified() override;
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override;
    bool exists() override;
    ZUtils::Result notifyReady(ZIO::MediaObjectListener* listener) override;
    uint32_t blockSize() override { return kBlockSize; }
    ZUtils::Result readBlock(ZIO::CacheBlock* block) override;
    uint32_t status() override;
    const char* contentLocation() override;
    bool answered(double seconds) override;

    // Used by the exchanges.
    const ZIO::URI& currentURI() const { return mURI; }
    Address* address() const { return mAddress.get(); }
    void setURI(const ZIO::URI& uri);
    void mergeHeader(const std::string& name, const std::string& value);
    const std::string* findHeader(const std::string& name) const;
    // The size merged so far, without waiting for the header phase.
    bool knownSize(uint64_t& size) const;
    bool headersKnown() const { return mKnown; }
    // Ends the header phase once, with the status of the answer (0 for none).
    void endHeaderPhase(bool ok, uint32_t status = 0);
    void notifyListener();
    void removeBlockReader(HTTPBodyReader* reader);
    // A GET exchange of the object began or went away: while one is under way, its
    // answer ends the header phase and no HEAD is sent for it.
    void bodyExchangeBegan() { ++mBodyExchanges; }
    void bodyExchangeEnded() { --mBodyExchanges; }

private:
    // The address of the URI's host and port (80 when it names none), or none.
    void resolveAddress();
    // Sends the HEAD, once.
    void startHeadExchange();
    void waitForHeaders();
    // Ends a HEAD exchange whose answer did not come in time, closing its connection.
    void abandonHeadExchange();
    // Waits (at most the answer timeout) until the HEAD exchange has ended, sending it
    // first when it has not gone out.
    void waitForHeadAnswer();

    ZIO::URI mURI;
    ZUtils::Ptr<Address> mAddress;
    ZUtils::Ptr<HTTPHeaderReader> mHeaderReader;
    std::vector<ZUtils::Ptr<HTTPBodyReader>> mBlockReaders;
    ZIO::MediaObjectListener* mListener = nullptr;
    HeaderMap mHeaders;
    ZUtils::Ptr<ZIO::ReadCache> mCache;
    bool mKnown = false;
    uint32_t mStatus = 0;
    bool mOk = false;
    int32_t mKnownEvent = -1;
    // Set when the HEAD exchange has ended.
    int32_t mHeadEvent = -1;
    bool mHeadSent = false;
    // The GET exchanges alive.
    uint32_t mBodyExchanges = 0;
    std::string mText;
};

// The waits of the process's http exchanges (see HTTPTimeouts), in seconds; all 0
// once they were ended.
struct HTTPWaits {
    double answer;
    double stall;
    double slowWindow;
};
HTTPWaits httpWaits();

// The "http" scheme handler.
class HTTPProtocol : public ZUtils::Implement<ZIO::URIHandler, HTTPTimeouts> {
public:
    const char* scheme() override { return "http"; }
    const char* description() override { return "HTTP: Hypertext Transfer Protocol"; }
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override;
    void setTimeouts(double answer, double stall, double slowWindow) override;
    double answerWait() override { return httpWaits().answer; }
    void endAllWaits() override;
};

} // namespace ZNet
