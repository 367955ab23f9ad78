// A media viewer plug-in of the editor's tests: each handler it makes shows the media
// object it is given in a label, named and worded as the test's Show says:
//
//     struct SizeText {
//         static constexpr const char* kLabelName = "preview";
//         static QString of(ZIO::MediaObject* media) { return QString::number(media->size()); }
//     };
//     ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<
//         ZStudioHostTest::MediaLabelViewer<SizeText>>> viewer{viewerClass, "SizeViewer", "Size"};
#pragma once

#include <QString>

#include "zio/Media.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostMedia.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHostTest {

// The media handler and control of the viewer: its handlers are labels named
// `labelName` showing what `text` makes of the media (it makes none without media).
class MediaLabel final : public ZUtils::Implement<ZIO::MediaHandler, ZStudio::Control> {
public:
    using Text = QString (*)(ZIO::MediaObject* media);

    MediaLabel(const char* labelName, Text text) : mLabelName(labelName), mText(text) {}

    ZUtils::Result setMediaObject(ZIO::MediaObject* object) override;
    ZUtils::Result getMediaObject(ZIO::MediaObject** out) override;
    ZUtils::Result getDesc(ZStudio::ControlDesc** out) override;
    ZUtils::Result setDesc(ZStudio::ControlDesc*) override { return ZUtils::kSuccess; }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out) override;
    ZUtils::Result updateHandlers() override { return ZUtils::kSuccess; }
    ZUtils::Result removeHandler(ZStudio::ControlHandler*) override { return ZUtils::kSuccess; }

private:
    const char* mLabelName;
    Text mText;
    ZUtils::Ptr<ZIO::MediaObject> mMedia;
};

template <class Show>
class MediaLabelViewer final : public ZUtils::Implement<ZStudio::MediaViewerPlugin> {
public:
    ZUtils::Result createMediaHandler(ZIO::MediaHandler** out) override
    {
        *out = ZUtils::make<MediaLabel>(Show::kLabelName, &Show::of).detach();
        return ZUtils::kSuccess;
    }
};

} // namespace ZStudioHostTest
