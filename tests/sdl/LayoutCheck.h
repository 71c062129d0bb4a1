#pragma once

#include <string>
#include <vector>

namespace host {
class Host;
}

namespace testing_support {

// What the player sees of the screens on show, read from the scene as it stands: the texts as
// laid out by the measurer in use at the draw scale in use, the rectangles of the controls (what
// takes touches: buttons, toggles, scroll views, pieces, cells) and of everything drawn. Answers
// one fault per rule broken, naming the nodes by their paths under /UIRoot:
// - a text whose lines are wider, or all its lines taller, than its box;
// - anything drawn out of the window, and a control closer than kEdgeMargin to its edge;
// - within one screen: two controls that overlap; a control and something drawn that is not
//   part of it, overlapping unless the one drawn later lies wholly on the other (a button on
//   its panel, a box on a button); two texts that overlap; two other drawn things that overlap
//   without the later lying wholly on the earlier;
// - the banner ad over a control of the screen under it, or drawn over a screen of the top
//   canvas (whose dimming must cover it).
// Backdrops take no part in the overlaps: what is stretched over the window's whole width
// (WindowFill) and what covers the whole window (a dimming, a full-screen ad's background).
// Neither do the celebrations that play over the board for a moment (the combo word, the record
// banner, the line and burst effects). The score pop-up ("+N") may lie over the cells it counts
// up over and over nothing else; so may the pieces of the help's pictures (nodes "Piece..." with
// a RingsPicture) over what is in their own picture (elsewhere the common rules hold). Parts of one
// control (its icon, its badge, its label) may overlap each other and stick out of it, and a node's
// own children may stick out of it.
struct LayoutFault {
    std::string what;   // the nodes and the rule, the same in every frame it holds
    std::string where;  // their rectangles in this frame
};
// All of it on a screen at rest; or only what concerns the score pop-up ("+N"), in the frames
// of its flight, while other things also move (the score swells as the points land).
enum class LayoutScope { Everything, ScorePopup };
std::vector<LayoutFault> FindLayoutFaults(host::Host& host,
                                          LayoutScope scope = LayoutScope::Everything);

// Controls keep this far (canvas units) from the window's edges, clear of rounded corners and
// of the system's gesture strips.
inline constexpr float kEdgeMargin = 8;

}  // namespace testing_support
