/*
 * Writes node trees as YAML text through libyaml's emitter, one document per write. write makes
 * the emitter on first use and runs a Document over the tree: count finds the nodes met more than
 * once, then node and step emit events from an explicit stack, so nesting costs no call stack. The
 * emitter passes its text to mTarget through output and stays open between writes, so that
 * successive documents share one YAML stream. closeEmitter ends that stream; a failed write
 * discards the emitter instead.
 */
#include "YAMLWriteStreamImpl.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "YAMLCategory.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// libyaml's event initialisers take non-const pointers but copy the text, so the cast never leads
// to a write.
yaml_char_t* bytes(const char* text)
{
    return reinterpret_cast<yaml_char_t*>(const_cast<char*>(text));
}

// The node's tag for the emitter: none when empty.
yaml_char_t* tagOf(YAMLNode* node)
{
    const char* tag = node->getTag();
    return tag && *tag ? bytes(tag) : nullptr;
}

} // namespace

// One write: the counts of the walk, the anchors given, and the emitting itself.
class YAMLWriteStreamImpl::Document {
public:
    explicit Document(yaml_emitter_t* emitter) : mEmitter(emitter) {}

    bool write(YAMLNode* root)
    {
        // Has to finish before anything is emitted: an anchor belongs on a node's first
        // appearance, when the walk has not yet reached the second.
        count(root);
        yaml_event_t event;
        // The final 0 asks for an explicit start, so each document opens with the --- marker that
        // separates it from the one before.
        if (!emit(&event, yaml_document_start_event_initialize(&event, nullptr, nullptr, nullptr, 0)))
            return false;
        if (!node(root, true))
            return false;
        // A scalar root leaves mOpen empty and the loop is skipped. Otherwise each step emits one
        // item, key, value or end, until the root collection is popped.
        while (!mOpen.empty())
            if (!step())
                return false;
        return emit(&event, yaml_document_end_event_initialize(&event, 1));
    }

private:
    // A collection being written: where its walk stands.
    struct Open {
        ZUtils::Ptr<YAMLNodeIterator> items; // a sequence's
        ZUtils::Ptr<YAMLPairIterator> pairs; // a mapping's
        // Null when a key, or the end of the mapping, comes next.
        ZUtils::Ptr<YAMLPair> pair;          // the pair whose value comes next
        bool started = false;
    };

