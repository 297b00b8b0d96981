/*
 * Turns a question's name into a column of idiom rows, using one row of the template as the model.
 * Open puts the name into the parameter bag, OnUIOpen reads it back under the same key and
 * resolves it to idioms, and ShowRows looks up each meaning and lays the rows out. Copied rows are
 * kept and reused, so a later opening with fewer idioms hides the surplus. OnUIAwake must run
 * before the first ShowRows, as it finds the model row and records the panel's original height.
 */
#include "screens/IdiomMeaningUI.h"

#include "data/IdiomMeaningTableDataItem.h"
#include "data/TableManager.h"
#include "game/MissionManager.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void IdiomMeaningUI::Open(const std::string& questionName) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("Question", questionName);
    UIHelper::OpenUI(UINameCode::IdiomMeaningUI, bag);
}

// A name that does not parse and a name without a question row take the same path: an error is
// logged and the list is empty, which ShowRows then presents as its one-row notice.
std::vector<std::string> IdiomMeaningUI::IdiomsOf(std::string_view questionName) {
    const std::optional<QuestionRef> ref = QuestionRef::Parse(questionName);
    const QuestionTableDataItem* question = ref ? MissionManager::Instance().GetQuestion(*ref) : nullptr;
    if (!question) {
        ZLog::E(TAG, "no question \"" + std::string(questionName) + "\"; no idioms to explain");
        return {};
    }
    return question->Idiom.ToVector();
}

// Walks the table row by row and returns the first match. The pointer leads to the table's own
// row, not to a copy, so callers must not keep it beyond the table's life.
const IdiomMeaningTableDataItem* IdiomMeaningUI::MeaningOf(std::string_view idiom) {
    if (!TableManager::IsTableLoaded<IdiomMeaningTableDataItem>()) return nullptr;
    for (const IdiomMeaningTableDataItem& row : TableManager::GetTableDict<IdiomMeaningTableDataItem>())
        if (row.Idiom == idiom) return &row;
    return nullptr;
}

void IdiomMeaningUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_noIdiomsText", _noIdiomsText);
    const auto spacing = settings.find("_rowSpacing");
    if (spacing != settings.end() && spacing->is_number()) _rowSpacing = spacing->get<float>();
}

void IdiomMeaningUI::OnUIAwake() {
    _panelRT = FindNode("_panelRT");
    _listRT = FindNode("_listRT");
    // Taken before any row is added. ShowRows computes from this fixed height, so repeated
    // openings do not add up.
    if (_panelRT) _panelHeight = _panelRT->Rect().sizeDelta.y;
    if (_listRT && _listRT->ChildCount() > 0) _rows.push_back(_listRT->Child(0));
}

void IdiomMeaningUI::OnUIOpen() {
    UIBase::OnUIOpen();
    const std::string question = ExtraParam() ? ExtraParam()->GetExtra<std::string>("Question") : std::string();
    _idioms = IdiomsOf(question);
    ShowRows();
}

Engine::SceneObject* IdiomMeaningUI::RowAt(std::size_t index) {
    // Adds copies until the index exists. The check for an empty vector guards front(), and a
    // failed copy ends the attempt with null, at which ShowRows stops laying out rows.
    while (_rows.size() <= index && !_rows.empty()) {
        Engine::SceneObject* copy = _rows.front()->Origin().Instantiate(_listRT);
        if (!copy) return nullptr;
        _rows.push_back(copy);
    }
    return index < _rows.size() ? _rows[index] : nullptr;
}

void IdiomMeaningUI::ShowRows() {
    if (_rows.empty()) {
        ZLog::E(TAG, "template " + Object().Name() + " lacks a model row under _listRT; no meanings shown");
        return;
    }
    // This is a reference to row 0 itself. The loop writes that row's own y back to it (offset 0),
    // so the later rows still measure from an unmoved start.
    const Engine::RectTransform& model = _rows.front()->Rect();
    const float step = model.sizeDelta.y + _rowSpacing;
    // The minimum of one also keeps shown - 1 below from wrapping, as both are unsigned.
    const std::size_t shown = std::max<std::size_t>(_idioms.size(), 1);   // one row says there is nothing
    for (std::size_t i = 0; i < shown; ++i) {
        Engine::SceneObject* row = RowAt(i);
        if (!row) break;
        row->SetActive(true);
        // With a row height of 80 and a spacing of 10 the step is 90, so the third row lies 180
        // under the first.
        row->Rect().anchoredPosition.y = model.anchoredPosition.y - static_cast<float>(i) * step;
        std::string idiom;
        // Stays in place only when there are no idioms; for a real idiom it is replaced, by an
        // empty text if the table has no row for it.
        std::string meaning = _noIdiomsText;
        std::string reading;
        if (i < _idioms.size()) {
            idiom = _idioms[i];
            const IdiomMeaningTableDataItem* found = MeaningOf(idiom);
            meaning = found ? found->Meaning : std::string();
            reading = found ? found->Reading : std::string();
            if (found)
                ZLog::D(TAG, "ShowRows; " + idiom + " [" + reading + "]: " + meaning);
            else
                ZLog::E(TAG, "no meaning for " + idiom + " in TableIdiomMeaning; shown without one");
        }
        if (auto* label = row->Find("_idiomTMP") ? row->Find("_idiomTMP")->GetComponent<Engine::Label>() : nullptr)
            label->SetText(idiom);
        if (auto* label = row->Find("_meaningTMP") ? row->Find("_meaningTMP")->GetComponent<Engine::Label>() : nullptr)
            label->SetText(meaning);
        if (auto* label = row->Find("_readingTMP") ? row->Find("_readingTMP")->GetComponent<Engine::Label>() : nullptr)
            label->SetText(reading);
    }
    // Rows left from a longer list are hidden, not destroyed, and ShowRows activates them again
    // when needed.
    for (std::size_t i = shown; i < _rows.size(); ++i) _rows[i]->SetActive(false);
    // Three rows with a step of 90 make the panel 180 taller than the template; a single row
    // leaves it as it was.
    if (_panelRT) _panelRT->Rect().sizeDelta.y = _panelHeight + static_cast<float>(shown - 1) * step;
}

void IdiomMeaningUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == CloseArg) DestroySelf();
}

bool IdiomMeaningUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
