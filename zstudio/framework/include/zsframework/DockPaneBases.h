// The state behind an editor's docked panel (ZStudio::DockItem, ZStudio::DockPane):
// a class that implements DockPane embeds a DockPaneImplBase and forwards the
// interface's operations to it. The pane's title and icon changes are announced
// (kDockTitleChangedMessage, kDockIconChangedMessage, from dockPane(), on every set);
// its stored form is the "dockPane" group (version 2) followed by the "dockItem" group
// (version 1: canRemove, canClone). Name, title, icon and dock code are not stored.
//
//     class ToolPane final : public ZUtils::Implement<ZStudio::DockPane>, public ZStudio::DockPaneImplBase {
//         ZStudio::DockPane* dockPane() override { return this; }
//         const char* getTitle() override { return title(); }
//         ...
//     };
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zsdescriptions/HostDocks.h"
#include "zsframework/CommandImplBase.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStudio {

class DockItemImplBase {
public:
    virtual ~DockItemImplBase() = default;
    virtual ZUtils::Result setName(const char* text);
    // Kept without a reference.
    virtual ZUtils::Result setOwner(ZUtils::Unknown* owner);
    // The implementing class's own DockItem.
    virtual DockItem* dockItem() = 0;

    const char* name() const { return mName.utf8(); }
    bool canCloneItem() const { return mCanClone; }
    void setCanCloneItem(bool can) { mCanClone = can; }
    bool canRemoveItem() const { return mCanRemove; }
    void setCanRemoveItem(bool can) { mCanRemove = can; }
    int32_t dockCode() const { return mDockCode; }
    void setDockCodeValue(int32_t code) { mDockCode = code; }
    // The owner with a reference (null when none); 0.
    ZUtils::Result ownerOut(ZUtils::Unknown** out) const;
    // The "dockItem" group; a stored version above 1 is refused (logged, 0x80000000)
    // and nothing after it is read.
    ZUtils::Result persistDockItem(ZIO::Codec* archive);

protected:
    // "canRemove" then "canClone"; read values are kept only when both were read.
    ZUtils::Result codeFlags(ZIO::Codec* archive);

private:
    ZUtils::String mName;
    bool mCanClone = false;
    bool mCanRemove = false;
    int32_t mDockCode = 1;
    ZUtils::Unknown* mOwner = nullptr;
};

class DockPaneImplBase : public DockItemImplBase, public PopupHelpImplBase {
public:
    ~DockPaneImplBase() override = default;
    virtual void* getWidget() { return mWidget; }
    // Kept without a reference.
    virtual ZUtils::Result setHostWindow(ZUtils::Unknown* window);
    // The implementing class's own DockPane: the sender of its messages.
    virtual DockPane* dockPane() = 0;

    void setWidget(void* widget) { mWidget = widget; }
    const char* title() const { return mTitle.utf8(); }
    // Keeps the title, then announces it (also when it did not change); 0.
    ZUtils::Result setTitle(const char* title);
    // Keeps the icon with a reference, then announces it; 0.
    ZUtils::Result setIcon(ZUtils::Unknown* icon);
    // The icon, the host window, with a reference; 0.
    ZUtils::Result iconOut(ZUtils::Unknown** out) const;
    ZUtils::Result hostWindowOut(ZUtils::Unknown** out) const;
    bool paneFlag() const { return mPaneFlag; }
    // The "dockPane" group (version 2; a version 1 record holds canRemove and canClone
    // and no "dockItem" group), then the "dockItem" group. A stored version above 2 is
    // refused (logged, 0x80000000); archive failures are passed on.
    ZUtils::Result persistDockPane(ZIO::Codec* archive);

private:
    void* mWidget = nullptr;
    ZUtils::Unknown* mHostWindow = nullptr;
    ZUtils::String mTitle;
    ZUtils::Ptr<ZUtils::Unknown> mIcon;
    bool mPaneFlag = false;
};

} // namespace ZStudio
