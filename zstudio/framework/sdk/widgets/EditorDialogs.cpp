/*
 * Provides the base for editor dialogs, with listeners, window help, a menu bar and host-made
 * menus, plus helpers for registering dialogs, choosing a parent window and formatting durations.
 * A dialog needs a layout before its menu bar can be created, and buildMenus works through that
 * bar. The help path links several steps: setHelpPath binds it, buildMenus needs it for the window
 * help item, and the destructor unbinds it.
 */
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
    // Closing deletes the dialog, so create it with new and do not use the pointer after a close.
    // Listeners learn of the end through dialogDestroyed.
    setAttribute(Qt::WA_DeleteOnClose);
}

namespace {

// An item of the menu running the host command of the class; none when the host
// cannot make it.
void addCommand(MenuBarBuilder* builder, const char* menu, const ZUtils::UUID& commandClass,
                ZMessage::Message* context = nullptr, const char* text = nullptr)
{
    ZUtils::Ptr<Command> command;
    if (ZUtils::succeeded(command.create(commandClass)) && command)
        builder->addCommand(menu, command.get(), context, text);
}

} // namespace

DialogBase::~DialogBase()
{
    // A null path replaces the binding made by setHelpPath, so the help service is not left with
    // the path of a dead widget.
    if (!mHelpPath.empty())
        if (ZUtils::Ptr<WindowHelp> help = createHostService<WindowHelp>(kWindowHelpClass))
            help->bindHelp(static_cast<QWidget*>(this), nullptr);
    // A listener may take itself off the list while it is told.
    const std::vector<DialogListener*> listeners = mListeners;
    for (DialogListener* listener : listeners) {
        // The live list is checked again because an earlier listener may have removed this one,
        // which may no longer exist. Derived parts of the dialog are already destroyed at this
        // point, so listeners can rely on no more than the base.
        if (std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
            listener->dialogDestroyed(this);
    }
}

bool DialogBase::addListener(DialogListener* listener)
{
    // Refusing duplicates means a listener is told once, and a single removeListener is enough.
    if (!listener || std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
        return false;
    mListeners.push_back(listener);
    return true;
}

void DialogBase::removeListener(DialogListener* listener)
{
    // Removing a listener that is not in the list changes nothing.
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

// Call this before buildMenus if the window help item is wanted, since that item is left out while
// the path is empty.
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
    // A bar already set on the layout is adopted, so a dialog that brings its own does not get a
    // second one.
    mMenuBar = qobject_cast<QMenuBar*>(layout()->menuBar());
    if (!mMenuBar) {
        mMenuBar = new QMenuBar(this);
        layout()->setMenuBar(mMenuBar);
    }
    return mMenuBar.data();
}

// Menus are optional: a missing bar or builder still returns success, and the dialog simply has
// none.
ZUtils::Result DialogBase::buildMenus(uint32_t flags)
{
    QMenuBar* bar = dialogMenuBar();
    if (!bar)
        return ZUtils::kSuccess;
    // The host's builder fills the bar (its items show their keys); none, no menus.
    if (!mBuilder) {
        ZUtils::Ptr<MenuBarBuilder> builder = createHostService<MenuBarBuilder>(kMenuBarBuilderClass);
        if (!builder || ZUtils::failed(builder->attach(bar)))
            return ZUtils::kSuccess;
        mBuilder = builder;
    }
    // The top-level menus are created before their items, Edit ahead of Help, and each one only if
    // a flag asks for something in it.
    if (flags & (kEditUndo | kEditRedo))
        mBuilder->addMenu("&Edit");
    if (flags & (kHelpContents | kHelpOnWindow | kHelpAbout))
        mBuilder->addMenu("&Help");
    if (flags & kEditUndo)
        addCommand(mBuilder.get(), "&Edit", kUndoCommandClass);
    if (flags & kEditRedo)
        addCommand(mBuilder.get(), "&Edit", kRedoCommandClass);
    if (flags & kHelpContents)
        addCommand(mBuilder.get(), "&Help", kHelpContentsCommandClass);
    if ((flags & kHelpOnWindow) && !mHelpPath.empty()) {
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
        // The field is added only if the context could be made; the item itself is added either
        // way.
        if (context)
            context->addBoolField(kWindowHelpField, true);
        addCommand(mBuilder.get(), "&Help", kHelpOnWindowCommandClass, context.get(), "Help on window");
    }
    if (flags & kHelpAbout)
        addCommand(mBuilder.get(), "&Help", kAboutCommandClass);
    return ZUtils::kSuccess;
}

ZUtils::Result registerDialogWidget(QWidget* widget)
{
    ZUtils::Ptr<MainWindowService> window = createHostService<MainWindowService>(kMainWindowServiceClass);
    return window ? window->registerDialog(widget) : ZUtils::kFailure;
}

// Takes the first QMainWindow among the top-level widgets, or clears the parent when there is
// none.
void DialogManagerBase::useMainWindowAsParent()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto main = std::find_if(windows.begin(), windows.end(),
                                   [](QWidget* window) { return qobject_cast<QMainWindow*>(window) != nullptr; });
    setParentWidget(main != windows.end() ? *main : nullptr);
}

std::string DialogBase::formatDuration(float seconds)
{
    // Rounds almost up to the next whole second, and this value also decides the format: 59.5
    // gives 60 and prints 01:00, and 61.25 prints 01:02.
    const int whole = static_cast<int>(seconds + 0.99f);
    // 3725 seconds are 62 minutes and 5 seconds, split further into 1 hour and 2 minutes, which
    // prints 1:02:05.
    const int minutes = whole / 60, secondsPart = whole % 60, hours = minutes / 60, minutesPart = minutes % 60;
    char text[64];
    if (minutes != 0) {
        if (hours != 0)
            snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutesPart, secondsPart);
        else
            snprintf(text, sizeof text, "%02d:%02d", minutesPart, secondsPart);
    } else {
        // Below a minute the unrounded value is printed, so 30.2 gives 30.200 secs.
        snprintf(text, sizeof text, "%.3f secs", static_cast<double>(seconds));
    }
    return text;
}

} // namespace ZStudio
