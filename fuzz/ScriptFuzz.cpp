// The automation script reader and its command checks, against a target that does nothing.
#include "FuzzSupport.h"

#include "runner/ScriptDriver.h"

#include <sstream>

namespace {

// Every action is an empty override, so a script's waits cost no time and its taps and replies
// reach no game; what runs is the driver's own reading and checking.
class NullTarget final : public Quillfen::Runner::ScriptTarget {
public:
    void StepFrames(long) override {}
    void WaitGameSeconds(double) override {}
    void AdvanceClock(double) override {}
    void Press(const std::string&, int) override {}
    void Tap(const std::string&) override {}
    void Reply(const std::string&, const std::string&) override {}
    void DumpScreens(std::ostream&) override {}
    void DumpStore(std::ostream&) override {}
    void Screenshot(const std::string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Declared before the driver that is built on it, so it is destroyed after it.
    NullTarget target;
    Quillfen::Runner::ScriptDriver driver(target);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    (void)driver.Run(in, out);
    return 0;
}
