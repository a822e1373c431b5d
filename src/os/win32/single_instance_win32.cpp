#include "os/single_instance.h"

#include <cstring>

#include <windows.h>

namespace {

const UINT MSG_HANDOFF_PATH = WM_USER + 0x65;
// The receiver reads 260 bytes from this buffer in our memory while we wait
// in SendMessageA, so it is larger than any path it can hold.
const size_t kHandOffBufferSize = 522;
const size_t kMaxHandOffPath = 259;

}  // namespace

bool handOffToRunningInstance(const char* path) {
    HWND window = FindWindowA("Crumblewick", nullptr);
    if (window == nullptr) {
        return false;
    }
    // The receiver's current folder is not ours: it gets the full path, and
    // only whole, since a cut path names another file. A path that cannot be
    // handed over whole is opened by this instance instead.
    char buffer[kHandOffBufferSize] = {};
    const DWORD length = GetFullPathNameA(path, kMaxHandOffPath + 1, buffer, nullptr);
    if (length == 0 || length > kMaxHandOffPath) {
        return false;
    }
    std::memset(buffer + length, 0, sizeof buffer - length);
    SendMessageA(window, MSG_HANDOFF_PATH, GetCurrentProcessId(), reinterpret_cast<LPARAM>(buffer));
    return true;
}
