/*
 * Checks the shipped resource folder against the data that refers to it. One walk over parsed JSON
 * gathers the picture paths of a node tree into a set, and both tests feed it: the first with the
 * screen templates, the second with the animation templates that the table rows lead to. Each path
 * is then resolved through Resources and decoded with SDL_image, so the resource root has to be
 * set before anything is looked up. The second test also builds each animation and samples its
 * clips.
 */
#include "engine/AnimationPlayer.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "frontend/SpriteCache.h"
#include "support/QuillfenTest.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;

// The pictures of images, and of labels' sprite sets, in a node tree and in the item templates its
// components carry (a pool's "_prefab", a screen's "_tipItemPrefab"...).
void CollectSprites(const nlohmann::json& node, std::set<std::string>& out) {
    // find() on a JSON value that is not an object gives end(), so such a node adds nothing
    // instead of throwing.
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
        for (const auto& c : *cs) {
            // The test for "" also proves that the key exists, which c["sprite"] needs because c
            // is const. An Image without a picture, only a colour, adds nothing.
            if (c.value("type", "") == "Image" && !c.value("sprite", "").empty()) out.insert(c["sprite"].get<std::string>());
            // A sprite set holds tag names, not paths; the cache's own function turns them into
            // paths, so no second rule is kept here.
            if (c.value("type", "") == "Label" && c.contains("spriteSet"))
                for (const auto& name : c["spriteSet"]) out.insert(Frontend::SpriteCache::PathOfTag(name.get<std::string>()));
            // Only a member that is itself an object with components or children is followed; an
            // array of templates is not entered.
            for (const auto& [key, value] : c.items())
                if (value.is_object() && (value.contains("components") || value.contains("children"))) CollectSprites(value, out);
        }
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
        // The last argument turns exceptions off: broken JSON comes back as a discarded value,
        // which the next line reports with its file.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << entry.path();
        CollectSprites(json, sprites);
    }
    // Without this a walk that found no templates would pass, as the loop below would have nothing
    // to check.
    ASSERT_FALSE(sprites.empty());
    for (const std::string& sprite : sprites) {
        const Engine::ResourceResult file = Engine::Resources::Resolve(sprite);
        ASSERT_TRUE(file) << file.error;
        SDL_Surface* picture = IMG_Load(file.file.c_str());
        EXPECT_NE(picture, nullptr) << sprite << ": " << IMG_GetError();
        SDL_FreeSurface(picture);
    }
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The ASSERT leaves only this helper, so the caller's loop goes on and one run lists every missing
// picture.
void ExpectPicture(const std::string& path) {
    const Engine::ResourceResult file = Engine::Resources::Resolve(path);
    ASSERT_TRUE(file) << path << ": " << file.error;
    SDL_Surface* picture = IMG_Load(file.file.c_str());
    EXPECT_NE(picture, nullptr) << path << ": " << IMG_GetError();
    SDL_FreeSurface(picture);
}

// The rank, house and beauty screens load "Sprite/Upgrade/<main|card>/<track>/<Alias>", and the home
// screen the rank and beauty animation "DragonPrefab/Upgrade/<track>/<Alias>_Data".
TEST_F(ShippedArtTest, EveryRankHouseAndBeautyOfTheShippedTablesHasItsPicturesAndAnimation) {
    const fs::path shipped = QUILLFEN_SOURCE_RESOURCES;
    Engine::Resources::SetRoots({shipped});
    std::vector<std::pair<std::string, std::string>> rows;   // track folder, alias
    const char* folders[] = {"", "stratum", "house"};
    for (const auto& row : ReadJson(shipped / "TableDatas/TableUpgrade.json")) {
        // The type doubles as the index into folders: 1 gives "stratum", 2 gives "house". Rows of
        // other types, or with none (0), are passed over before the index is used.
        const int type = row.value("UpgradeType", 0);
        if (type == 1 || type == 2) rows.emplace_back(folders[type], row.value("Alias", ""));
    }
    for (const auto& row : ReadJson(shipped / "TableDatas/TableBeauty.json")) rows.emplace_back("beauty", row.value("Alias", ""));
    // Only the total, 43, is compared, so a matching row added to either table has to be counted
    // here too.
    ASSERT_EQ(rows.size(), 17u + 14u + 12u);

    std::vector<std::string> animations{"beauty/default"};
    for (const auto& [folder, alias] : rows) {
        for (const char* size : {"main", "card"}) ExpectPicture("Sprite/Upgrade/" + std::string(size) + "/" + folder + "/" + alias);
        // House rows need pictures but no animation.
        if (folder != "house") animations.push_back(folder + "/" + alias);
    }
    ExpectPicture("Sprite/Upgrade/card/beauty/tamsel");

    for (const std::string& name : animations) {
        // Names the animation in failures raised inside ExpectPicture too, whose own message knows
        // only the picture's path.
        SCOPED_TRACE(name);
        const auto text = Engine::Resources::Load("DragonPrefab/Upgrade/" + name + "_Data", Engine::ResourceKind::Text);
        ASSERT_TRUE(text) << text.error;
        const nlohmann::json json = nlohmann::json::parse(text.data, nullptr, false);
        std::set<std::string> bones;
        CollectSprites(json, bones);
        // Counts different pictures, since the set merges bones that share one. Text that is not
        // valid JSON gathers none and fails here.
        EXPECT_GE(bones.size(), 3u);
        for (const std::string& bone : bones) ExpectPicture(bone);

        auto built = Engine::Template::FromJson(json, name);
        ASSERT_TRUE(built.prefab) << built.error;
        Engine::SceneObject* figure = built.prefab.Instantiate(nullptr);
        ASSERT_NE(figure, nullptr);
        auto* player = figure->GetComponent<Engine::AnimationPlayer>();
        ASSERT_NE(player, nullptr);
        for (const char* clip : {"idle", "appear"}) {
            ASSERT_NE(player->FindClip(clip), nullptr) << clip;
            EXPECT_TRUE(player->Sample(clip, 0.25f)) << clip;   // every channel finds its bone
        }
        EXPECT_TRUE(log.Lines().empty()) << log.Dump();
        Engine::SceneObject::Destroy(figure);
        Frames(1);
    }
}

} // namespace
} // namespace Quillfen::Test
