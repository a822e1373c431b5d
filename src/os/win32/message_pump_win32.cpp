#include "os/message_pump.h"

#include <windows.h>

void pumpMessages() {
    // Called after every block of a load, mostly with nothing waiting: the
    // status check costs less than an empty PeekMessage (a server round trip
    // under Wine) and still sees sent messages, paints and timers.
    if (HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0) {
        return;
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
