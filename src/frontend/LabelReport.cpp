#include "frontend/LabelReport.h"

#include "engine/Label.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "frontend/OffscreenFrame.h"
#include "frontend/UiTraversal.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace Quillfen::Frontend {

namespace {

std::unique_ptr<OffscreenFrame>& Kept() {
    static std::unique_ptr<OffscreenFrame> frame;
    return frame;
}

std::string Numbers(const SDL_FRect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", static_cast<double>(r.x), static_cast<double>(r.y),
                  static_cast<double>(r.w), static_cast<double>(r.h));
    return text;
}

// The text on one line, its line breaks and quotes escaped.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out.append("\\n");
        else if (c == '"' || c == '\\') out.append(1, '\\').append(1, c);
        else out.push_back(c);
    }
    return out.append("\"");
}

bool Outside(const SDL_FRect& text, const SDL_FRect& box) {
    const float s = LabelReport::kSlack;
    return text.w > 0 && (text.x < box.x - s || text.y < box.y - s || text.x + text.w > box.x + box.w + s ||
                          text.y + text.h > box.y + box.h + s);
}

// A button's picture rounds off at its ends: a text laid out over the whole button that comes
// within a quarter of its height of them, or past its top or bottom, fills it to the edge.
bool AtTheEdge(const SDL_FRect& text, const SDL_FRect& box, const SDL_FRect& button) {
    const float s = LabelReport::kSlack, ends = button.h / 4;
    const bool wholeButton = button.w > 0 && std::abs(box.x - button.x) <= s && std::abs(box.y - button.y) <= s &&
                             std::abs(box.w - button.w) <= s && std::abs(box.h - button.h) <= s;
    if (text.w <= 0 || !wholeButton) return false;
    return text.x < button.x + ends - s || text.x + text.w > button.x + button.w - ends + s || text.y < button.y - s ||
           text.y + text.h > button.y + button.h + s;
}

// What of the text may show: its rectangle within its clip, in whole pixels; empty when none.
SDL_FRect Visible(const UiRenderer::ShownLabel& l) {
    const float x0 = std::max(l.text.x, static_cast<float>(l.clip.x));
    const float y0 = std::max(l.text.y, static_cast<float>(l.clip.y));
    const float x1 = std::min(l.text.x + l.text.w, static_cast<float>(l.clip.x + l.clip.w));
    const float y1 = std::min(l.text.y + l.text.h, static_cast<float>(l.clip.y + l.clip.h));
    return x1 > x0 && y1 > y0 ? SDL_FRect{x0, y0, x1 - x0, y1 - y0} : SDL_FRect{0, 0, 0, 0};
}

// The rectangle two texts share beyond the slack, in whole pixels; empty when none.
SDL_Rect Shared(const SDL_FRect& a, const SDL_FRect& b) {
    const float s = LabelReport::kSlack;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 - x0 <= s || y1 - y0 <= s) return {0, 0, 0, 0};
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    return {left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top};
}

// Two labels of one parent on one rectangle are one place's alternatives, shown in turn.
bool Alternatives(const UiRenderer::ShownLabel& a, const UiRenderer::ShownLabel& b) {
    return a.label->Object().Parent() == b.label->Object().Parent() && a.box.x == b.box.x && a.box.y == b.box.y &&
           a.box.w == b.box.w && a.box.h == b.box.h;
}

} // namespace

std::string LabelReport::Write(std::ostream& out) {
    static const Engine::ResetRegistry::Entry reset(&LabelReport::ResetForTest);
    try {
        if (!Kept()) {
            const Engine::Vec2 size = UiTraversal::DesignSize();
            if (size.x < 1 || size.y < 1) return "no canvas on screen to take the size from";
            Kept() = std::make_unique<OffscreenFrame>(static_cast<int>(size.x), static_cast<int>(size.y));
        }
        UiRenderer& renderer = Kept()->Renderer();
        renderer.KeepLabels(true);
        Kept()->Render();
        renderer.KeepLabels(false);
        const std::vector<UiRenderer::ShownLabel>& labels = renderer.Labels();
        for (const UiRenderer::ShownLabel& l : labels)
            out << "label " << Quoted(l.label->Object().Path()) << " box " << Numbers(l.box) << " text " << Numbers(l.text)
                << ' ' << Quoted(l.label->text) << '\n';
        int outside = 0, edges = 0, overlaps = 0;
        for (const UiRenderer::ShownLabel& l : labels) {
            if (Outside(l.text, l.box)) {
                out << "outside " << Quoted(l.label->Object().Path()) << '\n';
                ++outside;
            }
            if (AtTheEdge(l.text, l.box, l.button)) {
                out << "edge " << Quoted(l.label->Object().Path()) << '\n';
                ++edges;
            }
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const SDL_FRect a = Visible(labels[i]);
            if (a.w <= 0) continue;
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const SDL_FRect b = Visible(labels[j]);
                const SDL_Rect shared = b.w > 0 ? Shared(a, b) : SDL_Rect{0, 0, 0, 0};
                if (shared.w <= 0 || Alternatives(labels[i], labels[j])) continue;
                // A panel drawn between them hides the lower one where they meet; a dialog's
                // backdrop sets the lower one back, out of play.
                if (renderer.Hides(shared, labels[i].endCommand, labels[j].firstCommand) ||
                    renderer.Dims(labels[i].endCommand, labels[j].firstCommand))
                    continue;
                out << "overlap " << Quoted(labels[i].label->Object().Path()) << ' ' << Quoted(labels[j].label->Object().Path())
                    << '\n';
                ++overlaps;
            }
        }
        out << "labels " << labels.size() << " outside " << outside << " edge " << edges << " overlap " << overlaps << '\n';
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

void LabelReport::ResetForTest() { Kept().reset(); }

} // namespace Quillfen::Frontend
