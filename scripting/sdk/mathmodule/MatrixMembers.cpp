/*
 * Implements the members of the script matrix type as functions that take a Frame, bound to their
 * names by the table at the end. Most of them go through a MathCall: they fetch the matrix record,
 * check the arguments and then call the matching Matrix4f method. Members such as setRotation or
 * invert change the record in place, whereas the operators answer with a new value. A value may
 * hold no matrix, so the record is tested for null before it is used. Templates over method
 * pointers cover the groups of members that differ only in the method called.
 */
#include "mathmodule/MatrixMembers.h"

#include "mathmodule/MathCall.h"
#include <string>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zutils/Allocator.h"

namespace ZScripting {

namespace {

using ZMath::Matrix4f;
using ZMath::Vec4f;
using Vec3 = ZMath::Vec3<float>;

// These are full program names, as the lookup by name needs them; the signatures in the member
// table use the short forms.
constexpr const char* kVec3f = "ZMath.Vec3f";
constexpr const char* kVec4f = "ZMath.Vec4f";
constexpr const char* kQuat4f = "ZMath.Quat4f";
constexpr const char* kBox3f = "ZMath.Box3f";

// The matrix "this" holds; null for a value without one.
Matrix4f* self(const MathCall& call)
{
    return call.record<Matrix4f>();
}

// Argument `index` as a matrix of the own program, or null after the argument message.
const Matrix4f* matrixArgument(const MathCall& call, uint32_t index)
{
    return call.checkOwn(index) ? MathCall::recordOf<Matrix4f>(call.argument(index)) : nullptr;
}

// Answers with the identity matrix, so a fresh value starts as a transformation that changes
// nothing.
void init(Frame* frame)
{
    MathCall call(frame);
    call.answer(Matrix4f::identity);
}

// Matrices come from the foundation's allocator, as the library's matrix allocates them.
void wrap(Frame* frame)
{
    ZUtils::Ptr<Value> value;
    frame->objectContext(value.put());
    if (!value)
        return;
    // Before this step the value refers to a record held elsewhere. Replacing the data word with a
    // newly allocated copy gives the value a matrix of its own, which unwrap later deletes. A
    // value without a record becomes null.
    if (const auto* matrix = reinterpret_cast<const Matrix4f*>(value->getData()))
        value->setData(reinterpret_cast<DataWord>(new (ZUtils::CAllocator::theAllocator()) Matrix4f(*matrix)));
    else
        value->setNull();
}

// Counterpart of wrap: it frees the copy made there. Deleting a null pointer does nothing, so a
// value without a record needs no test.
void unwrap(Frame* frame)
{
    delete reinterpret_cast<Matrix4f*>(frame->objectData());
}

// Takes either one matrix to copy or four row vectors; with another argument count the matrix
// keeps its contents.
void create(Frame* frame)
{
    MathCall call(frame);
    Matrix4f* matrix = self(call);
    if (!matrix)
        return;
    if (call.count() == 1) {
        if (const Matrix4f* other = matrixArgument(call, 0))
            *matrix = *other;
    } else if (call.count() == 4) {
        // Each row is stored as soon as its argument has passed the check. If argument 2 has the
        // wrong type, rows 0 and 1 are already replaced while rows 2 and 3 keep their old values.
        for (uint32_t i = 0; i < 4; ++i) {
            if (!call.checkNamed(i, kVec4f))
                return;
            if (const auto* row = MathCall::recordOf<Vec4f>(call.argument(i)))
                (*matrix)[i] = *row;
        }
    }
}

void sprintfMember(Frame* frame)
{
    MathCall call(frame);
    std::string text = call.programName();
    text += "(";
    if (const Matrix4f* matrix = self(call)) {
        // Writes the 16 numbers row by row. The sum of row and column is 0 only for the first
        // number, so that one gets no comma and the other 15 do. Without a matrix the text is the
        // type name and empty parentheses.
        for (unsigned row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column)
                appendf(text, "%s%g", row + column == 0 ? "" : ", ", static_cast<double>((*matrix)[row][column]));
        }
    }
    text += ")";
    call.result()->setString(text.c_str());
}

void equal(Frame* frame)
{
    MathCall call(frame);
    const Matrix4f* matrix = self(call);
    if (!call.needs(1))
        return;
    // The result is written only when both matrices exist; otherwise it is left as the frame
    // supplied it.
    if (const Matrix4f* other = matrixArgument(call, 0); other && matrix)
        call.result()->setInt(*matrix == *other);
}

// Serves both index operators: one argument reads a row, and a second one is the row to store.
void index(Frame* frame)
{
    MathCall call(frame);
    if (!call.needs(1))
        return;
    const int32_t i = call.argument(0)->toInt();
    // The cast lets one comparison catch both ends of the range: -1 becomes 4294967295, which is
    // greater than 3. The message prints the signed number the script passed.
    if (static_cast<uint32_t>(i) > 3) {
        Frame::errorf(frame, "Index %d is out of %s index range 0..%d", i, call.programName(), 3);
        return;
    }
    Matrix4f* matrix = self(call);
    if (!matrix)
        return;
    if (call.count() == 1) {
        // The row goes out as a copy, so a script that changes the vector it got doesn't change
        // the matrix. Storing a row takes the two-argument form.
        call.answerAs(kVec4f, (*matrix)[static_cast<unsigned>(i)]);
    } else if (call.checkNamed(1, kVec4f)) {
        if (const auto* row = MathCall::recordOf<Vec4f>(call.argument(1)))
            (*matrix)[static_cast<unsigned>(i)] = *row;
    }
}

// Row is a method that returns a reference to a vector, and answerAs copies that vector into a new
// Vec3f value. Without a matrix the result isn't written.
template <const Vec3& (Matrix4f::*Row)() const>
void rowVector(Frame* frame)
{
    MathCall call(frame);
    if (const Matrix4f* matrix = self(call))
        call.answerAs(kVec3f, (matrix->*Row)());
}

// For the methods that need no argument and work on the matrix itself, such as setIdentity;
// nothing is written to the result.
template <void (Matrix4f::*Change)()>
void change(Frame* frame)
{
    MathCall call(frame);
    if (Matrix4f* matrix = self(call))
        (matrix->*Change)();
}

void setRotation(Frame* frame)
{
    MathCall call(frame);
    Matrix4f* matrix = self(call);
    if (!call.needs(1))
        return;
    // One argument means a quaternion; two or more mean a direction and an up vector, of which the
    // first two are used. The type checks stand before the null test of the matrix, so a wrong
    // argument is reported even when there is no matrix to change.
    if (call.count() == 1) {
        if (!call.checkNamed(0, kQuat4f) || !matrix)
            return;
        if (const auto* rotation = MathCall::recordOf<ZMath::Quat4f>(call.argument(0)))
            matrix->setRotation(*rotation);
        return;
    }
    if (!call.checkNamed(0, kVec3f) || !call.checkNamed(1, kVec3f) || !matrix)
        return;
    const auto* direction = MathCall::recordOf<Vec3>(call.argument(0));
    const auto* up = MathCall::recordOf<Vec3>(call.argument(1));
    if (direction && up)
        matrix->setRotation(*direction, *up);
}

void setPosition(Frame* frame)
{
    MathCall call(frame);
    Matrix4f* matrix = self(call);
    if (!call.needs(1) || !call.checkNamed(0, kVec3f) || !matrix)
        return;
    if (const auto* position = MathCall::recordOf<Vec3>(call.argument(0)))
        matrix->setPosition(*position);
}

void setScale(Frame* frame)
{
    MathCall call(frame);
    Matrix4f* matrix = self(call);
    if (!call.needs(1) || !matrix)
        return;
    // isNamed fails without a message, so a number can take the other branch. There the argument
    // is converted with toFloat, which covers both the int and the float of the signature.
    if (call.isNamed(0, kVec3f)) {
        if (const auto* scale = MathCall::recordOf<Vec3>(call.argument(0)))
            matrix->applyScale(*scale);
    } else {
        matrix->applyScale(call.argument(0)->toFloat());
    }
}

// Stores the combination of the two arguments in this matrix, whose former contents are not an
// operand. The operators further down differ from this: they take this matrix as the left operand
// and answer with a new one.
template <void (Matrix4f::*Combine)(const Matrix4f&, const Matrix4f&)>
void combine(Frame* frame)
{
    MathCall call(frame);
    Matrix4f* matrix = self(call);
    if (!call.needs(2))
        return;
    const Matrix4f* a = matrixArgument(call, 0);
    // The second argument is checked only after the first has passed, so a call with two wrong
    // types raises a single message.
    const Matrix4f* b = a ? matrixArgument(call, 1) : nullptr;
    if (a && b && matrix)
        (matrix->*Combine)(*a, *b);
}

// Shared by the inversions and the transposition, which fill this matrix from the one given. A
// script inverts a matrix in place by passing it to itself; without the copy below, the method
// would then overwrite entries it still has to read.
template <void (Matrix4f::*From)(const Matrix4f&)>
void fromOne(Frame* frame)
{
    MathCall call(frame);
    Matrix4f* matrix = self(call);
    if (!call.needs(1))
        return;
    if (const Matrix4f* other = matrixArgument(call, 0); other && matrix) {
        const Matrix4f source = *other; // the argument may be this matrix itself
        (matrix->*From)(source);
    }
}

void times(Frame* frame)
{
    MathCall call(frame);
    const Matrix4f* matrix = self(call);
    if (!call.needs(1))
        return;
    if (const Matrix4f* other = matrixArgument(call, 0); other && matrix) {
        // The product is built in a local matrix, so neither operand changes, even when a script
        // multiplies a matrix by itself.
        Matrix4f product;
        product.product(*matrix, *other);
        call.answer(product);
    }
}

// Covers the unary and the binary form of both operators, told apart by the argument count.
template <bool Add>
void sum(Frame* frame)
{
    MathCall call(frame);
    const Matrix4f* matrix = self(call);
    if (!matrix)
        return;
    Matrix4f answer;
    if (call.count() == 0) {
        if (Add) {
            Value::assign(call.result(), call.self());
            return;
        }
        // The unary minus is computed as zero minus this matrix, with the zero matrix built from
        // four zero rows: an entry of 2.5 becomes 0 - 2.5 = -2.5.
        answer.subtract(Matrix4f(Vec4f(0.0f), Vec4f(0.0f), Vec4f(0.0f), Vec4f(0.0f)), *matrix);
    } else if (const Matrix4f* other = matrixArgument(call, 0)) {
        if (Add)
            answer.add(*matrix, *other);
        else
            answer.subtract(*matrix, *other);
    } else {
        // The argument check has already raised its message, so the function must leave before the
        // answer below is given.
        return;
    }
    call.answer(answer);
}

void set(Frame* frame)
{
    MathCall call(frame);
    Matrix4f* matrix = self(call);
    // The checks run from left to right and stop at the first failure, so at most one message is
    // raised. The order of the arguments is rotation, scale, position.
    if (!call.needs(3) || !call.checkNamed(0, kQuat4f) || !call.checkNamed(1, kVec4f) || !call.checkNamed(2, kVec4f) ||
        !matrix)
        return;
    const auto* rotation = MathCall::recordOf<ZMath::Quat4f>(call.argument(0));
    const auto* scale = MathCall::recordOf<Vec4f>(call.argument(1));
    const auto* position = MathCall::recordOf<Vec4f>(call.argument(2));
    if (rotation && scale && position)
        matrix->set(*rotation, *scale, *position);
}

// The box around the first box's corners transformed by this matrix, into the second box.
void transformBox(Frame* frame)
{
    MathCall call(frame);
    const Matrix4f* matrix = self(call);
    if (!call.needs(2) || !call.checkNamed(0, kBox3f) || !call.checkNamed(1, kBox3f) || !matrix)
        return;
    const auto* in = MathCall::recordOf<ZMath::Box3f>(call.argument(0));
    // The second argument is an output: its record is changed through this pointer, and the call's
    // own result isn't written.
    auto* out = MathCall::recordOf<ZMath::Box3f>(call.argument(1));
    if (in && out) {
        const ZMath::Box3f source = *in; // both arguments may hold one box
        matrix->transform(source, *out);
    }
}

void visible(Frame* frame)
{
    MathCall call(frame);
    const Matrix4f* matrix = self(call);
    if (!call.needs(2) || !call.checkNamed(0, kBox3f) || !call.checkNamed(1, "ZMath.Box2f") || !matrix)
        return;
    const auto* box = MathCall::recordOf<ZMath::Box3f>(call.argument(0));
    const auto* rectangle = MathCall::recordOf<ZMath::Box2<float>>(call.argument(1));
    // The answer reaches the script as an int. It is written only when both boxes and the matrix
    // are there.
    if (box && rectangle)
        call.result()->setInt(matrix->visible(*box, *rectangle));
}

// The four rows as a new array of Vec4f values.
void rows(Frame* frame)
{
    MathCall call(frame);
    const Matrix4f* matrix = self(call);
    // The call object holds the row type while the loop uses it, so no second findProgram may run
    // on it before the loop ends.
    Class* rowType = call.findProgram(kVec4f);
    if (!matrix || !rowType)
        return;
    ZUtils::Ptr<Array> array;
    // Turns the result into an array value first and then asks for its Array interface, through
    // which the rows are appended. If that fails, the function returns without adding rows.
    if (ZUtils::failed(array.query(reinterpret_cast<ZUtils::Unknown*>(Value::initAs(call.result(), 'a')))))
        return;
    for (unsigned row = 0; row < 4; ++row) {
        ZUtils::Ptr<Value> item;
        // setCopy passes each row through a temporary. This matters for row 0, which lies at the
        // address of the matrix itself and could otherwise be taken for the whole record.
        if (ZUtils::succeeded(array->append(item.put())) && item)
            MathCall::setCopy(item.get(), rowType, (*matrix)[row]);
    }
}

void identity(Frame* frame)
{
    // Doesn't look at "this", since the constant is the same for each value.
    MathCall(frame).answer(Matrix4f::identity);
}

} // namespace

