// Reading info-node descriptions: the records made from a document, and the message
// of every rule a document can break.
#include <string>

#include <gtest/gtest.h>

#include "InfonodeDescription.h"
#include "yaml/YAML.h"
#include "zio/Media.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

// The first document of the text, read through the YAML streams.
ZUtils::Ptr<HV::YAMLNode> document(const std::string& text)
{
    // The folder, the stream and the reader all end with this call, while the returned node is
    // used after it, so the node must not depend on them.
    ZTest::TempFolder folder;
    ZTest::writeText(folder / "d.yaml", text);
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZUtils::Ptr<ZIO::ReadStream> stream;
    ZUtils::Ptr<HV::YAMLNode> root;
    HV::CYAMLReadStream yaml;
    // The "/" binds before the "+", so the path is joined first and then gets its scheme. If the
    // file cannot be opened or the reader cannot be created, the root goes back empty.
    if (ZUtils::failed(ZIO::CURIManager()->resolve(("file://" + folder / "d.yaml").c_str(), media.put())) ||
        ZUtils::failed(media->openRead(0, 0, stream.put())) || !yaml)
        return root;
    yaml->setStream(stream.get());
    // The result is not looked at here; callers have to judge by the root they get.
    yaml->read(root.put());
    return root;
}

TEST(InfonodeDescription, BuildsTheRecordsOfADocumentInFileOrder)
{
    // Holds several oddities that must not fail the parse: a second pair inside an action's value,
    // a second pair beside an action, an empty scalar where a sequence could stand, a repeated
    // "documentaries" key, and an entry without any pairs.
    const char* text = R"(name: Earth
actions:
  required:
    - get_children:
        children: [A, B, C]
    - add_showcase_shot:
        shot_name: S
        extra: 1
    - get_documentary:
        documentary_name: D
      ignored: 1
  luxury: ""
content:
  documentaries:
    - name: D
      files: [d1.z2]
  documentaries:
    - name: D
      files: [d2.z2]
    - {}
  attract_shots:
    - name: S
)";
    ZTest::LogRecorder log;
    HV::ClickableInfonodeDescription description;
    // The document is a temporary that ends with this statement, so the records checked below must
    // hold their own copies of its text.
    ASSERT_TRUE(description.parse(document(text).get()));
    EXPECT_EQ(description.name, "Earth");
    // Three sequence items give three actions: the pair "ignored: 1" makes no record of its own.
    ASSERT_EQ(description.required.actions.size(), 3u);
    // An empty value stands for no actions. A scalar with text, as in "required: x", is an error
    // in the table below.
    EXPECT_TRUE(description.luxury.actions.empty());
    // The cast checks which record type was made; the position in the list checks that file order
    // is kept.
    auto* children = dynamic_cast<HV::ClickableGetChildrenAction*>(description.required.actions[0].get());
    ASSERT_TRUE(children);
    EXPECT_EQ(children->childNames, (std::vector<std::string>{"A", "B", "C"}));
    auto* showcase = dynamic_cast<HV::ClickableAddShowcaseShotAction*>(description.required.actions[1].get());
    ASSERT_TRUE(showcase);
    EXPECT_EQ(showcase->shotName, "S");
    // Caused by "extra: 1" inside the shot's value, and the next message by "ignored: 1" beside
    // get_documentary. Both are logged without failing the parse.
    EXPECT_EQ(log.count("Actions sequence mapping 'add_showcase_shot' had a value that had more than one pair"), 1u);
    EXPECT_EQ(log.count("Actions sequence mapping had more than one pair"), 1u);
    // A repeated key adds to the list and does not replace it: one entry from the first
    // "documentaries" and two from the second make three. Index 1 is therefore the entry with
    // d2.z2, and index 2 is the "{}" with an empty name.
    ASSERT_EQ(description.documentaries.size(), 3u);
    EXPECT_EQ(description.documentaries[1].files, std::vector<std::string>{"d2.z2"});
    EXPECT_TRUE(description.documentaries[2].name.empty());
    ASSERT_EQ(description.attractShots.size(), 1u);
    // An entry may leave out "files"; its list is then empty.
    EXPECT_TRUE(description.attractShots[0].files.empty());
}

TEST(InfonodeDescription, AnEmptyRootMappingDescribesANodeWithoutActions)
{
    HV::ClickableInfonodeDescription description;
    // Neither a name nor actions are required at the top level. Once "actions" is there, though,
    // it must hold both of its lists, so "actions: {}" fails below.
    EXPECT_TRUE(description.parse(document("{}\n").get()));
    EXPECT_TRUE(description.required.actions.empty());
}

