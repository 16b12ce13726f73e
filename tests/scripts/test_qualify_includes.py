#!/usr/bin/env python3
"""scripts/qualify-includes on a small tree: bare names, folder-relative names, moved headers, names that
fit two headers, and what it must leave alone; a second run changes nothing."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "qualify-includes"

HEADERS = ["engine/scene/Node.h", "engine/x/Dup.h", "Classes/Dup.h", "Classes/Road.h",
           "tests/game/support/GameTest.h"]

CASES = {
    # file: (as written, as qualified)
    "Classes/common/Screen.cpp": (
        '#include "Node.h"\n#include "Road.h"\n#include "Dup.h"\n#include <vector>\n#include "RoadDemo.h"\n',
        '#include "engine/scene/Node.h"\n#include "Classes/Road.h"\n#include "Classes/Dup.h"\n'
        '#include <vector>\n#include "RoadDemo.h"\n'),
    "tests/game/test_Screen.cpp": (
        '#include "support/GameTest.h"\n#include "engine/old/Node.h"\n',
        '#include "tests/game/support/GameTest.h"\n#include "engine/scene/Node.h"\n'),
    # As near to the one as to the other: left as it is, and said.
    "app/Main.cpp": ('#include "Dup.h"\n', '#include "Dup.h"\n'),
    "docs/guide.md": ('Write `#include "Road.h"` and\n\n#include "Road.h"\n#include "Node.h"\n',
                      'Write `#include "Classes/Road.h"` and\n\n#include "Classes/Road.h"\n'
                      '#include "engine/scene/Node.h"\n'),
}


class QualifyIncludes(unittest.TestCase):
    def run_script(self, root, *arguments):
        return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root), "--no-format", *arguments],
                              capture_output=True, text=True)

    def test_a_tree_is_qualified_once_and_stays_so(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for header in HEADERS:
                (root / header).parent.mkdir(parents=True, exist_ok=True)
                (root / header).write_text("#pragma once\n")
            files = [root / name for name in CASES]
            for path, (written, _) in zip(files, CASES.values()):
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(written)

            first = self.run_script(root, *map(str, files))
            self.assertEqual(first.returncode, 0, first.stderr)
            for path, (_, qualified) in zip(files, CASES.values()):
                self.assertEqual(path.read_text(), qualified, path)
            self.assertIn('app/Main.cpp: "Dup.h" fits Classes/Dup.h, engine/x/Dup.h', first.stderr)

            again = self.run_script(root, "--check", *map(str, files))
            self.assertEqual(again.returncode, 0, again.stdout)


if __name__ == "__main__":
    unittest.main()
