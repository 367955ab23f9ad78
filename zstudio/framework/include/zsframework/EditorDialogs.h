// The modeless editor dialogs of the tools and who manages them. A dialog (DialogBase)
// is a window with minimise and maximise buttons that destroys itself when closed and
// tells its listeners (DialogListener) as it goes. A dialog manager holds at most one
// dialog of its class at a time: show(true) makes it (createDialog) or raises it,
// show(false) closes it; when the user closes it the manager forgets it.
//
// A dialog may bind a help file to its window (setHelpPath) and carry a menu bar above
// its contents with the host's Edit and Help commands (buildMenus), which it builds
// once after its form:
//
//     setHelpPath("zstudio/scene/meshdataeditor");
//     buildMenus(ZStudio::DialogBase::kAllMenus);
//
// A dialog class D is made as D(parent widget, object name, modal).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include "zsdescriptions/HostCommands.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZStudio {

class DialogBase;

class DialogListener {
public:
    virtual ~DialogListener() = default;
    // The dialog is being destroyed (its widgets are still there).
    virtual void dialogDestroyed(DialogBase* dialog) = 0;
};

class DialogBase : public QDialog {
    Q_OBJECT

public:
    DialogBase(QWidget* parent, const char* name, bool modal);
    ~DialogBase() override;

    // Never twice; false when it was there already.
    bool addListener(DialogListener* listener);
    void removeListener(DialogListener* listener);

    // The items buildMenus adds: the host's undo and redo commands under "&Edit"; its
    // help contents, "Help on window" (only with a help path) and its about command
    // under "&Help".
    static constexpr uint32_t kEditUndo = 0x01;
    static constexpr uint32_t kEditRedo = 0x02;
    static constexpr uint32_t kHelpContents = 0x04;
    static constexpr uint32_t kHelpOnWindow = 0x08;
    static constexpr uint32_t kHelpAbout = 0x10;
    static constexpr uint32_t kAllMenus = 0x1F;

    // Keeps the path and binds it to the dialog's window in the host's window-help
    // registry (unbound again when the dialog goes); the registry's result, kFailure
    // without one.
    ZUtils::Result setHelpPath(const char* path);
    const std::string& helpPath() const { return mHelpPath; }
    // The menu bar of the dialog's layout, made once; null, with "Dialog has no layout -
    // cannot create a menu bar." logged, for a dialog without a layout.
    QMenuBar* dialogMenuBar();
    // Adds the items of the flags' bits to the menus (made when missing); a command the
    // host cannot make is left out. 0, also when there is no menu bar.
    ZUtils::Result buildMenus(uint32_t flags);

    // "59.000 secs" below a minute, else "01:02" or "1:00:00" (the seconds rounded up
    // from 0.01 above a whole one).
    static std::string formatDuration(float seconds);

private:
    std::vector<DialogListener*> mListeners;
    std::string mHelpPath;
    QPointer<QMenuBar> mMenuBar;
    // The host's builder of the menu bar, made with the first menus.
    ZUtils::Ptr<MenuBarBuilder> mBuilder;
};

// Hands a dialog to the editor host, which treats it as one of its windows (its help
// key works there); the host's result.
ZUtils::Result registerDialogWidget(QWidget* widget);

// Modality, parent widget and name of the dialogs a manager makes.
class DialogManagerBase {
public:
    DialogManagerBase(bool modal, QWidget* parent, std::string name)
        : mModal(modal), mParent(parent), mName(std::move(name))
    {}
    virtual ~DialogManagerBase() = default;
    bool isModal() const { return mModal; }
    void setModal(bool modal) { mModal = modal; }
    QWidget* parentWidget() const { return mParent; }
    void setParentWidget(QWidget* parent) { mParent = parent; }
    // The editor host's main window (the application's main window; none without one)
    // becomes the parent widget: its dialogs stay above it and open over it.
    void useMainWindowAsParent();
    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

private:
    bool mModal;
    QPointer<QWidget> mParent;
    std::string mName;
};

template <class D>
class DialogManager : public DialogManagerBase, public DialogListener {
public:
    using DialogManagerBase::DialogManagerBase;
    ~DialogManager() override
    {
        if (mDialog) {
            mDialog->removeListener(this);
            mDialog->close();
        }
    }

    D* dialog() const { return mDialog; }
    bool isShown() const { return mDialog && mDialog->isVisible(); }
    virtual D* createDialog() { return new D(parentWidget(), name().c_str(), isModal()); }

    // 0 in every case.
    ZUtils::Result show(bool shown)
    {
        if (!shown) {
            if (isShown())
                mDialog->close();
            return ZUtils::kSuccess;
        }
        if (isShown()) {
            mDialog->raise();
            mDialog->activateWindow();
            return ZUtils::kSuccess;
        }
        if (!mDialog) {
            mDialog = createDialog();
            if (!mDialog)
                return ZUtils::kSuccess;
            registerDialogWidget(mDialog);
        }
        if (isModal()) {
            mDialog->exec();
            delete mDialog.data();
            return ZUtils::kSuccess;
        }
        mDialog->addListener(this);
        mDialog->show();
        return ZUtils::kSuccess;
    }

    void dialogDestroyed(DialogBase*) override { mDialog = nullptr; }

private:
    QPointer<D> mDialog;
};

} // namespace ZStudio
