/*
 * Turns what a zone does to its nodes, render list and outer container into short strings and
 * counts that tests can compare. Ball reports its current box through both the update state and
 * getBoundingBox, so a test moves it by writing the field before the next frame. RecordingList
 * checks each removal against the entries added earlier. Frames puts a frame number into one
 * shared context before each zone update and reads the update count back afterwards.
 */
#include "ZoneTestNodes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "zscene/Intersection.h"

namespace ZoneTest {

namespace {

// Only the x range is shown, in hundredths cut toward zero: x from 1.5 to 2.25 reads "150..225".
// Boxes that differ only in y or z give the same text.
std::string boxText(const ZMath::Box4f* box)
{
    if (!box)
        return "none";
    return std::to_string(int(box->min.x * 100)) + ".." + std::to_string(int(box->max.x * 100));
}

// A null pointer or an overlappable that is not a Ball fails the cast and reads "?".
std::string nameOf(ZScene::Overlappable* other)
{
    auto* ball = dynamic_cast<Ball*>(other);
    return ball ? ball->name : "?";
}

} // namespace

ZMath::Box3f cube(float x, float y, float z, float size)
{
    return ZMath::Box3f(x, y, z, x + size, y + size, z + size);
}

void Ball::update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t)
{
    // Without a box the state's box fields stay as the caller left them; the update request below
    // is made either way.
    if (hasBox) {
        state.box = box;
        state.hasBox = true;
    }
    state.wantsUpdate = true;
}

ZUtils::Result Ball::getBoundingBox(ZMath::Box3f& out, ZMath::Matrix4f& matrix)
{
    if (!hasBox)
        return ZUtils::kFailure;
    out = box;
    // The box already is in world space, so the matrix that goes with it is the identity.
    matrix = ZMath::Matrix4f::identity;
    return ZUtils::kSuccess;
}

ZUtils::Result Ball::intersect(const ZMath::Rayf& ray, uint32_t, ZScene::IntersectionFilter*,
                               ZScene::Intersection** out)
{
    ZMath::Rayf inside;
    // A miss returns before out is written, as does a failed create below.
    if (!box.intersects(ray, &inside))
        return ZUtils::kFalse;
    ZUtils::Ptr<ZScene::Intersection> hit;
    ZUtils::Result made = hit.create(ZScene::CIntersection::kCLSID);
    if (ZUtils::failed(made))
        return made;
    ZScene::Node* self = this;
    hit->setNode(self);
    hit->setCoord(ZMath::Vec3<float>(inside.start().x, inside.start().y, inside.start().z));
    *out = hit.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result Ball::trackOverlap(ZScene::Overlappable* other)
{
    if (mLog)
        mLog->push_back(name + " meets " + nameOf(other));
    // Runs after the log line, so whatever the callback causes is logged behind the meeting that
    // caused it.
    if (onMeet)
        onMeet();
    return ZUtils::kSuccess;
}

ZUtils::Result Ball::untrackOverlap(ZScene::Overlappable* other)
{
    if (mLog)
        mLog->push_back(name + " leaves " + nameOf(other));
    if (onLeave)
        onLeave();
    return ZUtils::kSuccess;
}

void RecordingList::add(const ZMath::Box4f* box, ZRender::Renderable* item)
{
    calls.push_back("add " + boxText(box));
    items.push_back(Item{item, box != nullptr, box ? *box : ZMath::Box4f()});
}

bool RecordingList::remove(const ZMath::Box4f* box, ZRender::Renderable* item)
{
    // Logged before the search, so a removal that finds nothing still shows up in calls.
    calls.push_back("remove " + boxText(box));
    // A null box matches only an entry added without one, and the test for null comes before the
    // dereference. Of several equal entries only the first is erased.
    auto found = std::find_if(items.begin(), items.end(), [&](const Item& held) {
        return held.renderable.get() == item && held.boxed == (box != nullptr) && (!box || held.box == *box);
    });
    if (found == items.end()) {
        ADD_FAILURE() << "removed with a box it was not added with";
        return false;
    }
    items.erase(found);
    return true;
}

ZUtils::Result RecordingList::render(ZRender::RenderContext*, ZUtils::Unknown*, ZScene::VisibilityCheck* check,
                                     uint32_t flags)
{
    lastCheck = check;
    lastFlags = flags;
    return ZUtils::kSuccess;
}

ZUtils::Result RecordingList::getBoundingBox(ZMath::Box3f& box)
{
    ZMath::Box4f all;
    // Entries added without a box do not count. With no boxed entry the caller gets the
    // invalidated box, still with kSuccess.
    all.invalidate();
    for (const Item& item : items)
        if (item.boxed)
            all.add(item.box);
    box = ZMath::Box3f(all.min.x, all.min.y, all.min.z, all.max.x, all.max.y, all.max.z);
    return ZUtils::kSuccess;
}

ZUtils::Result Outer::onChildChanged(ZScene::Node*, uint32_t attributesChanged, ZScene::ContainerEntry*)
{
    log.push_back("changed " + std::to_string(attributesChanged));
    return ZUtils::kSuccess;
}

std::string Outer::nameOf(ZUtils::Unknown* object) const
{
    for (const auto& [known, name] : names)
        if (known == object)
            return name;
    return "?";
}

ZUtils::Result Outer::addSubtreeListener(ZUtils::Unknown* overlappable)
{
    log.push_back("listen " + nameOf(overlappable));
    return ZUtils::kSuccess;
}

ZUtils::Result Outer::removeSubtreeListener(ZUtils::Unknown* overlappable)
{
    log.push_back("forget " + nameOf(overlappable));
    return ZUtils::kSuccess;
}

void Outer::updateNode(ZScene::Node*)
{
    log.push_back("update node");
}

uint32_t Frames::run(ZScene::Zone* zone, float timeStep, ZScene::UpdateState* out)
{
    context->setTimeStep(timeStep);
    // Counts up first, so the first run is frame 1. runFrame leaves the number alone: after two
    // runs and a runFrame(1), the next run is frame 3.
    return runFrame(zone, ++number, out);
}

uint32_t Frames::runFrame(ZScene::Zone* zone, uint32_t frame, ZScene::UpdateState* out)
{
    context->setFrameNumber(frame);
    // Cleared so that the returned count covers this call alone.
    context->setUpdateCount(0);
    ZScene::UpdateState state;
    zone->update(context.get(), state, 0);
    if (out)
        *out = state;
    return context->getUpdateCount();
}

} // namespace ZoneTest
