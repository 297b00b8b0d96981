/*
 * Checks how a resource path becomes a file and its content, across a list of root folders that is
 * searched in order. A path is first judged by its form, then looked up, then read as raw bytes,
 * as checked text or as a mapped file whose text is checked later. Failures come back as a status
 * with a reason in the result and not as exceptions. The roots are shared by the whole program, so
 * a test that needs its own files writes them into its scratch folder and sets the roots again.
 */
#include "data/DataTest.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Quillfen;
using namespace Quillfen::Engine;
using Quillfen::Test::FixturePath;

namespace {

class ResourcesTest : public Test::DataTest {
protected:
    // The order decides: the overlay stands before the base, so its file wins when both have the
    // same path.
    ResourcesTest() { Resources::SetRoots({FixturePath("overlay"), FixturePath("base")}); }
};

TEST_F(ResourcesTest, TheOverlayIsSearchedFirstAndTheShippedFolderFillsTheRest) {
    const ResourceResult shared = Resources::Load("Texts/shared.txt", ResourceKind::Text);
    ASSERT_TRUE(shared) << shared.error;
    EXPECT_EQ(shared.data, "overlay shared\n");
    EXPECT_EQ(shared.file, FixturePath("overlay") / "Texts" / "shared.txt");

    // The overlay does not supply this one, so the search goes on to the next root.
    const ResourceResult hello = Resources::Load("Texts/hello.txt");
    ASSERT_TRUE(hello) << hello.error;
    EXPECT_EQ(hello.data, "shipped hello\n");
}

TEST_F(ResourcesTest, APathMayLeaveOutTheExtensionAndResolveGivesTheFileForTheFrontEnd) {
    const ResourceResult resolved = Resources::Resolve("Texts/hello");
    ASSERT_TRUE(resolved) << resolved.error;
    EXPECT_EQ(resolved.file, FixturePath("base") / "Texts" / "hello.txt");
    // Resolve only finds the file; the content is left unread.
    EXPECT_TRUE(resolved.data.empty());
    EXPECT_EQ(Resources::Load("Texts/shared").data, "overlay shared\n");

    Write("Sprites/button.png.orig", "old art");   // a name with a dot is taken as having its extension
    Resources::SetRoots({scratch});
    // "Texts/hello" above was completed to hello.txt, but "button.png" is not completed to
    // button.png.orig, because what follows its dot already counts as the extension.
    EXPECT_EQ(Resources::Load("Sprites/button.png").status, ResourceStatus::NotFound);
    EXPECT_TRUE(Resources::Load("Sprites/button.png.orig"));
}

TEST_F(ResourcesTest, AMissingPathIsANotFoundResultThatNamesThePath) {
    const ResourceResult missing = Resources::Load("Texts/nothing-here");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.status, ResourceStatus::NotFound);
    EXPECT_NE(missing.error.find("\"Texts/nothing-here\" not found"), std::string::npos) << missing.error;
    EXPECT_EQ(Resources::Load("Texts").status, ResourceStatus::NotFound);   // a folder is not a resource

    // With no roots at all the error has its own wording, so a setup that was never made can be
    // told from a missing file.
    Resources::SetRoots({});
    EXPECT_NE(Resources::Load("Texts/hello").error.find("no resource folders"), std::string::npos);
}

TEST_F(ResourcesTest, TextLoadsDropAByteOrderMarkAndRefuseBytesThatAreNotUtf8) {
    Resources::SetRoots({scratch});
    // EF BB BF is the UTF-8 byte order mark. It would upset a JSON parser, so a text load removes
    // it, while a bytes load gives the file unchanged.
    Write("bom.json", "\xEF\xBB\xBF[1]");
    // E9 opens a three-byte sequence in UTF-8, and here nothing follows it.
    Write("latin1.txt", "caf\xE9");
    // A two-byte spelling of the slash. UTF-8 allows only the shortest form, so a check that
    // looked just at the pattern of lead and continuation bytes would miss this one.
    Write("overlong.txt", "\xC0\xAF");
    EXPECT_EQ(Resources::Load("bom.json", ResourceKind::Text).data, "[1]");
    EXPECT_EQ(Resources::Load("bom.json", ResourceKind::Bytes).data, "\xEF\xBB\xBF[1]");
    EXPECT_EQ(Resources::Load("latin1.txt", ResourceKind::Text).status, ResourceStatus::NotText);
    EXPECT_EQ(Resources::Load("overlong.txt", ResourceKind::Text).status, ResourceStatus::NotText);
    EXPECT_TRUE(Resources::Load("latin1.txt", ResourceKind::Bytes));
}

