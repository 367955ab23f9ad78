/*
 * Lets the studio show and edit blend spaces: one plug-in puts points into a space or takes them
 * out, and one handler describes the type and builds its page. A change in the page's point list
 * goes through changeEntry to the plug-in's reparent, which calls the space and, on success, marks
 * and announces the space's entry. The playback box on the same page listens for entry changes and
 * builds its blend again from them. The list and the plug-in are tied only by the class id
 * kBlendSpaceParentPluginClass, under which the static object near the end registers the plug-in.
 */
#include <vector>

#include <QWidget>

#include "AnimationPictures.h"
#include "BlendSpacePlayback.h"
#include "EntryChanges.h"
#include "PageLists.h"
#include "SelectionPage.h"
#include "zanimation/Blend.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostParenting.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsscene/AnimationEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZAnimation::AnimationBlendPoint;
using ZAnimation::AnimationBlendSpace;

// Puts blend points into blend spaces and takes them out, for any blend point and
// whatever the parent (reparent refuses a parent that is no blend space).
class ParentPluginImpl final : public ZUtils::Implement<ParentPlugin> {
public:
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override
    {
        collector->add(1, &AnimationBlendSpace::kIID);
        return ZUtils::kSuccess;
    }
    int32_t canParent(Entry*, Entry* child) override
    {
        return entryObject<AnimationBlendPoint>(child) ? kCanParent : kCannotParent;
    }
    // The space's own result: kFailure for a point that is (not) there already.
    ZUtils::Result reparent(bool add, Entry* parent, Entry* child, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        // Both entries are resolved before anything is touched. An entry without the needed
        // interface gives a null pointer here, so a wrong parent or child ends in kFailure with
        // the scene unchanged.
        ZUtils::Ptr<AnimationBlendSpace> space = entryObject<AnimationBlendSpace>(parent);
        ZUtils::Ptr<AnimationBlendPoint> point = entryObject<AnimationBlendPoint>(child);
        if (!space || !point)
            return ZUtils::kFailure;
        const ZUtils::Result result = add ? space->addPoint(point.get()) : space->removePoint(point.get());
        // Only a change that took place marks and announces the space. Adding a point that is
        // already there fails in the space, so the entry is neither marked as modified nor
        // announced. The parent alone is reported because the list of points belongs to it.
        if (ZUtils::succeeded(result)) {
            markModified({parent});
            announceEntryChanged(parent);
        }
        return result;
    }
};

// The "Point" list: the space's points; the candidates are every listed blend point,
// and "<create new object>" makes a new one. Adding and removing go through the
// space's parent plug-in, one undo step each.
class PointListHandler final : public EntryListHandlerBase {
public:
    // The point class id goes to the base along with the list's name; the third argument is not
    // used.
    PointListHandler(ZUtils::Unknown* parent, Control* control, int32_t)
        : EntryListHandlerBase("Point", ZAnimation::CAnimationBlendPoint::kCLSID, parent, control)
    {
        if (QWidget* box = static_cast<QWidget*>(getWidget()))
            box->setObjectName(kBlendSpacePointsRow);
        // Started here and not in the base constructor: virtual calls made while the base is being
        // built would not reach the overrides below, while from this body they do.
        start();
    }

protected:
    // Must accept the same entries as isCandidate; both go by the AnimationBlendPoint interface,
    // so change them together.
    std::vector<ZUtils::Ptr<Entry>> listCandidates() override { return listedEntries(AnimationBlendPoint::kIID); }
    bool isCandidate(Entry* entry) override { return entryObject<AnimationBlendPoint>(entry).get() != nullptr; }
    // A missing space, a failed getPoints or a null collector all give an empty list, so the
    // caller cannot tell an error from a space without points.
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> listEntries(Entry* owner) override
    {
        ZUtils::Ptr<AnimationBlendSpace> space = entryObject<AnimationBlendSpace>(owner);
        ZUtils::Ptr<ZUtils::UnknownCollector> points;
        if (!space || ZUtils::failed(space->getPoints(points.put())) || !points)
            return {};
        return collectedObjects(points.get());
    }
    // The plug-in is looked up anew for each change. When none is found the result is kFailure and
    // the space stays as it was.
    ZUtils::Result changeEntry(bool add, Entry* owner, Entry* entry, uint32_t) override
    {
        ZUtils::Ptr<ParentPlugin> plugin(kBlendSpaceParentPluginClass);
        return plugin ? reparentEntry(plugin.get(), add, owner, entry) : ZUtils::kFailure;
    }
};

// Describes the type once in its constructor and then fills a page for each object shown. The
// descriptions it keeps are shared by those pages.
class AnimationBlendSpaceHandlerImpl final : public SceneHandlerBase<> {
public:
    AnimationBlendSpaceHandlerImpl()
    {
        // The description covers both the interface id and the class id, the same two ids that are
        // handed to the registration at the end.
        describe("AnimationBlendSpace", "A collection of AnimationBlendPoint",
                 registerAnimationIcon("zstudio:scene:animationblendspace", AnimationPicture::BlendSpace).get(),
                 {AnimationBlendSpace::kIID, ZAnimation::CAnimationBlendSpace::kCLSID});
        mPageDesc = createPageDesc("AnimationBlendSpace", nullptr, nullptr, "zstudio/scene/animationblendspace");
    }

    // The point list, then the playback box.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // Other interface ids are not an error: success is returned and no control is added for
        // them.
        if (id != AnimationBlendSpace::kIID)
            return ZUtils::kSuccess;
        // The callback reaches the two control descriptions through this, so the handler has to be
        // alive when the group is filled.
        return buildSelectionPage(id, object, page, mPageDesc.get(),
                                  [this](Entry* entry, InterfaceControlGroup* group) {
                                      addStateControl(group, mPointsDesc.get(), entry, nullptr);
                                      addStateControl(group, mPlaybackDesc.get(), entry, nullptr);
                                  });
    }

private:
    // Kept as members so that createControls adds the same descriptions to the group on each call
    // instead of making new ones.
    ZUtils::Ptr<GroupDesc> mPageDesc;
    ZUtils::Ptr<SimpleControlDesc<PointListHandler>> mPointsDesc = createSimpleControlDesc<PointListHandler>("Point");
    ZUtils::Ptr<SimpleControlDesc<BlendSpacePlaybackHandler>> mPlaybackDesc =
        createSimpleControlDesc<BlendSpacePlaybackHandler>("Playback");
};

// Registers during static initialization. The class id has to stay the one that changeEntry asks
// for, otherwise the point list finds no plug-in and its changes fail.
const PluginSingleton<ParentPluginImpl> sParentPlugin(kBlendSpaceParentPluginClass,
                                                      "ZStudio::StdObjAnimationBlendSpaceHelpers::ParentPluginImpl",
                                                      "ParentPlugin for AnimationBlendSpace", "zsscene");
// Ties the handler to the interface and to the concrete class, each with its id and its full name.
const SceneEditorClasses<AnimationBlendSpaceHandlerImpl, SceneInterfaceDescOf<AnimationBlendSpace>,
                         SceneClassDescOf<ZAnimation::CAnimationBlendSpace>>
    sAnimationBlendSpaceClasses(kAnimationBlendSpaceHandlerClass, AnimationBlendSpace::kIID,
                                "ZAnimation::AnimationBlendSpace", ZAnimation::CAnimationBlendSpace::kCLSID,
                                "ZAnimation::CAnimationBlendSpace", "zsscene");

} // namespace

} // namespace ZStudio
