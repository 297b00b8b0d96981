// The meanings of the idioms of a won board (code 29), opened from the result screen with the
// parameter "Question", the board's question as the board names it ("main:12", "alt:3"): one row
// per idiom of the question, its reading in pinyin under it and its meaning beside it; an idiom the
// meaning table lacks is logged and shown without either. The panel grows by a row's height for each idiom past the first. Button 0 closes it.
#pragma once

#include "engine/Label.h"
#include "ui/UIBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

struct IdiomMeaningTableDataItem;

class IdiomMeaningUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[IdiomMeaningUI]";

    static void Open(const std::string& questionName);

    // The idioms of the question named "main:<Id>" or "alt:<Id>"; none, logged, when there is no such row.
    static std::vector<std::string> IdiomsOf(std::string_view questionName);
    // The row explaining `idiom`, or null when the meaning table is not loaded or lacks it.
    static const IdiomMeaningTableDataItem* MeaningOf(std::string_view idiom);

    void ReadSettings(const nlohmann::json& settings) override;   // the row spacing, the text for no idioms
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    const std::vector<std::string>& Idioms() const { return _idioms; }

private:
    void ShowRows();
    Engine::SceneObject* RowAt(std::size_t index);   // the model row first, copies of it after

    Engine::SceneObject* _panelRT = nullptr;
    Engine::SceneObject* _listRT = nullptr;
    std::vector<Engine::SceneObject*> _rows;
    float _panelHeight = 0;   // the template's, made for one row
    float _rowSpacing = 0;
    std::string _noIdiomsText;
    std::vector<std::string> _idioms;
};

} // namespace Quillfen
