// Saves a file over and over, alternating a long and a short content, until it is killed.
//   durable_save_writer TARGET

#include "DurableFile.h"

#include <string>

namespace {

// The long content spans many writes of the buffer, so a kill finds the save in any of its
// steps.
const std::string kLong(256 * 1024, 'L');
const std::string kShort(16, 'S');

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    for (bool useLong = true;; useLong = !useLong) {
        zelk::platform::DurableFileWriter writer(argv[1], 4096);
        const std::string& content = useLong ? kLong : kShort;
        for (std::size_t at = 0; at < content.size(); at += 1000)
            writer.Write(std::string_view(content).substr(at, 1000));
        writer.Commit();
    }
}
