#include "ProgramPages.h"

#include <utility>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "EntryChanges.h"
#include "zio/Media.h"
#include "zio/Streams.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/SimpleControlDesc.h"

namespace ZStudio {

namespace {

// A control of a program page: the edited entry, the page's stage choice and the
// program's sources, which its handler reads.
class ProgramControl final : public ForwardingControl<Control> {
public:
    ProgramControl(ControlDesc* description, Entry* entry, ProgramStage* stage, ProgramSources sources)
        : ForwardingControl(description), mEntry(entry), mStage(stage), mSources(std::move(sources))
    {}
    // The page is going: its group is no more to be refreshed.
    ~ProgramControl() override { mStage->setGroup(nullptr); }

    Entry* entry() const { return mEntry.get(); }
    ProgramStage* stage() const { return mStage.get(); }
    const ProgramSources& sources() const { return mSources; }
    uint32_t sourceCount() const
    {
        return mEntry && mSources.countOf ? mSources.countOf(mEntry.get(), stage()->stage()) : 0;
    }
    // The source the page shows; null when the stage has none there.
    ZUtils::Ptr<ZIO::MediaObject> shownSource() const
    {
        if (!mEntry || !mSources.sourceAt || stage()->source() >= sourceCount())
            return nullptr;
        return mSources.sourceAt(mEntry.get(), stage()->stage(), stage()->source());
    }

private:
    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ProgramStage> mStage;
    ProgramSources mSources;
};

ProgramControl* programControl(Control* control)
{
    return dynamic_cast<ProgramControl*>(control);
}

// The base of the two combo boxes: the box is the widget, made under the parent.
class ComboHandler : public ControlHandlerBase<ZUtils::Implement<ControlHandler>> {
public:
    ComboHandler(ZUtils::Unknown* parent, Control* control, const char* name)
        : ControlHandlerBase(control), mPage(programControl(control)), mCombo(new QComboBox(parentWidgetOf(parent)))
    {
        mCombo->setObjectName(name);
        installPopupHelp(mCombo.data());
        QObject::connect(mCombo.data(), &QComboBox::activated, mCombo.data(), [this](int index) {
            if (mPage && index >= 0)
                chosen(static_cast<uint32_t>(index));
        });
    }
    ~ComboHandler() override { delete mCombo.data(); }
    void* getWidget() override { return mCombo.data(); }

protected:
    virtual void chosen(uint32_t index) = 0;

    // Held by the control, which this handler holds.
    ProgramControl* mPage;
    QPointer<QComboBox> mCombo;
};

// A choice of stage as an undo step: redo shows the chosen stage, undo the one before.
class StageChoiceAction final : public ActionBase<> {
public:
    StageChoiceAction(ProgramStage* stage, uint32_t chosen)
        : ActionBase("Show the " + stage->names().value(static_cast<int>(chosen)).toStdString()), mStage(stage),
          mBefore(stage->stage()), mChosen(chosen)
    {}
    ZUtils::Result undo() override { return show(mBefore); }
    ZUtils::Result redo() override { return show(mChosen); }

private:
    ZUtils::Result show(uint32_t stage)
    {
        mStage->setStage(stage);
        mStage->refreshPage();
        return ZUtils::kSuccess;
    }

