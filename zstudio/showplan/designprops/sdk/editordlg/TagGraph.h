// What the time graphs of the element editor dialogs share: the element's tags as the
// control tells them, the selected time and tag, the start and end offsets, whether
// the element plays, and the requests the graph makes of the control (it changes
// nothing itself; each change comes back through the slots). A selected tag out of
// view is centred, and from the time playback starts the view shows the selected
// time. The class gives its time axis (the rectangle the tags stand over, the mapping
// between time and x, the view's moves) and keeps a picture of what changes seldom,
// redrawn when it is marked dirty.
#pragma once

#include <stdint.h>

#include <QString>
#include <QWidget>

#include "DialogColours.h"
#include "TagMarks.h"

class QMenu;

namespace ZStudio::EditorDlgHelpers {

// The colour keys a tag or a handle is drawn with, by state.
struct TagColours {
    const char* fill;
    const char* pen;
    const char* text;
};
inline constexpr TagColours kNormalTagColours{kListBackgroundColour, kFrameColour, kTagTextColour};
inline constexpr TagColours kSelectedTagColours{kSelectedFillColour, kSelectedPenColour, kSelectedTextColour};
inline constexpr TagColours kHoveredTagColours{kHoveredFillColour, kHoveredPenColour, kHoveredTextColour};
inline constexpr TagColours kOutsideTagColours{kOutsideFillColour, kOutsidePenColour, kOutsidePenColour};

class TagGraph : public QWidget {
    Q_OBJECT

public:
    explicit TagGraph(QWidget* parent) : QWidget(parent) {}

    const TagMarks& tags() const { return mTags; }
    float selectedTime() const { return mSelectedTime; }
    uint32_t selectedTag() const { return mSelectedTag; }
    float startOffset() const { return mStartOffset; }
    float endOffset() const { return mEndOffset; }

public slots:
    void setSelectedTag(uint32_t id);
    void addTag(uint32_t id, float time, QString label);
    void editTag(uint32_t id, QString label);
    void moveTag(uint32_t id, float time);
    void deleteTag(uint32_t id);
    void setStartOffset(float time);
    void setEndOffset(float time);
    void setPlaying();
    void setNotPlaying() { mPlaying = false; }

signals:
    void changeSelectedTime(float time);
    void changeSelectedTag(uint32_t id);
    void changeStartOffset(float time);
    void changeEndOffset(float time);
    void reqRemoveTag(uint32_t id);
    void reqMoveTag(uint32_t id, float time);
    void reqCreateTag();
    void reqRenameTag();
    void reqRemoveTag();

protected:
    // Where a context menu was opened: on a tag, at a time within the offsets, neither.
    enum class MenuPlace { kTag, kTime, kNone };

    // The time axis: the rectangle the tags stand over, time to x and back, and the
    // view's moves.
    virtual QRect tagArea() const = 0;
    virtual int timeToX(float t) const = 0;
    virtual float xToTime(int x) const = 0;
    virtual void centreOn(float t) = 0;
    virtual void moveStartTo(float t) = 0;
    virtual void shiftTime(float dt) = 0;
    // After a move of the view: what is kept of the view is out of date.
    virtual void viewMoved() { markDirty(); }

    // Marks the kept picture for redrawing and asks for a paint.
    void markDirty()
    {
        mDirty = true;
        update();
    }
    // The colours of tag `id`: the selected, hovered or normal ones, those outside the
    // offsets above all. Notes the tag as the hovered one when it is under the mouse
    // (the selected tag before any other).
    const TagColours& tagColours(uint32_t id, const TagMarks::Tag& tag, bool underMouse);
    // Moves the view to show `time`, the new selected time (`old` the one before):
    // while playing, on from the left edge, or along with it once it nears the right
    // edge (while `end` lies beyond that edge); else centred on it when it is out of
    // view. Whether the view moved.
    bool followSelectedTime(float time, float old, float end);
    // A left press at `x`: the time there becomes the selected one when it lies within
    // the offsets; false (the press is not the graph's) otherwise.
    bool pressTime(int x);
    // A left press on the hovered tag: it becomes the selected one. Its time (where a
    // drag of it starts), -1 for a tag no longer held.
    float pressHoveredTag();
    // The context menu's tag entries: for the hovered tag (it becomes the selected
    // one) its removal and renaming, else, for a time within the offsets at `x` (it
    // becomes the selected time), a new tag there.
    MenuPlace addTagEntries(QMenu* menu, int x);
    // After a drag of the offsets: the tags now outside them are removed, the others
    // asked for again at their times from the new start.
    void settleTags();

    TagMarks mTags;
    float mSelectedTime = 0.0f;
    uint32_t mSelectedTag = 0;
    float mStartOffset = 0.0f;
    float mEndOffset = 0.0f;
    bool mPlaying = false;
    uint32_t mHoveredTag = 0;
    bool mDirty = true;
};

} // namespace ZStudio::EditorDlgHelpers
