#pragma once
// Text files as the game reads them: streams of whitespace-separated integers across
// line ends, 0 for a number read at end of file, "Invalid numeric input" for text where
// a number is due, Bytes modulo 256, skip the rest of a line, fixed-width string reads.
#include <cstdint>
#include <string>
#include <vector>

namespace rtl {

class TextFile {
public:
    TextFile() = default;
    // Opens for reading; the path goes through the game-folder resolver.
    // Missing file: EInOutError "File not found".
    explicit TextFile(const std::string& path) { Open(path); }
    void Open(const std::string& path);
    // From text already in memory (tests, compiled-in data).
    void OpenText(std::string text);
    void Close();
    bool IsOpen() const { return open_; }

    // Read(Integer): skips blanks and line ends; at end of file gives 0.
    std::int32_t ReadInt();
    // Read(Byte): the integer kept modulo 256.
    std::uint8_t ReadByte();
    // Read(Word): the integer kept modulo 65536.
    std::uint16_t ReadWord();
    // ReadLn: skips the rest of the current line.
    void ReadLn();
    // Read(string[width]): up to width characters, stopping before the line end.
    std::string ReadString(std::size_t width);
    // ReadLn(string): the rest of the current line, then moves past it.
    std::string ReadLine();
    bool Eof() const;   // nothing but the end is left (as Eof of a text file)
    bool SeekEof();     // only blanks and line ends are left
    bool Eoln() const;  // at a line end or at the end

private:
    void SkipBlanks();
    std::string text_;
    std::size_t pos_ = 0;
    bool open_ = false;
};

// Writes a text file (the whole file at once when closed); the path goes through the resolver.
class TextWriter {
public:
    explicit TextWriter(const std::string& path);
    void Write(const std::string& s) { buf_ += s; }
    void WriteLn(const std::string& s = {}) { buf_ += s; buf_ += "\r\n"; }
    void Close();  // "Disk full" or "File access denied" on failure
    ~TextWriter();  // without Close nothing is written and the old file stays

private:
    std::string path_;
    std::string buf_;
    bool closed_ = false;
};

}  // namespace rtl
