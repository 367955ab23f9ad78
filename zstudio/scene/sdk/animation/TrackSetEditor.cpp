/*
 * Presents track sets to the host: an edit command tied to the curve dialog, and a handler with an
 * icon, a description and a property page with two computed rows. The host gets these through the
 * static registration objects at the end of the anonymous namespace. When the page shows a track
 * set, rangeText and trackCountText compute its texts, and both start from the attribute list that
 * trackIds reads. They return pointers into static strings, so a text has to be used or copied
 * before the same function runs again.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "AnimationPictures.h"
#include "TrackSetContexts.h"
#include "TrackSetEditorDlg.h"
#include "TrackSetEditorHandler.h"
#include "zanimation/KeyTrack.h"
#include "zscenerenderables/ParticleInterpolators.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostInternals.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EditorDialogs.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/ShowEditor.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsscene/AnimationEditors.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

namespace {

using ZAnimation::TrackSet;

// A failed listing gives an empty vector, so the callers need no error path: the range then reads
// "<undefined>" and the count "0".
std::vector<ZUtils::SymbolPlusSlot> trackIds(TrackSet* tracks)
{
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> pairs;
    if (ZUtils::failed(tracks->getAnimatedAttributes(pairs.put())) || !pairs)
        return {};
    return ZUtils::itemsOf(pairs.get());
}

// "<undefined>" without keys; else the first and the last key time of all tracks.
const char* rangeText(int, TrackSet* tracks)
{
    static std::string text;
    // The limits start reversed, the largest float as first and its negative as last. If no key is
    // read they stay that way, and first > last below selects "<undefined>". Tracks with keys from
    // 0.5 to 2 and from 1 to 3 narrow them to 0.5 and 3.
    float first = 3.4028235e38f;
    float last = -3.4028235e38f;
    for (const ZUtils::SymbolPlusSlot& id : trackIds(tracks)) {
        ZUtils::Ptr<ZAnimation::Track> track;
        ZUtils::Ptr<ZAnimation::KeyTrack> keys;
        // A track that cannot be fetched or has no KeyTrack interface adds nothing to the range,
        // but trackCountText still counts it.
        if (ZUtils::failed(tracks->getTrack(id.symbol, id.slot, track.put())) || !track ||
            ZUtils::failed(keys.query(track.get())))
            continue;
        const uint32_t count = keys->getKeyCount();
        float time = 0.0f;
        // Must come before the reads below: with a count of 0, count - 1 would wrap around to the
        // largest unsigned index.
        if (count == 0)
            continue;
        // Just the first and the last key are read, which relies on the track keeping its keys in
        // time order.
        if (ZUtils::succeeded(keys->getKey(0, nullptr, &time, nullptr)))
            first = std::min(first, time);
        if (ZUtils::succeeded(keys->getKey(count - 1, nullptr, &time, nullptr)))
            last = std::max(last, time);
    }
    text = first > last ? "<undefined>" : DialogBase::formatDuration(first) + " - " + DialogBase::formatDuration(last);
    return text.c_str();
}

// Counts pairs of symbol and slot, so the same attribute animated in slots 0 and 1 counts as two
// tracks.
const char* trackCountText(int, TrackSet* tracks)
{
    static std::string text;
    text = std::to_string(static_cast<uint32_t>(trackIds(tracks).size()));
    return text.c_str();
}

using TrackSetTextValue = AdaptArgFnValueImpl<TrackSet, const char*, int>;

constexpr EditorCommandTexts kEditTrackSetTexts{
    "zstudio:scene:trackSet.edit", "Edit TrackSet...", "Edit TrackSet",
    "<H3>Edit TrackSet</H3><P>Selecting this command displays or hides the editor for the TrackSet curves.</P>"};

class EditTrackSetCmd final : public EditEditorCmd<TrackSetCtxt, TrackSetEditorDlgImpl> {
public:
    EditTrackSetCmd() : EditEditorCmd(kEditTrackSetCmdClass, kEditTrackSetTexts, TrackSet::kIID) {}
};

class TrackSetHandlerImpl final : public TrackSetEditorHandler<TrackSetCtxt, kEditTrackSetCmdClass, InternalsPlugin> {
public:
    TrackSetHandlerImpl() : TrackSetEditorHandler(TrackSet::kIID, TrackSet::kIID)
    {
        // Both the interface id and the class id are listed, so the description covers the
        // abstract track set as well as its concrete class.
        describe("TrackSet", "Set of tracks.",
                 registerAnimationIcon("zstudio:scene:trackset", AnimationPicture::TrackSet).get(),
                 {TrackSet::kIID, ZAnimation::CTrackSet::kCLSID});
        mPage.setGroup(createPageDesc("TrackSet", nullptr, nullptr, "zstudio/scene/trackset"));
        mPage.addRow(makeTextValueDesc({kTrackSetRangeKey, "Range", "The range of the track set", nullptr}, 0),
                     bindValue<TrackSetTextValue>(&rangeText, nullptr, ArgumentAccess<TrackSet, const char*, int>{}));
        mPage.addRow(
            makeTextValueDesc({kTrackSetTrackCountKey, "Tracks", "The number of tracks of the track set", nullptr}, 0),
            bindValue<TrackSetTextValue>(&trackCountText, nullptr, ArgumentAccess<TrackSet, const char*, int>{}));
    }

    // The key tracks and the particle interpolators live inside the objects that hold
    // them.
    ZUtils::Result registerInternals(ZUtils::UUIDCollector* registry) override
    {
        // A new key track or interpolator class that lives inside its holder has to be added to
        // this list by hand; nothing here derives it from the classes themselves.
        for (const ZUtils::UUID* id :
             {&ZAnimation::kFloatKeyTrackClass, &ZAnimation::kIntKeyTrackClass, &ZAnimation::kVec2fKeyTrackClass,
              &ZAnimation::kVec3fKeyTrackClass, &ZAnimation::kVec4fKeyTrackClass, &ZAnimation::kColor4bKeyTrackClass,
              &ZAnimation::kQuat4fKeyTrackClass, &ZScene::CVec4fSawtoothInterpolator::kCLSID,
              &ZScene::CVec4fRandomInterpolator::kCLSID, &ZScene::CUIntSawtoothInterpolator::kCLSID})
            registry->add(1, id);
        return ZUtils::kSuccess;
    }
};

const PluginSingleton<EditTrackSetCmd> sEditTrackSetCommand(kEditTrackSetCmdClass,
                                                            "ZStudio::StdObjTrackSetHelpers::EditTrackSetCmd",
                                                            "Edit TrackSet...", "zsscene");
// Registers the handler together with the descriptions of the interface and of the concrete class,
// so the ids and names given here must match those the handler describes.
const SceneEditorClasses<TrackSetHandlerImpl, SceneInterfaceDescOf<TrackSet>, SceneClassDescOf<ZAnimation::CTrackSet>>
    sTrackSetClasses(kTrackSetHandlerClass, TrackSet::kIID, "ZAnimation::TrackSet", ZAnimation::CTrackSet::kCLSID,
                     "ZAnimation::CTrackSet", "zsscene");

} // namespace

} // namespace ZStudio
