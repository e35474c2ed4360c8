#!/usr/bin/env python3
"""scripts/layers: which includes it calls upward, on small trees of its own."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

LAYERS = Path(__file__).resolve().parents[2] / "scripts" / "layers"


def check(files):
    """Runs the script on a src/ folder holding files (path: text); its exit status and lines."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        run = subprocess.run([sys.executable, str(LAYERS), "--src", root], capture_output=True, text=True)
        return run.returncode, run.stdout.splitlines()


class LayersTest(unittest.TestCase):
    def test_includes_down_within_a_layer_and_outside_src_pass(self):
        status, lines = check({
            "host/main.cpp": '#include "app/AppMain.h"\n#include "runtime/stage.h"\n',
            "games/s0/S0_Main.cpp": '#include "games/shell/SubGameShell.h"\n#include "service/Contest.h"\n',
            "service/Contest.cpp": '#include "network/Network.h"\n#include <vector>\n',
            "runtime/sdl/audio_sdl.cpp": '#include "runtime/audio.h"\n#include "SDL2/SDL.h"\n',
        })
        self.assertEqual((status, lines), (0, []))

    def test_each_include_that_points_up_is_named(self):
        cases = [
            ("games/s0/S0_Main.cpp", '#include "app/AppMain.h"\n', "games includes app/..."),
            ("framework/CAd.cpp", '// the list\n#  include "network/Network.h"\n', "framework includes network/..."),
            ("runtime/player.h", '#include "framework/CButton.h"\n', "runtime includes framework/..."),
            ("app/AppMain.cpp", '#include "host/session.h"\n', "app includes host/..."),
        ]
        for name, text, said in cases:
            with self.subTest(name):
                status, lines = check({name: text})
                self.assertEqual(status, 1)
                line = text.count("\n")
                self.assertEqual(lines, [f"{name}:{line}: {said}"])


if __name__ == "__main__":
    unittest.main()
