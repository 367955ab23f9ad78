/*
 * Presents an http resource as a media object whose metadata comes from merged answer headers. The
 * getters block in waitForHeaders until endHeaderPhase has run, which either a GET or the HEAD
 * exchange brings about; only the first result counts. A whole read gets its own HTTPBodyReader,
 * while ranges go to the read cache, which calls back readBlock for the blocks. The three
 * process-wide waits are kept in atomics and read through httpWaits.
 */
#include "HTTPObject.h"

#include <strings.h>

#include <algorithm>
#include <atomic>

#include "HTTPReader.h"
#include "NetLog.h"
#include "message/HTTPDate.h"
#include "zsys23.h"

namespace ZNet {

namespace {

std::atomic<double> sAnswerWait{HTTPTimeouts::kDefaultAnswer};
std::atomic<double> sStallWait{HTTPTimeouts::kDefaultStall};
std::atomic<double> sSlowWindow{HTTPTimeouts::kDefaultSlowWindow};
std::atomic<bool> sWaitsEnded{false};

bool parseLength(const std::string& text, uint64_t& value)
{
    // At most 18 digits: the largest, 999999999999999999, fits in 64 bits, so stoull cannot throw.
    // Signs, blanks and "*" are refused too.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoull(text);
    return true;
}

} // namespace

HTTPObject::HTTPObject(const ZIO::URI& uri) : mURI(uri), mCache(ZIO::CReadCache::kCLSID)
{
    mKnownEvent = ZIF_CreateEventCoop(1, 0);
    mHeadEvent = ZIF_CreateEventCoop(1, 0);
}

HTTPObject::~HTTPObject()
{
    mHeaderReader = nullptr;
    if (mCache)
        mCache->removeObject(this);
    // The last release of a block reader calls bodyExchangeEnded on its object, so the readers go
    // while the object's members still exist.
    mBlockReaders.clear();
    ZIF_DestroyEventCoop(mKnownEvent);
    ZIF_DestroyEventCoop(mHeadEvent);
}

void HTTPObject::resolveAddress()
{
    // Cleared first, so that a failed lookup after a redirect leaves no address instead of the
    // previous host's.
    mAddress = nullptr;
    // The host and port of the URI already parsed: the text is not parsed again.
    const char* port = mURI.getPort();
    ZUtils::Ptr<Address> address(CAddress::kCLSID);
    if (address && ZUtils::succeeded(address->resolve(mURI.getHost(), *port ? port : "80", false, nullptr)))
        mAddress = address;
}

bool HTTPObject::begin()
{
    resolveAddress();
    if (!mAddress) {
        // Ending the phase here makes the later getters return at once instead of waiting for an
        // exchange that has no address to go to.
        endHeaderPhase(false);
        return false;
    }
    return true;
}

void HTTPObject::startHeadExchange()
{
    if (mHeadSent || !mAddress)
        return;
    mHeadSent = true;
    mHeaderReader = ZUtils::make<HTTPHeaderReader>(this);
    // An exchange that ends early clears mHeaderReader through notifyListener; this reference
    // keeps the reader alive until begin returns.
    ZUtils::Ptr<HTTPHeaderReader> reader = mHeaderReader;
    reader->begin();
}

// Called for a redirect, so uri() and the following requests use the new location. If its host
// does not resolve, the next getConnection fails on the null address and that ends the exchange.
void HTTPObject::setURI(const ZIO::URI& uri)
{
    mURI = uri;
    resolveAddress();
}

void HTTPObject::endHeaderPhase(bool ok, uint32_t status)
{
    // The first result stands: a body that fails after a good answer does not turn exists() to
    // false.
    if (mKnown)
        return;
    mKnown = true;
    mOk = ok;
    mStatus = status;
    ZIF_SetEventCoop(mKnownEvent);
}

void HTTPObject::waitForHeaders()
{
    double start = ZIF_ZeroBasedTime();
    // Looks again at least every half second, so a GET that goes away without an answer is
    // replaced by the HEAD, and a wait shortened by endAllWaits is noticed.
    while (!mKnown) {
        // A GET under way answers for the headers; without one the HEAD asks.
        if (mBodyExchanges == 0)
            startHeadExchange();
        if (mKnown)
            break;
        ZIF_WaitEventTimedCoop(mKnownEvent, 0.5);
        if (!mKnown && ZIF_ZeroBasedTime() - start > httpWaits().answer) {
            Z_LOG_ERROR("network", "No answer from %s", mURI.getHost());
            endHeaderPhase(false);
            abandonHeadExchange();
        }
    }
}

// Only waits: it sends no HEAD, and true means that the header phase is over, not that it went
// well. With 0 seconds or fewer it reports the present state.
bool HTTPObject::answered(double seconds)
{
    const double start = ZIF_ZeroBasedTime();
    while (!mKnown) {
        const double left = seconds - (ZIF_ZeroBasedTime() - start);
        if (left <= 0.0)
            break;
        ZIF_WaitEventTimedCoop(mKnownEvent, left);
    }
    return mKnown;
}

void HTTPObject::abandonHeadExchange()
{
    ZUtils::Ptr<HTTPHeaderReader> reader = mHeaderReader;
    if (reader)
        reader->abandon();
}

void HTTPObject::mergeHeader(const std::string& name, const std::string& value)
{
    if (strcasecmp(name.c_str(), "Content-Length") == 0) {
        uint64_t length = 0;
        if (!parseLength(value, length))
            return;
        // While the HEAD reader exists, a length of 0 is taken as not told, so that size() does
        // not settle on it.
        if (mHeaderReader && length == 0)
            return;
        const std::string* merged = findHeader("Content-Length");
        uint64_t old = 0;
        // The larger length wins, since a range answer gives only the length of its part: with
        // 20000 merged, a block answer's 8192 is ignored.
        if (merged && parseLength(*merged, old) && length < old)
            return;
        mHeaders[name] = value;
    } else if (strcasecmp(name.c_str(), "Content-Type") == 0) {
        // "text/html; charset=utf-8" is kept as "text/html".
        mHeaders[name] = value.substr(0, value.find(';'));
    } else if (strcasecmp(name.c_str(), "Content-Range") == 0) {
        size_t slash = value.find('/');
        uint64_t full = 0;
        const std::string* merged = findHeader("Content-Length");
        uint64_t old = 0;
        if (!merged || !parseLength(*merged, old))
            old = 0;
        // "bytes 0-8191/20000" raises a merged 8192 to 20000. If this header is merged first, the
        // length rule above ignores the 8192, so the order of the two does not matter. An unknown
        // total, "*", does not parse and changes nothing.
        if (slash != std::string::npos && parseLength(value.substr(slash + 1), full) && full > old)
            mHeaders["Content-Length"] = value.substr(slash + 1);
        mHeaders[name] = value;
    } else {
        mHeaders[name] = value;
    }
}

const std::string* HTTPObject::findHeader(const std::string& name) const
{
    auto found = mHeaders.find(name);
    return found == mHeaders.end() ? nullptr : &found->second;
}

bool HTTPObject::knownSize(uint64_t& size) const
{
    const std::string* length = findHeader("Content-Length");
    return length && parseLength(*length, size);
}

void HTTPObject::waitForHeadAnswer()
{
    startHeadExchange();
    double start = ZIF_ZeroBasedTime();
    // mHeaderReader is cleared when the exchange ends, so this loop is skipped when the HEAD is
    // already over.
    while (mHeaderReader && ZIF_ZeroBasedTime() - start <= httpWaits().answer)
        ZIF_WaitEventTimedCoop(mHeadEvent, 0.5);
    abandonHeadExchange();
}

uint64_t HTTPObject::size()
{
    waitForHeaders();
    uint64_t value = 0;
    // A body answer that ended the header phase first may not have told the size
    // (a gzip-coded one never does): the HEAD answer does.
    if (!knownSize(value) && mOk)
        waitForHeadAnswer();
    return knownSize(value) ? value : 0;
}

const char* HTTPObject::mimeType()
{
    waitForHeaders();
    const std::string* type = findHeader("Content-Type");
    // mText is shared with encoding() and contentLocation(): the pointer returned is good only
    // until the next call of one of the three.
    mText = type ? *type : std::string();
    return mText.c_str();
}

const char* HTTPObject::encoding()
{
    waitForHeaders();
    const std::string* coding = findHeader("Content-Encoding");
    // gzip is reported as no coding, because a whole read already decodes it.
    mText = coding && strcasecmp(coding->c_str(), "gzip") != 0 ? *coding : std::string();
    return mText.c_str();
}

uint64_t HTTPObject::lastModified()
{
    waitForHeaders();
    const std::string* date = findHeader("Last-Modified");
    if (!date)
        return static_cast<uint64_t>(ZIF_CurrentTime());
    return static_cast<uint64_t>(parseHTTPDate(date->c_str()));
}

bool HTTPObject::exists()
{
    waitForHeaders();
    return mOk;
}

uint32_t HTTPObject::status()
{
    waitForHeaders();
    return mStatus;
}

const char* HTTPObject::contentLocation()
{
    waitForHeaders();
    const std::string* location = findHeader("Content-Location");
    mText = location ? *location : std::string();
    return mText.c_str();
}

ZUtils::Result HTTPObject::notifyReady(ZIO::MediaObjectListener* listener)
{
    if (!listener) {
        mListener = nullptr;
        return ZUtils::kSuccess;
    }
    if (mListener)
        return ZUtils::raiseError(kListenerRegistered, "listener already registered", netCategory());
    mListener = listener;
    // The listener hears the end of the HEAD exchange, or at once when the headers are
    // known and none is under way.
    if (!mKnown)
        startHeadExchange();
    // If the HEAD ended inside startHeadExchange, the listener was told there and is no longer
    // set, so this second call tells nobody twice.
    if (mKnown && !mHeaderReader)
        notifyListener();
    return ZUtils::kSuccess;
}

void HTTPObject::notifyListener()
{
    // The listener may drop its reference to the object, which is still used after the call.
    ZUtils::Ptr<HTTPObject> self(this);
    if (mListener) {
        ZIO::MediaObjectListener* listener = mListener;
        // Taken out before the call: a registration is good for one report.
        mListener = nullptr;
        listener->mediaReady(this);
    }
    // A null reader is the sign that the HEAD has ended, so it is cleared before the event wakes
    // waitForHeadAnswer.
    mHeaderReader = nullptr;
    ZIF_SetEventCoop(mHeadEvent);
}

ZUtils::Result HTTPObject::openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream)
{
    *stream = nullptr;
    // Refuses only what is already known to have failed; a whole read does not wait for the
    // headers here, its own GET brings them.
    if (mKnown && !mOk)
        return ZUtils::kFileNotFound;
    if (offset == 0 && length == 0) {
        ZUtils::Ptr<HTTPBodyReader> reader = ZUtils::make<HTTPBodyReader>(this, 0, 0, nullptr);
        reader->begin();
        *stream = reader.detach();
        return ZUtils::kSuccess;
    }
    uint64_t total = size();
    if (!mOk)
        return ZUtils::kFileNotFound;
    if (total == 0)
        return kEmptyResource;
    uint64_t end = length ? offset + length : total;
    // With 20000 bytes, offset 16384 and length 8192 give 24576, cut to 20000. A sum that wraps
    // round falls below offset and is cut as well.
    if (end < offset || end > total)
        end = total;
    ZIO::CCacheReadStream cached;
    if (!cached)
        return ZUtils::kFailure;
    ZUtils::Result result = cached->openRange(this, offset, end);
    if (ZUtils::failed(result))
        return result;
    *stream = cached.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result HTTPObject::readBlock(ZIO::CacheBlock* block)
{
    ZUtils::Ptr<HTTPBodyReader> reader =
        ZUtils::make<HTTPBodyReader>(this, block->getOffset(), block->getCapacity(), block);
    // The list keeps the reader alive until finishBlock removes it, and it is entered before begin
    // because the exchange may finish in there. Failures reach the block through complete(), not
    // through this result.
    mBlockReaders.push_back(reader);
    reader->begin();
    return ZUtils::kSuccess;
}

void HTTPObject::removeBlockReader(HTTPBodyReader* reader)
{
    auto found = std::find_if(mBlockReaders.begin(), mBlockReaders.end(),
                              [&](const ZUtils::Ptr<HTTPBodyReader>& r) { return r.get() == reader; });
    if (found != mBlockReaders.end())
        mBlockReaders.erase(found);
}

HTTPWaits httpWaits()
{
    // With limits of 0, waits already under way end at their next look at the clock.
    if (sWaitsEnded)
        return {0.0, 0.0, 0.0};
    return {sAnswerWait.load(), sStallWait.load(), sSlowWindow.load()};
}

void HTTPProtocol::endAllWaits()
{
    sWaitsEnded = true;
}

void HTTPProtocol::setTimeouts(double answer, double stall, double slowWindow)
{
    // Setting timeouts also allows waits again after endAllWaits. A value of 0 or less leaves that
    // timeout as it was.
    sWaitsEnded = false;
    if (answer > 0)
        sAnswerWait = answer;
    if (stall > 0)
        sStallWait = stall;
    if (slowWindow > 0)
        sSlowWindow = slowWindow;
}

ZUtils::Result HTTPProtocol::open(const char* uri, ZIO::MediaObject** object)
{
    ZUtils::Ptr<HTTPObject> made = ZUtils::make<HTTPObject>(ZIO::URI(uri ? uri : ""));
    *object = nullptr;
    if (!made)
        return ZUtils::kFailure;
    bool resolved = made->begin();
    *object = made.detach();
    // On an unresolved address the caller still gets the object, with its header phase ended in
    // failure, next to kInvalidData.
    return resolved ? ZUtils::kSuccess : ZUtils::kInvalidData;
}

} // namespace ZNet
