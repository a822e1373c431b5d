#!/usr/bin/env python3
"""The structure check finds each kind of fault in a small tree, and nothing
in a clean one."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_structure  # noqa: E402

CASES = [
    # (file, its text, the finding expected, or None for none)
    ("hashing/a.cpp", '#include "os/x.h"\n#include "hashing/b.h"\n', None),
    ("os/win32/a.cpp", "#include <windows.h>\n", None),
    ("lang/a_win32.cpp", "#include <commctrl.h>\n", None),
    ("common/a.cpp", "#include <Windows.h>\n", "portable file includes"),
    ("os/posix/a.cpp", '#include "common/x.h"\n', "from a folder above it"),
    ("settings/a.h", '#include "app/x.h"\n', "from a folder above it"),
    ("export/a.cpp", "#ifdef _WIN32\n#endif\n", "platform conditional"),
    ("export/b.cpp", "#if defined(__linux__) || X\n#endif\n", "platform conditional"),
    ("export/c.cpp", "#ifdef HAVE_THING\n#endif\n", None),
    ("gadgets/a.cpp", "", "no place in the folder order"),
    ("reportlist/columns_dialog_win32.cpp", '#include "app/dialog_base_win32.h"\n', None),
    ("reportlist/columns_win32.cpp", '#include "app/dialog_base_win32.h"\n',
     "from a folder above it"),
]


class CheckStructureTest(unittest.TestCase):
    def test_cases(self):
        for name, text, expected in CASES:
            with self.subTest(name=name), tempfile.TemporaryDirectory() as root:
                path = pathlib.Path(root, name)
                path.parent.mkdir(parents=True)
                path.write_text(text)
                findings = check_structure.check(pathlib.Path(root))
                if expected is None:
                    self.assertEqual(findings, [])
                else:
                    self.assertEqual(len(findings), 1, findings)
                    self.assertIn(expected, findings[0])


if __name__ == "__main__":
    unittest.main()
