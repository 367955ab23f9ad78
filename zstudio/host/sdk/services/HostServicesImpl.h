// The host's smaller services: the selection, the command executor, the viewport
// tools, the background tasks stepped from the idle loop, popup help
// for widgets, icons and the items of context menus.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "zmessage/Message.h"
#include "zsdescriptions/CommandItemBase.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostPalette.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

// Selecting sends kSelectionChangedMessage from the service; no undo step.
class SelectionServiceImpl final : public ZUtils::Implement<ZStudio::SelectionService> {
public:
    uint32_t getCount() override { return static_cast<uint32_t>(mSelected.size()); }
    ZUtils::Result getEntry(uint32_t index, ZStudio::Entry** out) override;
    bool contains(ZStudio::Entry* entry) override;
    ZUtils::Result select(ZStudio::Entry* entry) override;
    // Null entries are left out, and an entry given twice is selected once.
    ZUtils::Result selectEntries(uint32_t count, ZStudio::Entry* const* entries) override;

private:
    std::vector<ZUtils::Ptr<ZStudio::Entry>> mSelected;
};

// The context of a command run from the menus or by a key: a command context holding
// the first selected entry (kEntryField) when there is one; null when none can be made.
ZUtils::Ptr<ZMessage::Message> selectionCommandContext();

class OriginServiceImpl final : public ZUtils::Implement<ZStudio::OriginService> {
public:
    ZUtils::Result getOrigin(ZStudio::Entry** out) override;
    ZUtils::Result setOrigin(ZStudio::Entry* entry) override;

private:
    ZUtils::Ptr<ZStudio::Entry> mOrigin;
};

class CommandExecutorImpl final : public ZUtils::Implement<ZStudio::CommandExecutor> {
public:
    ZUtils::Result execute(ZStudio::Command* command, ZMessage::Message* context) override;
    ZUtils::Result executeByClassId(const ZUtils::UUID& commandClass, ZMessage::Message* context) override;
    ZUtils::Result getCurrentCommand(ZStudio::Command** command, ZMessage::Message** context) override;
    ZUtils::Result createCommandHandler(ZStudio::Command* command, ZUtils::Unknown* parent,
                                        ZStudio::ControlHandler** out, ZStudio::Control* control) override;

private:
    ZUtils::Ptr<ZStudio::Command> mCurrent;
    ZUtils::Ptr<ZMessage::Message> mContext;
};

// The open database's state for the plug-ins: the entry manager has it announced
// (announce) as kDatabaseOpenMessage from this service.
class OpenDatabaseServiceImpl final : public ZUtils::Implement<ZStudio::OpenDatabaseService> {
public:
    bool isDatabaseOpen() override;
    // Sends kDatabaseOpenMessage with the state from the host's one service.
    static void announce(bool open);
};

class ToolServiceImpl final : public ZUtils::Implement<ZStudio::ToolService> {
public:
    ZUtils::Result setCurrentTool(int32_t slot, ZStudio::Tool* tool) override;
    ZUtils::Result getCurrentTool(int32_t slot, ZStudio::Tool** out) override;

private:
    std::map<int32_t, ZUtils::Ptr<ZStudio::Tool>> mCurrent;
};

// Steps each task once per pass of the idle loop (a zero-interval timer, which runs
// when no event waits), until it is done or removed.
class BackgroundTaskServiceImpl final : public ZUtils::Implement<ZStudio::BackgroundTaskService> {
public:
    BackgroundTaskServiceImpl();
    ~BackgroundTaskServiceImpl() override;
    ZUtils::Result addTask(ZStudio::BackgroundTask* task, int32_t option) override;
    ZUtils::Result removeTask(ZStudio::BackgroundTask* task) override;
    uint32_t getTaskCount() override { return static_cast<uint32_t>(mTasks.size()); }

private:
    void stepAll();

    std::vector<ZUtils::Ptr<ZStudio::BackgroundTask>> mTasks;
    QTimer* mTimer;
};

// Gives the widget the help's tip as its tool tip and its help as its What's-This text;
// gives a plug-in's dialog the main window's help key (F1: the help of the focused part).
class MainWindowServiceImpl final : public ZUtils::Implement<ZStudio::MainWindowService> {
public:
    ZUtils::Result installPopupHelp(void* widget, ZStudio::PopupHelp* help) override;
    ZUtils::Result registerDialog(void* widget) override;
};

// Keeps a widget's help file as its property kHelpPathProperty.
class WindowHelpImpl final : public ZUtils::Implement<ZStudio::WindowHelp> {
public:
    static constexpr const char* kHelpPathProperty = "zstudioHelpPath";
    ZUtils::Result bindHelp(void* widget, const char* path) override;
};