// The first three entries are written out instead of using Z_RECORD_MEMBERS, because wrap
// allocates its copy in its own way. Both index operators name the same function, and the empty
// entry closes the table, so new members belong above it.
const MemberDefinition kMatrixMembers[] = {
    {"__INIT", nullptr, nullptr, init},
    {"__WRAP", nullptr, nullptr, wrap},
    {"__UNWRAP", nullptr, nullptr, unwrap},
    {"create", nullptr, "(:void;Vec4f,Vec4f,Vec4f,Vec4f:void;%t:void)", create},
    {"_sprintf", nullptr, "(:string)", sprintfMember},
    {"`==", "equality", "(%t:int)", equal},
    {"`[]", "index", "(int:Vec4f)", index},
    {"`[]=", "index assign", "(int, Vec4f:Vec4f)", index},
    {"up", nullptr, "(:Vec3f)", rowVector<&Matrix4f::up>},
    {"direction", nullptr, "(:Vec3f)", rowVector<&Matrix4f::direction>},
    {"position", nullptr, "(:Vec3f)", rowVector<&Matrix4f::position>},
    {"side", nullptr, "(:Vec3f)", rowVector<&Matrix4f::side>},
    {"clearW", nullptr, "(:void)", change<&Matrix4f::clearW>},
    {"setIdentity", nullptr, "(:void)", change<&Matrix4f::setIdentity>},
    {"clearPosition", nullptr, "(:void)", change<&Matrix4f::clearPosition>},
    {"clearRotation", nullptr, "(:void)", change<&Matrix4f::clearRotation>},
    {"setRotation", nullptr, "(Quat4f:void;Vec3f, Vec3f:void)", setRotation},
    {"setPosition", nullptr, "(Vec3f:void)", setPosition},
    {"setScale", nullptr, "(int|float|Vec3f:void)", setScale},
    {"set", nullptr, "(Quat4f, Vec4f, Vec4f:void)", set},
    {"product", nullptr, "(%t,%t:void)", combine<&Matrix4f::product>},
    {"add", nullptr, "(%t,%t:void)", combine<&Matrix4f::add>},
    {"subtract", nullptr, "(%t,%t:void)", combine<&Matrix4f::subtract>},
    {"invert", nullptr, "(%t:void)", fromOne<&Matrix4f::invert>},
    {"invertOrthonormal", nullptr, "(%t:void)", fromOne<&Matrix4f::invertOrthonormal>},
    {"invertAffine", nullptr, "(%t:void)", fromOne<&Matrix4f::invertAffine>},
    {"invertGeneral", nullptr, "(%t:void)", fromOne<&Matrix4f::invertGeneral>},
    {"transpose", nullptr, "(%t:void)", fromOne<&Matrix4f::transpose>},
    {"transform", nullptr, "(Box3f,Box3f:void)", transformBox},
    {"visible", nullptr, "(Box3f,Box2f:int)", visible},
    {"`*", nullptr, "(%t:%t)", times},
    {"`+", nullptr, "(:%t;%t:%t)", sum<true>},
    {"`-", nullptr, "(:%t;%t:%t)", sum<false>},
    {"identity", nullptr, "constant %t", identity},
    {"m", nullptr, "array(Vec4f)", rows},
    {},
};

} // namespace ZScripting
