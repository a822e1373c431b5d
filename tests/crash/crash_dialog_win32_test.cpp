/*
 * Drives the crash dialog end to end on Windows. Test windows and dialogs raise faults from their
 * handlers, and the crash dialog must appear with a report. After the user presses OK, the handler
 * returns and later messages are handled normally. A CrashDialogUser plays the user from a worker
 * thread: it finds this process's dialog by its report control, reads the report and presses a
 * button, while the test's thread sits inside the dialog. The tests cover the report's layout and
 * register values taken from crashState, copying to the clipboard, a second fault while the dialog
 * is open, and faults in dialog handlers, including during initialisation.
 */
#include "crash/crash_dialog_win32.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "app/standard_dialog_win32.h"
#include "app/window_base_win32.h"
#include "os/clipboard_write.h"
#include "os/clipboard_text.h"
#include "faults_win32.h"
#include "resource_ids.h"
#include "support/own_windows_win32.h"
#include "support/scripted_dialog_win32.h"

namespace {

constexpr UINT kFault = WM_APP + 1;  // wParam: the Fault
constexpr UINT kNormal = WM_APP + 2;

class FaultingWindow : public WindowBase {
public:
    // The tests expect SendMessageA to return 0 after a fault, not the 5 written after raiseFault.
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kFault) {
            raiseFault(static_cast<Fault>(wParam));
            return 5;
        }
        if (message == kNormal) {
            ++normalMessages;
            // 42 marks a normally handled message; the tests check it after faults to show the
            // window still works.
            return 42;
        }
        return WindowBase::windowProc(message, wParam, lParam);
    }
    int normalMessages = 0;
};

// object becomes the C++ side of the window, which is found again through windowMap, so it must
// stay alive as long as the window.
HWND createFaulting(FaultingWindow& object) {
    object.initialise(nullptr);
    object.registerWindowClass(reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return object.create(0, "faulting", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                         nullptr);
}

// What a user sees in one crash dialog, and the button they press.
struct Answer {
    int button;
    std::string report;
    // Set only once the crash dialog has been seen; the tests assert on it before they use report.
    bool found = false;
};

// Waits on another thread for the crash dialog of this process, reads its
// report and presses `button`, while the test's thread sits in the dialog.
class CrashDialogUser {
public:
    explicit CrashDialogUser(int button, std::function<void(HWND)> whileOpen = nullptr)
        : answer{button, "", false}, extra(std::move(whileOpen)) {
        // The worker starts at once, so it is already waiting before the test sends the faulting
        // message.
        worker = std::thread([this] { run(); });
    }
    // Joins if result was never called, for example after an early ASSERT return. Destroying a
    // joinable std::thread would terminate the program.
    ~CrashDialogUser() {
        if (worker.joinable()) {
            worker.join();
        }
    }
    // Joining first means answer is complete and no longer being written. Call this at most once,
    // because a second join throws.
    const Answer& result() {
        worker.join();
        return answer;
    }

private:
    void run() {
        // Waits up to 20 seconds for a dialog of this process with the report control. If none
        // appears, found stays false and the test's ASSERT fails.
        HWND dialog = waitForProcessDialog(GetCurrentProcessId(), IDC_CRASH_REPORT, 20000);
        if (dialog == nullptr) {
            return;
        }
        answer.found = true;
        answer.report = controlText(dialog, IDC_CRASH_REPORT);
        if (extra) {
            extra(dialog);
        }
        // The click is posted rather than sent, so the worker does not block on the dialog's
        // thread.
        PostMessageA(GetDlgItem(dialog, answer.button), BM_CLICK, 0, 0);
        // Until it is gone, so that the next fault finds a new one.
        for (int i = 0; i < 1000 && IsWindow(dialog); ++i) {
            Sleep(10);
        }
    }
    Answer answer;
    std::function<void(HWND)> extra;
    // worker is declared last, so answer and extra are built before the thread that reads them
    // starts.
    std::thread worker;
};

// Hands the open clipboard to putClipboardText; nothing is written if the clipboard cannot be
// opened.
void setClipboard(const char* text) {
    if (OpenClipboard(nullptr)) {
        putClipboardText(text);
    }
}

std::string readClipboardText() {
    char text[4096] = "";
    systemClipboardText().readText(text, sizeof text);
    return text;
}

// Formats eight uppercase hex digits with leading zeros, the form the report uses for register
// values.
std::string hex8(uint32_t value) {
    char text[16];
    wsprintfA(text, "%08X", value);
    return text;
}

// Returns the line from the first occurrence of start up to its CRLF. With no CRLF after it, find
// gives npos and substr takes the rest. If start is absent, the result is empty.
std::string lineStarting(const std::string& report, const std::string& start) {
    const size_t at = report.find(start);
    if (at == std::string::npos) {
        return "";
    }
    return report.substr(at, report.find("\r\n", at) - at);
}

// The expected report for one fault: its exception code as eight hex digits, whether stack and
// code bytes could be read, and whether the faulting address lies in the test executable.
struct ReportCase {
    Fault fault;
    const char* code;
    bool stackShown;
    bool codeShown;
    bool ownModule;
};

TEST(CrashDialogTest, AFaultInAWindowHandlerShowsTheReportAndContinues) {
    const ReportCase cases[] = {
        {Fault::read, "C0000005", true, true, true},
        {Fault::write, "C0000005", true, true, true},
        {Fault::divideByZero, "C0000094", true, true, true},
        {Fault::unreadableStack, "C0000005", false, true, true},
        {Fault::unreadableCode, "C0000005", true, false, false},
    };
    FaultingWindow object;
    HWND window = createFaulting(object);
    ASSERT_NE(window, nullptr);
    for (const ReportCase& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.fault));
        CrashDialogUser user(IDOK);
        // The dialog runs on this thread inside the handler while the worker answers it;
        // SendMessageA then returns 0.
        EXPECT_EQ(SendMessageA(window, kFault, static_cast<WPARAM>(test.fault), 0), 0);
        const Answer& answer = user.result();
        ASSERT_TRUE(answer.found);
        EXPECT_EQ(crashDialogResult, IDOK);
        EXPECT_EQ(crashDialogBusy, 0);
        const std::string& report = answer.report;
        // rfind from position 0 returns 0 only when the report begins with this text.
        EXPECT_EQ(report.rfind(std::string("Exception ") + test.code + " at address ", 0), 0u)
            << report;
        const std::string module = lineStarting(report, "Exception");
        // The Exception line ends with the module name: 18 characters for "crash_ui_tests.exe" or
        // 9 for "{Unknown}".
        EXPECT_EQ(module.substr(module.size() - (test.ownModule ? 18 : 9)),
                  test.ownModule ? "crash_ui_tests.exe" : "{Unknown}")
            << module;
        EXPECT_NE(report.find("\r\nRegisters: \r\nEAX="), std::string::npos);
        EXPECT_EQ(lineStarting(report, "EIP="), "EIP=" + hex8(crashState.context.Eip));
        EXPECT_NE(report.find("ESP=" + hex8(crashState.context.Esp)), std::string::npos);
        const std::string stack = lineStarting(report, "Stack Data: ");
        const std::string code = lineStarting(report, "Code Data: ");
        // The labels "Stack Data: " and "Code Data: " are 12 and 11 characters long. 128 bytes
        // written as two hex digits with a space between take 128 * 3 - 1 characters, and the
        // stack line carries 64 more. With nothing readable, only the label remains.
        EXPECT_EQ(stack.size(), test.stackShown ? 12u + 128 * 3 - 1 + 64 : 12u) << stack;
        EXPECT_EQ(code.size(), test.codeShown ? 11u + 128 * 3 - 1 : 11u) << code;
        if (test.stackShown) {
            // Stack data begins two spaces after its label and is followed by a non-space
            // character.
            EXPECT_EQ(stack.substr(12, 2), "  ");
            EXPECT_NE(stack[14], ' ');
        }
    }
    // After all five faults, the same window still handles an ordinary message.
    EXPECT_EQ(SendMessageA(window, kNormal, 0, 0), 42);
    DestroyWindow(window);
}

