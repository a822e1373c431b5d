#pragma once

#include <windows.h>

#include <cstdint>

// Real hardware faults for the tests of the fault guard. Each one faults;
// none returns normally.
enum class Fault { read, write, divideByZero, unreadableStack, unreadableCode };

// The address the read and write faults touch.
constexpr uint32_t FAULT_ADDRESS = 0x10;

// Raises `fault` on the calling thread.
void raiseFault(Fault fault);

// Where the stack pointer stands for Fault::unreadableStack: the first byte
// of a page that cannot be read, with writable memory below it for the
// system's exception frames.
uint32_t unreadableStackTop();
