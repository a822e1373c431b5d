#!/usr/bin/env python3
"""Runs the built program's command-line report on a small fixture and checks
every byte of every format against a reference computed here, with digests
from Python's own hashlib and zlib.

    cli_report_test.py PROGRAM [--wine WINE_RUN]

With --wine the program is the Windows build, run through WINE_RUN; its text
is in the ANSI code page (950 under the test locale) and its paths are the
Z: drive's.
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

PROGRAM = None
ENGLISH_LANGUAGE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                     "resources", "lang", "crumblewick_lng.ini")
WINE_RUN = None
ENCODING = "utf-8"

TITLES = {0: "檔名", 1: "MD5", 2: "SHA1", 3: "CRC32", 4: "全稱路徑", 5: "更新時間",
          6: "被建立的時間", 7: "檔案大小", 8: "檔案版本", 9: "產品版本", 10: "相同", 11: "副檔名"}
TABULAR_WIDTHS = {0: 50, 1: 64, 2: 64, 3: 20, 4: 120, 5: 120, 6: 120, 7: 120, 8: 120, 9: 120,
                  10: 120, 11: 20}
GROUP_COLOURS = ["E8E8FF", "FFE8FF", "FFFFE8", "E8FFFF", "E8D0FF", "E8FFD0", "D0FFE8", "D0E8FF"]
REPORT_TITLE = "Hash 清單"
CREDIT = "建立本報告的套用程式是"
HOME_PAGE = "https://crumblewick.app/"

# Display order of the stored layout: name, CRC32, MD5, SHA1, identical,
# extension; every other column hidden.
SHOWN = [0, 3, 1, 2, 10, 11]

FIXTURE = [
    ("dup one.txt", b"same content\n"),
    ("empty.dat", b""),
    ("dup&two.txt", b"same content\n"),
    ("comma,name.csv", b"x,y\r\n"),
    ("中文檔名.txt", "非 ASCII".encode("utf-8")),
    ("noextension", bytes(range(256)) * 40),
]

FORMATS = {"/stext": 1, "/stab": 2, "/stabular": 3, "/shtml": 4, "/sverhtml": 5, "/sxml": 6,
           "/scomma": 7}


def program_path(path):
    """The path as the program sees it."""
    if WINE_RUN:
        return "Z:" + path.replace("/", "\\")
    return path


def encode(text):
    return text.encode(ENCODING)


class Fixture:
    """A copy of the program in a folder of its own (its configuration and
    language files sit beside it) and the files to hash."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="crumblewick-e2e-")
        self.bin = os.path.join(self.root, "bin")
        os.mkdir(self.bin)
        self.program = os.path.join(self.bin, os.path.basename(PROGRAM))
        shutil.copy2(PROGRAM, self.program)
        self.data = os.path.join(self.root, "data")
        os.mkdir(self.data)
        self.files = []
        for name, content in FIXTURE:
            path = os.path.join(self.data, name)
            with open(path, "wb") as handle:
                handle.write(content)
            self.files.append((name, content))
        stem = os.path.splitext(self.program)[0] if WINE_RUN else self.program
        self.config = stem + ".cfg"
        self.language = stem + "_lng.ini"

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def source_arguments(self):
        return ["/files"] + [program_path(os.path.join(self.data, name)) for name, _ in FIXTURE]

    def run(self, arguments, timeout=120):
        command = [self.program] + arguments
        if WINE_RUN:
            command = [WINE_RUN] + command
        return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout)

    def run_answering_error_box(self, arguments, timeout=120):
        """Runs the Windows program and presses Enter in the message box
        titled "Error" it shows; returns whether one was seen and the exit code.
        Only the program's own box counts: Wine gives its windows the process
        id of the program, which the wrapper scripts keep by exec."""
        process = subprocess.Popen([WINE_RUN, self.program] + arguments,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        box_seen = False
        deadline = time.monotonic() + timeout
        while process.poll() is None and time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--pid", str(process.pid),
                                    "--name", "^Error$"],
                                   capture_output=True, text=True).stdout.split()
            for window in found:
                box_seen = True
                subprocess.run(["xdotool", "key", "--window", window, "Return"],
                               capture_output=True)
            time.sleep(0.5)
        if process.poll() is None:
            process.kill()
        return box_seen, process.wait()

    def run_with_message(self, arguments):
        """Runs the program where it has something to say: the exit code, and
        natively standard error (the Windows program's box is answered, and
        the text is empty)."""
        if WINE_RUN:
            box_seen, returncode = self.run_answering_error_box(arguments)
            return returncode, b"Error box" if box_seen else b""
        result = self.run(arguments)
        return result.returncode, result.stderr

    def store_layout(self, shown):
        pairs = []
        for column in range(12):
            width = 90 + column if column in shown else 0
            position = shown.index(column) if column in shown else 11
            pairs += [width & 0xFF, width >> 8, position, 0]
        with open(self.config, "w", newline="") as handle:
            handle.write("[General]\r\nColumns=%s\r\nSort=0\r\n"
                         % " ".join("%02X" % b for b in pairs))


