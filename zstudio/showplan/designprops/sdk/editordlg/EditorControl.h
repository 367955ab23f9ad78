// The controller that an element editor dialog puts between its widgets and the edited
// plan element: the playback state (playing, paused, stopped), the selected time (in
// the dialog's time, negative for none) and the selected tag (a point id, 0 for none),
// which exclude each other. It plays the element through the element's own executor
// on the host's ticks, announces the element's tag connectors, and turns tag edits
// into the library's undoable commands; their effect comes back through the plan's
// messages, which the dialog hands to the on...() slots.
//
// The derived control says where the element's time 0 lies in the dialog's time
// (startOffset) and which connectors are tags.
#pragma once

#include <stdint.h>

#include <QObject>
#include <QString>

#include "zmessage/Message.h"
#include "zsshowplanbase/Element.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio::EditorDlgHelpers {

class Abstract : public QObject {
    Q_OBJECT

public:
    static constexpr int kPlaying = 0;
    static constexpr int kPaused = 1;
    static constexpr int kStopped = 2;

    explicit Abstract(ZShowPlan::Element* element);
    ~Abstract() override;

    // The dialog time of the element's time 0, and of its end (seconds).
    virtual float startOffset() = 0;
    virtual float endOffset() = 0;
    virtual bool isTagConnector(uint32_t pointId) = 0;

    int playState() const { return mState; }
    float selectedTime() const { return mSelectedTime; }
    uint32_t selectedTag() const { return mSelectedTag; }
    ZShowPlan::Element* element() const { return mElement.get(); }

signals:
    void selectedTimeChanged(float time);
    void selectedTagChanged(uint32_t id);
    // Times relative to the element's start.
    void timeConnectorAdded(uint32_t id, float time, QString label);
    void timeConnectorRenamed(uint32_t id, QString label);
    void timeConnectorMoved(uint32_t id, float time);
    void timeConnectorDeleted(uint32_t id);
    void playing();
    void paused();
    void stopped();

public slots:
    // Announces every tag connector, then selects time 0 and no tag, then stops.
    void onConnectionsMade();
    // Advances playback by the elapsed seconds.
    void onTick(float seconds);
    void onTimeConnectorAdded(uint32_t id);
    void onTimeConnectorRenamed(uint32_t id, QString name);
    // `time`: the connector's absolute plan time in seconds.
    void onTimeConnectorMoved(uint32_t id, float time);
    void onTimeConnectorDeleted(uint32_t id);
    // While playing, a time of 0 or more restarts playback there.
    void setSelectedTime(float time);
    void selectStart();
    void selectEnd();
    void setSelectedTag(uint32_t id);
    void play();
    void stop();
    void pause();
    // On the selected tag, or at the selected time.
    void addTimeConnector();
    void deleteTimeConnector();
    void renameTimeConnector();
    // The commands "Create Connector" (at an element time), "Rename Connector" (asking
    // for the name without one), "Change Connector time" and "Remove Connector".
    void addTimeConnector(float time);
    void renameTimeConnector(uint32_t id, QString name);
    void renameTimeConnector(uint32_t id);
    void moveTimeConnector(uint32_t id, float time);
    void deleteTimeConnector(uint32_t id);

protected:
    // The absolute plan time of the element's start connector (point 0), in seconds.
    float elementStart();
    // The element's duration in seconds.
    float elementDuration();

private:
    // The connector's time relative to the element's start; -1 without one.
    float tagTime(uint32_t id);
    void startExecutor(float elementTime);
    void stopExecutor();
    void runCommand(const ZUtils::UUID& command, ZMessage::Message* context);
    ZUtils::Ptr<ZMessage::Message> elementContext();

    ZUtils::Ptr<ZShowPlan::Element> mElement;
    int mState = kStopped;
    float mSelectedTime = -1.0f;
    uint32_t mSelectedTag = 0;
};

} // namespace ZStudio::EditorDlgHelpers
