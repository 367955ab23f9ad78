#include "DataNoticeDisplay.h"

#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIDrawBlock.h"
#include "zmessage/MessageManager.h"
#include "zmessage/TickBroadcaster.h"

namespace HV {

namespace {

const char* nameOf(DataKind kind)
{
    return kind == DataKind::Clips ? "The planet's surface" : "Content";
}

} // namespace

DataNoticeDisplay::DataNoticeDisplay(UIControlContainer* root) : mRoot(root)
{
    mLabel = ZUtils::Ptr<UILabel>(kUILabelClass);
    if (mLabel && (!mRoot || ZUtils::failed(mLabel->loadImages()) || ZUtils::failed(mRoot->addControl(mLabel.get()))))
        mLabel = nullptr;
    if (mLabel) {
        mLabel->setAlignment(kTextCentred);
        mLabel->setTextColor(ZMath::Vec4f(1.0f, 0.85f, 0.4f, 1.0f));
        // A dark band behind the lines: they read over the planet's bright rim as well.
        mLabel->setBackgroundColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, kBandOpacity));
        setUIVec2f(mLabel.get(), UIAttrSize, ZMath::Vec2<float>(kWidth, getUIVec2f(mLabel.get(), UIAttrSize).y));
        setUIFloat(mLabel.get(), UIAttrAlpha, 0.0f);
    }
    ZMessage::CMessageManager messages;
    if (messages)
        mSubscribed = ZUtils::succeeded(messages->subscribe(nullptr, this, 0, 0, &kDataNoticeInterface));
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        mTicking = ZUtils::succeeded(ticks->addListener(this, 0, 0.0f, 0, 0));
    // What failed before the menu was there.
    ZUtils::Ptr<DataNoticeBoard> board(kDataNoticeBoardClass);
    for (DataKind kind : {DataKind::Clips, DataKind::Content}) {
        ZUtils::Ptr<DataNotice> notice;
        if (board && ZUtils::succeeded(board->getNotice(kind, notice.put())) && notice)
            mLines[kind] = compose(notice.get());
    }
    refresh();
}

void DataNoticeDisplay::detach()
{
    if (mSubscribed) {
        mSubscribed = false;
        ZMessage::CMessageManager messages;
        if (messages)
            messages->unsubscribeFiltered(nullptr, this, 0, 0, &kDataNoticeInterface);
    }
    if (mTicking) {
        mTicking = false;
        ZMessage::CTickBroadcaster ticks;
        if (ticks)
            ticks->removeListener(this);
    }
    if (mRoot && mLabel)
        mRoot->removeControl(mLabel.get());
    mLabel = nullptr;
    mRoot = nullptr;
}

std::string DataNoticeDisplay::compose(DataNotice* notice)
{
    std::string line = nameOf(notice->kind());
    line += " could not be fetched from ";
    line += notice->where();
    line += " (";
    line += notice->why();
    line += ").";
    line += notice->retried() ? " Trying again..." : " It is not asked for again in this run.";
    return line;
}

void DataNoticeDisplay::place(float screenWidth, float screenHeight)
{
    if (mLabel)
        setUIVec2f(mLabel.get(), UIAttrPosition,
                   ZMath::Vec2<float>((screenWidth - kWidth) / 2.0f, screenHeight / 2.0f + kBelowCentre));
}

ZUtils::Result DataNoticeDisplay::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (!message || message->getInterfaceId() != kDataNoticeInterface)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZMessage::Field> field;
    if (ZUtils::failed(message->getField(kDataKindField, field.put())) || !field)
        return ZUtils::kSuccess;
    const auto kind = static_cast<DataKind>(field->getUInt());
    if (message->getType() == kDataArrived) {
        mLines.erase(kind);
    } else if (message->getType() == kDataUnavailable) {
        ZUtils::Ptr<ZMessage::Field> object;
        ZUtils::Ptr<DataNotice> notice;
        if (ZUtils::failed(message->getField(kDataNoticeField, object.put())) || !object ||
            ZUtils::failed(object->getObject<DataNotice>(notice.put())) || !notice)
            return ZUtils::kSuccess;
        mLines[kind] = compose(notice.get());
    }
    refresh();
    return ZUtils::kSuccess;
}

void DataNoticeDisplay::refresh()
{
    if (!mLabel)
        return;
    std::string text;
    for (const auto& [kind, line] : mLines)
        text += (text.empty() ? "" : "\n") + line;
    mLabel->setText(text.c_str());
    setUIFloat(mLabel.get(), UIAttrAlpha, text.empty() ? 0.0f : 1.0f);
    followRoot();
}

void DataNoticeDisplay::followRoot()
{
    const ZMath::Vec2<float> screen = getUIVec2f(mRoot.get(), UIAttrSize);
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    const ZMath::Vec2<float> at((screen.x - kWidth) / 2.0f, screen.y / 2.0f + kBelowCentre);
    const ZMath::Vec2<float> current = getUIVec2f(mLabel.get(), UIAttrPosition);
    if (current.x != at.x || current.y != at.y)
        place(screen.x, screen.y);
}

ZUtils::Result DataNoticeDisplay::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    if (mLabel && !mLines.empty())
        followRoot();
    return ZUtils::kSuccess;
}

} // namespace HV
