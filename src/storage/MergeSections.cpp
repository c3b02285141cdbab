#include "MergeSections.h"

#include <algorithm>
#include <string>
#include <vector>

#include "CaseFold.h"
#include "SectionList.h"

namespace zelk::storage {

namespace {

struct NamedPosition {
    std::string folded;
    std::int32_t position;
};

// Pairs each section with the kept one of its name, in name order. Marks every section it
// drops; returns whether it dropped any.
bool walkPairs(TSectionList& sections, const TDuplicateSectionHandler& handler,
               std::vector<bool>& dropped) {
    std::vector<NamedPosition> names;
    names.reserve(static_cast<std::size_t>(sections.Count()));
    for (std::int32_t i = 0; i < sections.Count(); ++i)
        names.push_back({folded(sections.Name(i)), i});
    // Equal names end up side by side in document order, so the kept entry of a run is
    // always the one nearest the start of the document unless a handler hands over.
    std::sort(names.begin(), names.end(), [](const NamedPosition& a, const NamedPosition& b) {
        return a.folded != b.folded ? a.folded < b.folded : a.position < b.position;
    });

    bool any = false;
    std::size_t kept = 0;
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i].folded != names[kept].folded) {
            kept = i;
            continue;
        }
        std::size_t other = i;
        if (handler) {
            // The handler works on copies; whichever list stays is stored back afterwards.
            TStringList keptCopy = sections.Lines(names[kept].position).toStringList();
            TStringList otherCopy = sections.Lines(names[other].position).toStringList();
            const bool confirmed = handler(sections.Name(names[i].position), keptCopy, otherCopy);
            if (confirmed) {
                sections.Lines(names[kept].position).assign(keptCopy);
            } else {
                sections.Lines(names[other].position).assign(otherCopy);
                std::swap(kept, other);
            }
        }
        const std::int32_t goes = names[other].position;
        sections.Lines(goes).clear();
        dropped[static_cast<std::size_t>(goes)] = true;
        any = true;
    }
    return any;
}

} // namespace

bool MergeDuplicateSections(TSectionList& sections, const TDuplicateSectionHandler& handler) {
    // One pass over a name index finds that most documents have no duplicates at all and
    // spares them the sort.
    if (sections.Count() < 2 || !sections.HasDuplicateNames())
        return false;
    std::vector<bool> dropped(static_cast<std::size_t>(sections.Count()), false);
    bool any = false;
    try {
        any = walkPairs(sections, handler, dropped);
    } catch (...) {
        // A handler that fails leaves the pairs merged so far merged.
        sections.RemoveFlagged(dropped);
        throw;
    }
    sections.RemoveFlagged(dropped);
    return any;
}

} // namespace zelk::storage