TEST(CrashDialogTest, ContinueTwiceThenTheNextMessageIsHandled) {
    FaultingWindow object;
    HWND window = createFaulting(object);
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 2; ++i) {
        CrashDialogUser user(IDOK);
        // Both messages are posted, so the fault is dispatched from the loop below and kNormal
        // waits in the queue behind it.
        PostMessageA(window, kFault, static_cast<WPARAM>(Fault::read), 0);
        PostMessageA(window, kNormal, 0, 0);
        MSG message;
        // Pumps until this round's kNormal has been counted, which can only happen once the crash
        // dialog has been answered.
        while (object.normalMessages == i && GetMessageA(&message, nullptr, 0, 0) > 0) {
            DispatchMessageA(&message);
        }
        ASSERT_TRUE(user.result().found) << i;
        EXPECT_EQ(crashDialogResult, IDOK);
    }
    EXPECT_EQ(object.normalMessages, 2);
    // The window's link to its C++ object must survive both faults.
    EXPECT_EQ(windowMap.lookup(window), &object);
    DestroyWindow(window);
}

TEST(CrashDialogTest, CopyPutsTheReportOnTheClipboardAndKeepsTheDialogOpen) {
    FaultingWindow object;
    HWND window = createFaulting(object);
    ASSERT_NE(window, nullptr);
    std::string copied;
    std::string byEnter;
    bool openAfterCopy = false;
    bool openAfterEnter = false;
    CrashDialogUser user(IDOK, [&](HWND dialog) {
        // Seeded with "before", so a copy that did not happen shows up as a mismatch.
        setClipboard("before");
        SendMessageA(GetDlgItem(dialog, IDC_CRASH_COPY), BM_CLICK, 0, 0);
        copied = readClipboardText();
        openAfterCopy = IsWindowVisible(dialog) != FALSE;
        // Enter presses the default button, which is the copy button.
        setClipboard("before");
        HWND edit = GetDlgItem(dialog, IDC_CRASH_REPORT);
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC0000000);
        // The keys go through the dialog's queue; a busy machine may take
        // seconds, and the wait ends as soon as the text arrives.
        for (int i = 0; i < 1000 && (byEnter = readClipboardText()) == "before"; ++i) {
            Sleep(10);
        }
        openAfterEnter = IsWindowVisible(dialog) != FALSE;
    });
    SendMessageA(window, kFault, static_cast<WPARAM>(Fault::write), 0);
    const Answer& answer = user.result();
    ASSERT_TRUE(answer.found);
    // Both the Copy button and the Enter key must copy exactly the report text shown in the
    // dialog.
    EXPECT_EQ(copied, answer.report);
    EXPECT_EQ(byEnter, answer.report);
    EXPECT_TRUE(openAfterCopy);
    EXPECT_TRUE(openAfterEnter);
    DestroyWindow(window);
}

