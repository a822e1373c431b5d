/*
 * Raises each Fault kind on the calling thread with real instructions. The volatile globals force
 * a real load at run time of the bad address and of the zero divisor, so each fault happens on the
 * spot. stackArea allocates its region on the first call and keeps it for the process's lifetime.
 * unreadableStackTop hands out the first byte of the region's no-access page as a 32-bit value,
 * for the switched stack and for the test to compare.
 */
#include "faults_win32.h"

namespace {

volatile uintptr_t faultAddress = FAULT_ADDRESS;
volatile int zero = 0;
volatile int sink = 0;

uint8_t* stackArea() {
    // 1 MiB below for the crash dialog, which runs on the faulting stack, and
    // one page above that cannot be read.
    static uint8_t* area = nullptr;
    // Commits 1 MiB plus one page read-write, then marks that last page no-access. The pointer
    // returned is the first byte of that page.
    const SIZE_T below = 1 << 20;
    if (area == nullptr) {
        area = static_cast<uint8_t*>(
            VirtualAlloc(nullptr, below + 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(area + below, 4096, PAGE_NOACCESS, &old);
    }
    return area + below;
}

}  // namespace

uint32_t unreadableStackTop() {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(stackArea()));
}

__attribute__((noinline)) void raiseFault(Fault fault) {
    switch (fault) {
        case Fault::read:
            sink = *reinterpret_cast<volatile int*>(faultAddress);
            break;
        case Fault::write:
            *reinterpret_cast<volatile int*>(faultAddress) = 1;
            break;
        case Fault::divideByZero:
            sink = 10 / zero;
            break;
        // EBX keeps the real ESP, and ESP is moved to the no-access page. The read of 0x10 then
        // faults, so the line that restores ESP never runs.
        case Fault::unreadableStack: {
            const uint32_t top = unreadableStackTop();
            // Never comes back: the guard restores the stack pointer.
            asm volatile(
                "movl %%esp, %%ebx\n\t"
                "movl %0, %%esp\n\t"
                "movl 0x10, %%eax\n\t"
                "movl %%ebx, %%esp\n\t"
                :
                : "r"(top)
                : "eax", "ebx", "memory");
            break;
        }
        case Fault::unreadableCode:
            // Calling the bad address moves EIP to 0x10, which faults at once.
            reinterpret_cast<void (*)()>(faultAddress)();
            break;
    }
}
