// ZIO::URIManagerImpl: the URI manager singleton (scheme handlers, aliases, the root
// folder, media handlers and MIME types), with discovery among the installed classes.
//
// What is where:
//   helpers              walking the installed classes of an interface, class ids,
//                        lower-casing
//   Handler table        register, unregister, look up, list and discover scheme handlers
//   Aliases              add, look up and remove scheme aliases
//   Resolving            resolve a URI to a media object
//   Root, local data     the root folder, the local data folder, finding the root from
//                        the program's path
//   Media handlers       create, discover and list the handlers of media types
//   MIME types           discovery, the type and encoding of a path, extensions of a type
#include "URIManagerImpl.h"

#include <ctype.h>
#include <string.h>
#include <unistd.h>

#include <vector>

#include "AliasProtocol.h"
#include "IOLog.h"
#include "zio/URI.h"
#include "zutils/Allocator.h"
#include "zutils/CollectObjects.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstalledClasses.h"
#include "zutils/LogSite.h"

namespace ZIO {

namespace {

constexpr const char* kDefaultMimeType = "application/octet-stream";
constexpr const char* kGzipEncoding = "gzip";

// Lower-cases the ASCII letters of a text.
ZUtils::String lowerCase(const char* text)
{
    ZUtils::String source(text);
    ZUtils::String lowered;
    for (ZUtils::StringIterator it = source.begin(); it.valid(); ++it) {
        uint32_t codepoint = *it;
        // tolower is defined only for unsigned char values and EOF, so code points from 0x80 up
        // are passed through unchanged.
        lowered += codepoint < 0x80 ? static_cast<uint32_t>(tolower(static_cast<int>(codepoint))) : codepoint;
    }
    return lowered;
}

} // namespace

// --- Handler table ------------------------------------------------------------------

ZUtils::Result URIManagerImpl::registerHandler(const char* scheme, URIHandler* handler)
{
    // The first registration of a scheme wins; a second one is refused instead of replacing it.
    // Discovery relies on this, since it offers the same classes again on later runs.
    for (const HandlerEntry& entry : mHandlers)
        if (entry.scheme == scheme)
            return ZUtils::kFailure;
    HandlerEntry entry;
    entry.scheme = scheme;
    entry.handler = handler;
    if (mHandlers.add(entry) == ZUtils::VectorBase::kNoIndex)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    return ZUtils::kSuccess;
}

// The entry is found by the handler's pointer alone and the scheme is ignored. A handler
// registered under two schemes loses only its earlier entry per call.
ZUtils::Result URIManagerImpl::unregisterHandler(const char*, URIHandler* handler)
{
    for (uint32_t i = 0; i < mHandlers.count(); ++i) {
        if (mHandlers[i].handler.get() == handler) {
            // The entry's reference goes last, after the table no longer shows it.
            ZUtils::Ptr<URIHandler> held = mHandlers[i].handler;
            mHandlers.removeAtOrdered(i);
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kFailure;
}

// Ignores case and searches from the newest entry back. The pointer returned is borrowed: no
// reference is added for the caller, so whoever uses it across a call that may change the table
// must hold one, as resolve does.
URIHandler* URIManagerImpl::getHandler(const char* scheme)
{
    ZUtils::String wanted(scheme);
    for (uint32_t i = mHandlers.count(); i-- > 0;)
        if (mHandlers[i].scheme.icompare(wanted) == 0)
            return mHandlers[i].handler.get();
    return nullptr;
}

ZUtils::Result URIManagerImpl::getHandlers(ZUtils::UnknownCollector** handlers)
{
    *handlers = nullptr;
    // Without a wanted scheme the walk covers all installed classes, so the list holds discovered
    // handlers as well as those registered by hand.
    discoverHandlers(nullptr);
    auto handlerOf = [](const HandlerEntry& entry) -> ZUtils::Unknown* { return entry.handler.get(); };
    if (ZUtils::failed(ZUtils::collectObjects(mHandlers, handlerOf, handlers)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

// In the callback, true means go on to the next class and false ends the walk. A class that cannot
// be created or names no scheme is skipped, so one bad class does not hide the rest.
void URIManagerImpl::discoverHandlers(const char* wantedScheme)
{
    ZUtils::CFactoryManager factories;
    ZUtils::forEachInstalledFactory(factories.get(), URIHandler::kIID, [&](ZUtils::ClassFactoryExt* factory) {
        ZUtils::UUID clsid;
        if (ZUtils::failed(factory->getCLSID(clsid)))
            return true;
        ZUtils::Ptr<URIHandler> handler;
        if (ZUtils::failed(factories->createInstance(clsid, nullptr, URIHandler::kIID, handler.putVoid())) || !handler)
            return true;
        const char* scheme = handler->scheme();
        if (!scheme)
            return true;
        // The result is dropped on purpose of the walk: when the scheme is taken, the table keeps
        // its entry and this new instance goes with the local reference.
        registerHandler(scheme, handler.get());
        // The comparison is exact while getHandler ignores case. Asked for "std", the walk ends at
        // the class that returns "std"; asked for "STD", it visits every class, and the look-up
        // afterwards still finds the handler.
        return !(wantedScheme && strcmp(wantedScheme, scheme) == 0);
    });
}

// --- Aliases ------------------------------------------------------------------------

ZUtils::Result URIManagerImpl::addAlias(const char* scheme, const char* target)
{
    AliasProtocolImpl* alias = new (ZUtils::CAllocator::theAllocator()) AliasProtocolImpl();
    if (!alias)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    // A scheme that has a handler already keeps it; the refused alias goes again.
    alias->init(this, scheme, target);
    // Gives up the reference from creation; a table entry's own reference is what keeps an
    // accepted alias alive. Success is returned even for a refused alias, so a caller who needs to
    // know must ask getAlias.
    alias->release();
    return ZUtils::kSuccess;
}

// Aliases have no table of their own: they are handlers that also answer to the AliasProtocol
// interface. An ordinary handler under the scheme therefore gives null, just like an unknown
// scheme.
const char* URIManagerImpl::getAlias(const char* scheme)
{
    URIHandler* handler = getHandler(scheme);
    ZUtils::Ptr<AliasProtocol> alias;
    if (!handler || ZUtils::failed(alias.query(handler)))
        return nullptr;
    return alias->target();
}

ZUtils::Result URIManagerImpl::removeAlias(const char* scheme, const char* target)
{
    URIHandler* handler = getHandler(scheme);
    ZUtils::Ptr<AliasProtocol> alias;
    if (!handler || ZUtils::failed(alias.query(handler)))
        return ZUtils::kFailure;
    // The caller must name the present target exactly, so an alias that points elsewhere is not
    // removed by mistake. A null target matches nothing.
    if (!target || strcmp(alias->target(), target) != 0)
        return ZUtils::kFailure;
    return unregisterHandler(scheme, handler);
}

// --- Resolving ----------------------------------------------------------------------

ZUtils::Result URIManagerImpl::resolve(const char* uri, MediaObject** object)
{
    *object = nullptr;
    URI parsed(uri);
    URIHandler* handler = getHandler(parsed.getScheme());
    // Installed classes are walked only when the table has no handler for the scheme. An unknown
    // scheme repeats the walk on each call, because a miss is not remembered.
    if (!handler) {
        discoverHandlers(parsed.getScheme());
        handler = getHandler(parsed.getScheme());
    }
    if (!handler)
        return ZUtils::kFailure;
    // Keeps the handler alive through open, even if the table drops its entry during the call. The
    // handler receives the whole URI, scheme included.
    ZUtils::Ptr<URIHandler> held(handler);
    return handler->open(uri, object);
}

// --- Root and local data ------------------------------------------------------------

ZUtils::Result URIManagerImpl::setRoot(const char* path)
{
    ZUtils::Ptr<RootProtocol> root;
    ZUtils::Result result = root.create(RootProtocol::kCLSID);
    if (ZUtils::failed(result))
        return result;
    return root->setRoot(path);
}

const char* URIManagerImpl::getRoot()
{
    // The root scheme is a singleton: its factory keeps it, and its target, alive.
    ZUtils::Ptr<RootProtocol> root;
    if (ZUtils::failed(root.create(RootProtocol::kCLSID)))
        return nullptr;
    return root->target();
}

ZUtils::Result URIManagerImpl::setLocalDataFolder(const char* folder)
{
    ZUtils::Ptr<LocalDataProtocol> localData;
    ZUtils::Result result = localData.create(LocalDataProtocol::kCLSID);
    if (ZUtils::failed(result))
        return result;
    return localData->setFolder(folder);
}

void URIManagerImpl::findRoot(bool enable)
{
    if (!enable)
        return;
    char program[4096];
    // readlink does not terminate the text, so one byte of the buffer is kept back for the zero
    // written below.
    ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0)
        return;
    program[length] = 0;
    setRoot(rootFromProgramPath(program).utf8());
}

ZUtils::String URIManagerImpl::rootFromProgramPath(const char* programPath)
{
    ZUtils::String text(programPath);
    text.substitute("\\", "/");
    text.substitute("\"", "");

    ZUtils::String drive;
    // The drive is set aside so that the climb sees only the path. "C:\app\bin\x.exe" becomes "C:"
    // and "/app/bin/x.exe", which climbs to "/app", and the two join again as "C:/app".
    if (text[1] == ':') {
        drive = text(0, 2);
        text = text(2);
    }

    // Fold "." and ".." segments; ".." segments that cannot be folded add levels.
    bool leadingSlash = text.startsWith("/");
    ZUtils::Vector<ZUtils::String> segments;
    ZUtils::StringIterator it = text.begin();
    ZUtils::String segment;
    while (it.nextToken('/', segment))
        if (!segment.empty())
            segments.add(segment);

    // Works as a stack: a name is pushed, and ".." takes the name before it off again.
    // "/opt/app/lib/../bin/app" drops "lib" and leaves "/opt/app/bin/app".
    ZUtils::Vector<ZUtils::String> kept;
    uint32_t extraLevels = 0;
    bool changed = false;
    for (uint32_t i = 0; i < segments.count(); ++i) {
        const ZUtils::String& current = segments[i];
        if (current == ".") {
            changed = true;
        } else if (current == "..") {
            if (kept.count() > 0 && kept[kept.count() - 1] != "..") {
                kept.removeAt(kept.count() - 1);
                changed = true;
            } else if (i + 1 < segments.count() && segments[i + 1] != "..") {
                ++i;
                changed = true;
            } else {
                kept.add(current);
                ++extraLevels;
            }
        } else {
            kept.add(current);
        }
    }
    // The text is rebuilt only when a segment was folded. Splitting lost the leading slash, so it
    // is put back first; separators go between names only, because a trailing slash would cost the
    // climb a level.
    if (changed) {
        text = leadingSlash ? "/" : "";
        for (uint32_t i = 0; i < kept.count(); ++i) {
            if (i > 0)
                text += "/";
            text += kept[i];
        }
    }

    // Climb from the program file to the folder two levels above it. Once only a
    // name is left, climbing past it gives "." and each level beyond that "..".
    uint32_t remaining = 2 + extraLevels;
    while (remaining > 0) {
        ZUtils::StringIterator slash = text.findReverse('/');
        if (!slash.valid())
            break;
        // Truncating at the first character would leave an empty text, so the root is kept as "/".
        // "/bin/app" becomes "/bin" and then stops here, and the cleared count keeps the relative
        // case below from running.
        if (slash == text.begin()) {
            text = "/"; // the top of the file system
            remaining = 0;
            break;
        }
        text.truncate(slash);
        --remaining;
    }
    // Levels are left over only for a relative path that ran out of slashes. "bin/app" is cut to
    // "bin" with one level left and gives "."; plain "app" has two left and gives "..".
    if (remaining > 0) {
        text = ".";
        for (uint32_t level = 1; level < remaining; ++level)
            text = level == 1 ? ZUtils::String("..") : ZUtils::String("../") + text;
    }
    return drive + text;
}

// --- Media handlers -----------------------------------------------------------------

ZUtils::Result URIManagerImpl::createMediaHandler(MediaObject* object, const ZUtils::UUID& handlerInterface,
                                                  void** handler)
{
    *handler = nullptr;
    if (!object)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, ioCategory());
    ZUtils::Result result = createKnownMediaHandler(object, handlerInterface, handler);
    if (ZUtils::succeeded(result))
        return result;
    // Any failure of the first try leads here, not just kNoMediaHandler. The caller gets the
    // result of the second try, which may create the same class again if the table already had a
    // match.
    discoverMediaHandlers(object->mimeType(), handlerInterface);
    return createKnownMediaHandler(object, handlerInterface, handler);
}

ZUtils::Result URIManagerImpl::createKnownMediaHandler(MediaObject* object, const ZUtils::UUID& handlerInterface,
                                                       void** handler)
{
    const char* mimeType = object->mimeType();
    ZUtils::UUID classId{};
    bool found = false;
    {
        // The class id is copied out so that the lock can go before the factory runs. With several
        // classes for one type and interface, the entry added first is used.
        std::lock_guard guard(mMediaHandlersLock);
        for (const MediaHandlerEntry& entry : mMediaHandlers) {
            if (entry.mimeType == mimeType && entry.interfaceId == handlerInterface) {
                classId = entry.classId;
                found = true;
                break;
            }
        }
    }
    if (!found)
        return kNoMediaHandler;

    // A raw pointer holding the one reference meant for the caller. Each failure after creation
    // has to release it by hand, while the reference that mediaHandler takes for itself goes at
    // the end of its scope.
    void* created = nullptr;
    ZUtils::Result result = ZUtils::PtrBase::createInstance(classId, nullptr, handlerInterface, &created);
    if (ZUtils::failed(result))
        return result;
    // Every interface pointer is also the object's Unknown pointer.
    ZUtils::Unknown* instance = static_cast<ZUtils::Unknown*>(created);
    ZUtils::Ptr<MediaHandler> mediaHandler;
    result = mediaHandler.query(instance);
    if (ZUtils::failed(result)) {
        char classText[ZUtils::UUID::kTextLength + 1];
        classId.encode(classText);
        Z_LOG_ERROR("io", "Handler %s does not support the MediaHandler interface", classText);
        instance->release();
        return result;
    }
    // The handler is handed out only once it has accepted its media object; until then the
    // caller's pointer stays null.
    result = mediaHandler->setMediaObject(object);
    if (ZUtils::failed(result)) {
        instance->release();
        return result;
    }
    *handler = created;
    return result;
}

void URIManagerImpl::discoverMediaHandlers(const char* wantedMimeType, const ZUtils::UUID& handlerInterface)
{
    ZUtils::CFactoryManager factories;
    ZUtils::forEachInstalledFactory(
        factories.get(), MediaHandlerRegistrar::kIID, [&](ZUtils::ClassFactoryExt* factory) {
            ZUtils::UUID clsid;
            if (ZUtils::failed(factory->getCLSID(clsid)))
                return true;
            ZUtils::Ptr<MediaHandlerRegistrar> registrar;
            if (ZUtils::failed(
                    factories->createInstance(clsid, nullptr, MediaHandlerRegistrar::kIID, registrar.putVoid())) ||
                !registrar)
                return true;
            // Two parallel lists: the class id at a position belongs to the MIME type at the same
            // position.
            ZUtils::Ptr<ZUtils::UUIDCollector> classIds;
            ZUtils::Ptr<ZUtils::StringCollector> mimeTypes;
            if (ZUtils::failed(registrar->getMediaHandlers(handlerInterface, classIds.put(), mimeTypes.put())) ||
                !classIds || !mimeTypes)
                return true;

            bool listsWanted = false;
            ZUtils::forEachPair(
                classIds.get(), mimeTypes.get(), [&](const ZUtils::UUID& classId, const char* mimeType) {
                    // Taken anew for each pair, so the calls to the factory and the registrar
                    // above run without the lock.
                    std::lock_guard guard(mMediaHandlersLock);
                    bool known = false;
                    // All three fields must agree for a pair to count as known. Another class for
                    // the same type and interface is thus added behind the first, while a repeated
                    // walk adds nothing twice.
                    for (const MediaHandlerEntry& entry : mMediaHandlers)
                        known = known || (entry.mimeType == mimeType && entry.interfaceId == handlerInterface &&
                                          entry.classId == classId);
                    if (!known) {
                        MediaHandlerEntry entry;
                        entry.mimeType = mimeType;
                        entry.interfaceId = handlerInterface;
                        entry.classId = classId;
                        mMediaHandlers.add(entry);
                    }
                    // Set for known pairs too, since it tells whether this registrar serves the
                    // type, not whether the table grew. The walk ends only after all of the
                    // registrar's pairs are merged.
                    listsWanted = listsWanted || (wantedMimeType && strcmp(wantedMimeType, mimeType) == 0);
                });
            return !listsWanted;
        });
}

ZUtils::Result URIManagerImpl::getMediaTypes(const ZUtils::UUID& handlerInterface, ZUtils::StringCollector** extensions,
                                             ZUtils::StringCollector** mimeTypes)
{
    *extensions = nullptr;
    *mimeTypes = nullptr;
    discoverMediaHandlers(nullptr, handlerInterface);
    ZUtils::CStringCollector extensionList;
    ZUtils::CStringCollector mimeTypeList;
    if (!extensionList || !mimeTypeList)
        return ZUtils::kFailure;

    // The handlers' MIME types, copied out of the table: getExtensions may discover
    // MIME types, and another thread may grow the table meanwhile.
    std::vector<ZUtils::String> handled;
    {
        std::lock_guard guard(mMediaHandlersLock);
        for (const MediaHandlerEntry& entry : mMediaHandlers)
            if (entry.interfaceId == handlerInterface)
                handled.push_back(entry.mimeType);
    }
    const bool any = !handled.empty();
    // Both output lists grow together, so equal positions belong together: a type with extensions
    // "jpg" and "jpeg" fills two positions, both with that type. A type that two classes handle is
    // in the copied list twice, and its extensions are repeated.
    for (const ZUtils::String& mimeType : handled) {
        const char* mimeText = mimeType.utf8();
        ZUtils::Ptr<ZUtils::StringCollector> known;
        bool hasExtension = false;
        if (ZUtils::succeeded(getExtensions(mimeText, known.put())) && known) {
            ZUtils::forEachItem(known.get(), [&](const char* extension) {
                extensionList->add(1, &extension);
                mimeTypeList->add(1, &mimeText);
                hasExtension = true;
            });
        }
        // getExtensions succeeds with an empty list for a type without extensions, so its result
        // alone does not tell. Such a type still gets one position, with an empty extension, or it
        // would be missing from the answer.
        if (!hasExtension) {
            const char* none = "";
            extensionList->add(1, &none);
            mimeTypeList->add(1, &mimeText);
        }
    }
    // Failure means that no handler is known for the interface. The outputs are still null then,
    // and the local collectors release the lists.
    if (!any)
        return ZUtils::kFailure;
    *extensions = extensionList.detach();
    *mimeTypes = mimeTypeList.detach();
    return ZUtils::kSuccess;
}

// --- MIME types ---------------------------------------------------------------------

void URIManagerImpl::discoverMimeTypes(const char* wantedExtension)
{
    ZUtils::CFactoryManager factories;
    ZUtils::forEachInstalledFactory(factories.get(), FileMimeProvider::kIID, [&](ZUtils::ClassFactoryExt* factory) {
        ZUtils::Ptr<FileMimeProvider> provider;
        if (ZUtils::failed(factory->createInstance(nullptr, FileMimeProvider::kIID, provider.putVoid())) || !provider)
            return true;
        ZUtils::Ptr<ZUtils::StringCollector> extensions;
        ZUtils::Ptr<ZUtils::StringCollector> mimeTypes;
        if (ZUtils::failed(provider->getFileMimeTypes(extensions.put(), mimeTypes.put())) || !extensions || !mimeTypes)
            return true;

        bool listsWanted = false;
        ZUtils::forEachPair(extensions.get(), mimeTypes.get(), [&](const char* extension, const char* mimeType) {
            // A text handed out before stays valid: an unchanged entry is not rewritten.
            const ZUtils::String* known = mExtensions.find(extension);
            if (!known || *known != mimeType)
                mExtensions.set(extension, mimeType);
            // getMimeType asks in lower case and without the dot, so a provider has to list "png",
            // not ".PNG", for its entry to be found.
            listsWanted = listsWanted || (wantedExtension && strcmp(wantedExtension, extension) == 0);
        });
        return !listsWanted;
    });
}

ZUtils::Result URIManagerImpl::getMimeType(const char* path, const char** mimeType, const char** encoding)
{
    *mimeType = kDefaultMimeType;
    *encoding = "";
    // Works on a lower-case copy: "Data.TAR.GZ" becomes "data.tar.gz", reports gzip, loses the
    // three characters of ".gz" and is looked up as "tar". The encoding stands even on failure:
    // "notes.gz" has no second dot, so it returns kFailure with gzip and the default type.
    ZUtils::String lowered = lowerCase(path);
    if (lowered.endsWith(".gz")) {
        *encoding = kGzipEncoding;
        lowered.truncate(lowered.size() - 3);
    }
    ZUtils::StringIterator dot = lowered.findReverse('.');
    if (!dot.valid())
        return ZUtils::kFailure;
    ZUtils::String extension = lowered(dot + 1);

    // Covers the look-up, the discovery and the second look-up, so no other thread changes the map
    // between them. The type returned points into the map entry; it is not the caller's to free.
    std::lock_guard<std::recursive_mutex> guard(mMimeTypesLock);
    const ZUtils::String* mapped = mExtensions.find(extension);
    if (!mapped) {
        discoverMimeTypes(extension.utf8());
        mapped = mExtensions.find(extension);
    }
    if (!mapped)
        return ZUtils::kFailure;
    *mimeType = mapped->utf8();
    return ZUtils::kSuccess;
}

ZUtils::Result URIManagerImpl::getExtensions(const char* mimeType, ZUtils::StringCollector** extensions)
{
    *extensions = nullptr;
    ZUtils::CStringCollector list;
    if (!list)
        return ZUtils::kFailure;
    // The map is keyed by extension, so finding the extensions of a type means comparing every
    // value. The result tells whether anything matched.
    auto collect = [&] {
        bool any = false;
        for (const auto& node : mExtensions) {
            if (node.value == mimeType) {
                const char* extension = node.key.utf8();
                list->add(1, &extension);
                any = true;
            }
        }
        return any;
    };
    std::lock_guard<std::recursive_mutex> guard(mMimeTypesLock);
    // Discovery runs only when no extension of the type is known; otherwise the list shows what
    // has been merged so far. The first pass added nothing in that case, so the second cannot
    // produce duplicates.
    if (!collect()) {
        discoverMimeTypes(nullptr);
        collect();
    }
    *extensions = list.detach();
    return ZUtils::kSuccess;
}

} // namespace ZIO
