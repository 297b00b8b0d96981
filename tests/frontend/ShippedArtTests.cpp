#include "engine/Resources.h"
#include "support/QuillfenTest.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;

void CollectSprites(const nlohmann::json& node, std::set<std::string>& out) {
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
        for (const auto& c : *cs)
            if (c.value("type", "") == "Image" && !c.value("sprite", "").empty()) out.insert(c["sprite"].get<std::string>());
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (const auto& child : *ch) CollectSprites(child, out);
}

class ShippedArtTest : public QuillfenTest {};

TEST_F(ShippedArtTest, EverySpriteTheScreenTemplatesNameIsAPictureWeShip) {
    const fs::path shipped = QUILLFEN_SOURCE_RESOURCES;
    Engine::Resources::SetRoots({shipped});
    std::set<std::string> sprites;
    for (const auto& entry : fs::recursive_directory_iterator(shipped / "UIs")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << entry.path();
        CollectSprites(json, sprites);
    }
    ASSERT_FALSE(sprites.empty());
    for (const std::string& sprite : sprites) {
        const Engine::ResourceResult file = Engine::Resources::Resolve(sprite);
        ASSERT_TRUE(file) << file.error;
        SDL_Surface* picture = IMG_Load(file.file.c_str());
        EXPECT_NE(picture, nullptr) << sprite << ": " << IMG_GetError();
        SDL_FreeSurface(picture);
    }
}

} // namespace
} // namespace Quillfen::Test
