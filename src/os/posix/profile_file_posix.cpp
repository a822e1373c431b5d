#include "os/profile_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The same rules as the Windows services for everything the program relies
// on, with one difference on writing: lines the write does not concern are
// kept byte for byte instead of being rewritten.

namespace {

const size_t kNone = static_cast<size_t>(-1);

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

char foldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(const std::string& text, size_t begin, size_t end, const std::string& name) {
    if (end - begin != name.size()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (foldCase(text[begin + i]) != foldCase(name[i])) {
            return false;
        }
    }
    return true;
}

// Names given by the caller match with surrounding blanks ignored.
std::string trimmedName(const char* name) {
    std::string text(name);
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

enum class LineKind { Other, Section, Key };

// One line of the file as offsets into its text. `end` excludes the line
// break; `next` is where the following line starts.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    LineKind kind = LineKind::Other;
    size_t nameBegin = 0;
    size_t nameEnd = 0;
    size_t valueBegin = 0;
    size_t valueEnd = 0;
};

class ProfileText {
public:
    std::string text;
    std::vector<Line> lines;

    void parse();
    // Index of the first header named `section`, or kNone. Lines before any
    // header belong to the section with the empty name, at index kBeforeFirst.
    size_t findSection(const std::string& section) const;
    // The line after the last line of the section that starts at `header`.
    size_t sectionEnd(size_t header) const;
    size_t findKey(size_t header, const std::string& key) const;
    bool isBlankLine(size_t index) const;
    static const size_t kBeforeFirst = kNone - 1;
};

void ProfileText::parse() {
    lines.clear();
    size_t position = 0;
    // A UTF-8 byte-order mark is not part of the first line.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        position = 3;
    }
    while (position < text.size()) {
        Line line;
        line.begin = position;
        while (position < text.size() && text[position] != '\r' && text[position] != '\n') {
            ++position;
        }
        line.end = position;
        if (position < text.size()) {
            position += text.compare(position, 2, "\r\n") == 0 ? 2 : 1;
        }
        line.next = position;

        size_t first = line.begin;
        size_t last = line.end;
        while (first < last && isBlank(text[first])) {
            ++first;
        }
        while (last > first && isBlank(text[last - 1])) {
            --last;
        }
        if (first < last && text[first] == '[') {
            const size_t close = text.rfind(']', last - 1);
            if (close != std::string::npos && close > first) {
                // "[ General ]" names the section "General", as on Windows.
                line.kind = LineKind::Section;
                line.nameBegin = first + 1;
                line.nameEnd = close;
                while (line.nameBegin < line.nameEnd && isBlank(text[line.nameBegin])) {
                    ++line.nameBegin;
                }
                while (line.nameEnd > line.nameBegin && isBlank(text[line.nameEnd - 1])) {
                    --line.nameEnd;
                }
            }
        }
        if (line.kind == LineKind::Other && first < last && text[first] != ';') {
            const void* found = std::memchr(text.data() + first, '=', last - first);
            if (found != nullptr) {
                const size_t equals =
                    static_cast<size_t>(static_cast<const char*>(found) - text.data());
                size_t nameEnd = equals;
                while (nameEnd > first && isBlank(text[nameEnd - 1])) {
                    --nameEnd;
                }
                size_t valueBegin = equals + 1;
                while (valueBegin < last && isBlank(text[valueBegin])) {
                    ++valueBegin;
                }
                line.kind = LineKind::Key;
                line.nameBegin = first;
                line.nameEnd = nameEnd;
                line.valueBegin = valueBegin;
                line.valueEnd = last;
            }
        }
        lines.push_back(line);
    }
}

size_t ProfileText::findSection(const std::string& section) const {
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == LineKind::Section &&
            sameName(text, line.nameBegin, line.nameEnd, section)) {
            return i;
        }
    }
    return section.empty() ? kBeforeFirst : kNone;
}

size_t ProfileText::sectionEnd(size_t header) const {
    size_t i = header == kBeforeFirst ? 0 : header + 1;
    while (i < lines.size() && lines[i].kind != LineKind::Section) {
        ++i;
    }
    return i;
}

