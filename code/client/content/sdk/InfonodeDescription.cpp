// Reading an info-node description: every rule that fails logs its message and makes
// the whole parse fail; a few extra pairs only give a warning.
#include "InfonodeDescription.h"

#include <optional>
#include <utility>

#include "ContentLog.h"
#include "yaml/YAML.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

using Node = ZUtils::Ptr<YAMLNode>;
using Pairs = std::vector<std::pair<Node, Node>>;

// Returns false so that a rule can log and give up in a single return statement.
bool fail(const char* message)
{
    Z_LOG_ERROR(kContentCategory, "%s", message);
    return false;
}

// Returns nothing, unlike fail(), because the caller goes on with the parse afterwards.
void warn(const char* message)
{
    Z_LOG_ERROR(kContentCategory, "%s", message);
}

// The scalar's text, or nothing for a node that is not a scalar.
std::optional<std::string> scalar(YAMLNode* node)
{
    ZUtils::Ptr<YAMLScalar> value;
    if (!node || ZUtils::failed(value.query(node)))
        return std::nullopt;
    // A scalar without text counts as an empty string, so callers can tell "empty" from "not a
    // scalar".
    const char* text = value->getValue();
    return std::string(text ? text : "");
}

// The items of a sequence in document order, or nothing for a null node or another node type. A
// sequence that yields no iterator comes back as an empty list, which callers treat like a
// sequence without items.
std::optional<std::vector<Node>> items(YAMLNode* node)
{
    ZUtils::Ptr<YAMLSequence> sequence;
    if (!node || ZUtils::failed(sequence.query(node)))
        return std::nullopt;
    std::vector<Node> list;
    ZUtils::Ptr<YAMLNodeIterator> iterator;
    if (ZUtils::failed(sequence->createIterator(iterator.put())) || !iterator)
        return list;
    Node item;
    // current() gives the first item and next() each later one; the first failing result ends the
    // walk, so an empty sequence never enters the loop.
    for (ZUtils::Result result = iterator->current(item.put()); ZUtils::succeeded(result);
         result = iterator->next(item.put()))
        list.push_back(item);
    return list;
}

// Keeps a mapping as a list rather than a map, because the rules below depend on the position of a
// pair and on seeing a repeated key twice.
std::optional<Pairs> pairs(YAMLNode* node)
{
    ZUtils::Ptr<YAMLMapping> mapping;
    if (!node || ZUtils::failed(mapping.query(node)))
        return std::nullopt;
    Pairs list;
    ZUtils::Ptr<YAMLPairIterator> iterator;
    if (ZUtils::failed(mapping->createIterator(iterator.put())) || !iterator)
        return list;
    ZUtils::Ptr<YAMLPair> pair;
    for (ZUtils::Result result = iterator->current(pair.put()); ZUtils::succeeded(result);
         result = iterator->next(pair.put())) {
        // Declared afresh for each pair, so a getter that delivers nothing leaves a null pointer
        // and not the node of the pair before. scalar() and the other helpers turn null into
        // "nothing", and the rule at hand then fails.
        Node key;
        Node value;
        pair->getKey(key.put());
        pair->getValue(value.put());
        list.emplace_back(key, value);
    }
    return list;
}

// A sequence of scalars appended to `out`.
bool scalars(YAMLNode* node, std::vector<std::string>& out, const char* notSequence, const char* notScalar)
{
    // The items read before a bad one stay in `out`; that does no harm because the callers drop
    // the record or entry when this returns false.
    std::optional<std::vector<Node>> list = items(node);
    if (!list)
        return fail(notSequence);
    for (const Node& item : *list) {
        std::optional<std::string> text = scalar(item.get());
        if (!text)
            return fail(notScalar);
        out.push_back(*text);
    }
    return true;
}

// The texts of one single-field action kind.
struct SingleField {
    // The one key that the action's first pair must have.
    const char* key;
    const char* notMapping;
    const char* keyNotScalar;
    const char* wrongKey;
    // Logged as a warning only; the other texts end the parse.
    const char* extraPairs;
};

