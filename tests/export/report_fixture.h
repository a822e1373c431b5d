#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "hashing/file_list.h"
#include "os/clipboard_text.h"
#include "settings/app_options.h"
#include "support/temp_dir.h"
#include "support/fake_clipboard.h"

// `base` with only the columns `ids` shown, in that order, 100 pixels wide;
// the others hidden after them.
ColumnLayout layoutShowing(const ColumnLayout& base, const std::vector<int>& ids);

// A file list that only writes reports, filled with records made in memory:
// two identical files (group 1), names with spaces, '&', ',' and '"', a name
// longer than the tabular width with a character across the cut, a long
// ASCII name and a non-ASCII one; sizes below 1,000 so no locale groups them.
class ReportFixtureList {
public:
    ReportFixtureList();

    // Adds the records above to the list.
    void fill();
    // A record with digests made from `digestSeed`; `path` is UTF-8, stored
    // in the narrow encoding of the build.
    FileItem& add(const char* path, uint8_t digestSeed, uint64_t size);
    // Shows only `ids`, in that order, as a stored layout would.
    void showColumns(std::initializer_list<int> ids);

    AppOptions options;
    NoClipboard clipboard;
    FileList list;
};

inline bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}
