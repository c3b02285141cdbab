#include "WorkingSet.h"

#include <cstdint>

#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zelk::platform {

namespace {

// Drops this process's mappings of the pages of every segment that can never have been
// written. Runs under the loader's lock, so no library comes or goes meanwhile.
int releaseReadOnlySegments(dl_phdr_info* info, std::size_t, void* pageSizePointer) {
    const auto pageSize = *static_cast<std::uintptr_t*>(pageSizePointer);
    for (ElfW(Half) index = 0; index < info->dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[index];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0)
            continue;
        // Rounded inwards: a page at either end may also hold the start or the end of a
        // writable neighbour, whose contents must stay.
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        const std::uintptr_t first = (start + pageSize - 1) / pageSize * pageSize;
        const std::uintptr_t end = (start + segment.p_memsz) / pageSize * pageSize;
        if (first < end)
            ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
    return 0;
}

} // namespace

void TrimWorkingSet() {
    auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    ::dl_iterate_phdr(releaseReadOnlySegments, &pageSize);
    ::malloc_trim(0);
}

} // namespace zelk::platform