    ZUtils::Ptr<ProgramStage> mStage;
    uint32_t mBefore;
    uint32_t mChosen;
};

class StageSelectorHandler final : public ComboHandler {
public:
    StageSelectorHandler(ZUtils::Unknown* parent, Control* control, int32_t)
        : ComboHandler(parent, control, kShaderTypeName)
    {
        if (mPage)
            mCombo->addItems(mPage->stage()->names());
        update();
    }
    // The box keeps the stage the page shows.
    ZUtils::Result update() override
    {
        if (mCombo && mPage)
            mCombo->setCurrentIndex(static_cast<int>(mPage->stage()->stage()));
        return ZUtils::kSuccess;
    }

private:
    // A new stage shows its first source.
    void chosen(uint32_t index) override
    {
        ProgramStage* stage = mPage->stage();
        if (index == stage->stage())
            return;
        if (stage->recordsChoices()) {
            auto action = ZUtils::make<StageChoiceAction>(stage, index);
            if (action && ZUtils::succeeded(recordAction(action.get())))
                return;
        }
        stage->setStage(index);
        stage->refreshPage();
    }
};

class SourceListHandler final : public ComboHandler {
public:
    SourceListHandler(ZUtils::Unknown* parent, Control* control, int32_t)
        : ComboHandler(parent, control, kShaderSourceName)
    {
        update();
    }
    // The list of the shown stage, its current item the shown source.
    ZUtils::Result update() override
    {
        if (!mCombo || !mPage)
            return ZUtils::kSuccess;
        const QSignalBlocker quiet(mCombo.data());
        mCombo->clear();
        const uint32_t count = mPage->sourceCount();
        if (count == 0) {
            mCombo->addItem("<no shaders>");
            return ZUtils::kSuccess;
        }
        for (uint32_t i = 0; i < count; ++i) {
            ZUtils::Ptr<ZIO::MediaObject> source =
                mPage->sources().sourceAt(mPage->entry(), mPage->stage()->stage(), i);
            mCombo->addItem(source && source->uri() ? QString::fromUtf8(source->uri()) : QString("<null>"));
        }
        mCombo->setCurrentIndex(static_cast<int>(mPage->stage()->source()));
        return ZUtils::kSuccess;
    }

private:
    void chosen(uint32_t index) override
    {
        if (mPage->sourceCount() == 0 || index == mPage->stage()->source())
            return;
        mPage->stage()->setSource(index);
        mPage->stage()->refreshPage();
    }
};

// The edit of a source's text as one undo step: redo writes the new text, undo the one
// before; both mark the program's entry (and the source's, when it has one) modified,
// run the page's after-apply step and tell the host that the program changed.
class SourceTextAction final : public ActionBase<> {
public:
    SourceTextAction(Entry* program, ZIO::MediaObject* source, std::string before, std::string after,
                     std::function<void(Entry*)> applied)
        : ActionBase(std::string("Edit the program text of ") + (program->getName() ? program->getName() : "")),
          mProgram(program), mSource(source), mBefore(std::move(before)), mAfter(std::move(after)),
          mApplied(std::move(applied))
    {}
    ZUtils::Result undo() override { return write(mBefore); }
    ZUtils::Result redo() override { return write(mAfter); }

private:
    ZUtils::Result write(const std::string& text)
    {
        const ZUtils::Result result = setMediaText(mSource.get(), text);
        if (ZUtils::failed(result))
            return result;
        ZUtils::Ptr<Entry> sourceEntry = findEntry(mSource.get());
        markModified({mProgram.get(), sourceEntry.get()});
        if (mApplied)
            mApplied(mProgram.get());
        announceEntryChanged(mProgram.get());
        return ZUtils::kSuccess;
    }

    ZUtils::Ptr<Entry> mProgram;
    ZUtils::Ptr<ZIO::MediaObject> mSource;
    std::string mBefore;
    std::string mAfter;
    std::function<void(Entry*)> mApplied;
};

// The program text: an editor of the shown source's text, "Apply" and a line for the
// check's message. It reads the source again on every update and whenever the host
// says that the program changed.
class ProgramTextHandler final : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    ProgramTextHandler(ZUtils::Unknown* parent, Control* control, int32_t)
        : ControlHandlerBase(control), mPage(programControl(control)), mBox(new QWidget(parentWidgetOf(parent)))
    {
        auto* rows = new QVBoxLayout(mBox.data());
        rows->setContentsMargins(0, 0, 0, 0);
        mText = new QPlainTextEdit(mBox.data());
        mText->setObjectName(kProgramTextName);
        mText->setLineWrapMode(QPlainTextEdit::NoWrap);
        mText->setMinimumHeight(160);
        rows->addWidget(mText);
        auto* line = new QHBoxLayout;
        mApply = new QPushButton("Apply", mBox.data());
        mApply->setObjectName(kProgramApplyName);
        line->addWidget(mApply);
        mMessage = new QLabel(mBox.data());
        mMessage->setObjectName(kProgramMessageName);
        mMessage->setWordWrap(true);
        mMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->addWidget(mMessage, 1);
        rows->addLayout(line);
        installPopupHelp(mText.data());
        QObject::connect(mApply.data(), &QPushButton::clicked, mBox.data(), [this] { apply(); });
        ZUtils::Ptr<EntryManager> entries;
        if (ZUtils::succeeded(entries.create(kEntryManagerClass)) && entries)
            mSubscriptions.subscribe(entries.get());
        update();
    }
    ~ProgramTextHandler() override { delete mBox.data(); }

