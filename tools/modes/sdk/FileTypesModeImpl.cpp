// The file-types report: every interface that a media-handler class lists, once, in
// the order first seen, with the MIME types and extensions registered for it.
#include "FileTypesModeImpl.h"

#include <stdio.h>

#include <string>
#include <vector>

#include "zio/Media.h"
#include "zio/SearchPath.h"
#include "zio/URIManager.h"
#include "zreflection/Reflection.h"
#include "zreflection/ReflectionManager.h"
#include "zstore/DatabaseManager.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstalledClasses.h"
#include "zutils/Logger.h"

namespace ZScene {

namespace {

// Where the kit keeps its programs and "zsdk.z2": the Windows layout, then the Linux
// build's (programs, plug-ins and data in bin/).
constexpr const char* kKitProgramFolders[] = {"zsdk:/win32/bin", "zsdk:/bin"};

// The engine kit's reflection data: the database "zsdk.z2" on the application's search
// path, held open while its reflection object "zsdk" is used. Both stay null when
// either is missing.
struct KitReflection {
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZReflection::Reflection> reflection;
};

KitReflection kitReflection(ZShell::Application* application)
{
    KitReflection kit;
    ZUtils::Ptr<ZIO::SearchPathHandler> search;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZStore::CDatabaseManager databases;
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    if (!databases || ZUtils::failed(application->getSearchPath(search.put())) || !search)
        return kit;
    for (const char* folder : kKitProgramFolders)
        search->addPath(folder);
    if (ZUtils::failed(search->open("zsdk.z2", media.put())) || !media || !media->exists() ||
        ZUtils::failed(ZStore::openDatabase(media.get(), ZStore::Transient, nullptr, kit.database.put())) ||
        !kit.database)
        return kit;
    kit.reflection = ZStore::findNamedObject<ZReflection::Reflection>("zsdk");
    return kit;
}

// The interfaces that the media-handler classes list, each once, in first-seen order.
ZUtils::Result handlerInterfaces(std::vector<ZUtils::UUID>& out)
{
    ZUtils::CFactoryManager manager;
    const bool listed =
        ZUtils::forEachInstalledFactory(manager.get(), ZIO::MediaHandler::kIID, [&](ZUtils::ClassFactoryExt* factory) {
            for (uint32_t index = 0; index < factory->interfaceCount(); ++index) {
                ZUtils::UUID id{};
                if (ZUtils::failed(factory->getInterface(index, id)))
                    continue;
                bool known = false;
                for (const ZUtils::UUID& seen : out)
                    known = known || seen == id;
                if (!known)
                    out.push_back(id);
            }
        });
    return listed ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace

ZUtils::Result FileTypesModeImpl::run(ZShell::Application* application)
{
    if (!application)
        return ZUtils::kFailure;
    const KitReflection kit = kitReflection(application);
    std::vector<ZUtils::UUID> interfaces;
    ZUtils::Result result = handlerInterfaces(interfaces);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZUtils::Logger> output;
    ZIO::CURIManager uris;
    if (ZUtils::failed(application->getOutput(output.put())) || !output || !uris)
        return ZUtils::kFailure;
    output->write("This is a list of mime-types and file extensions\n");
    output->write("that are supported by each of the listed interfaces.\n\n");
    output->write("These interfaces are all extensions of the ZIO::MediaHandler interface.\n");
    for (const ZUtils::UUID& id : interfaces) {
        ZUtils::Ptr<ZUtils::StringCollector> extensions, mimeTypes;
        if (ZUtils::failed(uris->getMediaTypes(id, extensions.put(), mimeTypes.put())) || !extensions || !mimeTypes)
            continue;
        char text[512];
        ZUtils::Ptr<ZReflection::Interface> described;
        if (kit.reflection && ZUtils::succeeded(kit.reflection->findInterface(id, described.put())) && described &&
            described->getFullName()) {
            snprintf(text, sizeof text, "\n%s:\n\n", described->getFullName());
        } else {
            char idText[37];
            id.encode(idText);
            snprintf(text, sizeof text, "\nUnknown interface %s:\n\n", idText);
        }
        output->write(text);
        ZUtils::forEachPair(extensions.get(), mimeTypes.get(), [&](const char* extension, const char* mimeType) {
            snprintf(text, sizeof text, "%30s   -   %s\n", mimeType, extension);
            output->write(text);
        });
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
