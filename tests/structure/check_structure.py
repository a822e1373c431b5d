#!/usr/bin/env python3
"""Keeps the source tree's shape: portable files include no Windows header,
src/ has no platform #if, and includes point down the folder order only.

Usage: check_structure.py SOURCE_ROOT. Prints one line per finding and exits
1 when there is any.
"""
import pathlib
import re
import sys

# Lowest first: a folder may include from itself and from those before it.
FOLDER_ORDER = ["os", "common", "lang", "settings", "process", "reportlist",
                "export", "hashing", "crash", "app"]

WINDOWS_HEADERS = {
    "windows.h", "windowsx.h", "winbase.h", "winuser.h", "wingdi.h", "winreg.h",
    "winnt.h", "winerror.h", "wincrypt.h", "winver.h", "commctrl.h", "commdlg.h",
    "shellapi.h", "shlobj.h", "shlwapi.h", "objbase.h", "ole2.h", "psapi.h",
    "tlhelp32.h", "process.h", "direct.h", "io.h", "mbstring.h", "tchar.h",
}

PLATFORM_MACROS = re.compile(
    r"\b(_WIN32|_WIN64|WIN32|__MINGW32__|__MINGW64__|_MSC_VER|__linux__|__linux|"
    r"__unix__|__unix|__APPLE__|__CYGWIN__|_POSIX_VERSION)\b")
CONDITIONAL = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif)\b(.*)")
UI_FILE = re.compile(r"_(window|dialog|picker|commands)_win32$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def is_ui_file(relative):
    """Windows and dialogs of a subsystem sit in its folder but belong to the
    user-interface layer above every folder, so they may include from any."""
    return UI_FILE.search(relative.stem) is not None


def is_windows_file(relative):
    """Files built only for Windows: os/win32/ and anything named *_win32."""
    parts = relative.parts
    return (len(parts) > 1 and parts[0] == "os" and parts[1] == "win32") or \
        relative.stem.endswith("_win32")


def check(src):
    findings = []
    rank = {name: i for i, name in enumerate(FOLDER_ORDER)}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc") or not path.is_file():
            continue
        relative = path.relative_to(src)
        folder = relative.parts[0] if len(relative.parts) > 1 else None
        if folder is not None and folder not in rank:
            findings.append(f"{relative}: folder '{folder}' has no place in the folder order")
            continue
        windows_file = is_windows_file(relative)
        ui_file = is_ui_file(relative)
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            where = f"{relative}:{number}"
            conditional = CONDITIONAL.match(line)
            if conditional and PLATFORM_MACROS.search(conditional.group(2) or ""):
                findings.append(f"{where}: platform conditional; let the build pick a file")
            include = INCLUDE.match(line)
            if not include:
                continue
            delimiter, name = include.groups()
            if delimiter == "<" and not windows_file and name.lower() in WINDOWS_HEADERS:
                findings.append(f"{where}: portable file includes <{name}>")
            if delimiter == '"' and folder is not None and "/" in name and not ui_file:
                target = name.split("/", 1)[0]
                if target in rank and rank[target] > rank[folder]:
                    findings.append(f"{where}: '{folder}' includes '{name}' from a folder above it")
    return findings


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    findings = check(pathlib.Path(sys.argv[1]))
    for finding in findings:
        print(finding)
    print(f"structure: {len(findings)} finding(s)")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
