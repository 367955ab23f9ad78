#include "zsframework/EditorDialogs.h"

#include <stdio.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>

#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/ErrorReport.h"
#include "zutils/Ptr.h"

namespace ZStudio {

DialogBase::DialogBase(QWidget* parent, const char* name, bool modal)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromUtf8(name ? name : ""));
    setModal(modal);
    setAttribute(Qt::WA_DeleteOnClose);
}

namespace {

QMenu* menuTitled(QMenuBar* bar, const char* title)
{
    for (QAction* action : bar->actions())
        if (action->menu() && action->text() == QLatin1String(title))
            return action->menu();
    return bar->addMenu(QString::fromUtf8(title));
}

// An item running the host command of the class; none when the host cannot make it.
void addCommand(QMenu* menu, const ZUtils::UUID& commandClass)
{
    ZUtils::Ptr<Command> command;
    if (ZUtils::failed(command.create(commandClass)) || !command)
        return;
    QAction* item = menu->addAction(QString::fromUtf8(command->getText()));
    QObject::connect(item, &QAction::triggered, menu, [command] {
        if (ZUtils::Ptr<CommandExecutor> executor = createHostService<CommandExecutor>(kCommandExecutorClass))
            executor->execute(command.get(), nullptr);
    });
}

} // namespace

DialogBase::~DialogBase()
{
    if (!mHelpPath.empty())
        if (ZUtils::Ptr<WindowHelp> help = createHostService<WindowHelp>(kWindowHelpClass))
            help->bindHelp(static_cast<QWidget*>(this), nullptr);
    // A listener may take itself off the list while it is told.
    const std::vector<DialogListener*> listeners = mListeners;
    for (DialogListener* listener : listeners) {
        if (std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
            listener->dialogDestroyed(this);
    }
}

bool DialogBase::addListener(DialogListener* listener)
{
    if (!listener || std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
        return false;
    mListeners.push_back(listener);
    return true;
}

void DialogBase::removeListener(DialogListener* listener)
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

ZUtils::Result DialogBase::setHelpPath(const char* path)
{
    mHelpPath = path ? path : "";
    ZUtils::Ptr<WindowHelp> help = createHostService<WindowHelp>(kWindowHelpClass);
    return help ? help->bindHelp(static_cast<QWidget*>(this), mHelpPath.c_str()) : ZUtils::kFailure;
}

QMenuBar* DialogBase::dialogMenuBar()
{
    if (mMenuBar)
        return mMenuBar.data();
    if (!layout()) {
        reportError(ErrorLocation(nullptr, "zstudio/framework/help/dialog", __LINE__, ZUtils::kLogError),
                    studioLogCategory(), "Dialog has no layout - cannot create a menu bar.");
        return nullptr;
    }
    mMenuBar = qobject_cast<QMenuBar*>(layout()->menuBar());
    if (!mMenuBar) {
        mMenuBar = new QMenuBar(this);
        layout()->setMenuBar(mMenuBar);
    }
    return mMenuBar.data();
}

ZUtils::Result DialogBase::buildMenus(uint32_t flags)
{
    QMenuBar* bar = dialogMenuBar();
    if (!bar)
        return ZUtils::kSuccess;
    if (flags & (kEditUndo | kEditRedo)) {
        QMenu* edit = menuTitled(bar, "&Edit");
        if (flags & kEditUndo)
            addCommand(edit, kUndoCommandClass);
        if (flags & kEditRedo)
            addCommand(edit, kRedoCommandClass);
    }
    if (flags & (kHelpContents | kHelpOnWindow | kHelpAbout)) {
        QMenu* help = menuTitled(bar, "&Help");
        if (flags & kHelpContents)
            addCommand(help, kHelpContentsCommandClass);
        if ((flags & kHelpOnWindow) && !mHelpPath.empty()) {
            QAction* item = help->addAction(QStringLiteral("Help on window"));
            QObject::connect(item, &QAction::triggered, help, [] {
                ZUtils::Ptr<CommandExecutor> executor = createHostService<CommandExecutor>(kCommandExecutorClass);
                ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
                if (context)
                    context->addBoolField(kWindowHelpField, true);
                executeCommandByClassId(executor.get(), kHelpOnWindowCommandClass, context.get());
            });
        }
        if (flags & kHelpAbout)
            addCommand(help, kAboutCommandClass);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result registerDialogWidget(QWidget* widget)
{
    ZUtils::Ptr<MainWindowService> window = createHostService<MainWindowService>(kMainWindowServiceClass);
    return window ? window->registerDialog(widget) : ZUtils::kFailure;
}

void DialogManagerBase::useMainWindowAsParent()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto main = std::find_if(windows.begin(), windows.end(),
                                   [](QWidget* window) { return qobject_cast<QMainWindow*>(window) != nullptr; });
    setParentWidget(main != windows.end() ? *main : nullptr);
}

std::string DialogBase::formatDuration(float seconds)
{
    const int whole = static_cast<int>(seconds + 0.99f);
    const int minutes = whole / 60, secondsPart = whole % 60, hours = minutes / 60, minutesPart = minutes % 60;
    char text[64];
    if (minutes != 0) {
        if (hours != 0)
            snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutesPart, secondsPart);
        else
            snprintf(text, sizeof text, "%02d:%02d", minutesPart, secondsPart);
    } else {
        snprintf(text, sizeof text, "%.3f secs", static_cast<double>(seconds));
    }
    return text;
}

} // namespace ZStudio
