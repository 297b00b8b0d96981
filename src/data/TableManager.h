// Reads the registered tables and keeps their rows, keyed by Id, for the rest of the run.
// TableHelper registers and loads the eight tables at boot; everyone else only looks rows up.
// A table that is missing or invalid is logged with its name and the reason and stays unloaded:
// it is loaded whole or not at all, and the game goes on.
#pragma once

#include "data/TableConfigObject.h"
#include "data/TableDict.h"
#include "data/TableReader.h"
#include "engine/ResourceResult.h"
#include "engine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Quillfen {

class TableManager {
public:
    TableManager() = delete;
    static constexpr std::string_view TAG = "TableManager";

    // Row class -> where its table is. Filled through TableHelper::AddTableConfig.
    static std::unordered_map<std::type_index, TableConfigObject>& TableConfigs();

    // Reads table T, completing on a later frame; run it inside a routine (co_await) or start it.
    template <class T>
    static Engine::Routine LoadTable() {
        return LoadTableAs(typeid(T), T::FullName, &Parse<T>);
    }
    // The same, at once.
    template <class T>
    static void LoadTableSync() {
        LoadTableSyncAs(typeid(T), T::FullName, &Parse<T>);
    }
    // Replaces the rows of T wholesale. Repeated Ids are a bug of the caller: std::invalid_argument,
    // and the rows that were there stay.
    template <class T>
    static void CacheTable(std::vector<T> list) {
        std::string error;
        std::unique_ptr<TableDict<T>> dict = TableDict<T>::Build(std::move(list), error);
        if (!dict) ThrowBadRows(T::FullName, error);
        Store(typeid(T), std::move(dict));
    }

    // The row with that Id, or null when table T is not loaded or has no such row.
    template <class T>
    static const T* GetTableItem(std::int32_t id) {
        const TableDictBase* dict = Find(typeid(T));
        return dict ? static_cast<const TableDict<T>*>(dict)->Find(id) : nullptr;
    }
    // Every row of T in file order. T must be loaded: otherwise InvalidOperationError.
    template <class T>
    static const TableDict<T>& GetTableDict() {
        const TableDictBase* dict = Find(typeid(T));
        if (!dict) ThrowNotLoaded(T::FullName);
        return *static_cast<const TableDict<T>*>(dict);
    }
    template <class T>
    static bool IsTableLoaded() {
        return Find(typeid(T)) != nullptr;
    }
    // The registry entry of T. T must be registered: otherwise InvalidOperationError.
    template <class T>
    static const TableConfigObject& GetTableConfig() {
        return ConfigOf(typeid(T), T::FullName);
    }

    static void ResetForTest();   // no tables registered or loaded

private:
    // Typed rows from the text of a file, or null with the reason.
    using Parser = std::unique_ptr<TableDictBase> (*)(std::string_view text, std::string& error);

    template <class T>
    [[nodiscard]] static std::unique_ptr<TableDictBase> Parse(std::string_view text, std::string& error) {
        TableReadResult<T> read = TableReader::Read<T>(text);
        if (!read.ok) {
            error = std::move(read.error);
            return nullptr;
        }
        return TableDict<T>::Build(std::move(read.rows), error, std::move(read.block));
    }

    static Engine::Routine LoadTableAs(std::type_index type, std::string_view fullName, Parser parse);
    static void LoadTableSyncAs(std::type_index type, std::string_view fullName, Parser parse);
    // Checks before a load; the config when the load should go on.
    static const TableConfigObject* BeginLoad(std::type_index type, std::string_view fullName);
    static void FinishLoad(std::type_index type, std::string_view fullName, const TableConfigObject& config,
                           const Engine::ResourceResult& text, Parser parse);
    static const TableDictBase* Find(std::type_index type);
    static void Store(std::type_index type, std::unique_ptr<TableDictBase> dict);
    static const TableConfigObject& ConfigOf(std::type_index type, std::string_view fullName);
    [[noreturn]] static void ThrowNotLoaded(std::string_view fullName);
    [[noreturn]] static void ThrowBadRows(std::string_view fullName, const std::string& error);
};

} // namespace Quillfen
