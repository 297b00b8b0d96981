/*
 * Turns a parsed JSON document into animation clips, checking structure, key times and value
 * shapes on the way. ReadAll finds the list, ReadClip goes through the channels of a clip, and
 * ReadChannel resolves the target and has ReadSampler flatten the keys into plain arrays. Helpers
 * report a fault by throwing through Fail; ReadClip adds the channel to the message, and ReadAll
 * logs it and drops that clip while keeping the others.
 */
#include "engine/AnimationClip.h"

#include "engine/EngineLog.h"
#include "engine/RichText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>

namespace Quillfen::Engine {

using nlohmann::json;

namespace {

struct PropertyInfo {
    AnimatedProperty property;
    std::string_view name;
    std::size_t width;   // floats a value; 0 for sprite paths
};

// Name parsing, name output and value widths all read this table, so a new property needs a row
// here.
constexpr PropertyInfo kProperties[] = {
    {AnimatedProperty::Position, "position", 2}, {AnimatedProperty::Rotation, "rotation", 1},
    {AnimatedProperty::Scale, "scale", 2},       {AnimatedProperty::Color, "color", 4},
    {AnimatedProperty::Alpha, "alpha", 1},       {AnimatedProperty::Sprite, "sprite", 0},
};

// A property without a row is treated as position, width 2, instead of failing.
const PropertyInfo& Info(AnimatedProperty property) {
    for (const PropertyInfo& info : kProperties)
        if (info.property == property) return info;
    return kProperties[0];
}

// Throws the type that ReadClip and ReadAll catch. Being noreturn, it also lets ReadInterpolation
// end without a return.
[[noreturn]] void Fail(const std::string& why) { throw std::invalid_argument(why); }

float Number(const json& v, std::size_t key) {
    if (!v.is_number()) Fail("output " + std::to_string(key) + " must be a number");
    const float f = v.get<float>();
    // A JSON number is held as a double, so 1e39 is valid there but becomes infinite as a float;
    // it is refused here.
    if (!std::isfinite(f)) Fail("output " + std::to_string(key) + " is out of range");
    return f;
}

// One output entry of a numeric track, appended to out.
void ReadValue(const json& v, AnimatedProperty property, std::size_t key, std::vector<float>& out) {
    const std::size_t width = Info(property).width;
    // A single number may stand bare or in a list of one: 0.5 and [0.5] read the same. Sprites
    // never get here, as ReadSampler handles them itself.
    if (width == 1) {
        out.push_back(Number(v.is_array() && v.size() == 1 ? v[0] : v, key));
        return;
    }
    if (property == AnimatedProperty::Color && v.is_string()) {
        auto c = RichText::ParseColor(v.get<std::string>());
        if (!c) Fail("output " + std::to_string(key) + " must be a colour like \"#RRGGBB\"");
        out.insert(out.end(), {c->r, c->g, c->b, c->a});
        return;
    }
    // Three components are allowed for a colour only and get alpha 1 at the end: [1, 0, 0] is
    // stored as 1, 0, 0, 1. Thus a colour always takes four floats, as the sampler's width
    // promises.
    const bool colorWithoutAlpha = property == AnimatedProperty::Color && v.is_array() && v.size() == 3;
    if (!v.is_array() || (v.size() != width && !colorWithoutAlpha))
        Fail("output " + std::to_string(key) + " must be " +
             (width == 2 ? std::string("a pair [x, y]") : std::string("a colour \"#RRGGBB\" or [r, g, b, a]")));
    for (const json& n : v) out.push_back(Number(n, key));
    if (colorWithoutAlpha) out.push_back(1);
}

// An absent entry means LINEAR. Anything else must match exactly: "linear" or a value that is not
// a string reaches Fail.
Interpolation ReadInterpolation(const json& sampler) {
    auto it = sampler.find("interpolation");
    if (it == sampler.end()) return Interpolation::Linear;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s == "STEP") return Interpolation::Step;
        if (s == "LINEAR") return Interpolation::Linear;
        if (s == "CUBICSPLINE") return Interpolation::CubicSpline;
    }
    Fail("\"interpolation\" must be STEP, LINEAR or CUBICSPLINE");
}

// Times are read before outputs because their count decides how many outputs there must be.
AnimationSampler ReadSampler(const json& s, AnimatedProperty property) {
    if (!s.is_object()) Fail("its sampler must be an object");
    AnimationSampler sampler;
    sampler.interpolation = ReadInterpolation(s);
    // Sprites have width 0 in the table; the sampler still gets 1.
    sampler.width = std::max<std::size_t>(1, Info(property).width);
    // operator[] on a const json must not be given a missing key, so contains is asked first; the
    // same pattern recurs below.
    const json* input = s.contains("input") ? &s["input"] : nullptr;
    if (!input || !input->is_array() || input->empty()) Fail("\"input\" must be a list of key times");
    for (std::size_t i = 0; i < input->size(); ++i) {
        const float t = Number((*input)[i], i);
        // Times must rise strictly, so no two keys share a moment: 0, 0.5, 0.5 fails at key time
        // 2. The first key may be later than 0.
        if (t < 0 || (!sampler.times.empty() && t <= sampler.times.back()))
            Fail("key time " + std::to_string(i) + " must be at least 0 and after the one before");
        sampler.times.push_back(t);
    }
    const json* output = s.contains("output") ? &s["output"] : nullptr;
    const bool cubic = sampler.interpolation == Interpolation::CubicSpline;
    // CUBICSPLINE has three output entries per key, the other modes one: 4 keys need 12 entries or
    // 4. For a position those 12 entries become 24 floats in values.
    const std::size_t expected = sampler.times.size() * (cubic ? 3 : 1);
    if (!output || !output->is_array() || output->size() != expected)
        Fail("\"output\" must hold " + std::to_string(expected) + " values for " + std::to_string(sampler.times.size()) +
             " keys");
    // Paths cannot be blended, so only STEP makes sense. They go to names, one per key, and values
    // stays empty.
    if (property == AnimatedProperty::Sprite) {
        if (sampler.interpolation != Interpolation::Step) Fail("a sprite changes only by STEP");
        for (std::size_t i = 0; i < output->size(); ++i) {
            if (!(*output)[i].is_string()) Fail("output " + std::to_string(i) + " must be a sprite path");
            sampler.names.push_back((*output)[i].get<std::string>());
        }
        return sampler;
    }
    // Values lie end to end, width floats per entry: with linear position keys, key 1 is at
    // values[2] and values[3].
    for (std::size_t i = 0; i < output->size(); ++i) ReadValue((*output)[i], property, i, sampler.values);
    return sampler;
}