// The value mapping of a single-field action: its first pair, checked.
std::optional<std::pair<Node, Node>> firstPair(YAMLNode* value, const SingleField& texts)
{
    std::optional<Pairs> list = pairs(value);
    if (!list) {
        fail(texts.notMapping);
        return std::nullopt;
    }
    // Later pairs are ignored, and the first one must carry the expected key. With the key
    // "children", the mapping {children: [a], x: 1} warns and is used, while {x: 1, children: [a]}
    // warns and then fails.
    if (list->size() > 1)
        warn(texts.extraPairs);
    // An empty mapping shares the message of a key that is not a scalar. The size has to be tested
    // first, since the second half reads element 0.
    if (list->empty() || !scalar((*list)[0].first.get())) {
        fail(texts.keyNotScalar);
        return std::nullopt;
    }
    // The dereference relies on the test above having shown that the key is a scalar.
    if (*scalar((*list)[0].first.get()) != texts.key) {
        fail(texts.wrongKey);
        return std::nullopt;
    }
    return (*list)[0];
}

// Turns {documentary_name: x} into a record. Null means failure with the message already logged,
// as it does for the other record parsers.
std::unique_ptr<ClickableAction> parseDocumentary(YAMLNode* value)
{
    static constexpr SingleField kTexts{
        "documentary_name", "Actions sequence mapping 'get_documentary' had a value that wasn't a mapping",
        "Actions sequence mapping 'get_documentary' had a value that had a key that wasn't a scalar",
        "Actions sequence mapping 'get_documentary' had a missing 'documentary_name' mapping",
        "Actions sequence mapping 'get_documentary' had a value that had more than two pairs"};
    std::optional<std::pair<Node, Node>> pair = firstPair(value, kTexts);
    if (!pair)
        return nullptr;
    std::optional<std::string> name = scalar(pair->second.get());
    if (!name) {
        fail("Actions sequence mapping 'get_documentary' had a value that had a value that wasn't a scalar");
        return nullptr;
    }
    auto record = std::make_unique<ClickableGetDocumentaryAction>();
    record->documentaryName = *name;
    return record;
}

std::unique_ptr<ClickableAction> parseAttractShots(YAMLNode* value)
{
    static constexpr SingleField kTexts{
        "shot_names", "Actions sequence mapping 'get_attract_shots' had a value that wasn't a mapping",
        "Actions sequence mapping 'get_attract_shots' had a pair that had a key that wasn't a scalar",
        "Actions sequence mapping 'get_attract_shots' had a missing 'shot_names' mapping",
        "Actions sequence mapping 'get_attract_shots' had a value that had more than two pairs"};
    std::optional<std::pair<Node, Node>> pair = firstPair(value, kTexts);
    if (!pair)
        return nullptr;
    // The names go straight into the record; if one is bad, the half-filled record is destroyed on
    // return.
    auto record = std::make_unique<ClickableGetAttractShotsAction>();
    if (!scalars(pair->second.get(), record->shotNames,
                 "Actions sequence mapping 'get_attract_shots' had a 'shot_names' pair that had a value that wasn't a "
                 "sequence",
                 "Actions sequence mapping 'get_attract_shots' had a 'shot_names' pair whose sequence value had an "
                 "item that wasn't a scalar."))
        return nullptr;
    return record;
}

// Each name listed here later becomes a reader of its own. An empty sequence is accepted and gives
// a record without children.
std::unique_ptr<ClickableAction> parseChildren(YAMLNode* value)
{
    static constexpr SingleField kTexts{
        "children", "Actions sequence mapping 'get_children' had a value that wasn't a mapping",
        "Actions sequence mapping 'get_children''s 2nd pair had a key that wasn't a scalar",
        "Actions sequence mapping 'get_children' was missing a 'children' pair",
        "Actions sequence mapping 'get_children' had a value that had more than two pairs"};
    std::optional<std::pair<Node, Node>> pair = firstPair(value, kTexts);
    if (!pair)
        return nullptr;
    auto record = std::make_unique<ClickableGetChildrenAction>();
    if (!scalars(pair->second.get(), record->childNames,
                 "Actions sequence mapping 'get_children''s 'children' pair had a value that wasn't a sequence",
                 "'get_children' action sequence had an item that wasn't a scalar"))
        return nullptr;
    return record;
}

