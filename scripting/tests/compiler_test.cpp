/*
 * Compiles short ZScripting sources and checks three things: the messages reported, the types
 * given to expressions, and the annotations left on the syntax tree. The table tests pass rows to
 * expectMessages, which builds a fresh CompilerFixture per row, so no row sees names declared by
 * another. The remaining tests keep one fixture over several compilations, because they check what
 * a later compilation still knows and what reset drops. Messages in the tables are compared as
 * whole ordered lists, so an extra, missing or reworded report fails its row.
 */
#include <gtest/gtest.h>

#include "CompilerTestSupport.h"

using ScriptTest::CompilerFixture;
using ScriptTest::findTree;
using namespace ZScripting;

namespace {

using Messages = std::vector<std::string>;

// One table row: a source and the exact messages it must produce, in report order. An empty list
// also means that the compilation must succeed.
struct ProgramCase {
    const char* source;
    Messages messages;
    // Has an effect only in a row with messages. The int(5..3) row needs it, since its range is
    // reported and replaced, yet the program compiles.
    bool succeeds = false; // a compilation with messages that still succeeds
};

// Runs the half-open range [begin, end), hence the std::begin and std::end pairs at the callers.
// Failures print the row's source, because the test name alone would not tell which row broke.
void expectMessages(const ProgramCase* begin, const ProgramCase* end)
{
    for (const ProgramCase* c = begin; c != end; ++c) {
        CompilerFixture f;
        // Modules are registered before the compilation because an import is resolved while the
        // source compiles. pi is 3.5 so that the import rows can assign it to a float.
        f.host.modules["mathx"] = "int twice(int v) { return v * 2; } constant pi = 3.5;";
        f.host.modules["broken"] = "int x = ;";
        auto compiled = f.program(c->source);
        EXPECT_EQ(compiled.messages, c->messages) << c->source;
        // Failure is expected exactly when there are messages and the row does not claim success.
        // No messages gives false; one message gives true; one message with succeeds set gives
        // true && false, so the result must be a success.
        EXPECT_EQ(ZUtils::failed(compiled.result), !c->messages.empty() && !c->succeeds) << c->source;
    }
}

// Rows about declared types. A literal int carries its own value as its type, so 7 is reported as
// int(7) against int(1..5), while a string literal is plain string.
TEST(Compiler, DeclarationsAndAssignability)
{
    // Three rows contrast a function declared under the name of a variable. At the top level it is
    // a redefinition; inside a function it counts as an assignment to the local, so int x refuses
    // it and mixed x takes it. In the enum row the only message is about C, which shows that B,
    // set to 5, fits int(5..5).
    const ProgramCase cases[] = {
        {"int x = 1; string s = \"a\"; mapping(string:int) m = ([ \"a\": 1 ]);", {}},
        {"int x = \"a\";", {"type mismatch, expected: int, got: string"}},
        {"int x = 1; int x = 2;", {"variable redefinition, x"}},
        {"int(1..5) r = 7;", {"type mismatch, expected: int(1..5), got: int(7)"}},
        {"int(0..5) r = 0;", {}},
        {"int(5..3) r;", {"int(5..3) has an invalid range, replacing it by int(5..5)"}, true},
        {"array(int) a = ({ 1, 2 }); array(string) b = ({ 1 });",
         {"type mismatch, expected: array(string), got: array(int(1))"}},
        {"typedef array(int) IntList; IntList v = ({ \"a\" });",
         {"type mismatch, expected: array(int), got: array(string)"}},
        {"void v;", {"type mismatch, variables cannot be of type void"}},
        {"void f(void a) { }", {"type mismatch, variables cannot be of type void"}},
        {"enum E { A, B = 5, C, }; int(5..5) b = B; string c = C; E e = A;",
         {"type mismatch, expected: string, got: int"}},
        {"int x; void x() { }", {"variable redefinition, x"}},
        {"void f() { int x; void x() { } }", {"type mismatch, expected: int, got: function(: void)"}},
        {"void f() { mixed x; void x() { } }", {}},
        {"int f() { return \"s\"; }", {"type mismatch, expected: int, got: string"}},
        {"int x = 1; int y = x.foo;", {"undefined variable, x.foo"}},
        {"void f() { int x = 1; x(); }", {"invalid invocation, attempting to call x, this is not a function"}},
        {"void f() { int i = 1; i->foo; }", {"invalid member, int.foo"}},
        {"void f() { mapping m = ([]); mixed v = m->anything; }", {}},
        {"void f() { __LINE__ = 3; }", {"cannot assign, __LINE__"}},
        {"void f() { [a] = 1; }", {"undefined variable, a"}},
        // A compound assignment with an operator the variable's type lacks.
        {"class P { int x; } void f() { P p = P(); p += 1; }", {"invalid member, P.`+"}},
        {"void f() { mapping m = ([]); m *= 2; }", {"invalid member, mapping.`*"}},
    };
    expectMessages(std::begin(cases), std::end(cases));
}

// None of these sources declares cvt, max, write, one, any or nothing, so they have to be known
// before the source is compiled. Their signatures are quoted in the expected texts, and changing
// one there means changing the rows here.
TEST(Compiler, CallsAndOverloads)
{
    // Operators are resolved as members whose name starts with a backtick, which is why "a" - 1 is
    // reported like a call of `- with a wrong first parameter. The failed max call lists both
    // overloads and then the argument types, with the literal shown as int(1).
    const ProgramCase cases[] = {
        {"string s = cvt(\"a\"); int i = cvt(1); float g = max(1.5, 2.5);", {}},
        {"int i = cvt(\"a\");", {"type mismatch, expected: int, got: string"}},
        {"int i = max(1, \"x\");",
         {"max : none of the 2 overloads could convert all the argument types.\n\nint max(int, int)\n  float "
          "max(float, "
          "float)\n\nwhen trying to match (int(1), string)."}},
        {"void f() { write(1); }", {"void write(string) : parameter 1 expected: string, got: int(1)"}},
        {"void f() { one(1, 2); }", {"int one(int) : expected 1 parameter, got 2"}},
        {"int a = any(1, \"x\", 2.5); int b = any(1);", {}},
        {"int c = any();", {"int any(mixed...) : expected 2 parameters, got 0"}},
        {"void f() { if (nothing()) ; }", {"type mismatch, invalid type for loop condition: void"}},
        {"int s = 1 + 2; float t = 1.5 + 1; int u = 1 >= 2.5; string w = \"a\" + 1;", {}},
        {"int s = \"a\" - 1;", {"string `-(string) : parameter 1 expected: string, got: int(1)"}},
    };
    expectMessages(std::begin(cases), std::end(cases));
}

// Covers where statements may stand and how loop variables are typed. A foreach over an array
// checks its variable against the union of the element types, here int(1) | int(2). Over a mapping
// it takes a key and a value variable, separated by a semicolon. An inner block may declare x
// again, unlike a second declaration in the same scope.
TEST(Compiler, StatementsAndControlFlow)
{
    const ProgramCase cases[] = {
        {"void f() { while (1) { break; } for (int i = 0; i < 3; i++) continue; }", {}},
        {"void f() { break; }", {"break/continue may only be used within a loop or a switch/case statement"}},
        {"void f() { switch (1) { default: break; default: break; } }",
         {"only one default clause is allowed in switch/case statement"}},
        {"void f() { switch (1) { default: break; case 2: break; } }",
         {"'case' statement cannot appear after the 'default' statement"}},
        {"void f() { foreach (({ 1, 2 }), string s) ; }", {"type mismatch, expected: string, got: int(1) | int(2)"}},
        {"void f() { foreach (([ \"a\": 1 ]); string k; int v) ; }", {}},
        {"void f() { int x = 1; { int x = 2; } }", {}},
    };
    expectMessages(std::begin(cases), std::end(cases));
}

// Members may be used before they are declared, as g in the first row and n in the nested class D
// show, so bodies can only be checked once the members of the enclosing classes are known.
TEST(Compiler, ClassesInheritanceAndNames)
{
    // The text for a private member depends on how it is named: A::p finds the class and reports
    // an invalid member, while a bare p reports an undefined variable. A protected member is
    // reachable through ::p. An inherited method must keep its type, but create is exempt, so B
    // may take a string where A takes an int.
    const ProgramCase cases[] = {
        {"class A { int f() { return g(); } int g() { return 1; } }", {}},
        {"class A { void f(int x) { } } class B { inherit A; void f(string s) { } }",
         {"type mismatch, expected: function(int: void), got: A::function(string: void)"}},
        {"class A { void create(int x) { } } class B { inherit A; void create(string s) { } }", {}},
        {"class A { private int p; } class B { inherit A; int g() { return A::p; } }", {"invalid class member, A::p"}},
        {"class A { private int p; } class B { inherit A; int g() { return p; } }", {"undefined variable, p"}},
        {"class A { protected int p; } class B { inherit A; int g() { return ::p; } }", {}},
        {"class B { int g() { return Z::p; } }", {"context not found, Z"}},
        {"int x; class B { inherit x; }", {"Cannot inherit from x, illegal class pointer"}},
        {"class P { } void f() { P p = P(1); }", {"cannot create instance of P, no create method available"}},
        {"class P { void create(int a) { } } void f() { P p = P(\"s\"); }",
         {"void create(int) : parameter 1 expected: int, got: string"}},
        {"class C { constant k = 1; } void f() { C c = C(); c->k = 2; }", {"cannot assign, C.k is readonly"}},
        {"class C { int v; } void f() { C c = C(); c->v = \"s\"; }", {"type mismatch, expected: int, got: string"}},
        {"class C { class D { int m() { return n; } } int n; }", {}},
        {"int x; x = 1;", {"invalid member declaration"}},
    };
    expectMessages(std::begin(cases), std::end(cases));
}

// The form of the import decides what is looked up. A bare name is a module, a quoted .zcom name a
// registry, and a quoted name starting with "reflection:" a reflection object; each has its own
// message when it is missing.
TEST(Compiler, ImportsAndModules)
{
    // An imported function can be called bare or through its module, as twice(2) and
    // mathx.twice(3) show. Casting a string literal to program is checked while compiling, so
    // "absent" is reported without running anything.
    const ProgramCase cases[] = {
        {"import mathx; int y = twice(2); float p = mathx.pi; int z = mathx.twice(3);", {}},
        {"import mathx; string s = mathx.twice(2);", {"type mismatch, expected: string, got: int"}},
        {"import nosuch;", {"module not found, nosuch"}},
        {"import \"gone.zcom\";", {"registry not found, gone.zcom"}},
        {"import \"reflection:Missing\";", {"Could not find Reflection object 'Missing'"}},
        {"int y = nosuch.f();", {"undefined variable, nosuch.f"}},
        {"program p = (program) \"mathx\"; program q = (program) \"absent\";", {"cannot read program 'absent'"}},
    };
    expectMessages(std::begin(cases), std::end(cases));
}

// Pins the type text inferred for each kind of expression. The literal 1 keeps the narrow type
// int(1) but 0 is typed null, and arithmetic on count widens to int. Mixed elements form a union,
// so ({ 1, "a" }) becomes array(int(1) | string).
TEST(Compiler, ExpressionTypesTable)
{
    CompilerFixture f;
    // The expressions below refer to count and Pt, so this program has to compile first and the
    // fixture must not be reset before they are evaluated. The assertion stops the test here, as
    // every later failure would only follow from this one.
    ASSERT_EQ(f.program("int count = 3; class Pt { float x; }").result, 0);
    struct Case {
        const char* expression;
        const char* type;
    };
    const Case cases[] = {
        {"1", "int(1)"},
        {"0", "null"},
        {"1.5", "float"},
        {"\"a\"", "string"},
        {"({ 1, \"a\" })", "array(int(1) | string)"},
        {"([ \"a\": 1.5 ])", "mapping(string, float)"},
        {"(< 1 >)", "multiset(int(1))"},
        {"count", "int"},
        {"count + 1", "int"},
        {"1.5 * 2", "float"},
        {"count >= 2.5", "int"},
        {"count == \"x\"", "int"},
        {"typeof(count)", "string"},
        {"1 ? 1 : \"a\"", "int(1) | string"},
        {"cvt(\"a\")", "string"},
        {"max(1.0, 2.0)", "float"},
        {"predef::max(1, 2)", "int"},
        {"write", "function(string: void)"},
        {"(string) count", "string"},
        {"Pt()", "Pt"},
        {"Pt()->x", "float"},
        {"__FILE__", "string"},
        {"null", "null"},
        {"count = 4", "int"},
    };
    for (const Case& c : cases) {
        auto compiled = f.evaluate(c.expression);
        // The streamed text is evaluated only when the check fails. An evaluation could fail
        // without a report, so the list is tested for emptiness before its first element is read.
        EXPECT_EQ(compiled.result, 0) << c.expression << ": "
                                      << (compiled.messages.empty() ? "" : compiled.messages[0]);
        EXPECT_EQ(f.text(compiled.type), c.type) << c.expression;
    }
}

// Expressions that must fail with one message, followed by trees handed to the compiler in places
// where they do not belong.
TEST(Compiler, ExpressionErrorsAndDispatch)
{
    CompilerFixture f;
    ASSERT_EQ(f.program("int count;").result, 0);
    struct Case {
        const char* expression;
        // Passed on to evaluate. The row for 'this' sets it to false to get an evaluation without
        // a surrounding context.
        bool withProgram;
        const char* message;
    };
    const Case cases[] = {
        {"this", false, "no surrounding context for 'this'"},
        {"unknown_name", true, "undefined variable, unknown_name"},
        {"write(1)", true, "void write(string) : parameter 1 expected: string, got: int(1)"},
        {"\"s\"()", true, "invalid invocation, attempting to call a non-function value"},
        {"count->x", true, "invalid member, int.x"},
    };
    for (const Case& c : cases) {
        auto compiled = f.evaluate(c.expression, c.withProgram);
        // The braces build a list of one element, so a second report would fail the row as well.
        EXPECT_EQ(compiled.messages, Messages{c.message}) << c.expression;
        EXPECT_TRUE(ZUtils::failed(compiled.result)) << c.expression;
    }
    // Statement-only trees in expression context, and trees valid only inside others.
    auto whileTree = ScriptTest::parse("while (1) ;");
    // The default clause stands before the case here. The source is only parsed, not compiled as a
    // switch, so the order is not reported; the two clause trees are picked out and evaluated on
    // their own.
    auto defaultTree = ScriptTest::parse("switch (1) { default: ; case 1: ; }");
    auto listener = ZUtils::make<ScriptTest::RecordingListener>();
    TypeDesc type;
    EXPECT_EQ(f.compiler.evaluate(whileTree.root.get(), nullptr, listener.get(), type), 0);
    EXPECT_EQ(f.compiler.compileStatement(false, whileTree.root.get(), type), ZUtils::kFailure);
    EXPECT_EQ(f.compiler.evaluate(findTree(defaultTree.root.get(), Default), nullptr, listener.get(), type),
              ZUtils::kFailure);
    // The qualification is needed: the local struct Case hides the tree kind of the same name that
    // the using directive brings in.
    EXPECT_EQ(f.compiler.evaluate(findTree(defaultTree.root.get(), ZScripting::Case), nullptr, listener.get(), type),
              ZUtils::kFailure);
    // A valid tree is parsed and its kind overwritten afterwards, which gives the compiler a tree
    // with a kind it does not recognise.
    auto strange = ScriptTest::parse("1");
    strange.root->setKind(40);
    EXPECT_EQ(f.compiler.evaluate(strange.root.get(), nullptr, listener.get(), type), ZUtils::kFailure);
    EXPECT_EQ(ScriptTest::Report{}.message, "");
    std::vector<std::string> messages;
    for (auto& report : listener->reports) {
        messages.push_back(report.message);
    }
    // One listener collects the reports of the evaluations above, so moving those calls changes
    // the order expected here.
    EXPECT_EQ(messages, (Messages{"the syntax tree can only used as a statement",
                                  "case/default statement can only be used within a switch statement",
                                  "unrecognized syntax tree", "unrecognized syntax tree"}));
}

// Checks what the compiler records on tree nodes, read back through nodeInfo. The node pointers
// point into compiled.root, so compiled has to outlive them.
TEST(Compiler, AnnotationsForTheCodeGenerator)
{
    CompilerFixture f;
    auto compiled = f.program("class Base { int create() { return 1; } int m; }\n"
                              "class Outer { int m; class Inner { int get() { return m; } } }\n"
                              "string pick() { return cvt(\"a\"); }\n"
                              "void outer() { int x = 1; function g = lambda() { return x + x; }; }\n"
                              "class Two { inherit Base; inherit Base : other; int both() { return ::m; } }\n");
    ASSERT_EQ(compiled.result, 0) << compiled.messages[0];
    SyntaxTree* root = compiled.root.get();
    // The chosen overload of cvt(string) is the second.
    SyntaxTree* call = findTree(findTree(root, FunctionNode, "pick"), Operator, "()");
    ASSERT_TRUE(call && f.compiler.nodeInfo(call));
    // Overloads are numbered from 0, so 1 is the second signature.
    EXPECT_EQ(f.compiler.nodeInfo(call)->overload, 1u);
    // A member of the enclosing class seen from a nested class's method.
    SyntaxTree* inner = findTree(root, ClassNode, "Inner");
    // The search starts at Inner and not at the root, because Base and Outer also contain an m.
    NodeInfo* m = f.compiler.nodeInfo(findTree(inner, Name, "m"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name.classContext->name, "Outer");
    // Counts the class levels between the use and the owner: get belongs to Inner, and Outer is
    // one level out.
    EXPECT_EQ(m->name.depth, 1);
    // The lambda captures x once however often it uses it.
    SyntaxTree* lambda = findTree(findTree(root, FunctionNode, "outer"), FunctionNode, "");
    ASSERT_TRUE(lambda && f.compiler.nodeInfo(lambda));
    EXPECT_EQ(f.compiler.nodeInfo(lambda)->captured, std::vector<std::string>{"x"});
    // ::m in a class with two inherits takes the last one.
    NodeInfo* both = f.compiler.nodeInfo(findTree(root, Name, "::m"));
    ASSERT_TRUE(both);
    // Inherits are numbered from 0 in the order of their declaration. Two inherits Base twice, so
    // the one renamed to other has index 1.
    EXPECT_EQ(both->name.inheritPath, std::vector<uint32_t>{1});
    EXPECT_EQ(both->name.classContext->name, "Base");
    // Initialiser markers.
    NodeInfo* baseInfo = f.compiler.nodeInfo(findTree(root, ClassNode, "Base"));
    // -1 marks a class without instance initialisers: Base declares int m without a value. K below
    // has an initialised member and a constant, and gets 0 for both markers.
    EXPECT_EQ(baseInfo->classContext->instanceInit, -1);
    auto markers = f.program("class K { constant c = 1; int x = 5; }");
    NodeInfo* k = f.compiler.nodeInfo(findTree(markers.root.get(), ClassNode, "K"));
    EXPECT_EQ(k->classContext->constantsInit, 0);
    EXPECT_EQ(k->classContext->instanceInit, 0);
    // Annotations go with reset; class codes stay.
    const int32_t next = f.compiler.nextClassCode();
    f.compiler.reset();
    // The tree itself still exists, owned by compiled; only the annotation stored for it is gone.
    EXPECT_EQ(f.compiler.nodeInfo(call), nullptr);
    EXPECT_EQ(f.compiler.nextClassCode(), next);
}

// Three imports of mathx, two in one program and one after a reset, must read the module's source
// once. Reports must name the file they come from, which for a module is its name with .zs added.
TEST(Compiler, ModulesCompileOncePerCompilerAndNameTheirSource)
{
    CompilerFixture f;
    f.host.modules["mathx"] = "int twice(int v) { return v * 2; }";
    f.host.modules["broken"] = "int x = ;";
    f.host.modules["wrong"] = "string s = 1;";
    auto first = f.program("import mathx; import mathx; int a = twice(1);");
    EXPECT_EQ(first.result, 0);
    f.compiler.reset();
    auto second = f.program("import mathx; int b = mathx.twice(2);");
    EXPECT_EQ(second.result, 0);
    EXPECT_EQ(f.host.moduleReads["mathx"], 1);

    auto broken = f.program("import broken;");
    EXPECT_TRUE(ZUtils::failed(broken.result));
    // An assertion, because the two lines below index the list.
    ASSERT_EQ(broken.reports.size(), 1u);
    EXPECT_EQ(broken.reports[0].message, "syntax error");
    EXPECT_EQ(broken.reports[0].source, "broken.zs");

    // The module is compiled when its import is reached, so its report comes before the
    // redefinition of z. That one stands on the second line of the main source, and its line
    // number must not be affected by the module.
    auto wrong = f.program("import wrong;\nint z; int z;");
    ASSERT_EQ(wrong.reports.size(), 2u);
    EXPECT_EQ(wrong.reports[0].source, "wrong.zs");
    EXPECT_EQ(wrong.reports[1].source, "main.zs");
    EXPECT_EQ(wrong.reports[1].line, 2);
}

} // namespace

namespace {

// Conversions of a class to other types, declared by its cast member, and their effect on
// assignments and on the choice of an overload.
TEST(Compiler, ClassConversionsAndAmbiguousOverloads)
{
    CompilerFixture f;
    NativeClass num;
    num.name = "Num";
    // The return type of cast lists the types that Num converts to. With int|string, assigning n
    // to an int or a string passes, and assigning it to a float below is refused.
    num.members = {{"cast", "(:int|string)"}};
    f.host.programs["Num"] = &num;
    f.compiler.addNativeClass(&num);
    f.compiler.addPredefMember("Num", "program(Num)");
    // Two signatures separated by a semicolon, each parameter list followed by its return type:
    // (int, Num) and (Num, int), both returning int.
    f.compiler.addPredefMember("amb", "(int,Num:int;Num,int:int)");
    auto converted = f.program("Num n; int i = n; string s = n;");
    // Indexing the list is fine here because the text is evaluated only when the list is not
    // empty.
    EXPECT_TRUE(converted.messages.empty()) << converted.messages[0];
    // The run-time conversion to int is recorded where the value is assigned.
    NodeInfo* info = f.compiler.nodeInfo(findTree(converted.root.get(), Variable, "i"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->conversion.present);
    EXPECT_EQ(info->conversion.text, "int");
    // A reset drops the annotations, so everything read through info has to be checked before it.
    f.compiler.reset();
    auto refused = f.program("Num n; float g = n;");
    EXPECT_EQ(refused.messages, Messages{"type mismatch, expected: float, got: Num"});
    f.compiler.reset();
    // Each overload needs one of the two arguments converted from Num to int. Neither fits better
    // than the other, so the call is refused and not settled by declaration order.
    auto ambiguous = f.program("Num n; int a = amb(n, n);");
    EXPECT_TRUE(ZUtils::failed(ambiguous.result));
    ASSERT_EQ(ambiguous.messages.size(), 1u);
    // rfind with position 0 can only match at the start, so this compares the beginning of the
    // message and leaves the listed signatures open.
    EXPECT_EQ(ambiguous.messages[0].rfind("amb : none of the 2 overloads could convert all the argument types.", 0), 0u)
        << ambiguous.messages[0];
}

} // namespace

namespace {

// Checks the path recorded for a member reached through several inherits, and the matching of
// class names before ::.
TEST(Compiler, InheritPathsRecordEveryInheritWalked)
{
    CompilerFixture f;
    auto compiled = f.program("class Z0 { int z; } class B0 { int x; } class A0 { inherit Z0; inherit B0; }\n"
                              "class C0 { inherit A0; int g() { return A0::B0::x; } }\n"
                              "class Foobar { int y; } class D { inherit Foobar; int h() { return Foo::y; } }");
    ASSERT_EQ(compiled.result, 0) << compiled.messages[0];
    NodeInfo* path = f.compiler.nodeInfo(findTree(compiled.root.get(), Name, "A0::B0::x"));
    ASSERT_TRUE(path);
    // The path starts at the class that owns the member and goes outward. B0 is the second inherit
    // of A0, which gives 1, and A0 is the first inherit of C0, which gives 0. Z0 is there so that
    // the two indexes differ and a reversed path would fail.
    EXPECT_EQ(path->name.inheritPath, (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(path->name.classContext->name, "B0");
    EXPECT_EQ(path->name.path, "x");
    EXPECT_TRUE(path->name.flags & TypeFlags::Local);
    // No class is called Foo in this source. The qualifier matches the inherited Foobar by its
    // leading characters.
    NodeInfo* prefix = f.compiler.nodeInfo(findTree(compiled.root.get(), Name, "Foo::y"));
    ASSERT_TRUE(prefix);
    EXPECT_EQ(prefix->name.classContext->name, "Foobar");
}

} // namespace

namespace {

// Checks that a name which is not known yet makes the host run a matching factory, and that each
// factory runs once.
TEST(Compiler, ComponentClassesNamedLikeAPathAreInstalledOnce)
{
    CompilerFixture f;
    NativeClass widget;
    widget.name = "Acme.Widget";
    widget.members = {{"make", "(:int)"}};
    // The factory is keyed by the name with ::, while the program it adds uses the dotted name
    // that the script writes. The lambdas capture locals by reference, so they may only run while
    // this test's scope is alive.
    f.host.factories["Acme::Widget"] = [&] { f.host.programs["Acme.Widget"] = &widget; };
    f.host.factories["shout"] = [&] { f.compiler.addPredefMember("shout", "(string:int)"); };
    auto dotted = f.program("int a = Acme.Widget.make();");
    EXPECT_EQ(dotted.result, 0) << (dotted.messages.empty() ? "" : dotted.messages[0]);
    auto predef = f.program("int b = shout(\"hey\");");
    EXPECT_EQ(predef.result, 0) << (predef.messages.empty() ? "" : predef.messages[0]);
    // The list is compared in order and in full, so a second installation of either name would
    // fail here.
    EXPECT_EQ(f.host.installed, (std::vector<std::string>{"Acme::Widget", "shout"}));

    auto missing = f.program("int c = Nobody.Knows.this_one();");
    EXPECT_EQ(missing.messages, std::vector<std::string>{"undefined variable, Nobody.Knows.this_one"});
    // Still the two installations from above: looking up the parts of the unknown path must not
    // add an entry.
    EXPECT_EQ(f.host.installed.size(), 2u) << "no class of a missing name was installed";
}

} // namespace
