#include "MarkingScript.h"

namespace zelk::test {

// The mark is empty: its order reads as 0.
std::string WriteMarkingScript(const std::string& folder, const std::string& name,
                               const std::string& marks) {
    const std::string path = folder + "\\" + name + ".cmd";
    writeBytes(path, "@type nul >\"" + marks + "\\" + name + "\"\r\n");
    return path;
}

} // namespace zelk::test