// Has the same shape as the documentary record, but the name may belong to a shot without any
// content entry, as no files go with it.
std::unique_ptr<ClickableAction> parseShowcase(YAMLNode* value)
{
    static constexpr SingleField kTexts{
        "shot_name", "Actions sequence mapping 'add_showcase_shot' had a value that wasn't a mapping",
        "Actions sequence mapping 'add_showcase_shot' had a value that had a key that wasn't a scalar",
        "Actions sequence mapping 'add_showcase_shot' had a value that had an unrecognised key",
        "Actions sequence mapping 'add_showcase_shot' had a value that had more than one pair"};
    std::optional<std::pair<Node, Node>> pair = firstPair(value, kTexts);
    if (!pair)
        return nullptr;
    std::optional<std::string> name = scalar(pair->second.get());
    if (!name) {
        fail("Actions sequence mapping 'add_showcase_shot' had a value that had a value that wasn't a scalar");
        return nullptr;
    }
    auto record = std::make_unique<ClickableAddShowcaseShotAction>();
    record->shotName = *name;
    return record;
}

// "set_benchmark_shot" and "set_starting_shot": a shot name, then a clickable name.
template <class Record>
std::unique_ptr<ClickableAction> parseShotAndClickable(YAMLNode* value, const std::string& kind)
{
    // The messages are put together at run time because two action kinds share this code. Each
    // temporary string lives until the fail() or warn() call has returned, so passing its c_str()
    // is enough.
    const std::string prefix = "Actions sequence mapping '" + kind + "' had a value that ";
    std::optional<Pairs> list = pairs(value);
    if (!list) {
        fail(("Actions sequence mapping '" + kind + "' had a value that wasn't a mapping").c_str());
        return nullptr;
    }
    if (list->size() > 2)
        warn(("Actions sequence mapping '" + kind + "' had a value that had more than two pairs").c_str());
    // A missing pair is reported like a key that is not a scalar. Once this test is passed,
    // indexes 0 and 1 and the dereference of both keys in the loop are valid.
    if (list->size() < 2 || !scalar((*list)[0].first.get()) || !scalar((*list)[1].first.get())) {
        fail((prefix + "had a key that wasn't a scalar").c_str());
        return nullptr;
    }
    auto record = std::make_unique<Record>();
    // The two arrays run in parallel, and they fix the order: {shot_name: s, clickable_name: c} is
    // read, while the same pairs swapped fail on the first key. Record must have both string
    // fields.
    const char* keys[2] = {"shot_name", "clickable_name"};
    std::string* fields[2] = {&record->shotName, &record->clickableName};
    for (int index = 0; index < 2; ++index) {
        if (*scalar((*list)[index].first.get()) != keys[index]) {
            fail((prefix + "had an unrecognised key").c_str());
            return nullptr;
        }
        std::optional<std::string> text = scalar((*list)[index].second.get());
        if (!text) {
            fail((prefix + "had a value that wasn't a scalar").c_str());
            return nullptr;
        }
        *fields[index] = *text;
    }
    return record;
}

