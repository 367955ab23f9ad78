/*
 * Finds media objects by trying a URI as given and then against an ordered list of folders.
 * Folders are stored with a closing slash, so that relative resolution appends to them and removal
 * can compare like with like. List order is search priority: an earlier folder hides later ones
 * holding the same name.
 */
#include "SearchPathImpl.h"

#include <string.h>

#include "IOLog.h"
#include "zio/URI.h"

namespace ZIO {

ZUtils::String SearchPathHandlerImpl::asFolder(const char* folder)
{
    ZUtils::String text(folder);
    if (!text.endsWith(ZUtils::String("/")))
        text += "/";
    return text;
}

ZUtils::Result SearchPathHandlerImpl::addPath(const char* folder)
{
    if (mPaths.add(asFolder(folder)) == ZUtils::VectorBase::kNoIndex)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    return ZUtils::kSuccess;
}

ZUtils::Result SearchPathHandlerImpl::insertPath(uint32_t index, const char* folder)
{
    // An index past the end appends: with two folders, index 9 becomes 2.
    if (index > mPaths.count())
        index = mPaths.count();
    if (!mPaths.insert(asFolder(folder), index))
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    return ZUtils::kSuccess;
}

ZUtils::Result SearchPathHandlerImpl::removePath(const char* folder)
{
    // Given the same form as the stored entries, so "data" removes "data/". Only the first match
    // goes, and the others keep their order.
    ZUtils::String text = asFolder(folder);
    for (uint32_t i = 0; i < mPaths.count(); ++i) {
        if (mPaths[i] == text) {
            mPaths.removeAtOrdered(i);
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kFailure;
}

ZUtils::Ptr<MediaObject> SearchPathHandlerImpl::tryExisting(URIManager* manager, const char* uri)
{
    ZUtils::Ptr<MediaObject> object;
    if (ZUtils::failed(manager->resolve(uri, object.put())) || !object || !object->exists())
        return nullptr;
    return object;
}

ZUtils::Result SearchPathHandlerImpl::open(const char* uri, MediaObject** object)
{
    *object = nullptr;
    CURIManager manager;
    if (!manager)
        return ZUtils::lastError();
    ZUtils::Ptr<MediaObject> answer;
    // The result is not tested, because a failure here still leaves the folders to try. An object
    // that doesn't exist is kept as the fallback answer.
    manager->resolve(uri, answer.put());
    bool found = answer && answer->exists();

    URI parsed(uri);
    if (!found && parsed.getPath()[0]) {
        for (const ZUtils::String& folder : mPaths) {
            URI candidate(URI(folder.utf8()), parsed.getPath());
            // This text was already tried above, so asking again would give nothing new.
            if (strcmp(candidate.getText(), uri) == 0)
                continue;
            if (ZUtils::Ptr<MediaObject> existing = tryExisting(manager.get(), candidate.getText())) {
                answer = existing;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        ZUtils::String name(parsed.getFileName());
        name += parsed.getExtension();
        // If the name equals the whole path, the loop above has already tried it in each folder,
        // so a second pass would repeat the same lookups.
        if (!name.empty() && name != parsed.getPath()) {
            for (const ZUtils::String& folder : mPaths) {
                URI candidate(URI(folder.utf8()), name.utf8());
                if (ZUtils::Ptr<MediaObject> existing = tryExisting(manager.get(), candidate.getText())) {
                    answer = existing;
                    found = true;
                    break;
                }
            }
        }
    }
    if (!found && !mBase.empty()) {
        // With the base "media" and the URI "a/pic.png" this asks for "media/a/pic.png".
        ZUtils::String based(mBase);
        based += "/";
        based += uri;
        manager->resolve(based.utf8(), answer.put());
    }
    if (!answer)
        return ZUtils::kFileNotFound;
    *object = answer.detach();
    return ZUtils::kSuccess;
}

} // namespace ZIO
