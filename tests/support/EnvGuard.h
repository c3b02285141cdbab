/*
 * Every change first records the variable's present state in a list, which the destructor replays
 * backwards.
 */
#pragma once

// Sets or removes environment variables for the length of a test and puts back what was there.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelk::test {

class EnvGuard {
public:
    EnvGuard() = default;
    ~EnvGuard() {
        // Newest first, so the oldest record wins: with A unset, setting it to "1" then "2" saves
        // none, "1"; undoing restores "1", then removes A.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    void set(const std::string& name, const std::string& value) {
        save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        save(name);
        ::unsetenv(name.c_str());
    }

private:
    void save(const std::string& name) {
        const char* old = std::getenv(name.c_str());
        // Copied because the coming setenv or unsetenv may invalidate getenv's pointer; nullopt
        // means absent, distinct from set but empty.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace zelk::test