// Reads one "required" or "luxury" list into `set`, keeping the document's order. Each item is a
// mapping whose first key names the action kind and whose value holds its fields.
bool parseActionList(YAMLNode* value, ClickableActionSet& set)
{
    // A key with nothing after it, such as "luxury:", stands for an empty set. A scalar with text
    // in it goes on to items() and fails there as not being a sequence.
    std::optional<std::string> text = scalar(value);
    if (!value || (text && text->empty()))
        return true;
    std::optional<std::vector<Node>> list = items(value);
    if (!list)
        return fail("Top level of actions was not a sequence");
    for (const Node& item : *list) {
        std::optional<Pairs> itemPairs = pairs(item.get());
        if (!itemPairs)
            return fail("Actions sequence had a node that wasn't a mapping");
        // An item without pairs is caught here too, which is what lets the next step read element
        // 0.
        std::optional<std::string> kind = itemPairs->empty() ? std::nullopt : scalar((*itemPairs)[0].first.get());
        if (!kind)
            return fail("Actions sequence mapping had a key that wasn't a scalar");
        // Borrowed from itemPairs, which keeps the node alive until the end of this pass. The
        // fields must be nested below the kind: in {get_children: , children: [a]} the fields are
        // blank, so parseChildren() fails because they are no mapping.
        YAMLNode* fields = (*itemPairs)[0].second.get();
        std::unique_ptr<ClickableAction> record;
        if (*kind == "get_documentary")
            record = parseDocumentary(fields);
        else if (*kind == "get_attract_shots")
            record = parseAttractShots(fields);
        else if (*kind == "get_children")
            record = parseChildren(fields);
        else if (*kind == "set_benchmark_shot")
            record = parseShotAndClickable<ClickableSetBenchmarkShotAction>(fields, *kind);
        else if (*kind == "set_starting_shot")
            record = parseShotAndClickable<ClickableSetStartingShotAction>(fields, *kind);
        else if (*kind == "add_showcase_shot")
            record = parseShowcase(fields);
        else
            return fail("Unrecognised actions sequence mapping key");
        // The record parser has logged the reason, so no second message is added.
        if (!record)
            return false;
        set.actions.push_back(std::move(record));
        if (itemPairs->size() > 1)
            warn("Actions sequence mapping had more than one pair");
    }
    return true;
}

// Positions count here: "required" must be the first pair and "luxury" the second. Both keys have
// to be written even when their lists are blank.
bool parseActions(YAMLNode* value, ClickableInfonodeDescription& description)
{
    std::optional<Pairs> list = pairs(value);
    if (!list)
        return fail("Top level of actions was not a mapping");
    if (list->empty())
        return fail("Actions mapping was missing 'required' pair");
    std::optional<std::string> first = scalar((*list)[0].first.get());
    if (!first)
        return fail("Actions mapping's first key wasn't a scalar");
    if (*first != "required")
        return fail("Actions mapping's first key wasn't 'required'");
    if (!parseActionList((*list)[0].second.get(), description.required))
        return false;
    // Tested after the required list has been read, so an error inside that list is the one logged
    // when both are wrong.
    if (list->size() < 2)
        return fail("Actions mapping was missing 'luxury' pair");
    std::optional<std::string> second = scalar((*list)[1].first.get());
    if (!second)
        return fail("Actions mapping's second key wasn't a scalar");
    if (*second != "luxury")
        return fail("Actions mapping's second key wasn't 'luxury'");
    // Pairs after the second are not looked at.
    return parseActionList((*list)[1].second.get(), description.luxury);
}

// Reads one {name, files} item. Unlike the action mappings, the keys may come in either order and
// an unknown key is an error. Neither key has to be present: an entry without files is valid, and
// one without a name keeps an empty name.
bool parseEntry(YAMLNode* node, const std::string& kind, ContentEntry& entry)
{
    const std::string prefix = "Content " + kind + " sequence ";
    std::optional<Pairs> list = pairs(node);
    if (!list)
        return fail((prefix + "item was not a mapping").c_str());
    // The flags are needed because an empty name or an empty file list is valid, so the fields
    // themselves cannot show that a key was met before.
    bool haveName = false;
    bool haveFiles = false;
    for (const auto& [key, value] : *list) {
        std::optional<std::string> text = scalar(key.get());
        if (!text)
            return fail((prefix + "mapping had a key that wasn't a scalar").c_str());
        if (*text == "name") {
            if (haveName)
                return fail((prefix + "mapping had more than one 'name'").c_str());
            haveName = true;
            std::optional<std::string> name = scalar(value.get());
            if (!name)
                return fail((prefix + "mapping 'name' had a value that wasn't a scalar").c_str());
            entry.name = *name;
        } else if (*text == "files") {
            if (haveFiles)
                return fail((prefix + "mapping had more than one 'files'").c_str());
            haveFiles = true;
            if (!scalars(value.get(), entry.files,
                         (prefix + "mapping 'files' had a value that wasn't a sequence").c_str(),
                         (prefix + "mapping 'files' had a sequence item that wasn't a scalar").c_str()))
                return false;
        } else {
            return fail(("Unrecognised content " + kind + " sequence mapping key").c_str());
        }
    }
    return true;
}

