#pragma once

// Dispatches every message waiting in the calling thread's queue, so that a
// long operation on the user-interface thread keeps the windows alive and
// lets a Stop command through. Where there is no message queue it returns at
// once.
void pumpMessages();
