// The message receiver of an element's editor dialog: it hears the host's preference
// manager (palette changes), central object (the periodic tick) and entry manager
// (entry and value changes), every plan's connector, time connector and element
// notices, and the values the dialog asks it to follow, and hands each message to the
// dialog D decoded:
//   connectorChanged(sender, point id, added), connectorRenamed(connector, new name),
//   connectorMoved(connector, time), tick(elapsed seconds), entryChanged(),
//   paletteChanged().
// After detach() nothing reaches the dialog.
#pragma once

#include <stdint.h>

#include <QString>
#include <vector>

#include "zmessage/Field.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsframework/ReceiverBase.h"
#include "zsframework/Subscriptions.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/PlanNotices.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio::EditorDlgHelpers {

// Turns host and plan messages into plain calls on the dialog D. The constructor subscribes,
// receive() decodes each message by type, and detach() cuts the link. The dialog is held by a bare
// pointer, so it must call detach() before it goes away while the receiver may still live on.
template <class D>
class DialogReceiver final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    // Each of the three services is optional; one the host lacks is passed over, and its messages
    // simply never come.
    explicit DialogReceiver(D* dialog) : mDialog(dialog)
    {
        if (ZUtils::Ptr<PreferenceManager> preferences(kPreferenceManagerClass); preferences)
            mSubscriptions.subscribe(preferences.get());
        if (ZUtils::Ptr<CentralObject> central(kCentralObjectClass); central)
            mSubscriptions.subscribe(central.get());
        if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
            mSubscriptions.subscribe(entries.get());
        followPlans(true);
    }
    ~DialogReceiver() override { detach(); }

    // Ends the plan-wide subscriptions; those made through mSubscriptions remain, and the null
    // dialog makes receive() ignore what they bring. A second call, such as the destructor's after
    // the dialog's own, finds no dialog and does nothing more.
    void detach()
    {
        if (mDialog)
            followPlans(false);
        mDialog = nullptr;
    }
    // Hears the value's changes, holding it while the receiver lives.
    void followValue(Value* value)
    {
        if (!value)
            return;
        mSubscriptions.subscribe(value);
        mValues.emplace_back(value);
    }

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override
    {
        // Late messages after detach() end here.
        if (!mDialog || !message)
            return ZUtils::kSuccess;
        ZUtils::Ptr<ZMessage::Field> field;
        // Fetches a field into the one shared `field`. It is cleared first, so a missing field
        // cannot leave the previous one's value behind.
        auto read = [&](uint32_t id) {
            field = nullptr;
            return ZUtils::succeeded(message->getField(id, field.put())) && field;
        };
        // Stays null when the sender is no connector, and is passed to the dialog that way.
        ZUtils::Ptr<ZShowPlan::Connector> connector;
        if (sender)
            connector.query(sender);
        switch (message->getType()) {
        case ZShowPlan::kConnectorNotice:
            if (read(ZShowPlan::kPointIdField)) {
                // The id must be taken out now, because reading the added flag replaces `field`. A
                // notice without that flag counts as a removal.
                const auto pointId = static_cast<uint32_t>(field->getInt());
                const bool added = read(ZShowPlan::kAddedField) && field->getBool();
                mDialog->connectorChanged(sender, pointId, added);
            }
            break;
        case ZShowPlan::kRenamedNotice: {
            // The connector's current name serves only when the notice carries no new name; with
            // neither, the name is empty.
            QString name = connector ? QString::fromUtf8(connector->getName()) : QString();
            ZUtils::Ptr<TextValue> text;
            if (read(ZShowPlan::kNewNameField) &&
                ZUtils::succeeded(field->getObject(TextValue::kIID, text.putVoid())) && text)
                name = QString::fromUtf8(text->getText());
            mDialog->connectorRenamed(connector.get(), name);
            break;
        }
        case ZShowPlan::kTimeChangedNotice:
            // A notice without a time is dropped, whereas a tick without elapsed seconds is still
            // passed on as 0.
            if (read(ZShowPlan::kTimeField))
                mDialog->connectorMoved(connector.get(), field->getFloat());
            break;
        case kPeriodicMessage:
            mDialog->tick(read(kElapsedSecondsField) ? field->getFloat() : 0.0f);
            break;
        case kEntryChangedMessage:
        case kValueChangedMessage:
            mDialog->entryChanged();
            break;
        case kPaletteChangedMessage:
            mDialog->paletteChanged();
            break;
        default:
            break;
        }
        return ZUtils::kSuccess;
    }

private:
    // The null sender subscribes to a whole interface instead of one object, which covers plans
    // opened later. Unsubscribing has to repeat the same arguments to match.
    void followPlans(bool on)
    {
        static const ZUtils::UUID kFollowed[] = {ZShowPlan::Connector::kIID, ZShowPlan::TimeConnector::kIID,
                                                 ZShowPlan::Element::kIID};
        ZMessage::CMessageManager messages;
        if (!messages)
            return;
        for (const ZUtils::UUID& followed : kFollowed)
            on ? messages->subscribe(nullptr, this, 0, 0, &followed)
               : messages->unsubscribeFiltered(nullptr, this, 0, 0, &followed);
    }

    D* mDialog;
    // Declared before mSubscriptions and therefore destroyed after it, so the followed values
    // outlive the subscriptions to them.
    std::vector<ZUtils::Ptr<Value>> mValues;
    ReceiverBase mSubscriptions{this};
};

} // namespace ZStudio::EditorDlgHelpers
