#pragma once

#include <windows.h>

// Owners of a Windows handle or memory block that free it when they go out of
// scope, so that every path out of a function closes what it opened.
// release() hands the object on (to the clipboard, say) without freeing it.

class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle = nullptr) : handle(handle) {}
    ~ScopedHandle() {
        if (valid()) {
            CloseHandle(handle);
        }
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    // Both null and INVALID_HANDLE_VALUE mean none: the system's functions
    // return one or the other on failure.
    bool valid() const { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle; }
    HANDLE release() {
        HANDLE held = handle;
        handle = nullptr;
        return held;
    }

private:
    HANDLE handle;
};

class ScopedGlobal {
public:
    explicit ScopedGlobal(HGLOBAL memory = nullptr) : memory(memory) {}
    ~ScopedGlobal() {
        if (memory != nullptr) {
            GlobalFree(memory);
        }
    }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

    HGLOBAL get() const { return memory; }
    void reset(HGLOBAL other) {
        if (memory != nullptr) {
            GlobalFree(memory);
        }
        memory = other;
    }
    HGLOBAL release() {
        HGLOBAL held = memory;
        memory = nullptr;
        return held;
    }

private:
    HGLOBAL memory;
};
