/*
 * A media viewer whose widget is a plain label: mText turns the media object set on the control
 * into the label's text when a handler is created. The handler holds the control and hands out the
 * label, which is a child of the parent widget.
 */
#include "zstudiohosttest/MediaLabelViewer.h"

#include <QLabel>
#include <QPointer>

#include "zsdescriptions/HostWidgets.h"

namespace ZStudioHostTest {

namespace {

class LabelHandler final : public ZUtils::Implement<ZStudio::ControlHandler> {
public:
    LabelHandler(ZStudio::Control* control, QWidget* parent, const char* name, const QString& text)
        : mControl(control), mLabel(new QLabel(text, parent))
    {
        mLabel->setObjectName(name);
    }
    // The temporary Ptr takes a reference and detach passes it on, so the caller has to release
    // it.
    ZUtils::Result getControl(ZStudio::Control** out) override
    {
        *out = ZUtils::Ptr<ZStudio::Control>(mControl).detach();
        return ZUtils::kSuccess;
    }
    void* getWidget() override { return mLabel.data(); }
    ZUtils::Result update() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ZStudio::Control> mControl;
    // Becomes null when the parent widget deletes the label, so getWidget never hands out a
    // dangling pointer.
    QPointer<QLabel> mLabel;
};

} // namespace

ZUtils::Result MediaLabel::setMediaObject(ZIO::MediaObject* object)
{
    mMedia = object;
    return ZUtils::kSuccess;
}

ZUtils::Result MediaLabel::getMediaObject(ZIO::MediaObject** out)
{
    *out = ZUtils::Ptr<ZIO::MediaObject>(mMedia).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MediaLabel::getDesc(ZStudio::ControlDesc** out)
{
    *out = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result MediaLabel::createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out)
{
    QWidget* inside = ZStudio::parentWidgetOf(parent);
    // The text is made once, from the media object set by now; a later setMediaObject leaves this
    // label as it is.
    if (!inside || !mMedia)
        return ZUtils::kFailure;
    *out = ZUtils::make<LabelHandler>(this, inside, mLabelName, mText(mMedia.get())).detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudioHostTest
