/*
 * Builds command items for the host's menus and raises the error for a bad index under the
 * "zstudio" log category.
 */
#include "zsdescriptions/DescriptionServices.h"

#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace ZStudio {

namespace {

ZUtils::LogCategory sStudio("zstudio");

} // namespace

// The output stays null until the item is fully set up; the caller then owns the reference that
// detach gives up.
ZUtils::Result createClassCommandItem(const ZUtils::UUID& command, ZMessage::Message* context, const char* text,
                                      ZUtils::Unknown* icon, int32_t option, CommandItem** out)
{
    *out = nullptr;
    ZUtils::Ptr<CommandItem> item;
    ZUtils::Result result = item.create(kCommandItemClass);
    if (ZUtils::failed(result))
        return result;
    item->setCommandId(command);
    item->setContext(context);
    item->setText(text);
    item->setIcon(icon);
    item->setOption(option);
    *out = item.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result raiseIndexError()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sStudio.id());
}

} // namespace ZStudio
