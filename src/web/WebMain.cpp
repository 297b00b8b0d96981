// The browser build's program, in place of main.cpp: the same options and the same start, with the
// frames handed out by the browser (emscripten_set_main_loop), the data folder a folder of
// IndexedDB that page.js reads in before main and that every save is copied back to, the host
// either the page's own (window.quillfenHost) or the local host inside the page, and, on a page
// opened for automation, the driver's command lines run one at a time from JavaScript.
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/SceneObject.h"
#include "frontend/FrontEndHooks.h"
#include "host/IHostTransport.h"
#include "host/KoSdkMgr.h"
#include "runner/BoardCommands.h"
#include "runner/CommandLine.h"
#include "runner/DataFolderInUse.h"
#include "runner/GameScriptTarget.h"
#include "runner/GameStart.h"
#include "runner/ScriptDriver.h"
#include "storage/StorageWriter.h"

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

// The page's side (page.js): each returns at once.
EM_JS(int, quillfen_page_owns_profile, (), { return Module.quillfenPage.ownsProfile() ? 1 : 0; });
EM_JS(int, quillfen_page_has_host, (), { return Module.quillfenPage.hasHost() ? 1 : 0; });
EM_JS(void, quillfen_page_host_request, (int type, const char* text), {
    Module.quillfenPage.hostRequest(type, UTF8ToString(text));
});
EM_JS(void, quillfen_page_persist, (int id), { Module.quillfenPage.persist(id); });
EM_JS(void, quillfen_page_notice, (const char* title, const char* text), {
    Module.quillfenPage.notice(UTF8ToString(title), UTF8ToString(text));
});
EM_JS(void, quillfen_page_ended, (int status), { Module.quillfenPage.ended(status); });
EM_JS(void, quillfen_page_first_frame, (), { Module.quillfenPage.firstFrame(); });

namespace {

using namespace Quillfen;

// The data folder: page.js mounts IndexedDB there before main.
constexpr const char* kDataFolder = "/quillfen-data";
// The font the build subset to the game's characters, among the preloaded files.
constexpr const char* kFont = "/quillfen/font.ttf:0";

// A host object of the page: requests go to it as the phone's bridge sends them (type code and
// eval text); its replies come back through quillfen_reply on a later frame.
class PageHost final : public IHostTransport {
public:
    void Send(int type, const std::string& eval) override { quillfen_page_host_request(type, eval.c_str()); }
};

// What a persist step waits for, by the number page.js answers with.
std::map<int, std::function<void(std::exception_ptr)>>& Persisting() {
    static std::map<int, std::function<void(std::exception_ptr)>> steps;
    return steps;
}

struct Page {
    std::function<bool()> frame;   // one frame of play (a stepping window), or of the automation view
    std::unique_ptr<Runner::GameScriptTarget> target;
    std::unique_ptr<Runner::ScriptDriver> driver;
    std::string answer;   // the last command's, kept for the caller to read
};

Page& ThePage() {
    static Page page;
    return page;
}

void End(int status) {
    emscripten_cancel_main_loop();
    // The records are saved (each copy to IndexedDB still goes on after this returns).
    Engine::Engine::Instance().Shutdown();
    quillfen_page_ended(status);
}

void OneFrame() {
    Page& page = ThePage();
    try {
        const bool goesOn = page.frame();
        // A window's first frame draws the whole canvas.
        static bool first = true;
        if (first) quillfen_page_first_frame();
        first = false;
        if (!goesOn) End(0);
    } catch (const std::exception& error) {
        Engine::EngineLog::Error(std::string("quillfen stopped: ") + error.what());
        End(1);
    }
}

int Start(const Runner::Options& options, bool automation) {
    if (!quillfen_page_owns_profile()) {
        // Another tab plays on these records: this one reads and writes nothing, as a second
        // start on a locked data folder does on the desktop.
        const Runner::DataFolderInUse inUse(kDataFolder, std::nullopt);
        std::fprintf(stderr, "quillfen: %s\n", inUse.what());
        quillfen_page_notice(Runner::DataFolderInUse::Title, inUse.Notice().c_str());
        return Runner::DataFolderInUse::ExitStatus;
    }
    StorageWriter::SetPersist([](std::function<void(std::exception_ptr)> finished) {
        static int next = 0;
        const int id = ++next;
        Persisting()[id] = std::move(finished);
        quillfen_page_persist(id);
    });
    const std::shared_ptr<Engine::FakeClock> fakeClock = Runner::GameStart::Prepare(options);
    if (quillfen_page_has_host()) KoSdkMgr::AttachHost(std::make_shared<PageHost>());

    Frontend::WindowSettings window;
    window.pacedByCaller = true;
    window.showOnly = automation;
    const Engine::FrontEnd frontEnd = Frontend::MakeFrontEnd(window);
    Page& page = ThePage();
    page.frame = frontEnd.openWindow();
    if (automation) {
        page.target = std::make_unique<Runner::GameScriptTarget>(options.dt, fakeClock, frontEnd);
        page.driver = std::make_unique<Runner::ScriptDriver>(*page.target);
        Runner::BoardCommands::AddTo(*page.driver, *page.target);
        page.target->StepFrames(options.frames.value_or(0));
    }
    emscripten_set_main_loop(&OneFrame, 0, 0);
    return 0;
}

} // namespace

