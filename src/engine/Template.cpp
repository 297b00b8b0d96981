/*
 * Turns a JSON description of a node tree into a Prefab, and keeps the table of factories that
 * make components by type name. The tree is validated and copied into a shared TemplateDoc; no
 * object exists until the Prefab is instantiated. Build then walks the nodes, applying rect,
 * components and children, and gives each object a Prefab of its own node. Errors of structure
 * come back in TemplateResult, while a bad component setting shows only in the log at build time.
 */
#include "engine/Template.h"

#include "engine/AnimationPlayer.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EngineLog.h"
#include "engine/GridView.h"
#include "engine/Image.h"
#include "engine/JsonDepth.h"
#include "engine/Label.h"
#include "engine/RectMask.h"
#include "engine/RichText.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/StackLayout.h"

#include <map>
#include <memory>

namespace Quillfen::Engine {

using nlohmann::json;

namespace {

// A missing key keeps the fallback, but a present one of the wrong shape throws. Validate turns
// that into the template's error; in a factory, Build logs it.
Vec2 ReadVec2(const json& settings, const char* key, Vec2 fallback) {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw std::invalid_argument(std::string("\"") + key + "\" must be a pair of numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Conversion follows nlohmann's get: 2.7 read as int gives 2, while a string where a number is
// wanted throws. The library's exception becomes invalid_argument, the type Validate catches for a
// rect, and names the key.
template <class T>
T Read(const json& settings, const char* key, T fallback) {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        throw std::invalid_argument(std::string("\"") + key + "\" has the wrong type");
    }
}

Color ReadColor(const json& settings, const char* key, Color fallback) {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    if (it->is_string())
        if (auto c = RichText::ParseColor(it->get<std::string>())) return *c;
    throw std::invalid_argument(std::string("\"") + key + "\" must be a colour like \"#RRGGBB\"");
}

FillMethod ReadFill(const json& settings) {
    const std::string method = Read<std::string>(settings, "fillMethod", "none");
    if (method == "none") return FillMethod::None;
    if (method == "horizontal") return FillMethod::Horizontal;
    if (method == "vertical") return FillMethod::Vertical;
    if (method == "radial") return FillMethod::Radial;
    throw std::invalid_argument("\"fillMethod\" must be none, horizontal, vertical or radial");
}

HAlign ReadHAlign(const json& settings) {
    const std::string a = Read<std::string>(settings, "align", "center");
    if (a == "left") return HAlign::Left;
    if (a == "center") return HAlign::Center;
    if (a == "right") return HAlign::Right;
    throw std::invalid_argument("\"align\" must be left, center or right");
}

VAlign ReadVAlign(const json& settings) {
    const std::string a = Read<std::string>(settings, "valign", "middle");
    if (a == "top") return VAlign::Top;
    if (a == "middle") return VAlign::Middle;
    if (a == "bottom") return VAlign::Bottom;
    throw std::invalid_argument("\"valign\" must be top, middle or bottom");
}

using FactoryMap = std::map<std::string, ComponentRegistry::Factory, std::less<>>;

// Takes the map as a parameter because it runs while the static in Factories is still being
// initialised; calling Factories from here would re-enter that initialisation.
void AddBuiltIns(FactoryMap& factories) {
    factories["Canvas"] = [](SceneObject& o, const json& s) -> Component* {
        auto* c = o.AddComponent<Canvas>();
        c->referenceSize = ReadVec2(s, "size", c->referenceSize);
        c->sortOrder = Read<int>(s, "sortOrder", 0);
        c->largeTextScale = Read<float>(s, "largeText", c->largeTextScale);
        return c;
    };
    factories["Image"] = [](SceneObject& o, const json& s) -> Component* {
        auto* c = o.AddComponent<Image>();
        c->sprite = Read<std::string>(s, "sprite", "");
        c->color = ReadColor(s, "color", c->color);
        c->fillMethod = ReadFill(s);
        c->SetFillAmount(Read<float>(s, "fill", 1));
        c->fillReverse = Read<bool>(s, "fillReverse", false);
        c->slice = Read<int>(s, "slice", 0);
        c->preserveAspect = Read<bool>(s, "preserveAspect", false);
        c->raycastTarget = Read<bool>(s, "raycast", false);
        return c;
    };
    factories["Label"] = [](SceneObject& o, const json& s) -> Component* {
        auto* c = o.AddComponent<Label>();
        c->text = Read<std::string>(s, "text", "");
        c->fontSize = Read<float>(s, "fontSize", c->fontSize);
        c->color = ReadColor(s, "color", c->color);
        c->hAlign = ReadHAlign(s);
        c->vAlign = ReadVAlign(s);
        c->bold = Read<bool>(s, "bold", false);
        c->wrap = Read<bool>(s, "wrap", true);
        c->outline = Read<float>(s, "outline", 0);
        c->outlineColor = ReadColor(s, "outlineColor", c->outlineColor);
        c->spriteSet = Read<std::vector<std::string>>(s, "spriteSet", {});
        return c;
    };
    factories["Button"] = [](SceneObject& o, const json& s) -> Component* {
        auto* c = o.AddComponent<Button>();
        if (auto it = s.find("arg"); it != s.end()) {
            // Read<int> would cut 2.5 down to 2, so the kind is checked first; a missing key
            // leaves arg as the component made it.
            if (!it->is_number_integer()) throw std::invalid_argument("\"arg\" must be an integer");
            c->arg = it->get<int>();
        }
        c->interactable = Read<bool>(s, "interactable", true);
        c->pressedScale = Read<float>(s, "pressedScale", c->pressedScale);
        c->focusable = Read<bool>(s, "focusable", true);
        c->focusFirst = Read<bool>(s, "focusFirst", false);
        c->hidden = Read<bool>(s, "hidden", false);
        return c;
    };
    factories["AnimationPlayer"] = [](SceneObject& o, const json& s) -> Component* {
        auto* c = o.AddComponent<AnimationPlayer>();
        if (auto it = s.find("clips"); it != s.end()) {
            if (it->is_string())
                c->LoadClips(it->get<std::string>());
            else
                c->SetClips(AnimationClip::ReadAll(*it, o.Path()), o.Path());
        }
        c->autoPlay = Read<std::string>(s, "play", "");
        c->autoLoop = Read<bool>(s, "loop", false);
        return c;
    };
    factories["Slider"] = [](SceneObject& o, const json& s) -> Component* {
        const int max = Read<int>(s, "max", Slider::DefaultMax), step = Read<int>(s, "step", Slider::DefaultStep);
        // Checked before AddComponent, so a refused setting leaves no Slider on the object.
        if (max < 1 || step < 1) throw std::invalid_argument("\"max\" and \"step\" must be at least 1");
        auto* c = o.AddComponent<Slider>();
        c->maxValue = max;
        c->step = step;
        return c;
    };
    factories["StackLayout"] = [](SceneObject& o, const json& s) -> Component* {
        auto* c = o.AddComponent<StackLayout>();
        c->top = Read<float>(s, "top", c->top);
        c->step = Read<float>(s, "step", c->step);
        return c;
    };
    factories["RectMask"] = [](SceneObject& o, const json&) -> Component* { return o.AddComponent<RectMask>(); };
    factories["GridView"] = [](SceneObject& o, const json& s) -> Component* {
        Prefab cell;
        if (auto it = s.find("cell"); it != s.end()) {
            // The cell is a template of its own, made before any component is added so that a bad
            // one adds nothing. Validate does not look inside "cell", so its errors show when the
            // grid is built, under a path such as "Shop/List cell/Row".
            TemplateResult built = Template::FromJson(*it, o.Path() + " cell");
            if (!built.prefab) throw std::invalid_argument(built.error);
            cell = std::move(built.prefab);
        }
        if (!o.GetComponent<RectMask>()) o.AddComponent<RectMask>();
        auto* c = o.AddComponent<GridView>();
        c->columns = Read<int>(s, "columns", 1);
        if (c->columns < 1) throw std::invalid_argument("\"columns\" must be at least 1");
        c->cellSize = ReadVec2(s, "cellSize", c->cellSize);
        c->spacing = ReadVec2(s, "spacing", c->spacing);
        // The pair is top then bottom, not x and y: [20, 40] sets paddingTop to 20 and
        // paddingBottom to 40.
        const Vec2 padding = ReadVec2(s, "padding", {0, 0});
        c->paddingTop = padding.x;
        c->paddingBottom = padding.y;
        c->padLastRow = Read<bool>(s, "padLastRow", true);
        c->wheelStep = Read<float>(s, "wheelStep", c->wheelStep);
        c->SetCellTemplate(std::move(cell));
        return c;
    };
}

// Built-ins first, so that a game registration of the same name, made at any time, replaces them.
FactoryMap& Factories() {
    static FactoryMap factories = [] {
        FactoryMap builtIns;
        AddBuiltIns(builtIns);
        return builtIns;
    }();
    return factories;
}

// Checks names, types and component kinds of the whole tree before anything is built.
void Validate(const json& node, const std::string& path) {
    if (!node.is_object()) throw std::invalid_argument(path + ": a node must be an object");
    auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get<std::string>().empty())
        throw std::invalid_argument(path + ": a node needs a \"name\"");
    const std::string here = path + "/" + name->get<std::string>();
    if (auto a = node.find("active"); a != node.end() && !a->is_boolean())
        throw std::invalid_argument(here + ": \"active\" must be true or false");
    if (auto r = node.find("rect"); r != node.end()) {
        if (!r->is_object()) throw std::invalid_argument(here + ": \"rect\" must be an object");
        try {
            // Read only for the throw; the values are dropped. ApplyRect reads the same keys with
            // no handler around it, so a key added there belongs in this list too.
            for (const char* key : {"anchorMin", "anchorMax", "pivot", "pos", "size", "scale"}) ReadVec2(*r, key, {});
            Read<float>(*r, "rotation", 0);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(here + ": " + e.what());
        }
    }
    if (auto cs = node.find("components"); cs != node.end()) {
        if (!cs->is_array()) throw std::invalid_argument(here + ": \"components\" must be an array");
        for (const json& c : *cs) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw std::invalid_argument(here + ": a component needs a \"type\"");
            // Game types must be registered before the template is read. Build relies on this
            // check when it calls Find's result without testing it for null, which holds because
            // entries are replaced but never removed.
            if (!ComponentRegistry::Find(c["type"].get<std::string>()))
                throw std::invalid_argument(here + ": unknown component type " + c["type"].get<std::string>());
        }
    }
    if (auto ch = node.find("children"); ch != node.end()) {
        if (!ch->is_array()) throw std::invalid_argument(here + ": \"children\" must be an array");
        for (const json& child : *ch) Validate(child, here);
    }
}

void ApplyRect(SceneObject& object, const json& node) {
    auto r = node.find("rect");
    if (r == node.end()) return;
    RectTransform& rt = object.Rect();
    rt.anchorMin = ReadVec2(*r, "anchorMin", rt.anchorMin);
    rt.anchorMax = ReadVec2(*r, "anchorMax", rt.anchorMax);
    rt.pivot = ReadVec2(*r, "pivot", rt.pivot);
    rt.anchoredPosition = ReadVec2(*r, "pos", rt.anchoredPosition);
    rt.sizeDelta = ReadVec2(*r, "size", rt.sizeDelta);
    rt.scale = ReadVec2(*r, "scale", rt.scale);
    rt.rotation = Read<float>(*r, "rotation", rt.rotation);
}

// A template's document and name, shared by every object built from it.
struct TemplateDoc {
    // Prefabs keep pointers to nodes inside this tree, so it must not change once it is shared;
    // the const in Doc keeps it so.
    json root;
    std::string name;
};
using Doc = std::shared_ptr<const TemplateDoc>;

SceneObject* Build(const json& node, SceneObject* parent, const Doc& doc);

// A fresh copy of the node as the template describes it, active as the template says.
Prefab NodePrefab(const json& node, const Doc& doc) {
    const json* at = &node;   // the document it lives in is kept alive by the copy of doc
    return Prefab([at, doc](SceneObject* parent) {
        SceneObject* object = Build(*at, parent, doc);
        // The last step, after Build has returned the whole subtree: the object stays inactive
        // until here. Validate let only a boolean through, so value cannot throw on a wrong type.
        object->SetActive(at->value("active", true));
        return object;
    });
}

// Builds the node with its components while it is inactive, so that no hook sees a half-built tree.
SceneObject* Build(const json& node, SceneObject* parent, const Doc& doc) {
    SceneObject* object = SceneObject::Create(node["name"].get<std::string>(), parent);
    object->SetActive(false);
    // The origin holds a pointer and a share of doc, not a copy of the JSON, and calls Build only
    // when used, so making one per node does not recurse.
    object->SetOrigin(NodePrefab(node, doc));
    ApplyRect(*object, node);
    if (auto cs = node.find("components"); cs != node.end()) {
        for (const json& c : *cs) {
            const std::string type = c["type"].get<std::string>();
            // Caught per component, so one bad setting does not stop the rest of the tree. A
            // component already added stays: a Label with a wrong "align" keeps the text, size and
            // color read before it, and the later settings stay at their defaults.
            try {
                (*ComponentRegistry::Find(type))(*object, c);
            } catch (const std::exception& e) {
                EngineLog::Error("template " + doc->name + ": " + object->Path() + ": " + type + ": " + e.what());
            }
        }
    }
    // Components come first, so a factory finds no children of this node yet. Create appends, so
    // siblings keep the order of the array, which StackLayout goes by.
    if (auto ch = node.find("children"); ch != node.end())
        for (const json& child : *ch) {
            SceneObject* built = Build(child, object, doc);
            // The child may be marked active, but the object above it is still inactive, so the
            // subtree is not active in the hierarchy until the root is switched on.
            built->SetActive(child.value("active", true));
        }
    return object;
}

} // namespace

