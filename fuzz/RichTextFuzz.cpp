// The rich-text markup of labels.
#include "FuzzSupport.h"

#include "engine/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view carries its own length, because the input has no closing zero and may contain zeros
    // anywhere.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Quillfen::Engine::RichText::Parse(text);
    (void)Quillfen::Engine::RichText::PlainText(text);
    (void)Quillfen::Engine::RichText::ParseColor(text);
    return 0;
}
