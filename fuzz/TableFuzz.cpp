// Every table file format, read by the game's table reader.
#include "FuzzSupport.h"

#include "data/BeautyTableDataItem.h"
#include "data/GlobalTableDataItem.h"
#include "data/HelpTableDataItem.h"
#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableReader.h"
#include "data/UpgradeTableDataItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quillfen;
    // The bound 6 stands for the five numbered cases and the default, which takes kind 5. A
    // further format needs its own case and a higher bound, or the input cannot choose it.
    const std::size_t kind = Fuzz::Pick(data, size, 6);
    // An owned copy that all the readers share; the parsed rows are thrown away.
    const std::string text(reinterpret_cast<const char*>(data), size);
    switch (kind) {
    case 0: (void)TableReader::Read<QuestionMainTableDataItem>(text); break;
    case 1: (void)TableReader::Read<QuestionAltTableDataItem>(text); break;
    case 2: (void)TableReader::Read<UpgradeTableDataItem>(text); break;
    case 3: (void)TableReader::Read<BeautyTableDataItem>(text); break;
    case 4: (void)TableReader::Read<GlobalTableDataItem>(text); break;
    default: (void)TableReader::Read<HelpTableDataItem>(text); break;
    }
    return 0;
}
