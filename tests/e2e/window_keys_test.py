#!/usr/bin/env python3
"""Drives the Windows program's main window with real key presses through the
X server (xdotool), as a user at the keyboard does, and reads back what the
window shows (list, status bar, clipboard, open dialogs) through the probe of
the window test program.

    window_keys_test.py PROGRAM PROBE WINE_RUN [SCREENSHOT]

PROGRAM is crumblewick.exe, PROBE window_e2e_tests.exe, WINE_RUN the script
that runs Windows programs. With SCREENSHOT the screen showing the loaded
folder is written there (PNG).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = PROBE = WINE_RUN = SCREENSHOT = None
ENCODING = "cp950"


def wine_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wait_for(check, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        value = check()
        if value:
            return value
        time.sleep(0.2)
    return check()


class Window:
    def __init__(self, work):
        self.work = work
        self.probe_file = os.path.join(work, "probe.txt")

    def state(self):
        if os.path.exists(self.probe_file):
            os.remove(self.probe_file)
        subprocess.run([WINE_RUN, PROBE, "--probe", wine_path(self.probe_file)],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
        values = {}
        with open(self.probe_file, "rb") as probe:
            for line in probe.read().decode(ENCODING, "replace").splitlines():
                key, _, value = line.partition("=")
                values[key] = value
        return values

    def properties(self):
        """The open properties dialog's rows as (label, value), or None."""
        state = self.state()
        if state.get("properties", "<none>") == "<none>":
            return None
        rows = []
        for index in range(len(state)):
            row = state.get("property%d" % index)
            if row is None:
                break
            label, _, value = unescaped(row).partition("\t")
            rows.append((label, value))
        return rows


def unescaped(text):
    """Undoes the probe's escapes of line breaks, tabs and backslashes."""
    out, escape = [], False
    for char in text:
        if escape:
            out.append({"r": "\r", "n": "\n", "t": "\t"}.get(char, char))
            escape = False
        elif char == "\\":
            escape = True
        else:
            out.append(char)
    return "".join(out)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=60)


def keys(*names):
    xdotool("key", "--delay", "80", *names)
    time.sleep(0.4)


class KeysTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="keys")
        self.files = os.path.join(self.work, "files")
        os.mkdir(self.files)
        for name, text in (("a.txt", "abc"), ("b.txt", "abc"), ("c.txt", "hello")):
            with open(os.path.join(self.files, name), "w") as out:
                out.write(text)
        self.exe = os.path.join(self.work, "crumblewick.exe")
        shutil.copy(PROGRAM, self.exe)
        self.process = subprocess.Popen(
            [WINE_RUN, self.exe, "/nosaveload", "/folder", wine_path(self.files)],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = Window(self.work)

    def tearDown(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def loaded(self):
        state = self.window.state()
        status = state.get("status", "")
        if state.get("enabled") == "1" and status[:1].isdigit():
            return state
        return None

    def focus_loaded_window(self):
        state = wait_for(self.loaded)
        self.assertTrue(state, "the window never showed its loaded folder")
        self.assertEqual(state["rows"], "3")
        found = xdotool("search", "--sync", "--name", "^Crumblewick$")
        xdotool("windowfocus", "--sync", found.stdout.split()[0])
        return state

    def test_copy_of_every_row_and_properties_of_the_focused_row(self):
        state = self.focus_loaded_window()
        names_and_md5s = [state["row%d" % row].split(" ") for row in range(3)]

        # Ctrl+A, Ctrl+C: the tab-delimited report of every row, one line
        # each, every cell followed by a tab.
        keys("ctrl+a", "ctrl+c")
        copied = wait_for(lambda: unescaped(self.window.state()["clipboard"]).endswith("\r\n"))
        self.assertTrue(copied, "Ctrl+C put no report on the clipboard")
        lines = unescaped(self.window.state()["clipboard"]).split("\r\n")
        self.assertEqual(lines[-1], "")
        self.assertEqual(len(lines), 4, lines)
        for line, (name, md5) in zip(lines, names_and_md5s):
            cells = line.split("\t")
            self.assertEqual(cells[-1], "", line)
            self.assertEqual(cells[:2], [name, md5], line)
            self.assertIn(wine_path(os.path.join(self.files, name)), cells)

        # With three rows selected Alt+Enter shows nothing; with one it shows
        # that row's every column.
        keys("alt+Return")
        time.sleep(1)
        self.assertIsNone(self.window.properties())
        # Wine selects the menu bar when Alt is let go after an accelerator
        # that opened no window; Escape leaves the menu bar.
        keys("Escape", "ctrl+d", "End", "alt+Return")
        rows = wait_for(self.window.properties, 15)
        self.assertTrue(rows, "Alt+Enter opened no properties dialog")
        self.assertEqual(self.window.state()["properties"], "屬性")
        self.assertEqual(len(rows), 12)
        self.assertTrue(all(label.endswith(":") for label, _ in rows), rows)
        values = [value for _, value in rows]
        name, md5 = names_and_md5s[2]
        self.assertEqual(values[:2], [name, md5])
        self.assertIn(wine_path(os.path.join(self.files, name)), values)
        keys("Escape")
        self.assertTrue(wait_for(lambda: self.window.properties() is None, 10))
        keys("alt+F4")
        self.assertEqual(self.process.wait(timeout=60), 0)

    def test_keys_reach_the_window_and_the_find_dialog_keeps_its_edit_keys(self):
        self.focus_loaded_window()
        if SCREENSHOT:
            subprocess.run(["import", "-window", "root", SCREENSHOT], check=True)

        keys("ctrl+a")
        self.assertEqual(self.window.state()["selected"], "0,1,2")
        # The count follows a burst of selection changes a moment later.
        wait_for(lambda: "已選取 3 個" in self.window.state()["status"], 10)
        self.assertIn("已選取 3 個", self.window.state()["status"])
        keys("ctrl+d")
        self.assertEqual(self.window.state()["selected"], "")

        # F7 and F8 copy the one selected row's digests.
        keys("End", "F7")
        self.assertEqual(self.window.state()["clipboard"], "5d41402abc4b2a76b9719d911017c592")
        keys("F8")
        self.assertEqual(self.window.state()["clipboard"],
                         "aaf4c61ddcc5e8a2dabede0f3b482cd9aea9434d")
        keys("ctrl+d")

        # F5 hashes every file again.
        with open(os.path.join(self.files, "c.txt"), "w") as out:
            out.write("abc")
        keys("F5")
        state = wait_for(lambda: (lambda s: s if s and s["row2"].endswith(
            "900150983cd24fb0d6963f7d28e17f72") else None)(self.loaded()))
        self.assertTrue(state, "F5 did not hash c.txt again")

        # In the find dialog the edit keys work on its text: Ctrl+X cuts the
        # text and leaves the list alone.
        keys("ctrl+f")
        self.assertTrue(wait_for(lambda: self.window.state()["find"] != "<none>", 10))
        xdotool("type", "--delay", "80", "c.txt")
        time.sleep(0.4)
        self.assertEqual(self.window.state()["find"], "c.txt")
        keys("ctrl+a", "ctrl+x")
        state = self.window.state()
        self.assertEqual(state["find"], "")
        self.assertEqual(state["rows"], "3")
        keys("ctrl+v")
        self.assertEqual(self.window.state()["find"], "c.txt")
        keys("Return")
        self.assertEqual(self.window.state()["selected"], "2")
        keys("Escape")
        self.assertTrue(wait_for(lambda: self.window.state()["find"] == "<none>", 10))

        # F2, F3 and F4 open the open dialog, the folder dialog and the
        # process picker; Escape closes each.
        for key in ("F2", "F3", "F4"):
            keys(key)
            self.assertTrue(wait_for(lambda: self.window.state()["cancelDialogs"] == "1", 15),
                            key + " opened no dialog")
            keys("Escape")
            self.assertTrue(wait_for(lambda: self.window.state()["cancelDialogs"] == "0", 15),
                            key + "'s dialog did not close")

        # Ctrl+X in the list clears everything.
        keys("ctrl+x")
        self.assertTrue(wait_for(lambda: (self.loaded() or {}).get("rows") == "0"))
        keys("alt+F4")
        self.assertEqual(self.process.wait(timeout=60), 0)


def main():
    global PROGRAM, PROBE, WINE_RUN, SCREENSHOT
    PROGRAM, PROBE, WINE_RUN = sys.argv[1:4]
    SCREENSHOT = sys.argv[4] if len(sys.argv) > 4 else None
    unittest.main(argv=sys.argv[:1], verbosity=2)


if __name__ == "__main__":
    main()
