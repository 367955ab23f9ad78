// The reflection data builder: reads one declaration header (normally the
// preprocessor's output, with line markers) through the header scanner and grammar,
// whose actions fill the working tables here, then creates or completes the
// reflection objects of the namespaces, interfaces, constants and methods found.
//
// Only what a script needs to call an engine interface is kept: classes that derive
// from ZUtils::Unknown, their virtual methods in declaration order with parameter
// types reduced to a few kinds, and the values of enumerators.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "BuilderRecords.h"
#include "zreflection/ReflectionManager.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZStore {
class EditContext;
}

namespace ZReflectionTools {

class ReflectionBuilder {
public:
    // `context` gives the error output, the output and the verbose flag; without one
    // (the fuzz target) messages are dropped.
    ReflectionBuilder(ZStore::EditContext* context, bool debug, bool storeComments);
    ~ReflectionBuilder();

    // Reads the file at `path` into `reflection`: 0, or the open failure, or
    // kFailure after errors (what was created stays).
    ZUtils::Result buildReflection(const char* path, ZReflection::Reflection* reflection);
    // Parses text only (no reflection object is filled); whether the parse held.
    bool parseText(const char* text, size_t length);
    uint32_t errorCount() const { return mErrorCount; }

    // ---- Scanner and grammar actions -------------------------------------------------
    // Copies up to `size` bytes of the text being parsed; 0 at its end.
    size_t readInput(char* buffer, size_t size);
    bool debug() const { return mDebug; }
    bool storeComments() const { return mStoreComments; }
    void newLine();
    void unNewLine();
    std::string& commentBuffer() { return mCommentBuffer; }
    void lineMarker(int line, const std::string& source);
    void setComment(std::string text) { mComment = std::move(text); }
    void clearComment() { mComment.clear(); }
    int scannerLine() const { return mLine; }
    const std::string& path() const { return mPath; }
    void syntaxError(const char* message, bool insideTypedef);
    void illegalExpression(const std::string& text);

    // Names are handed between grammar rules as indices into a pool.
    int intern(std::string text);
    const std::string& name(int index) const;
    int joinNames(int left, int right);

    bool skipping() const { return mSkipDepth > 0; }
    void skipMore() { ++mSkipDepth; }
    void skipLess();
    int& typedefDepth() { return mTypedefDepth; }

    void openNamespace(int name);
    void closeNamespace();
    void usingNamespace(int name);
    void usingName(int name);
    // "using name = text;": an alias of a plain or basic type becomes a typedef.
    void usingAlias(int name, const std::string& text);
    // Class head: the class name first, then its base names.
    void beginClassHead(int name);
    void addBaseName(int name);
    void classHead();
    void anonymousClass();
    // The closing brace of a class body; the class stays open for pushClassType.
    void classBodyEnd();
    void pushClassType();
    void setIid(const char* markerText);

    // Type stack.
    void pushBasic(int token, uint32_t basequals);
    void pushNamed(int name);
    void pushClassNamed(int name);
    void pushEnumType(int name);
    void pushInt();
    void dropType();
    ReflectionTypeRecord* top();
    void addFlags(uint32_t flags);
    void addPointers(uint32_t count);
    void setTopName(int name);
    void beginFunction(int name);
    void finishFunction(bool isConst);
    void finishParameter();
    void setParameterName(int name);
    void setVarArgs();
    void markArray(uint32_t size);
    void functionPointer(int name);
    void setAnnotation(const std::string& annotation) { mAnnotation = annotation; }

    void recordTypedefOfTop();
    void recordMethodOfTop();
    void addDeclaratorPointers(uint32_t count) { addPointers(count); }
    // After a declarator: its own stars are taken off again, and a function-pointer
    // declarator gives the declared type back.
    void declaratorEnd(uint32_t references);

    // Enumerations.
    void startEnum(int name);
    void endEnum() { mEnumName.clear(); }
    void enumerator(int name, bool hasValue, int32_t value);
    int32_t constantValue(int name);

private:
    // Creation of the reflection objects after the parse (ReflectionCreation.cpp).
    void collectOtherReflections(ZReflection::Reflection* reflection);
    void prune(int ns);
    void create(int ns, ZReflection::Namespace* target, ZReflection::Reflection* reflection);
    void addParents();
    void addMethods();
    void setType(ZReflection::Type* type, const ReflectionTypeRecord& record, const ReflectionMethodRecord& method);
    uint32_t methodBase(int interface) const;
    std::string methodFullName(const ReflectionMethodRecord& method) const;

    void report(const std::string& text, bool counted, bool withSource);
    void writeError(const std::string& text);
    std::string cleanComment() const;
    std::string prefixed(const std::string& sourceName, int sourceLine, const std::string& text) const;
    std::vector<std::string> candidates(const std::string& name, bool withClasses) const;
    int findInterface(const std::string& name);
    int findNamespace(const std::string& name) const;
    const ReflectionTypeRecord* findType(const std::string& name) const;
    int findConstant(const std::string& name);
    int externalInterface(const std::string& fullName);
    int innermostClass() const;
    const std::string& innermostNamespaceName() const;
    std::string scopeName() const;

    ZStore::EditContext* mContext;
    bool mDebug;
    bool mStoreComments;
    std::string mPath;
    const char* mInput = nullptr;
    size_t mInputLength = 0;
    size_t mInputAt = 0;
    int mLine = 1;
    std::string mSourceName;
    int mSourceLine = 0;
    std::string mComment;
    std::string mCommentBuffer;
    uint32_t mErrorCount = 0;

    std::vector<ReflectionNamespaceRecord> mNamespaces;
    std::vector<ReflectionInterfaceRecord> mInterfaces;
    std::vector<ReflectionConstantRecord> mConstants;
    std::vector<ReflectionMethodRecord> mMethods;
    std::map<std::string, int> mNamespaceMap;
    std::map<std::string, int> mInterfaceMap;
    std::map<std::string, int> mConstantMap;
    std::map<std::string, ReflectionTypeRecord> mTypedefs;
    std::vector<int> mOpenNamespaces;
    std::vector<int> mOpenClasses;
    std::vector<int> mUsing;
    std::vector<ReflectionTypeRecord> mTypes;
    std::vector<ZUtils::Ptr<ZReflection::Reflection>> mOthers;
    int mSkipDepth = 0;
    int mTypedefDepth = 0;
    std::vector<std::string> mClassHead;
    int mJustClosed = -1;
    std::vector<std::string> mPool;
    int32_t mEnumCounter = -1;
    std::string mEnumName;
    std::string mAnnotation;
    bool mHasSavedType = false;
    ReflectionTypeRecord mSavedType;
};

} // namespace ZReflectionTools
