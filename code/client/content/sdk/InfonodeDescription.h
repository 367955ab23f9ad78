// The description of one info node, read from its YAML document: the required and
// luxury action records and the content files of its documentaries and attract shots.
// A description lives only while a reader builds its info node.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace HV {

class YAMLNode;

class ClickableAction {
public:
    virtual ~ClickableAction() = default;
};

class ClickableGetDocumentaryAction : public ClickableAction {
public:
    std::string documentaryName;
};

class ClickableGetAttractShotsAction : public ClickableAction {
public:
    std::vector<std::string> shotNames;
};

class ClickableGetChildrenAction : public ClickableAction {
public:
    std::vector<std::string> childNames;
};

class ClickableSetBenchmarkShotAction : public ClickableAction {
public:
    std::string shotName;
    std::string clickableName;
};

class ClickableSetStartingShotAction : public ClickableAction {
public:
    std::string shotName;
    std::string clickableName;
};

class ClickableAddShowcaseShotAction : public ClickableAction {
public:
    std::string shotName;
};

// The action records of one set, in file order; the set owns them.
class ClickableActionSet {
public:
    std::vector<std::unique_ptr<ClickableAction>> actions;
};

class ContentEntry {
public:
    std::string name;
    std::vector<std::string> files;
};

class ClickableInfonodeDescription {
public:
    std::string name;
    ClickableActionSet required;
    ClickableActionSet luxury;
    std::vector<ContentEntry> documentaries;
    std::vector<ContentEntry> attractShots;

    // Fills the description from a document's root; false, with the broken rule
    // logged, when the document breaks a rule of the format.
    bool parse(YAMLNode* root);
};

} // namespace HV
