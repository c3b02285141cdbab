#include "MarkingScript.h"

#include "TempDir.h"

#include <filesystem>

namespace zelk::test {

std::string WriteMarkingScript(const std::string& folder, const std::string& name,
                               const std::string& marker) {
    const std::string path = folder + "/" + name + ".sh";
    writeBytes(path, "#!/bin/sh\necho \"" + name + " $$\" >> \"" + marker + "\"\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

} // namespace zelk::test
