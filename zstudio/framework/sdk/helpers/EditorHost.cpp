/*
 * Creates host services by pairing each interface with its class id and leaving the work to
 * createHostService; callers should test the returned pointer before using it.
 */
#include "zsframework/EditorHost.h"

namespace ZStudio {

ZUtils::Ptr<ObjectService> createObjectService()
{
    return createHostService<ObjectService>(kObjectServiceClass);
}

ZUtils::Ptr<ActionManager> createActionManager()
{
    return createHostService<ActionManager>(kActionManagerClass);
}

ZUtils::Ptr<CompoundAction> createCompoundAction()
{
    return createHostService<CompoundAction>(kCompoundActionClass);
}

ZUtils::Ptr<CommandExecutor> createCommandExecutor()
{
    return createHostService<CommandExecutor>(kCommandExecutorClass);
}

} // namespace ZStudio
