/*
 * Checks that textures are downloaded once per address and shared by counted holders, using a
 * local HTTP server that counts its hits. A request waits in loadCallbacks while its download
 * runs; when that ends, the entry moves to loadedTextures with its holder count and the callbacks
 * run. Later requests are answered from there, and UnloadTexture takes holders off in either
 * state. Downloads need the runtime to be pumped, so tests wait with PumpUntil for new ones but
 * expect remembered results at once.
 */
#include <gtest/gtest.h>

#include "game/core/TexturesLoader.h"
#include "platform/LocalHttpServer.h"
#include "platform/net/HttpFetch.h"
#include "support/TestRuntime.h"

using game::TexturesLoader;
using namespace testing_support;

namespace {

class TexturesLoaderTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        server = std::make_unique<LocalHttpServer>();
        server->Set("/a.png", {200, PngBytes(4, 3, rt->dataDir()), "", false});
        // Requests to this address are counted as hits, but the download stays open, which gives
        // tests a stable pending state.
        server->Set("/hang.png", {200, "", "", true});
        loader = TexturesLoader::Instance();
        ASSERT_NE(loader, nullptr);
    }
    void TearDown() override {
        rt.reset();  // ends the downloads before the server goes
        server.reset();
    }
    // A callback that writes down who was called with what.
    TexturesLoader::Callback Note(const std::string& who) {
        return [this, who](const std::string& uri, const engine::TexturePtr& texture) {
            calls.push_back(who);
            uris.push_back(uri);
            textures.push_back(texture);
        };
    }
    std::unique_ptr<LocalHttpServer> server;
    TexturesLoader* loader = nullptr;
    std::vector<std::string> calls, uris;
    std::vector<engine::TexturePtr> textures;
};

}  // namespace

TEST_F(TexturesLoaderTest, TwoHoldersShareOneDownloadAndAreCalledInRequestOrder) {
    const std::string uri = server->Url("/a.png");
    loader->LoadTexture(uri, Note("first"));
    loader->LoadTexture(uri, Note("second"));
    // The second request joined the waiting entry as another holder instead of starting a
    // download.
    EXPECT_EQ(loader->loadCallbacks().at(uri).Links, 2);
    ASSERT_TRUE(PumpUntil(*rt, [&] { return calls.size() == 2; }));

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(uris, (std::vector<std::string>{uri, uri}));
    EXPECT_EQ(server->Hits("/a.png"), 1);
    ASSERT_TRUE(textures[0]);
    // Both holders get the same texture object, not two decoded copies.
    EXPECT_EQ(textures[0], textures[1]);
    EXPECT_EQ(textures[0]->name(), uri);
    EXPECT_EQ(textures[0]->width(), 4);
    EXPECT_EQ(textures[0]->height(), 3);
    EXPECT_TRUE(loader->loadCallbacks().empty());
    // The count of 2 was carried over from the waiting entry, so each holder still has one release
    // to make.
    EXPECT_EQ(loader->loadedTextures().at(uri).Links, 2);

    // A third holder is served at once from memory.
    loader->LoadTexture(uri, Note("third"));
    // No pumping happened since the request, so the callback ran inside LoadTexture.
    EXPECT_EQ(calls.back(), "third");
    EXPECT_EQ(textures.back(), textures[0]);
    EXPECT_EQ(loader->loadedTextures().at(uri).Links, 3);
    EXPECT_EQ(server->Hits("/a.png"), 1);
}

