// Name tables that disagree with their enumeration, one per MISMATCH: each must fail to compile.
#include "engine/core/EnumNames.h"

namespace mismatch {
enum class Color { Red, Green, Blue };
}  // namespace mismatch

#if MISMATCH == 1  // a member left out
ENGINE_ENUM(mismatch::Color, Red, Green)
#elif MISMATCH == 2  // listed out of declaration order
ENGINE_ENUM(mismatch::Color, Red, Blue, Green)
#elif MISMATCH == 3  // a member named twice
ENGINE_ENUM(mismatch::Color, Red, Green, Green, Blue)
#elif MISMATCH == 4  // a hand-written table out of order
ENGINE_ENUM_NAMES(mismatch::Color, ENGINE_ENUM_ENTRY(mismatch::Color, Green), ENGINE_ENUM_ENTRY(mismatch::Color, Red),
                  ENGINE_ENUM_ENTRY(mismatch::Color, Blue))
#else  // the table as it should be
ENGINE_ENUM(mismatch::Color, Red, Green, Blue)
#endif
