/*
 * Supplies the message an EInOutError carries when its thrower passes only a code.
 */
#include "rtl/Errors.h"

namespace rtl {

const char* IoText(IoCode code) {
    switch (code) {
        case IoCode::FileNotFound: return "File not found";
        case IoCode::PathNotFound: return "Path not found";
        case IoCode::AccessDenied: return "File access denied";
        case IoCode::FileNotOpen: return "File not open";
        case IoCode::ReadBeyondEnd: return "Read beyond end of file";
        case IoCode::DiskFull: return "Disk full";
        case IoCode::InvalidNumeric: return "Invalid numeric input";
    }
    // Reached only by a value cast to IoCode that matches no enumerator.
    return "I/O error";
}

}  // namespace rtl
