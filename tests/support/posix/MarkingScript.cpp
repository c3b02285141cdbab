/*
 * Writes a shell script that, when run, leaves its process id in a mark.
 */
#include "MarkingScript.h"

#include <filesystem>

namespace zelk::test {

std::string WriteMarkingScript(const std::string& folder, const std::string& name,
                               const std::string& marks) {
    const std::string path = folder + "/" + name + ".sh";
    const std::string mark = marks + "/" + name;
    // The id goes to a dot file that is then renamed, so a polling test never reads a half-written
    // mark.
    writeBytes(path, "#!/bin/sh\necho $$ > \"" + marks + "/." + name + "\" && mv \"" + marks +
                         "/." + name + "\" \"" + mark + "\"\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

} // namespace zelk::test
