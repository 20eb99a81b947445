/*
 * Throws when a field list or record image disagrees with its declared layout; std::logic_error is
 * not an rtl::Exception, so handlers for that type do not catch it.
 */
#include "rtl/RecordFields.h"

#include <stdexcept>
#include <string>

namespace rtl {

void FieldOffsetFault(std::size_t expected, std::size_t actual) {
    throw std::logic_error("record field at offset " + std::to_string(actual) + ", its list says " +
                           std::to_string(expected));
}

void RecordSizeFault(std::size_t expected, std::size_t actual) {
    throw std::logic_error("record image of " + std::to_string(actual) + " bytes, its size is " +
                           std::to_string(expected));
}

}  // namespace rtl