// Fills the two content lists; build() later matches their entries by name with the action
// records. That match is not checked here, so an entry no action mentions is still accepted.
bool parseContent(YAMLNode* value, ClickableInfonodeDescription& description)
{
    std::optional<Pairs> list = pairs(value);
    if (!list)
        return fail("Top level of content was not a mapping");
    for (const auto& [key, entries] : *list) {
        std::optional<std::string> text = scalar(key.get());
        if (!text)
            return fail("Top level of content mapping had a key that wasn't a scalar");
        // This one flag selects the message, the kind named in the entry's errors and the list
        // that receives the entry.
        const bool documentaries = *text == "documentaries";
        if (!documentaries && *text != "attract_shots")
            return fail("Unrecognised top level mapping key");
        // A blank value is not accepted as it is for an action list: "documentaries:" alone fails,
        // while "documentaries: []" gives no entries.
        std::optional<std::vector<Node>> itemList = items(entries.get());
        if (!itemList)
            return fail(documentaries ? "'documentaries' content mapping had a value that wasn't a sequence"
                                      : "'attract_shots' content mapping had a value that wasn't a sequence");
        for (const Node& item : *itemList) {
            // A new entry per item, so no name or file carries over, and it reaches the
            // description only once it has parsed fully.
            ContentEntry entry;
            if (!parseEntry(item.get(), documentaries ? "documentaries" : "attract shot", entry))
                return false;
            (documentaries ? description.documentaries : description.attractShots).push_back(std::move(entry));
        }
    }
    return true;
}

} // namespace

// Accepts the top-level keys in any order, each at most once, and requires none, so an empty
// mapping gives an empty description. Results are added to the members as the walk goes on: after
// a false return the object may hold part of a document and should be dropped, and a second parse
// would append to the first.
bool ClickableInfonodeDescription::parse(YAMLNode* root)
{
    std::optional<Pairs> list = pairs(root);
    if (!list)
        return fail("Top level was not a mapping");
    bool haveName = false;
    bool haveActions = false;
    bool haveContent = false;
    for (const auto& [key, value] : *list) {
        std::optional<std::string> text = scalar(key.get());
        if (!text)
            return fail("Top level mapping had a key that wasn't a scalar");
        if (*text == "name") {
            if (haveName)
                return fail("Top level has more than one 'name' mapping");
            haveName = true;
            // The name is stored but not compared with the name the reader was asked for.
            std::optional<std::string> text2 = scalar(value.get());
            if (!text2)
                return fail("Top level mapping 'name' had a value that wasn't a scalar");
            name = *text2;
        } else if (*text == "actions") {
            if (haveActions)
                return fail("Top level has more than one 'actions' mapping");
            haveActions = true;
            if (!parseActions(value.get(), *this))
                return false;
        } else if (*text == "content") {
            if (haveContent)
                return fail("Top level has more than one 'content' mapping");
            haveContent = true;
            if (!parseContent(value.get(), *this))
                return false;
        } else {
            // An unknown key ends the parse, so a misspelt "content" is reported instead of
            // leaving the actions without files.
            return fail("Unrecognised top level mapping key");
        }
    }
    return true;
}

} // namespace HV
