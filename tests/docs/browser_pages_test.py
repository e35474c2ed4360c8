#!/usr/bin/env python3
"""scripts/browser-pages: the rules a page is held to, on what a page told (no browser needed)."""

import importlib.util
import unittest
from importlib.machinery import SourceFileLoader
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
_loader = SourceFileLoader("browser_pages", str(ROOT / "scripts" / "browser-pages"))
pages = importlib.util.module_from_spec(importlib.util.spec_from_loader("browser_pages", _loader))
_loader.exec_module(pages)

CONTEST = "http://127.0.0.1:9/sp/app/platebook/contest/fetelune_1"
PRIZE = "http://127.0.0.1:9/gallery/"


def page(**changes):
    """A page that keeps every rule: one Japanese heading inside 600 pixels, the name as text."""
    told = {"addresses": [], "images": [], "width": 600, "viewport": 600,
            "texts": [{"text": "コンテスト", "width": 200, "height": 40, "left": 200, "right": 400}],
            "names": [{"text": pages.MARKUP_NAME, "elements": 0}]}
    told.update(changes)
    return told


class CheckPage(unittest.TestCase):
    def test_a_page_that_keeps_the_rules_has_no_fault(self):
        self.assertEqual(pages.check_page(page(), CONTEST), [])
        self.assertEqual(pages.check_page(page(names=[]), PRIZE), [])

    def test_each_broken_rule_is_one_fault_that_names_it(self):
        cases = [
            ("an address of another host", page(addresses=["http://elsewhere.example/a.png"]), CONTEST,
             "an address away from our server"),
            ("a picture that did not draw", page(images=[{"src": "x.png", "drawn": False}]), CONTEST,
             "a picture not drawn"),
            ("no Japanese at all", page(texts=[]), PRIZE, "no Japanese text"),
            ("Japanese past the right edge",
             page(texts=[{"text": "あ", "width": 90, "height": 20, "left": 550, "right": 640}]), PRIZE,
             "not laid out inside"),
            ("Japanese that takes no room",
             page(texts=[{"text": "あ", "width": 0, "height": 0, "left": 0, "right": 0}]), PRIZE,
             "not laid out inside"),
            ("a page wider than its viewer", page(width=900), PRIZE, "900 wide"),
            ("a name turned into markup", page(names=[{"text": "はなこ&", "elements": 1}]), CONTEST,
             "a name holds elements"),
            ("the contest without the child's name", page(names=[{"text": "はなこ", "elements": 0}]), CONTEST,
             "not shown as the text it is"),
        ]
        for what, told, url, fault in cases:
            with self.subTest(what):
                found = pages.check_page(told, url)
                self.assertTrue(any(fault in f for f in found), found)


if __name__ == "__main__":
    unittest.main()
