// The frame of a call into a member of a ZMath value type: "this", the result, the own
// program, the argument checks and the making of new values from records.
#pragma once

#include <stdint.h>

#include <string>

#include "zscripting/Runtime.h"

namespace ZScripting {

class MathCall {
public:
    explicit MathCall(Frame* frame);

    uint32_t count() const { return mFrame->argumentCount(); }
    Value* argument(uint32_t index) const { return mFrame->arguments()[index]; }
    Frame* frame() const { return mFrame; }
    Value* self() const { return mSelf.get(); }
    Value* result() const { return mResult.get(); }
    Class* program() const { return mProgram.get(); }
    // The record "this" points at; null when the value holds none.
    template <class Record>
    Record* record() const
    {
        return reinterpret_cast<Record*>(mFrame->objectData());
    }
    template <class Record>
    static Record* recordOf(Value* value)
    {
        return reinterpret_cast<Record*>(value->getData());
    }

    // At least `needed` arguments; otherwise "... expects at least N argument(s)." and false.
    bool needs(uint32_t needed) const;
    // Whether argument `index` is a value of exactly `program`.
    bool isOf(uint32_t index, Class* program) const;
    bool isOwn(uint32_t index) const { return isOf(index, mProgram.get()); }
    bool isNamed(uint32_t index, const char* programName) const;
    // isOf, else the wrong-type message and false.
    bool checkClass(uint32_t index, Class* program) const;
    bool checkOwn(uint32_t index) const { return checkClass(index, mProgram.get()); }
    bool checkNamed(uint32_t index, const char* programName) const;
    // The record of argument 0, a value of the program named; null after the count or type
    // message, or when the value holds no record.
    template <class Record>
    const Record* namedArgument(const char* programName) const
    {
        return needs(1) && checkNamed(0, programName) ? recordOf<Record>(argument(0)) : nullptr;
    }
    // The program the binding knows by `name`, or null.
    Class* findProgram(const char* name);

    // The result becomes a value of the own program (or of the one named) holding a copy of
    // `record`. The copy is handed over from a temporary: the runtime shares data words by
    // address, and a part of a live record (a box's first corner, a matrix's first row) has
    // the address of that record.
    template <class Record>
    void answer(const Record& record) const
    {
        setCopy(mResult.get(), mProgram.get(), record);
    }
    template <class Record>
    void answerAs(const char* programName, const Record& record) const
    {
        const Record temporary = record;
        Value::setNamed(mResult.get(), programName, reinterpret_cast<DataWord>(&temporary));
    }
    template <class Record>
    static void setCopy(Value* value, Class* program, const Record& record)
    {
        const Record temporary = record;
        value->set(program, reinterpret_cast<DataWord>(&temporary));
    }
    // The target program of a "cast" member (argument 0, which must be a program); null
    // after the count or type message.
    Class* castTarget() const;
    // "cannot cast <own program> to <target>".
    void refuseCast(Class* target) const;
    // "division by zero" and the like, through the frame.
    void fail(const char* message) const;
    // The own program's full name.
    const char* programName() const;

private:
    Frame* mFrame;
    ZUtils::Ptr<Value> mSelf;
    ZUtils::Ptr<Value> mResult;
    ZUtils::Ptr<Class> mProgram;
    ZUtils::Ptr<Class> mFound;
};

// The members "__WRAP" and "__UNWRAP" of a value type whose record is `Record`.
template <class Record>
void wrapRecord(Frame* frame)
{
    ZUtils::Ptr<Value> self;
    frame->objectContext(self.put());
    if (!self)
        return;
    if (const auto* record = reinterpret_cast<const Record*>(self->getData()))
        self->setData(reinterpret_cast<DataWord>(new Record(*record)));
    else
        self->setNull();
}

template <class Record>
void unwrapRecord(Frame* frame)
{
    delete reinterpret_cast<Record*>(frame->objectData());
}

// The entries a value type's member table starts with: its "__INIT" member `init`, and
// the copying and freeing of its record `Record` when a value is wrapped and unwrapped.
#define Z_RECORD_MEMBERS(Record, init)                                                                                 \
    {"__INIT", nullptr, nullptr, init}, {"__WRAP", nullptr, nullptr, wrapRecord<Record>},                              \
    {                                                                                                                  \
        "__UNWRAP", nullptr, nullptr, unwrapRecord<Record>                                                             \
    }

// Appends `format` filled like printf.
void appendf(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace ZScripting
