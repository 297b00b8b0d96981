/*
 * Turns rows into JSON text through one shared line writer and gathers the idioms of several
 * question tables into meaning rows. Each writer only maps a row to an object; the brackets,
 * commas and line ends come from the template. The meaning rows must be gathered before they can
 * be written, and their order follows the tables as passed.
 */
#include "QuestionTable.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Quillfen::Content {

namespace {

template <class Row, class ToJson>
std::string WriteLines(const std::vector<Row>& rows, ToJson toJson) {
    // An empty table comes out as an opening and a closing bracket, still a valid array; the last
    // row gets no comma, which JSON would reject.
    std::string out = "[\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        out += toJson(rows[i]).dump();
        out += i + 1 < rows.size() ? ",\n" : "\n";
    }
    out += "]\n";
    return out;
}

}  // namespace

std::string QuestionTable::Write(const std::vector<QuestionRow>& rows) {
    return WriteLines(rows, [](const QuestionRow& row) {
        nlohmann::ordered_json object;
        object["Id"] = row.Id;
        object["Idiom"] = row.Idiom;
        object["Posx"] = row.Posx;
        object["Posy"] = row.Posy;
        object["Word"] = row.Word;
        object["Answer"] = row.Answer;
        object["Decoy"] = row.Decoy;
        return object;
    });
}

std::vector<MeaningRow> QuestionTable::MeaningsOf(const std::vector<const std::vector<QuestionRow>*>& tables,
                                                  const IdiomList& idioms, const ReadingList& readings,
                                                  std::vector<std::string>& missing, std::vector<std::string>& unread) {
    std::vector<MeaningRow> rows;
    std::set<std::string> seen;
    for (const std::vector<QuestionRow>* table : tables) {
        for (const QuestionRow& question : *table) {
            for (const std::string& text : question.Idiom) {
                // The idiom is marked as seen before its meaning is looked up, so one without a
                // meaning is reported once, however many boards name it.
                if (!seen.insert(text).second) continue;
                const auto index = idioms.IndexOf(text);
                if (!index || idioms.At(*index).meaning.empty()) {
                    missing.push_back(text);
                    continue;
                }
                std::vector<std::string> lacking;
                const std::optional<std::string> reading = readings.FullReading(idioms.At(*index), &lacking);
                for (const std::string& c : lacking) unread.push_back(c + " in " + text);
                // Ids count the rows kept, so an idiom left out leaves no gap: when the second of
                // three is missing, the third gets Id 2.
                rows.push_back({static_cast<int>(rows.size()) + 1, text, idioms.At(*index).meaning, reading.value_or("")});
            }
        }
    }
    return rows;
}

std::string QuestionTable::WriteMeanings(const std::vector<MeaningRow>& rows) {
    return WriteLines(rows, [](const MeaningRow& row) {
        nlohmann::ordered_json object;
        object["Id"] = row.Id;
        object["Idiom"] = row.Idiom;
        object["Meaning"] = row.Meaning;
        object["Reading"] = row.Reading;
        return object;
    });
}

}  // namespace Quillfen::Content
