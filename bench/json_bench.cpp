// Writing and reading a save-sized document through engine/json: a full field of 63 object
// instances with the member rules of the game's object records.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace {

enum class EKind { NONE = 0, COINS = 1, GEM = 2 };

}  // namespace

// The macro stands at global scope, so the unnamed namespace is closed before it and reopened
// after. EKind still resolves without a qualifier, because members of an unnamed namespace stay
// visible in the rest of the translation unit.
ENGINE_ENUM(EKind, NONE, COINS, GEM)

namespace {

struct Instance {
    std::string Id;
    std::string Type;
    int CurrentCap = 0;
    int GeneratedCount = 0;
    float ReloadingLeftTime = -1;
    float PassiveCapReloadingTime = 0;
    bool Active = true;
    bool Available = true;
    EKind Bubble = EKind::NONE;
    bool IsBubble = false;
    float BubbleTime = 0;
    // Optional keeps "no list" distinct from an empty list; the null state is the one OmitNull
    // refers to in JsonFields.
    std::optional<std::vector<int>> FeedStates;
    int ObtainType = 0;
    std::optional<std::vector<int>> GenState;
    int Column = -1;
    int Row = -1;

    // Pairs each short key with a member pointer. The pointers differ in type, hence a tuple and
    // an auto return type. A new member stays out of the document until it has an entry here.
    static auto JsonFields() {
        using engine::JsonField;
        return std::tuple{
            JsonField("id", &Instance::Id),
            JsonField("t", &Instance::Type),
            JsonField("cc", &Instance::CurrentCap).OmitDefault(),
            JsonField("gc", &Instance::GeneratedCount).OmitDefault(),
            JsonField("rlt", &Instance::ReloadingLeftTime).OmitDefault(),
            JsonField("prt", &Instance::PassiveCapReloadingTime).OmitDefault(),
            JsonField("ac", &Instance::Active).OmitDefault(),
            JsonField("av", &Instance::Available).OmitDefault(),
            JsonField("bi", &Instance::Bubble).With(engine::JsonEnumAsNumber{}).OmitDefault(),
            JsonField("bb", &Instance::IsBubble).OmitDefault(),
            JsonField("bt", &Instance::BubbleTime).OmitDefault(),
            JsonField("fs", &Instance::FeedStates).OmitNull(),
            JsonField("ot", &Instance::ObtainType),
            JsonField("gs", &Instance::GenState).OmitNull(),
            JsonField("c", &Instance::Column),
            JsonField("r", &Instance::Row),
        };
    }
};

struct FieldDocument {
    std::vector<Instance> Objects;
    static auto JsonFields() { return std::tuple{engine::JsonField("o", &FieldDocument::Objects)}; }
};

FieldDocument FullField() {
    FieldDocument doc;
    for (int i = 0; i < 63; ++i) {
        Instance o;
        // 9 and 7 share no factor, so all 63 ids differ: i = 10 gives "chain1_4", and the pair
        // would first repeat at i = 63.
        o.Id = "chain" + std::to_string(i % 9) + "_" + std::to_string(i % 7 + 1);
        o.Type = "chain" + std::to_string(i % 9);
        // Row-major over 7 columns and 9 rows: i = 62 lands on column 6, row 8.
        o.Column = i % 7;
        o.Row = i / 7;
        o.ObtainType = i % 5;
        // Sixteen of the 63 instances carry these extra values; the others keep the member
        // defaults, so the omission rules see both cases.
        if (i % 4 == 0) {
            o.CurrentCap = 12;
            o.ReloadingLeftTime = 3.5f;
            o.GenState = std::vector<int>{3, 2, 1, 1};
        }
        if (i % 6 == 0) o.Available = false;
        doc.Objects.push_back(std::move(o));
    }
    return doc;
}

void BM_WriteFullField(benchmark::State& state) {
    FieldDocument doc = FullField();
    std::string text, error;
    for (auto _ : state) {
        engine::Json::TryWrite(doc, text, error);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteFullField);

void BM_ReadFullField(benchmark::State& state) {
    std::string text, error;
    engine::Json::TryWrite(FullField(), text, error);
    // Declared outside the loop, so every pass after the first reads into an object already used
    // by an earlier one.
    FieldDocument doc;
    for (auto _ : state) {
        engine::Json::TryRead(text, doc, error);
        benchmark::DoNotOptimize(doc);
    }
    // Throughput counts the length of the JSON text, not the size of the objects in memory.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadFullField);

}  // namespace

BENCHMARK_MAIN();
