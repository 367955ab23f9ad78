/*
 * Builds a push button for a command and keeps the two in step. The constructor reads the text,
 * tip and icon once, while update reads the enabled and checked states again on each call. A click
 * runs the command through the executor with the current selection and then calls update.
 */
#include "CommandHandler.h"

#include <QPointer>
#include <QPushButton>

#include "DockAreaImpl.h"
#include "HostServicesImpl.h"
#include "zsdescriptions/HostCommands.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

namespace {

// Both the Qt parent and this handler can delete the button, so it is held by a QPointer, which
// turns null when the button goes.
class CommandHandler final : public ZUtils::Implement<ZStudio::ControlHandler> {
public:
    CommandHandler(ZStudio::Command* command, ZStudio::Control* control, QWidget* parent)
        : mCommand(command), mControl(control), mButton(new QPushButton(parent))
    {
        mButton->setObjectName(QString::fromUtf8(command->getName() ? command->getName() : ""));
        mButton->setText(QString::fromUtf8(command->getText() ? command->getText() : ""));
        if (ZUtils::Ptr<ZStudio::PopupHelpSource> help; ZUtils::succeeded(help.query(command)) && help->getTip())
            mButton->setToolTip(QString::fromUtf8(help->getTip()));
        ZUtils::Ptr<ZUtils::Unknown> icon;
        // The immediate form is tried first. A command that answers both interfaces is treated as
        // immediate: mToggle stays null and the button is not checkable.
        if (ZUtils::succeeded(mPush.query(command)))
            mPush->getIcon(icon.put());
        else if (ZUtils::succeeded(mToggle.query(command)))
            mToggle->getIcon(icon.put());
        mButton->setIcon(iconOf(icon.get()));
        mButton->setCheckable(mToggle.get() != nullptr);
        // Has to follow setCheckable, because Qt ignores setChecked on a button that is not
        // checkable.
        update();
        // The click handler keeps its own reference to the command, which it also needs for the
        // text of the failure message.
        ZUtils::Ptr<ZStudio::Command> held(command);
        QObject::connect(mButton.data(), &QPushButton::clicked, mButton.data(), [this, held] {
            ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
            if (!executor || ZUtils::failed(executor->execute(held.get(), selectionCommandContext().get())))
                showHostStatus(QStringLiteral("\"%1\" could not be done.").arg(QString::fromUtf8(held->getText())));
            // Qt flips a checkable button on the click itself, so the command's real state is put
            // back here, after a failure too. If an off command fails, the click has checked the
            // button and this unchecks it.
            update();
        });
    }
    // If the Qt parent has already deleted the button, the pointer is null and the delete does
    // nothing.
    ~CommandHandler() override { delete mButton.data(); }

    ZUtils::Result getControl(ZStudio::Control** out) override
    {
        *out = ZUtils::Ptr<ZStudio::Control>(mControl).detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    void* getWidget() override { return mButton.data(); }
    ZUtils::Result update() override
    {
        if (!mButton)
            return ZUtils::kFailure;
        mButton->setEnabled(mCommand->isEnabled());
        if (mToggle)
            mButton->setChecked(mToggle->isChecked());
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZStudio::Command> mCommand;
    ZUtils::Ptr<ZStudio::Control> mControl;
    // At most one of mPush and mToggle is set; with neither, the command gives no icon.
    ZUtils::Ptr<ZStudio::ImmediateCommand> mPush;
    ZUtils::Ptr<ZStudio::ToggleCommand> mToggle;
    QPointer<QPushButton> mButton;
};

} // namespace

// The command is checked here because the constructor uses it unchecked. A null control is let
// through; getControl then fails on the handler.
ZUtils::Result makeCommandHandler(ZStudio::Command* command, ZStudio::Control* control, QWidget* parent,
                                  ZStudio::ControlHandler** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    if (!command)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = ZUtils::Ptr<ZStudio::ControlHandler>(ZUtils::make<CommandHandler>(command, control, parent)).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStudioHost
