/*
 * Reads numbers and strings from a text held whole in memory, and writes a gathered text to disk
 * in one go. Open loads the file and passes it to OpenText; from then on the reads share pos_ and
 * move it forward, while reads and end tests on a closed reader throw FileNotOpen. TextWriter
 * touches the disk only in Close.
 */
#include "rtl/TextFile.h"

#include "rtl/Errors.h"
#include "rtl/RecordFile.h"

namespace rtl {

namespace {
// Blanks between numbers: spaces, tabs, line ends and other control characters.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

void TextFile::Open(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    OpenText(std::string(bytes.begin(), bytes.end()));
}

void TextFile::OpenText(std::string text) {
    text_ = std::move(text);
    pos_ = 0;
    open_ = true;
}

void TextFile::Close() {
    text_.clear();
    pos_ = 0;
    open_ = false;
}

void TextFile::SkipBlanks() {
    if (!open_) throw EInOutError(IoCode::FileNotOpen);
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

std::int32_t TextFile::ReadInt() {
    SkipBlanks();
    if (pos_ >= text_.size()) return 0;
    // The token runs to the next blank and must be one whole number.
    std::size_t start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
    // pos_ already stands past the token, so a bad number is used up even though the call throws.
    std::size_t i = start;
    bool negative = false;
    if (text_[i] == '+' || text_[i] == '-') negative = text_[i++] == '-';
    // A sign with no digit after it is no number.
    if (i == pos_) throw EInOutError(IoCode::InvalidNumeric);
    // The negative side reaches one further: -2147483648 passes, 2147483648 throws.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < pos_; ++i) {
        char c = text_[i];
        if (c < '0' || c > '9') throw EInOutError(IoCode::InvalidNumeric);
        value = value * 10 + (c - '0');
        // Testing after each digit keeps value far below the 64-bit limit, however long the token
        // is.
        if (value > limit) throw EInOutError(IoCode::InvalidNumeric);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// 300 gives 44 and -1 gives 255.
std::uint8_t TextFile::ReadByte() { return static_cast<std::uint8_t>(ReadInt()); }

std::uint16_t TextFile::ReadWord() { return static_cast<std::uint16_t>(ReadInt()); }

void TextFile::ReadLn() {
    if (!open_) throw EInOutError(IoCode::FileNotOpen);
    while (pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return;
    // CR LF counts as one line end; a CR or an LF alone also ends a line.
    if (text_[pos_++] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

std::string TextFile::ReadString(std::size_t width) {
    if (!open_) throw EInOutError(IoCode::FileNotOpen);
    std::size_t start = pos_;
    while (pos_ < text_.size() && pos_ - start < width && !IsLineEnd(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
}

std::string TextFile::ReadLine() {
    // No line is longer than the whole text, so this width never cuts one.
    std::string line = ReadString(text_.size());
    ReadLn();
    return line;
}

bool TextFile::Eof() const {
    if (!open_) throw EInOutError(IoCode::FileNotOpen);
    return pos_ >= text_.size();
}

bool TextFile::SeekEof() {
    // Unlike Eof this moves pos_, so the next read starts after the blanks.
    SkipBlanks();
    return pos_ >= text_.size();
}

bool TextFile::Eoln() const {
    if (!open_) throw EInOutError(IoCode::FileNotOpen);
    return pos_ >= text_.size() || IsLineEnd(text_[pos_]);
}

// ---- writer ----

TextWriter::TextWriter(const std::string& path) : path_(path) {}

void TextWriter::Close() {
    if (closed_) return;
    // Set before the write, so a later call does nothing even if this write throws.
    closed_ = true;
    WriteWholeFile(path_, std::vector<std::uint8_t>(buf_.begin(), buf_.end()));
}

// A writer dropped without Close (an error part way) writes nothing, so the old file stays.
TextWriter::~TextWriter() = default;

}  // namespace rtl
