// The audio editor dialog: its form, position label, audio control (playback, values,
// split, the sample's data for the waveform), its receiver and the dialog itself.
#include "PlayAudioEditorDlg.h"

#include <QKeyEvent>
#include <QSpacerItem>
#include <QTime>
#include <QVBoxLayout>

#include "common/PlanContext.h"
#include "editordlg/DialogColours.h"
#include "element/ElementActions.h"
#include "zmessage/Field.h"
#include "zmessage/MessageManager.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/Subscriptions.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/PlanNotices.h"
#include "zsshowplandesignprops/Play2DAudioElementHandler.h"

namespace ZStudio {

namespace {

using namespace PlayAudioEditorDlgHelpers;

// The values the dialog follows, by key; the sample last.
const char* const kFollowedValues[] = {ZShowPlan::kPlay2DAudioStartOffsetKey, ZShowPlan::kPlay2DAudioEndOffsetKey,
                                       ZShowPlan::kPlay2DAudioFadeInKey, ZShowPlan::kPlay2DAudioFadeOutKey,
                                       ZShowPlan::kPlay2DAudioSampleKey};

// The parent owns the frame. When the parent is a QSplitter, construction alone also adds the
// frame as the splitter's next pane, so the order of calls fixes the pane order.
QFrame* frame(QWidget* parent, const char* name, QFrame::Shape shape, QFrame::Shadow shadow)
{
    auto* made = new QFrame(parent);
    made->setObjectName(name);
    made->setFrameShape(shape);
    made->setFrameShadow(shadow);
    return made;
}

// The layout starts without a parent. The caller hands it over with addLayout, which gives it its
// owner and places its widgets.
QHBoxLayout* row(const char* name)
{
    auto* layout = new QHBoxLayout();
    layout->setObjectName(name);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return layout;
}

// Takes up spare width but not spare height. A spacer at both ends of a row keeps the buttons
// centred, a single one in front pushes them to the right. The layout that receives it owns it.
QSpacerItem* spacer(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// The frame's layout, holding the widget.
void fill(QFrame* frame, const char* layoutName, QWidget* widget)
{
    // Passing the frame to the constructor installs the layout on it. A widget takes only one
    // layout, so each frame can be filled once.
    auto* layout = new QVBoxLayout(frame);
    layout->setObjectName(layoutName);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    layout->addWidget(widget);
}

void describe(QWidget* widget, const char* tip, const char* whatsThis)
{
    // A null tip leaves the tool tip alone. The waveform uses this, so it has "What's This" help
    // but gets no tip here.
    if (tip)
        widget->setToolTip(tip);
    widget->setWhatsThis(whatsThis);
}

} // namespace

// Creates every widget the form's pointers refer to, so it has to run before anything else touches
// the form. The frames for the waveform, the position label and the tags list stay empty here; the
// dialog's constructor fills them.
void PlayAudioEditorDlg::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName("PlayAudioEditorDlg");
    dialog->setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(dialog);
    layout->setObjectName("PlayAudioEditorDlgLayout");
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    splitter_ = new QSplitter(Qt::Horizontal, dialog);
    splitter_->setObjectName("splitter_");
    layout->addWidget(splitter_);
    // Becomes pane 0 of the splitter, and mainFrame_ below becomes pane 1. The dialog's
    // setCollapsible calls address the panes by these indexes, so swapping the two creations would
    // make the wrong one collapsible.
    tagsListViewFrame_ = frame(splitter_, "tagsListViewFrame_", QFrame::StyledPanel, QFrame::Raised);
    QSizePolicy tagsPolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    tagsPolicy.setHeightForWidth(tagsListViewFrame_->sizePolicy().hasHeightForWidth());
    tagsListViewFrame_->setSizePolicy(tagsPolicy);
    mainFrame_ = frame(splitter_, "mainFrame_", QFrame::StyledPanel, QFrame::Raised);
    auto* main = new QVBoxLayout(mainFrame_);
    main->setObjectName("mainFrame_Layout");
    main->setContentsMargins(11, 11, 11, 11);
    main->setSpacing(6);
    // These buttons are children of mainFrame_. A toggle button stays down after a click, which
    // suits a lasting state such as playing or superimposed; the others act once per click.
    auto button = [this](const char* name, bool toggle) {
        auto* made = new QPushButton(mainFrame_);
        made->setObjectName(name);
        made->setCheckable(toggle);
        return made;
    };
    QHBoxLayout* transport = row("layout4");
    transport->addItem(spacer(70, 21));
    startButton_ = button("startButton_", false);
    playButton_ = button("playButton_", true);
    pauseButton_ = button("pauseButton_", true);
    stopButton_ = button("stopButton_", true);
    endButton_ = button("endButton_", false);
    for (QPushButton* each : {startButton_, playButton_, pauseButton_, stopButton_, endButton_})
        transport->addWidget(each);
    transport->addItem(spacer(70, 20));
    main->addLayout(transport);
    waveformDisplayFrame_ = frame(mainFrame_, "waveformDisplayFrame_", QFrame::NoFrame, QFrame::Sunken);
    // Ignored makes the layout disregard the width hint, so the waveform takes whatever width is
    // left and its hint does not hold the pane wide.
    waveformDisplayFrame_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    main->addWidget(waveformDisplayFrame_);
    QHBoxLayout* edits = row("layout7");
    edits->addItem(spacer(185, 21));
    currentPositionLabelFrame_ = frame(mainFrame_, "currentPositionLabelFrame_", QFrame::StyledPanel, QFrame::Raised);
    edits->addWidget(currentPositionLabelFrame_);
    splitButton_ = button("splitButton_", false);
    addTagButton_ = button("addTagButton_", false);
    addTagButton_->setDefault(true);
    superimposeButton_ = button("superimposeButton_", true);
    for (QPushButton* each : {splitButton_, addTagButton_, superimposeButton_})
        edits->addWidget(each);
    edits->addItem(spacer(184, 21));
    main->addLayout(edits);
    QHBoxLayout* closing = row("layout3");
    closing->addItem(spacer(577, 20));
    btnClose_ = new QPushButton(dialog);
    btnClose_->setObjectName("btnClose_");
    btnClose_->setAutoDefault(true);
    btnClose_->setDefault(true);
    closing->addWidget(btnClose_);
    layout->addLayout(closing);
    // The texts go in before the resize below, because the button captions count towards the
    // minimum size hint that the starting size of 658 by 691 is expanded to.
    languageChange(dialog);
    dialog->resize(QSize(658, 691).expandedTo(dialog->minimumSizeHint()));
    QObject::connect(btnClose_, &QPushButton::clicked, dialog, &QDialog::accept);
}

// Sets texts only and creates nothing, so it can be run again, but only once setupUi has made the
// buttons.
void PlayAudioEditorDlg::languageChange(QDialog* dialog)
{
    dialog->setWindowTitle("Play 2D Audio Editor");
    dialog->setToolTip("");
    const struct {
        QPushButton* button;
        const char* text;
    } texts[] = {{startButton_, "<<"},
                 {playButton_, "Play"},
                 {pauseButton_, "Pause"},
                 {stopButton_, "Stop"},
                 {endButton_, ">>"},
                 {splitButton_, "Split"},
                 {addTagButton_, "Add connector"},
                 {superimposeButton_, "Superimpose"},
                 {btnClose_, "&Close"}};
    for (const auto& each : texts) {
        each.button->setText(each.text);
        each.button->setToolTip("");
    }
    // Comes after the loop on purpose: setText replaces a button's shortcut with the one from its
    // ampersand, so a shortcut set earlier would be lost.
    btnClose_->setShortcut(QKeySequence("Alt+C"));
}

namespace PlayAudioEditorDlgHelpers {

CurrentPositionLabel::CurrentPositionLabel(QWidget* parent, const char* name) : QLabel(parent)
{
    setObjectName(name);
    // Without this a plain label does not paint its own background, and the Window colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window,
                     EditorDlgHelpers::dialogColour(EditorDlgHelpers::kListBackgroundColour, Qt::white));
    setPalette(palette);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAlignment(Qt::AlignCenter);
}

void CurrentPositionLabel::displayTime(float time)
{
    // No selected time (a tag is selected) shows nothing rather than a wrapped clock.
    if (time < 0.0f) {
        setText(QString());
        return;
    }
    // Rounds down to whole milliseconds, so the clock does not run ahead of the selection: 0.0625
    // s gives 62.5, then 62, shown as "00:00:00.062". QTime counts within one day, so 86400 s
    // would show as zero again.
    setText(QTime(0, 0).addMSecs(static_cast<int>(floor(static_cast<double>(time) * 1000.0))).toString("hh:mm:ss.zzz"));
}

// The base class gets the two offset keys, while this class keeps the typed element for its sample
// and offsets. The sample is decoded here already, so sampleData() has content before start() is
// called. With no element, the sample stays null.
AudioControl::AudioControl(ZShowPlan::Play2DAudioElement* element, Entry* entry)
    : OffsetControl(entryObject<ZShowPlan::Element>(entry).get(), entry, ZShowPlan::kPlay2DAudioStartOffsetKey,
                    ZShowPlan::kPlay2DAudioEndOffsetKey),
      mPlayed(element)
{
    ZUtils::Ptr<ZIO::MediaObject> sample;
    if (element)
        element->getSample(sample.put());
    mData = SampleData(sample.get());
    mSample = sample;
}

float AudioControl::startOffset()
{
    return offsetSeconds(mPlayed.get(), &ZShowPlan::Play2DAudioElement::getStartOffset);
}

float AudioControl::endOffset()
{
    return offsetSeconds(mPlayed.get(), &ZShowPlan::Play2DAudioElement::getEndOffset);
}

// Call this after the signals are connected, since whatever is emitted earlier reaches nobody.
// buildControl therefore calls it as its last step.
void AudioControl::start()
{
    onConnectionsMade();
    announceValues();
    announceData();
}

// Emits without comparing with earlier values, so it serves both to fill a new display and to
// refresh it after a change.
void AudioControl::announceValues()
{
    announceOffsets();
    emit fadeInChanged(pageValue(ZShowPlan::kPlay2DAudioFadeInKey));
    emit fadeOutChanged(pageValue(ZShowPlan::kPlay2DAudioFadeOutKey));
}

void AudioControl::announceData()
{
    ZUtils::Ptr<ZIO::MediaObject> sample;
    ZShowPlan::Time length(0);
    if (mPlayed) {
        mPlayed->getSample(sample.put());
        mPlayed->getSampleLength(&length);
    }
    // Both members are replaced before dataReady is emitted, because a display may ask for samples
    // while handling the signal and dataRequested answers from mData. mSample is what entryChanged
    // later compares with to decide whether to decode again.
    mData = SampleData(sample.get());
    mSample = sample;
    emit dataReady(mData.channels(), mData.rate(), mData.frames(), mData.divisor(), length.toSeconds());
}

// The results go back through the caller's pointers, so the connection has to be a direct call on
// one thread; a queued one would return before the arrays were filled.
void AudioControl::dataRequested(float tStart, float tEnd, int columns, int channel, int* minimums, int* maximums)
{
    mData.reduce(tStart, tEnd, columns, channel, minimums, maximums);
}

void AudioControl::dataRequested(int index, int channel, int& value)
{
    value = mData.sample(index, channel);
}

// The selected time is a position in the sample, which the element plays from its start offset.
// With an element starting at 10 s, a start offset of 2 s and a selection at 5 s, the cut is at 10
// + (5 - 2) = 13 s. A selected tag takes precedence, and its connector's time is used without
// conversion.
float AudioControl::splitTime()
{
    if (selectedTag() != 0) {
        ZUtils::Ptr<ZShowPlan::Connector> connector;
        ZUtils::Ptr<ZShowPlan::TimeConnector> timed;
        ZShowPlan::Time time(0);
        // Each test relies on the one before it. If the connector is not found or has no time of
        // its own, time keeps its initial 0 and the result is 0 s.
        if (element() && ZUtils::succeeded(element()->getConnector(selectedTag(), connector.put())) && connector &&
            ZUtils::succeeded(timed.query(connector.get())))
            timed->getTime(&time);
        return time.toSeconds();
    }
    return elementStart() + (selectedTime() - startOffset());
}

void AudioControl::setSelectedTime(float time)
{
    // The base stores the selection first, because splitTime() below reads it back. If no handler
    // can be obtained, the split button is disabled.
    Abstract::setSelectedTime(time);
    ZUtils::Ptr<ZShowPlan::Play2DAudioElementHandler> handler(ZShowPlan::kPlay2DAudioElementHandlerClass);
    emit canSplitSet(handler && handler->canSplitAt(mPlayed.get(), splitTime()));
}

// Repeats the split check, since choosing a tag moves the cut to that connector's time and
// clearing it (id 0) moves it back to the selected time.
void AudioControl::setSelectedTag(uint32_t id)
{
    Abstract::setSelectedTag(id);
    ZUtils::Ptr<ZShowPlan::Play2DAudioElementHandler> handler(ZShowPlan::kPlay2DAudioElementHandlerClass);
    emit canSplitSet(handler && handler->canSplitAt(mPlayed.get(), splitTime()));
}

// Changes nothing in the control itself: the element, the cut time and the side go into a command
// context, and the split command does the work. Without a context nothing happens.
void AudioControl::split(bool before)
{
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
    if (!context)
        return;
    context->addObjectField(0, mPlayed.get());
    context->addFloatField(1, splitTime());
    context->addBoolField(ZShowPlan::kSplitBeforeArg, before);
    executeCommandByClassId(createCommandExecutor().get(), ZShowPlan::kSplitCmdClass, context.get());
}

// Only writes the value and emits nothing. The display follows when the change returns through the
// receiver and entryChanged calls announceValues, so edits made elsewhere take the same path.
void AudioControl::setFadeIn(float time)
{
    writePageValue(ZShowPlan::kPlay2DAudioFadeInKey, time);
}

void AudioControl::setFadeOut(float time)
{
    writePageValue(ZShowPlan::kPlay2DAudioFadeOutKey, time);
}

} // namespace PlayAudioEditorDlgHelpers

