// Alias schemes and the media object of an alias URI.
//
// An alias scheme opens "scheme:rest" as the URI made of its target text followed by
// "rest", through the URI manager, and hands out a thin wrapper that answers with
// the alias URI and forwards everything else to the target's object.
#pragma once

#include "zio/AliasProtocol.h"
#include "zio/MediaObjectView.h"
#include "zio/URIManager.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZIO {

// Opens `uri` (a URI of the scheme) as `target` followed by the URI after the
// scheme's prefix "scheme:", and wraps the result in an AliasObject.
ZUtils::Result openAlias(const ZUtils::String& scheme, const ZUtils::String& target, const char* uri,
                         MediaObject** object);

// The shared part of the alias schemes, for an interface derived from AliasProtocol.
template <class Interface>
class AliasProtocolBase : public ZUtils::Implement<Interface> {
public:
    const char* scheme() override { return mScheme.utf8(); }
    const char* description() override { return "An alias for a URI"; }
    const char* target() override { return mTarget.utf8(); }

    ZUtils::Result init(URIManager* manager, const char* scheme, const char* target) override
    {
        mScheme = scheme;
        mTarget = target;
        return manager->registerHandler(scheme, this);
    }

    ZUtils::Result open(const char* uri, MediaObject** object) override
    {
        return openAlias(mScheme, mTarget, uri, object);
    }

protected:
    ZUtils::String mScheme;
    ZUtils::String mTarget;
};

// A plain alias, made by the URI manager's addAlias.
class AliasProtocolImpl : public AliasProtocolBase<AliasProtocol> {};

// The media object handed out for an alias URI.
class AliasObject : public MediaObjectViewOf<MediaObjectListener> {
public:
    AliasObject(const char* aliasUri, MediaObject* target);

    // The alias URI by which it was opened.
    const char* uri() override { return mUri.utf8(); }
    // One client listener at a time; it is told with this object in place of the
    // target's.
    ZUtils::Result notifyReady(MediaObjectListener* listener) override;

    void mediaReady(MediaObject* object) override;

private:
    ZUtils::String mUri;
    MediaObjectListener* mListener = nullptr;
};

} // namespace ZIO
