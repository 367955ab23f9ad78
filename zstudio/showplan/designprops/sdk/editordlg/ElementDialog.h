// What the element editor dialogs share: the edited element (of interface E) and its
// page entry, the control C (an Abstract with start and end offsets) with its
// playback buttons and the tags list, and the handling of what the dialog's receiver
// hands on about the element's connectors and the host's ticks. Delete removes the
// selected tag; hiding the dialog stops playback.
//
// The derived dialog builds the control (setControl), wires its own views and calls
// wireTags and wireGraph; it detaches its receiver in its destructor, before this one
// stops and deletes the control and the buttons manager.
#pragma once

#include <stdint.h>

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include "editordlg/PlaybackButtons.h"
#include "editordlg/TagsListView.h"
#include "element/ElementActions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/ShowEditor.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zutils/Ptr.h"

namespace ZStudio::EditorDlgHelpers {

template <class E, class C>
class ElementDialog : public DialogBase {
public:
    ElementDialog(QWidget* parent, const char* name, bool modal) : DialogBase(parent, name, modal) {}
    ~ElementDialog() override
    {
        if (mControl)
            mControl->stop();
        delete mControl;
        delete mButtons;
        mElement = nullptr;
    }

    E* element() const { return mElement.get(); }
    Entry* entry() const { return mEntry; }
    C* control() const { return mControl; }
    TagsListView* tagsList() const { return mTagsList; }

    // What the receiver hands on.
    void connectorChanged(ZUtils::Unknown* sender, uint32_t pointId, bool added)
    {
        ZUtils::Ptr<E> about;
        if (!mControl || !sender || ZUtils::failed(about.query(sender)) || about.get() != mElement.get())
            return;
        if (added)
            mControl->onTimeConnectorAdded(pointId);
        else
            mControl->onTimeConnectorDeleted(pointId);
    }
    void connectorRenamed(ZShowPlan::Connector* connector, const QString& name)
    {
        if (mControl && ownsConnector(connector))
            mControl->onTimeConnectorRenamed(connector->getPointId(), name);
    }
    void connectorMoved(ZShowPlan::Connector* connector, float time)
    {
        if (mControl && ownsConnector(connector))
            mControl->onTimeConnectorMoved(connector->getPointId(), time);
    }
    void tick(float seconds)
    {
        if (mControl)
            mControl->onTick(seconds);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            event->accept();
            if (mControl)
                mControl->deleteTimeConnector();
            return;
        }
        event->ignore();
    }
    void hideEvent(QHideEvent* event) override
    {
        if (mControl)
            mControl->stop();
        DialogBase::hideEvent(event);
    }

    // The context's entry and element (none for no context).
    void bind(ShowEditorCtxt* context)
    {
        mEntry = nullptr;
        mElement = nullptr;
        if (!context)
            return;
        ZUtils::Ptr<Entry> held;
        context->getObject(held.put());
        mEntry = held.get();
        mElement = entryObject<E>(mEntry);
    }

    // The buttons manager over the form's play, pause and stop buttons.
    void makeButtons(QPushButton* play, QPushButton* pause, QPushButton* stop)
    {
        mButtons = new PlaybackButtonsManager(play, pause, stop, nullptr, nullptr);
    }

