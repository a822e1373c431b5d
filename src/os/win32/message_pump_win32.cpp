#include "os/message_pump.h"

#include <windows.h>

void pumpMessages() {
    // Called after every block of a load, mostly with nothing waiting: the
    // status check costs less than an empty PeekMessage (a server round trip
    // under Wine) and still sees sent messages, paints and timers. The kinds
    // are named one by one: the touch and pointer bits that newer headers add
    // to QS_ALLINPUT make older systems refuse the call.
    constexpr UINT kWaiting = QS_KEY | QS_MOUSE | QS_RAWINPUT | QS_POSTMESSAGE | QS_TIMER |
                              QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE;
    if (HIWORD(GetQueueStatus(kWaiting)) == 0) {
        return;
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
