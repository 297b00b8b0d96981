// The driver's command for the collection of idioms won: dump collection.
//
//   collection won=<idioms won> open=<yes|no> search-bytes=<n> shown=<n>
//   idiom <idiom> group=<syllable|-> won=<boards> meaning=<meaning|-> reading=<syllables, apart by spaces>
// One idiom line per idiom the open collection screen lists, in its order after its search; with
// the screen closed, every idiom won, in the same order.
#pragma once

#include "runner/ScriptDriver.h"

#include <ostream>

namespace Quillfen::Runner {

class CollectionCommands {
public:
    CollectionCommands() = delete;

    static void AddTo(ScriptDriver& driver);
    static void DumpCollection(std::ostream& out);
};

} // namespace Quillfen::Runner
