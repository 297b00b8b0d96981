/*
 * Turns the text of the idiom list into lookup tables and answers questions from them. Parse goes
 * over the lines three times: polyphonic characters, then idioms, which are checked against those
 * characters, then near-synonym groups, which refer to idioms by index. A faulty idiom or group is
 * reported with its line number and left out whole, while the other lines still load. Both the
 * text-to-index and form-to-index tables point into one idiom vector, so an index found through
 * either can be used with the near-synonym lookups.
 */
#include "IdiomList.h"

#include "IdiomMeaning.h"
#include "Utf8.h"

#include "foundation/Pinyin.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Quillfen::Content {

namespace {

constexpr std::string_view kPolyphonicDirective = "@polyphonic";
constexpr std::string_view kNearDirective = "@near";
constexpr char kMeaningMark = ':';

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The tokens are views into the line, so the text must outlive them. No token is empty, which lets
// callers read its first character without a check.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) break;
        // At the last token find_first_of returns npos, and min turns that into the end of the
        // line.
        const size_t end = std::min(line.find_first_of(" \t", start), line.size());
        tokens.push_back(line.substr(start, end - start));
        pos = end;
    }
    return tokens;
}

// The four characters of a form, or the reason it is not one.
std::optional<std::array<std::string, 4>> FourHan(std::string_view form, std::string& reason) {
    // Length is counted in characters, not bytes: four common Han characters take twelve bytes in
    // UTF-8. reason is written only on failure.
    const auto chars = SplitUtf8(form);
    if (!chars) {
        reason = "not valid UTF-8";
        return std::nullopt;
    }
    if (chars->size() != 4) {
        reason = Quote(form) + " has " + std::to_string(chars->size()) + " characters, not 4";
        return std::nullopt;
    }
    for (const std::string& c : *chars) {
        if (!IsHanCharacter(c)) {
            reason = Quote(form) + " is not four Han characters";
            return std::nullopt;
        }
    }
    return std::array<std::string, 4>{(*chars)[0], (*chars)[1], (*chars)[2], (*chars)[3]};
}

// Compares with GradeName, so reading and printing a grade share one spelling.
std::optional<Grade> ParseGrade(std::string_view token) {
    for (Grade g : {Grade::Common, Grade::Known, Grade::Rare}) {
        if (token == IdiomList::GradeName(g)) return g;
    }
    return std::nullopt;
}

struct Line {
    int number;
    std::string_view text;
};

std::vector<Line> ContentLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    size_t pos = 0;
    // The <= admits one more round after a final newline; it sees an empty line, adds nothing and
    // breaks below.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counts skipped lines too, so that a problem names the line as an editor shows it.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only a '#' in the first column makes a comment. A line of blanks alone passes here and
        // is dropped later for having no tokens.
        if (!line.empty() && line.front() != '#') lines.push_back({number, line});
        if (end == text.size()) break;
    }
    return lines;
}

}  // namespace

const char* IdiomList::GradeName(Grade grade) {
    switch (grade) {
        case Grade::Common: return "common";
        case Grade::Known: return "known";
        case Grade::Rare: return "rare";
    }
    return "";
}

