/*
 * Implements the small services through which commands, menus and plug-ins reach the host's shared
 * state, plus the icon and menu objects they exchange. State is held in ZUtils::Ptr references,
 * and a getter gives its caller a reference of its own. The selection and the origin change first
 * and send their message after, so a receiver that asks back sees the new value. A menu command
 * goes from CommandItemImpl::run to the CommandExecutor service, which records it as current while
 * it runs. Entries, tools and tasks are matched by pointer, not by content.
 */
#include "HostServicesImpl.h"

#include <algorithm>

#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "CommandHandler.h"
#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "HelpCommands.h"
#include "HostPaletteImpl.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/DescriptionServices.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/Result.h"

namespace ZStudioHost {

// The caller owns the reference added here and must release it. An index at or past the count,
// which includes 0 on an empty selection, leaves null in out and raises the index error.
ZUtils::Result SelectionServiceImpl::getEntry(uint32_t index, ZStudio::Entry** out)
{
    *out = nullptr;
    if (index >= mSelected.size())
        return ZStudio::raiseIndexError();
    *out = mSelected[index].get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

// Copying mOrigin into a temporary takes a new reference and detach() hands that one over, so
// mOrigin keeps its own. With no origin set, out is null and the call still succeeds.
ZUtils::Result OriginServiceImpl::getOrigin(ZStudio::Entry** out)
{
    *out = ZUtils::Ptr<ZStudio::Entry>(mOrigin).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result OriginServiceImpl::setOrigin(ZStudio::Entry* entry)
{
    // Setting the same entry again sends no message, so a listener that writes back the value it
    // was just told ends here instead of looping.
    if (entry == mOrigin.get())
        return ZUtils::kSuccess;
    mOrigin = entry;
    ZStudio::sendHostMessage(static_cast<ZStudio::OriginService*>(this), ZStudio::kOriginChangedMessage);
    return ZUtils::kSuccess;
}

// Null is never contained, because selectEntries keeps nulls out of mSelected.
bool SelectionServiceImpl::contains(ZStudio::Entry* entry)
{
    for (const ZUtils::Ptr<ZStudio::Entry>& selected : mSelected) {
        if (selected.get() == entry)
            return true;
    }
    return false;
}

// With nothing selected the context is still returned, just without kEntryField, so a command has
// to cope with the field being absent.
ZUtils::Ptr<ZMessage::Message> selectionCommandContext()
{
    ZMessage::CMessage context;
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ZUtils::Ptr<ZStudio::Entry> selected;
    if (context) {
        context->setType(ZStudio::kCommandContextMessage);
        if (selection && selection->getCount() > 0 && ZUtils::succeeded(selection->getEntry(0, selected.put())))
            context->addObjectField(ZStudio::kEntryField, selected.get());
    }
    return context;
}

ZUtils::Result SelectionServiceImpl::select(ZStudio::Entry* entry)
{
    // A null entry becomes a count of 0, which clears the selection; otherwise the address of the
    // parameter serves as an array of one.
    return selectEntries(entry ? 1 : 0, &entry);
}

// Builds the new list aside and stores it only if it differs. With A, B selected, the input A,
// null, A, B gives A, B again and returns without a message; the input B, A is a change and is
// announced.
ZUtils::Result SelectionServiceImpl::selectEntries(uint32_t count, ZStudio::Entry* const* entries)
{
    std::vector<ZUtils::Ptr<ZStudio::Entry>> chosen;
    for (uint32_t i = 0; i < count; ++i) {
        const bool again = std::any_of(chosen.begin(), chosen.end(), [&](const ZUtils::Ptr<ZStudio::Entry>& held) {
            return held.get() == entries[i];
        });
        if (entries[i] && !again)
            chosen.emplace_back(entries[i]);
    }
    // Order counts, since the entry at index 0 is the one put into a command's context. Passing
    // both end iterators makes lists of different lengths unequal, where the three-iterator form
    // would read past a shorter mSelected.
    const bool same = std::equal(chosen.begin(), chosen.end(), mSelected.begin(), mSelected.end(),
                                 [](const auto& a, const auto& b) { return a.get() == b.get(); });
    if (same)
        return ZUtils::kSuccess;
    mSelected = std::move(chosen);
    ZStudio::sendHostMessage(static_cast<ZStudio::SelectionService*>(this), ZStudio::kSelectionChangedMessage);
    return ZUtils::kSuccess;
}

// A null or disabled command is refused before the current one is touched. If A runs B, the
// current command goes from null to A, to B, back to A and then to null, and a failing result is
// passed on after the same restore.
ZUtils::Result CommandExecutorImpl::execute(ZStudio::Command* command, ZMessage::Message* context)
{
    if (!command || !command->isEnabled())
        return ZUtils::kFailure;
    // Commands may run commands: the outer one is current again afterwards.
    ZUtils::Ptr<ZStudio::Command> outer = mCurrent;
    ZUtils::Ptr<ZMessage::Message> outerContext = mContext;
    mCurrent = ZUtils::Ptr<ZStudio::Command>(command);
    mContext = ZUtils::Ptr<ZMessage::Message>(context);
    const ZUtils::Result result = command->execute(context);
    mCurrent = outer;
    mContext = outerContext;
    return result;
}

// Makes a new command object for this one run, held by the local Ptr until execute returns. A
// class that cannot be created gives the index error; a disabled command fails in execute.
ZUtils::Result CommandExecutorImpl::executeByClassId(const ZUtils::UUID& commandClass, ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::Command> command;
    if (ZUtils::failed(command.create(commandClass)) || !command)
        return ZStudio::raiseIndexError();
    return execute(command.get(), context);
}

// An open database is recognised by the entry manager having a non-empty path; no entry manager
// counts as closed.
bool OpenDatabaseServiceImpl::isDatabaseOpen()
{
    EntryManagerImpl* entries = hostEntries();
    return entries && !entries->path().empty();
}

// Being static, it has no object to send from, so it looks up the registered service to be the
// sender. If that, the message service or the message is missing, nothing is sent and the caller
// is not told.
void OpenDatabaseServiceImpl::announce(bool open)
{
    ZUtils::Ptr<ZStudio::OpenDatabaseService> service(ZStudio::kOpenDatabaseServiceClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ZMessage::CMessage message;
    if (!service || !messages || !message)
        return;
    message->setType(ZStudio::kDatabaseOpenMessage);
    message->addBoolField(ZStudio::kDatabaseOpenField, open);
    messages->send(service.get(), nullptr, message.get());
}

ZUtils::Result CommandExecutorImpl::createCommandHandler(ZStudio::Command* command, ZUtils::Unknown* parent,
                                                         ZStudio::ControlHandler** out, ZStudio::Control* control)
{
    return makeCommandHandler(command, control, ZStudio::parentWidgetOf(parent), out);
}

// The context pointer may be null when only the command is wanted; the command pointer may not.
// Outside execute the command is null and the result is kFailure, while a command run without a
// context gives success and a null context.
ZUtils::Result CommandExecutorImpl::getCurrentCommand(ZStudio::Command** command, ZMessage::Message** context)
{
    *command = mCurrent.get();
    if (*command)
        (*command)->addRef();
    if (context) {
        *context = mContext.get();
        if (*context)
            (*context)->addRef();
    }
    return mCurrent ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ToolServiceImpl::setCurrentTool(int32_t slot, ZStudio::Tool* tool)
{
    // The [] makes an empty slot on first use, so null for a slot never set returns at once.
    // References into a std::map stay valid when other slots are added, which a tool may cause
    // from its own calls below.
    ZUtils::Ptr<ZStudio::Tool>& current = mCurrent[slot];
    if (current.get() == tool)
        return ZUtils::kSuccess;
    // The slot changes first: a tool deactivated or activated may ask which is current.
    ZUtils::Ptr<ZStudio::Tool> previous = current;
    current = ZUtils::Ptr<ZStudio::Tool>(tool);
    if (previous)
        previous->deactivate();
    const ZUtils::Result result = tool ? tool->activate() : ZUtils::kSuccess;
    // The status bar says which tool a press into the viewport now goes to.
    if (slot == ZStudio::kViewportToolSlot)
        showHostStatus(tool && tool->getText() ? QStringLiteral("Tool: %1").arg(QString::fromUtf8(tool->getText()))
                                               : QStringLiteral("Tool: none"));
    return result;
}

// Uses find() and not [], so asking about a slot does not create it. A slot without a tool is a
// success with null.
ZUtils::Result ToolServiceImpl::getCurrentTool(int32_t slot, ZStudio::Tool** out)
{
    auto found = mCurrent.find(slot);
    *out = found == mCurrent.end() ? nullptr : found->second.get();
    if (*out)
        (*out)->addRef();
    return ZUtils::kSuccess;
}

// The timer has no parent, so the destructor has to delete it. That also ends the connection,
// whose lambda holds this.
BackgroundTaskServiceImpl::BackgroundTaskServiceImpl() : mTimer(new QTimer)
{
    mTimer->setInterval(0);
    QObject::connect(mTimer, &QTimer::timeout, [this] { stepAll(); });
}

BackgroundTaskServiceImpl::~BackgroundTaskServiceImpl()
{
    delete mTimer;
}

// The timer runs only while there are tasks: it starts here and removeTask stops it after the last
// one, so an idle host does not spin. The same task added twice is held, and stepped, twice.
ZUtils::Result BackgroundTaskServiceImpl::addTask(ZStudio::BackgroundTask* task, int32_t)
{
    if (!task)
        return ZUtils::kFailure;
    mTasks.emplace_back(task);
    mTimer->start();
    return ZUtils::kSuccess;
}

// Drops one occurrence of the task; one that is not held is no error. The loop must end after
// erase, which invalidates the iterator.
ZUtils::Result BackgroundTaskServiceImpl::removeTask(ZStudio::BackgroundTask* task)
{
    for (auto found = mTasks.begin(); found != mTasks.end(); ++found) {
        if (found->get() == task) {
            mTasks.erase(found);
            break;
        }
    }
    if (mTasks.empty())
        mTimer->stop();
    return ZUtils::kSuccess;
}

void BackgroundTaskServiceImpl::stepAll()
{
    // A step may add or remove tasks: each one taken is held while it runs.
    std::vector<ZUtils::Ptr<ZStudio::BackgroundTask>> tasks = mTasks;
    // The copy fixes what this pass steps: a task added by a step waits for the next pass. It also
    // keeps a finished task alive while removeTask drops the list's reference.
    for (ZUtils::Ptr<ZStudio::BackgroundTask>& task : tasks) {
        if (!task->step())
            removeTask(task.get());
    }
}

// The widget arrives as void*, so it must have been converted from a QWidget*; a pointer to
// another type would be misread. The help is accepted only if its object also implements
// PopupHelpTexts, as that is where the texts are read.
ZUtils::Result MainWindowServiceImpl::installPopupHelp(void* widget, ZStudio::PopupHelp* help)
{
    auto* shown = static_cast<QWidget*>(widget);
    auto* texts = dynamic_cast<PopupHelpTexts*>(help);
    if (!shown || !texts)
        return ZUtils::kFailure;
    shown->setToolTip(QString::fromStdString(texts->tipText()));
    shown->setWhatsThis(QString::fromStdString(texts->helpText()));
    return ZUtils::kSuccess;
}

ZUtils::Result MainWindowServiceImpl::registerDialog(void* widget)
{
    auto* dialog = static_cast<QWidget*>(widget);
    if (!dialog)
        return ZUtils::kFailure;
    // As a child of the dialog the shortcut is deleted with it, and by QShortcut's default context
    // it reacts only while that window is active.
    auto* help = new QShortcut(QKeySequence::HelpContents, dialog, [] { openFocusedHelp(); });
    help->setObjectName(QStringLiteral("helpOnThisPart"));
    return ZUtils::kSuccess;
}

ZUtils::Result WindowHelpImpl::bindHelp(void* widget, const char* path)
{
    auto* bound = static_cast<QWidget*>(widget);
    if (!bound)
        return ZUtils::kFailure;
    // A null or empty path stores an invalid QVariant, which in Qt removes the dynamic property.
    // helpPathOf then goes on to the parent instead of stopping at an empty path.
    bound->setProperty(kHelpPathProperty, path && *path ? QVariant(QString::fromUtf8(path)) : QVariant());
    noteHelpPath(QString::fromUtf8(path ? path : ""));
    return ZUtils::kSuccess;
}

// Walks up the parents to the first valid property. A button with no path, on a page bound to
// "a.html" in a dialog bound to "b.html", gives "a.html".
QString helpPathOf(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QVariant path = widget->property(WindowHelpImpl::kHelpPathProperty);
        if (path.isValid())
            return path.toString();
    }
    return {};
}

// mPixmap is replaced only once the text has given a usable image, so a failed call keeps the
// earlier one.
ZUtils::Result IconImageImpl::setXpm(const char* text)
{
    if (!text)
        return ZUtils::kFailure;
    // The XPM strings one per line, without the C array's quotes.
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<QByteArray> bytes;
    for (const QString& line : lines)
        bytes.push_back(line.toUtf8());
    // QPixmap wants an array of C strings. These pointers lead into bytes, which must stay alive
    // and unchanged until the pixmap is built.
    std::vector<const char*> rows;
    for (const QByteArray& row : bytes)
        rows.push_back(row.constData());
    if (rows.empty())
        return ZUtils::kFailure;
    QPixmap pixmap(rows.data());
    if (pixmap.isNull())
        return ZUtils::kFailure;
    mPixmap = pixmap;
    return ZUtils::kSuccess;
}

ZUtils::Result IconEntryImpl::setImage(ZStudio::IconImage* given, int32_t, int32_t)
{
    image = ZUtils::Ptr<ZStudio::IconImage>(given);
    return ZUtils::kSuccess;
}

ZUtils::Result IconImpl::setName(const char* name)
{
    mName = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result IconImpl::addEntry(ZStudio::IconEntry* entry)
{
    // Only the host's own entries are taken, because icon() and fillPixmap() read their image
    // member directly.
    auto* own = dynamic_cast<IconEntryImpl*>(entry);
    if (!own)
        return ZUtils::kFailure;
    mEntries.emplace_back(own);
    return ZUtils::kSuccess;
}

// Gathers the usable pixmaps into one QIcon, from which Qt picks by the size asked for. Entries
// whose image is null, of another kind or without a pixmap are skipped.
QIcon IconImpl::icon() const
{
    QIcon shown;
    for (const ZUtils::Ptr<IconEntryImpl>& entry : mEntries) {
        if (auto* image = dynamic_cast<IconImageImpl*>(entry->image.get()); image && !image->pixmap().isNull())
            shown.addPixmap(image->pixmap());
    }
    return shown;
}

ZUtils::Result IconImpl::fillIconSet(void* out)
{
    if (!out)
        return ZUtils::kInvalidData;
    *static_cast<QIcon*>(out) = icon();
    return ZUtils::kSuccess;
}

// Copies the first usable pixmap in the order the entries were added. With none, the caller's
// pixmap stays as it was and the result is still success, so the result alone does not tell that
// an image was found.
ZUtils::Result IconImpl::fillPixmap(void* out)
{
    if (!out)
        return ZUtils::kInvalidData;
    for (const ZUtils::Ptr<IconEntryImpl>& entry : mEntries) {
        if (auto* image = dynamic_cast<IconImageImpl*>(entry->image.get()); image && !image->pixmap().isNull()) {
            *static_cast<QPixmap*>(out) = image->pixmap();
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result IconRegistryImpl::addIcon(ZStudio::Icon* icon)
{
    if (!icon)
        return ZUtils::kFailure;
    mIcons.emplace_back(icon);
    return ZUtils::kSuccess;
}

ZUtils::Result IconRegistryImpl::findIcon(const char* name, ZStudio::Icon** out)
{
    if (!out)
        return ZUtils::kFailure;
    *out = nullptr;
    if (!name)
        return ZUtils::kFailure;
    // Searching from the newest lets a later icon hide an earlier one of the same name. Icons that
    // are not an IconImpl can be added but are passed over here.
    for (auto icon = mIcons.rbegin(); icon != mIcons.rend(); ++icon) {
        auto* impl = dynamic_cast<IconImpl*>(icon->get());
        if (impl && impl->name() == name) {
            *out = ZUtils::Ptr<ZStudio::Icon>(*icon).detach();
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kFailure;
}

QIcon iconOf(ZUtils::Unknown* icon)
{
    ZUtils::Ptr<ZStudio::Icon> own;
    if (!icon || ZUtils::failed(own.query(icon)))
        return {};
    auto* impl = dynamic_cast<IconImpl*>(own.get());
    return impl ? impl->icon() : QIcon();
}

ZUtils::Result CommandItemImpl::setCommand(ZStudio::Command* given)
{
    object = ZUtils::Ptr<ZStudio::Command>(given);
    return ZUtils::kSuccess;
}

// Goes through the executor and not straight to the command, so that the command is recorded as
// current and a disabled one is refused.
ZUtils::Result CommandItemImpl::run(ZMessage::Message* fallback) const
{
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    if (!executor)
        return ZUtils::kFailure;
    ZMessage::Message* with = context ? context.get() : fallback;
    return object ? executor->execute(object.get(), with) : executor->executeByClassId(command, with);
}

// Both lists grow together, so one index means one menu row. A null item, or one that is not a
// CommandItemImpl, leaves null in both and so becomes a separator.
ZUtils::Result ContextMenuImpl::addItem(ZStudio::CommandItem* item, int32_t, int32_t)
{
    items.emplace_back(dynamic_cast<CommandItemImpl*>(item));
    submenus.emplace_back();
    return ZUtils::kSuccess;
}

// The caller gets a reference to the same object the list holds, so what it adds later shows up in
// this menu. After one item and one submenu, items is [item, null] and submenus is [null,
// submenu].
ZUtils::Result ContextMenuImpl::addSubMenu(const char* text, ZUtils::Unknown* givenIcon, ZStudio::ContextMenu** out)
{
    ZUtils::Ptr<ContextMenuImpl> submenu = ZUtils::make<ContextMenuImpl>();
    submenu->title = text ? text : "";
    submenu->icon = ZUtils::Ptr<ZUtils::Unknown>(givenIcon);
    items.emplace_back();
    submenus.push_back(submenu);
    *out = ZUtils::Ptr<ZStudio::ContextMenu>(submenu.get()).detach();
    return ZUtils::kSuccess;
}

void addKeptCommands(ZStudio::ContextMenu* menu, ZUtils::Unknown* description, ZStudio::Entry* entry)
{
    ZUtils::Ptr<ZStudio::UUIDDesc> described;
    ZUtils::UUID id{};
    EntryManagerImpl* entries = hostEntries();
    // The order of the tests matters: described is used only after its query succeeded.
    if (!menu || !description || !entries || ZUtils::failed(described.query(description)) ||
        ZUtils::failed(described->getUUID(&id)))
        return;
    for (const ZUtils::Ptr<ZStudio::Command>& command : entries->commandsFor(id)) {
        ZUtils::Ptr<CommandItemImpl> item = ZUtils::make<CommandItemImpl>();
        if (!item)
            return;
        item->setCommand(command.get());
        item->setText(command->getText());
        // Without an entry the item gets no context of its own, and run() then uses the one passed
        // to it.
        if (ZMessage::CMessage context; entry && context) {
            context->setType(ZStudio::kCommandContextMessage);
            context->addObjectField(ZStudio::kEntryField, entry);
            item->setContext(context.get());
        }
        ZUtils::Ptr<ZUtils::Unknown> icon;
        // Only an immediate command is asked for an icon; for other kinds icon stays null.
        if (ZUtils::Ptr<ZStudio::ImmediateCommand> push; ZUtils::succeeded(push.query(command.get())))
            push->getIcon(icon.put());
        item->setIcon(icon.get());
        menu->addItem(item.get(), 1, 0);
    }
}

ZUtils::Result InterfaceCommandServiceImpl::addCommands(ZStudio::ContextMenu* menu, ZUtils::Unknown* description)
{
    addKeptCommands(menu, description);
    return ZUtils::kSuccess;
}

ZUtils::Result InterfaceCommandServiceImpl::getPalette(ZStudio::Palette** out)
{
    ZUtils::Ptr<ZStudio::Palette> palette(kHostPaletteClass);
    *out = palette.detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStudioHost
