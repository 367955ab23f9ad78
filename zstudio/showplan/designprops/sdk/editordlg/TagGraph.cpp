/*
 * Keeps the tag, offset and playback state of a graph and decides when the view must move to keep
 * the selected time or tag visible. Control slots write the state; mouse and menu helpers answer
 * with request signals. Positions go through the virtual axis methods, so the same logic serves
 * whatever layout a subclass has. Tag times count from the start offset, whereas selected times
 * and offsets are absolute.
 */
#include "TagGraph.h"

#include <map>

#include <QMenu>

namespace ZStudio::EditorDlgHelpers {

void TagGraph::setSelectedTag(uint32_t id)
{
    mSelectedTag = id;
    if (const TagMarks::Tag* found = mTags.find(id); id != 0 && found) {
        // With a start offset of 2, a tag at 0.5 stands at 2.5 on the axis.
        const float at = mStartOffset + found->time;
        const int x = timeToX(at);
        const QRect area = tagArea();
        if (x < area.left() || x > area.right()) {
            centreOn(at);
            viewMoved();
        }
    }
    update();
}

void TagGraph::addTag(uint32_t id, float time, QString label)
{
    mTags.add(id, time, label);
    update();
}

void TagGraph::editTag(uint32_t id, QString label)
{
    mTags.rename(id, label);
    update();
}

void TagGraph::moveTag(uint32_t id, float time)
{
    mTags.move(id, time);
    update();
}

void TagGraph::deleteTag(uint32_t id)
{
    mTags.remove(id);
    update();
}

void TagGraph::setStartOffset(float time)
{
    mStartOffset = time;
    // The tags stand relative to this offset, so the kept picture is out of date, not just the
    // paint.
    markDirty();
}

void TagGraph::setEndOffset(float time)
{
    mEndOffset = time;
    markDirty();
}

void TagGraph::setPlaying()
{
    mPlaying = true;
    const QRect area = tagArea();
    const int x = timeToX(mSelectedTime);
    if (x <= area.left() || x >= area.right()) {
        moveStartTo(mSelectedTime);
        viewMoved();
    }
}

bool TagGraph::followSelectedTime(float time, float old, float end)
{
    const QRect area = tagArea();
    const int x = timeToX(time);
    if (mPlaying) {
        if (x < area.left()) {
            moveStartTo(time);
            return true;
        }
        // The last twentieth of the width counts as near: in an area from 0 to 399 that is 20
        // pixels, so the view starts moving at x 380. Shifting by the time just passed keeps the
        // selected time at about the same pixel.
        if (time != old && timeToX(end) > area.right() && area.right() - x < (area.right() - area.left() + 1) / 20) {
            shiftTime(time - old);
            return true;
        }
        return false;
    }
    if (x < area.left() || x > area.right()) {
        centreOn(time);
        return true;
    }
    return false;
}

const TagColours& TagGraph::tagColours(uint32_t id, const TagMarks::Tag& tag, bool underMouse)
{
    const TagColours* colours = &kNormalTagColours;
    if (id == mSelectedTag) {
        colours = &kSelectedTagColours;
        // The selected tag takes the hover even from a tag noted earlier; another tag takes it
        // only while none is noted.
        if (underMouse)
            mHoveredTag = id;
    } else if (underMouse) {
        colours = &kHoveredTagColours;
        if (mHoveredTag == 0)
            mHoveredTag = id;
    }
    // Tested last, so a tag outside the offsets loses its state colours but can still be the
    // hovered one.
    return TagMarks::outside(tag, mStartOffset, mEndOffset) ? kOutsideTagColours : *colours;
}

bool TagGraph::pressTime(int x)
{
    const float t = xToTime(x);
    if (t < mStartOffset || t > mEndOffset)
        return false;
    emit changeSelectedTime(t);
    return true;
}

float TagGraph::pressHoveredTag()
{
    emit changeSelectedTag(mHoveredTag);
    // Looked up after the signal, since a connected slot may have changed the tags.
    const TagMarks::Tag* pressed = mTags.find(mHoveredTag);
    return pressed ? pressed->time : -1.0f;
}

TagGraph::MenuPlace TagGraph::addTagEntries(QMenu* menu, int x)
{
    if (const TagMarks::Tag* hovered = mHoveredTag != 0 ? mTags.find(mHoveredTag) : nullptr) {
        // Copied before the signal, because a slot that removes the tag would leave `hovered`
        // dangling.
        const QString label = hovered->label;
        emit changeSelectedTag(mHoveredTag);
        menu->addSeparator();
        menu->addAction("Remove connector '" + label + "'", this, qOverload<>(&TagGraph::reqRemoveTag));
        menu->addAction("Rename connector '" + label + "'", this, &TagGraph::reqRenameTag);
        return MenuPlace::kTag;
    }
    const float t = xToTime(x);
    if (t < mStartOffset || t > mEndOffset)
        return MenuPlace::kNone;
    emit changeSelectedTime(t);
    menu->addSeparator();
    // The text reads mSelectedTime, not t, so the signal has to come first: the label then shows
    // the time its slots have set.
    menu->addAction(QString("Create connector at %1").arg(static_cast<double>(mSelectedTime), 0, 'g'), this,
                    &TagGraph::reqCreateTag);
    return MenuPlace::kTime;
}

void TagGraph::settleTags()
{
    // Walks a copy, since the slots behind these requests may remove or move tags in mTags during
    // the loop.
    for (const auto& [id, tag] : std::map<uint32_t, TagMarks::Tag>(mTags.all())) {
        // With offsets 1 and 4 the span is 3: a tag at 3 is kept, one at 3.5 is removed.
        if (TagMarks::outside(tag, mStartOffset, mEndOffset))
            emit reqRemoveTag(id);
        else
            emit reqMoveTag(id, tag.time);
    }
}

} // namespace ZStudio::EditorDlgHelpers