// The help file of the widget or of the nearest widget above it that has one; empty
// when none has.
QString helpPathOf(QWidget* widget);

// The key, tip and help a host description was given (read back by the popup help).
class PopupHelpTexts {
public:
    virtual ~PopupHelpTexts() = default;
    virtual const std::string& keyText() const = 0;
    virtual const std::string& tipText() const = 0;
    virtual const std::string& helpText() const = 0;
};

class IconImageImpl final : public ZUtils::Implement<ZStudio::IconImage> {
public:
    // The XPM text, one line per string as the format's C array holds them.
    ZUtils::Result setXpm(const char* text) override;
    const QPixmap& pixmap() const { return mPixmap; }

private:
    QPixmap mPixmap;
};

class IconEntryImpl final : public ZUtils::Implement<ZStudio::IconEntry> {
public:
    ZUtils::Result setImage(ZStudio::IconImage* image, int32_t a, int32_t b) override;
    ZUtils::Ptr<ZStudio::IconImage> image;
};

class IconImpl final : public ZUtils::Implement<ZStudio::Icon> {
public:
    ZUtils::Result setName(const char* name) override;
    ZUtils::Result addEntry(ZStudio::IconEntry* entry) override;
    const std::string& name() const { return mName; }
    QIcon icon() const;
    ZUtils::Result fillIconSet(void* icon) override;
    ZUtils::Result fillPixmap(void* pixmap) override;

private:
    std::string mName;
    std::vector<ZUtils::Ptr<IconEntryImpl>> mEntries;
};

// Icons by name; a description's icon object is shown through iconOf.
class IconRegistryImpl final : public ZUtils::Implement<ZStudio::IconRegistry> {
public:
    ZUtils::Result addIcon(ZStudio::Icon* icon) override;
    ZUtils::Result findIcon(const char* name, ZStudio::Icon** out) override;
    uint32_t count() const { return static_cast<uint32_t>(mIcons.size()); }

private:
    std::vector<ZUtils::Ptr<ZStudio::Icon>> mIcons;
};

// The Qt icon of a host icon object (empty for null or another kind).
QIcon iconOf(ZUtils::Unknown* icon);

// A menu item: it runs its command object when it was given one, else a command made
// by class id.
class CommandItemImpl final : public ZStudio::CommandItemBase {
public:
    ZUtils::Result setCommand(ZStudio::Command* command) override;

    // Runs the item's command with its context, else with the one given; the result.
    ZUtils::Result run(ZMessage::Message* fallback) const;

    ZUtils::Ptr<ZStudio::Command> object;
};

// The items a description adds to an entry's context menu, in order: an item, a
// separator (a null item and no submenu) or a submenu (a null item and the submenu,
// with its title and icon).
class ContextMenuImpl final : public ZUtils::Implement<ZStudio::ContextMenu, ZStudio::SubMenuHost> {
public:
    ZUtils::Result addItem(ZStudio::CommandItem* item, int32_t a, int32_t b) override;
    ZUtils::Result addSubMenu(const char* text, ZUtils::Unknown* icon, ZStudio::ContextMenu** out) override;
    const char* getMenuName() override { return name.c_str(); }

    std::vector<ZUtils::Ptr<CommandItemImpl>> items;
    // One per item: null but for a submenu.
    std::vector<ZUtils::Ptr<ContextMenuImpl>> submenus;
    std::string title;
    ZUtils::Ptr<ZUtils::Unknown> icon;
    // The name an editor gave the menu (submenus have none).
    std::string name;
};

// Adds the commands the host keeps for a description to the menu: the registered
// plug-ins that serve its described id (a class or an interface id) and are
// commands, in the registries' order. Each runs with the context of the entry given
// (a command context naming it), else with the menu's. What is not a description has
// none.
void addKeptCommands(ZStudio::ContextMenu* menu, ZUtils::Unknown* description, ZStudio::Entry* entry = nullptr);

// The user-interface service: the interfaces' commands for the menus (addKeptCommands)
// and the host's palette (the one kHostPaletteClass object).
class InterfaceCommandServiceImpl final
    : public ZUtils::Implement<ZStudio::InterfaceCommandService, ZStudio::PaletteSource> {
public:
    ZUtils::Result addCommands(ZStudio::ContextMenu* menu, ZUtils::Unknown* description) override;
    ZUtils::Result getPalette(ZStudio::Palette** out) override;
};

} // namespace ZStudioHost
