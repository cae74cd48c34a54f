#pragma once
// The first objects a generator type hands out, in order.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"

namespace game {

struct GenQueueModel {
    std::string Type;
    std::string Objects;
    std::vector<std::string> ObjectsArray;

    static auto JsonFields() {
        using engine::JsonField;
        return std::tuple{JsonField("type", &GenQueueModel::Type), JsonField("all", &GenQueueModel::Objects)};
    }
};

}  // namespace game