TEST_F(ResourcesTest, MappedTextIsTheTextALoadGivesWithoutACopyOnceChecked) {
    Resources::SetRoots({scratch});
    Write("bom.json", "\xEF\xBB\xBF[1]");
    Write("plain.json", "[\"一\",2]");
    Write("empty.json", "");
    Write("latin1.txt", "caf\xE9");
    // Marked, plain, empty, badly encoded and absent files: a mapped load followed by CheckedText
    // must agree with a direct text load in each, in status and error as well as in content.
    for (const char* path : {"bom.json", "plain.json", "empty.json", "latin1.txt", "absent.json"}) {
        const ResourceResult text = Resources::Load(path, ResourceKind::Text);
        const ResourceResult mapped = Resources::Load(path, ResourceKind::MappedText);
        // Mapped content is not copied into data, so callers have to read it through Bytes().
        EXPECT_TRUE(mapped.data.empty()) << path;
        const ResourceResult checked = Resources::CheckedText(mapped);
        EXPECT_EQ(checked.status, text.status) << path;
        EXPECT_EQ(checked.error, text.error) << path;
        EXPECT_EQ(checked.Bytes(), text.Bytes()) << path;
    }
    EXPECT_TRUE(Resources::Load("latin1.txt", ResourceKind::MappedText));   // its parser is to check it
    // The mapping lives as long as a copy of the result does.
    ResourceResult kept;
    {
        const ResourceResult original = Resources::Load("plain.json", ResourceKind::MappedText);
        kept = original;
    }
    // The original result is gone by now, so these bytes can be read only if the copy shares in
    // holding the mapping open.
    EXPECT_EQ(kept.Bytes(), "[\"一\",2]");
}

// A path and the part of the error that says which rule refused it.
struct RefusedCase {
    const char* path;
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class RefusedPathTest : public Test::DataTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPathTest, APathThatCouldReachOutsideTheRootsIsRefusedUnread) {
    // The file really exists beside the root, so "../secret.txt" would reach it if it were
    // followed. That makes Refused a true refusal and not just a file that was not found.
    Write("secret.txt", "outside");
    Write("root/inside.txt", "inside");
    Resources::SetRoots({scratch / "root"});
    const ResourceResult r = Resources::Load(GetParam().path);
    EXPECT_EQ(r.status, ResourceStatus::Refused) << r.error;
    EXPECT_TRUE(r.data.empty());
    EXPECT_NE(r.error.find(GetParam().reason), std::string::npos) << r.error;
    // Resolve reads nothing but must keep the same rule, since the file name it gives is meant to
    // be opened by others.
    EXPECT_EQ(Resources::Resolve(GetParam().path).status, ResourceStatus::Refused);
}

// The form of the path is judged, not where it ends. "Texts/../../secret.txt" goes down one level
// and up two, so it would land beside the root, but "./inside.txt" would stay inside and is
// refused as well. A backslash is an ordinary character in Linux file names and a separator on
// Windows, so it is refused outright.
INSTANTIATE_TEST_SUITE_P(Paths, RefusedPathTest,
                         ::testing::Values(RefusedCase{"../secret.txt", "\"..\" segment"},
                                           RefusedCase{"Texts/../../secret.txt", "\"..\" segment"},
                                           RefusedCase{"..", "\"..\" segment"},
                                           RefusedCase{"/etc/passwd", "absolute"},
                                           RefusedCase{"./inside.txt", "\".\" segment"},
                                           RefusedCase{"a//inside.txt", "empty segment"},
                                           RefusedCase{"inside.txt/", "empty segment"},
                                           RefusedCase{"..\\secret.txt", "backslash"},
                                           RefusedCase{"", "empty"}));