    void* getWidget() override { return mBox.data(); }
    // The shown source's text; without a source the editor is empty and closed. While
    // the page shows the same source with the same text, an edit not yet applied (and
    // the message about it) stays.
    ZUtils::Result update() override
    {
        if (!mBox || !mPage)
            return ZUtils::kSuccess;
        ZUtils::Ptr<ZIO::MediaObject> source = mPage->shownSource();
        std::string text = mediaText(source.get());
        if (mFilled && source.get() == mSource.get() && text == mShown)
            return ZUtils::kSuccess;
        mFilled = true;
        mSource = source;
        mShown = std::move(text);
        mText->setPlainText(QString::fromStdString(mShown));
        mText->setReadOnly(!mSource);
        mApply->setEnabled(static_cast<bool>(mSource));
        mMessage->clear();
        return ZUtils::kSuccess;
    }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (mPage && isChangeOf(message, mPage->entry()))
            update();
        return ZUtils::kSuccess;
    }

private:
    void apply()
    {
        if (!mSource || !mPage)
            return;
        const std::string text = mText->toPlainText().toStdString();
        if (text == mShown)
            return;
        std::string message;
        const ProgramSources& sources = mPage->sources();
        if (sources.check && !sources.check(mPage->entry(), *mPage->stage(), text, message)) {
            // Not written: the program keeps what it had; the edit stays in the editor.
            mMessage->setText(QString::fromStdString(message));
            return;
        }
        auto action = ZUtils::make<SourceTextAction>(mPage->entry(), mSource.get(), mShown, text, sources.applied);
        const ZUtils::Result recorded = action ? recordAction(action.get()) : ZUtils::kFailure;
        if (!mBox)
            return;
        if (ZUtils::failed(recorded)) {
            mMessage->setText("The text could not be written");
            return;
        }
        mMessage->setText(QString::fromStdString(message));
    }

    // Held by the control, which this handler holds.
    ProgramControl* mPage;
    QPointer<QWidget> mBox;
    QPointer<QPlainTextEdit> mText;
    QPointer<QPushButton> mApply;
    QPointer<QLabel> mMessage;
    ZUtils::Ptr<ZIO::MediaObject> mSource;
    // The text as read from the source.
    std::string mShown;
    bool mFilled = false;
    ReceiverBase mSubscriptions{this};
};

} // namespace

ZUtils::Ptr<ControlDesc> makeStageSelectorDesc(const char* label)
{
    return ZUtils::Ptr<ControlDesc>(createSimpleControlDesc<StageSelectorHandler>(label).get());
}

ZUtils::Ptr<ControlDesc> makeSourceListDesc(const char* label)
{
    return ZUtils::Ptr<ControlDesc>(createSimpleControlDesc<SourceListHandler>(label).get());
}

ZUtils::Ptr<ControlDesc> makeProgramTextDesc(const char* label, const char* tip)
{
    ZUtils::Ptr<SimpleControlDesc<ProgramTextHandler>> desc = createSimpleControlDesc<ProgramTextHandler>(label);
    if (desc)
        desc->setTip(tip);
    return ZUtils::Ptr<ControlDesc>(desc.get());
}

ZUtils::Ptr<Control> createProgramControl(ControlDesc* description, Entry* entry, ProgramStage* stage,
                                          const ProgramSources& sources)
{
    if (!stage)
        return nullptr;
    return ZUtils::Ptr<Control>(ZUtils::make<ProgramControl>(description, entry, stage, sources).get());
}

std::string mediaText(ZIO::MediaObject* media)
{
    std::string text;
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (!media || ZUtils::failed(media->openRead(0, 0, in.put())) || !in)
        return text;
    char piece[1024];
    for (;;) {
        uint32_t got = 0;
        if (ZUtils::failed(in->read(piece, sizeof piece, &got, true)) || got == 0)
            break;
        text.append(piece, got);
    }
    return text;
}

ZUtils::Result setMediaText(ZIO::MediaObject* media, const std::string& text)
{
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (!media || ZUtils::failed(media->create(false)) || ZUtils::failed(media->openWrite(0, out.put())) || !out)
        return ZUtils::kFailure;
    uint32_t written = 0;
    const ZUtils::Result result = out->write(text.data(), static_cast<uint32_t>(text.size()), &written, true);
    out = nullptr;
    if (ZUtils::failed(result) || written != text.size())
        return ZUtils::kFailure;
    // A media object that keeps its bytes elsewhere (a file) writes them out now.
    media->flush();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
