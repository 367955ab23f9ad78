// The notice the menu shows when the data path cannot fetch what the explorer needs
// (misc/DataNotice.h): one line per kind of data, under the middle of the screen below
// the splash's title and subtitle, over the blocker and the scene on a dark band, saying
// what failed, where, and whether it is asked for again; a kind's line goes once its
// data arrives, and the label hides with no line.
#pragma once

#include <map>
#include <string>

#include "misc/DataNotice.h"
#include "uihelp/UIControl.h"
#include "uihelp/UILabel.h"
#include "zmessage/Receiver.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class DataNoticeDisplay : public ZUtils::Implement<ZMessage::Receiver, ZMessage::TickListener> {
public:
    static constexpr float kWidth = 1000.0f;
    // The label's top below the middle: clear of the splash's subtitle, which ends
    // about 115 below it.
    static constexpr float kBelowCentre = 150.0f;
    // The opacity of the black band the lines stand on.
    static constexpr float kBandOpacity = 0.75f;

    // Adds the label to `root`, shows the data notice board's current notices and
    // subscribes to the next ones and to the ticks.
    explicit DataNoticeDisplay(UIControlContainer* root);
    // Unsubscribes, leaves the ticks and takes the label off the root.
    void detach();

    // The line a notice shows.
    static std::string compose(DataNotice* notice);

    // Centres the label under the middle of a screen of that size (on a display mode
    // change, and while a notice shows, from the root's size).
    void place(float screenWidth, float screenHeight);
    // Receiver: a notice shows its line, an arrival takes its kind's line away.
    ZUtils::Result receive(ZMessage::MessageManager* manager, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    // TickListener: a shown notice follows the root's size, which the UI manager sets
    // to the back buffer's as it draws.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

    UILabel* label() const { return mLabel.get(); }

private:
    void refresh();
    void followRoot();

    ZUtils::Ptr<UIControlContainer> mRoot;
    ZUtils::Ptr<UILabel> mLabel;
    std::map<DataKind, std::string> mLines;
    bool mSubscribed = false;
    bool mTicking = false;
};

} // namespace HV
