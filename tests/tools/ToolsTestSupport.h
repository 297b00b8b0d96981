// Shared by the tools' tests: the shipped idiom and reading lists, loaded once, and scratch folders.
#pragma once

#include "IdiomList.h"
#include "ReadingList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Quillfen::Content::Testing {

inline const IdiomList& ShippedIdioms() {
    static const IdiomList list = [] {
        std::vector<IdiomListProblem> problems;
        return IdiomList::Load(QUILLFEN_IDIOMS_FILE, problems);
    }();
    return list;
}

inline const ReadingList& ShippedReadings() {
    static const ReadingList list = [] {
        std::vector<IdiomListProblem> problems;
        return ReadingList::Load(QUILLFEN_READINGS_FILE, problems);
    }();
    return list;
}

inline std::filesystem::path FixturePath(const std::string& relative) {
    return std::filesystem::path(QUILLFEN_TOOLS_FIXTURES) / relative;
}

// A fresh folder named after the running test, removed when the object goes.
class ScratchDir {
public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("quillfen-tools-") + info->test_suite_name() + "-" + info->name() + "-"
                           + std::to_string(::getpid());
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        _path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchDir() { std::filesystem::remove_all(_path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Copies every file of `from` into this folder, replacing files of the same name.
    void CopyFrom(const std::filesystem::path& from) const {
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            std::filesystem::copy_file(entry.path(), _path / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(_path / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

}  // namespace Quillfen::Content::Testing
