/*
 * Turns a relative path into a file under an ordered list of root folders and reads it as raw
 * bytes, checked text or a memory mapping. A request passes through CheckPath, then a search root
 * by root, then the link check in InsideRoot, and only then does LoadFrom open the file. Failures
 * travel back as a ResourceResult with a status and a message. The short forms (Resolve, Load,
 * LoadAsync) use the shared root list, which has no lock; the forms that take folders depend on
 * nothing shared, which is what lets a worker thread run them.
 */
#include "engine/Resources.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/MappedFile.h"
#include "engine/ResetRegistry.h"
#include "engine/WorkerThreads.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace Quillfen::Engine {

namespace {

// The list is built on first use, so code that runs during static initialisation can call this
// too.
std::vector<fs::path>& RootList() {
    static std::vector<fs::path> roots;
    return roots;
}

// Slack after the last byte, so that a parser which reads ahead in blocks can use the buffer as is.
constexpr std::size_t kReadSlack = 64;

std::string Quoted(std::string_view path) {
    std::string s;
    s.reserve(path.size() + 2);
    s.append("\"").append(path).append("\"");
    return s;
}

ResourceResult Failure(ResourceStatus status, std::string_view path, std::string error) {
    ResourceResult r;
    r.status = status;
    r.path = std::string(path);
    r.error = std::move(error);
    return r;
}

// The file must lie inside its root once links are followed, so a link cannot lead out either.
bool InsideRoot(const fs::path& file, const fs::path& root) {
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) return false;
    auto f = real.begin();
    // Compared component by component, not as text: "/data/res" is a text prefix of
    // "/data/resources/a", but here "res" differs from "resources" and the file counts as outside.
    for (auto r = realRoot.begin(); r != realRoot.end(); ++r, ++f) {
        if (f == real.end() || *f != *r) return false;
    }
    // The root itself is not a file inside the root, so something must be left after the shared
    // part.
    return f != real.end();
}

std::optional<fs::path> FindInRoot(const fs::path& root, std::string_view path) {
    std::error_code ec;
    const fs::path candidate = root / fs::path(std::string(path));
    if (fs::is_regular_file(candidate, ec)) return candidate;
    // A name without a dot may leave out the extension: look for a file of that stem beside it.
    const fs::path folder = candidate.parent_path();
    const std::string stem = candidate.filename().string();
    // "TableGlobal" goes on to the folder search, but "TableGlobal.json" stops here: a name with a
    // dot is taken as complete.
    if (stem.find('.') != std::string::npos || !fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<fs::path> matches;
    // The error_code overloads make an unreadable folder end the loop instead of throwing; matches
    // found up to then still count.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // stem() strips the last extension only, so "TableGlobal.en.json" has the stem
        // "TableGlobal.en" and does not match "TableGlobal".
        if (p.has_extension() && p.stem().string() == stem && it->is_regular_file(ec)) matches.push_back(p);
    }
    if (matches.empty()) return std::nullopt;
    // Directory order is unspecified; sorting makes the choice repeatable, for example "Click.ogg"
    // before "Click.wav".
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

} // namespace

void Resources::SetRoots(std::vector<fs::path> roots) {
    // A function-local static, so the reset hook is registered by the first call and not again by
    // later ones.
    static const ResetRegistry::Entry reset(&Resources::ResetForTest);
    std::vector<fs::path>& list = RootList();
    list.clear();
    for (fs::path& root : roots) {
        std::error_code ec;
        // A missing folder only earns a warning and stays in the list, keeping its place in the
        // search order.
        if (!fs::is_directory(root, ec)) EngineLog::Warning("resource folder not found: " + root.string());
        // Made absolute now, so that a later change of the working directory does not move the
        // root. If that fails, the path is kept as given.
        fs::path absolute = fs::absolute(root, ec);
        list.push_back(ec ? std::move(root) : absolute.lexically_normal());
    }
}

const std::vector<fs::path>& Resources::Roots() { return RootList(); }

void Resources::ResetForTest() { RootList().clear(); }

// The checks look at the text alone and do not touch the disk. The empty test comes first because
// front() below needs at least one character.
std::optional<std::string> Resources::CheckPath(std::string_view path) {
    const std::string quoted = Quoted(path);
    if (path.empty()) return "resource path is empty";
    if (path.find('\0') != std::string_view::npos) return "resource path " + quoted + " refused: it holds a NUL byte";
    if (path.find('\\') != std::string_view::npos) return "resource path " + quoted + " refused: it holds a backslash";
    if (path.front() == '/') return "resource path " + quoted + " refused: it is absolute";
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the first round takes "a" and
    // sets start to 2, and the second finds an empty segment at 2. For "a/b" start ends at 4, past
    // the size of 3.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, slash - start);
        if (segment.empty()) return "resource path " + quoted + " refused: it has an empty segment";
        if (segment == "." || segment == "..")
            return "resource path " + quoted + " refused: it has a \"" + std::string(segment) + "\" segment";
        start = slash + 1;
    }
    return std::nullopt;
}

// "UIs" and "UIs/" joined with "Home" both give "UIs/Home"; an empty folder gives the name alone,
// since a leading slash would make CheckPath refuse it.
std::string Resources::Join(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    if (!joined.empty() && joined.back() != '/') joined.push_back('/');
    joined.append(name);
    return joined;
}