def cells_of(fixture, upper=False):
    """The cell texts of every file, in the order the files were given."""
    digests = []
    for name, content in fixture.files:
        digests.append((hashlib.md5(content).hexdigest(), hashlib.sha1(content).hexdigest(),
                        "%08x" % zlib.crc32(content)))
    groups = {}
    group_of = []
    for key in digests:
        if digests.count(key) > 1:
            if key not in groups:
                groups[key] = len(groups) + 1
            group_of.append(groups[key])
        else:
            group_of.append(0)
    rows = []
    for (name, _), (md5, sha1, crc), group in zip(fixture.files, digests, group_of):
        path = program_path(os.path.join(fixture.data, name))
        extension = path.rsplit(".", 1)[1] if "." in path else ""
        hexes = [md5, sha1, crc]
        if upper:
            hexes = [h.upper() for h in hexes]
        rows.append({"group": group, 0: name, 1: hexes[0], 2: hexes[1], 3: hexes[2], 4: path,
                     10: str(group) if group else "", 11: extension})
    return rows


def html_escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("\n", "<br>"))


def csv_field(text):
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def tabular_cell(text, width):
    data = encode(text)
    if len(data) > width:
        cut = data[:width]
        while True:
            try:
                cut.decode(ENCODING)
                break
            except UnicodeDecodeError:
                cut = cut[:-1]
        data = cut
    return data.ljust(width, b" ") + b" "


def expected_report(format_code, rows, shown, titles=TITLES, title=REPORT_TITLE, credit=CREDIT):
    out = b""
    if format_code in (4, 5):
        out += encode('<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Final//EN">\r\n'
                      "<html><head><title>%s</title></head>\r\n<body>\r\n <h3>%s</h3>\r\n"
                      % (html_escape(title), html_escape(title)))
        out += encode('<br><h4>%s <a href="%s" target="newwin">Crumblewick</a></h4><p>'
                      % (html_escape(credit), HOME_PAGE))
        if format_code == 4:
            out += encode('<table border="1" cellpadding="5"><tr bgcolor="E0E0E0">\r\n')
            for column in shown:
                out += encode("<th>%s\r\n" % html_escape(titles[column]))
    elif format_code == 6:
        declared = "UTF-8" if ENCODING == "utf-8" else "Big5"
        out += encode('<?xml version="1.0"  encoding="%s" ?>\r\n<hash_清單>\r\n' % declared)
    for row in rows:
        colour = GROUP_COLOURS[row["group"] % 8] if row["group"] else "FFFFFF"
        if format_code == 1:
            out += b"=" * 50 + b"\r\n"
            for column in shown:
                out += encode(titles[column]).ljust(18, b" ") + encode(": %s\r\n" % row[column])
            out += b"=" * 50 + b"\r\n\r\n"
        elif format_code == 2:
            out += b"".join(encode(row[column]) + b"\t" for column in shown) + b"\r\n"
        elif format_code == 3:
            out += b"".join(tabular_cell(row[column], TABULAR_WIDTHS[column])
                            for column in shown) + b"\r\n"
        elif format_code == 7:
            out += encode(",".join(csv_field(row[column]) for column in shown)) + b"\r\n"
        elif format_code in (4, 5):
            def value(column):
                text = html_escape(row[column])
                return text + "&nbsp;" if text == "" or text.startswith(" ") else text
            if format_code == 4:
                out += b"<tr>" + b"".join(
                    encode("<td bgcolor=#%s nowrap>%s" % (colour, value(column)))
                    for column in shown) + b"\r\n"
            else:
                out += encode('<table border="1" cellpadding="5">\r\n')
                for column in shown:
                    out += encode('<tr><td bgcolor="E0E0E0" nowrap><b>%s</b>'
                                  "<td bgcolor=#%s nowrap>%s\r\n"
                                  % (html_escape(titles[column]), colour, value(column)))
                out += b"</table><p>\r\n"
        elif format_code == 6:
            out += b"<item>\r\n"
            for column in shown:
                name = TITLES[column].lower().replace(" ", "_")
                out += encode("<%s>%s</%s>\r\n" % (name, html_escape(row[column]), name))
            out += b"</item>\r\n"
    if format_code == 4:
        out += b"</table>\r\n"
    if format_code in (4, 5):
        out += b"\r\n</body></html>"
    elif format_code == 6:
        out += encode("</hash_清單>\r\n")
    return out


