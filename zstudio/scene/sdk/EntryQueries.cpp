// The media query and the zone-contained filter, registered as classes of the plug-in.
#include "zsscene/EntryQueries.h"

#include <string.h>

#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zscene/Zone.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsframework/EntryKey.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/QueryBases.h"
#include "zutils/ClassFactory.h"
#include "zutils/String.h"

namespace ZStudio {

// The entries of the inner iterator (the host's media entries) that the media query
// accepts.
using MediaQueryIteratorImpl = AdmittedEntryIterator<MediaQuery, &MediaQuery::accepts>;

// Selects media entries by the start of their MIME type. iterate() first narrows the source to
// media objects and wraps the result in an iterator that asks accepts() about the prefix.
class MediaQueryImpl final : public PersistableBase<MediaQuery> {
public:
    MediaQueryImpl() : PersistableBase(kMediaQueryClass) {}

    ZUtils::Result iterate(EntryRepository* source, EntryIterator** out) override
    {
        *out = nullptr;
        ZUtils::Ptr<ObjectFilter> media;
        ZUtils::Ptr<EntryIterator> inner;
        // When the filter can't be made or refuses to iterate, inner stays null and is wrapped all
        // the same. The call reports failure only if the wrapping iterator itself can't be made.
        if (ZUtils::succeeded(media.create(kObjectFilterClass)) && media) {
            media->setInterfaceId(ZIO::MediaObject::kIID);
            media->setFlags(0);
            if (ZUtils::failed(media->iterate(source, inner.put())))
                inner.reset();
        }
        *out = ZUtils::make<MediaQueryIteratorImpl>(inner.get(), this).detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result clone(Query** out) override
    {
        ZUtils::Ptr<MediaQueryImpl> copy = ZUtils::make<MediaQueryImpl>();
        if (copy)
            copy->mPrefix = mPrefix;
        *out = copy.detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    bool isEqual(Query* other) override { return isSameClass(other); }
    bool accepts(Entry* entry) override
    {
        // The media check is needed here too, because accepts() is public and can be called with
        // an entry that did not pass through iterate().
        ZUtils::Ptr<ZIO::MediaObject> media = entryObject<ZIO::MediaObject>(entry);
        if (!media)
            return false;
        // A null MIME type counts as empty text, since strncmp must not be given a null pointer.
        const char* type = media->mimeType() ? media->mimeType() : "";
        // Compares as many characters as the prefix has, case included: "image/" looks at 6
        // characters, so "image/png" passes and "audio/ogg" does not. A prefix of length 0 lets
        // every media object pass.
        return strncmp(type, mPrefix.utf8(), strlen(mPrefix.utf8())) == 0;
    }
    // Returns the prefix to match, which may be a partial type such as "image/".
    const char* getMimeType() override { return mPrefix.utf8(); }
    ZUtils::Result setMimeType(const char* prefix) override
    {
        // Null is stored as an empty prefix, which lifts the restriction to one kind of media.
        mPrefix = prefix ? prefix : "";
        return ZUtils::kSuccess;
    }
    ZUtils::Result persistFields(ZIO::Codec* archive) override { return persistString(archive, "mimeType", mPrefix); }

private:
    ZUtils::String mPrefix;
};

// Passes entries that have a zone among their direct children. The input query and the flags live
// in mBase, to which the other methods forward; test() holds the one rule specific to this filter.
class ZoneContainedFilterImpl final : public PersistableBase<FilterQuery> {
public:
    ZoneContainedFilterImpl() : PersistableBase(kZoneContainedFilterClass) {}
    // Delegating to the default constructor first means that mBase exists before it is given the
    // input query.
    explicit ZoneContainedFilterImpl(Query* input) : ZoneContainedFilterImpl() { mBase.setInputQuery(input); }

    ZUtils::Result iterate(EntryRepository* source, EntryIterator** out) override { return mBase.iterate(source, out); }
    ZUtils::Result clone(Query** out) override { return cloneWithBase<ZoneContainedFilterImpl>(mBase, out); }
    bool isEqual(Query* other) override
    {
        ZUtils::Ptr<FilterQuery> filter;
        // The class is compared first, so mBase is compared only with a filter of this same kind.
        return isSameClass(other) && ZUtils::succeeded(filter.query(other)) && mBase.isEqual(filter.get());
    }
    bool accepts(Entry* entry) override { return mBase.accepts(entry); }
    bool test(Entry* entry) override
    {
        bool found = false;
        if (entry) {
            // Looks one level deep and stops at the first hit: with children mesh, zone, light,
            // the light is not fetched. The pointers are declared inside the loop so that each
            // pass starts with empty ones.
            ZUtils::Ptr<ObjectList> children = entryChildren(entry);
            for (uint32_t index = 0; children && index < children->getCount() && !found; ++index) {
                ZUtils::Ptr<Entry> child;
                ZUtils::Ptr<ZScene::Zone> zone;
                uint32_t flags = 0;
                found = ZUtils::succeeded(children->get(index, child.put(), &flags)) && child &&
                        ZUtils::succeeded(child->getObject(ZScene::Zone::kIID, zone.putVoid())) && zone;
            }
        }
        // The inversion also covers a null entry and one without children: found is false for
        // both, so the inverted filter passes them.
        return (mBase.getFlags() & kFilterInverted) ? !found : found;
    }
    ZUtils::Result getInputQuery(Query** out) override { return mBase.getInputQuery(out); }
    ZUtils::Result setInputQuery(Query* query) override { return mBase.setInputQuery(query); }
    uint32_t getFlags() override { return mBase.getFlags(); }
    ZUtils::Result setFlags(uint32_t flags) override { return mBase.setFlags(flags); }
    ZUtils::Result persistFields(ZIO::Codec* archive) override { return mBase.persist(archive); }

private:
    FilterQueryImplBase mBase{this};
};

namespace {

// Queries carry their own prefix, input and flags, so one instance shared by several users would
// let a setter call of one change the results of another.
const PluginNewEachTime<MediaQueryImpl> sMediaQuery(kMediaQueryClass, "ZStudio::CMediaQuery", "MediaQuery", "zsscene");
const PluginNewEachTime<ZoneContainedFilterImpl> sZoneFilter(kZoneContainedFilterClass, "ZStudio::CZoneContainedFilter",
                                                             "ZoneContainedFilter", "zsscene");

} // namespace

} // namespace ZStudio