TEST_F(ResourcesTest, ALinkInsideARootThatLeadsOutsideIsRefused) {
    Write("secret.txt", "outside");
    Write("root/inside.txt", "inside");
    // The path "link.txt" breaks none of the rules on form; only its target lies outside the root.
    // The refusal therefore depends on following the link. inside.txt, loaded from the same root,
    // shows that the root itself works.
    std::filesystem::create_symlink(scratch / "secret.txt", scratch / "root" / "link.txt");
    Resources::SetRoots({scratch / "root"});
    EXPECT_TRUE(Resources::Load("inside.txt"));
    const ResourceResult r = Resources::Load("link.txt");
    EXPECT_EQ(r.status, ResourceStatus::Refused) << r.error;
    EXPECT_TRUE(r.data.empty());
}

// The request is taken by value, so the coroutine keeps it alive while it is suspended. The other
// two are references and must outlive the routine. It looks once a frame until the load is done,
// then records the frame and the text.
Routine AwaitLoad(std::shared_ptr<ResourceRequest> request, std::uint64_t& doneInFrame, std::string& text) {
    while (!request->IsDone()) co_await NextFrame{};
    doneInFrame = Engine::Engine::Instance().FrameCount();
    text = request->Result().data;
}

TEST_F(ResourcesTest, LoadAsyncCompletesOnALaterFrameAndARoutineSeesTheResult) {
    auto* host = SceneObject::Create("host")->AddComponent<Quillfen::Test::RoutineHost>();
    const std::uint64_t madeIn = Engine::Engine::Instance().FrameCount();
    std::shared_ptr<ResourceRequest> request = Resources::LoadAsync("Texts/shared", ResourceKind::Text);
    EXPECT_FALSE(request->IsDone());
    // Asking for the result too early is an error of the caller, not an empty result.
    EXPECT_THROW(request->Result(), std::logic_error);

    std::uint64_t doneInFrame = 0;
    std::string text;
    host->StartRoutine(AwaitLoad(request, doneInFrame, text));
    EXPECT_FALSE(request->IsDone());
    Frames(1);
    // The routine must see the result in the very next frame. If loads were completed after the
    // routines had run in a frame, it would be seen one frame later.
    EXPECT_EQ(doneInFrame, madeIn + 1);
    EXPECT_EQ(text, "overlay shared\n");
}

TEST_F(ResourcesTest, AnAsyncLoadOfAMissingOrRefusedPathCompletesWithTheReason) {
    auto missing = Resources::LoadAsync("Texts/nothing-here");
    // From the overlay folder this leads to a file that exists in the base folder, so only the
    // rule against ".." can stop it.
    auto refused = Resources::LoadAsync("../base/Texts/hello.txt");
    Frames(1);
    // A failed load still completes, so a routine that waits on IsDone goes on and finds the
    // reason in the result.
    ASSERT_TRUE(missing->IsDone());
    ASSERT_TRUE(refused->IsDone());
    EXPECT_EQ(missing->Result().status, ResourceStatus::NotFound);
    EXPECT_EQ(refused->Result().status, ResourceStatus::Refused);
}

TEST_F(ResourcesTest, JoinPutsOneSlashBetweenFolderAndName) {
    EXPECT_EQ(Resources::Join("TableDatas", "TableGlobal"), "TableDatas/TableGlobal");
    EXPECT_EQ(Resources::Join("Audios/", "Click"), "Audios/Click");
    // An empty folder adds no slash; "/UIRoot" would be an absolute path, which the loader
    // refuses.
    EXPECT_EQ(Resources::Join("", "UIRoot"), "UIRoot");
}

} // namespace
