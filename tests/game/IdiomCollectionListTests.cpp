#include "game/IdiomCollectionList.h"

#include <gtest/gtest.h>

using namespace Quillfen;
using Strings = std::vector<std::string>;

namespace {

const std::map<std::string, std::pair<std::string, std::string>, std::less<>> kRows = {
    {"一心一意", {"yī xīn yī yì", "心思专一，没有别的念头"}},
    {"以一当十", {"yǐ yī dāng shí", "一个人抵挡十个人"}},
    {"移花接木", {"yí huā jiē mù", "暗中使用手段更换人或事物"}},
    {"千篇一律", {"qiān piān yī lǜ", "文章只有一个格式，泛指事物都一个样"}},
    {"回味无穷", {"huí wèi wú qióng", "事后回想，越想越觉得有意思"}},
    {"衣锦还乡", {"yī jǐn huán xiāng", "富贵以后回到故乡"}},
};

IdiomCollectionList Six() {
    std::map<std::string, std::int32_t> won;
    for (const auto& [idiom, row] : kRows) won[idiom] = 1;
    won["出神入化"] = 3;   // no row: listed last, without reading or meaning
    return IdiomCollectionList::Make(won, kRows);
}

Strings Idioms(const IdiomCollectionList& list, const std::vector<std::size_t>& indexes) {
    Strings out;
    for (std::size_t i : indexes) out.push_back(list.All()[i].idiom);
    return out;
}

} // namespace

// By the first character's syllable without its tone, then its tone, then the character itself
// (一 and 衣 both read yī), the rest of the reading last; an idiom without a reading after all.
TEST(IdiomCollectionList, OrdersAndGroupsByThePinyinOfTheFirstCharacter) {
    const IdiomCollectionList list = Six();
    Strings idioms, groups;
    for (const CollectedIdiom& e : list.All()) idioms.push_back(e.idiom), groups.push_back(e.group);
    EXPECT_EQ(idioms, (Strings{"回味无穷", "千篇一律", "一心一意", "衣锦还乡", "移花接木", "以一当十", "出神入化"}));
    EXPECT_EQ(groups, (Strings{"huí", "qiān", "yī", "yī", "yí", "yǐ", ""}));
    EXPECT_EQ(list.All()[1].typed, "qianpianyilv");
    EXPECT_EQ(list.All()[6].timesWon, 3);
    EXPECT_EQ(list.All()[6].meaning, "");
}

TEST(IdiomCollectionList, FindsByCharactersOrByPinyinWithoutTonesAndNothingForAnythingElse) {
    const IdiomCollectionList list = Six();
    const Strings all = Idioms(list, list.Find(""));
    struct Case {
        std::string text;
        Strings found;
    };
    const std::vector<Case> cases = {
        {"", all},
        {"   ", all},
        {"一", {"千篇一律", "一心一意", "以一当十"}},
        {"一意", {"一心一意"}},
        {"出神", {"出神入化"}},
        {"yi", {"千篇一律", "一心一意", "衣锦还乡", "移花接木", "以一当十"}},
        {"Yi Xin", {"一心一意"}},
        {"yíhuā", {"移花接木"}},
        {"lǜ", {"千篇一律"}},
        {"lv", {"千篇一律"}},
        {"lu", {"千篇一律"}},
        {"pianyilu", {"千篇一律"}},
        {"chushen", {}},               // no reading to search
        {"一yi", {}},                  // characters and letters mixed
        {"😀", {}},
        {"\xff\xfe", {}},              // no text at all
        {"一心一意一", {}},            // longer than any idiom
        {std::string(25, 'a'), {}},    // longer than any reading
    };
    for (const Case& c : cases) EXPECT_EQ(Idioms(list, list.Find(c.text)), c.found) << c.text;
}

// However much is typed, a search reads no more than a few dozen bytes of it.
TEST(IdiomCollectionList, ALongSearchIsAnsweredFromItsStart) {
    const IdiomCollectionList list = Six();
    std::string huge(1 << 20, 'y');
    EXPECT_TRUE(list.Find(huge).empty());
    huge = "一" + std::string(1 << 20, '\xff');
    EXPECT_TRUE(list.Find(huge).empty());
}
