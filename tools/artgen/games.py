"""What each of the four sub-games' art is drawn for, written once. The art scripts draw by it
(subgames.py the clips, album.py the album and the gallery), and make_all hands it to the code as
src/games/shell/SubGameArt.h, which the sub-game tables read.
"""

ALBUM_SLOTS = 6  # pictures on an album page
HOW_TO_PAGES = 5  # steps of the how-to pages, one a page

# how_to: how the how-to pages are laid out, by the names of SubGameArt.h's HowTo: none, one strip
# that scrolls freely, pages that snap with arrows beside them, or the same with the arrows shown
# only where a page lies beyond.
# fmt: off
GAMES = [
    dict(picture=(540, 720), thumbnail=(180, 240), gallery_cells=8, gallery_cell=(180, 240),
         how_to="FreeStrip", crackers=False, ad_panel=False),
    dict(picture=(768, 900), thumbnail=(153, 180), gallery_cells=8, gallery_cell=(192, 225),
         how_to="Pages", crackers=True, ad_panel=True),
    dict(picture=(768, 904), thumbnail=(170, 200), gallery_cells=6, gallery_cell=(170, 200),
         how_to="None", crackers=False, ad_panel=True),
    dict(picture=(768, 900), thumbnail=(153, 180), gallery_cells=8, gallery_cell=(192, 225),
         how_to="PagesWithArrows", crackers=False, ad_panel=False),
]
# fmt: on

HEADER = """#pragma once
// What the art of the four sub-games was drawn for: the sub-game tables take these, so that the
// code and the clip library agree.

// A picture's or a cell's size in pixels.
struct Size {
  int width, height;
};

namespace subgameart {

// How the how-to pages are laid out: none, one strip that scrolls freely, pages that snap with
// arrows beside them, or the same with the arrows shown only where a page lies beyond.
enum class HowTo { None, FreeStrip, Pages, PagesWithArrows };

struct Art {
  Size picture;       // the finished picture
  Size thumbnail;     // its album thumbnail
  int galleryCells;   // gallery cells on a page
  Size galleryCell;   // a cell's frame, as drawn
  HowTo howTo;
  bool crackers;      // the title has the party crackers
};

inline constexpr int ALBUM_SLOTS = %d;   // pictures on an album page
inline constexpr int HOW_TO_PAGES = %d;  // how-to steps, one a page

%s
}  // namespace subgameart
"""


def size(wh):
    return "{%d, %d}" % wh


def art(n, game):
    fields = [
        ("picture", size(game["picture"])),
        ("thumbnail", size(game["thumbnail"])),
        ("galleryCells", "%d" % game["gallery_cells"]),
        ("galleryCell", size(game["gallery_cell"])),
        ("howTo", "HowTo::" + game["how_to"]),
        ("crackers", "true" if game["crackers"] else "false"),
    ]
    return "inline constexpr Art S%d = {\n%s};\n" % (n, "".join("    .%s = %s,\n" % f for f in fields))


def outputs():
    arts = "\n".join(art(n, game) for n, game in enumerate(GAMES))
    return {"src/games/shell/SubGameArt.h": HEADER % (ALBUM_SLOTS, HOW_TO_PAGES, arts)}
