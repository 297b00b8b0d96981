#include "QuestionTable.h"

#include <nlohmann/json.hpp>

namespace Quillfen::Content {

std::string QuestionTable::Write(const std::vector<QuestionRow>& rows) {
    std::string out = "[\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const QuestionRow& row = rows[i];
        nlohmann::ordered_json object;
        object["Id"] = row.Id;
        object["Idiom"] = row.Idiom;
        object["Posx"] = row.Posx;
        object["Posy"] = row.Posy;
        object["Word"] = row.Word;
        object["Answer"] = row.Answer;
        out += object.dump();
        out += i + 1 < rows.size() ? ",\n" : "\n";
    }
    out += "]\n";
    return out;
}

}  // namespace Quillfen::Content
