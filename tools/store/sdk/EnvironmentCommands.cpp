#include "EnvironmentCommands.h"

#include "ConnectedDatabases.h"
#include "RegistryUris.h"
#include "zio/SearchPath.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryManager.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZStore {

AddPathCommand::AddPathCommand()
{
    init("addpath", nullptr, "Adds a search path.", "=uri:The paths to add to the search list",
         "This adds a uri to the list of paths seached when finding files");
    limitArguments(1, -1);
}

ZUtils::Result AddPathCommand::run(EditContext* context)
{
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    for (uint32_t i = 0; i < words->getCount(); ++i) {
        ZUtils::Ptr<ZIO::SearchPathHandler> searchPath;
        if (ZUtils::succeeded(context->getSearchPath(searchPath.put())) && searchPath)
            searchPath->addPath(words->getEntry(i));
    }
    return ZUtils::kSuccess;
}

AddRegistryCommand::AddRegistryCommand()
{
    init("addregistry", "addreg", "Add a class registry.", "=uri:The registry files to add to the database",
         "Adds the specified registries to the output database");
    limitArguments(1, -1);
    requireOutput(true);
}

ZUtils::Result AddRegistryCommand::run(EditContext* context)
{
    ZUtils::Result result = ZUtils::kFailure;
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    for (uint32_t i = 0; i < words->getCount(); ++i) {
        const char* registry = words->getEntry(i);
        if (!isInstalledRegistry(registry)) {
            ZUtils::Ptr<ZUtils::Logger> error;
            if (ZUtils::succeeded(context->getError(error.put())) && error) {
                ZUtils::String message;
                message.printf("Registry %s refused: only root: and zsdk: registries may be recorded\n", registry);
                error->write(message.utf8());
            }
            return ZUtils::kInvalidData;
        }
        ZUtils::Ptr<Database> output;
        result = context->getOutputDatabase(output.put());
        if (ZUtils::succeeded(result))
            result = output->addClassRegistry(registry);
        if (ZUtils::failed(result))
            return result;
    }
    context->reloadCommands();
    return result;
}

ClassesCommand::ClassesCommand()
{
    init("classes", "classes", "List used class ids.", nullptr, "List the class ids used by the attached databases");
    limitArguments(0, 0);
}

ZUtils::Result ClassesCommand::run(EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    if (ZUtils::failed(context->getOutput(output.put())) || !output)
        return ZUtils::kFailure;
    ZUtils::CFactoryManager manager;
    for (const ZUtils::Ptr<Database>& database : connectedDatabases()) {
        ZUtils::Ptr<ZUtils::UUIDCollector> classes;
        if (ZUtils::failed(database->getClasses(classes.put())) || !classes)
            continue;
        ZUtils::UUID id;
        while (classes->next(1, &id, nullptr) == ZUtils::kSuccess) {
            ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
            if (manager)
                manager->getFactoryExt(id, factory.put());
            const char* className = factory ? factory->className() : nullptr;
            ZUtils::String line;
            if (className && *className)
                line.printf("%s (%s)\n", id.toString().utf8(), className);
            else
                line.printf("%s\n", id.toString().utf8());
            output->write(line.utf8());
        }
    }
    return ZUtils::kSuccess;
}

} // namespace ZStore