class CommandLineReportTest(unittest.TestCase):
    def setUp(self):
        self.fixture = Fixture()
        self.addCleanup(self.fixture.close)

    def report(self, option, extra=()):
        out = os.path.join(self.fixture.root, "report" + option.strip("/"))
        result = self.fixture.run([option, program_path(out)] + self.fixture.source_arguments()
                                  + list(extra))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out, "rb") as handle:
            return handle.read()

    def test_every_format_with_a_stored_layout_gives_the_exact_bytes(self):
        self.fixture.store_layout(SHOWN)
        rows = cells_of(self.fixture)
        for option, code in FORMATS.items():
            with self.subTest(option=option):
                self.assertEqual(self.report(option), expected_report(code, rows, SHOWN))

    def test_xml_reads_back_with_a_standard_parser(self):
        data = self.report("/sxml", ["/nosaveload"])
        if ENCODING == "utf-8":
            root = ElementTree.fromstring(data)
        else:
            # The declaration names Big5, which the parser reads through Python's codec.
            root = ElementTree.fromstring(data.decode(ENCODING).split("?>", 1)[1])
        self.assertEqual(root.tag, "hash_清單")
        names = [item.find("檔名").text for item in root.findall("item")]
        self.assertEqual(names, [name for name, _ in FIXTURE])
        md5s = [item.find("md5").text for item in root.findall("item")]
        self.assertEqual(md5s, [hashlib.md5(content).hexdigest() for _, content in FIXTURE])

    def test_without_the_configuration_every_column_shows_in_id_order(self):
        self.fixture.store_layout(SHOWN)
        data = self.report("/stext", ["/nosaveload"]).decode(ENCODING)
        first_item = data.split("=" * 50 + "\r\n")[1]
        titles = [line.split(":")[0].rstrip() for line in first_item.splitlines()]
        self.assertEqual(titles, [TITLES[c] for c in range(12)])

    def test_language_file_renames_titles_but_not_xml_names(self):
        """Translations reach every title, escaped in HTML; none names an XML
        element, becomes markup or is used as a format it does not match."""
        self.fixture.store_layout(SHOWN)
        title = "<script>alert(1)</script> & list"
        credit = 'Made by <b onmouseover="x">'
        with open(self.fixture.language, "wb") as handle:
            handle.write(b"[general]\r\ncharset=utf-8'><script>alert(2)</script>\r\n"
                         b"[strings]\r\n1001=<img src=x onerror=alert(3)>\r\n"
                         b"1002=Digest five\r\n8=" + encode(title) + b"\r\n6="
                         + encode(credit) + b"\r\n14=%s%s%s%s%s%s%s%s\r\n15=%n%n\r\n")
        titles = dict(TITLES)
        titles[0] = "<img src=x onerror=alert(3)>"
        titles[1] = "Digest five"
        rows = cells_of(self.fixture)
        self.assertEqual(self.report("/stext"), expected_report(1, rows, SHOWN, titles))
        self.assertEqual(self.report("/sxml"), expected_report(6, rows, SHOWN))
        for option in ("/shtml", "/sverhtml"):
            with self.subTest(option=option):
                html = self.report(option)
                self.assertEqual(html, expected_report(FORMATS[option], rows, SHOWN, titles,
                                                       title, credit))
                self.assertNotIn(b"<script", html)
                self.assertNotIn(b"<img", html)
                self.assertNotIn(b"<meta", html)

    def test_english_language_file_gives_english_reports(self):
        """The English language file shipped in resources/lang, put beside the
        program, gives every report its English titles."""
        self.fixture.store_layout(SHOWN)
        shutil.copyfile(ENGLISH_LANGUAGE_FILE, self.fixture.language)
        english = {0: "Filename", 1: "MD5", 2: "SHA1", 3: "CRC32", 4: "Full Path",
                   5: "Modified Time", 6: "Created Time", 7: "File Size", 8: "File Version",
                   9: "Product Version", 10: "Identical", 11: "Extension"}
        rows = cells_of(self.fixture)
        self.assertEqual(self.report("/stext"), expected_report(1, rows, SHOWN, english))
        self.assertEqual(self.report("/shtml"),
                         expected_report(4, rows, SHOWN, english, "Hash List",
                                         "Report created by"))

    def test_last_report_option_wins(self):
        first = os.path.join(self.fixture.root, "first.html")
        second = os.path.join(self.fixture.root, "second.txt")
        result = self.fixture.run(["/shtml", program_path(first), "/stext", program_path(second),
                                   "/nosaveload", "/file",
                                   program_path(os.path.join(self.fixture.data, "empty.dat"))])
        self.assertEqual(result.returncode, 0)
        self.assertFalse(os.path.exists(first))
        with open(second, "rb") as handle:
            self.assertTrue(handle.read().startswith(b"=" * 50))

    def test_unwritable_report_path_fails_with_an_error(self):
        out = os.path.join(self.fixture.root, "missing-folder", "r.txt")
        arguments = ["/stext", program_path(out), "/nosaveload"] + self.fixture.source_arguments()
        if WINE_RUN:
            box_seen, returncode = self.fixture.run_answering_error_box(arguments)
            self.assertTrue(box_seen, "no error box titled Error")
        else:
            result = self.fixture.run(arguments)
            returncode = result.returncode
            self.assertIn(b"Error 2: ", result.stderr)
        self.assertNotEqual(returncode, 0)
        self.assertFalse(os.path.exists(out))

    def test_savelangfile_twice_leaves_the_file_unchanged(self):
        result = self.fixture.run(["/savelangfile"])
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.fixture.language, "rb") as handle:
            first = handle.read()
        self.assertIn(b"[strings]", first)
        self.assertIn(encode("1001=檔名"), first)
        self.assertEqual(self.fixture.run(["/savelangfile"]).returncode, 0)
        with open(self.fixture.language, "rb") as handle:
            self.assertEqual(handle.read(), first)

    def test_no_report_option_is_not_a_report(self):
        if WINE_RUN:
            self.skipTest("the Windows program opens its window here")
        result = self.fixture.run(["/file", program_path(self.fixture.data)])
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"/stext", result.stderr)
        self.assertIn(b"Exit codes", result.stderr)

    def data_path(self, name):
        return program_path(os.path.join(self.fixture.data, name))

    def listed_names(self, report_path):
        """The file names of a tab-delimited report written with /nosaveload
        (every column shown, the name first)."""
        with open(report_path, "rb") as handle:
            lines = handle.read().decode(ENCODING).split("\r\n")
        return [line.split("\t")[0] for line in lines if line]

    def test_files_takes_only_paths_with_or_without_an_earlier_report(self):
        out = os.path.join(self.fixture.data, "out.txt")
        for existed in (False, True):
            with self.subTest(existed=existed):
                if existed:
                    with open(out, "wb") as handle:
                        handle.write(b"an earlier report\r\n")
                elif os.path.exists(out):
                    os.remove(out)
                result = self.fixture.run(["/files", self.data_path("dup one.txt"),
                                           self.data_path("empty.dat"), "/stab",
                                           program_path(out), "/nosaveload"])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.listed_names(out), ["dup one.txt", "empty.dat"])

    def test_report_that_is_an_input_is_refused(self):
        precious = os.path.join(self.fixture.data, "empty.dat")
        with open(precious, "wb") as handle:
            handle.write(b"precious")
        for report, sources in (
                (self.data_path("empty.dat"), ["/file", self.data_path("empty.dat")]),
                (self.data_path("empty.dat"), ["/folder", program_path(self.fixture.data)]),
                (program_path(os.path.join(self.fixture.data, ".", "empty.dat")),
                 ["/files", self.data_path("dup one.txt"), self.data_path("empty.dat")])):
            with self.subTest(sources=sources[0]):
                returncode, message = self.fixture.run_with_message(
                    ["/stext", report, "/nosaveload"] + sources)
                self.assertEqual(returncode, 1)
                self.assertTrue(message, "no message")
                if not WINE_RUN:
                    self.assertIn(b"is one of the files to list", message)
                with open(precious, "rb") as handle:
                    self.assertEqual(handle.read(), b"precious")

    def test_option_in_place_of_a_value_writes_nothing(self):
        cases = [(["/stext", "/folder", program_path(self.fixture.data)], 1,
                  b"not the option /folder"),
                 (["/stext", program_path(os.path.join(self.fixture.root, "r.txt")),
                   "/folder"], 2, b"/folder needs a path"),
                 (["/stext", program_path(os.path.join(self.fixture.root, "r.txt")),
                   "/file", "/nosaveload"], 2, b"/file needs a path")]
        for arguments, code, says in cases:
            with self.subTest(arguments=arguments):
                returncode, message = self.fixture.run_with_message(arguments + ["/nosaveload"])
                self.assertEqual(returncode, code)
                self.assertTrue(message, "no message")
                if not WINE_RUN:
                    self.assertIn(says, message)
                self.assertEqual(sorted(os.listdir(self.fixture.root)), ["bin", "data"])
                self.assertEqual(os.listdir(self.fixture.bin),
                                 [os.path.basename(self.fixture.program)])

    def test_left_out_sources_are_listed_and_end_with_exit_code_3(self):
        out = os.path.join(self.fixture.root, "r.txt")
        missing = os.path.join(self.fixture.data, "gone\x1b]0;owned\x07.txt")
        result = self.fixture.run(["/stab", program_path(out), "/nosaveload", "/files",
                                   self.data_path("empty.dat"), program_path(missing)])
        self.assertEqual(result.returncode, 3, result.stderr)
        self.assertEqual(self.listed_names(out), ["empty.dat"])
        if not WINE_RUN:
            self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
            self.assertIn(b"gone?]0;owned?.txt: ", result.stderr)
            self.assertNotIn(b"\x1b", result.stderr)


