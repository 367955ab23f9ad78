/*
 * Holds the common state of dock items and dock panes: name, owner, title, icon, host window and
 * the remove and clone flags. Setting a pane's title or icon stores it and then announces it
 * through a host message. Persistence works through one codec for both reading and writing: a pane
 * codes its own group and then the item's group, except for old records, which keep the flags
 * inside the pane's group.
 */
#include "zsframework/DockPaneBases.h"

#include "zmessage/Message.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/ArchiveVersions.h"
#include "zsframework/ErrorReport.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

// Version 2 marks records whose flags live in a separate dockItem group. persistDockPane relies on
// version 1 meaning the older layout.
constexpr uint32_t kDockPaneVersion = 2;
constexpr uint32_t kDockItemVersion = 1;

// Common path of the getters. The caller receives its own reference and must release it; a null
// object is a valid result, and only a null out is an error.
ZUtils::Result handOut(ZUtils::Unknown* object, ZUtils::Unknown** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = object;
    if (object)
        object->addRef();
    return ZUtils::kSuccess;
}

// Codes a flag through the archive's byte.
ZUtils::Result codeFlag(ZIO::Codec* archive, const char* name, bool* flag)
{
    // Starts from the current flag, so a writing archive stores it as 0 or 1. When reading, any
    // nonzero byte becomes true, and a failed read leaves the flag as it was.
    uint8_t value = *flag ? 1 : 0;
    const ZUtils::Result result = archive->codeUInt8(name, &value);
    if (ZUtils::succeeded(result) && archive->isReading())
        *flag = value != 0;
    return result;
}

void announce(DockPane* pane, uint32_t kind, uint32_t field, ZUtils::Unknown* value)
{
    sendHostMessage(pane, kind, DockPane::kIID,
                    [field, value](ZMessage::Message* message) { message->addObjectField(field, value); });
}

} // namespace

ZUtils::Result DockItemImplBase::setName(const char* text)
{
    mName = text ? text : "";
    return ZUtils::kSuccess;
}

ZUtils::Result DockItemImplBase::setOwner(ZUtils::Unknown* owner)
{
    mOwner = owner;
    return ZUtils::kSuccess;
}

ZUtils::Result DockItemImplBase::ownerOut(ZUtils::Unknown** out) const
{
    return handOut(mOwner, out);
}

ZUtils::Result DockItemImplBase::persistDockItem(ZIO::Codec* archive)
{
    uint32_t version = 0;
    ZUtils::Result result = beginVersionedGroup(archive, "dockItem", kDockItemVersion, &version,
                                                ErrorLocation(nullptr, __FILE__, __LINE__, ZUtils::kLogError));
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::failed(result = codeFlags(archive)))
        return result;
    return archive->endGroup("dockItem");
}

ZUtils::Result DockItemImplBase::codeFlags(ZIO::Codec* archive)
{
    // Works on copies and stores them only after both flags succeed, so a failure on the second
    // does not leave the item half updated.
    bool canRemove = mCanRemove;
    bool canClone = mCanClone;
    ZUtils::Result result = codeFlag(archive, "canRemove", &canRemove);
    if (ZUtils::succeeded(result))
        result = codeFlag(archive, "canClone", &canClone);
    if (ZUtils::succeeded(result)) {
        mCanRemove = canRemove;
        mCanClone = canClone;
    }
    return result;
}

ZUtils::Result DockPaneImplBase::setHostWindow(ZUtils::Unknown* window)
{
    mHostWindow = window;
    return ZUtils::kSuccess;
}

ZUtils::Result DockPaneImplBase::setTitle(const char* title)
{
    mTitle = title ? title : "";
    ZUtils::Ptr<TextValue> text(kTextValueClass);
    // If the text object cannot be made, the title is still stored and the message goes out with a
    // null value.
    if (text)
        text->setText(mTitle.utf8());
    announce(dockPane(), kDockTitleChangedMessage, kDockTitleField, text.get());
    return ZUtils::kSuccess;
}

ZUtils::Result DockPaneImplBase::setIcon(ZUtils::Unknown* icon)
{
    mIcon = icon;
    // Sent after the member is stored, so a listener that asks the pane for its icon gets the new
    // one.
    announce(dockPane(), kDockIconChangedMessage, kDockIconField, icon);
    return ZUtils::kSuccess;
}

ZUtils::Result DockPaneImplBase::iconOut(ZUtils::Unknown** out) const
{
    return handOut(mIcon.get(), out);
}

ZUtils::Result DockPaneImplBase::hostWindowOut(ZUtils::Unknown** out) const
{
    return handOut(mHostWindow, out);
}

ZUtils::Result DockPaneImplBase::persistDockPane(ZIO::Codec* archive)
{
    uint32_t version = 0;
    ZUtils::Result result = beginVersionedGroup(archive, "dockPane", kDockPaneVersion, &version,
                                                ErrorLocation(nullptr, __FILE__, __LINE__, ZUtils::kLogError));
    if (ZUtils::failed(result))
        return result;
    const bool reading = archive->isReading();
    // The first records kept the item's flags in the pane's group.
    const bool oldRecord = reading && version == 1;
    if (oldRecord && ZUtils::failed(result = codeFlags(archive)))
        return result;
    // The pane's group is closed before the item's group is opened, so the two lie side by side in
    // the archive and not one inside the other.
    if (ZUtils::failed(result = archive->endGroup("dockPane")))
        return result;
    // Reading version 1 ends here, since its flags came from the pane's group. Reading version 2,
    // like all writing, goes on to the dockItem group.
    return oldRecord ? ZUtils::kSuccess : persistDockItem(archive);
}

} // namespace ZStudio
