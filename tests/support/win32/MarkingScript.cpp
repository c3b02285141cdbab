#include "MarkingScript.h"

#include "TempDir.h"

namespace zelk::test {

std::string WriteMarkingScript(const std::string& folder, const std::string& name,
                               const std::string& marker) {
    const std::string path = folder + "\\" + name + ".cmd";
    // The redirection comes first: a digit just before ">>" would name a handle.
    writeBytes(path, "@>>\"" + marker + "\" echo " + name + " 0\r\n");
    return path;
}

} // namespace zelk::test