IdiomList IdiomList::Parse(std::string_view text, std::vector<IdiomListProblem>& problems) {
    IdiomList list;
    const std::vector<Line> lines = ContentLines(text);
    // The polyphonic characters first, wherever their line stands, so that every idiom is judged alike.
    for (const Line& line : lines) {
        const auto tokens = SplitBlanks(line.text);
        if (tokens.empty() || tokens.front() != kPolyphonicDirective) continue;
        // A token may hold several characters run together, and several @polyphonic lines add up.
        for (size_t t = 1; t < tokens.size(); ++t) {
            const auto chars = SplitUtf8(tokens[t]);
            if (!chars) {
                problems.push_back({line.number, "not valid UTF-8"});
                continue;
            }
            for (const std::string& c : *chars) {
                if (!IsHanCharacter(c)) {
                    problems.push_back({line.number, Quote(c) + " on the @polyphonic line is not a Han character"});
                } else {
                    list._polyphonic.insert(c);
                }
            }
        }
    }

    for (const Line& line : lines) {
        // The meaning runs from the first ':' to the end of the line and may hold blanks.
        const size_t colon = line.text.find(kMeaningMark);
        // Without a colon, substr up to npos keeps the whole line. Cutting here keeps words of the
        // meaning from being taken for readings or variants.
        const auto tokens = SplitBlanks(line.text.substr(0, colon));
        if (tokens.empty() || tokens.front() == kPolyphonicDirective || tokens.front() == kNearDirective) continue;
        const auto problem = [&](std::string reason) { problems.push_back({line.number, std::move(reason)}); };
        if (tokens.front().front() == '@') {
            problem(Quote(tokens.front()) + " is not a directive of the list: @polyphonic or @near");
            continue;
        }
        std::string reason;
        const auto chars = FourHan(tokens[0], reason);
        if (!chars) {
            problem(reason);
            continue;
        }
        Idiom idiom{std::string(tokens[0]), *chars, Grade::Common, {}, {}, {}};
        const std::string name = Quote(idiom.text);
        const auto grade = tokens.size() > 1 ? ParseGrade(tokens[1]) : std::nullopt;
        if (!grade) {
            problem(name + " needs a grade after it: common, known or rare"
                    + (tokens.size() > 1 ? ", not " + Quote(tokens[1]) : std::string()));
            continue;
        }
        idiom.grade = *grade;

        // Most faults from here on clear sound and carry on, so one run reports several faults of
        // a line before it is dropped.
        bool sound = true;
        size_t t = 2;
        // Tokens 0 and 1 are the idiom and its grade; readings follow until "=", which opens the
        // variants.
        for (; t < tokens.size() && tokens[t] != "="; ++t) {
            // A reading: one polyphonic character of the idiom followed by its pinyin.
            const auto parts = SplitUtf8(tokens[t]);
            // For invalid UTF-8 the character stays empty, and the Han test below then rejects the
            // token.
            const std::string character = parts && !parts->empty() ? parts->front() : std::string();
            const std::string pinyin = std::string(tokens[t].substr(character.size()));
            bool pinyinSound = !pinyin.empty();
            // A Han character after the first means two characters were run together in one token.
            for (size_t k = 1; parts && k < parts->size(); ++k) {
                pinyinSound = pinyinSound && !IsHanCharacter((*parts)[k]);
            }
            if (!IsHanCharacter(character) || !pinyinSound) {
                problem(name + ": " + Quote(tokens[t]) + " is not a character followed by its pinyin");
                sound = false;
                continue;
            }
            if (!Pinyin::IsSyllable(pinyin)) {
                problem(name + ": the reading " + Quote(tokens[t]) + " is not one syllable of pinyin with its tone mark");
                sound = false;
                continue;
            }
            if (!list.IsPolyphonic(character)) {
                problem(name + ": " + character + " is given a reading but is not on the @polyphonic line");
                sound = false;
            }
            bool inIdiom = false;
            // A reading goes to each place the character stands: in ABAC, one reading for A fills
            // positions 0 and 2. A repeated character therefore cannot be given two different
            // readings.
            for (int k = 0; k < 4; ++k) {
                if (idiom.chars[static_cast<size_t>(k)] != character) continue;
                inIdiom = true;
                if (!idiom.readings[static_cast<size_t>(k)].empty()) {
                    problem(name + ": " + character + " is given two readings");
                    sound = false;
                }
                idiom.readings[static_cast<size_t>(k)] = pinyin;
            }
            if (!inIdiom) {
                problem(name + ": the reading " + Quote(tokens[t]) + " is for a character the idiom does not hold");
                sound = false;
            }
        }
        // Skipped once the line has a fault, because a rejected reading would be reported again
        // here as missing.
        for (int k = 0; k < 4 && sound; ++k) {
            const std::string& c = idiom.chars[static_cast<size_t>(k)];
            if (list.IsPolyphonic(c) && idiom.readings[static_cast<size_t>(k)].empty()) {
                problem(name + " gives no reading for " + c + ", which reads more than one way");
                sound = false;
                break;
            }
        }
        // The first ++t steps over "=". If there was none, t is already at the end and the loop
        // does not run.
        for (++t; t < tokens.size(); ++t) {
            if (!FourHan(tokens[t], reason)) {
                problem(name + ": the variant " + reason);
                sound = false;
            } else {
                idiom.variants.emplace_back(tokens[t]);
            }
        }
        if (colon != std::string_view::npos) {
            std::string_view meaning = line.text.substr(colon + 1);
            while (!meaning.empty() && (meaning.front() == ' ' || meaning.front() == '\t')) meaning.remove_prefix(1);
            while (!meaning.empty() && (meaning.back() == ' ' || meaning.back() == '\t')) meaning.remove_suffix(1);
            if (const auto fault = IdiomMeaning::Fault(idiom.text, meaning)) {
                problem(*fault);
                sound = false;
            } else {
                idiom.meaning = std::string(meaning);
            }
        }
        // Nothing has been entered in the tables yet, so a dropped line leaves no trace and a
        // later, correct line may still use its forms.
        if (!sound) continue;

        std::vector<std::string> forms = {idiom.text};
        forms.insert(forms.end(), idiom.variants.begin(), idiom.variants.end());
        bool fresh = true;
        // Looks both in the earlier lines and among the earlier forms of this line, so a variant
        // equal to its own main form is a repeat too.
        for (size_t f = 0; f < forms.size(); ++f) {
            const bool seen = list._idiomByForm.count(forms[f]) > 0
                              || std::find(forms.begin(), forms.begin() + static_cast<long>(f), forms[f])
                                     != forms.begin() + static_cast<long>(f);
            if (seen) {
                problem(Quote(forms[f]) + " repeats an earlier line");
                fresh = false;
            }
        }
        if (!fresh) continue;
        // The index the idiom will have once it is appended below; the append comes last because
        // it moves the idiom's strings away.
        const size_t index = list._idioms.size();
        list._indexByText.emplace(idiom.text, index);
        for (const std::string& form : forms) {
            list._idiomByForm.emplace(form, index);
            // Each form has passed FourHan, so the split cannot fail here. ABCD enters A, AB, ABC
            // and ABCD as prefixes, which is what lets a board search give up a line early.
            const auto formChars = SplitUtf8(form);
            std::string prefix;
            for (const std::string& c : *formChars) {
                prefix += c;
                list._formPrefixes.insert(prefix);
            }
        }
        list._idioms.push_back(std::move(idiom));
    }

    // Near-synonym groups last, so that a group may name idioms of any line.
    list._near.resize(list._idioms.size());
    for (const Line& line : lines) {
        const auto tokens = SplitBlanks(line.text);
        if (tokens.empty() || tokens.front() != kNearDirective) continue;
        const auto problem = [&](std::string reason) { problems.push_back({line.number, std::move(reason)}); };
        std::vector<size_t> group;
        bool sound = true;
        for (size_t t = 1; t < tokens.size(); ++t) {
            std::string reason;
            const auto index = list.IdiomOf(tokens[t]);
            // Tested before the lookup result, so a malformed name gets its exact reason and not
            // merely "no idiom of the list".
            if (!FourHan(tokens[t], reason)) {
                problem("the @near name " + reason);
                sound = false;
            } else if (!index) {
                problem(Quote(tokens[t]) + " on the @near line is no idiom of the list");
                sound = false;
            } else if (list._idioms[*index].text != tokens[t]) {
                // IdiomOf finds variants as well, so the main text has to be compared separately.
                problem(Quote(tokens[t]) + " on the @near line is a variant of " + Quote(list._idioms[*index].text)
                        + ": name the main form");
                sound = false;
            } else if (std::find(group.begin(), group.end(), *index) != group.end()) {
                problem(Quote(tokens[t]) + " is named twice on the @near line");
                sound = false;
            } else {
                group.push_back(*index);
            }
        }
        // Counted only when the names were sound, since a rejected name would make the group look
        // too short.
        if (sound && group.size() < 2) {
            problem("an @near line names two idioms or more that mean nearly the same");
            sound = false;
        }
        if (!sound) continue;
        // Enters each pair in both directions: three idioms give six entries. Nearness does not
        // pass on between lines: A with B on one and B with C on another leave A and C apart.
        for (size_t a : group) {
            for (size_t b : group) {
                if (a != b) list._near[a].push_back(b);
            }
        }
    }
    // Two lines may name the same pair, so duplicates go; AreNear's binary search needs the sorted
    // order.
    for (std::vector<size_t>& near : list._near) {
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
    }
    return list;
}

IdiomList IdiomList::Load(const std::filesystem::path& path, std::vector<IdiomListProblem>& problems) {
    // Read as raw bytes; ContentLines strips the '\r' of Windows line ends itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back({0, "cannot read " + path.string()});
        return {};
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), problems);
}

// Finds main texts only; a variant gives nothing here, whereas IdiomOf accepts both.
std::optional<size_t> IdiomList::IndexOf(std::string_view text) const {
    const auto it = _indexByText.find(text);
    if (it == _indexByText.end()) {
        return std::nullopt;
    }
    return it->second;
}

const std::vector<size_t>& IdiomList::NearOf(size_t index) const {
    // Static, so that the reference returned for an index out of range stays valid.
    static const std::vector<size_t> none;
    return index < _near.size() ? _near[index] : none;
}

// An idiom is not near itself, since Parse leaves out pairs of equal index.
bool IdiomList::AreNear(size_t a, size_t b) const {
    const std::vector<size_t>& near = NearOf(a);
    return std::binary_search(near.begin(), near.end(), b);
}

std::optional<size_t> IdiomList::IdiomOf(std::string_view form) const {
    const auto it = _idiomByForm.find(form);
    if (it == _idiomByForm.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace Quillfen::Content
