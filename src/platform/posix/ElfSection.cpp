/*
 * Finds where a named section's bytes lie in an ELF file, using only a caller-supplied read
 * callback and the file's size. FindElfSection checks the identification bytes and picks the
 * 32-bit or 64-bit record types. FindSection then goes from the file header to the section table,
 * on to the section holding the names, and compares names one by one. Offsets and sizes taken from
 * the file are checked against its size before they are used, and failure at a required step gives
 * nullopt.
 */
#include "ElfSection.h"

#include <bit>
#include <cstring>
#include <string>

#include <elf.h>

namespace zelk::platform {

namespace {

// True when `size` bytes from `offset` lie inside a file of `fileSize` bytes.
bool InFile(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize) {
    // Subtracting after the first test cannot wrap, while offset + size could. With a file of 100
    // bytes, offset 90 and size 20, 20 <= 10 fails.
    return offset <= fileSize && size <= fileSize - offset;
}

template <typename Record>
std::optional<Record> ReadRecord(const ReadFileBytes& read, std::uint64_t offset,
                                 std::uint64_t fileSize) {
    Record record;
    if (!InFile(offset, sizeof record, fileSize) || !read(offset, sizeof record, &record))
        return std::nullopt;
    return record;
}

template <typename Header, typename SectionHeader>
std::optional<FileRange> FindSection(const ReadFileBytes& read, std::uint64_t fileSize,
                                     std::string_view name) {
    const std::optional<Header> header = ReadRecord<Header>(read, 0, fileSize);
    // Entries larger than the known record are accepted, and the table is stepped by the file's
    // own entry size. This test also keeps the division by entrySize below from dividing by zero.
    if (!header || header->e_shoff == 0 || header->e_shentsize < sizeof(SectionHeader))
        return std::nullopt;
    const std::uint64_t tableOffset = header->e_shoff;
    const std::uint64_t entrySize = header->e_shentsize;
    const auto sectionAt = [&](std::uint64_t index) -> std::optional<SectionHeader> {
        return ReadRecord<SectionHeader>(read, tableOffset + index * entrySize, fileSize);
    };

    // With many sections the count and the index of the names' section move into the
    // first section header.
    std::uint64_t count = header->e_shnum;
    std::uint64_t namesIndex = header->e_shstrndx;
    if (count == 0 || namesIndex == SHN_XINDEX) {
        const std::optional<SectionHeader> first = sectionAt(0);
        if (!first)
            return std::nullopt;
        if (count == 0)
            count = first->sh_size;
        if (namesIndex == SHN_XINDEX)
            namesIndex = first->sh_link;
    }
    // The whole table must lie in the file; that also bounds the search below.
    if (tableOffset > fileSize || count > (fileSize - tableOffset) / entrySize ||
        namesIndex >= count)
        return std::nullopt;

    const std::optional<SectionHeader> names = sectionAt(namesIndex);
    // A SHT_NOBITS section takes up no bytes in the file, so its offset leads to no names.
    if (!names || names->sh_type == SHT_NOBITS ||
        !InFile(names->sh_offset, names->sh_size, fileSize))
        return std::nullopt;

    // A name matches when its bytes and the zero after them are the wanted ones.
    std::string wanted(name);
    wanted.push_back('\0');
    // The zero is compared too, so a search for ".text" does not match ".text.hot".
    std::string found(wanted.size(), '\0');
    for (std::uint64_t index = 0; index < count; ++index) {
        const std::optional<SectionHeader> section = sectionAt(index);
        if (!section)
            return std::nullopt;
        if (section->sh_name >= names->sh_size ||
            wanted.size() > names->sh_size - section->sh_name ||
            !read(names->sh_offset + section->sh_name, found.size(), found.data()) ||
            found != wanted)
            continue;
        // The first section with the name decides: if it has no bytes in the file, the search ends
        // without trying later ones of the same name.
        if (section->sh_type == SHT_NOBITS ||
            !InFile(section->sh_offset, section->sh_size, fileSize))
            return std::nullopt;
        return FileRange{section->sh_offset, section->sh_size};
    }
    return std::nullopt;
}

} // namespace

std::optional<FileRange> FindElfSection(const ReadFileBytes& read, std::uint64_t fileSize,
                                        std::string_view name) {
    unsigned char ident[EI_NIDENT];
    if (!InFile(0, sizeof ident, fileSize) || !read(0, sizeof ident, ident) ||
        std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    // Records are copied into the structs without swapping bytes, so only files in the machine's
    // own byte order can be read.
    const unsigned char ownOrder =
        std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    if (ident[EI_DATA] != ownOrder)
        return std::nullopt;
    switch (ident[EI_CLASS]) {
    case ELFCLASS64:
        return FindSection<Elf64_Ehdr, Elf64_Shdr>(read, fileSize, name);
    case ELFCLASS32:
        return FindSection<Elf32_Ehdr, Elf32_Shdr>(read, fileSize, name);
    default:
        return std::nullopt;
    }
}

} // namespace zelk::platform
