/*
 * Keeps a filtered view over the idioms won and feeds it to a recycling grid. Opening the screen
 * takes a fresh list from the manager and empties the search; typed text and BackSpace then edit
 * one search string. Each of these paths ends in Narrow, which recomputes the shown indexes and
 * brings the labels and the grid's count in line with them. The grid's filler goes the other way,
 * from a cell's position through the shown indexes to an idiom. Those indexes are valid only for
 * the list they were found in, so a new list must be followed by Narrow.
 */
#include "screens/IdiomCollectionUI.h"

#include "foundation/TextFormat.h"
#include "foundation/Utf8.h"
#include "foundation/ZLog.h"
#include "game/IdiomCollectionManager.h"

namespace Quillfen {

namespace {

// The last `count` characters of valid UTF-8 text, after a mark when some were left out; a '<'
// shown as its full-width form, so that what was typed never reads as the labels' markup.
std::string LastCharacters(std::string_view text, std::size_t count) {
    // Holds the byte offset where each character starts, so that the cut falls between characters
    // and not inside one. With 16 characters and a count of 14 the copy begins at the third, after
    // the mark.
    std::vector<std::size_t> starts;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8::DecodeOne(text, pos, codePoint);
        if (length == 0) break;
        starts.push_back(pos);
        pos += length;
    }
    std::string shown = starts.size() > count ? "…" : "";
    for (std::size_t i = starts.size() > count ? starts.size() - count : 0; i < starts.size(); ++i) {
        // The last character has no successor to mark its end; pos serves instead, as it stands
        // just past the last byte decoded.
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : pos;
        const std::string_view one = text.substr(starts[i], end - starts[i]);
        shown.append(one == "<" ? std::string_view("＜") : one);
    }
    return shown;
}

} // namespace

void IdiomCollectionUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_summaryFormat", _summaryFormat);
    ReadText(settings, "_foundFormat", _foundFormat);
    ReadText(settings, "_emptyText", _emptyText);
    ReadText(settings, "_notFoundText", _notFoundText);
    ReadText(settings, "_searchHint", _searchHint);
    ReadText(settings, "_noReadingGroup", _noReadingGroup);
}

void IdiomCollectionUI::OnUIAwake() {
    _grid = FindNodeComponent<Engine::GridView>("_listGridView");
    _summaryTMP = FindNodeComponent<Engine::Label>("_summaryTMP");
    _searchTMP = FindNodeComponent<Engine::Label>("_searchTMP");
    _emptyTMP = FindNodeComponent<Engine::Label>("_emptyTMP");
    // Filling reads _shown, so the filler needs no data of its own and follows whatever Narrow
    // found last.
    if (_grid) _grid->SetFiller([this](Engine::SceneObject& cell, int index) { Fill(cell, index); });
}

void IdiomCollectionUI::OnUIOpen() {
    UIBase::OnUIOpen();
    // The list is built anew at each opening, so idioms won since the last one appear.
    _list = IdiomCollectionList::Make(IdiomCollectionManager::Instance().Won());
    for (const CollectedIdiom& e : _list.All())
        if (e.reading.empty()) ZLog::W(TAG, "no row for " + e.idiom + " in TableIdiomMeaning; listed without its reading and meaning");
    _search.clear();
    _toldFull = false;
    Narrow();
    if (_grid) _grid->JumpTo(0, 0);
}

// Rebuilds the search from the whole text given, not from what was added, so callers pass the old
// search along with the new part.
void IdiomCollectionUI::SetSearch(std::string text) {
    // Only whole characters of text: a byte that starts none, or a control character, is left out.
    std::string clean;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8::DecodeOne(text, pos, codePoint);
        // An undecodable byte is skipped singly, and decoding resumes at the next one; text after
        // a bad byte is therefore kept.
        if (length == 0) {
            ++pos;
            continue;
        }
        // The limit is tested per whole character: at 4094 bytes a three-byte character is refused
        // and not cut, while a two-byte one still fits.
        if (codePoint >= 0x20 && codePoint != 0x7F && clean.size() + length <= MaxSearchBytes)
            clean.append(text, pos, length);
        else if (clean.size() + length > MaxSearchBytes && !_toldFull) {
            ZLog::W(TAG, "the search keeps " + std::to_string(MaxSearchBytes) + " bytes; the rest typed is left out");
            _toldFull = true;
        }
        pos += length;
    }
    _search = std::move(clean);
    Narrow();
}