// Builds the window without an element. The audio control and its connections come later, when
// setContext binds one, so code running before that has to allow for a null mControl.
PlayAudioEditorDlgImpl::PlayAudioEditorDlgImpl(QWidget* parent, const char* name, bool modal)
    : ElementDialog(parent, name, modal)
{
    mForm.setupUi(this);
    setHelpPath("zstudio/showplan/playaudioeditor");
    buildMenus(kAllMenus);
    mReceiver = ZUtils::make<PlayAudioEditorDlgHelpers::ReceiverImpl>(this);
    mWaveform = new WaveformDisplay(mForm.waveformDisplayFrame_, "waveformDisplay");
    mWaveform->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    fill(mForm.waveformDisplayFrame_, "waveformDisplayFrameLayout", mWaveform);
    mLabel = new CurrentPositionLabel(mForm.currentPositionLabelFrame_, "currentPositionLabel");
    fill(mForm.currentPositionLabelFrame_, "currentPositionLabelFrameLayout", mLabel);
    mTagsList = new EditorDlgHelpers::TagsListView(mForm.tagsListViewFrame_, "tagsListView_");
    mTagsList->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    mTagsList->setAllColumnsShowFocus(true);
    fill(mForm.tagsListViewFrame_, "tagsListViewFrameLayout", mTagsList);
    mForm.splitter_->setOpaqueResize(true);
    // The user can fold the tags pane away completely, but not the pane with the waveform and
    // buttons.
    mForm.splitter_->setCollapsible(0, true);
    mForm.splitter_->setCollapsible(1, false);
    const struct {
        QWidget* widget;
        const char* tip;
        const char* whatsThis;
    } help[] = {
        {mForm.playButton_, "Play the audio", "<H3>Play</H3><P>Plays the audio from the current selection point.</P>"},
        {mForm.pauseButton_, "Pause the audio", "<H3>Pause</H3><P>Stops the audio from playing.</P>"},
        {mForm.stopButton_, "Stop the audio",
         "<H3>Stop</H3><P>Stops the audio from playing and selects the start of the audio.</P>"},
        {mForm.startButton_, "Go to the start of the audio",
         "<H3>Select Start</H3><P>Selects the start of the audio.</P>"},
        {mForm.endButton_, "Go to the end of the audio", "<H3>Select End</H3><P>Selects the end of the audio.</P>"},
        {mForm.splitButton_, "Split the element at the current selection point",
         "<H3>Split</H3><P>Splits the element into two at the current selection point. Connectors will be assigned "
         "to the appropriate portion.</P>"},
        {mForm.addTagButton_, "Add a connector at the current selection point",
         "<H3>Add Connector</H3><P>Adds a connector at the current selection point. The new connector will be given "
         "a default name.</P>"},
        {mForm.superimposeButton_, "Superimpose the audio channels on the waveform graph",
         "<H3>Superimpose</H3><P>Superimposes the audio channels on the waveform graph, so they are no longer shown "
         "seperately.</P>"},
        {mWaveform, nullptr,
         "<H3>Waveform Graph</H3><P>Displays the audio's waveform on a graph. Pan using alt + middle mouse button. "
         "Zoom using alt + right mouse button or mousewheel.</P>"},
        {mLabel, "Displays the currently selected time",
         "<H3>Selected Time</H3><P>Displays the currently selected "
         "time.</P>"},
        {mTagsList, "Displays the element's connectors",
         "<H3>Connectors</H3><P>Displays the element's connectors.</P>"},
    };
    for (const auto& each : help)
        describe(each.widget, each.tip, each.whatsThis);
    makeButtons(mForm.playButton_, mForm.pauseButton_, mForm.stopButton_);
    mForm.addTagButton_->setFocus();
    updateCaption();
}