    // The control and the tags list, the buttons manager and the form's buttons both
    // ways: selection and tag edits, playback, select start and end, add a connector.
    void wireTags(QPushButton* start, QPushButton* end, QPushButton* addTag)
    {
        C* control = mControl;
        TagsListView* tags = mTagsList;
        PlaybackButtonsManager* buttons = mButtons;
        using Tags = TagsListView;
        using Buttons = PlaybackButtonsManager;
        connect(control, &C::selectedTagChanged, tags, &Tags::onSelectedTagChanged);
        connect(control, &C::timeConnectorAdded, tags, &Tags::onTagAdded);
        connect(control, &C::timeConnectorRenamed, tags, &Tags::onTagEdited);
        connect(control, &C::timeConnectorMoved, tags, &Tags::onTagMoved);
        connect(control, &C::timeConnectorDeleted, tags, &Tags::onTagDeleted);
        connect(tags, &Tags::reqChangeSelectedTag, control, &C::setSelectedTag);
        connect(tags, &Tags::reqAddTag, control, qOverload<>(&C::addTimeConnector));
        connect(tags, &Tags::reqMoveTag, control, &C::moveTimeConnector);
        connect(tags, qOverload<uint32_t>(&Tags::reqRenameTag), control, qOverload<uint32_t>(&C::renameTimeConnector));
        connect(tags, qOverload<uint32_t, QString>(&Tags::reqRenameTag), control,
                qOverload<uint32_t, QString>(&C::renameTimeConnector));
        connect(tags, &Tags::reqDeleteTag, control, qOverload<uint32_t>(&C::deleteTimeConnector));
        connect(buttons, &Buttons::setPlaying, control, &C::play);
        connect(buttons, &Buttons::setPaused, control, &C::pause);
        connect(buttons, &Buttons::setStopped, control, &C::stop);
        connect(control, &C::playing, buttons, &Buttons::onSetPlaying);
        connect(control, &C::paused, buttons, &Buttons::onSetPaused);
        connect(control, &C::stopped, buttons, &Buttons::onSetStopped);
        connect(start, &QPushButton::clicked, control, &C::selectStart);
        connect(end, &QPushButton::clicked, control, &C::selectEnd);
        connect(addTag, &QPushButton::clicked, control, qOverload<>(&C::addTimeConnector));
        connect(control, &C::playing, addTag, qOverload<>(&QWidget::setFocus));
    }

    // A time graph G (selected time and tag, tags, offsets, playback) and the control
    // both ways.
    template <class G>
    void wireGraph(G* graph)
    {
        C* control = mControl;
        connect(control, &C::selectedTimeChanged, graph, &G::setSelectedTime);
        connect(control, &C::selectedTagChanged, graph, &G::setSelectedTag);
        connect(control, &C::timeConnectorAdded, graph, &G::addTag);
        connect(control, &C::timeConnectorRenamed, graph, &G::editTag);
        connect(control, &C::timeConnectorMoved, graph, &G::moveTag);
        connect(control, &C::timeConnectorDeleted, graph, &G::deleteTag);
        connect(control, &C::startOffsetChanged, graph, &G::setStartOffset);
        connect(control, &C::endOffsetChanged, graph, &G::setEndOffset);
        connect(control, &C::playing, graph, &G::setPlaying);
        connect(control, &C::paused, graph, &G::setNotPlaying);
        connect(control, &C::stopped, graph, &G::setNotPlaying);
        connect(graph, &G::changeSelectedTime, control, &C::setSelectedTime);
        connect(graph, &G::changeSelectedTag, control, &C::setSelectedTag);
        connect(graph, &G::reqMoveTag, control, &C::moveTimeConnector);
        connect(graph, &G::reqCreateTag, control, qOverload<>(&C::addTimeConnector));
        connect(graph, &G::reqRenameTag, control, qOverload<>(&C::renameTimeConnector));
        connect(graph, qOverload<uint32_t>(&G::reqRemoveTag), control, qOverload<uint32_t>(&C::deleteTimeConnector));
        connect(graph, qOverload<>(&G::reqRemoveTag), control, qOverload<>(&C::deleteTimeConnector));
        connect(graph, &G::changeStartOffset, control, &C::setStartOffset);
        connect(graph, &G::changeEndOffset, control, &C::setEndOffset);
    }

    ShowEditorCtxt* mContext = nullptr;
    Entry* mEntry = nullptr;
    ZUtils::Ptr<E> mElement;
    // The control and the buttons manager have no Qt parent: the dialog deletes them.
    C* mControl = nullptr;
    PlaybackButtonsManager* mButtons = nullptr;
    QPointer<TagsListView> mTagsList;

private:
    bool ownsConnector(ZShowPlan::Connector* connector) const
    {
        ZUtils::Ptr<ZShowPlan::Element> owner;
        ZUtils::Ptr<E> played;
        if (!connector || !mElement || ZUtils::failed(connector->getElement(owner.put())) || !owner)
            return false;
        return ZUtils::succeeded(played.query(owner.get())) && played.get() == mElement.get();
    }
};

} // namespace ZStudio::EditorDlgHelpers
