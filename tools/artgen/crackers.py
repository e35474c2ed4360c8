"""The cake game's party crackers and what they throw (assets/app/crackers.clips)."""
from drawing import block, star


def crackers_clips():
    out = [
        """# The party crackers of the cake game: two timelines of 96 frames built by Cracker. The mouth of a
# cracker is its origin, where its confetti starts; crackL and crackR fire it on frames 55 and 34.
"""
    ]

    def cracker(sym, tilt, fire, body1, body2, stripe):
        s = 1 if tilt > 0 else -1
        L = [
            "clip %s base=Cracker frames=96" % sym,
            "  script %d call Cracker.%s" % (fire, "crackL" if tilt > 0 else "crackR"),
            "  script 96 stop",
        ]
        cone = [
            "fill linear -30 0 30 0 0:%s 1:%s" % (body1, body2),
            "polygon -34 0 34 0 6 120 -6 120",
            "fill solid %s" % stripe,
            "polygon -28 22 28 22 23 38 -23 38",
            "polygon -18 64 18 64 14 78 -14 78",
            "fill solid #FFFFF3D6",
            "ellipse -36 -9 72 18",
            "fill solid #FFFFD54A",
            "ellipse -26 -6 52 12",
            "stroke 4 #FFFFFFFF",
            "fill none",
            "path M 0 120 Q 12 140 -4 158",
            "stroke none",
        ]
        # rests, shakes before it fires, recoils, settles
        k = "rotation=%d" % tilt
        keys = (
            "%s key %d tween key %d rotation=%d tween key %d rotation=%d tween key "
            "%d rotation=%d tween key %d %s tween key %d rotation=%d y=14 tween "
            "key %d %s y=0"
            % (
                k,
                fire - 10,
                fire - 7,
                tilt + 6,
                fire - 4,
                tilt - 6,
                fire - 1,
                tilt + 6,
                fire,
                k,
                fire + 3,
                tilt - 8 * s,
                fire + 14,
                k,
            )
        )
        L += block("shape name=body " + keys, cone)
        bang = [
            "fill solid #FFFFFFFF",
            star(0, 0, 40, 18, n=8, rot=0),
            "fill solid #FFFFD54A",
            star(0, 0, 26, 12, n=8, rot=22),
        ]
        L += block(
            "shape name=bang frames=%d-%d scale=0.3 tween key %d scale=1.4 alpha=0" % (fire, fire + 8, fire + 8), bang
        )
        L.append("end")
        return "\n".join(L) + "\n"

    out.append(cracker("S1_CrackerL", 15, 55, "#FFFF8FB1", "#FFE8507F", "#FFFFFFFF"))
    out.append(cracker("S1_CrackerR", -15, 34, "#FF7EC8FF", "#FF4FA8F0", "#FFFFFFFF"))
    out.append("# What the crackers throw: paper strips and stars.")
    for i, c in enumerate(["#FFFF7FA8", "#FF7EC8FF", "#FFFFD54A"]):
        out.append(
            "bitmap Paper%d width=16 height=26 smoothing=true\n  fill solid %s\n  "
            "roundrect 0 0 16 26 3\n  fill solid #40FFFFFF\n  rect 0 0 16 8\nend" % (i + 1, c)
        )
    for i, c in enumerate(
        ["#FFFFD54A", "#FFFF7FA8", "#FF7EC8FF", "#FF8FE3C4", "#FFB9AEFF", "#FFFFAA5C", "#FFFF5C7A", "#FFFFFFFF"]
    ):
        out.append(
            "bitmap Star%d width=30 height=30 smoothing=true\n  fill solid %s\n  stroke 2 #80FFFFFF\n  %s\nend"
            % (i + 1, c, star(15, 16, 14, 6))
        )
    return "\n".join(out) + "\n"


def outputs():
    return {"assets/app/crackers.clips": crackers_clips()}