// Build looks the factory up by name each time, so a replacement also serves templates read
// earlier, from their next instantiation on.
void ComponentRegistry::Register(std::string type, Factory factory) { Factories()[std::move(type)] = std::move(factory); }

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view type) {
    // The map's transparent comparator takes the string_view without making a string. The returned
    // pointer outlives later registrations, as std::map does not move its entries.
    auto it = Factories().find(type);
    return it == Factories().end() ? nullptr : &it->second;
}

// Writes the built-in names again, over a game factory of such a name; other registrations stay.
void ComponentRegistry::RegisterBuiltIns() { AddBuiltIns(Factories()); }

TemplateResult Template::FromJson(const json& root, std::string name) {
    try {
        Validate(root, name);
    } catch (const std::exception& e) {
        return {Prefab(), e.what()};
    }
    // The tree is copied so the caller's JSON may go away. NodePrefab must be given doc->root, not
    // root, because it keeps the node's address.
    auto doc = std::make_shared<const TemplateDoc>(TemplateDoc{root, std::move(name)});
    return {NodePrefab(doc->root, doc), {}};
}

TemplateResult Template::FromText(std::string_view text, std::string name) {
    // Asked of the raw text before parsing; further on, Validate and Build recurse once per level
    // of children.
    if (std::optional<std::string> why = JsonTooDeep(text)) return {Prefab(), name + ": " + *why};
    // The false turns exceptions off: bad text gives a discarded value, tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return {Prefab(), name + ": not valid JSON"};
    return FromJson(root, std::move(name));
}

} // namespace Quillfen::Engine