bool IdiomCollectionUI::OnText(std::string_view utf8) {
    // This test comes before the subtraction below, which is unsigned and would wrap if the search
    // were longer than the limit. A full search still reports the text as taken.
    if (_search.size() >= MaxSearchBytes) {
        if (!_toldFull) ZLog::W(TAG, "the search keeps " + std::to_string(MaxSearchBytes) + " bytes; the rest typed is left out");
        _toldFull = true;
        return true;
    }
    // At most what still fits is looked at: a long text costs no more than a short one.
    SetSearch(_search + std::string(utf8.substr(0, MaxSearchBytes - _search.size() + 4)));
    return true;
}

bool IdiomCollectionUI::OnKey(Engine::Key key, bool /*buttonFocused*/) {
    if (key != Engine::Key::BackSpace || _search.empty()) return false;
    // Steps back over continuation bytes (binary 10xxxxxx) to the character's first byte. For a
    // three-byte character at the end, last moves back two places and the erase removes all three
    // bytes. The empty search was turned away above, so size() - 1 cannot wrap.
    std::size_t last = _search.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(_search[last]) & 0xC0) == 0x80) --last;
    _search.erase(last);
    // There is room again, so the next overflow is worth a new warning.
    _toldFull = false;
    Narrow();
    return true;
}

// Compares neighbours in the shown order, not in the full list. If the search hides the first
// idiom of a group, the next one still shown carries the heading instead.
bool IdiomCollectionUI::StartsGroup(std::size_t shownIndex) const {
    if (shownIndex >= _shown.size()) return false;
    if (shownIndex == 0) return true;
    return _list.All()[_shown[shownIndex]].group != _list.All()[_shown[shownIndex - 1]].group;
}

void IdiomCollectionUI::Narrow() {
    // Comes first, since the summary, the empty notice and the grid's count below are all taken
    // from _shown.
    _shown = _list.Find(_search);
    const std::size_t won = _list.All().size();
    if (_summaryTMP)
        _summaryTMP->SetText(_search.empty() ? TextFormat::Format(_summaryFormat, {std::to_string(won)})
                                             : TextFormat::Format(_foundFormat, {std::to_string(_shown.size()), std::to_string(won)}));
    if (_searchTMP) _searchTMP->SetText(_search.empty() ? _searchHint : LastCharacters(_search, ShownSearchCharacters));
    if (_emptyTMP) {
        _emptyTMP->Object().SetActive(_shown.empty());
        // Tells an empty collection apart from a search that matches nothing.
        _emptyTMP->SetText(won == 0 ? _emptyText : _notFoundText);
    }
    if (_grid) _grid->SetCount(static_cast<int>(_shown.size()));
}

void IdiomCollectionUI::SetLabel(Engine::SceneObject& cell, std::string_view child, const std::string& text) {
    Engine::SceneObject* node = cell.Find(child);
    if (Engine::Label* label = node ? node->GetComponent<Engine::Label>() : nullptr) label->SetText(text);
}

// Every label is written even when its text is empty, because a cell scrolled back into view may
// still hold another idiom's heading or meaning.
void IdiomCollectionUI::Fill(Engine::SceneObject& cell, int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _shown.size()) return;
    const std::size_t at = static_cast<std::size_t>(index);
    const CollectedIdiom& e = _list.All()[_shown[at]];
    const bool starts = StartsGroup(at);
    SetLabel(cell, "_groupTMP", starts ? (e.group.empty() ? _noReadingGroup : e.group) : std::string());
    // The dividing line stands between groups, so the very first heading goes without one.
    if (Engine::SceneObject* line = cell.Find("_groupLine")) line->SetActive(starts && at > 0);
    SetLabel(cell, "_idiomTMP", e.idiom);
    SetLabel(cell, "_readingTMP", e.reading);
    SetLabel(cell, "_meaningTMP", e.meaning);
}

void IdiomCollectionUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == CloseArg) {
        DestroySelf();
        return;
    }
    if (arg == ClearArg) SetSearch({});
}

bool IdiomCollectionUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
