/*
 * Accepts connections on the ports of its entries and opens resources through the entries'
 * handlers. listen() records an entry and binds its port if needed, readDone() accepts what is
 * waiting and starts a session by the entry's scheme, and openResource() maps a URI to a handler.
 * A poll callback drives the idle check of the known sessions.
 */
#include "ServerImpl.h"

#include <algorithm>

#include "NetLog.h"
#include "Session.h"
#include "http/HTTPSession.h"
#include "rtsp/RTSPServer.h"
#include "zio/URI.h"
#include "zsys23.h"

namespace ZNet {

namespace {

// While null, now() uses the platform time; a function set here replaces it for every ServerImpl.
double (*sClock)() = nullptr;

} // namespace

ServerImpl::ServerImpl()
{
    ZIF_AddPollCallback(&ServerImpl::pollCallback, this);
}

// The poll callback and the listening streams hold plain pointers to this object, so they are
// cleared first. The last loop walks mSessions itself, so serverGone() must not call forget() on
// this server.
ServerImpl::~ServerImpl()
{
    ZIF_RemovePollCallback(&ServerImpl::pollCallback, this);
    for (Listener& listener : mListeners)
        listener.stream->setReadListener(nullptr);
    for (Session* session : mSessions)
        session->serverGone();
}

double ServerImpl::now()
{
    return sClock ? sClock() : ZIF_ZeroBasedTime();
}

void ServerImpl::setClock(double (*clock)())
{
    sClock = clock;
}

int ServerImpl::pollCallback(void* context)
{
    static_cast<ServerImpl*>(context)->checkIdle();
    return 0;
}

void ServerImpl::checkIdle()
{
    // Polls may come often, but the sessions are visited at most once per kIdleCheckPeriod. The
    // loop below uses a copy because a session may call forget() during its check and change
    // mSessions.
    double time = now();
    if (mSessions.empty() || time < mNextIdleCheck)
        return;
    mNextIdleCheck = time + kIdleCheckPeriod;
    // A session that ends stays known until its deferred release.
    std::vector<Session*> sessions = mSessions;
    for (Session* session : sessions)
        session->checkIdle(time);
}

void ServerImpl::forget(Session* session)
{
    mSessions.erase(std::remove(mSessions.begin(), mSessions.end(), session), mSessions.end());
}

std::string ServerImpl::originOf(const std::string& uri)
{
    size_t scheme = uri.find("://");
    if (scheme == std::string::npos)
        return std::string();
    size_t slash = uri.find('/', scheme + 3);
    return uri.substr(0, slash);
}

bool ServerImpl::underMount(const std::string& uri, const std::string& mount)
{
    if (mount.empty() || uri.compare(0, mount.size(), mount) != 0)
        return false;
    return uri.size() == mount.size() || mount.back() == '/' || uri[mount.size()] == '/' || uri[mount.size()] == '?';
}

void ServerImpl::listen(const char* uri, ZUtils::Unknown* handler)
{
    Entry entry;
    ZIO::URI parsed(uri ? uri : "");
    entry.text = uri ? uri : "";
    entry.scheme = parsed.getScheme();
    entry.origin = originOf(entry.text);
    if (handler)
        entry.handler.query(handler);
    CAddress address;
    // An entry whose address does not resolve is still kept, so openResource() can serve it
    // without a listener.
    if (!address || ZUtils::failed(address->resolveURI(entry.text.c_str(), nullptr))) {
        mEntries.push_back(std::move(entry));
        return;
    }
    entry.port = address->getPort();
    mEntries.push_back(std::move(entry));
    // One listener serves all entries of a port; binding it again for the second entry is not
    // needed.
    for (const Listener& listener : mListeners)
        if (listener.port == mEntries.back().port)
            return;
    CSocket socket;
    if (!socket)
        return;
    socket->setLocalAddress(address.get());
    // Both settings must be made before bind(), which uses them.
    socket->setReuseAddress(true);
    if (ZUtils::failed(socket->bind()))
        return;
    Listener listener;
    listener.socket = socket;
    listener.stream.query(socket.get());
    ZUtils::Ptr<Address> bound;
    socket->getLocalAddress(bound.put());
    listener.port = bound ? bound->getPort() : mEntries.back().port;
    if (!listener.stream || ZUtils::failed(listener.stream->setReadListener(this)))
        return;
    mListeners.push_back(std::move(listener));
}

void ServerImpl::readDone(ZIO::ReadStream* stream)
{
    ZUtils::Ptr<ServerImpl> self(this);
    for (const Listener& listener : mListeners) {
        if (listener.stream.get() != stream)
            continue;
        // The first entry on the listening port decides the kind of session.
        const Entry* first = nullptr;
        for (const Entry& entry : mEntries)
            if (!first && entry.port == listener.port)
                first = &entry;
        if (!first)
            return;
        // Copies, so the accept loop does not depend on mEntries and mListeners staying unchanged
        // while sessions start.
        std::string scheme = first->scheme;
        std::string origin = first->origin;
        ZUtils::Ptr<Socket> socket = listener.socket;
        // Every connection waiting in the backlog, until accepting would block.
        for (;;) {
            ZUtils::Ptr<Socket> connection;
            ZUtils::Result result = socket->accept(connection.put());
            if (result != ZUtils::kSuccess || !connection)
                return;
            if (scheme == "http")
                HTTPSession::start(this, connection.get(), origin);
            else if (scheme == "rtsp")
                RTSPServer::start(this, connection.get(), origin);
            // Any other scheme: the connection closes when its last reference goes.
        }
    }
}

ZUtils::Result ServerImpl::openResource(const std::string& uri, ZIO::MediaObject** object)
{
    *object = nullptr;
    const Entry* best = nullptr;
    for (const Entry& entry : mEntries)
        if (underMount(uri, entry.text) && (!best || entry.text.size() > best->text.size()))
            best = &entry;
    // A best match without a handler fails here; a shorter mount that has one is not tried.
    if (!best || !best->handler)
        return ZUtils::kInvalidData;
    return best->handler->open(uri.c_str(), object);
}

} // namespace ZNet
