// The `dump labels` command: the current frame drawn offscreen at the design size, and each label
// drawn in it told with its rectangle and its laid-out text, then the slips of the layout found
// among them: a text that leaves its rectangle or fills its button to the edge, and two texts that
// cover each other with nothing opaque, nor a dialog's backdrop, drawn between them. Read by the layout tests through the real binary.
#pragma once

#include <ostream>
#include <string>

namespace Quillfen::Frontend {

class LabelReport {
public:
    LabelReport() = delete;
    // Lines, in drawing order (paths and texts quoted, a quote, a backslash and a line break escaped; 
    // pixels of the design-size frame, y down from the top; text w 0 when none of it is drawn):
    //   label "<path>" box <x> <y> <w> <h> text <x> <y> <w> <h> "<text>"
    //   outside "<path>"                      its text leaves its box by more than kSlack
    //   edge "<path>"                         laid out over the whole button it labels, its text
    //                                         fills the button to the edge: it comes within a quarter
    //                                         of the button's height of its rounded ends, or past its
    //                                         top or bottom
    //   overlap "<path>" "<path>"             the two texts cover each other by more than kSlack
    //   labels <n> outside <k> edge <e> overlap <m>    the last line
    // Returns an empty text when written, else the reason; never throws.
    [[nodiscard]] static std::string Write(std::ostream& out);
    static void ResetForTest();   // drops the kept frame and its textures

    static constexpr float kSlack = 1.0f;   // pixels: outlines and rounding, not slips
};

} // namespace Quillfen::Frontend