// Every rule a document breaks fails the parse with its own message.
TEST(InfonodeDescription, EachBrokenRuleGivesItsMessage)
{
    // Several rules depend on position. "required" must come before "luxury", so the reversed pair
    // fails on its first key though both are present. "shot_name" must come before
    // "clickable_name", so the reversed pair counts as an unrecognised key. An absent pair is
    // reported as a key that is not a scalar, as for "[{}]" and for a benchmark shot without its
    // clickable.
    const struct {
        const char* yaml;
        const char* message;
    } cases[] = {
        {"[a]\n", "Top level was not a mapping"},
        {"[a]: 1\n", "Top level mapping had a key that wasn't a scalar"},
        {"name: a\nname: b\n", "Top level has more than one 'name' mapping"},
        {"name: [a]\n", "Top level mapping 'name' had a value that wasn't a scalar"},
        {"other: 1\n", "Unrecognised top level mapping key"},
        {"actions: [a]\n", "Top level of actions was not a mapping"},
        {"actions: {}\n", "Actions mapping was missing 'required' pair"},
        {"actions:\n  luxury:\n  required:\n", "Actions mapping's first key wasn't 'required'"},
        {"actions:\n  required:\n", "Actions mapping was missing 'luxury' pair"},
        {"actions:\n  required:\n  other:\n", "Actions mapping's second key wasn't 'luxury'"},
        {"actions:\n  required: x\n  luxury:\n", "Top level of actions was not a sequence"},
        {"actions:\n  required: [x]\n  luxury:\n", "Actions sequence had a node that wasn't a mapping"},
        {"actions:\n  required: [{}]\n  luxury:\n", "Actions sequence mapping had a key that wasn't a scalar"},
        {"actions:\n  required: [{fly: 1}]\n  luxury:\n", "Unrecognised actions sequence mapping key"},
        {"actions:\n  required: [{get_documentary: x}]\n  luxury:\n",
         "Actions sequence mapping 'get_documentary' had a value that wasn't a mapping"},
        {"actions:\n  required: [{get_documentary: {name: x}}]\n  luxury:\n",
         "Actions sequence mapping 'get_documentary' had a missing 'documentary_name' mapping"},
        {"actions:\n  required: [{get_attract_shots: {shot_names: x}}]\n  luxury:\n",
         "Actions sequence mapping 'get_attract_shots' had a 'shot_names' pair that had a value that wasn't a "
         "sequence"},
        {"actions:\n  required: [{get_children: {children: [[a]]}}]\n  luxury:\n",
         "'get_children' action sequence had an item that wasn't a scalar"},
        {"actions:\n  required: [{set_benchmark_shot: {shot_name: a}}]\n  luxury:\n",
         "Actions sequence mapping 'set_benchmark_shot' had a value that had a key that wasn't a scalar"},
        {"actions:\n  required: [{set_starting_shot: {clickable_name: a, shot_name: b}}]\n  luxury:\n",
         "Actions sequence mapping 'set_starting_shot' had a value that had an unrecognised key"},
        {"actions:\n  required: [{set_starting_shot: {shot_name: a, clickable_name: [b]}}]\n  luxury:\n",
         "Actions sequence mapping 'set_starting_shot' had a value that had a value that wasn't a scalar"},
        {"actions:\n  required: [{add_showcase_shot: {shot: a}}]\n  luxury:\n",
         "Actions sequence mapping 'add_showcase_shot' had a value that had an unrecognised key"},
        {"content: x\n", "Top level of content was not a mapping"},
        {"content:\n  movies: []\n", "Unrecognised top level mapping key"},
        {"content:\n  documentaries: x\n", "'documentaries' content mapping had a value that wasn't a sequence"},
        {"content:\n  documentaries: [x]\n", "Content documentaries sequence item was not a mapping"},
        {"content:\n  documentaries: [{name: a, name: b}]\n",
         "Content documentaries sequence mapping had more than one 'name'"},
        {"content:\n  attract_shots: [{files: [[a]]}]\n",
         "Content attract shot sequence mapping 'files' had a sequence item that wasn't a scalar"},
        {"content:\n  attract_shots: [{size: 1}]\n", "Unrecognised content attract shot sequence mapping key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaml);
        ZUtils::Ptr<HV::YAMLNode> root = document(c.yaml);
        // Each text must be readable as YAML, so that the failure comes from a rule of the
        // description and not from the reader.
        ASSERT_TRUE(root);
        // Made after the document is read, and anew for each case, so that it counts what this
        // parse logs and nothing from before.
        ZTest::LogRecorder log;
        // A new description for each case, since a name or list kept from the last one could break
        // a rule by itself.
        HV::ClickableInfonodeDescription description;
        EXPECT_FALSE(description.parse(root.get()));
        // Exactly one match is wanted: the rule must be reported, and not again by the callers
        // that pass the failure up.
        EXPECT_EQ(log.count(c.message), 1u) << log.matching("");
    }
}

} // namespace
