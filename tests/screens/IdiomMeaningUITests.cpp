// The meanings of a won board's idioms: from the result screen's button, a row per idiom of the
// question won (a main or an alternative one), an idiom without a meaning row logged and shown
// bare, and the panel grown to its rows.
#include "ScreensTestSupport.h"

#include "data/IdiomMeaningTableDataItem.h"
#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableManager.h"
#include "engine/Label.h"
#include "game/MissionManager.h"
#include "screens/IdiomMeaningUI.h"
#include "screens/ResultUI.h"

#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

using Strings = std::vector<std::string>;

// Caches main question 1 with two idioms and alternative question 3 with three, and meaning rows
// for four of these five. 发人深省 has no row, and the missing-meaning test rests on that gap, so
// adding one here breaks it.
class IdiomMeaningUITest : public ScreensTest {
protected:
    IdiomMeaningUITest() {
        QuestionMainTableDataItem main;
        main.Id = 1;
        main.Idiom = {"出神入化", "鬼斧神工"};
        TableManager::CacheTable<QuestionMainTableDataItem>({main});
        QuestionAltTableDataItem alt;
        alt.Id = 3;
        alt.Idiom = {"一心一意", "意气风发", "发人深省"};
        TableManager::CacheTable<QuestionAltTableDataItem>({alt});
        TableManager::CacheTable<IdiomMeaningTableDataItem>(
            {Meaning(1, "出神入化", "技艺高超到了极其绝妙的境界", "chū shén rù huà"),
             Meaning(2, "鬼斧神工", "形容技艺精巧，非人力所能及", "guǐ fǔ shén gōng"),
             Meaning(3, "一心一意", "心思专一，没有别的念头", "yī xīn yī yì"),
             Meaning(4, "意气风发", "精神振奋，气概昂扬", "yì qì fēng fā")});
    }
    static IdiomMeaningTableDataItem Meaning(int id, std::string idiom, std::string meaning, std::string reading) {
        IdiomMeaningTableDataItem row;
        row.Id = id;
        row.Idiom = std::move(idiom);
        row.Meaning = std::move(meaning);
        row.Reading = std::move(reading);
        return row;
    }
    // Takes a key such as "main:1" or "alt:3" and lets three frames pass before looking the screen
    // up by its code. The result is null when nothing is open there or the screen is of another
    // type, so the tests assert on it before use.
    IdiomMeaningUI* Show(const std::string& question) {
        IdiomMeaningUI::Open(question);
        Frames(3);
        return dynamic_cast<IdiomMeaningUI*>(UIHelper::GetUI(UINameCode::IdiomMeaningUI));
    }
    // The idiom, reading and meaning of each shown row, "idiom|reading|meaning".
    static Strings Rows(const IdiomMeaningUI& ui) {
        Strings rows;
        const Engine::SceneObject* list = ui.FindNode("_listRT");
        // A screen without its list node gives no rows at all, which fails the comparison instead
        // of crashing. Hidden children are left out, so a row object that is kept but inactive
        // doesn't count as shown.
        for (std::size_t i = 0; list && i < list->ChildCount(); ++i) {
            const Engine::SceneObject* row = list->Child(i);
            if (!row->ActiveSelf()) continue;
            rows.push_back(row->Find("_idiomTMP")->GetComponent<Engine::Label>()->Text() + "|" +
                           row->Find("_readingTMP")->GetComponent<Engine::Label>()->Text() + "|" +
                           row->Find("_meaningTMP")->GetComponent<Engine::Label>()->Text());
        }
        return rows;
    }
    static float PanelHeight(const IdiomMeaningUI& ui) { return ui.FindNode("_panelRT")->Rect().sizeDelta.y; }
};

TEST_F(IdiomMeaningUITest, ARowPerIdiomOfTheMainQuestionWithItsMeaningInBoardOrder) {
    IdiomMeaningUI* ui = Show("main:1");
    ASSERT_NE(ui, nullptr) << log.Dump();
    EXPECT_EQ(Rows(*ui), (Strings{"出神入化|chū shén rù huà|技艺高超到了极其绝妙的境界", "鬼斧神工|guǐ fǔ shén gōng|形容技艺精巧，非人力所能及"}));
    EXPECT_TRUE(log.Contains("ZZ[IdiomMeaningUI]: ShowRows; 出神入化 [chū shén rù huà]: 技艺高超到了极其绝妙的境界")) << log.Dump();
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "IdiomMeaningUI")) << log.Dump();
}

