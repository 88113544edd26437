"""scripts/check-layers on small source trees made for each case."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1)
ORDER = "Layers, lowest first: platform < settings < views = watch < shell; setup apart\n"


def check(files, readme=ORDER):
    """Runs the check on a tree of the given files; returns (exit status, printed lines)."""
    with tempfile.TemporaryDirectory() as root:
        root = pathlib.Path(root)
        (root / "README.md").write_text("# A project\n\n```\n" + readme + "```\n")
        for name, text in files.items():
            path = root / "src" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, SCRIPT, str(root)], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


class CheckLayers(unittest.TestCase):
    def test_includes_downward_and_within_a_folder_pass(self):
        status, lines = check({
            "shell/Frame.cpp": '#include "shell/Frame.h"\n#include "views/Pane.h"\n#include "platform/File.h"\n',
            "views/Pane.cpp": '#include "Pane.h"\n#include <vector>\n#include "settings/Colors.h"\n',
            "setup/Setup.cpp": '#include "setup/Setup.h"\n#include <windows.h>\n',
        })
        self.assertEqual((status, lines), (0, []))

    def test_each_include_against_the_order_is_named_with_file_and_line(self):
        cases = [
            ("settings/A.h", '#pragma once\n#include "shell/Frame.h"\n', "src/settings/A.h:2:", "shell is above settings"),
            ("views/B.cpp", '  #  include <watch/List.h>\n', "src/views/B.cpp:1:", "watch is on the same level as views"),
            ("platform/C.cpp", '#include "setup/Setup.h"\n', "src/platform/C.cpp:1:", "platform and setup are kept apart"),
            ("setup/D.cpp", '\n#include "platform/File.h"\n', "src/setup/D.cpp:2:", "setup and platform are kept apart"),
        ]
        for name, text, where, why in cases:
            with self.subTest(name):
                status, lines = check({name: text})
                self.assertEqual(status, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(where), lines)
                self.assertIn(why, lines[0])

    def test_a_folder_missing_from_the_order_fails(self):
        status, lines = check({"extra/E.cpp": "int e;\n"})
        self.assertEqual((status, lines), (1, ["src/extra/: not in the layer order of README.md"]))

    def test_the_chart_window_stays_passive_and_shell_files_stay_short(self):
        status, lines = check({
            "shell/ChildFrame.cpp": '#include "shell/ChildFrame.h"\n#include "shell/MainFrame.h"\n',
            "shell/MainFrame.cpp": "int line;\n" * 500,
            "shell/Short.cpp": "int line;\n" * 499,
        })
        self.assertEqual(status, 1)
        self.assertEqual(len(lines), 2, lines)
        self.assertTrue(lines[0].startswith("src/shell/ChildFrame.cpp:2:"), lines)
        self.assertTrue(lines[1].startswith("src/shell/MainFrame.cpp: 500 lines"), lines)

    def test_without_the_order_line_the_check_stops(self):
        status, _ = check({"platform/F.cpp": "int f;\n"}, readme="no order here\n")
        self.assertNotEqual(status, 0)


if __name__ == "__main__":
    unittest.main()
