#pragma once

// Resource identifiers shared by the resource script and the code.
#define IDI_APP 101

#define CRUMBLEWICK_VERSION_NUMBERS 0, 1, 0, 0
#define CRUMBLEWICK_VERSION_TEXT "0.1.0"
