#include "PlayAnimationEditorDlg.h"

#include <QKeyEvent>
#include <QSpacerItem>

#include "common/PlanAnimation.h"
#include "element/ElementActions.h"
#include "zanimation/Chain.h"
#include "zmessage/Field.h"
#include "zmessage/MessageManager.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/Subscriptions.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/PlanNotices.h"

namespace ZStudio {

namespace {

using namespace PlayAnimationEditorDlgHelpers;

// The plan's notices the dialog follows, by the interface of their sender.

} // namespace

void PlayAnimationEditorDlg::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName("PlayAnimationEditorDlg");
    dialog->setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(dialog);
    layout->setObjectName("PlayAnimationEditorDlgLayout");
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName("layout5");
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    buttons->addItem(new QSpacerItem(110, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto button = [dialog](const char* name) {
        auto* made = new QPushButton(dialog);
        made->setObjectName(name);
        return made;
    };
    startButton_ = button("startButton_");
    playButton_ = button("playButton_");
    stopButton_ = button("stopButton_");
    pauseButton_ = button("pauseButton_");
    endButton_ = button("endButton_");
    for (QPushButton* each : {startButton_, playButton_, stopButton_, pauseButton_, endButton_})
        buttons->addWidget(each);
    buttons->addItem(new QSpacerItem(120, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(buttons);
    mainFrame_ = new QFrame(dialog);
    mainFrame_->setObjectName("mainFrame_");
    mainFrame_->setFrameShape(QFrame::StyledPanel);
    mainFrame_->setFrameShadow(QFrame::Raised);
    layout->addWidget(mainFrame_, 1);
    auto* lower = new QHBoxLayout();
    lower->setObjectName("layout8");
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(6);
    addTagButton_ = button("addTagButton_");
    addThingButton_ = button("addThingButton_");
    lower->addWidget(addTagButton_);
    lower->addWidget(addThingButton_);
    lower->addItem(new QSpacerItem(160, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnClose_ = button("btnClose_");
    btnClose_->setShortcut(QKeySequence("Alt+C"));
    btnClose_->setAutoDefault(true);
    btnClose_->setDefault(true);
    lower->addWidget(btnClose_);
    layout->addLayout(lower);
    languageChange();
    dialog->resize(QSize(952, 634).expandedTo(dialog->minimumSizeHint()));
    QObject::connect(btnClose_, &QPushButton::clicked, dialog, &QDialog::accept);
}

void PlayAnimationEditorDlg::languageChange()
{
    startButton_->setText("<<");
    playButton_->setText("Play");
    stopButton_->setText("Stop");
    pauseButton_->setText("Pause");
    endButton_->setText(">>");
    addTagButton_->setText("Add connector");
    addThingButton_->setText("Add Thing");
    btnClose_->setText("&Close");
    btnClose_->setToolTip("");
}

namespace PlayAnimationEditorDlgHelpers {} // namespace PlayAnimationEditorDlgHelpers

PlayAnimationEditorDlgImpl::PlayAnimationEditorDlgImpl(QWidget* parent, const char* name, bool modal)
    : DialogBase(parent, name, modal)
{
    mForm.setupUi(this);
    setHelpPath("zstudio/showplan/playanimationeditor");
    buildMenus(kAllMenus);
    mReceiver = ZUtils::make<ReceiverImpl>(this);
    auto* frameLayout = new QVBoxLayout(mForm.mainFrame_);
    frameLayout->setObjectName("frameMain_layout");
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    mMainSplitter = new QSplitter(Qt::Horizontal, mForm.mainFrame_);
    mMainSplitter->setObjectName("AnimationSplitterMain");
    mMainSplitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    frameLayout->addWidget(mMainSplitter);
    mSelectorsSplitter = new QSplitter(Qt::Vertical, mMainSplitter);
    mSelectorsSplitter->setObjectName("AnimationSplitterSelectors");
    mEditorsSplitter = new QSplitter(Qt::Vertical, mMainSplitter);
    mEditorsSplitter->setObjectName("AnimationSplitterEditors");
    mEditorsSplitter->setChildrenCollapsible(true);
    mTagsList = new EditorDlgHelpers::TagsListView(mSelectorsSplitter, "AnimationTagsList");
    mTagsList->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    mTagsList->setAllColumnsShowFocus(true);
    mMainSplitter->installEventFilter(this);
    mButtons = new EditorDlgHelpers::PlaybackButtonsManager(mForm.playButton_, mForm.pauseButton_, mForm.stopButton_,
                                                            nullptr, nullptr);
    mForm.addTagButton_->setFocus();
    updateCaption();
}

PlayAnimationEditorDlgImpl::~PlayAnimationEditorDlgImpl()
{
    stopBuild();
    mReceiver->detach();
    if (mControl)
        mControl->stop();
    delete mControl;
    delete mButtons;
    mElement = nullptr;
}

void PlayAnimationEditorDlgImpl::stopBuild()
{
    if (!mBuildTask)
        return;
    if (ZUtils::Ptr<BackgroundTaskService> tasks(kBackgroundTaskServiceClass); tasks)
        tasks->removeTask(mBuildTask.get());
    mBuildTask = nullptr;
}

ZUtils::Result PlayAnimationEditorDlgImpl::setContext(ShowEditorCtxt* context)
{
    if (context == mContext)
        return ZUtils::kSuccess;
    mContext = context;
    // A bound dialog keeps its editors; the manager binds each dialog once.
    if (!context || mControl) {
        if (mControl)
            mControl->stop();
        mEntry = nullptr;
        mElement = nullptr;
        mKeyMode = false;
        updateCaption();
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<Entry> entry;
    context->getObject(entry.put());
    mEntry = entry.get();
    mElement = ZShowPlan::objectOf<ZShowPlan::PlayAnimationElement>(mEntry);
    mKeyMode = hasKeyTracks(ZShowPlan::animationOf(mElement.get()).get());
    buildEditors();
    updateCaption();
    return ZUtils::kSuccess;
}

void PlayAnimationEditorDlgImpl::buildEditors()
{
    if (!mElement)
        return;
    mTrackSelector = new TrackSelector(this, mKeyMode, mSelectorsSplitter, "AnimationTrackSelector");
    if (mKeyMode) {
        mSpreadsheet = new SpreadsheetEditor(this, mEditorsSplitter, "AnimationSpreadsheetEditor");
        mSpreadsheet->clearSheet();
    }
    mGraphEditor = new GraphEditor(ZShowPlan::animationOf(mElement.get()).get(), mEntry, mKeyMode, mEditorsSplitter,
                                   "AnimationGraphEditor");
    mSpeedGraph = new AnimationSpeedGraph(mEditorsSplitter, "AnimationSpeedGraph");
    mControl = new AnimationControl(mElement.get(), mEntry);
    wire();
    mControl->start();
    mTrackSelector->fill();
    mGraphEditor->setShownTracks({});
}

void PlayAnimationEditorDlgImpl::wire()
{
    AnimationControl* control = mControl;
    GraphEditor* graph = mGraphEditor;
    AnimationSpeedGraph* speed = mSpeedGraph;
    EditorDlgHelpers::TagsListView* tags = mTagsList;
    EditorDlgHelpers::PlaybackButtonsManager* buttons = mButtons;
    using Control = AnimationControl;
    using Tags = EditorDlgHelpers::TagsListView;
    using Buttons = EditorDlgHelpers::PlaybackButtonsManager;
    connect(control, &Control::linkAdded, speed, &AnimationSpeedGraph::addLink);
    connect(control, &Control::linkMoved, speed, &AnimationSpeedGraph::moveLink);
    connect(control, &Control::linkChanged, speed, &AnimationSpeedGraph::changeLink);
    connect(control, &Control::selectedTimeChanged, speed, &AnimationSpeedGraph::setSelectedTime);
    connect(control, &Control::linkAdded, graph, &GraphEditor::addLink);
    connect(control, &Control::linkMoved, graph, &GraphEditor::moveLink);
    connect(control, &Control::linkChanged, graph, &GraphEditor::changeLink);
    connect(control, &Control::selectedTimeChanged, graph, &GraphEditor::setSelectedTime);
    connect(control, &Control::selectedTagChanged, graph, &GraphEditor::setSelectedTag);
    connect(control, &Control::timeConnectorAdded, graph, &GraphEditor::addTag);
    connect(control, &Control::timeConnectorRenamed, graph, &GraphEditor::editTag);
    connect(control, &Control::timeConnectorMoved, graph, &GraphEditor::moveTag);
    connect(control, &Control::timeConnectorDeleted, graph, &GraphEditor::deleteTag);
    connect(control, &Control::startOffsetChanged, graph, &GraphEditor::setStartOffset);
    connect(control, &Control::endOffsetChanged, graph, &GraphEditor::setEndOffset);
    connect(control, &Control::playing, graph, &GraphEditor::setPlaying);
    connect(control, &Control::paused, graph, &GraphEditor::setNotPlaying);
    connect(control, &Control::stopped, graph, &GraphEditor::setNotPlaying);
    connect(control, &Control::playing, buttons, &Buttons::onSetPlaying);
    connect(control, &Control::paused, buttons, &Buttons::onSetPaused);
    connect(control, &Control::stopped, buttons, &Buttons::onSetStopped);
    connect(control, &Control::selectedTagChanged, tags, &Tags::onSelectedTagChanged);
    connect(control, &Control::timeConnectorAdded, tags, &Tags::onTagAdded);
    connect(control, &Control::timeConnectorRenamed, tags, &Tags::onTagEdited);
    connect(control, &Control::timeConnectorMoved, tags, &Tags::onTagMoved);
    connect(control, &Control::timeConnectorDeleted, tags, &Tags::onTagDeleted);
    connect(speed, &AnimationSpeedGraph::reqChangeSelectedTime, control, &Control::setSelectedTime);
    connect(speed, &AnimationSpeedGraph::reqChangeLink, control, &Control::changeLink);
    connect(graph, &GraphEditor::reqChangeLink, control, &Control::changeLink);
    connect(mForm.addThingButton_, &QPushButton::clicked, control, qOverload<>(&Control::addLink));
    connect(mForm.startButton_, &QPushButton::clicked, control, &Control::selectStart);
    connect(mForm.endButton_, &QPushButton::clicked, control, &Control::selectEnd);
    connect(buttons, &Buttons::setPlaying, control, &Control::play);
    connect(buttons, &Buttons::setPaused, control, &Control::pause);
    connect(buttons, &Buttons::setStopped, control, &Control::stop);
    connect(tags, &Tags::reqChangeSelectedTag, control, &Control::setSelectedTag);
    connect(tags, &Tags::reqAddTag, control, qOverload<>(&Control::addTimeConnector));
    connect(tags, &Tags::reqMoveTag, control, &Control::moveTimeConnector);
    connect(tags, qOverload<uint32_t>(&Tags::reqRenameTag), control,
            qOverload<uint32_t>(&Control::renameTimeConnector));
    connect(tags, qOverload<uint32_t, QString>(&Tags::reqRenameTag), control,
            qOverload<uint32_t, QString>(&Control::renameTimeConnector));
    connect(tags, &Tags::reqDeleteTag, control, qOverload<uint32_t>(&Control::deleteTimeConnector));
    connect(graph, &GraphEditor::changeSelectedTime, control, &Control::setSelectedTime);
    connect(graph, &GraphEditor::changeSelectedTag, control, &Control::setSelectedTag);
    connect(graph, &GraphEditor::reqMoveTag, control, &Control::moveTimeConnector);
    connect(graph, &GraphEditor::reqCreateTag, control, qOverload<>(&Control::addTimeConnector));
    connect(graph, &GraphEditor::reqRenameTag, control, qOverload<>(&Control::renameTimeConnector));
    connect(graph, qOverload<uint32_t>(&GraphEditor::reqRemoveTag), control,
            qOverload<uint32_t>(&Control::deleteTimeConnector));
    connect(graph, qOverload<>(&GraphEditor::reqRemoveTag), control, qOverload<>(&Control::deleteTimeConnector));
    connect(graph, &GraphEditor::changeStartOffset, control, &Control::setStartOffset);
    connect(graph, &GraphEditor::changeEndOffset, control, &Control::setEndOffset);
    connect(control, &Control::playing, mForm.addTagButton_, qOverload<>(&QWidget::setFocus));
    // An undone or redone link edit reaches both graphs at once.
    connect(control, &Control::linksReplaced, graph, [control, graph] { graph->setLinks(control->links()); });
    connect(control, &Control::linksReplaced, speed, [control, speed] { speed->setLinks(control->links()); });
    connect(graph, &GraphEditor::linkEditStarted, control, &Control::beginLinkEdit);
    connect(graph, &GraphEditor::linkEditFinished, control, &Control::endLinkEdit);
    connect(speed, &AnimationSpeedGraph::linkEditStarted, control, &Control::beginLinkEdit);
    connect(speed, &AnimationSpeedGraph::linkEditFinished, control, &Control::endLinkEdit);
    connect(graph, &GraphEditor::offsetEditStarted, control, &Control::beginOffsetEdit);
    connect(graph, &GraphEditor::offsetEditFinished, control, &Control::endOffsetEdit);
    connect(mForm.addTagButton_, &QPushButton::clicked, control, qOverload<>(&Control::addTimeConnector));
}

void PlayAnimationEditorDlgImpl::updateCaption()
{
    const std::string name = mEntry ? entryDisplayName(mEntry) : "<unnamed>";
    setWindowTitle(QString::fromUtf8(("Play Animation Editor - " + name).c_str()));
}

void PlayAnimationEditorDlgImpl::tracksChosen()
{
    if (mGraphEditor && mTrackSelector)
        mGraphEditor->setShownTracks(mTrackSelector->selection());
    if (!mSpreadsheet)
        return;
    stopBuild();
    ZUtils::Ptr<BackgroundTaskService> tasks(kBackgroundTaskServiceClass);
    mBuildTask = ZUtils::make<BuildSSTracksImpl>(this);
    if (tasks && mBuildTask)
        tasks->addTask(mBuildTask.get(), 0);
}

bool PlayAnimationEditorDlgImpl::ownsConnector(ZShowPlan::Connector* connector) const
{
    ZUtils::Ptr<ZShowPlan::Element> owner;
    ZUtils::Ptr<ZShowPlan::PlayAnimationElement> played;
    if (!connector || !mElement || ZUtils::failed(connector->getElement(owner.put())) || !owner)
        return false;
    return ZUtils::succeeded(played.query(owner.get())) && played.get() == mElement.get();
}

void PlayAnimationEditorDlgImpl::connectorChanged(ZUtils::Unknown* sender, uint32_t pointId, bool added)
{
    ZUtils::Ptr<ZShowPlan::PlayAnimationElement> about;
    if (!mControl || !sender || ZUtils::failed(about.query(sender)) || about.get() != element())
        return;
    if (added)
        mControl->onTimeConnectorAdded(pointId);
    else
        mControl->onTimeConnectorDeleted(pointId);
}

void PlayAnimationEditorDlgImpl::connectorRenamed(ZShowPlan::Connector* connector, const QString& name)
{
    if (mControl && ownsConnector(connector))
        mControl->onTimeConnectorRenamed(connector->getPointId(), name);
}

void PlayAnimationEditorDlgImpl::connectorMoved(ZShowPlan::Connector* connector, float time)
{
    if (mControl && ownsConnector(connector))
        mControl->onTimeConnectorMoved(connector->getPointId(), time);
}

void PlayAnimationEditorDlgImpl::tick(float seconds)
{
    if (mControl)
        mControl->onTick(seconds);
}

void PlayAnimationEditorDlgImpl::entryChanged()
{
    if (!mControl || !mElement)
        return;
    ZUtils::Ptr<ZAnimation::AnimationSetLink> binding;
    mElement->getBinding(binding.put());
    // An element that lost its binding can no longer be edited.
    if (!binding) {
        accept();
        return;
    }
    mControl->announceOffsets();
}

void PlayAnimationEditorDlgImpl::paletteChanged()
{
    if (mGraphEditor)
        mGraphEditor->updateColours();
}

bool PlayAnimationEditorDlgImpl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mMainSplitter && mSizing) {
        const int width = mMainSplitter->width() - mMainSplitter->handleWidth();
        if (width > 200) {
            mMainSplitter->setSizes({200, width - 200});
            mSizing = false;
            mMainSplitter->removeEventFilter(this);
            // Each inner splitter shares the height among its views (the editors are three
            // in key mode: halves would leave the speed graph no room).
            const int height = mMainSplitter->height() - mMainSplitter->handleWidth();
            for (QSplitter* inner : {mSelectorsSplitter.data(), mEditorsSplitter.data()}) {
                const int count = inner ? inner->count() : 0;
                QList<int> sizes;
                for (int i = 0; i < count; ++i)
                    sizes << (i + 1) * height / count - i * height / count;
                if (count > 0)
                    inner->setSizes(sizes);
            }
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void PlayAnimationEditorDlgImpl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (mControl)
            mControl->deleteTimeConnector();
        return;
    }
    event->ignore();
}

void PlayAnimationEditorDlgImpl::showEvent(QShowEvent* event)
{
    DialogBase::showEvent(event);
    if (mGraphEditor)
        mGraphEditor->resetView();
}

void PlayAnimationEditorDlgImpl::hideEvent(QHideEvent* event)
{
    if (mControl)
        mControl->stop();
    DialogBase::hideEvent(event);
}

} // namespace ZStudio