TEST_F(IdiomMeaningUITest, AnIdiomWithoutAMeaningRowIsLoggedAndShownWithoutOneAndThePanelGrowsByTheRows) {
    IdiomMeaningUI* two = Show("main:1");
    ASSERT_NE(two, nullptr);
    // Read before the button is pressed, because the screen is gone afterwards and its pointer
    // must not be used again.
    const float twoRows = PanelHeight(*two);
    two->PressButton(0);
    Frames(2);
    // The old screen must be gone here, or the next Show could be measured against the same
    // object.
    ASSERT_EQ(UIHelper::GetUI(UINameCode::IdiomMeaningUI), nullptr);

    IdiomMeaningUI* ui = Show("alt:3");
    ASSERT_NE(ui, nullptr);
    // The last row's reading and meaning are empty, so only the two separators follow the idiom.
    EXPECT_EQ(Rows(*ui), (Strings{"一心一意|yī xīn yī yì|心思专一，没有别的念头", "意气风发|yì qì fēng fā|精神振奋，气概昂扬", "发人深省||"}));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "ZZ[IdiomMeaningUI]: no meaning for 发人深省 in TableIdiomMeaning; shown without one"))
        << log.Dump();
    const Engine::SceneObject* model = ui->FindNode("_listRT")->Child(0);
    // Three rows against two leave one row's difference. The test is strictly greater because the
    // spacing between rows adds to the row's own height.
    EXPECT_GT(PanelHeight(*ui) - twoRows, model->Rect().sizeDelta.y) << "a row and its spacing more";
    // The rows stand one under another, the model row first.
    const Engine::SceneObject* third = ui->FindNode("_listRT")->Child(2);
    // Positions grow upward, so a row further down has the smaller y.
    EXPECT_LT(third->Rect().anchoredPosition.y, ui->FindNode("_listRT")->Child(1)->Rect().anchoredPosition.y);
}

TEST_F(IdiomMeaningUITest, AnUnknownQuestionOrAMissingTableShowsTheNoIdiomsRowAndTheGameGoesOn) {
    // An id not in the table, an id that is no number, an empty key and an unknown prefix: the
    // four end in the same placeholder row.
    for (const char* question : {"main:99", "alt:x", "", "side:1"}) {
        IdiomMeaningUI* ui = Show(question);
        ASSERT_NE(ui, nullptr) << question;
        // The placeholder text sits in the meaning label, with idiom and reading empty, hence the
        // two leading bars.
        EXPECT_EQ(Rows(*ui), (Strings{"||这一关的成语暂时没有释义"})) << question;
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                                 std::string("no question \"") + question + "\"; no idioms to explain"))
            << log.Dump();
        ASSERT_TRUE(ui->OnBackKey());   // the back key closes it as its button does
        Frames(2);
    }
    TableManager::ResetForTest();   // no table at all: the idioms still show, without meanings
    EXPECT_EQ(IdiomMeaningUI::MeaningOf("出神入化"), nullptr);
}

TEST_F(IdiomMeaningUITest, TheResultScreensButtonShowsTheBoardTheBoardNamedOrWithoutNameTheLevelsOwn) {
    struct Case {
        const char* passedQuestion;   // null: the bag carries none
        Strings idioms;
    };
    // The first case names the alternative question. The second leaves the name out, and the
    // screen falls back to the main question, here main:1 for level 1.
    for (const Case& c : {Case{"alt:3", {"一心一意", "意气风发", "发人深省"}}, Case{nullptr, {"出神入化", "鬼斧神工"}}}) {
        UIExtraParam* bag = UIExtraParam::GetInstance();
        bag->PutExtra("PassedLevel", 1);
        if (c.passedQuestion) bag->PutExtra("PassedQuestion", c.passedQuestion);
        ResultUI* result = Open<ResultUI>(UINameCode::ResultUI, bag);
        ASSERT_NE(result, nullptr) << log.Dump();
        EXPECT_EQ(result->PassedQuestion(), c.passedQuestion ? c.passedQuestion : "main:1");
        ASSERT_TRUE(result->PressButton(ResultUI::MeaningsArg));
        Frames(3);
        auto* ui = dynamic_cast<IdiomMeaningUI*>(UIHelper::GetUI(UINameCode::IdiomMeaningUI));
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->Idioms(), c.idioms);
        EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::ResultUI)) << "the meanings open over the result";
        // Clears both screens so that the next case opens a result of its own and not the one
        // already showing.
        UIHelper::DestroyAllUI();
        Frames(2);
    }
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "ZZ[ResultUI]: OnUIOpen; no PassedQuestion; explaining main:1"))
        << log.Dump();
}

} // namespace
} // namespace Quillfen::Test
