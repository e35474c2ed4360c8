#!/usr/bin/env python3
"""scripts/screens: its list file, its PNG reader and when it calls a committed picture stale."""

import importlib.util
import struct
import tempfile
import unittest
import zlib
from importlib.machinery import SourceFileLoader
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
_loader = SourceFileLoader("screens", str(ROOT / "scripts" / "screens"))
screens = importlib.util.module_from_spec(importlib.util.spec_from_loader("screens", _loader))
_loader.exec_module(screens)


def png(width, height, rows, colour=6, filters=None):
    """A PNG of raw rows (bytes of the colour type's channels), each row under its filter type."""
    filters = filters or [0] * height
    raw = b"".join(bytes([f]) + r for f, r in zip(filters, rows))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


SIDE = 100  # 10 000 pixels: 0.5 % is 50 of them


def square(change=lambda i, px: px):
    """A SIDE x SIDE RGBA picture of one colour; change(i, pixel) may alter pixel i."""
    pixels = [change(i, [100, 120, 140, 255]) for i in range(SIDE * SIDE)]
    rows = [bytes(sum(pixels[y * SIDE:(y + 1) * SIDE], [])) for y in range(SIDE)]
    return png(SIDE, SIDE, rows)


class Folder(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.dir = Path(self._dir.name)
        self.addCleanup(self._dir.cleanup)

    def write(self, name, data):
        (self.dir / name).write_bytes(data)
        return self.dir / name


class ReadPng(Folder):
    def test_every_row_filter_reads_back_to_the_same_pixels(self):
        top = bytes([10, 20, 30, 40, 50, 60])
        cases = [  # filter, the second row as stored, as it reads (worked out by hand)
            (1, bytes([1, 2, 3, 1, 1, 1]), [1, 2, 3, 2, 3, 4]),
            (2, bytes([1, 1, 1, 1, 1, 1]), [11, 21, 31, 41, 51, 61]),
            (3, bytes(6), [5, 10, 15, 22, 30, 37]),
            (4, bytes(6), [10, 20, 30, 40, 50, 60]),
        ]
        for kind, stored, expected in cases:
            with self.subTest(filter=kind):
                image = screens.read_png(self.write("f.png", png(2, 2, [top, stored], colour=2, filters=[0, kind])))
                self.assertEqual(image.rows[0], bytes([10, 20, 30, 255, 40, 50, 60, 255]))
                self.assertEqual(list(image.rows[1]), expected[:3] + [255] + expected[3:] + [255])

    def test_what_it_cannot_read_is_said(self):
        cases = {
            "not a PNG": b"GIF89a",
            "16 bits": png(1, 1, [bytes(8)]).replace(struct.pack(">IIBB", 1, 1, 8, 6), struct.pack(">IIBB", 1, 1, 16, 6)),
            "too little pixel data": png(2, 2, [bytes(8)]),
        }
        for what, data in cases.items():
            with self.subTest(what), self.assertRaises(ValueError):
                screens.read_png(self.write("bad.png", data))


class Judge(Folder):
    def verdict(self, fresh, committed):
        fresh_path = self.write("fresh.png", fresh)
        committed_path = self.dir / "committed.png"
        if committed is None:
            committed_path.unlink(missing_ok=True)
        else:
            committed_path.write_bytes(committed)
        return screens.judge("x.png", fresh_path, committed_path)

    def test_only_pictures_changed_beyond_the_tolerance_are_stale(self):
        def off(n, by, channels=(0, 1, 2)):
            return lambda i, px: [v + by if i < n and c in channels else v for c, v in enumerate(px)]

        cases = [  # what, committed picture, verdict, pixels that count as changed
            ("the same bytes", square(), "same", None),
            ("every channel of every pixel a shade off", square(off(SIDE * SIDE, 32)), "within tolerance", 0),
            ("0.5 % of the pixels changed", square(off(50, 33)), "within tolerance", 50),
            ("one pixel more", square(off(51, 33)), "changed", 51),
            ("only the alpha of 0.51 % changed", square(off(51, -40, channels=(3,))), "changed", 51),
            ("the same pixels without alpha", png(SIDE, SIDE, [bytes([100, 120, 140] * SIDE)] * SIDE, colour=2),
             "within tolerance", 0),
        ]
        for what, committed, kind, changed in cases:
            with self.subTest(what):
                v = self.verdict(square(), committed)
                self.assertEqual(v.kind, kind, v.detail)
                self.assertEqual(v.fails, kind == "changed")
                if changed is not None:
                    self.assertTrue(v.detail.startswith(f"{changed} of {SIDE * SIDE} pixels"), v.detail)

    def test_a_committed_picture_of_another_size_missing_or_broken_fails(self):
        cases = [
            ("another size", png(1, 1, [bytes(4)]), "changed", "committed 1 x 1"),
            ("not committed", None, "new", "not committed"),
            ("broken", b"\x89PNG\r\n\x1a\n" + b"\0" * 20, "changed", "cannot be read"),
        ]
        for what, committed, kind, said in cases:
            with self.subTest(what):
                v = self.verdict(square(), committed)
                self.assertEqual(v.kind, kind)
                self.assertIn(said, v.detail)
                self.assertTrue(v.fails)

    def test_a_committed_picture_no_script_makes_fails(self):
        made = {"a.png": self.write("made-a.png", square())}
        committed = self.dir / "committed"
        committed.mkdir()
        (committed / "a.png").write_bytes(square())
        (committed / "old.png").write_bytes(square())
        verdicts = {v.name: v for v in screens.judge_folder(made, committed)}
        self.assertEqual(verdicts["a.png"].kind, "same")
        self.assertEqual(verdicts["old.png"].kind, "unlisted")
        self.assertTrue(verdicts["old.png"].fails)


class ReadList(Folder):
    def parse(self, text):
        return screens.read_list(self.write("screens.list", text.encode()))

    def test_runs_pictures_continuations_and_stored_files(self):
        runs = self.parse("# comment\n"
                          "a.script: one.png two.png  # the first two\n"
                          "    three.png\n"
                          "\n"
                          "b.script < a.script: four.png=library/x/0.png\n")
        self.assertEqual([(r.script, r.after) for r in runs], [("a.script", ""), ("b.script", "a.script")])
        self.assertEqual([p.name for p in runs[0].pictures], ["one.png", "two.png", "three.png"])
        self.assertEqual((runs[1].pictures[0].name, runs[1].pictures[0].stored), ("four.png", "library/x/0.png"))

    def test_conditions_of_a_run(self):
        runs = self.parse("a.script: one.png\n"
                          "b.script < a.script [offline blocked=library/x/1.png blocked=y]: two.png\n")
        self.assertEqual((runs[0].offline, runs[0].blocked), (False, []))
        self.assertEqual((runs[1].after, runs[1].offline, runs[1].blocked), ("a.script", True, ["library/x/1.png", "y"]))

    def test_mistakes_name_their_line(self):
        cases = {
            "  a.png\n": "needs a line before it",
            "a.script one.png\n": "not SCRIPT: PICTURE",
            "a.script:\n": "makes no picture",
            "b.script < a.script: one.png\na.script: two.png\n": "a.script is not run before b.script",
            "a.script: one.jpg\n": "not a picture's file name",
            "a.script: one.png\nb.script: one.png\n": "one.png is made twice",
            "a.script: one.png=../../etc/passwd\n": "inside the storage folder",
            "a.script: one.png=/etc/passwd\n": "inside the storage folder",
            "a.script [online]: one.png\n": "a condition is offline or blocked=PATH",
            "a.script [blocked=../x]: one.png\n": "a condition is offline or blocked=PATH",
        }
        for text, said in cases.items():
            with self.subTest(text), self.assertRaisesRegex(screens.Failure, r"screens\.list:\d+: .*" + said):
                self.parse(text)

    def test_the_committed_list_reads(self):
        runs = screens.read_list(screens.SCREENS / "screens.list")
        for run in runs:
            self.assertTrue((screens.SCREENS / run.script).is_file(), run.script)


if __name__ == "__main__":
    unittest.main()