size_t ProfileText::findKey(size_t header, const std::string& key) const {
    const size_t end = sectionEnd(header);
    for (size_t i = header == kBeforeFirst ? 0 : header + 1; i < end; ++i) {
        const Line& line = lines[i];
        if (line.kind == LineKind::Key && sameName(text, line.nameBegin, line.nameEnd, key)) {
            return i;
        }
    }
    return kNone;
}

bool ProfileText::isBlankLine(size_t index) const {
    for (size_t i = lines[index].begin; i < lines[index].end; ++i) {
        if (!isBlank(text[i])) {
            return false;
        }
    }
    return true;
}

enum class ReadResult { Read, Missing, Failed };

// A missing file reads as empty; anything else that cannot be read (a
// folder, a device, an I/O error) must not be mistaken for an empty file.
ReadResult readWholeFile(const char* path, std::string& text) {
    text.clear();
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return ReadResult::Failed;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return ReadResult::Failed;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return ReadResult::Read;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

// The new content goes to a file beside the old one, which then takes its
// place, so a failed write leaves the old file whole.
bool replaceFile(const char* path, const std::string& text) {
    std::string target = path;
    struct stat status;
    const bool existed = ::stat(path, &status) == 0;
    if (existed) {
        // Through a symbolic link, replace the file it names, not the link.
        char* resolved = realpath(path, nullptr);
        if (resolved != nullptr) {
            target = resolved;
            std::free(resolved);
        }
    }
    static unsigned counter = 0;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + ".~" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, text);
    if (ok && existed) {
        ok = fchmod(fd, status.st_mode & 07777) == 0;
    }
    ok = fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    return ok;
}

bool hasLineBreak(const char* text) {
    return text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
}

}  // namespace

uint32_t profileGetInt(const char* section, const char* key, int32_t defaultValue,
                       const char* path) {
    // Read as the platform does: the text through a small buffer, an empty
    // or missing value gives the default, then an optional sign, a "0x",
    // "0o" or "0b" base prefix and the digits up to the first other
    // character, wrapping modulo 2^32.
    char buffer[30];
    const size_t length = profileGetString(section, key, "", buffer, sizeof buffer, path);
    if (length == 0) {
        return static_cast<uint32_t>(defaultValue);
    }
    const char* p = buffer;
    while (*p != '\0' && static_cast<unsigned char>(*p) <= ' ') {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    uint32_t base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'o' || p[1] == 'b')) {
        base = p[1] == 'x' ? 16 : p[1] == 'o' ? 8 : 2;
        p += 2;
    }
    uint32_t total = 0;
    for (; *p != '\0'; ++p) {
        uint32_t digit;
        if (*p >= '0' && *p <= '9') {
            digit = static_cast<uint32_t>(*p - '0');
        } else if (*p >= 'a' && *p <= 'z') {
            digit = static_cast<uint32_t>(*p - 'a' + 10);
        } else if (*p >= 'A' && *p <= 'Z') {
            digit = static_cast<uint32_t>(*p - 'A' + 10);
        } else {
            break;
        }
        if (digit >= base) {
            break;
        }
        total = total * base + digit;
    }
    return negative ? 0u - total : total;
}

size_t profileGetString(const char* section, const char* key, const char* defaultValue, char* out,
                        size_t size, const char* path) {
    if (size == 0) {
        return 0;
    }
    std::string value;
    bool found = false;
    ProfileText profile;
    if (section != nullptr && key != nullptr && path != nullptr &&
        readWholeFile(path, profile.text) == ReadResult::Read) {
        profile.parse();
        const size_t header = profile.findSection(trimmedName(section));
        if (header != kNone) {
            const size_t index = profile.findKey(header, trimmedName(key));
            if (index != kNone) {
                const Line& line = profile.lines[index];
                value.assign(profile.text, line.valueBegin, line.valueEnd - line.valueBegin);
                // A value is C text: an embedded NUL ends it.
                value.resize(std::strlen(value.c_str()));
                const size_t n = value.size();
                if (n >= 2 && (value[0] == '"' || value[0] == '\'') && value[n - 1] == value[0]) {
                    value = value.substr(1, n - 2);
                }
                found = true;
            }
        }
    }
    if (!found) {
        // Trailing spaces of the default are dropped, as the platform does.
        value = defaultValue != nullptr ? defaultValue : "";
        while (!value.empty() && value.back() == ' ') {
            value.pop_back();
        }
    }
    const size_t length = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(out, value.data(), length);
    out[length] = '\0';
    return length;
}

