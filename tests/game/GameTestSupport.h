// Fixture of the game tests: fresh services, a recording cloud target, and small question tables
// put straight into the table manager.
#pragma once

#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableManager.h"
#include "storage/LoggingCloudStorage.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "support/QuillfenTest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen::Test {

// A board in one row: words[i] at column i; `answer` lists the blank cells.
template <class Row>
Row Question(int id, std::vector<std::string> words, std::vector<int> answer) {
    Row row;
    row.Id = id;
    for (std::size_t i = 0; i < words.size(); ++i) {
        row.Posx.push_back(static_cast<int>(i));
        row.Posy.push_back(0);
    }
    row.Word = StringList(words);
    row.Answer = IntList(answer);
    return row;
}

class GameTest : public QuillfenTest {
protected:
    GameTest() { StorageHelper::SetCloudStorage(cloud); }

    static void MainQuestions(std::vector<QuestionMainTableDataItem> rows) { TableManager::CacheTable(std::move(rows)); }
    static void AltQuestions(std::vector<QuestionAltTableDataItem> rows) { TableManager::CacheTable(std::move(rows)); }
    // `count` main questions, each "一二三四" with cells 1 and 3 blank.
    static void SomeMainQuestions(int count) {
        std::vector<QuestionMainTableDataItem> rows;
        for (int id = 1; id <= count; ++id)
            rows.push_back(Question<QuestionMainTableDataItem>(id, {"一", "二", "三", "四"}, {1, 3}));
        MainQuestions(std::move(rows));
    }
    static void SomeAltQuestions(std::vector<int> ids) {
        std::vector<QuestionAltTableDataItem> rows;
        for (int id : ids) rows.push_back(Question<QuestionAltTableDataItem>(id, {"甲", "乙", "丙"}, {0, 2}));
        AltQuestions(std::move(rows));
    }

    static void StoreMissionRecord(const std::string& text) {
        StorageManager::SaveInLocalFile("user1", "Question", text);
    }
    static std::optional<std::string> MissionFile() { return StorageManager::LoadFromLocalFile("user1", "Question"); }

    std::shared_ptr<LoggingCloudStorage> cloud = std::make_shared<LoggingCloudStorage>();
};

} // namespace Quillfen::Test
