// The collection of idioms won (成语集, code 35), opened from home: every idiom of a board the
// player has won, on a scrolling list ordered and grouped by the pinyin of its first character
// (the group's syllable stands beside its first idiom), each with its reading and its meaning.
// Text typed while it is on top goes into its search (BackSpace takes the last character back),
// which narrows the list as it grows (IdiomCollectionList::Find); the search box shows the last
// characters of what was typed, and keeps at most MaxSearchBytes. Button 0 closes, as the back key
// does; 1 empties the search.
#pragma once

#include "engine/GridView.h"
#include "engine/Label.h"
#include "game/IdiomCollectionList.h"
#include "ui/UIBase.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class IdiomCollectionUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[IdiomCollectionUI]";
    static constexpr int ClearArg = 1;
    static constexpr std::size_t MaxSearchBytes = 4096;   // typed past this is left out
    static constexpr std::size_t ShownSearchCharacters = 14;

    // "_summaryFormat" ({0} idioms won), "_foundFormat" ({0} found, {1} won), "_emptyText",
    // "_notFoundText", "_searchHint", "_noReadingGroup"
    void ReadSettings(const nlohmann::json& settings) override;
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;
    bool OnKey(Engine::Key key, bool buttonFocused) override;   // BackSpace takes a character back
    bool OnText(std::string_view utf8) override;                // goes into the search

    const std::string& Search() const { return _search; }
    void SetSearch(std::string text);   // as typed: what is no text (bad UTF-8, control bytes) is left out
    const IdiomCollectionList& List() const { return _list; }
    const std::vector<std::size_t>& Shown() const { return _shown; }   // indexes into List().All()
    bool StartsGroup(std::size_t shownIndex) const;   // the first shown idiom of its group
    Engine::GridView* Grid() const { return _grid; }

private:
    void Narrow();   // the list, the summary and the search box follow the search
    void Fill(Engine::SceneObject& cell, int index) const;
    static void SetLabel(Engine::SceneObject& cell, std::string_view child, const std::string& text);

    Engine::GridView* _grid = nullptr;
    Engine::Label* _summaryTMP = nullptr;
    Engine::Label* _searchTMP = nullptr;
    Engine::Label* _emptyTMP = nullptr;
    IdiomCollectionList _list;
    std::vector<std::size_t> _shown;
    std::string _search;
    bool _toldFull = false;
    std::string _summaryFormat, _foundFormat, _emptyText, _notFoundText, _searchHint, _noReadingGroup;
};

} // namespace Quillfen
