/*
 * Replaces the dispatcher's back-ends with two that only write down what they receive. Both hold
 * the same Journal, so calls to different back-ends land in one list in their true order. The
 * fixture makes the journal and places the dispatcher in SetUp(), but leaves it without back-ends
 * until a test calls Connect(), so that queueing can be tested first.
 */
#pragma once
// Recording analytics back-ends for tests: every event, name-only event, purchase and buffer
// flush, in the order they arrive.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/online/AnalyticsManager.h"
#include "game/online/YandexAppMetricaAnalyticsManagerCore.h"
#include "support/TestRuntime.h"

namespace analytics_test {

// A call counts as a purchase when the purchase text is filled. Params tells a missing map (no
// value) from an empty one (a value with no keys).
struct Recorded {
    std::string backend;
    std::string name;
    std::optional<game::StringObjectDictionary> params;  // empty for a name-only event
    std::string purchase;                                 // "productId|amount|currency" for purchases
};

struct Journal {
    std::vector<Recorded> calls;
    // Buffer flushes are only counted; they take no place among the calls.
    int flushes = 0;
    // Calls that arrived through the event interface, by name.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        // A purchase text holds at least its two bars, so it is never empty and the test below
        // reliably leaves purchases out.
        for (auto& c : calls)
            if (c.purchase.empty()) out.push_back(c.name);
        return out;
    }
    // Searches from the newest call back and returns null if the back-end got none. The pointer
    // leads into calls, so it is no longer valid once another call is recorded or the list is
    // cleared.
    const Recorded* Last(const std::string& backend) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->backend == backend) return &*it;
        return nullptr;
    }
};

// Stands where the event back-end would be, so the builders' buffer flushes reach it.
class RecordingEventBackend final : public game::YandexAppMetricaAnalyticsManagerCore {
public:
    explicit RecordingEventBackend(std::shared_ptr<Journal> j) : YandexAppMetricaAnalyticsManagerCore(""), journal(std::move(j)) {}
    // Answers true whatever the base class's own state is, as no real start-up takes place.
    bool IsInitialized() const override { return true; }
    void TrackEvent(const std::string& name) override { journal->calls.push_back({"AppMetrica", name, std::nullopt, {}}); }
    void TrackEvent(const std::string& name, const game::StringObjectDictionary* info) override {
        // Passing null on to the name-only overload keeps params without a value; the line below
        // copies the map, so later changes by the caller do not reach the journal.
        if (!info) return TrackEvent(name);
        journal->calls.push_back({"AppMetrica", name, *info, {}});
    }
    void SendEventsBuffer() override { ++journal->flushes; }
    std::shared_ptr<Journal> journal;
};

// Implements the event and purchase interfaces directly, without the real attribution class, so
// nothing reaches its SDK.
class RecordingAttributionBackend final : public game::IAnalyticsManagerCoreBase,
                                          public game::IAnalyticsManagerEvent,
                                          public game::IAnalyticsManagerPurchase {
public:
    explicit RecordingAttributionBackend(std::shared_ptr<Journal> j) : journal(std::move(j)) {}
    game::EAnalyticsFlags Flag() const override { return game::EAnalyticsFlags::AppsFlyer; }
    std::string Name() const override { return "AppsFlyer"; }
    bool IsInitialized() const override { return true; }
    void TrackEvent(const std::string& name) override { journal->calls.push_back({"AppsFlyer", name, std::nullopt, {}}); }
    void TrackEvent(const std::string& name, const game::StringObjectDictionary* info) override {
        if (!info) return TrackEvent(name);
        journal->calls.push_back({"AppsFlyer", name, *info, {}});
    }
    // The transaction id is left unnamed and is not recorded, so tests cannot check it here.
    void TrackPayment(const std::string&, const std::string& productId, float amount, const std::string& currency) override {
        Recorded r{"AppsFlyer", "payment", std::nullopt, {}};
        // std::to_string gives six decimals: 2.5 in USD for pack becomes "pack|2.500000|USD".
        r.purchase = productId + "|" + std::to_string(amount) + "|" + currency;
        journal->calls.push_back(std::move(r));
    }
    std::shared_ptr<Journal> journal;
};

// A runtime with the dispatcher placed; Connect() gives it the recording back-ends.
class AnalyticsTest : public testing_support::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        journal = std::make_shared<Journal>();
        // Needs the runtime made by the base SetUp(). The dispatcher goes into the scene that
        // outlives scene changes.
        manager = game::AnalyticsManager::PlaceInScene(rt->runtime().Scenes().DontDestroyScene());
    }
    void Connect() {
        // The order of this list is the order in which an event for both back-ends is recorded.
        manager->Initialize({std::make_shared<RecordingEventBackend>(journal),
                             std::make_shared<RecordingAttributionBackend>(journal)});
    }
    // The keys of a recorded event, in order.
    static std::vector<std::string> Keys(const Recorded& r) {
        std::vector<std::string> out;
        if (r.params)
            for (auto& [k, v] : *r.params) out.push_back(k);
        return out;
    }

    std::shared_ptr<Journal> journal;
    game::AnalyticsManager* manager = nullptr;
};

}  // namespace analytics_test