PlayAudioEditorDlgImpl::~PlayAudioEditorDlgImpl()
{
    // The receiver is reference counted and others may still hold it after the dialog is gone;
    // detaching stops it from calling into a destroyed dialog.
    mReceiver->detach();
}

ZUtils::Result PlayAudioEditorDlgImpl::setContext(ShowEditorCtxt* context)
{
    if (context == mContext)
        return ZUtils::kSuccess;
    mContext = context;
    // Has to come first: the loop below looks values up in mEntry, and buildControl and
    // updateCaption work from the element and entry bound here.
    bind(context);
    for (const char* key : kFollowedValues) {
        ZUtils::Ptr<Value> value;
        if (mEntry && ZUtils::succeeded(mEntry->getValue(key, value.put())))
            mReceiver->followValue(value.get());
    }
    buildControl();
    updateCaption();
    return ZUtils::kSuccess;
}

// With no element, the waveform is disabled and a running preview stopped, but the control and its
// connections are kept.
void PlayAudioEditorDlgImpl::buildControl()
{
    if (!mElement) {
        if (mWaveform)
            mWaveform->setEnabled(false);
        if (mControl)
            mControl->stop();
        return;
    }
    // A control built for an element stays until the dialog closes.
    if (mControl)
        return;
    mControl = new AudioControl(mElement.get(), mEntry);
    AudioControl* control = mControl;
    WaveformDisplay* display = mWaveform;
    wireGraph(display);
    connect(control, &AudioControl::dataReady, display, &WaveformDisplay::onDataReady);
    connect(control, &AudioControl::fadeInChanged, display, &WaveformDisplay::setFadeIn);
    connect(control, &AudioControl::fadeOutChanged, display, &WaveformDisplay::setFadeOut);
    connect(control, &AudioControl::selectedTimeChanged, mLabel.data(), &CurrentPositionLabel::displayTime);
    // Both requestData and dataRequested have two overloads, one for reduced columns and one for a
    // single sample, so qOverload has to name the pair being joined.
    connect(display, qOverload<float, float, int, int, int*, int*>(&WaveformDisplay::requestData), control,
            qOverload<float, float, int, int, int*, int*>(&AudioControl::dataRequested));
    connect(display, qOverload<int, int, int&>(&WaveformDisplay::requestData), control,
            qOverload<int, int, int&>(&AudioControl::dataRequested));
    connect(display, &WaveformDisplay::reqSplit, control, qOverload<bool>(&AudioControl::split));
    connect(display, &WaveformDisplay::changeFadeIn, control, &AudioControl::setFadeIn);
    connect(display, &WaveformDisplay::changeFadeOut, control, &AudioControl::setFadeOut);
    // The start and end of a handle drag bracket the offset edit, so the control knows which
    // changes belong to one drag.
    connect(display, &WaveformDisplay::handleDragStarted, control, &AudioControl::beginOffsetEdit);
    connect(display, &WaveformDisplay::handleDragFinished, control, &AudioControl::endOffsetEdit);
    wireTags(mForm.startButton_, mForm.endButton_, mForm.addTagButton_);
    // The overload without arguments is essential. clicked carries a checked flag, which is false
    // for this button, and the bool overload would take it as "before"; split() passes true
    // instead.
    connect(mForm.splitButton_, &QPushButton::clicked, control, qOverload<>(&AudioControl::split));
    connect(control, &AudioControl::canSplitSet, mForm.splitButton_, &QPushButton::setEnabled);
    connect(mForm.superimposeButton_, &QPushButton::toggled, display, &WaveformDisplay::setSuperimposed);
    connect(display, &WaveformDisplay::canSuperimposeSet, mForm.superimposeButton_, &QPushButton::setEnabled);
    control->start();
}

