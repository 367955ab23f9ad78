// "ZScripting::CodeGenerator": turns the syntax trees that the compiler's checking
// front end accepted and annotated into bytecode. A three-address generator: every tree
// is generated into a destination operand, values live in frame slots allocated and
// freed like registers, and block scopes shift the frame base.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "compiler/Compiler.h"
#include "generator/CodeBuffer.h"
#include "generator/Operand.h"

namespace ZScripting {

// One block scope of slots. A slot's name is empty for a temporary or a free slot.
struct SlotScope {
    SlotScope* enclosing = nullptr;
    ClassContext* classContext = nullptr;
    std::vector<std::string> slots;
    std::vector<int32_t> freeSlots;
    std::string ownName;
    // A function body starts a new frame: names are not looked for beyond it.
    bool functionBody = false;

    int32_t findSlot(const std::string& name) const;
    void releaseSlot(int32_t index);
    int32_t count() const { return static_cast<int32_t>(slots.size()); }
};

class CodeGenerator {
public:
    // Generate flags.
    static constexpr int32_t kStoreTarget = 0x1;
    static constexpr int32_t kByReference = 0x2;
    // Compile flag: no line markers.
    static constexpr uint32_t kNoLines = 0x2;

    // `globals` (may be null) is the class of the global program: its members are
    // reached through the global program object.
    CodeGenerator(Compiler* compiler, uint32_t flags, ClassContext* globals = nullptr);
    CodeGenerator(const CodeGenerator&) = delete;
    CodeGenerator& operator=(const CodeGenerator&) = delete;

    void pushScope(SlotScope* scope);
    void popScope();
    // A whole program: its members' code and initialisers; positions are recorded in
    // the class context.
    void generateClass(ClassContext* context);
    // An evaluated statement or expression, run from the start of the code.
    void generateEval(SyntaxTree* tree);
    void generate(SyntaxTree* tree, int32_t flags, Operand* destination);

    const CodeBuffer& code() const { return mCode; }
    // The first encoding fault, empty when the code is sound.
    const std::string& fault() const { return mCode.fault(); }

private:
    struct StoreEntry {
        SyntaxTree* tree;
        bool hasName;
        std::string name;
        int32_t mode;
        std::vector<Operand> locations;
    };

    // Core.
    SlotScope* innermost() const { return mScopes.back(); }
    void allocSlot(Operand& operand, const std::string& name);
    Operand temporary();
    void releaseTemp(const Operand& operand, const std::string& name = std::string());
    void emitMove(const Operand& destination, const Operand& source);
    void enterBase(int32_t count);
    void leaveBase(int32_t count);
    void emitLine(int32_t line);
    Operand holderOperand(ClassContext* context) const;
    void deliver(Operand* destination, const Operand& value);
    void emitOperands(std::initializer_list<const Operand*> operands);
    void emitImport(const std::string& name, Operand* destination);
    void locateName(SyntaxTree* tree, const std::string& name, const NameInfo* record, Operand& base, int32_t& flags,
                    std::string& path);
    void loadName(SyntaxTree* tree, int32_t flags, const std::string& name, const NameInfo* record, Operand& out);

    // Expressions.
    void generateLiteral(SyntaxTree* tree, Operand* destination);
    void generateArrow(SyntaxTree* tree, int32_t flags, Operand* destination);
    void generateAggregate(SyntaxTree* tree, Operand* destination);
    void generateOperator(SyntaxTree* tree, int32_t flags, Operand* destination);
    void generateShortCircuit(SyntaxTree* tree, Operand* destination);
    void generateClosureArgument(SyntaxTree* tree, Operand& out);
    void generateCast(SyntaxTree* tree, Operand* destination);
    void generateAssign(SyntaxTree* tree, Operand* destination);
    void emitCall(SyntaxTree* tree, const std::string& text, std::vector<Operand>& operands, Operand* destination);
    void emitConversion(SyntaxTree* tree, bool outParameter, Operand& operand);
    void generateStore(SyntaxTree* target, const std::string& text, Operand value, SyntaxTree* conversionTree,
                       Operand* destination);

    // Statements.
    void generateSequence(SyntaxTree* tree, Operand* destination);
    void generateBlock(SyntaxTree* tree, Operand* destination);
    void generateIf(SyntaxTree* tree, Operand* destination);
    void generateWhile(SyntaxTree* tree, Operand* destination);
    void generateDoWhile(SyntaxTree* tree, Operand* destination);
    void generateFor(SyntaxTree* tree, Operand* destination);
    void generateForEach(SyntaxTree* tree, Operand* destination);
    void generateSwitch(SyntaxTree* tree, Operand* destination);
    void generateBreak(SyntaxTree* tree, Operand* destination);
    void generateReturn(SyntaxTree* tree, Operand* destination);
    // Opens a scope of slots inside the current one; answers the base shift.
    int32_t openScope(SlotScope& scope);
    void closeScope(int32_t shift);
    // A new slot for the value of a statement, holding "no value" until a part of the
    // statement stores into it; an unused operand when no value is wanted (no
    // destination).
    Operand emptyResult(Operand* destination);
    // Generates `body`; when a value is wanted (a destination is given) it is moved
    // into `into` and its temporary freed.
    void generateInto(SyntaxTree* body, Operand* destination, const Operand& into);
    // Ends a loop whose condition jumps out at `exitJump` (the offset inserted there):
    // a jump back to `loop`; break leaves past it and continue goes to `next`.
    void closeLoop(size_t loop, size_t fixups, size_t exitJump, size_t next);

    // Declarations.
    void generateDeclaration(SyntaxTree* tree, Operand* destination);
    void generateEnum(SyntaxTree* tree);
    void generateFunction(SyntaxTree* tree, const std::string& name, Operand* destination);
    void generateFunctionBody(SyntaxTree* tree, const std::string& ownName);
    void generateClassValue(SyntaxTree* tree, Operand* destination);
    void emitClassDefinition(ClassContext* context, size_t shift, const Operand& destination);
    void bindCaptured(const std::vector<std::string>& captured, const std::string& ownName, const Operand& function);

    Compiler* mCompiler;
    CodeBuffer mCode;
    uint32_t mFlags;
    ClassContext* mGlobals;
    int32_t mLastLine = 0;
    std::vector<SlotScope*> mScopes;
    SyntaxTree* mAssignTarget = nullptr;
    std::vector<StoreEntry> mStores;
    std::vector<SlotScope*> mLoops;
    std::vector<SyntaxTree*> mTrees;
    // Trees nested deeper than the stack allows fail with "script nested too deeply".
    StackGuard mStack;
    std::vector<std::string> mEnumNames;
};

} // namespace ZScripting
