#include "crash/fault_guard_win32.h"

#include <cstdint>

// GCC for mingw has no __try/__except, so the guard builds by hand what they
// build on 32-bit x86: a registration record on the stack, linked at fs:[0]
// for the time of the call. When a fault reaches it, its handler lets the
// filter see the fault, then has the system resume at a point inside
// guardInvoke saved before the call, with that call's stack and frame
// pointers; guardInvoke then unlinks the record, on that path as on the
// normal one, together with any record the abandoned call left above it.
// Windows and Wine both honour such a record, once or many times in a row.

namespace {

struct GuardFrame {
    GuardFrame* next;  // fs:[0] chain: these two fields are what the system reads
    void* handler;
    uint32_t resumeEsp;
    uint32_t resumeEbp;
    uint32_t resumeEip;
    FaultFilter filter;
    void* filterContext;
};

}  // namespace

extern "C" {

int guardInvoke(GuardFrame* frame, GuardedCall call, void* callContext, LRESULT* result);

EXCEPTION_DISPOSITION __cdecl guardHandler(EXCEPTION_RECORD* record, void* establisher,
                                           CONTEXT* context, void* /*dispatcher*/) {
    // Unwinds, software exceptions that cannot be continued and informational
    // codes are someone else's.
    const DWORD passOn = EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND | EXCEPTION_NONCONTINUABLE;
    if ((record->ExceptionFlags & passOn) != 0 || !isGuardedFault(record->ExceptionCode)) {
        return ExceptionContinueSearch;
    }
    GuardFrame* frame = static_cast<GuardFrame*>(establisher);
    EXCEPTION_POINTERS pointers = {record, context};
    frame->filter(&pointers, frame->filterContext);
    context->Esp = frame->resumeEsp;
    context->Ebp = frame->resumeEbp;
    context->Eip = frame->resumeEip;
    context->EFlags &= ~0x400u;  // direction flag clear, as compiled code expects
    return ExceptionContinueExecution;
}

}  // extern "C"

// int guardInvoke(frame, call, callContext, result): 0 when the call
// returned, 1 when the guard resumed after a fault. Callee-saved registers
// are pushed before the resume point is taken, so both paths restore them
// from the stack.
asm(R"(
    .text
    .p2align 4
    .globl _guardInvoke
    .def _guardInvoke; .scl 2; .type 32; .endef
_guardInvoke:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    andl $-16, %esp
    movl 8(%ebp), %eax
    movl %esp, 8(%eax)
    movl %ebp, 12(%eax)
    movl $.Lguard_resume, 16(%eax)
    movl $_guardHandler, 4(%eax)
    movl %fs:0, %ecx
    movl %ecx, 0(%eax)
    movl %eax, %fs:0
    subl $12, %esp
    pushl 16(%ebp)
    call *12(%ebp)
    movl 20(%ebp), %ecx
    movl %eax, (%ecx)
    xorl %eax, %eax
    jmp .Lguard_done
.Lguard_resume:
    movl $1, %eax
.Lguard_done:
    movl 8(%ebp), %ecx
    movl (%ecx), %ecx
    movl %ecx, %fs:0
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

bool runGuarded(GuardedCall call, void* callContext, LRESULT& result, FaultFilter filter,
                void* filterContext) {
    GuardFrame frame = {};
    frame.filter = filter;
    frame.filterContext = filterContext;
    LRESULT returned = 0;
    if (guardInvoke(&frame, call, callContext, &returned) != 0) {
        return false;
    }
    result = returned;
    return true;
}

bool isGuardedFault(DWORD code) {
    return (code & 0xC0000000u) == 0xC0000000u || code == EXCEPTION_DATATYPE_MISALIGNMENT ||
           code == EXCEPTION_BREAKPOINT;
}
