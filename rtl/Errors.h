#pragma once
// Run-time errors the game relies on: range checks and I/O failures.
#include <stdexcept>
#include <string>

namespace rtl {

// Base of every error the run-time raises; what() is the text the player sees.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside its declared bounds.
class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") {}
};

// I/O error codes of the run-time, with their texts.
enum class IoCode : int {
    FileNotFound = 2,        // "File not found"
    PathNotFound = 3,        // "Path not found"
    AccessDenied = 5,        // "File access denied"
    FileNotOpen = 103,       // "File not open"
    ReadBeyondEnd = 100,     // "Read beyond end of file"
    DiskFull = 101,          // "Disk full"
    InvalidNumeric = 106,    // "Invalid numeric input"
};

const char* IoText(IoCode code);

class EInOutError : public Exception {
public:
    explicit EInOutError(IoCode c) : Exception(IoText(c)), code(c) {}
    EInOutError(IoCode c, const std::string& text) : Exception(text), code(c) {}
    IoCode code;
};

// A text that does not convert to a number ("'%s' is not a valid integer value").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A picture file that exists but cannot be decoded ("Bitmap image is not valid", "JPEG error #n").
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

}  // namespace rtl
