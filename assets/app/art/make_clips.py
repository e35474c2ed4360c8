#!/usr/bin/env python3
"""Writes the clip library files of the title and the sub-game shell into assets/app:

    title.clips     the root clip AppRoot, the carousel of shops, the option panel, the guide
    shell.clips     buttons, dialogs, the contest bubble, the indicator and the scene frames that
                    all four sub-games share
    s0..s3.clips    each sub-game's clip, title art, how-to pages and kitchen
    crackers.clips  the cake game's party crackers and what they throw

The pictures are drawn from a few helpers (lib.py, ui.py, shops.py, pics.py), so that the four
shops and sub-games share one look. Run it after a change and commit its output:
    python3 assets/app/art/make_clips.py
"""
import runpy
import os

HERE = os.path.dirname(os.path.abspath(__file__))
for script in ("title.py", "shell.py", "subgames.py", "crackers.py"):
    runpy.run_path(os.path.join(HERE, script), run_name="__main__")