ResourceResult Resources::ResolveIn(const std::vector<fs::path>& roots, std::string_view path) {
    if (auto refused = CheckPath(path)) return Failure(ResourceStatus::Refused, path, std::move(*refused));
    for (const fs::path& root : roots) {
        std::optional<fs::path> file = FindInRoot(root, path);
        if (!file) continue;
        // A file that leads outside ends the search with a refusal; later roots are not tried in
        // its place.
        if (!InsideRoot(*file, root))
            return Failure(ResourceStatus::Refused, path,
                           "resource " + Quoted(path) + " refused: " + file->string() + " leads outside " +
                               root.string());
        ResourceResult r;
        r.status = ResourceStatus::Loaded;
        r.path = std::string(path);
        r.file = std::move(*file);
        return r;
    }
    std::string where;
    for (const fs::path& root : roots) where.append(where.empty() ? "" : ", ").append(root.string());
    return Failure(ResourceStatus::NotFound, path,
                   "resource " + Quoted(path) + " not found" +
                       (roots.empty() ? std::string(": no resource folders are set") : " in " + where));
}

namespace {

bool DropByteOrderMark(std::string_view& text) {
    if (!text.starts_with("\xEF\xBB\xBF")) return false;
    text.remove_prefix(3);
    return true;
}

// Drops the content in both forms, owned bytes and mapping, so a caller cannot take it for text.
// The path and file stay, since the message is built from them.
ResourceResult NotText(ResourceResult r) {
    r.status = ResourceStatus::NotText;
    r.data.clear();
    r.mapping.reset();
    r.mapped = {};
    r.error = "resource " + Quoted(r.path) + " is not UTF-8 text: " + r.file.string();
    return r;
}

} // namespace

ResourceResult Resources::LoadFrom(const std::vector<fs::path>& roots, std::string_view path, ResourceKind kind) {
    ResourceResult r = ResolveIn(roots, path);
    if (!r) return r;
    if (kind == ResourceKind::MappedText) {
        std::string why;
        std::shared_ptr<const MappedFile> file = MappedFile::Open(r.file, why);
        if (!file) {
            r.status = ResourceStatus::Unreadable;
            r.error = "resource " + Quoted(path) + " could not be read from " + why;
            return r;
        }
        // The view is taken before the pointer is moved away. It points into the mapping, so the
        // result carries the shared pointer along to keep those bytes alive.
        r.mapped = file->Bytes();
        r.mapping = std::move(file);
        DropByteOrderMark(r.mapped);
        return r;
    }
    // Opened at the end, so tellg gives the size; -1 stands for a file that could not be opened or
    // measured.
    std::ifstream in(r.file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size >= 0) {
        // Reserving before resizing leaves the slack as capacity beyond the end: a 100-byte file
        // gets room for at least 164 but still reports a size of 100.
        r.data.reserve(static_cast<std::size_t>(size) + kReadSlack);
        r.data.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(r.data.data(), static_cast<std::streamsize>(size));
    }
    // A read that comes up short sets the stream's fail state, so a file that shrank after it was
    // measured is Unreadable, not half loaded. An empty file passes with empty data.
    if (size < 0 || !in) {
        r.status = ResourceStatus::Unreadable;
        r.data.clear();
        r.error = "resource " + Quoted(path) + " could not be read from " + r.file.string();
        return r;
    }
    if (kind == ResourceKind::Text) {
        std::string_view text = r.data;
        // The view serves only for the test; the mark is erased from the string itself, and the
        // view must not be used after that.
        if (DropByteOrderMark(text)) r.data.erase(0, 3);
        if (!simdjson::validate_utf8(r.data.data(), r.data.size())) return NotText(std::move(r));   // SIMD: tables run to megabytes
    }
    return r;
}

// A result that already failed passes through with its own status and message.
ResourceResult Resources::CheckedText(ResourceResult mapped) {
    if (mapped && !simdjson::validate_utf8(mapped.Bytes().data(), mapped.Bytes().size())) return NotText(std::move(mapped));
    return mapped;
}

// The lambda owns its copies of the folders and the path, because the caller's string_view may be
// gone by the time a worker runs it.
std::shared_ptr<ResourceRequest> Resources::LoadAsyncFrom(std::vector<fs::path> roots, std::string_view path,
                                                          ResourceKind kind) {
    std::future<ResourceResult> pending =
        WorkerThreads::Run([roots = std::move(roots), path = std::string(path), kind] { return LoadFrom(roots, path, kind); });
    return std::make_shared<ResourceRequest>(std::move(pending), Engine::Instance().FrameCount());
}

ResourceResult Resources::Resolve(std::string_view path) { return ResolveIn(RootList(), path); }

ResourceResult Resources::Load(std::string_view path, ResourceKind kind) { return LoadFrom(RootList(), path, kind); }

// The root list is copied here, on the calling thread, so a later SetRoots does not affect a load
// under way.
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, ResourceKind kind) {
    return LoadAsyncFrom(RootList(), path, kind);
}

} // namespace Quillfen::Engine