extern "C" {

// page.js: a persist step is through; kind 0 it lasts, 1 the browser's storage is full, 2 the
// browser keeps nothing (no IndexedDB, or it refused).
EMSCRIPTEN_KEEPALIVE void quillfen_persisted(int id, int kind) {
    auto step = Persisting().find(id);
    if (step == Persisting().end()) return;
    std::function<void(std::exception_ptr)> finished = std::move(step->second);
    Persisting().erase(step);
    std::exception_ptr error;
    if (kind != 0) {
        const std::errc code = kind == 1 ? std::errc::no_space_on_device : std::errc::not_supported;
        error = std::make_exception_ptr(std::filesystem::filesystem_error(
            "the browser did not keep the records in IndexedDB", kDataFolder, std::make_error_code(code)));
    }
    finished(error);
}

// The page host's answer to the request whose eval named target ("KoSdkMgr.OnUserInfo", or the
// handler alone); delivered at the start of the next frame. 0 when no such handler waits.
EMSCRIPTEN_KEEPALIVE int quillfen_reply(const char* target, const char* text) {
    std::string handler = target;
    std::string object(KoSdkMgr::KoListenerName);
    if (const auto dot = handler.find('.'); dot != std::string::npos) {
        object = handler.substr(0, dot);
        handler.erase(0, dot + 1);
    }
    Engine::SceneObject* listener = Engine::SceneObject::FindAnywhere(object);
    if (!listener || !listener->FindMessageHandler(handler)) {
        Engine::EngineLog::Warning("page host: no reply handler " + object + "." + handler + "; the reply is dropped");
        return 0;
    }
    Engine::Engine::Instance().SendMessage(object, handler, text);
    return 1;
}

// One automation line, as `--script` reads it: its answer (the dump lines), or "error: script line
// 1: ..." for a line the driver refused. Only on a page opened for automation.
EMSCRIPTEN_KEEPALIVE const char* quillfen_command(const char* line) {
    Page& page = ThePage();
    if (!page.driver) return "error: this page was not opened for automation";
    std::istringstream in(line);
    std::ostringstream out;
    const Runner::ScriptResult result = page.driver->Run(in, out);
    page.answer = out.str();
    if (result.exitCode != 0) page.answer = "error: " + result.error;
    if (Engine::Engine::Instance().QuitRequested()) End(0);
    return page.answer.c_str();
}

} // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // page.js passes the options of an automation page after "--automation"; any other page plays.
    const bool automation = !args.empty() && args.front() == "--automation";
    if (automation) {
        args.erase(args.begin());
        args.insert(args.begin(), "--headless");   // the defaults of a scripted run: no host, ...
    }
    args.insert(args.end(), {"--data-dir", kDataFolder});
    const Runner::ParseResult parsed = Runner::CommandLine::Parse(args);
    if (!parsed.options) {
        std::fprintf(stderr, "quillfen: %s\n", parsed.error.c_str());
        quillfen_page_notice("成语填字", parsed.error.c_str());
        return 2;
    }
    Runner::Options options = *parsed.options;
    if (quillfen_page_has_host()) options.host = "none";   // the page's host stands in its place
    setenv("QUILLFEN_FONT", kFont, 1);
    try {
        return Start(options, automation);
    } catch (const std::exception& error) {
        Engine::EngineLog::Error(std::string("quillfen stopped: ") + error.what());
        quillfen_page_notice("成语填字", error.what());
        return 1;
    }
}
