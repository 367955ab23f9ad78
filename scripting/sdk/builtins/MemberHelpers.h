// The helpers the built-in members share: reading and writing a member of any value
// by name, the words for a member a value lacks, copying a string list into an array
// and indenting nested printouts. (The equality protocols and argument checks are
// statics of Object and Frame.)
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zscripting/Runtime.h"

namespace ZScripting {

// The body of the generic "->" and "[]": reads member argument 1 of argument 0 (in
// predef with one argument: member argument 0 of "this").
ZUtils::Result indexValue(Frame* frame, uint32_t count, Value** arguments, Value* result);
// The body of the generic "->=" and "[]=".
ZUtils::Result indexAssignValue(Frame* frame, uint32_t count, Value** arguments, Value* result);
// Writes member `name` of `object` past its "->=" member; on success the result
// becomes the value, otherwise the unknown-index or refused-write message is raised.
ZUtils::Result assignNamedMember(Frame* frame, Value* object, const char* name, Value* value, Value* result);
// Appends the words for member `name` that `value` lacks.
void describeMissingMember(Value* value, std::string& text, Frame* frame, const char* name, bool isCall);
// Raises those words; answers 0.
int32_t reportMissingMember(Frame* frame, Value* value, const char* name, bool isCall);
// After a failed member read: describes the miss of a null, int, float or string into
// `text` and makes the result null.
void markMissingMember(Frame* frame, Value* value, const char* name, std::string& text, Value* result, bool isCall);
// The member names `program` lists (for `object` when given).
std::vector<std::string> memberNames(Class* program, Value* object = nullptr);
// Appends a mapping of "key" (the name) and "value" to the array, as "_items" lists them.
void appendItem(Array* array, const std::string& name, Value* value);
// Appends every string of the collector to the array.
void appendStrings(ZUtils::StringCollector* strings, Array* array);
// Inserts `count` blanks behind every newline.
void indentLines(std::string& text, size_t count);
// Whether a "_sprintf" call asked for the verbose form (argument 1 a mapping with a
// true "verbose" entry).
bool verbosePrinting(Frame* frame);
// A value's printed text (its type object's describe with the given options).
std::string printedText(Value* value, uint32_t count = 0, Value** arguments = nullptr);

// The printed form of a container of `count` elements: the opening text, the elements'
// texts separated by commas, and the closing text. The verbose form puts each element
// on a line of its own, indented, after a comment that counts them.
class PrintedElements {
public:
    PrintedElements(bool verbose, uint32_t count, const char* open) : mVerbose(verbose), mCount(count), mText(open) {}

    // Adds the text of the element at `index`.
    void add(uint32_t index, const std::string& element);
    // The whole text, ended by `closing`.
    std::string close(const char* closing);

private:
    bool mVerbose;
    uint32_t mCount;
    std::string mText;
};

} // namespace ZScripting
