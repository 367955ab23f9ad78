#include "PopupMenuImpl.h"

#include "HostServicesImpl.h"
#include "zsdescriptions/HostServices.h"

namespace ZStudioHost {

PopupMenuImpl::PopupMenuImpl() : mMenu(std::make_unique<QMenu>()) {}

PopupMenuImpl::~PopupMenuImpl()
{
    mSubMenus.clear();
}

ZUtils::Result PopupMenuImpl::addItem(ZStudio::CommandItem* item, int32_t, int32_t)
{
    auto* command = dynamic_cast<CommandItemImpl*>(item);
    if (!item) {
        mMenu->addSeparator();
        return ZUtils::kSuccess;
    }
    if (!command)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<CommandItemImpl> held(command);
    mMenu->addAction(iconOf(command->icon.get()), QString::fromStdString(command->text), mMenu.get(),
                     [this, held] { held->run(context()); });
    return ZUtils::kSuccess;
}

ZUtils::Result PopupMenuImpl::addSubMenu(const char* text, ZUtils::Unknown* icon, ZStudio::ContextMenu** out)
{
    ZUtils::Ptr<PopupMenuImpl> submenu = ZUtils::make<PopupMenuImpl>();
    submenu->mParent = this;
    submenu->mMenu->setTitle(QString::fromUtf8(text ? text : ""));
    submenu->mMenu->setIcon(iconOf(icon));
    mMenu->addMenu(submenu->mMenu.get());
    mSubMenus.push_back(submenu);
    *out = ZUtils::Ptr<ZStudio::ContextMenu>(static_cast<ZStudio::PopupMenu*>(submenu.get())).detach();
    return ZUtils::kSuccess;
}

ZMessage::Message* PopupMenuImpl::context() const
{
    for (const PopupMenuImpl* menu = this; menu; menu = menu->mParent) {
        if (menu->mContext)
            return menu->mContext.get();
    }
    return nullptr;
}

ZUtils::Result PopupMenuImpl::setOption(uint32_t index, bool on)
{
    mOptions[index] = on;
    return ZUtils::kSuccess;
}

bool PopupMenuImpl::option(uint32_t index) const
{
    const auto found = mOptions.find(index);
    return found != mOptions.end() && found->second;
}

ZUtils::Result PopupMenuImpl::setContext(ZMessage::Message* context)
{
    mContext = context;
    return ZUtils::kSuccess;
}

ZUtils::Result PopupMenuImpl::setObject(ZUtils::Unknown* object)
{
    mObject = object;
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
