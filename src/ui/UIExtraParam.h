// A bag of named parameters handed to a screen when it opens. Each value type has its own key
// space (an int "num" and a string "num" are two entries). Bags come from a shared pool and
// their inner maps from the shared map pools; Reset gives the maps back. The supported types
// are int, float, bool, std::string and Action; any other type is a compile error.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>

namespace Quillfen {

class UIExtraParam {
public:
    using Action = std::function<void()>;

    template <class T>
    static constexpr bool IsValueType = std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                                        std::is_same_v<T, std::string> || std::is_same_v<T, Action>;

    static UIExtraParam* GetInstance();          // a bag from the shared pool
    static void Release(UIExtraParam* bag);      // empties the bag and gives it back; null is ignored

    // Stores val under key in T's key space. An empty Action is not stored. A key put twice for
    // one type raises ArgumentError: a bag carries one value per key and type.
    template <class T>
    void PutExtra(const std::string& key, T val);
    void PutExtra(const std::string& key, const char* val);   // as a string; null is not stored

    template <class T>
    T GetExtra(const std::string& key) const;    // the value, or T{} (0, false, "", empty Action)
    template <class T>
    const T* FindExtra(const std::string& key) const;   // the value, or null
    template <class T>
    bool HasExtra(const std::string& key) const { return FindExtra<T>(key) != nullptr; }

    void Reset();                                // empties the bag, returning each inner map to its pool
    bool IsEmpty() const;

private:
    template <class T>
    using Map = std::unordered_map<std::string, T>;

    template <class T>
    Map<T>*& Slot() { return std::get<Map<T>*>(_extraDict); }
    template <class T>
    Map<T>* Slot() const { return std::get<Map<T>*>(_extraDict); }
    template <class T>
    static Map<T>* TakeMap();
    [[noreturn]] static void DuplicateKey(const std::string& key);

    std::tuple<Map<int>*, Map<float>*, Map<bool>*, Map<std::string>*, Map<Action>*> _extraDict{};
};

template <class T>
void UIExtraParam::PutExtra(const std::string& key, T val) {
    static_assert(IsValueType<T>, "UIExtraParam holds int, float, bool, std::string or Action; convert the value first");
    if constexpr (std::is_same_v<T, Action>)
        if (!val) return;
    Map<T>*& map = Slot<T>();
    if (!map) map = TakeMap<T>();
    if (!map->try_emplace(key, std::move(val)).second) DuplicateKey(key);
}

template <class T>
const T* UIExtraParam::FindExtra(const std::string& key) const {
    static_assert(IsValueType<T>, "UIExtraParam holds int, float, bool, std::string or Action");
    const Map<T>* map = Slot<T>();
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
}

template <class T>
T UIExtraParam::GetExtra(const std::string& key) const {
    const T* found = FindExtra<T>(key);
    return found ? *found : T{};
}

} // namespace Quillfen
