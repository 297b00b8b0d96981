// What a resource read gives back: the bytes, or a status and a reason a caller can log as is.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Quillfen::Engine {

enum class ResourceStatus {
    Loaded,       // data holds the whole file
    NotFound,     // no root holds a file at that path
    Refused,      // the path could reach outside the roots (absolute, "..", empty segment)
    Unreadable,   // found, but the read failed
    NotText,      // asked for text, but the bytes are not UTF-8
};

struct [[nodiscard]] ResourceResult {
    ResourceStatus status = ResourceStatus::NotFound;
    std::string path;               // the resource path as asked for
    std::filesystem::path file;     // the file it resolved to; empty unless found
    std::string data;               // the bytes (text without a byte-order mark); empty unless loaded
    std::string error;              // why it failed, naming the path; empty when loaded
    // ResourceKind::MappedText: the text in the file's mapping, which `mapping` keeps; data stays empty.
    std::shared_ptr<const void> mapping;
    std::string_view mapped;

    explicit operator bool() const { return status == ResourceStatus::Loaded; }
    std::string_view Bytes() const { return mapping ? mapped : std::string_view(data); }   // either way
};

} // namespace Quillfen::Engine