TEST_F(TexturesLoaderTest, TheLastHolderLettingGoDuringTheDownloadStopsIt) {
    const std::string uri = server->Url("/hang.png");
    loader->LoadTexture(uri, Note("a"));
    loader->LoadTexture(uri, Note("b"));
    // Waiting for the hit makes sure the releases below meet a download already under way, not one
    // still to be sent.
    ASSERT_TRUE(PumpUntil(*rt, [&] { return server->Hits("/hang.png") == 1; }));
    loader->UnloadTexture(uri, true);
    // One holder is left, so the download goes on even though the release asked for destruction.
    EXPECT_EQ(loader->loadCallbacks().at(uri).Links, 1);
    loader->UnloadTexture(uri, false);
    EXPECT_TRUE(loader->loadCallbacks().empty());
    // A few frames give a wrongly surviving callback the chance to show up.
    rt->Frames(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(loader->loadedTextures().empty());
}

TEST_F(TexturesLoaderTest, ReleasingWithoutDestroyKeepsTheEntryForTheNextRequest) {
    const std::string uri = server->Url("/a.png");
    loader->LoadTexture(uri, Note("a"));
    ASSERT_TRUE(PumpUntil(*rt, [&] { return calls.size() == 1; }));
    loader->UnloadTexture(uri, false);
    // The count reaches 0 but the entry stays, because the release did not ask to destroy the
    // texture.
    EXPECT_EQ(loader->loadedTextures().at(uri).Links, 0);
    EXPECT_FALSE(textures[0]->IsDestroyed());

    loader->LoadTexture(uri, Note("b"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(textures[1], textures[0]);
    // The kept entry goes from 0 back to 1 holder, and the server sees no second request.
    EXPECT_EQ(loader->loadedTextures().at(uri).Links, 1);
    EXPECT_EQ(server->Hits("/a.png"), 1);

    // Destroying at the last holder forgets it; releasing again, or an unknown address, does nothing.
    loader->UnloadTexture(uri, true);
    EXPECT_TRUE(textures[0]->IsDestroyed());
    EXPECT_TRUE(loader->loadedTextures().empty());
    loader->UnloadTexture(uri, true);
    loader->UnloadTexture("http://127.0.0.1:1/none.png", true);
    EXPECT_TRUE(loader->loadedTextures().empty());
}

TEST_F(TexturesLoaderTest, AFailedDownloadIsRememberedAsAnEmptyTexture) {
    for (const std::string& uri : {server->Url("/missing.png"), std::string("ftp://127.0.0.1/a.png"),
                                  std::string("file:///tmp/a.png")}) {
        // Each address starts from empty records, so the counts 1 and 2 below apply to it alone.
        calls.clear();
        textures.clear();
        rt->logs().Clear();
        loader->LoadTexture(uri, Note("a"));
        ASSERT_TRUE(PumpUntil(*rt, [&] { return calls.size() == 1; })) << uri;
        EXPECT_FALSE(textures[0]) << uri;
        EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Error, "TexturesLoader -> LoadTextureRoutine -> ")) << uri;
        // The failure is stored as an entry with no texture, which is what answers the next
        // request.
        ASSERT_TRUE(loader->loadedTextures().contains(uri));
        EXPECT_FALSE(loader->loadedTextures().at(uri).Texture);

        loader->LoadTexture(uri, Note("again"));
        ASSERT_EQ(calls.size(), 2u) << uri;
        EXPECT_FALSE(textures[1]);
    }
    // Two requests were made for this address but the server saw one: a failed download is not
    // tried again while its entry exists.
    EXPECT_EQ(server->Hits("/missing.png"), 1);
}

TEST_F(TexturesLoaderTest, AGivenUpDownloadThatEndsDestroysItsTexture) {
    auto texture = std::make_shared<engine::Texture>(std::make_shared<engine::Bitmap>(1, 1), "x");
    // Called directly with no waiting entry, as when a download ends after its holders have left.
    // Nobody would own the texture, so it is destroyed and not stored.
    loader->OnLoadTexture("http://127.0.0.1:1/x.png", texture);
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_TRUE(loader->loadedTextures().empty());
}

TEST_F(TexturesLoaderTest, ClearingAndDestroyingTheLoaderStopDownloadsAndDestroyTextures) {
    const std::string done = server->Url("/a.png"), pending = server->Url("/hang.png");
    loader->LoadTexture(done, Note("done"));
    ASSERT_TRUE(PumpUntil(*rt, [&] { return calls.size() == 1; }));
    loader->LoadTexture(pending, Note("pending"));
    // At this point one texture is loaded and one download is pending, so a single call has to
    // deal with both states.
    loader->ClearTextures();
    EXPECT_TRUE(textures[0]->IsDestroyed());
    EXPECT_TRUE(loader->loadedTextures().empty());
    EXPECT_TRUE(loader->loadCallbacks().empty());

    loader->LoadTexture(done, Note("again"));
    // The cleared address needs pumping again, since its entry is gone and it must be downloaded
    // anew.
    ASSERT_TRUE(PumpUntil(*rt, [&] { return calls.size() == 2; }));
    engine::GameObject::Destroy(loader->gameObject());
    // Destroy is followed by a frame so that the loader's own cleanup has run before the checks.
    rt->Frames(1);
    EXPECT_TRUE(textures[1]->IsDestroyed());
    EXPECT_FALSE(TexturesLoader::HasInstance());
    // Still the two callbacks for the finished downloads; the pending one was never called.
    EXPECT_EQ(calls.size(), 2u);
}