TEST(CrashDialogTest, AFaultWhileTheDialogIsOpenIsSwallowedWithoutASecondDialog) {
    FaultingWindow first;
    FaultingWindow second;
    HWND firstWindow = createFaulting(first);
    HWND secondWindow = createFaulting(second);
    ASSERT_NE(firstWindow, nullptr);
    ASSERT_NE(secondWindow, nullptr);
    LRESULT secondResult = -1;
    int dialogsAfter = -1;
    DWORD reportedCode = 0;
    CrashDialogUser user(IDOK, [&](HWND) {
        // Handled by the test's thread inside the open dialog's loop.
        secondResult = SendMessageA(secondWindow, kFault, static_cast<WPARAM>(Fault::read), 0);
        dialogsAfter = countProcessDialogs(GetCurrentProcessId(), IDC_CRASH_REPORT);
        // Read while the first dialog is still open, to check that the nested fault did not
        // replace the recorded exception.
        reportedCode = crashState.record.ExceptionCode;
    });
    // A divide-by-zero here makes the recorded exception code tell which fault the open dialog
    // describes.
    SendMessageA(firstWindow, kFault, static_cast<WPARAM>(Fault::divideByZero), 0);
    ASSERT_TRUE(user.result().found);
    // The nested fault's handler returns 0 and opens no dialog of its own.
    EXPECT_EQ(secondResult, 0);
    EXPECT_EQ(dialogsAfter, 1);
    // The open dialog still describes the first fault.
    EXPECT_EQ(reportedCode, static_cast<DWORD>(EXCEPTION_INT_DIVIDE_BY_ZERO));
    EXPECT_EQ(SendMessageA(secondWindow, kNormal, 0, 0), 42);
    DestroyWindow(firstWindow);
    DestroyWindow(secondWindow);
}

// A dialog whose handler faults on kFault; after that it still answers
// kNormal and ends on it.
class FaultingDialog : public StandardDialog {
public:
    FaultingDialog() : StandardDialog(IDD_FOLDER) {}
    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kFault) {
            raiseFault(static_cast<Fault>(wParam));
            return 1;
        }
        if (message == kNormal) {
            ++normalMessages;
            // Ending with 77 lets the test tell this exit apart from any other result of runModal.
            EndDialog(window, 77);
            return 1;
        }
        return StandardDialog::dialogProc(message, wParam, lParam);
    }
    int normalMessages = 0;
};

TEST(CrashDialogTest, AFaultInADialogHandlerShowsTheReportOverItAndContinues) {
    const Fault faults[] = {Fault::read, Fault::write, Fault::divideByZero, Fault::unreadableStack};
    for (Fault fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault));
        Scripted<FaultingDialog> dialog;
        HWND owner = nullptr;
        // The script posts both messages, so the fault is raised from the dialog's own loop and
        // kNormal is handled after the crash dialog closes.
        dialog.script = [&](Scripted<FaultingDialog>& d) {
            PostMessageA(d.window, kFault, static_cast<WPARAM>(fault), 0);
            PostMessageA(d.window, kNormal, 0, 0);
        };
        // Records the crash dialog's owner, which must be the faulting dialog so the report
        // appears over it.
        CrashDialogUser user(IDOK, [&](HWND crash) { owner = GetWindow(crash, GW_OWNER); });
        EXPECT_EQ(dialog.runModal(IDD_FOLDER, nullptr), 77);
        ASSERT_TRUE(user.result().found);
        EXPECT_EQ(owner, dialog.window);
        EXPECT_EQ(dialog.normalMessages, 1);
    }
}

TEST(CrashDialogTest, AFaultDuringInitialisationStillLeavesAWorkingDialog) {
    class FaultsAtStart : public FaultingDialog {
    public:
        INT_PTR onInitDialog() override {
            // kNormal is queued before the fault, so once the crash dialog is answered it ends the
            // dialog with 77.
            PostMessageA(window, kNormal, 0, 0);
            raiseFault(Fault::read);
            return 0;
        }
    };
    FaultsAtStart dialog;
    CrashDialogUser user(IDOK);
    EXPECT_EQ(dialog.runModal(IDD_FOLDER, nullptr), 77);
    ASSERT_TRUE(user.result().found);
    EXPECT_EQ(dialog.normalMessages, 1);
}

}  // namespace
