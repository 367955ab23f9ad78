// The diagram tool box: its dock pane state, its widgets (a column holding a menu bar
// and a QToolBox), and its pages, each a ToolBoxPageImpl of the element classes of one
// category with a button per class's create tool. Pages and buttons are made once,
// from the plan element classes installed when the box is made.
#pragma once

#include <QPointer>
#include <QToolBox>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "zmessage/Receiver.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostDocks.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/DockPaneBases.h"
#include "zsshowplandiagram/DiagramToolBox.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// Where the tool box learns the category and the create tool of an element class.
class ToolBoxClasses {
public:
    virtual ~ToolBoxClasses() = default;
    // Null or empty: the class gets no button.
    virtual std::string categoryOf(const ZUtils::UUID& classId) = 0;
    virtual ZUtils::Ptr<Tool> createToolOf(const ZUtils::UUID& classId) = 0;
};

class ToolBoxWidget final : public QToolBox {
public:
    explicit ToolBoxWidget(QWidget* parent) : QToolBox(parent) {}
    QSize sizeHint() const override { return {200, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

class DiagramToolBoxImpl;

// One page: the classes of its category and a button per class that has a tool.
class ToolBoxPageImpl final : public ZUtils::Implement<ZUtils::Unknown> {
public:
    ToolBoxPageImpl(DiagramToolBoxImpl* box, std::string name) : mBox(box), mName(std::move(name)) {}
    void addClass(ClassDesc* description) { mClasses.emplace_back(description); }
    // Makes the page widget in the box's QToolBox with its buttons in name order (of
    // two classes of one name the later one).
    void build(ToolBoxClasses& classes);
    const std::string& name() const { return mName; }
    // The buttons' texts, in order.
    std::vector<std::string> buttonTexts() const;

private:
    DiagramToolBoxImpl* mBox;
    std::string mName;
    std::vector<ZUtils::Ptr<ClassDesc>> mClasses;
    std::vector<ZUtils::Ptr<Tool>> mTools;
    QPointer<QWidget> mPage;
};

class DiagramToolBoxImpl final : public ZUtils::Implement<DiagramToolBox, DockPane, PopupHelp, ZMessage::Receiver>,
                                 public DockPaneImplBase {
public:
    static constexpr uint32_t kVersion = 1;

    // Pages from the plan element classes the foundation has installed, their
    // categories and tools from the diagram manager.
    DiagramToolBoxImpl();
    // Pages from the classes of the lookup (a test's).
    explicit DiagramToolBoxImpl(ToolBoxClasses& classes);
    ~DiagramToolBoxImpl() override;

    void* getToolBoxWidget() override { return mToolBox.data(); }
    const std::vector<ZUtils::Ptr<ToolBoxPageImpl>>& pages() const { return mPages; }

    // DockItem and DockPane, through the dock pane base.
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    // Reading a version other than 1 fails (0x80000000) without a message.
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;
    const char* getName() override { return name(); }
    ZUtils::Result setName(const char* text) override { return DockPaneImplBase::setName(text); }
    bool canClone() override { return canCloneItem(); }
    ZUtils::Result setCanClone(bool can) override;
    bool canRemove() override { return canRemoveItem(); }
    ZUtils::Result setCanRemove(bool can) override;
    int32_t getDockCode() override { return dockCode(); }
    ZUtils::Result setDockCode(int32_t code) override;
    ZUtils::Result setOwner(ZUtils::Unknown* owner) override { return DockPaneImplBase::setOwner(owner); }
    ZUtils::Result getOwner(ZUtils::Unknown** out) override { return ownerOut(out); }
    // 0x80000001: a tool box is not cloned.
    ZUtils::Result clone(DockItem** out) override;
    void* getWidget() override { return mBoxWidget.data(); }
    ZUtils::Result getIcon(ZUtils::Unknown** out) override { return iconOut(out); }
    ZUtils::Result setIcon(ZUtils::Unknown* icon) override { return DockPaneImplBase::setIcon(icon); }
    const char* getTitle() override { return title(); }
    ZUtils::Result setTitle(const char* text) override { return DockPaneImplBase::setTitle(text); }
    int32_t getPaneFlag() override { return paneFlag() ? 1 : 0; }
    ZUtils::Result setHostWindow(ZUtils::Unknown* window) override { return DockPaneImplBase::setHostWindow(window); }
    ZUtils::Result getHostWindow(ZUtils::Unknown** out) override { return hostWindowOut(out); }
    DockItem* dockItem() override { return this; }
    DockPane* dockPane() override { return this; }
    // PopupHelp: the tip is "Elements".
    ZUtils::Result setTip(const char* tip) override { return PopupHelpImplBase::setTip(tip); }
    ZUtils::Result setHelp(const char* help) override { return setHelpText(help); }
    // Ignores every message.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*) override
    {
        return ZUtils::kSuccess;
    }

private:
    void makeWidgets();
    void populate(ToolBoxClasses& classes);

    QPointer<QWidget> mBoxWidget;
    QPointer<ToolBoxWidget> mToolBox;
    std::vector<ZUtils::Ptr<ToolBoxPageImpl>> mPages;
};

} // namespace ZStudio
