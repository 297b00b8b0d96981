/*
 * Moves bags and their inner maps between the shared pools and the bag's slots. A slot is null
 * until the first PutExtra of its type fills it through TakeMap; Reset hands the map back, so a
 * bag returns to its pool holding none.
 */
#include "ui/UIExtraParam.h"

#include "foundation/ArgumentError.h"
#include "foundation/DictionaryPool.h"
#include "foundation/GenericPool.h"

namespace Quillfen {

UIExtraParam* UIExtraParam::GetInstance() { return GenericPool<UIExtraParam>::Get(); }

void UIExtraParam::Release(UIExtraParam* bag) {
    if (!bag) return;
    bag->Reset();
    GenericPool<UIExtraParam>::Release(bag);
}

void UIExtraParam::PutExtra(const std::string& key, const char* val) {
    if (val) PutExtra<std::string>(key, std::string(val));
}

template <class T>
UIExtraParam::Map<T>* UIExtraParam::TakeMap() {
    return DictionaryPool<std::string, T>::Get();
}

// PutExtra in the header calls TakeMap from other source files, which cannot see its body, so each
// supported type is instantiated here; a new value type without its line fails to link.
template UIExtraParam::Map<int>* UIExtraParam::TakeMap<int>();
template UIExtraParam::Map<float>* UIExtraParam::TakeMap<float>();
template UIExtraParam::Map<bool>* UIExtraParam::TakeMap<bool>();
template UIExtraParam::Map<std::string>* UIExtraParam::TakeMap<std::string>();
template UIExtraParam::Map<UIExtraParam::Action>* UIExtraParam::TakeMap<UIExtraParam::Action>();

void UIExtraParam::DuplicateKey(const std::string& key) {
    throw ArgumentError("An item with the same key has already been added to the bag; put each key once per type",
                        "key " + key);
}

void UIExtraParam::Reset() {
    std::apply(
        [](auto*&... maps) {
            auto give = [](auto*& map) {
                if (!map) return;
                using MapType = std::remove_pointer_t<std::remove_reference_t<decltype(map)>>;
                DictionaryPool<std::string, typename MapType::mapped_type>::Release(map);
                // A null slot keeps a second Reset from releasing the map twice and makes the next
                // PutExtra take another.
                map = nullptr;
            };
            (give(maps), ...);
        },
        _extraDict);
}

bool UIExtraParam::IsEmpty() const {
    return std::apply([](auto*... maps) { return ((!maps || maps->empty()) && ...); }, _extraDict);
}

} // namespace Quillfen
