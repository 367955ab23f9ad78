// The host's tree display (ZStudio::kTreeDisplayClass): a dock pane holding a tree of
// entries, headed by its controller's columns. When made, it makes the registered tree
// display controllers one by one until one names this class as its display, attaches
// itself to that one and has it build the items under the project (the host's entry
// manager), in the background; when it goes, the build is cancelled and the controller
// let go. An item holds its entry and shows the entry's name as it is now (in the
// column keyed "name") with the display's icon; an entry is shown once. An entry taken
// off the project's list takes its item (and the items under it) along. Clicking an
// item selects its entry; refresh empties the tree and has the controller build it
// again. The tip and help given through PopupHelp are the tree's tool tip and
// What's-This text; title and icon changes are announced to the dock area. Nothing is
// stored with the project: the items come from it.
#pragma once

#include <stdint.h>

#include <string>

#include <QPointer>

#include "zmessage/Receiver.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostDocks.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostTreeDisplays.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ZStudioHost {

class TreeDisplayImpl final
    : public ZUtils::Implement<ZStudio::DockPane, ZStudio::TreeDisplay, ZStudio::PopupHelp, ZMessage::Receiver> {
public:
    TreeDisplayImpl();
    ~TreeDisplayImpl() override;
    TreeDisplayImpl(const TreeDisplayImpl&) = delete;
    TreeDisplayImpl& operator=(const TreeDisplayImpl&) = delete;

    // Not stored: kNotImplemented.
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;

    const char* getName() override { return mName.c_str(); }
    ZUtils::Result setName(const char* name) override;
    bool canClone() override { return mCanClone; }
    ZUtils::Result setCanClone(bool can) override { return ZUtils::setMember(mCanClone, can); }
    bool canRemove() override { return mCanRemove; }
    ZUtils::Result setCanRemove(bool can) override { return ZUtils::setMember(mCanRemove, can); }
    int32_t getDockCode() override { return mDockCode; }
    ZUtils::Result setDockCode(int32_t code) override { return ZUtils::setMember(mDockCode, code); }
    ZUtils::Result setOwner(ZUtils::Unknown* owner) override { return ZUtils::setMember(mOwner, owner); }
    ZUtils::Result getOwner(ZUtils::Unknown** out) override { return handOut(mOwner, out); }
    // kNotImplemented: a tree display is not cloned.
    ZUtils::Result clone(ZStudio::DockItem** out) override;

    void* getWidget() override;
    ZUtils::Result getIcon(ZUtils::Unknown** out) override { return handOut(mIcon.get(), out); }
    // The pane's icon and its items' (DockPane and TreeDisplay alike).
    ZUtils::Result setIcon(ZUtils::Unknown* icon) override;
    const char* getTitle() override { return mTitle.c_str(); }
    ZUtils::Result setTitle(const char* title) override;
    int32_t getPaneFlag() override { return 0; }
    ZUtils::Result setHostWindow(ZUtils::Unknown* window) override { return ZUtils::setMember(mHostWindow, window); }
    ZUtils::Result getHostWindow(ZUtils::Unknown** out) override { return handOut(mHostWindow, out); }

    ZUtils::Result setFeatureFlags(uint32_t flags) override { return ZUtils::setMember(mFeatureFlags, flags); }
    // 0; kInvalidData without an entry, kFailure for a parent the display does not
    // show. An entry already shown is left where it is (0).
    ZUtils::Result addItem(ZUtils::Unknown* parent, ZStudio::Entry* entry) override;
    ZUtils::Result refresh() override;

    ZUtils::Result setTip(const char* tip) override;
    ZUtils::Result setHelp(const char* help) override;

    // From the entry manager: an entry gone drops its item, a renamed one is drawn again.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;

    QTreeWidget* tree() const;
    uint32_t featureFlags() const { return mFeatureFlags; }
    // The controller that fills the display; null when none names its class.
    ZStudio::TreeDisplayController* controller() const { return mController.get(); }
    // The entry an item of the tree shows; null for none.
    ZStudio::Entry* entryOf(QTreeWidgetItem* item) const;

private:
    static ZUtils::Result handOut(ZUtils::Unknown* object, ZUtils::Unknown** out);
    void announce(uint32_t kind, uint32_t field, ZUtils::Unknown* value);
    void findController();
    // The item of the entry; null when none shows it.
    QTreeWidgetItem* itemOf(ZStudio::Entry* entry) const;

    QPointer<QTreeWidget> mTree;
    ZUtils::Ptr<ZStudio::TreeDisplayController> mController;
    ZUtils::Ptr<ZUtils::Unknown> mRoot;
    // The column keyed "name" (-1: none).
    int mNameColumn = 0;
    std::string mName;
    std::string mTitle;
    ZUtils::Ptr<ZUtils::Unknown> mIcon;
    ZUtils::Unknown* mOwner = nullptr;
    ZUtils::Unknown* mHostWindow = nullptr;
    bool mCanClone = false;
    bool mCanRemove = true;
    int32_t mDockCode = 1;
    uint32_t mFeatureFlags = 0;
};

} // namespace ZStudioHost