void PlayAudioEditorDlgImpl::updateCaption()
{
    const std::string name = mEntry ? entryDisplayName(mEntry) : "";
    setWindowTitle(QString::fromUtf8(("Play 2D Audio Editor - " + (name.empty() ? "<unnamed>" : name)).c_str()));
}

// Runs after any followed value changes, so it must cope with a dialog that has no control or no
// element yet.
void PlayAudioEditorDlgImpl::entryChanged()
{
    if (!mControl || !mElement)
        return;
    ZUtils::Ptr<ZIO::MediaObject> held;
    mElement->getSample(held.put());
    // An element without a sample can no longer be edited.
    if (!held) {
        accept();
        return;
    }
    mControl->announceValues();
    // Compares the media objects by identity. Offset and fade edits also arrive here, and they
    // leave the sample alone, so the costly decoding is skipped for them.
    if (held.get() != mControl->sample())
        mControl->announceData();
}

void PlayAudioEditorDlgImpl::paletteChanged()
{
    if (mWaveform)
        mWaveform->updateColours();
}

// Resets the view at each showing, so zoom and pan from an earlier showing do not carry over.
void PlayAudioEditorDlgImpl::showEvent(QShowEvent* event)
{
    DialogBase::showEvent(event);
    if (mWaveform)
        mWaveform->resetView();
}

} // namespace ZStudio
