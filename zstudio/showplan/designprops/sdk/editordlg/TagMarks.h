// The tags an editor dialog's graph marks on its time axis: by connector id, each at
// its time relative to the element's start offset and with its label. The graph holds
// them as the control tells them (added, renamed, moved, removed) and asks for them to
// draw: the selected one last, over the others; where the next one stands, so that a
// label ends before it; and whether a tag lies outside the element's offsets.
#pragma once

#include <stdint.h>

#include <map>
#include <optional>
#include <vector>

#include <QString>

namespace ZStudio::EditorDlgHelpers {

class TagMarks {
public:
    struct Tag {
        float time;
        QString label;
    };

    // A tag already held under the id takes the new time and label.
    void add(uint32_t id, float time, QString label);
    // Renaming or moving an id not held changes nothing.
    void rename(uint32_t id, QString label);
    void move(uint32_t id, float time);
    void remove(uint32_t id);

    // Null for an id not held.
    const Tag* find(uint32_t id) const;
    const std::map<uint32_t, Tag>& all() const { return mTags; }
    bool empty() const { return mTags.empty(); }
    size_t size() const { return mTags.size(); }

    // The ids in drawing order: by id, the selected one (when held) last.
    std::vector<uint32_t> paintOrder(uint32_t selected) const;
    // The earliest time, at or after the tag's, of the other tags; none when no other
    // tag stands there or the id is not held.
    std::optional<float> nextTime(uint32_t id) const;
    // Before the start offset or past the end one.
    static bool outside(const Tag& tag, float startOffset, float endOffset)
    {
        return tag.time < 0.0f || tag.time > endOffset - startOffset;
    }

private:
    std::map<uint32_t, Tag> mTags;
};

} // namespace ZStudio::EditorDlgHelpers
