/*
 * Puts a command item into sub-list 0 of a toolbar's item list. Another kind, a false flag, a null
 * target or a failed lookup adds nothing and still answers success.
 */
#include "zsframework/UIBuilders.h"

#include "zsdescriptions/HostServices.h"
#include "zutils/Ptr.h"

namespace ZStudio {

ZUtils::Result buildCommandUI(int32_t kind, UIItemList* target, bool flag, const ZUtils::UUID& commandClass)
{
    if (kind != kToolBarKind || !flag || !target)
        return ZUtils::kSuccess;
    ZUtils::Ptr<UIItemList> list;
    ZUtils::Ptr<Command> command;
    if (ZUtils::succeeded(target->getSubList(0, list.put())) && list &&
        ZUtils::succeeded(command.create(commandClass)) && command)
        list->addItem(command.get(), 1, 0);
    return ZUtils::kSuccess;
}

} // namespace ZStudio