namespace {

// Removes every section of that name, so none can reappear afterwards.
bool deleteSection(ProfileText& profile, const std::string& sectionName, const char* path) {
    bool changed = false;
    for (size_t header = profile.findSection(sectionName);
         header != kNone && header != ProfileText::kBeforeFirst;
         header = profile.findSection(sectionName)) {
        const size_t end = profile.sectionEnd(header);
        const std::vector<Line>& lines = profile.lines;
        const size_t stop = end < lines.size() ? lines[end].begin : profile.text.size();
        profile.text.erase(lines[header].begin, stop - lines[header].begin);
        profile.parse();
        changed = true;
    }
    return !changed || replaceFile(path, profile.text);
}

bool deleteKey(ProfileText& profile, size_t index, const char* path) {
    if (index == kNone) {
        return true;
    }
    const Line& line = profile.lines[index];
    profile.text.erase(line.begin, line.next - line.begin);
    return replaceFile(path, profile.text);
}

// The name keeps its spelling and indent; the line keeps its line break.
bool replaceValue(ProfileText& profile, size_t index, const char* value, const char* path) {
    const Line& line = profile.lines[index];
    std::string& text = profile.text;
    if (text.compare(line.valueBegin, line.valueEnd - line.valueBegin, value) == 0) {
        return true;
    }
    const std::string replacement =
        text.substr(line.nameBegin, line.nameEnd - line.nameBegin) + "=" + value;
    text.replace(line.nameBegin, line.end - line.nameBegin, replacement);
    return replaceFile(path, text);
}

// A new key goes after its section's last line that is not blank, so that
// blank lines separating it from the next section stay where they are; a new
// section goes at the end.
bool addKey(ProfileText& profile, const std::string& sectionName, size_t header,
            const std::string& keyLine, const char* path) {
    std::string& text = profile.text;
    const std::vector<Line>& lines = profile.lines;
    if (header == kNone) {
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
            text += "\r\n";
        }
        text += "[" + sectionName + "]\r\n" + keyLine;
        return replaceFile(path, text);
    }
    const size_t firstInside = header == ProfileText::kBeforeFirst ? 0 : header + 1;
    size_t last = profile.sectionEnd(header);
    while (last > firstInside && profile.isBlankLine(last - 1)) {
        --last;
    }
    if (last == 0) {
        text.insert(lines.empty() ? text.size() : lines[0].begin, keyLine);
        return replaceFile(path, text);
    }
    const Line& after = lines[last - 1];
    if (after.next == after.end) {
        text.insert(after.end, "\r\n" + keyLine);
    } else {
        text.insert(after.next, keyLine);
    }
    return replaceFile(path, text);
}

}  // namespace

bool profileWriteString(const char* section, const char* key, const char* value, const char* path) {
    // A line break in a name or value would make lines of its own, and a key
    // with '=' could never be read back.
    if (section == nullptr || path == nullptr || hasLineBreak(section) || hasLineBreak(key) ||
        hasLineBreak(value) || (key != nullptr && std::strchr(key, '=') != nullptr)) {
        return false;
    }
    ProfileText profile;
    if (readWholeFile(path, profile.text) == ReadResult::Failed) {
        return false;
    }
    profile.parse();
    const std::string sectionName = trimmedName(section);
    if (key == nullptr) {
        return deleteSection(profile, sectionName, path);
    }
    const std::string keyName = trimmedName(key);
    const size_t header = profile.findSection(sectionName);
    const size_t index = header == kNone ? kNone : profile.findKey(header, keyName);
    if (value == nullptr) {
        return deleteKey(profile, index, path);
    }
    while (isBlank(*value)) {
        ++value;
    }
    if (index != kNone) {
        return replaceValue(profile, index, value, path);
    }
    return addKey(profile, sectionName, header, keyName + "=" + value + "\r\n", path);
}
