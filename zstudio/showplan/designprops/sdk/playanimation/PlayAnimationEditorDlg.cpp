/*
 * Builds the dialog's form and joins its editors, its animation control and the element it is
 * bound to. The constructor makes the parts that need no element; the first setContext with a
 * context binds the element, finds out whether it has key tracks and makes the remaining views.
 * After that the views send requests to the control, and the control's signals bring the results
 * back to them. A choice of tracks goes straight to the graph and, in key mode, starts a
 * background task that fills the spreadsheet. That task and the receiver both refer to the dialog,
 * so the destructor lets go of both.
 */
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

} // namespace

// Has to run before anything else uses the form, whose pointers are null until then. The widgets
// become children of the dialog, which deletes them; the layouts just place them.
void PlayAnimationEditorDlg::setupUi(QDialog* dialog)
{
    // A name the caller has already given the dialog is kept.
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
    // This spacer and the one after the buttons both expand, which keeps the playback buttons near
    // the middle at any width.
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
    // The stretch of 1 gives the extra height to the frame with the editors; the two button rows
    // have no stretch and keep their height.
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
    // The texts are set before the resize below, because minimumSizeHint depends on them.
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
    // The ampersand makes C the mnemonic, and setText derives the button's shortcut from it,
    // replacing the one set in setupUi. A changed text needs its own ampersand to keep a shortcut.
    btnClose_->setText("&Close");
    btnClose_->setToolTip("");
}

// Leaves the dialog usable without an element: the track selector, graphs, spreadsheet and control
// stay null until setContext, so the methods that use them test for null first.
PlayAnimationEditorDlgImpl::PlayAnimationEditorDlgImpl(QWidget* parent, const char* name, bool modal)
    : ElementDialog(parent, name, modal)
{
    mForm.setupUi(this);
    setHelpPath("zstudio/showplan/playanimationeditor");
    buildMenus(kAllMenus);
    mReceiver = ZUtils::make<PlayAnimationEditorDlgHelpers::ReceiverImpl>(this);
    auto* frameLayout = new QVBoxLayout(mForm.mainFrame_);
    frameLayout->setObjectName("frameMain_layout");
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    mMainSplitter = new QSplitter(Qt::Horizontal, mForm.mainFrame_);
    mMainSplitter->setObjectName("AnimationSplitterMain");
    mMainSplitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    frameLayout->addWidget(mMainSplitter);
    // A splitter lays out its children in the order they are made. The selectors come first and so
    // stand on the left, which the sizes in eventFilter count on.
    mSelectorsSplitter = new QSplitter(Qt::Vertical, mMainSplitter);
    mSelectorsSplitter->setObjectName("AnimationSplitterSelectors");
    mEditorsSplitter = new QSplitter(Qt::Vertical, mMainSplitter);
    mEditorsSplitter->setObjectName("AnimationSplitterEditors");
    mEditorsSplitter->setChildrenCollapsible(true);
    // Made here, the tags list stands above the track selector, which buildEditors adds to the
    // same splitter later.
    mTagsList = new EditorDlgHelpers::TagsListView(mSelectorsSplitter, "AnimationTagsList");
    mTagsList->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    mTagsList->setAllColumnsShowFocus(true);
    // The splitter has no useful width yet, so the first division of the space waits in
    // eventFilter until it has one.
    mMainSplitter->installEventFilter(this);
    makeButtons(mForm.playButton_, mForm.pauseButton_, mForm.stopButton_);
    mForm.addTagButton_->setFocus();
    updateCaption();
}

// The build task works through a plain pointer to the dialog, so it leaves the task service before
// the members go. The receiver is reference-counted and may be held elsewhere; detach cuts its way
// back to the dialog.
PlayAnimationEditorDlgImpl::~PlayAnimationEditorDlgImpl()
{
    stopBuild();
    mReceiver->detach();
}

// Does nothing when no task is held, so it can be called at any time. Without a task service it
// just drops the dialog's reference.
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
        // The control is stopped while the element is still bound; bind(nullptr) comes after it.
        if (mControl)
            mControl->stop();
        bind(nullptr);
        mKeyMode = false;
        updateCaption();
        return ZUtils::kSuccess;
    }
    // The binding comes first because the key mode is read from mElement, and the key mode comes
    // before buildEditors because it decides the selector's columns, the graph's mode and whether
    // there is a spreadsheet.
    bind(context);
    mKeyMode = hasKeyTracks(ZShowPlan::animationOf(mElement.get()).get());
    buildEditors();
    updateCaption();
    return ZUtils::kSuccess;
}

// Runs once per dialog, as setContext does not come here again while there is a control. The order
// in which the views are made is their order from top to bottom: spreadsheet, graph, speed graph.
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
    // The connections are made before start(), so that whatever the control announces while
    // starting reaches the graphs.
    wire();
    mControl->start();
    mTrackSelector->fill();
    // No track is selected yet, so the graph begins with no curves.
    mGraphEditor->setShownTracks({});
}

