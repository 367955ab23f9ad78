// The reflection builder's run and the grammar's actions on its working tables; the
// creation of reflection objects from them is in ReflectionCreation.cpp.
//
// Index: run and parse (build, parseText) - messages - names and lookups - namespaces
// and using - class heads - the type stack - typedefs, methods and enumerations.
#include "ReflectionBuilder.h"

#include <ctype.h>
#include <string.h>

#include <algorithm>
#include <set>

#include "HeaderGrammar.hpp"
#include "HeaderScanner.h"
#include "zeditcommand/EditCommand.h"
#include "zio/Streams.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zutils/EnumWalk.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

// Returns 0 when the whole input matched the grammar, which is what parseText() turns into true.
int zhdrparse(yyscan_t scanner, ZReflectionTools::ReflectionBuilder* b);
extern int zhdrdebug;

namespace ZReflectionTools {

namespace {

// Types described by name alone, with no interface record behind them. The names are fully
// qualified, so a short name has to be expanded by candidates() before it can match.
const std::set<std::string>& engineValueTypes()
{
    static const std::set<std::string> names = {
        "ZUtils::Time",   "ZUtils::UUID",    "ZMath::Box2i", "ZMath::Box2ui", "ZMath::Box2f", "ZMath::Box3f",
        "ZMath::Color4b", "ZMath::Matrix4f", "ZMath::Rayf",  "ZMath::Quat4f", "ZMath::Vec2i", "ZMath::Vec2ui",
        "ZMath::Vec2f",   "ZMath::Vec3f",    "ZMath::Vec4f", "ZMath::Vec4b",  "ZMath::Vec4i"};
    return names;
}

bool isValueType(const std::string& name)
{
    return engineValueTypes().count(name) != 0;
}

// The root namespace has an empty full name; without the test for it a global name would become
// "::Name" and miss its map key.
std::string joined(const std::string& scope, const std::string& name)
{
    return scope.empty() ? name : scope + "::" + name;
}

} // namespace

// Namespace 0 is the unnamed root and lies at the bottom of the open stack. closeNamespace() keeps
// it there, so mOpenNamespaces.back() can be read without a check.
ReflectionBuilder::ReflectionBuilder(ZStore::EditContext* context, bool debug, bool storeComments)
    : mContext(context), mDebug(debug), mStoreComments(storeComments)
{
    mNamespaces.emplace_back();
    mOpenNamespaces.push_back(0);
}

ReflectionBuilder::~ReflectionBuilder() = default;

// ---- Run and parse ------------------------------------------------------------------

ZUtils::Result ReflectionBuilder::buildReflection(const char* path, ZReflection::Reflection* reflection)
{
    // Reads the header whole, parses it into the working tables, and only then makes reflection
    // objects from them. Errors met on the way are counted rather than thrown, so one run can
    // report several.
    mPath = path ? path : "";
    ZIO::CURIManager uris;
    ZIO::URI uri(mPath.c_str());
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (!uris || ZUtils::failed(uris->resolve(uri.getText(), media.put())) || !media || !media->exists()) {
        writeError(ZUtils::String().printf("Cannot find '%s'\n", mPath.c_str()).utf8());
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<ZIO::ReadStream> stream;
    ZUtils::Result opened = media->openRead(0, UINT64_MAX, stream.put());
    if (ZUtils::failed(opened) || !stream) {
        writeError(ZUtils::String().printf("Cannot read '%s'\n", mPath.c_str()).utf8());
        // A stream that is missing although the open reported success still has to come back as a
        // failure, hence the second choice.
        return ZUtils::failed(opened) ? opened : ZUtils::kFailure;
    }
    std::string text;
    char buffer[4096];
    uint32_t count = 0;
    while (ZUtils::succeeded(stream->read(buffer, sizeof buffer, &count, true)) && count)
        text.append(buffer, count);

    // Has to precede the parse: class heads and constant expressions already consult mOthers while
    // the grammar runs.
    collectOtherReflections(reflection);
    ZUtils::Ptr<ZReflection::Namespace> root;
    reflection->getRoot(root.put());
    if (!parseText(text.data(), text.size())) {
        writeError(ZUtils::String().printf("error: Cannot parse %s\n", mPath.c_str()).utf8());
        ++mErrorCount;
        return ZUtils::kFailure;
    }
    // The 0 is the root namespace's index. Parents and methods come after the creation step
    // because they refer to interfaces by index, including ones declared further down the header.
    prune(0);
    if (root)
        create(0, root.get(), reflection);
    addParents();
    addMethods();
    // A parse that reached the end can still fail here, for example after a "using namespace" that
    // named an unknown namespace.
    return mErrorCount == 0 ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Runs scanner and grammar over the text, filling the tables through the action methods below.
// Only the pointer is kept, so the text must stay alive for the whole call. The scanner fetches
// its input through readInput().
bool ReflectionBuilder::parseText(const char* text, size_t length)
{
    yyscan_t scanner = nullptr;
    if (zhdrlex_init_extra(this, &scanner) != 0)
        return false;
    mInput = text;
    mInputLength = length;
    mInputAt = 0;
    zhdrdebug = mDebug ? 1 : 0;
    int parsed = zhdrparse(scanner, this);
    // The debug switch is a global of the generated parser, not part of this builder, so it is
    // turned off again for the next parse.
    zhdrdebug = 0;
    zhdrlex_destroy(scanner);
    return parsed == 0;
}

// Hands the scanner the next piece of the text, and 0 once it is used up. With 10000 bytes and a
// buffer of 8192, the calls return 8192, 1808 and 0.
size_t ReflectionBuilder::readInput(char* buffer, size_t size)
{
    size_t count = std::min(size, mInputLength - mInputAt);
    memcpy(buffer, mInput + mInputAt, count);
    mInputAt += count;
    return count;
}

// ---- Messages -----------------------------------------------------------------------

void ReflectionBuilder::writeError(const std::string& text)
{
    // A builder may be made without a context, as the fuzz target does; messages are then dropped,
    // while report() goes on counting errors.
    if (!mContext)
        return;
    ZUtils::Ptr<ZUtils::Logger> error;
    if (ZUtils::succeeded(mContext->getError(error.put())) && error)
        error->write(text.c_str());
}

// Puts the position in front in the form "file.h(12): ". Before a line marker has named a source
// there is nothing to point at, and the text stays as it is.
std::string ReflectionBuilder::prefixed(const std::string& sourceName, int sourceLine, const std::string& text) const
{
    if (sourceName.empty())
        return text;
    return ZUtils::String().printf("%s(%d): ", sourceName.c_str(), sourceLine).utf8() + text;
}

// A counted report makes buildReflection() fail at its end even if parsing goes on. The line feed
// is added only when missing, since some callers already pass one.
void ReflectionBuilder::report(const std::string& text, bool counted, bool withSource)
{
    std::string line = withSource ? prefixed(mSourceName, mSourceLine, text) : text;
    if (line.empty() || line.back() != '\n')
        line += '\n';
    writeError(line);
    if (counted)
        ++mErrorCount;
}

void ReflectionBuilder::syntaxError(const char* message, bool insideTypedef)
{
    if (insideTypedef)
        return;
    // Two positions are printed: mLine counts through the input itself, while the prefix gives the
    // line within the source named by the last line marker.
    report(ZUtils::String().printf("error: %s:%d, syntax error: %s", mPath.c_str(), mLine, message).utf8(), true, true);
}

void ReflectionBuilder::illegalExpression(const std::string& text)
{
    // Inside a skipped class, names are not recorded, so an expression that uses them is bound to
    // be unresolved there and must not count as an error.
    if (skipping())
        return;
    report(ZUtils::String().printf("error: %s:%d, illegal expression %s", mPath.c_str(), mLine, text.c_str()).utf8(),
           true, true);
}

void ReflectionBuilder::newLine()
{
    ++mLine;
    ++mSourceLine;
}

// Undoes newLine() when a line feed is given back to the input; otherwise it would be counted
// twice when read again.
void ReflectionBuilder::unNewLine()
{
    --mLine;
    --mSourceLine;
}

void ReflectionBuilder::lineMarker(int line, const std::string& source)
{
    mSourceName = source;
    mSourceLine = line - 1;
}

// Normalizes the collected comment without clearing it; the callers do that. The carriage return
// of a CRLF pair goes, a tab becomes eight spaces, and the indentation of each line is removed:
// "a\r\n\t b" ends as "a\nb".
std::string ReflectionBuilder::cleanComment() const
{
    std::string text;
    for (size_t i = 0; i < mComment.size(); ++i) {
        char c = mComment[i];
        if (c == '\r' && i + 1 < mComment.size() && mComment[i + 1] == '\n')
            continue;
        if (c == '\t')
            text += "        ";
        else
            text += c;
    }
    size_t start = text.find_first_not_of(' ');
    text = start == std::string::npos ? std::string() : text.substr(start);
    // One space is taken per round, so the loop runs until no line starts with a space any more.
    for (size_t at; (at = text.find("\n ")) != std::string::npos;)
        text.erase(at + 1, 1);
    return text;
}

// ---- Names and lookups --------------------------------------------------------------

int ReflectionBuilder::intern(std::string text)
{
    // Grammar actions pass names around as indices into this pool. Equal texts are not merged, so
    // two different indices may hold the same name; compare the texts, not the numbers.
    mPool.push_back(std::move(text));
    return static_cast<int>(mPool.size() - 1);
}

// A negative or too large index yields an empty name, so callers may use -1 for "no name".
const std::string& ReflectionBuilder::name(int index) const
{
    static const std::string empty;
    return index >= 0 && static_cast<size_t>(index) < mPool.size() ? mPool[static_cast<size_t>(index)] : empty;
}

// A negative left side stands for a leading "::", giving "::Name", which candidates() then looks
// up in the global scope only. The joined text is a new string, so it does not depend on the pool
// while that grows.
int ReflectionBuilder::joinNames(int left, int right)
{
    return intern((left < 0 ? std::string() : name(left)) + "::" + name(right));
}

// Lists the full names a written name may stand for, nearest scope first. For "T" inside class
// A::B::C these are A::B::C::T, A::B::T, A::T and T, followed by the namespaces brought in by
// using directives, latest first. The lookups take the first hit, so this order is the shadowing
// rule.
std::vector<std::string> ReflectionBuilder::candidates(const std::string& text, bool withClasses) const
{
    if (text.compare(0, 2, "::") == 0)
        return {text.substr(2)};
    std::vector<std::string> list;
    if (withClasses)
        for (auto it = mOpenClasses.rbegin(); it != mOpenClasses.rend(); ++it)
            if (*it >= 0)
                list.push_back(mInterfaces[static_cast<size_t>(*it)].fullName + "::" + text);
    for (auto it = mOpenNamespaces.rbegin(); it != mOpenNamespaces.rend(); ++it)
        if (*it != 0)
            list.push_back(mNamespaces[static_cast<size_t>(*it)].fullName + "::" + text);
    list.push_back(text);
    for (auto it = mUsing.rbegin(); it != mUsing.rend(); ++it)
        list.push_back(joined(mNamespaces[static_cast<size_t>(*it)].fullName, text));
    return list;
}

// Resolves a name to a typedef or value type. The result for a value type points to one shared
// static record that the next such lookup overwrites, and a typedef's points into the table, so
// callers copy what they need at once.
const ReflectionTypeRecord* ReflectionBuilder::findType(const std::string& text) const
{
    static ReflectionTypeRecord valueType;
    for (const std::string& candidate : candidates(text, true)) {
        auto found = mTypedefs.find(candidate);
        if (found != mTypedefs.end())
            return &found->second;
        if (isValueType(candidate)) {
            valueType = ReflectionTypeRecord();
            valueType.kind = kKindNamed;
            valueType.typeName = candidate;
            return &valueType;
        }
    }
    return nullptr;
}

// Tries every scope among the interfaces already in the tables before asking the other
// reflections. An interface known from this header in an outer scope therefore wins over an
// external one in an inner scope. Open classes are left out, since classHead() records no nested
// interfaces.
int ReflectionBuilder::findInterface(const std::string& text)
{
    for (const std::string& candidate : candidates(text, false)) {
        auto found = mInterfaceMap.find(candidate);
        if (found != mInterfaceMap.end())
            return found->second;
    }
    for (const std::string& candidate : candidates(text, false)) {
        int external = externalInterface(candidate);
        if (external >= 0)
            return external;
    }
    return -1;
}

// Imports an interface from another reflection into the working tables, with its constants and,
// recursively, its parents. The first reflection that has the name supplies it; later requests are
// answered from the map.
int ReflectionBuilder::externalInterface(const std::string& fullName)
{
    auto known = mInterfaceMap.find(fullName);
    if (known != mInterfaceMap.end())
        return known->second;
    for (auto& other : mOthers) {
        ZUtils::Ptr<ZReflection::Interface> found;
        if (ZUtils::failed(other->findInterface(fullName.c_str(), found.put())) || !found)
            continue;
        ReflectionInterfaceRecord record;
        record.name = found->getName() ? found->getName() : "";
        record.fullName = fullName;
        // Marked as a full interface so that classHead() accepts it as a base without examining
        // its own bases.
        record.state = ReflectionInterfaceRecord::kInterface;
        record.external = true;
        record.existed = true;
        record.methodCount = found->getMethodCount();
        record.reflected = found;
        ZUtils::UUID iid;
        record.hasIid = ZUtils::succeeded(found->getIID(iid));
        record.iid = iid;
        int index = static_cast<int>(mInterfaces.size());
        mInterfaces.push_back(std::move(record));
        // Entered before the parents are imported, so that a base reached along several paths gets
        // one record and the recursion finds what it has already visited.
        mInterfaceMap[fullName] = index;
        ZUtils::Ptr<ZUtils::UnknownCollector> constants;
        found->getConstants(constants.put());
        for (auto& constant : ZUtils::objectsOf<ZReflection::Constant>(constants.get())) {
            ReflectionConstantRecord c;
            c.name = constant->getName();
            c.fullName = constant->getFullName();
            c.documentation = constant->getDescription() ? constant->getDescription() : "";
            c.value = constant->getValue();
            int ci = static_cast<int>(mConstants.size());
            mConstants.push_back(std::move(c));
            // The key is read from the stored record because c has been moved from.
            mConstantMap[mConstants.back().fullName] = ci;
            mInterfaces[static_cast<size_t>(index)].constants.push_back(ci);
        }
        ZUtils::Ptr<ZUtils::UnknownCollector> parents;
        found->getParents(parents.put());
        for (auto& parent : ZUtils::objectsOf<ZReflection::Interface>(parents.get())) {
            int p = parent->getFullName() ? externalInterface(parent->getFullName()) : -1;
            if (p >= 0)
                mInterfaces[static_cast<size_t>(index)].parents.push_back(p);
        }
        return index;
    }
    return -1;
}

int ReflectionBuilder::findNamespace(const std::string& text) const
{
    for (const std::string& candidate : candidates(text, false)) {
        auto found = mNamespaceMap.find(candidate);
        if (found != mNamespaceMap.end())
            return found->second;
    }
    return -1;
}

// Searches the parsed constants in all scopes first and the other reflections second. A constant
// found there is cached under the name that matched, but is added to no namespace or interface: it
// serves to evaluate expressions only.
int ReflectionBuilder::findConstant(const std::string& text)
{
    for (const std::string& candidate : candidates(text, true)) {
        auto found = mConstantMap.find(candidate);
        if (found != mConstantMap.end())
            return found->second;
    }
    for (const std::string& candidate : candidates(text, true))
        for (auto& other : mOthers) {
            ZUtils::Ptr<ZReflection::Constant> constant;
            if (ZUtils::succeeded(other->findConstant(candidate.c_str(), constant.put())) && constant) {
                ReflectionConstantRecord c;
                c.name = constant->getName();
                c.fullName = candidate;
                c.value = constant->getValue();
                mConstants.push_back(std::move(c));
                return mConstantMap[candidate] = static_cast<int>(mConstants.size() - 1);
            }
        }
    return -1;
}

// Gives the grammar a number in every case. An unknown name is reported as a counted error and
// evaluates to 0, so parsing can continue and find further errors.
int32_t ReflectionBuilder::constantValue(int nameIndex)
{
    if (skipping())
        return 0;
    int found = findConstant(name(nameIndex));
    if (found < 0) {
        illegalExpression(name(nameIndex));
        return 0;
    }
    return mConstants[static_cast<size_t>(found)].value;
}

// Returns -1 both outside any class and inside one being skipped; callers that must tell the two
// apart also check skipping().
int ReflectionBuilder::innermostClass() const
{
    return mOpenClasses.empty() ? -1 : mOpenClasses.back();
}

const std::string& ReflectionBuilder::innermostNamespaceName() const
{
    return mNamespaces[static_cast<size_t>(mOpenNamespaces.back())].fullName;
}

std::string ReflectionBuilder::scopeName() const
{
    int cls = innermostClass();
    return cls >= 0 ? mInterfaces[static_cast<size_t>(cls)].fullName : innermostNamespaceName();
}

// Stops at zero, so an unmatched closing brace cannot push the depth below the level at which
// recording is on.
void ReflectionBuilder::skipLess()
{
    if (mSkipDepth > 0)
        --mSkipDepth;
}

// ---- Namespaces and using -----------------------------------------------------------

void ReflectionBuilder::openNamespace(int nameIndex)
{
    // A namespace opened again reuses its record, so its contents gather in one place and the
    // comment of the first opening remains its documentation.
    int parent = mOpenNamespaces.back();
    std::string full = joined(mNamespaces[static_cast<size_t>(parent)].fullName, name(nameIndex));
    auto found = mNamespaceMap.find(full);
    int index;
    if (found != mNamespaceMap.end()) {
        index = found->second;
    } else {
        ReflectionNamespaceRecord record;
        record.name = name(nameIndex);
        record.fullName = full;
        record.documentation = cleanComment();
        index = static_cast<int>(mNamespaces.size());
        mNamespaces.push_back(std::move(record));
        mNamespaceMap[full] = index;
        mNamespaces[static_cast<size_t>(parent)].children.push_back(index);
    }
    mOpenNamespaces.push_back(index);
    // Otherwise the namespace's comment would also be taken for that of the first declaration
    // inside.
    mComment.clear();
}

void ReflectionBuilder::closeNamespace()
{
    if (mOpenNamespaces.size() > 1)
        mOpenNamespaces.pop_back();
}

void ReflectionBuilder::usingNamespace(int nameIndex)
{
    if (skipping())
        return;
    int found = findNamespace(name(nameIndex));
    // Unlike an unknown name in usingName(), an unknown namespace is a counted error: names that
    // depend on it could not be resolved later.
    if (found < 0) {
        report(ZUtils::String().printf("error: cannot find namespace %s\n", name(nameIndex).c_str()).utf8(), true,
               false);
        return;
    }
    mUsing.push_back(found);
}

void ReflectionBuilder::usingName(int nameIndex)
{
    if (skipping())
        return;
    // Registers the last part of the name on its own, so "using ZMath::Vec3f" makes plain "Vec3f"
    // known. The key has no scope, and since candidates() always tries the bare name, it is
    // visible from every namespace. A name that is not a known type is passed over without a
    // message.
    const std::string& full = name(nameIndex);
    size_t colon = full.rfind(':');
    std::string last = colon == std::string::npos ? full : full.substr(colon + 1);
    const ReflectionTypeRecord* type = findType(full);
    if (type) {
        mTypedefs[last] = *type;
    } else if (last == "size_t") {
        ReflectionTypeRecord size;
        size.kind = kKindInt;
        mTypedefs[last] = size;
    }
}

void ReflectionBuilder::usingAlias(int nameIndex, const std::string& text)
{
    // Takes the alias's raw text apart by hand. "const char *" gives the base "char", one star and
    // the const flag; the position of "const" does not matter.
    if (skipping())
        return;
    // Only an alias of a plain named or basic type: words, "::" and stars.
    std::string base;
    uint32_t stars = 0;
    bool isConst = false;
    size_t at = 0;
    while (at < text.size()) {
        char c = text[at];
        if (c == '*') {
            ++stars;
            ++at;
        } else if (isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':') {
            size_t end = at;
            while (end < text.size() &&
                   (isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' || text[end] == ':'))
                ++end;
            std::string word = text.substr(at, end - at);
            if (word == "const")
                isConst = true;
            else if (base.empty())
                base = word;
            else
                base += " " + word;
            at = end;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++at;
        } else {
            // Template arguments, references, arrays and function types end up here; such an alias
            // is not recorded and raises no error.
            return;
        }
    }
    // Each entry pairs the kind with whether it is signed. Only the unsigned ones need a change,
    // as a new type record starts out signed.
    static const std::map<std::string, std::pair<int, bool>> basic = {{"int", {kKindInt, true}},
                                                                      {"unsigned int", {kKindInt, false}},
                                                                      {"unsigned", {kKindInt, false}},
                                                                      {"char", {kKindChar, true}},
                                                                      {"unsigned char", {kKindChar, false}},
                                                                      {"short", {kKindShort, true}},
                                                                      {"unsigned short", {kKindShort, false}},
                                                                      {"long", {kKindLong, true}},
                                                                      {"unsigned long", {kKindLong, false}},
                                                                      {"long long", {kKindLongLong, true}},
                                                                      {"unsigned long long", {kKindLongLong, false}},
                                                                      {"bool", {kKindBool, true}},
                                                                      {"float", {kKindFloat, true}},
                                                                      {"double", {kKindDouble, true}},
                                                                      {"void", {kKindVoid, true}}};
    ReflectionTypeRecord type;
    if (auto found = basic.find(base); found != basic.end()) {
        type.kind = found->second.first;
        if (!found->second.second)
            type.flags &= ~kFlagSigned;
    } else if (const ReflectionTypeRecord* known = findType(base)) {
        type = *known;
    } else {
        type.kind = kKindNamed;
        type.interface = findInterface(base);
        if (type.interface < 0)
            return;
    }
    if (isConst)
        type.flags |= kFlagConst;
    // Added rather than assigned, because the base may be a pointer alias itself: with P as
    // "int*", an alias of "P*" has depth 2.
    type.pointerDepth += stars;
    type.name = name(nameIndex);
    int cls = innermostClass();
    std::string key = cls >= 0 ? mInterfaces[static_cast<size_t>(cls)].fullName + "::" + type.name
                               : joined(innermostNamespaceName(), type.name);
    mTypedefs[key] = type;
}

// ---- Class heads --------------------------------------------------------------------

void ReflectionBuilder::beginClassHead(int nameIndex)
{
    // The first entry is the class's own name and the rest are its bases; classHead() relies on
    // this layout when the body opens.
    mClassHead.clear();
    mClassHead.push_back(name(nameIndex));
}

void ReflectionBuilder::addBaseName(int nameIndex)
{
    mClassHead.push_back(name(nameIndex));
}

// Opens a class whose contents are dropped. The -1 and the raised skip depth belong together:
// classBodyEnd() lowers the depth exactly when it pops a -1.
void ReflectionBuilder::anonymousClass()
{
    mOpenClasses.push_back(-1);
    ++mSkipDepth;
}

void ReflectionBuilder::classHead()
{
    // Decides at the opening of a class body whether the class is an interface. To be one it must
    // sit directly in a namespace and every base checked must be an interface. Whatever the
    // outcome, exactly one entry goes onto mOpenClasses, which classBodyEnd() takes off again.
    std::string full = mClassHead.empty() ? std::string() : joined(innermostNamespaceName(), mClassHead[0]);
    if (skipping() || !mOpenClasses.empty() || mClassHead.empty() || isValueType(full)) {
        anonymousClass();
        return;
    }
    int index = -1;
    // The record may already exist from a forward declaration made by pushClassNamed(), or the
    // interface may live in another reflection; both are continued rather than duplicated.
    auto known = mInterfaceMap.find(full);
    if (known != mInterfaceMap.end())
        index = known->second;
    else
        index = externalInterface(full);
    if (index < 0) {
        ReflectionInterfaceRecord record;
        record.name = mClassHead[0];
        record.fullName = full;
        // Starts as ignored and is raised only after the bases have passed.
        record.state = ReflectionInterfaceRecord::kIgnored;
        index = static_cast<int>(mInterfaces.size());
        mInterfaces.push_back(std::move(record));
        mInterfaceMap[full] = index;
        mNamespaces[static_cast<size_t>(mOpenNamespaces.back())].interfaces.push_back(index);
    }
    {
        ReflectionInterfaceRecord& record = mInterfaces[static_cast<size_t>(index)];
        // Set on every class head, so a forward-declared interface reports the place of its
        // definition.
        record.sourceName = mSourceName;
        record.sourceLine = mSourceLine;
        if (record.documentation.empty())
            record.documentation = cleanComment();
    }
    bool isInterface = true;
    std::string failedBase;
    std::vector<int> newParents;
    if (!mInterfaces[static_cast<size_t>(index)].external) {
        if (mClassHead.size() == 1) {
            // The root of all interfaces is the one class allowed to have no base.
            isInterface = full == "ZUtils::Unknown";
        } else {
            for (size_t i = 1; i < mClassHead.size() && isInterface; ++i) {
                int parent = findInterface(mClassHead[i]);
                if (parent < 0) {
                    // The base may be written through a typedef, which then leads to the
                    // interface's index. A value type has no such index and is passed over without
                    // disqualifying the class.
                    const ReflectionTypeRecord* type = findType(mClassHead[i]);
                    if (!type || type->kind != kKindNamed) {
                        isInterface = false;
                        failedBase = mClassHead[i];
                        break;
                    }
                    parent = type->interface;
                    if (parent < 0)
                        continue;
                }
                auto& parents = mInterfaces[static_cast<size_t>(index)].parents;
                // A parent listed already, perhaps from an earlier head of the same class, does
                // not become a new parent, which keeps its constants from being inherited twice.
                if (std::find(parents.begin(), parents.end(), parent) == parents.end()) {
                    parents.push_back(parent);
                    newParents.push_back(parent);
                }
                // This rejects ignored classes and also those merely declared so far, whose state
                // is still 0. One unsuitable base thus rules out everything derived from it.
                if (mInterfaces[static_cast<size_t>(parent)].state != ReflectionInterfaceRecord::kInterface) {
                    isInterface = false;
                    failedBase = mClassHead[i];
                }
            }
        }
    }
    ReflectionInterfaceRecord& record = mInterfaces[static_cast<size_t>(index)];
    if (!isInterface) {
        record.state = ReflectionInterfaceRecord::kIgnored;
        // Only a warning for verbose runs: plain classes are expected in headers, so it does not
        // add to the error count.
        if (mContext && mContext->isVerbose()) {
            std::string text = ZUtils::String().printf("warning: ignoring %s ", full.c_str()).utf8();
            text += failedBase.empty() ? std::string("(no parent)")
                                       : ZUtils::String().printf("(invalid parent %s)", failedBase.c_str()).utf8();
            writeError(prefixed(record.sourceName, record.sourceLine, text) + "\n");
        }
        mComment.clear();
        anonymousClass();
        return;
    }
    record.state = ReflectionInterfaceRecord::kInterface;
    // Hands the parents' names down by copying entries, so later lookups need not climb the
    // hierarchy. It works because a base is complete before a class can derive from it.
    for (int parent : newParents) {
        const ReflectionInterfaceRecord& from = mInterfaces[static_cast<size_t>(parent)];
        std::vector<int> constants = from.constants;
        std::vector<std::string> typedefs = from.typedefs;
        std::string parentName = from.fullName;
        ReflectionInterfaceRecord& self = mInterfaces[static_cast<size_t>(index)];
        for (int c : constants) {
            // Inherited constants go in front, in parent order: bases with a1, a2 and b1, then an
            // own x, give a1, a2, b1, x. The list holds indices, so the constant itself is shared
            // with the parent.
            self.constants.insert(self.constants.begin() + static_cast<long>(self.inheritedConstants++), c);
            // Makes "Derived::kName" resolve as well. On equal names a later parent replaces an
            // earlier one, and the class's own enumerator, read afterwards, replaces both.
            mConstantMap[self.fullName + "::" + mConstants[static_cast<size_t>(c)].name] = c;
        }
        for (const std::string& t : typedefs) {
            self.typedefs.push_back(t);
            auto entry = mTypedefs.find(parentName + "::" + t);
            if (entry != mTypedefs.end()) {
                ReflectionTypeRecord copy = entry->second;
                mTypedefs[self.fullName + "::" + t] = copy;
            }
        }
    }
    // An external record arrives with the count of its existing methods; the body now being read
    // counts them afresh.
    mInterfaces[static_cast<size_t>(index)].methodCount = 0;
    mOpenClasses.push_back(index);
    mComment.clear();
}

void ReflectionBuilder::classBodyEnd()
{
    // Kept after the pop so that pushClassType() can still refer to the class when declarators
    // follow its closing brace.
    mJustClosed = innermostClass();
    if (mOpenClasses.empty())
        return;
    if (mJustClosed < 0)
        skipLess();
    mOpenClasses.pop_back();
}

void ReflectionBuilder::pushClassType()
{
    ReflectionTypeRecord type;
    type.kind = kKindNamed;
    type.interface = mJustClosed;
    mTypes.push_back(std::move(type));
}

void ReflectionBuilder::setIid(const char* markerText)
{
    int cls = innermostClass();
    // The length test comes first so that the step past the marker cannot leave the string.
    if (skipping() || cls < 0 || !markerText || strlen(markerText) < 9)
        return;
    const char* text = markerText + 9;
    // Skips to the first digit of the id in a text such as "{0E05...}". The terminating zero is
    // none of these characters, so the loop ends at the end of the text at the latest. An id that
    // does not decode leaves the record as it was.
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '{' || *text == '"')
        ++text;
    ZUtils::UUID iid;
    if (ZUtils::succeeded(iid.decode(text))) {
        mInterfaces[static_cast<size_t>(cls)].iid = iid;
        mInterfaces[static_cast<size_t>(cls)].hasIid = true;
    }
}

// ---- The type stack -----------------------------------------------------------------

void ReflectionBuilder::pushBasic(int token, uint32_t quals)
{
    // Bit 1 of quals means unsigned, 4 short, 8 long and 16 long long. The length bits matter for
    // T_INT only, and the unsigned bit is dropped for kinds that have no unsigned form.
    ReflectionTypeRecord type;
    bool unsignedWord = (quals & 1) != 0;
    switch (token) {
    case T_BOOL:
        type.kind = kKindBool;
        unsignedWord = false;
        break;
    case T_CHAR:
    case T_INT8:
        type.kind = kKindChar;
        break;
    case T_INT16:
        type.kind = kKindShort;
        break;
    case T_INT:
        // Long long is tested before long, so it wins when both bits are set: 16 with 1, or 16
        // with 8 and 1, both give an unsigned long long.
        type.kind = (quals & 4) ? kKindShort : (quals & 16) ? kKindLongLong : (quals & 8) ? kKindLong : kKindInt;
        break;
    case T_INT32:
        type.kind = kKindInt;
        break;
    case T_INT64:
        type.kind = kKindLongLong;
        break;
    case T_FLOAT:
        type.kind = kKindFloat;
        unsignedWord = false;
        break;
    case T_DOUBLE:
        type.kind = kKindDouble;
        unsignedWord = false;
        break;
    case T_VOID:
        type.kind = kKindVoid;
        unsignedWord = false;
        break;
    default:
        type.kind = kKindInt;
        unsignedWord = false;
        break;
    }
    if (unsignedWord)
        type.flags &= ~kFlagSigned;
    mTypes.push_back(std::move(type));
}

void ReflectionBuilder::pushNamed(int nameIndex)
{
    const std::string& text = name(nameIndex);
    ReflectionTypeRecord type;
    if (const ReflectionTypeRecord* found = findType(text)) {
        type = *found;
        // The copied record carries the typedef's name, which would otherwise pass for the name of
        // the variable or parameter being declared.
        type.name.clear();
    } else {
        type.kind = kKindNamed;
        type.interface = findInterface(text);
        if (type.interface < 0)
            type.typeName = text;
    }
    mTypes.push_back(std::move(type));
}

void ReflectionBuilder::pushClassNamed(int nameIndex)
{
    ReflectionTypeRecord type;
    type.kind = kKindNamed;
    type.interface = findInterface(name(nameIndex));
    // An unknown class named outside any class counts as a forward declaration and gets a record
    // with state 0, which classHead() later completes. Inside a class or skipped text only the
    // name is kept, so no stray interface appears in the namespace.
    if (type.interface < 0 && !skipping() && mOpenClasses.empty()) {
        ReflectionInterfaceRecord record;
        record.name = name(nameIndex);
        record.fullName = joined(innermostNamespaceName(), record.name);
        type.interface = static_cast<int>(mInterfaces.size());
        mInterfaceMap[record.fullName] = type.interface;
        mInterfaces.push_back(std::move(record));
        mNamespaces[static_cast<size_t>(mOpenNamespaces.back())].interfaces.push_back(type.interface);
    } else if (type.interface < 0) {
        type.typeName = name(nameIndex);
    }
    mTypes.push_back(std::move(type));
}

void ReflectionBuilder::pushInt()
{
    ReflectionTypeRecord type;
    type.kind = kKindInt;
    mTypes.push_back(std::move(type));
}

void ReflectionBuilder::pushEnumType(int nameIndex)
{
    if (nameIndex >= 0)
        startEnum(nameIndex);
    pushInt();
}

void ReflectionBuilder::dropType()
{
    if (!mTypes.empty())
        mTypes.pop_back();
}

// Null on an empty stack, which turns the modifiers below into no-ops. The pointer should not be
// held across a push or pop.
ReflectionTypeRecord* ReflectionBuilder::top()
{
    return mTypes.empty() ? nullptr : &mTypes.back();
}

void ReflectionBuilder::addFlags(uint32_t flags)
{
    if (ReflectionTypeRecord* type = top())
        type->flags |= flags;
}

void ReflectionBuilder::addPointers(uint32_t count)
{
    if (ReflectionTypeRecord* type = top())
        type->pointerDepth += count;
}

void ReflectionBuilder::setTopName(int nameIndex)
{
    if (ReflectionTypeRecord* type = top())
        type->name = name(nameIndex);
}

void ReflectionBuilder::beginFunction(int nameIndex)
{
    ReflectionTypeRecord* type = top();
    if (!type)
        return;
    // Turns the type on top into a function whose first entry is the result. In "virtual const
    // Foo* get(", const and the pointer stay with the result while virtual moves to the function.
    // The function's own const bit starts clear, free for finishFunction() to mark a const method.
    ReflectionTypeRecord result = *type;
    result.name.clear();
    result.flags &= kFlagSigned | kFlagConst | kFlagReference;
    ReflectionTypeRecord function;
    function.kind = kKindFunction;
    function.name = name(nameIndex);
    function.flags = type->flags & (kFlagStatic | kFlagVirtual | kFlagFriend | kFlagInline | kFlagVarArgs);
    function.entries.push_back(std::move(result));
    *type = std::move(function);
}

void ReflectionBuilder::finishFunction(bool isConst)
{
    if (isConst)
        addFlags(kFlagConst);
}

void ReflectionBuilder::finishParameter()
{
    if (mTypes.empty())
        return;
    // The parameter lies directly above its function on the stack. It is moved into the function's
    // entries, after the result and earlier parameters; if no function is below, it is dropped.
    ReflectionTypeRecord parameter = std::move(mTypes.back());
    mTypes.pop_back();
    parameter.annotation = mAnnotation;
    // Cleared at once so that the next parameter does not inherit this one's annotation.
    mAnnotation.clear();
    if (ReflectionTypeRecord* function = top(); function && function->kind == kKindFunction)
        function->entries.push_back(std::move(parameter));
}

void ReflectionBuilder::setParameterName(int nameIndex)
{
    setTopName(nameIndex);
}

void ReflectionBuilder::setVarArgs()
{
    addFlags(kFlagVarArgs);
}

void ReflectionBuilder::markArray(uint32_t size)
{
    ReflectionTypeRecord* type = top();
    if (!type)
        return;
    // Every dimension adds a pointer level, but only the first one marked records its size: 4 and
    // then 3 give depth 2 with arraySize 4.
    ++type->pointerDepth;
    if (!(type->flags & kFlagArray)) {
        type->flags |= kFlagArray;
        type->arraySize = size;
    }
}

void ReflectionBuilder::functionPointer(int nameIndex)
{
    ReflectionTypeRecord* type = top();
    if (!type)
        return;
    // The declared type is saved because further declarators may share it: in "int (*f)(int), x"
    // the x is an int again once declaratorEnd() has put it back.
    mSavedType = *type;
    mHasSavedType = true;
    ReflectionTypeRecord result = *type;
    result.name.clear();
    ReflectionTypeRecord function;
    function.kind = kKindFunction;
    function.name = name(nameIndex);
    function.pointerDepth = 1;
    function.entries.push_back(std::move(result));
    *type = std::move(function);
}

void ReflectionBuilder::declaratorEnd(uint32_t references)
{
    // Returns the top to the shared base type after a declarator. In "int *a, b" the one pointer
    // added for a is taken off before b is read.
    if (mHasSavedType) {
        if (ReflectionTypeRecord* type = top())
            *type = mSavedType;
        mHasSavedType = false;
        return;
    }
    if (ReflectionTypeRecord* type = top())
        type->pointerDepth = type->pointerDepth >= references ? type->pointerDepth - references : 0;
}

// ---- Typedefs, methods and enumerations ---------------------------------------------

void ReflectionBuilder::recordTypedefOfTop()
{
    const ReflectionTypeRecord* type = top();
    if (mTypedefDepth == 0 || skipping() || !type || type->name.empty())
        return;
    // A typedef of an unresolved type is not recorded, since it would hide the missing type behind
    // a name that seems known.
    if ((type->kind == kKindNamed && type->interface < 0) || isValueType(type->name))
        return;
    int cls = innermostClass();
    std::string key;
    if (cls >= 0) {
        key = mInterfaces[static_cast<size_t>(cls)].fullName + "::" + type->name;
        // Listed with the class so that classHead() can pass the name on to derived interfaces.
        mInterfaces[static_cast<size_t>(cls)].typedefs.push_back(type->name);
    } else {
        key = joined(innermostNamespaceName(), type->name);
    }
    mTypedefs[key] = *type;
}

void ReflectionBuilder::recordMethodOfTop()
{
    const ReflectionTypeRecord* type = top();
    int cls = innermostClass();
    // Only virtual functions of an open interface become methods. The comment is cleared on this
    // path too, or it would end up as the documentation of a later declaration.
    if (skipping() || !type || cls < 0 || type->kind != kKindFunction || !(type->flags & kFlagVirtual)) {
        mComment.clear();
        return;
    }
    ReflectionMethodRecord method;
    method.interface = cls;
    method.documentation = cleanComment();
    // Copied, not moved, because the record stays on the type stack until dropType() removes it.
    method.function = *type;
    method.sourceName = mSourceName;
    method.sourceLine = mSourceLine;
    // Here 1 means a const method; this is not the kFlagConst value of the type flags.
    method.flags = (type->flags & kFlagConst) ? 1 : 0;
    mMethods.push_back(std::move(method));
    ++mInterfaces[static_cast<size_t>(cls)].methodCount;
    mComment.clear();
}

void ReflectionBuilder::startEnum(int nameIndex)
{
    // One below the first value, so an enumerator without a value of its own starts at 0. Counter
    // and name are set even in skipped text, which keeps the previous enumeration's state from
    // leaking in.
    mEnumCounter = -1;
    mEnumName = nameIndex >= 0 ? name(nameIndex) : std::string();
    if (skipping() || mEnumName.empty())
        return;
    ReflectionTypeRecord type;
    type.kind = kKindInt;
    // Zero clears the signed flag a new record has: a use of the enumeration's name is described
    // as an unsigned int.
    type.flags = 0;
    int cls = innermostClass();
    std::string key = cls >= 0 ? mInterfaces[static_cast<size_t>(cls)].fullName + "::" + mEnumName
                               : joined(innermostNamespaceName(), mEnumName);
    if (cls >= 0)
        mInterfaces[static_cast<size_t>(cls)].typedefs.push_back(mEnumName);
    mTypedefs[key] = type;
}

void ReflectionBuilder::enumerator(int nameIndex, bool hasValue, int32_t value)
{
    // Counts on from the last value: A, B = 5, C become 0, 5, 6. The step is done unsigned because
    // adding 1 to the largest int32_t would be undefined as signed arithmetic.
    mEnumCounter = hasValue ? value : static_cast<int32_t>(static_cast<uint32_t>(mEnumCounter) + 1);
    if (skipping())
        return;
    ReflectionConstantRecord constant;
    constant.name = name(nameIndex);
    // Qualified by the enclosing class or namespace, without the enumeration's name, which is kept
    // separately in enumName.
    constant.fullName = joined(scopeName(), constant.name);
    constant.documentation = cleanComment();
    constant.enumName = mEnumName;
    constant.value = mEnumCounter;
    int index = static_cast<int>(mConstants.size());
    mConstantMap[constant.fullName] = index;
    mConstants.push_back(std::move(constant));
    int cls = innermostClass();
    if (cls >= 0)
        mInterfaces[static_cast<size_t>(cls)].constants.push_back(index);
    else
        mNamespaces[static_cast<size_t>(mOpenNamespaces.back())].constants.push_back(index);
}

} // namespace ZReflectionTools
