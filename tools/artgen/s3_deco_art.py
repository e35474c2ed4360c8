"""The moulded chocolate game's second half in the clip library: what scene "main" shows from the
choice of a chocolate on (assets/s3/s3_deco.clips), and its parts' places in the main clip, which
tools/artgen/s3_art.py puts there.
"""

# The parts of the sections "select", "deco" and "place", each an empty clip for now.
PARTS = {
    "select": ["selectGuide", "btnSelect0", "btnSelect1", "btnSelect2", "btnNext"],
    "deco": ["guide", "decoDesc", "decoUI", "decoMenu", "penMenu", "penSizeMenu", "rightWedge", "leftWedge",
             "btnFinish"],
    "place": ["bg", "rightWedge", "leftWedge", "btnFinish"],
}


def placements(sections):
    """The main clip's lines that place the parts, given {section: (first frame, last frame)}."""
    lines = []
    for section, names in PARTS.items():
        first, last = sections[section]
        for name in names:
            lines.append("place name=%s symbol=S3_DecoPart frames=%d-%d layer=20" % (name, first, last))
    return lines


def outputs():
    return {"assets/s3/s3_deco.clips": "\n".join(["# A part of the second half still to be drawn.", "clip S3_DecoPart",
                                                  "end", ""])}