class NativeReportTargetTest(unittest.TestCase):
    """Natively, report targets that are no regular file, and full disks."""

    def setUp(self):
        if WINE_RUN:
            self.skipTest("devices, pipes and file size limits are the native program's")
        self.fixture = Fixture()
        self.addCleanup(self.fixture.close)
        self.sources = ["/nosaveload", "/file", os.path.join(self.fixture.data, "empty.dat")]
        reference = os.path.join(self.fixture.root, "reference.txt")
        self.assertEqual(self.fixture.run(["/stext", reference] + self.sources).returncode, 0)
        with open(reference, "rb") as handle:
            self.expected = handle.read()
        os.remove(reference)

    def test_standard_output_and_devices_are_written_directly(self):
        for target in ("-", "/dev/stdout"):
            with self.subTest(target=target):
                result = self.fixture.run(["/stext", target] + self.sources)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, self.expected)
        result = self.fixture.run(["/stext", "/dev/null"] + self.sources)
        self.assertEqual(result.returncode, 0, result.stderr)
        result = self.fixture.run(["/stext", "/dev/full"] + self.sources)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"Error 28: ", result.stderr)

    def test_standard_output_redirected_to_a_file_keeps_appending(self):
        log = os.path.join(self.fixture.root, "log.txt")
        with open(log, "wb") as handle:
            handle.write(b"earlier lines\n")
        with open(log, "ab") as handle:
            result = subprocess.run([self.fixture.program, "/stext", "/dev/stdout"]
                                    + self.sources, stdout=handle, stderr=subprocess.PIPE,
                                    stdin=subprocess.DEVNULL, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(log, "rb") as handle:
            self.assertEqual(handle.read(), b"earlier lines\n" + self.expected)

    def test_full_disk_keeps_the_previous_report(self):
        import resource
        import signal
        out = os.path.join(self.fixture.root, "r.txt")
        with open(out, "wb") as handle:
            handle.write(b"the previous report")

        def limit_file_size():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (40, 40))

        result = subprocess.run([self.fixture.program, "/stext", out] + self.sources,
                                stdin=subprocess.DEVNULL, capture_output=True,
                                preexec_fn=limit_file_size, timeout=120)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"Error 27: ", result.stderr)
        with open(out, "rb") as handle:
            self.assertEqual(handle.read(), b"the previous report")
        self.assertEqual(sorted(os.listdir(self.fixture.root)), ["bin", "data", "r.txt"])


def main():
    global PROGRAM, WINE_RUN, ENCODING
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--wine")
    arguments, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(arguments.program)
    WINE_RUN = arguments.wine
    ENCODING = "cp950" if WINE_RUN else "utf-8"
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
