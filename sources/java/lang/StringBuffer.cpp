#include "java/lang/StringBuffer.h"

#include <algorithm>

#include "java/lang/Boolean.h"
#include "java/lang/Integer.h"

namespace java::lang {

namespace memory = com::halvora::memory;

StringBuffer::StringBuffer(int capacity) {
    _units.reserve(std::max(capacity, 0));
}

StringBuffer& StringBuffer::append(const Reference<StringBuffer>& text) {
    return text ? append(text->view()) : *this;
}

StringBuffer& StringBuffer::append(std::u16string_view text) {
    _units += text;
    return *this;
}

StringBuffer& StringBuffer::append(char16_t unit) {
    _units += unit;
    return *this;
}

StringBuffer& StringBuffer::append(int value) {
    return append(Integer::toString(value));
}

StringBuffer& StringBuffer::append(bool value) {
    return append(Boolean::toString(value));
}

StringBuffer& StringBuffer::replace(int begin, int end, std::u16string_view text) {
    if (!memory::isRangeInside(begin, end - begin, length()))
        memory::stopOnBadRange(begin, end - begin, length());
    _units.replace(begin, end - begin, text);
    return *this;
}

void StringBuffer::setLength(int length) {
    _units.resize(std::max(length, 0));
}

char16_t StringBuffer::charAt(int index) const {
    if (index < 0 || index >= length()) memory::stopOnBadIndex(index, length());
    return _units[index];
}

Reference<String> StringBuffer::toString() const {
    return makeReference<String>(_units);
}

}  // namespace java::lang
