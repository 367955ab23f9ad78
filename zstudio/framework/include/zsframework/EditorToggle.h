// The page row that shows or hides an object's table editor: a check button bound to
// the toggle command of the object's show-editor context (context interface C, dialog
// D, edit command E), named and labelled by the edit command, checked while the
// editor is shown, also when the person closes the editor. One context, and so one
// editor, serves every page of the object.
#pragma once

#include <QPointer>
#include <QPushButton>

#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/ShowEditor.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

template <class C, class D, const ZUtils::UUID& E>
class EditorToggleHandler final : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    EditorToggleHandler(ZUtils::Unknown*, Control* control, int32_t) : ControlHandlerBase(control)
    {
        // The control carries the edited entry.
        ZUtils::Ptr<EntryValue> holder;
        ZUtils::Ptr<Entry> entry;
        if (control && ZUtils::succeeded(holder.query(control)))
            holder->getEntry(entry.put());
        if (ZUtils::Ptr<C> context = findShowEditorCtxt<C, D>(entry.get(), E))
            context->createCommand(mToggle.put());
        mButton = new QPushButton(nullptr);
        mButton->setCheckable(true);
        installPopupHelp(mButton.data());
        if (mToggle) {
            mButton->setObjectName(QString::fromUtf8(mToggle->getName()));
            mButton->setText(QString::fromUtf8(mToggle->getText()));
            mSubscriptions.subscribe(mToggle.get());
        }
        QObject::connect(mButton.data(), &QPushButton::clicked, mButton.data(), [this] { run(); });
        update();
    }
    ~EditorToggleHandler() override { delete mButton.data(); }

    void* getWidget() override { return mButton.data(); }
    ZUtils::Result update() override
    {
        if (mButton)
            mButton->setChecked(mToggle && mToggle->isChecked());
        return ZUtils::kSuccess;
    }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (message && message->getType() == kCommandStateMessage)
            update();
        return message ? static_cast<ZUtils::Result>(message->getType()) : ZUtils::kSuccess;
    }

private:
    void run()
    {
        ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
        if (executor && mToggle)
            executor->execute(mToggle.get(), context.get());
        update();
    }

    ZUtils::Ptr<ToggleCommand> mToggle;
    QPointer<QPushButton> mButton;
    ReceiverBase mSubscriptions{this};
};

} // namespace ZStudio
