#include "os/clipboard_write.h"

#include <windows.h>

#include <cstring>

#include "os/file_helpers.h"
#include "os/win32/scoped_handle_win32.h"

namespace {

// A failing call that left no error code must still read as a failure.
DWORD failureCode() {
    const DWORD code = GetLastError();
    return code != 0 ? code : ERROR_GEN_FAILURE;
}

// Hands `memory` to the clipboard, which owns it only when that succeeds.
DWORD placeText(ScopedGlobal& memory) {
    if (SetClipboardData(CF_TEXT, memory.get()) == nullptr) {
        return failureCode();
    }
    memory.release();
    return 0;
}

// Reads the whole file into a new movable block followed by a terminator.
DWORD readWholeFile(HANDLE file, ScopedGlobal& memory) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        return failureCode();
    }
    // The block holds the bytes and a terminator in a 32-bit address space.
    if (size.QuadPart >= 0x7FFFFFFF) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    const DWORD length = static_cast<DWORD>(size.QuadPart);
    ScopedGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 1));
    if (block.get() == nullptr) {
        return failureCode();
    }
    char* bytes = static_cast<char*>(GlobalLock(block.get()));
    if (bytes == nullptr) {
        return failureCode();
    }
    DWORD code = 0;
    // A file that shrinks meanwhile ends early; the zeroed block keeps the
    // text terminated at whatever was read.
    for (DWORD done = 0; code == 0 && done < length;) {
        DWORD got = 0;
        if (!ReadFile(file, bytes + done, length - done, &got, nullptr)) {
            code = failureCode();
        } else if (got == 0) {
            break;
        }
        done += got;
    }
    GlobalUnlock(block.get());
    if (code == 0) {
        memory.reset(block.release());
    }
    return code;
}

}  // namespace

bool putClipboardText(const char* text) {
    bool placed = EmptyClipboard() != FALSE;
    if (placed && text != nullptr) {
        const size_t size = std::strlen(text) + 1;
        ScopedGlobal memory(GlobalAlloc(GMEM_MOVEABLE, size));
        void* bytes = memory.get() != nullptr ? GlobalLock(memory.get()) : nullptr;
        placed = bytes != nullptr;
        if (placed) {
            std::memcpy(bytes, text, size);
            GlobalUnlock(memory.get());
            placed = placeText(memory) == 0;
        }
    }
    CloseClipboard();
    return placed;
}

uint32_t putFileOnClipboard(const char* path) {
    if (!EmptyClipboard()) {
        const DWORD code = failureCode();
        CloseClipboard();
        return code;
    }
    DWORD code = 0;
    const FileHandle file = openForRead(path);
    if (file == INVALID_FILE_HANDLE) {
        code = failureCode();
    } else {
        ScopedGlobal memory;
        code = readWholeFile(reinterpret_cast<HANDLE>(file), memory);
        closeFile(file);
        if (code == 0) {
            code = placeText(memory);
        }
    }
    CloseClipboard();
    return code;
}
