/*
 * Prints the idioms won, either as the open collection screen lists them or, with the screen
 * closed, from a list built on the spot. Both cases end in the same pair, a full list and the
 * positions to show from it, so one loop prints either.
 */
#include "runner/CollectionCommands.h"

#include "game/IdiomCollectionList.h"
#include "game/IdiomCollectionManager.h"
#include "screens/IdiomCollectionUI.h"
#include "ui/UIManager.h"

#include <numeric>
#include <vector>

namespace Quillfen::Runner {

void CollectionCommands::DumpCollection(std::ostream& out) {
    const auto* ui = dynamic_cast<const IdiomCollectionUI*>(UIManager::FindOpenScreen("IdiomCollectionUI"));
    // Filled when the screen is closed and left empty otherwise. It is a named local because list
    // may refer to it until the end of the function.
    const IdiomCollectionList closed = ui ? IdiomCollectionList{} : IdiomCollectionList::Make(IdiomCollectionManager::Instance().Won());
    const IdiomCollectionList& list = ui ? ui->List() : closed;
    std::vector<std::size_t> all(list.All().size());
    // Without a screen there is no search, so the positions run 0, 1, 2 and so on, and shown
    // equals won.
    std::iota(all.begin(), all.end(), std::size_t{0});
    const std::vector<std::size_t>& shown = ui ? ui->Shown() : all;
    out << "collection won=" << list.All().size() << " open=" << (ui ? "yes" : "no")
        << " search-bytes=" << (ui ? ui->Search().size() : 0) << " shown=" << shown.size() << '\n';
    for (const std::size_t i : shown) {
        const CollectedIdiom& e = list.All()[i];
        // An empty group or meaning prints "-", so its key still has a value. The reading goes
        // last because its syllables are parted by spaces.
        out << "idiom " << e.idiom << " group=" << (e.group.empty() ? "-" : e.group) << " won=" << e.timesWon
            << " meaning=" << (e.meaning.empty() ? "-" : e.meaning) << " reading=" << e.reading << '\n';
    }
}

void CollectionCommands::AddTo(ScriptDriver& driver) {
    driver.AddCommand("dump collection", [](const ScriptLine& line, std::ostream& out) {
        ScriptDriver::ExpectArgs(line, 0, "nothing after it");
        DumpCollection(out);
    });
}

} // namespace Quillfen::Runner