// Ties views and control into a loop: a graph asks for a change through a req signal, the control
// makes it, and the control's signals then update both graphs, the asking one included. A graph
// therefore never has to change its own links, and the two stay alike.
void PlayAnimationEditorDlgImpl::wire()
{
    AnimationControl* control = mControl;
    GraphEditor* graph = mGraphEditor;
    AnimationSpeedGraph* speed = mSpeedGraph;
    using Control = AnimationControl;
    connect(control, &Control::linkAdded, speed, &AnimationSpeedGraph::addLink);
    connect(control, &Control::linkMoved, speed, &AnimationSpeedGraph::moveLink);
    connect(control, &Control::linkChanged, speed, &AnimationSpeedGraph::changeLink);
    connect(control, &Control::selectedTimeChanged, speed, &AnimationSpeedGraph::setSelectedTime);
    connect(control, &Control::linkAdded, graph, &GraphEditor::addLink);
    connect(control, &Control::linkMoved, graph, &GraphEditor::moveLink);
    connect(control, &Control::linkChanged, graph, &GraphEditor::changeLink);
    wireGraph(graph);
    wireTags(mForm.startButton_, mForm.endButton_, mForm.addTagButton_);
    connect(speed, &AnimationSpeedGraph::reqChangeSelectedTime, control, &Control::setSelectedTime);
    connect(speed, &AnimationSpeedGraph::reqChangeLink, control, &Control::changeLink);
    connect(graph, &GraphEditor::reqChangeLink, control, &Control::changeLink);
    // clicked carries a bool; the empty qOverload picks the addLink without arguments, so that
    // flag is not taken for a value.
    connect(mForm.addThingButton_, &QPushButton::clicked, control, qOverload<>(&Control::addLink));
    // An undone or redone link edit reaches both graphs at once.
    connect(control, &Control::linksReplaced, graph, [control, graph] { graph->setLinks(control->links()); });
    // The view is passed as the context object, so the connection ends with the view and the
    // lambda cannot run on a deleted one.
    connect(control, &Control::linksReplaced, speed, [control, speed] { speed->setLinks(control->links()); });
    // The started and finished signals enclose the many changes of one drag, for both graphs
    // alike. A new kind of drag needs such a pair too if it is to count as one step.
    connect(graph, &GraphEditor::linkEditStarted, control, &Control::beginLinkEdit);
    connect(graph, &GraphEditor::linkEditFinished, control, &Control::endLinkEdit);
    connect(speed, &AnimationSpeedGraph::linkEditStarted, control, &Control::beginLinkEdit);
    connect(speed, &AnimationSpeedGraph::linkEditFinished, control, &Control::endLinkEdit);
    connect(graph, &GraphEditor::offsetEditStarted, control, &Control::beginOffsetEdit);
    connect(graph, &GraphEditor::offsetEditFinished, control, &Control::endOffsetEdit);
}

void PlayAnimationEditorDlgImpl::updateCaption()
{
    const std::string name = mEntry ? entryDisplayName(mEntry) : "<unnamed>";
    setWindowTitle(QString::fromUtf8(("Play Animation Editor - " + name).c_str()));
}

// Called by the track selector on a change of its selection. The graph follows at once; the
// spreadsheet is filled in steps, since reading the keys of many tracks takes longer.
void PlayAnimationEditorDlgImpl::tracksChosen()
{
    if (mGraphEditor && mTrackSelector)
        mGraphEditor->setShownTracks(mTrackSelector->selection());
    if (!mSpreadsheet)
        return;
    // The old task goes first: it counted the tracks of the former selection and would go on
    // writing into the same sheet.
    stopBuild();
    ZUtils::Ptr<BackgroundTaskService> tasks(kBackgroundTaskServiceClass);
    // The reference is kept so that stopBuild can later name this task to the service.
    mBuildTask = ZUtils::make<BuildSSTracksImpl>(this);
    if (tasks && mBuildTask)
        tasks->addTask(mBuildTask.get(), 0);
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
    // The binding is still there, so its offsets are announced again for the views.
    mControl->announceOffsets();
}

void PlayAnimationEditorDlgImpl::paletteChanged()
{
    if (mGraphEditor)
        mGraphEditor->updateColours();
}

// Divides the space once, on the first event that finds the main splitter wide enough, and then
// removes itself, so that later moves of the handles by the user stay. The event is not consumed
// but goes on to the base class.
bool PlayAnimationEditorDlgImpl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mMainSplitter && mSizing) {
        const int width = mMainSplitter->width() - mMainSplitter->handleWidth();
        // At 200 pixels or less nothing would remain for the editors, so the division waits for a
        // later event. A usable width of 930 gives 200 to the selectors and 730 to the editors.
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
                // Taking differences of rounded positions makes the shares add up to the full
                // height: 100 pixels for three views give 33, 33 and 34. With no views the loop
                // does not run, so there is no division by zero.
                for (int i = 0; i < count; ++i)
                    sizes << (i + 1) * height / count - i * height / count;
                if (count > 0)
                    inner->setSizes(sizes);
            }
        }
    }
    return DialogBase::eventFilter(watched, event);
}

// The view is reset at each showing, after the base class has handled the event. A dialog without
// an element has no graph to reset.
void PlayAnimationEditorDlgImpl::showEvent(QShowEvent* event)
{
    DialogBase::showEvent(event);
    if (mGraphEditor)
        mGraphEditor->resetView();
}

} // namespace ZStudio
