#pragma once

#include <cstddef>
#include <string>

class SafeFileWriter;

// Where the pieces of a report go. Writers add text; the driver hands each
// item (and the leading and trailing parts) to the file in one write, so a
// report of many small items costs one system call per item rather than one
// per line or cell. The result of that write is the item's result.
class ReportOutput {
public:
    explicit ReportOutput(SafeFileWriter& file) : file(file) {}

    void write(const char* text) { pending += text; }
    void write(const std::string& text) { pending += text; }
    // Adds `text` cut to `bufferSize` - 1 bytes, the room a line or cell has
    // in a work buffer; the cut never splits a character.
    void writeCut(const std::string& text, size_t bufferSize);
    // Writes what was added since the last flush; false when the file did not
    // take all of it.
    bool flush();
    // An empty line to build a piece in before writeCut. It is the same one
    // each time, so the cells of many items do not cost an allocation each.
    std::string& scratchLine() {
        scratch.clear();
        return scratch;
    }

private:
    SafeFileWriter& file;
    std::string pending;
    std::string scratch;
};
