// Registers the game's eight tables and loads them at boot, one after another.
#pragma once

#include "data/TableConfigObject.h"
#include "data/TableManager.h"
#include "engine/Routine.h"
#include "foundation/ArgumentError.h"

#include <string>
#include <typeindex>

namespace Quillfen {

class TableHelper {
public:
    TableHelper() = delete;

    // Registers row class T. Each class is registered once: a second time is ArgumentError.
    template <class T>
    static void AddTableConfig(std::string tableName, std::string url, std::string bundleName) {
        auto& configs = TableManager::TableConfigs();
        if (configs.contains(typeid(T)))
            throw ArgumentError(std::string(T::FullName) + " is registered already; register each row class once",
                                "T");
        configs.emplace(typeid(T), TableConfigObject{std::move(tableName), std::move(url), std::move(bundleName)});
    }

    // The eight tables of ShippedTables.h: main and alternative questions, upgrades, beauties,
    // globals, help, the meanings of the boards' idioms and the daily boards.
    static void InitTableConfigs();
    // Loads the eight tables in that order, each after the one before has finished.
    static Engine::Routine LoadAllTables();
    // The same eight, read at once in the same order (tools, tests and benchmarks).
    static void LoadAllTablesSync();
};

} // namespace Quillfen
