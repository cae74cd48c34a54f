// Resources by path: JSON cache, failures, refused paths, async loads, prefabs.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

using engine::GameObject;
using testing_support::TestRuntime;

namespace {

// Replaces a file that exists already. The temporary stream closes at the end of its statement, so
// the text is on disk before the next load, and binary mode keeps the bytes exactly as given.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// <tmp>/assets holds the resources; <tmp>/secret.json lies outside them.
class ResourcesTest : public ::testing::Test {
protected:
    // The files are written before the runtime is made, so the assets folder is complete when it
    // starts.
    void SetUp() override {
        base = testing_support::MakeTempDir("brindlemoor-res");
        assets = std::filesystem::path(base) / "assets";
        Write(assets / "Configs/Good.json", R"({"name": "good", "n": 1})");
        Write(assets / "Configs/Bad.json", R"({"name": "bad", )");
        Write(assets / "Configs/Empty.json", "");
        Write(std::filesystem::path(base) / "secret.json", R"({"secret": true})");
        testing_support::TestRuntimeOptions o;
        o.assetsDir = assets.string();
        rt = std::make_unique<TestRuntime>(o);
    }
    void TearDown() override {
        // The runtime goes first, so nothing in it can still be using the folder when that is
        // removed.
        rt.reset();
        testing_support::RemoveDir(base);
    }
    engine::Resources& res() { return rt->runtime().Assets(); }

    std::string base;
    std::filesystem::path assets;
    std::unique_ptr<TestRuntime> rt;
};

TEST_F(ResourcesTest, LoadJsonParsesOnceAndCaches) {
    // Resource paths leave out the extension: "Configs/Good" finds assets/Configs/Good.json.
    const auto* doc = res().LoadJson("Configs/Good");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ((*doc)["name"], "good");
    // The file changes behind the cache. The same pointer and the old name show that it was not
    // read again; only ClearCache makes the new text visible. The old pointer is not used after
    // that call.
    Write(assets / "Configs/Good.json", R"({"name": "changed"})");
    EXPECT_EQ(res().LoadJson("Configs/Good"), doc);  // the cached document
    EXPECT_EQ((*res().LoadJson("Configs/Good"))["name"], "good");
    res().ClearCache();
    EXPECT_EQ((*res().LoadJson("Configs/Good"))["name"], "changed");
    EXPECT_TRUE(res().Exists("Configs/Good"));
    EXPECT_EQ(res().LoadText("Configs/Good"), R"({"name": "changed"})");
}

TEST_F(ResourcesTest, MissingAndMalformedFilesLogAndAnswerNull) {
    struct Case {
        const char* path;
        const char* logged;
    };
    // The three cases are no file, JSON that breaks off, and a file of zero length. The last is an
    // error too, not an empty document.
    for (Case c : {Case{"Configs/Missing", "path = 'Configs/Missing'"}, Case{"Configs/Bad", "path = 'Configs/Bad'"},
                   Case{"Configs/Empty", "path = 'Configs/Empty'"}}) {
        SCOPED_TRACE(c.path);
        // Clearing the log in each round keeps an entry of an earlier case from satisfying the
        // check.
        rt->logs().Clear();
        EXPECT_EQ(res().LoadJson(c.path), nullptr);
        EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, c.logged));
        EXPECT_EQ(res().LoadJson(c.path), nullptr);  // failures are cached too
    }
    EXPECT_FALSE(res().Exists("Configs/Missing"));
    // A text load reports failure as an empty optional, where a JSON load answers null.
    EXPECT_FALSE(res().LoadText("Configs/Missing").has_value());
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    const std::string absolute = (std::filesystem::path(base) / "secret").string();
    // One path climbs directly, one climbs after entering a folder, and one is absolute. With the
    // extension added, each leads to the secret file, which does exist, so a refusal can't be
    // mistaken for a missing file. The log text checks the same thing.
    for (const std::string& path : {std::string("../secret"), std::string("Configs/../../secret"), absolute}) {
        SCOPED_TRACE(path);
        rt->logs().Clear();
        EXPECT_FALSE(res().LoadText(path).has_value());
        EXPECT_EQ(res().LoadJson(path), nullptr);
        EXPECT_FALSE(res().Exists(path));
        EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "leaves the assets folder"));
    }
    // Dots inside a name are fine.
    Write(assets / "Configs/v1..2.json", "[1]");
    // A plain search for ".." would refuse this name, so a step upwards must count only as a whole
    // path element. The ".2" is not taken for an extension either; .json is still added.
    EXPECT_NE(res().LoadJson("Configs/v1..2"), nullptr);
}

TEST_F(ResourcesTest, AsyncLoadsAreSharedAndCompleteOnAFrame) {
    auto a = res().LoadJsonAsync("Configs/Good");
    auto b = res().LoadJsonAsync("Configs/Good");
    // The failure is reported through the operation: it ends up done and failed with a null asset,
    // and nothing is thrown at the caller.
    auto missing = res().LoadJsonAsync("Configs/Missing");
    EXPECT_EQ(a, b);  // one load for both
    EXPECT_FALSE(a->isDone());
    int completions = 0;
    a->completed.Add(this, [&](engine::AsyncOperation&) { ++completions; });
    rt->Frames(1);
    ASSERT_TRUE(a->isDone());
    EXPECT_FALSE(a->failed());
    ASSERT_NE(a->asset(), nullptr);
    EXPECT_EQ((*a->asset())["n"], 1);
    // Two requests shared the load, so the operation completes once and the handler runs once.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(missing->isDone());
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(missing->asset(), nullptr);

    // A later request is a new one, served from the cache.
    auto c = res().LoadJsonAsync("Configs/Good");
    // Sharing ends when an operation completes. The new one still needs a frame to finish, even
    // though its document is cached already.
    EXPECT_NE(c, a);
    rt->Frames(1);
    EXPECT_TRUE(c->isDone());
    EXPECT_EQ(*c->asset(), *a->asset());
}

TEST_F(ResourcesTest, Prefabs) {
    // A builder receives the parent, attaches what it makes to it and returns the root object.
    res().RegisterPrefab("Prefabs/Box", [](GameObject* parent) {
        auto* go = GameObject::Create("Box", parent);
        GameObject::Create("Lid", go);
        return go;
    });
    // The return type has to be spelled out, because a body that only throws would be deduced as
    // void.
    res().RegisterPrefab("Prefabs/Broken", [](GameObject*) -> GameObject* { throw std::runtime_error("no box"); });
    EXPECT_TRUE(res().HasPrefab("Prefabs/Box"));

    auto* parent = GameObject::Create("Shelf");
    auto* box = res().Instantiate("Prefabs/Box", parent);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), parent);
    EXPECT_NE(box->Find("Lid"), nullptr);
    EXPECT_NE(res().Instantiate("Prefabs/Box"), box);  // a new copy every time

    EXPECT_EQ(res().Instantiate("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "no prefab at path = 'Prefabs/Nothing'"));
    // A throwing builder answers null just like an unknown path. The log tells them apart: Error
    // for the unknown path, Exception for the throw.
    EXPECT_EQ(res().Instantiate("Prefabs/Broken"), nullptr);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Exception, "no box"));
}

}  // namespace
