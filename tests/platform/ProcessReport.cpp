// Test fixture launched by the launcher tests: writes what it inherited (open descriptors,
// blocked and ignored signals, session, parent) to "<its own path>.report".

#include <cstdio>
#include <fstream>
#include <string>

#include <dirent.h>
#include <unistd.h>

namespace {

std::string statusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name + ":", 0) == 0)
            return line.substr(line.find_first_not_of(" \t", name.size() + 1));
    }
    return "?";
}

std::string openDescriptors() {
    std::string list;
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr)
        return "?";
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || name == std::to_string(own))
            continue;
        list += (list.empty() ? "" : " ") + name;
    }
    ::closedir(folder);
    return list;
}

} // namespace

int main(int, char** argv) {
    // Gathered before the report file is opened, so its descriptor is not counted.
    const std::string descriptors = openDescriptors();
    const std::string self = argv[0];
    std::ofstream report(self + ".report.part");
    report << "fds " << descriptors << "\n"
           << "blocked " << statusField("SigBlk") << "\n"
           << "ignored " << statusField("SigIgn") << "\n"
           << "leader " << (::getsid(0) == ::getpid() ? "yes" : "no") << "\n"
           << "parent " << ::getppid() << "\n";
    report.close();
    // Renamed when complete, so the test never reads half a report.
    return std::rename((self + ".report.part").c_str(), (self + ".report").c_str()) == 0 ? 0 : 1;
}
