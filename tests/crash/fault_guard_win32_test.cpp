/*
 * Drives runGuarded with real hardware faults from faults_win32 and with normal calls. When the
 * callee returns, runGuarded gives true and stores the callee's result. When the callee faults,
 * the filter callback runs once with the fault's EXCEPTION_POINTERS, runGuarded gives false and
 * the result is left untouched. After every call the head of the thread's SEH chain must be the
 * same as before, so no guard record is left behind. Nested guards hand the fault to the innermost
 * one, and isGuardedFault decides which exception codes count as faults.
 */
#include "crash/fault_guard_win32.h"

#include <gtest/gtest.h>

#include "faults_win32.h"

namespace {

// access starts at 99, the same "none" marker the fault cases use, so a fault that carries no
// access kind leaves it there.
struct Seen {
    int calls = 0;
    DWORD code = 0;
    ULONG_PTR access = 99;
    ULONG_PTR address = 0;
    DWORD esp = 0;
    DWORD eip = 0;
    uintptr_t exceptionAddress = 0;
};

// Filter callback. An access violation brings two parameters, the access kind and the address; a
// divide by zero brings none, so access and address keep their defaults.
void record(EXCEPTION_POINTERS* fault, void* context) {
    Seen& seen = *static_cast<Seen*>(context);
    ++seen.calls;
    seen.code = fault->ExceptionRecord->ExceptionCode;
    seen.exceptionAddress = reinterpret_cast<uintptr_t>(fault->ExceptionRecord->ExceptionAddress);
    if (fault->ExceptionRecord->NumberParameters >= 2) {
        seen.access = fault->ExceptionRecord->ExceptionInformation[0];
        seen.address = fault->ExceptionRecord->ExceptionInformation[1];
    }
    seen.esp = fault->ContextRecord->Esp;
    seen.eip = fault->ContextRecord->Eip;
}

// The return of 7 is never reached; a result still at its sentinel shows the call was abandoned.
LRESULT faulting(void* context) {
    raiseFault(*static_cast<Fault*>(context));
    return 7;
}

// The normal path: for 5 the result is 10.
LRESULT answer(void* context) {
    return *static_cast<int*>(context) * 2;
}

// On 32-bit Windows fs:0 holds the head of the thread's SEH registration chain. Comparing it
// before and after a guarded call shows that the guard unlinked its record.
void* chainHead() {
    void* head;
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    return head;
}

struct FaultCase {
    Fault fault;
    DWORD code;
    ULONG_PTR access;  // 0 read, 1 write, 99 none
};

TEST(FaultGuardTest, EachFaultReachesTheFilterAndTheCallIsAbandoned) {
    const FaultCase cases[] = {
        {Fault::read, EXCEPTION_ACCESS_VIOLATION, 0},
        {Fault::write, EXCEPTION_ACCESS_VIOLATION, 1},
        {Fault::divideByZero, EXCEPTION_INT_DIVIDE_BY_ZERO, 99},
        {Fault::unreadableStack, EXCEPTION_ACCESS_VIOLATION, 0},
        {Fault::unreadableCode, EXCEPTION_ACCESS_VIOLATION, 8},
    };
    void* const head = chainHead();
    for (const FaultCase& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.fault));
        Seen seen;
        Fault fault = test.fault;
        // -5 is a sentinel that only a completed call could replace.
        LRESULT result = -5;
        EXPECT_FALSE(runGuarded(faulting, &fault, result, record, &seen));
        EXPECT_EQ(result, -5);
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.code, test.code);
        if (test.access != 99) {
            // Executing at an unmapped address reports a read or an execute.
            if (test.fault != Fault::unreadableCode) {
                EXPECT_EQ(seen.access, test.access);
            }
            EXPECT_EQ(seen.address, FAULT_ADDRESS);
        }
        if (test.fault == Fault::unreadableStack) {
            // The read of address 0x10 faults while ESP points at the first byte of the no-access
            // page.
            EXPECT_EQ(seen.esp, unreadableStackTop());
        }
        if (test.fault == Fault::unreadableCode) {
            // The call jumped to the bad address, so both EIP and the reported exception address
            // are 0x10 itself.
            EXPECT_EQ(seen.eip, FAULT_ADDRESS);
            EXPECT_EQ(seen.exceptionAddress, FAULT_ADDRESS);
        }
        // The record is gone from the chain after the fault.
        EXPECT_EQ(chainHead(), head);
    }
}

TEST(FaultGuardTest, ManyFaultsInARowAndNormalCallsBetweenThem) {
    void* const head = chainHead();
    Seen seen;
    // Alternates read and divide faults, each followed by a normal call that must still return 2 *
    // i. This shows that a fault leaves the guard ready for the next call.
    for (int i = 0; i < 200; ++i) {
        Fault fault = i % 2 == 0 ? Fault::read : Fault::divideByZero;
        LRESULT result = 0;
        ASSERT_FALSE(runGuarded(faulting, &fault, result, record, &seen)) << i;
        int value = i;
        ASSERT_TRUE(runGuarded(answer, &value, result, record, &seen)) << i;
        ASSERT_EQ(result, 2 * i);
    }
    // Only the 200 faults reach the filter; the normal calls never call it.
    EXPECT_EQ(seen.calls, 200);
    EXPECT_EQ(chainHead(), head);
}

// innerReturned starts true, so reading false proves the inner guard reported the fault.
struct Nested {
    Seen inner;
    Seen outer;
    bool innerReturned = true;
    LRESULT afterInner = 0;
};

// Once the inner guard abandons the faulting call, execution goes on here, so the value 11 and the
// return of 12 reach the outer guard.
LRESULT guardInside(void* context) {
    Nested& nested = *static_cast<Nested*>(context);
    Fault fault = Fault::write;
    LRESULT ignored = 0;
    nested.innerReturned = runGuarded(faulting, &fault, ignored, record, &nested.inner);
    nested.afterInner = 11;
    return 12;
}

TEST(FaultGuardTest, TheInnermostGuardTakesTheFault) {
    Nested nested;
    LRESULT result = 0;
    EXPECT_TRUE(runGuarded(guardInside, &nested, result, record, &nested.outer));
    EXPECT_EQ(result, 12);
    EXPECT_FALSE(nested.innerReturned);
    EXPECT_EQ(nested.afterInner, 11);
    EXPECT_EQ(nested.inner.calls, 1);
    // The outer filter never sees the fault the inner guard took.
    EXPECT_EQ(nested.outer.calls, 0);
}

TEST(FaultGuardTest, OnlyFaultsAreTaken) {
    EXPECT_TRUE(isGuardedFault(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_TRUE(isGuardedFault(EXCEPTION_INT_DIVIDE_BY_ZERO));
    EXPECT_TRUE(isGuardedFault(EXCEPTION_STACK_OVERFLOW));
    EXPECT_TRUE(isGuardedFault(EXCEPTION_BREAKPOINT));
    EXPECT_FALSE(isGuardedFault(0x40010006));  // debug output
    EXPECT_FALSE(isGuardedFault(0x406D1388));  // thread name
}

}  // namespace
