#include "os/message_pump.h"

// No message queue here: the command-line report runs without windows.
void pumpMessages() {}
