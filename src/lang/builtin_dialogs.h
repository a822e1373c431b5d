#pragma once

#include <cstddef>
#include <cstdint>

// The program's dialog templates as data, from the same source as the dialog
// resources, so that the native build knows every caption and control text
// too. Each dialog's controls follow its entry, in creation order.
struct BuiltinDialogControl {
    int id;  // -1 for controls that are never addressed
    const char* className;
    const char* text;  // UTF-8
};

struct BuiltinDialog {
    uint32_t id;
    const char* caption;  // UTF-8
    const BuiltinDialogControl* controls;
    size_t controlCount;
};

extern const BuiltinDialog builtinDialogs[];
extern const size_t builtinDialogCount;