// label is an output that matters on failure too: it is set as soon as node and property are read,
// so that ReadClip can name the track when a later check throws.
AnimationTrack ReadChannel(const json& channel, const json& samplers, std::size_t index, std::string& label) {
    if (!channel.is_object()) Fail("must be an object");
    const json* target = channel.contains("target") ? &channel["target"] : nullptr;
    if (!target || !target->is_object()) Fail("needs a \"target\" with \"node\" and \"property\"");
    AnimationTrack track;
    track.channel = index;
    // The node is optional; without it the path stays empty and the label shows ".".
    if (auto node = target->find("node"); node != target->end()) {
        if (!node->is_string()) Fail("\"node\" must be a path");
        track.node = node->get<std::string>();
    }
    const std::string property = target->value("property", std::string());
    label = (track.node.empty() ? std::string(".") : track.node) + " " + property;
    auto parsed = AnimationClip::ParseProperty(property);
    if (!parsed) Fail("\"property\" must be position, rotation, scale, color, alpha or sprite");
    track.property = *parsed;
    const json* sampler = channel.contains("sampler") ? &channel["sampler"] : nullptr;
    // Type and sign are tested before the unsigned comparison. With 2 samplers, 0 and 1 pass,
    // while 2, -1 and 1.0 are refused.
    if (!sampler || !sampler->is_number_integer() || sampler->get<std::int64_t>() < 0 ||
        sampler->get<std::uint64_t>() >= samplers.size())
        Fail("\"sampler\" must be the index of one of the clip's " + std::to_string(samplers.size()) + " samplers");
    // The same sampler can be used by several channels; each reads it anew, because the property
    // decides the width and which values are valid.
    track.sampler = ReadSampler(samplers[sampler->get<std::size_t>()], track.property);
    return track;
}

// where starts as the clip's position in the list and switches to its name once that is known, so
// later errors name the clip.
AnimationClip ReadClip(const json& c, std::string& where) {
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>().empty())
        Fail("needs a \"name\"");
    AnimationClip clip;
    clip.name = c["name"].get<std::string>();
    where = "clip " + clip.name;
    const json* samplers = c.contains("samplers") ? &c["samplers"] : nullptr;
    if (!samplers || !samplers->is_array()) Fail("\"samplers\" must be a list");
    const json* channels = c.contains("channels") ? &c["channels"] : nullptr;
    if (!channels || !channels->is_array() || channels->empty()) Fail("\"channels\" must be a list of at least one");
    for (std::size_t i = 0; i < channels->size(); ++i) {
        std::string label = "?";
        try {
            clip.tracks.push_back(ReadChannel((*channels)[i], *samplers, i, label));
        } catch (const std::invalid_argument& e) {
            // Wraps the inner message, giving for example "channel 0 (arm rotation): output 2 must
            // be a number". The label is still "?" if the channel failed before its target was
            // read.
            Fail("channel " + std::to_string(i) + " (" + label + "): " + e.what());
        }
        // The clip lasts as long as its longest track.
        clip.duration = std::max(clip.duration, clip.tracks.back().sampler.Duration());
    }
    return clip;
}

} // namespace

std::optional<AnimatedProperty> AnimationClip::ParseProperty(std::string_view name) {
    for (const PropertyInfo& info : kProperties)
        if (info.name == name) return info.property;
    return std::nullopt;
}

std::string_view AnimationClip::PropertyName(AnimatedProperty property) { return Info(property).name; }

// Takes either a bare list of clips or an object with a "clips" list. Any other shape is logged
// and gives an empty result.
std::vector<AnimationClip> AnimationClip::ReadAll(const json& document, std::string_view source) {
    std::vector<AnimationClip> clips;
    const json* list = &document;
    if (document.is_object() && document.contains("clips")) list = &document["clips"];
    if (!list->is_array()) {
        EngineLog::Error("animation " + std::string(source) + ": holds no \"clips\" list; no clips");
        return clips;
    }
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string where = "clip " + std::to_string(i);
        try {
            AnimationClip clip = ReadClip((*list)[i], where);
            // Of two clips with one name the first is kept. A clip that ReadClip refused never
            // reaches this set, so a later sound clip may still use its name.
            if (!names.insert(clip.name).second) Fail("a second clip of that name");
            clips.push_back(std::move(clip));
        } catch (const std::invalid_argument& e) {
            EngineLog::Error("animation " + std::string(source) + ": " + where + ": " + e.what() + "; the clip is left out");
        }
    }
    return clips;
}

} // namespace Quillfen::Engine
