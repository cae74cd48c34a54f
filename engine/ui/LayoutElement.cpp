/*
 * Adds this element to its rectangle's parts or takes it out, for the lookups in LayoutUtility.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

namespace engine {

void LayoutElement::RegisterParts(RectTransform::Parts& parts, bool on) {
    auto& list = parts.layoutElements;
    // Erasing first means a repeated registration leaves no duplicate.
    std::erase(list, static_cast<ILayoutElement*>(this));
    if (parts.layoutElement == this) parts.layoutElement = nullptr;
    if (!on) return;
    list.push_back(this);
    if (!parts.layoutElement) parts.layoutElement = this;
}

}  // namespace engine
