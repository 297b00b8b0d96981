/*
 * Judges a board against the idiom list and words each fault for a reader. Check goes from single
 * words to pairs of words, then to crossings, and last to the search for a second fill, collecting
 * problems as it goes instead of stopping at the first. SecondFill does that search by trying the
 * tray's characters blank by blank and undoing each trial. RepeatFault stands apart: it compares
 * two level numbers and needs no board.
 */
#include "BoardRules.h"

#include <algorithm>
#include <functional>
#include <map>

namespace Quillfen::Content {

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string At(const BoardCell& c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

// Why two idioms on one board are twins a player would confuse, or nothing.
std::optional<std::string> TwinReason(const IdiomList& idioms, const BoardWord& a, const BoardWord& b,
                                      const std::vector<BoardCell>& cells) {
    // Relies on both words being in the list, since two empty lookups would compare equal as well.
    // It also catches the same idiom standing twice on the board.
    if (idioms.IdiomOf(a.text) == idioms.IdiomOf(b.text)) return "are two forms of one idiom";
    std::vector<std::string> ca, cb;
    int differ = 0;
    // Walks both words by the same position, so b must have at least as many cells as a.
    for (size_t k = 0; k < a.cells.size(); ++k) {
        ca.push_back(cells[static_cast<size_t>(a.cells[k])].word);
        cb.push_back(cells[static_cast<size_t>(b.cells[k])].word);
        differ += ca.back() != cb.back() ? 1 : 0;
    }
    if (differ == 1) return "differ in one character";
    // Swapping two characters makes two positions differ, which the count above lets through;
    // comparing the sorted characters finds it. ABCD and ABDC both sort to A, B, C, D.
    std::sort(ca.begin(), ca.end());
    std::sort(cb.begin(), cb.end());
    if (ca == cb) return "are the same characters reordered";
    return std::nullopt;
}

}  // namespace

const char* BoardRules::Name(BoardRule rule) {
    switch (rule) {
        case BoardRule::Grade: return "grade band";
        case BoardRule::Twins: return "no twins";
        case BoardRule::Reading: return "early reading";
        case BoardRule::OneFill: return "one fill";
        case BoardRule::NearSynonyms: return "no near-synonyms";
    }
    return "";
}

std::optional<std::string> BoardRules::RepeatFault(const std::string& idiom, int earlier, int level) {
    // The distance ignores which level comes first. With a spacing of 30, levels 10 and 39 are 29
    // apart and clash, while 10 and 40 are 30 apart and pass.
    const int apart = level > earlier ? level - earlier : earlier - level;
    if (apart >= RepeatSpacing) return std::nullopt;
    return Quote(idiom) + " stands on level " + std::to_string(earlier) + " too, " + std::to_string(apart)
           + (apart == 1 ? " level" : " levels") + " away: an idiom comes back "
           + std::to_string(RepeatSpacing) + " levels later at the soonest";
}

std::vector<BoardProblem> BoardRules::Check(const std::vector<BoardCell>& cells, const std::vector<BoardWord>& words,
                                            const std::vector<int>& blanks, const BoardLimits& limits,
                                            const std::vector<std::string>& decoys) const {
    std::vector<BoardProblem> problems;
    std::vector<const Idiom*> idiomOf;
    for (const BoardWord& w : words) {
        const auto index = _idioms.IdiomOf(w.text);
        // idiomOf runs parallel to words, so a word not in the list still gets an entry, a null
        // one, and the crossing check below can index it by word.
        idiomOf.push_back(index ? &_idioms.At(*index) : nullptr);
        // The limit is inclusive: an idiom of exactly the hardest grade passes.
        if (index && idiomOf.back()->grade > limits.hardest) {
            problems.push_back({BoardRule::Grade, Quote(w.text) + " is " + IdiomList::GradeName(idiomOf.back()->grade)
                                                      + ", but " + limits.place + " takes "
                                                      + IdiomList::GradeName(limits.hardest) + " idioms at most"});
        }
    }
    for (size_t i = 0; i < words.size(); ++i) {
        for (size_t j = i + 1; j < words.size(); ++j) {
            // Twins are tested first and near-synonyms only otherwise, so a pair of words yields
            // at most one problem here.
            if (const auto why = TwinReason(_idioms, words[i], words[j], cells)) {
                problems.push_back({BoardRule::Twins, "twin idioms on one board: " + Quote(words[i].text) + " and "
                                                          + Quote(words[j].text) + " " + *why});
            } else if (const auto a = _idioms.IdiomOf(words[i].text), b = _idioms.IdiomOf(words[j].text);
                       a && b && _idioms.AreNear(*a, *b)) {
                problems.push_back({BoardRule::NearSynonyms, "near-synonyms on one board: " + Quote(words[i].text)
                                                                 + " and " + Quote(words[j].text)
                                                                 + " share an @near group of the idiom list"});
            }
        }
    }
    if (!limits.readingCrossings) {
        // A shared cell is the k-th character of one word and the m-th of another.
        std::map<int, std::vector<std::pair<size_t, size_t>>> owners;
        for (size_t w = 0; w < words.size(); ++w) {
            for (size_t k = 0; k < words[w].cells.size(); ++k) owners[words[w].cells[k]].emplace_back(w, k);
        }
        for (const auto& [cell, list] : owners) {
            // Compares neighbours in the cell's list, so a cell that belongs to one word gives no
            // pair.
            for (size_t p = 0; p + 1 < list.size(); ++p) {
                const auto [wa, ka] = list[p];
                const auto [wb, kb] = list[p + 1];
                if (!idiomOf[wa] || !idiomOf[wb] || words[wa].text != idiomOf[wa]->text
                    || words[wb].text != idiomOf[wb]->text) {
                    continue;   // a variant form carries no readings; the checker reports it apart
                }
                const std::string& ra = idiomOf[wa]->readings[ka];
                const std::string& rb = idiomOf[wb]->readings[kb];
                // An empty reading means the idiom list records none for that character, so there
                // is nothing to contradict; only two recorded readings that differ are a fault.
                if (!ra.empty() && !rb.empty() && ra != rb) {
                    const BoardCell& c = cells[static_cast<size_t>(cell)];
                    problems.push_back({BoardRule::Reading, "the crossing on " + c.word + " at " + At(c) + " reads "
                                                                + ra + " in " + Quote(words[wa].text) + " but " + rb
                                                                + " in " + Quote(words[wb].text) + ": " + limits.place
                                                                + " keeps such crossings out"});
                }
            }
        }
    }
    if (const auto other = SecondFill(cells, words, blanks, decoys)) {
        std::vector<std::string> changed;
        // SecondFill returns its lines in the order of words, so index w names the same line in
        // both; unchanged lines are left out of the message.
        for (size_t w = 0; w < words.size(); ++w) {
            if ((*other)[w] != words[w].text) changed.push_back(Quote((*other)[w]) + " for " + Quote(words[w].text));
        }
        // A fault of the decoys alone is told as such: the board without them is sound.
        const bool byDecoys = !decoys.empty() && !SecondFill(cells, words, blanks);
        // The search without decoys is repeated only after the full tray has failed and only if
        // there are decoys. If it fails too, the board itself is at fault and the decoys go
        // unmentioned.
        problems.push_back({BoardRule::OneFill,
                            std::string(byDecoys ? "with its decoys " : "")
                                + "the tray fills the blanks in more than one way, every line an idiom: " + Joined(changed)});
    }
    return problems;
}

std::optional<std::vector<std::string>> BoardRules::SecondFill(const std::vector<BoardCell>& cells,
                                                               const std::vector<BoardWord>& words,
                                                               const std::vector<int>& blanks,
                                                               const std::vector<std::string>& decoys) const {
    const size_t n = cells.size();
    // fill is the board as the search currently sees it. An empty string marks a blank still open,
    // so a cell that shows a character must not have an empty word.
    std::vector<std::string> fill(n);
    std::vector<bool> isBlank(n, false);
    for (size_t c = 0; c < n; ++c) fill[c] = cells[c].word;
    for (int b : blanks) {
        isBlank[static_cast<size_t>(b)] = true;
        fill[static_cast<size_t>(b)].clear();
    }
    // The tray as distinct characters with counts: equal characters swapped are the same fill.
    std::map<std::string, int> tray;
    for (int b : blanks) ++tray[cells[static_cast<size_t>(b)].word];
    for (const std::string& d : decoys) ++tray[d];
    // A copy with a fixed size: the search changes the counts while outer calls still hold
    // references into it. Coming from a map, it is sorted, so the same board gives the same second
    // fill on each run.
    std::vector<std::pair<std::string, int>> stock(tray.begin(), tray.end());

    // Blanks in reading order, line by line, so that each line's prefix fills early and prunes.
    std::vector<int> order;
    std::vector<std::vector<size_t>> linesOf(n);
    for (size_t w = 0; w < words.size(); ++w) {
        for (int c : words[w].cells) {
            linesOf[static_cast<size_t>(c)].push_back(w);
            // A blank on a crossing turns up in two lines but must be placed once, hence the
            // lookup before adding it.
            if (isBlank[static_cast<size_t>(c)] && std::find(order.begin(), order.end(), c) == order.end()) {
                order.push_back(c);
            }
        }
    }
    // A blank that no line passes through is still placed, last, since it takes a character from
    // the tray; no line restricts it.
    for (int b : blanks) {
        if (std::find(order.begin(), order.end(), b) == order.end()) order.push_back(b);
    }

    // Tests a line only up to its first open blank. For A _ C D that is the prefix A; C and D
    // count once the blank is filled and the whole line must be a form. A line that opens with a
    // blank holds for now.
    const auto lineHolds = [&](size_t w) {
        std::string prefix;
        for (int c : words[w].cells) {
            const std::string& ch = fill[static_cast<size_t>(c)];
            if (ch.empty()) return prefix.empty() || _idioms.IsFormPrefix(prefix);
            prefix += ch;
        }
        return _idioms.IsForm(prefix);
    };
    std::optional<std::vector<std::string>> found;
    const std::function<void(size_t)> place = [&](size_t depth) {
        if (found) return;
        if (depth == order.size()) {
            // The board's own answer is also a complete fill the search can reach, so it is passed
            // over and the search goes on. With no blanks at all, this is where it ends, finding
            // nothing.
            bool differs = false;
            for (int b : blanks) differs = differs || fill[static_cast<size_t>(b)] != cells[static_cast<size_t>(b)].word;
            if (!differs) return;
            std::vector<std::string> lines;
            for (const BoardWord& w : words) {
                std::string text;
                for (int c : w.cells) text += fill[static_cast<size_t>(c)];
                lines.push_back(std::move(text));
            }
            found = std::move(lines);
            return;
        }
        const size_t cell = static_cast<size_t>(order[depth]);
        for (auto& [ch, left] : stock) {
            // A count of 0 means that this character is used up by blanks placed earlier on the
            // current path.
            if (left == 0) continue;
            --left;
            fill[cell] = ch;
            bool holds = true;
            // Only the lines through this cell can have changed, so the others need no new test;
            // on a crossing both must hold.
            for (size_t w : linesOf[cell]) holds = holds && lineHolds(w);
            if (holds) place(depth + 1);
            // Undone before the early return as well, so fill and stock are back as they were
            // whenever place returns.
            fill[cell].clear();
            ++left;
            if (found) return;
        }
    };
    place(0);
    return found;
}

}  // namespace Quillfen::Content