    // How often each node is met, walking depth-first; a node already met is not
    // walked again.
    void count(YAMLNode* root)
    {
        std::vector<ZUtils::Ptr<YAMLNode>> pending{root};
        while (!pending.empty()) {
            ZUtils::Ptr<YAMLNode> next = std::move(pending.back());
            pending.pop_back();
            // The first meeting reads 0 and goes on to the children; later ones just raise the
            // count. That also ends the walk when a collection contains itself.
            if (!next || mCounts[next.get()]++ > 0)
                continue;
            std::vector<ZUtils::Ptr<YAMLNode>> children;
            ZUtils::Ptr<YAMLSequence> sequence;
            ZUtils::Ptr<YAMLMapping> mapping;
            if (ZUtils::succeeded(sequence.query(next.get()))) {
                ZUtils::Ptr<YAMLNodeIterator> items;
                sequence->createIterator(items.put());
                ZUtils::Ptr<YAMLNode> item;
                // A missing iterator yields kFailure at once, so the collection counts as having
                // no children.
                for (auto r = items ? items->current(item.put()) : ZUtils::kFailure; ZUtils::succeeded(r);
                     r = items->next(item.put()))
                    children.push_back(item);
            } else if (ZUtils::succeeded(mapping.query(next.get()))) {
                ZUtils::Ptr<YAMLPairIterator> pairs;
                mapping->createIterator(pairs.put());
                ZUtils::Ptr<YAMLPair> pair;
                for (auto r = pairs ? pairs->current(pair.put()) : ZUtils::kFailure; ZUtils::succeeded(r);
                     r = pairs->next(pair.put())) {
                    ZUtils::Ptr<YAMLNode> key, value;
                    pair->getKey(key.put());
                    pair->getValue(value.put());
                    children.push_back(key);
                    children.push_back(value);
                }
            }
            // Walked in document order: the first child on top.
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }

    // Writes one node: a scalar or an alias at once, a collection's start (its items
    // follow through step). A node of another kind is not written; where YAML needs a
    // node (a key, a value, the root) an empty scalar takes its place.
    bool node(YAMLNode* node, bool needed)
    {
        yaml_event_t event;
        if (!node)
            return emptyScalar();
        ZUtils::Ptr<YAMLScalar> scalar;
        ZUtils::Ptr<YAMLSequence> sequence;
        ZUtils::Ptr<YAMLMapping> mapping;
        // Evaluation stops at the first success, so at most one of the three pointers is set. The
        // branches below rely on this: neither scalar nor sequence means mapping.
        bool known = ZUtils::succeeded(scalar.query(node)) || ZUtils::succeeded(sequence.query(node)) ||
                     ZUtils::succeeded(mapping.query(node));
        if (!known) {
            Z_LOG_WARNING(kYAMLCategory, "Unknown node type in YAMLWriteStreamImpl::write");
            return needed ? emptyScalar() : true;
        }
        yaml_char_t* anchor = nullptr;
        // Take a sequence that holds one scalar twice. Its count is 2, so the first meeting adds
        // the entry id001 and emits the scalar with that anchor; the second finds the entry and
        // emits an alias to id001.
        if (mCounts[node] > 1) {
            auto given = mAnchors.find(node);
            if (given != mAnchors.end())
                return emit(&event, yaml_alias_event_initialize(&event, bytes(given->second.c_str())));
            // Room for "id", ten digits and the terminator, 13 bytes. The padding is a minimum
            // width: the 1000th anchor is id1000.
            char name[16];
            snprintf(name, sizeof name, "id%03u", unsigned(mAnchors.size() + 1));
            anchor = bytes(mAnchors.emplace(node, name).first->second.c_str());
        }
        yaml_char_t* tag = tagOf(node);
        // Without a tag the emitter is told it may be left out; with one, 0 has it written.
        // Scalars pass the flag for both the plain and the quoted form.
        int implicit = tag ? 0 : 1;
        if (scalar) {
            const char* value = scalar->getValue();
            return emit(&event, yaml_scalar_event_initialize(&event, anchor, tag, bytes(value), int(strlen(value)),
                                                             implicit, implicit, YAML_ANY_SCALAR_STYLE));
        }
        Open open;
        if (sequence) {
            sequence->createIterator(open.items.put());
            if (!emit(&event,
                      yaml_sequence_start_event_initialize(&event, anchor, tag, implicit, YAML_ANY_SEQUENCE_STYLE)))
                return false;
        } else {
            mapping->createIterator(open.pairs.put());
            if (!emit(&event,
                      yaml_mapping_start_event_initialize(&event, anchor, tag, implicit, YAML_ANY_MAPPING_STYLE)))
                return false;
        }
        // Pushed only once the start event is out, so each entry on the stack stands for a start
        // that step still has to end.
        mOpen.push_back(std::move(open));
        return true;
    }

    // Writes the next item, key or value of the innermost open collection, or ends it.
    bool step()
    {
        yaml_event_t event;
        // This reference dies as soon as node pushes a nested collection, since the vector may
        // reallocate. Whatever must change in open is changed before node is called.
        Open& open = mOpen.back();
        if (open.pair) {
            ZUtils::Ptr<YAMLNode> value;
            open.pair->getValue(value.put());
            // Cleared first, so that the step after this value moves on to the next key.
            open.pair = nullptr;
            return node(value.get(), true);
        }
        bool more;
        if (open.items) {
            ZUtils::Ptr<YAMLNode> item;
            more = advance(open, open.items.get(), item);
            if (more)
                return node(item.get(), false);
        } else {
            ZUtils::Ptr<YAMLPair> pair;
            more = open.pairs && advance(open, open.pairs.get(), pair);
            if (more) {
                ZUtils::Ptr<YAMLNode> key;
                pair->getKey(key.put());
                // Remembered before the key is written: the key may itself be a collection, whose
                // steps all run before this entry is on top again and its value follows.
                open.pair = pair;
                return node(key.get(), true);
            }
        }
        // Read before the pop, which destroys the entry that open refers to.
        bool mapping = !open.items;
        mOpen.pop_back();
        return mapping ? emit(&event, yaml_mapping_end_event_initialize(&event))
                       : emit(&event, yaml_sequence_end_event_initialize(&event));
    }

    // Fetches the next item. A new iterator already stands on the first one, so the first call
    // uses current and later ones next; calling next straight away would skip an item. On an empty
    // collection current fails and step writes the end.
    template <class Iterator, class Item>
    static bool advance(Open& open, Iterator* iterator, ZUtils::Ptr<Item>& item)
    {
        bool first = !open.started;
        open.started = true;
        return ZUtils::succeeded(first ? iterator->current(item.put()) : iterator->next(item.put()));
    }

    bool emptyScalar()
    {
        yaml_event_t event;
        // Length 0 with both implicit flags set: no tag is needed, and the emitter picks the
        // style.
        return emit(&event,
                    yaml_scalar_event_initialize(&event, nullptr, nullptr, bytes(""), 0, 1, 1, YAML_ANY_SCALAR_STYLE));
    }

    // Hands an event to the emitter (which takes it over); false, logged, when the
    // event could not be made or written.
    bool emit(yaml_event_t* event, int made)
    {
        if (!made) {
            Z_LOG_WARNING(kYAMLCategory, "Emitter error '%s'", "text is not valid UTF-8");
            return false;
        }
        if (!yaml_emitter_emit(mEmitter, event)) {
            Z_LOG_WARNING(kYAMLCategory, "Emitter error '%s'", mEmitter->problem ? mEmitter->problem : "");
            return false;
        }
        return true;
    }

    // Borrowed: YAMLWriteStreamImpl initialises and deletes it.
    yaml_emitter_t* mEmitter;
    // Keyed by address without holding a reference, so the tree must stay alive and unchanged
    // during the write.
    std::unordered_map<YAMLNode*, uint32_t> mCounts;
    // An entry also records that the shared node has been started, which is what makes node write
    // an alias from then on.
    std::unordered_map<YAMLNode*, std::string> mAnchors;
    std::vector<Open> mOpen;
};

YAMLWriteStreamImpl::~YAMLWriteStreamImpl()
{
    closeEmitter();
}

// libyaml calls this when its buffer fills or is flushed; self is the pointer given in
// startEmitter.
int YAMLWriteStreamImpl::output(void* self, unsigned char* buffer, size_t size)
{
    auto* writer = static_cast<YAMLWriteStreamImpl*>(self);
    uint32_t written = 0;
    writer->mTarget->write(buffer, uint32_t(size), &written, true);
    return 1;
}

void YAMLWriteStreamImpl::closeEmitter()
{
    if (!mHasEmitter)
        return;
    yaml_event_t event;
    // The stream end has to be emitted before the flush, and the flush has to precede the delete,
    // which frees the buffer.
    if (yaml_stream_end_event_initialize(&event))
        yaml_emitter_emit(&mEmitter, &event);
    yaml_emitter_flush(&mEmitter);
    yaml_emitter_delete(&mEmitter);
    mHasEmitter = false;
}

ZUtils::Result YAMLWriteStreamImpl::setStream(ZIO::WriteStream* stream)
{
    // Comes before the new target is stored, because closing still flushes text through output,
    // and that belongs to the old target.
    closeEmitter();
    mTarget = stream;
    return ZUtils::kSuccess;
}

bool YAMLWriteStreamImpl::startEmitter()
{
    if (!yaml_emitter_initialize(&mEmitter))
        return false;
    // Set before the stream start is tried, so that closeEmitter cleans up if that fails. When
    // initialising itself failed it stays false and closeEmitter does nothing.
    mHasEmitter = true;
    yaml_emitter_set_output(&mEmitter, output, this);
    // Lets non-ASCII characters through as they are; otherwise the emitter would escape them.
    yaml_emitter_set_unicode(&mEmitter, 1);
    yaml_event_t event;
    return yaml_stream_start_event_initialize(&event, YAML_UTF8_ENCODING) && yaml_emitter_emit(&mEmitter, &event);
}

ZUtils::Result YAMLWriteStreamImpl::write(YAMLNode* root)
{
    if (!mTarget || !root)
        return ZUtils::kInvalidData;
    if (!mHasEmitter && !startEmitter()) {
        closeEmitter();
        return ZUtils::kFailure;
    }
    // A new Document for each write: counts and anchors start empty, so the names begin at id001
    // again, as anchors are valid within one document only.
    if (!Document(&mEmitter).write(root)) {
        // An emitter that failed takes no further event: the next write starts anew.
        yaml_emitter_flush(&mEmitter);
        yaml_emitter_delete(&mEmitter);
        mHasEmitter = false;
        return ZUtils::kFailure;
    }
    // Pushes the finished document out to the target now and not at some later write.
    yaml_emitter_flush(&mEmitter);
    return ZUtils::kSuccess;
}

} // namespace HV
